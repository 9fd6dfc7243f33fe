/*
 * Tests CProfile's list of players, checking both what it answers in memory and the exact bytes it
 * writes to the header and to each player's file. Each test builds a CProfile through the
 * ProfileTest fixture and drives it through adds, deletes, selections, renames and settings.
 * Results are read back with listOf as "number:name" strings. Most expectations are checked again
 * after reopen, so they prove what was stored on disk as well as what was held in memory. Lookups
 * that must end the program are run as death tests, and their exit code and log lines are
 * asserted.
 */
#include "ProfileTestSupport.h"

#include "engine/Parameters.h"
#include "support/TestEnvironment.h"

using namespace corvelle_test;
using namespace profile_test;

namespace {

// "number:name|number:name" in list order.
std::string listOf(const CProfile& profile)
{
    std::string list;
    // Walks indexes from 0 to count-1 and maps each name back to its number, so the string shows
    // both list order and numbering. For example, after adding B it yields "0:PLAYER 1|1:B".
    for (int i = 0; i < profile.GetProfileCount(); ++i) {
        std::string name = profile.GetProfileName(i);
        list += (i ? "|" : "") + std::to_string(profile.FindProfileNumber(name)) + ":" + name;
    }
    // The index one past the end must give nullptr, so the list's bound is checked on every call.
    EXPECT_EQ(profile.GetProfileName(profile.GetProfileCount()), nullptr);
    return list;
}

std::string nameField(const std::string& text)
{
    // Pads a name with NULs to the 16-byte width of a name slot in the header. For example,
    // "PLAYER 1" (8 bytes) gets 8 NULs.
    return text + std::string(16 - text.size(), '\0');
}

} // namespace

TEST_F(ProfileTest, FirstRunWritesTheHeaderAndTheFirstProfile)
{
    profile = std::make_unique<CProfile>();
    // Built field by field: four 32-bit values (the fourth, at offset 12, is the status word),
    // then the 10-byte password field at offset 16, then three more 32-bit values, then two
    // 16-byte name slots, the first holding the default name.
    std::string expectedHeader = i32Bytes(3) + i32Bytes(3600) + i32Bytes(0) + i32Bytes(0) + std::string(10, '\0') +
                                 i32Bytes(0) + i32Bytes(1) + i32Bytes(0) + nameField("PLAYER 1") + nameField("");
    EXPECT_EQ(readFile(headerPath()), expectedHeader);

    std::string file = readFile(profilePath(0));
    // A fresh file must have exactly the empty size, because the substr calls below rely on the
    // fixed offsets KEYS, REGULAR_SCORES and RECORD_COUNT.
    ASSERT_EQ(file.size(), EMPTY_PROFILE_SIZE);
    // The first 256 bytes are the more-games address field, all NUL here because no parameters
    // were loaded. The bytes after it, up to KEYS, are fixed defaults compared byte for byte.
    std::string expectedBase = std::string(256, '\0') + '\x01' + i32Bytes(6) + i32Bytes(6) + i32Bytes(6) +
                               std::string("\x01\x01\x01\x00\x00\x80\x3f", 7);
    EXPECT_EQ(file.substr(0, KEYS), expectedBase);
    // Sixteen default key codes, stored as consecutive 32-bit values from KEYS. The streamed index
    // tells which slot differs.
    const int keys[] = {114, 117, 276, 275, 273, 274, 102, 49, 50, 51, 52, 53, 54, 55, 56, 57};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(peekI32(file, KEYS + 4 * i), keys[i]) << i;
    // -1 at REGULAR_SCORES and a record count of 0 make up the empty score state. Everything after
    // the count is a fixed tail.
    EXPECT_EQ(peekI32(file, REGULAR_SCORES), -1);
    EXPECT_EQ(peekI32(file, RECORD_COUNT), 0);
    EXPECT_EQ(file.substr(RECORD_COUNT + 4), std::string("\x01\x01\x01", 3) + std::string(10, '\0'));

    EXPECT_EQ(listOf(*profile), "0:PLAYER 1");
    EXPECT_EQ(profile->GetCurrentProfileNumber(), 0);
    EXPECT_EQ(profile->GetLevel(), 0);
    // A new player's first level is unscored, and IsLevelLocked(0, 1) must still report locked.
    EXPECT_EQ(profile->GetScore(0, 0, false), CProfile::SCORE_OPEN);
    EXPECT_TRUE(profile->IsLevelLocked(0, 1));
}

TEST_F(ProfileTest, SavedFileCarriesTheMoreGamesAddressOfTheMoment)
{
    // LoadParameters reads resource8.dat from the working directory, so the test works inside its
    // own temporary directory.
    std::string dir = makeTempDir("parameters");
    ScopedWorkingDir inDir(dir);
    writeFile(dir + "/resource8.dat", "MOREGAMES_URL http://first.example/\n");
    LoadParameters();
    profile = std::make_unique<CProfile>();
    // The file written at construction carries the address that was loaded at that moment.
    EXPECT_EQ(readFile(profilePath(0)).substr(0, 21), std::string("http://first.example/") );

    // Resetting before the second load lets the new file replace the address. The final reset
    // keeps later tests from seeing it.
    ResetParametersForTesting();
    writeFile(dir + "/resource8.dat", "MOREGAMES_URL http://b.example/\n");
    LoadParameters();
    profile->SaveProfile();
    // The shorter second address must overwrite the whole 256-byte field with NUL padding, so no
    // tail of the longer first address survives.
    EXPECT_EQ(readFile(profilePath(0)).substr(0, 256), "http://b.example/" + std::string(256 - 17, '\0'));
    ResetParametersForTesting();
}

TEST_F(ProfileTest, ProfileNumbersAreNeverGivenTwice)
{
    struct Step {
        char op; // a add, d delete, s select, o reopen, x a stray file for the number named
        const char* name;
    };
    // Each case gives the steps, the list expected after them and the current number. For example,
    // adding B, deleting PLAYER 1 and adding C gives "1:B|2:C", because number 0 is not handed out
    // again. Deleting the only player creates a new default player numbered 1. A stray file for
    // number 1 makes the next add take 2.
    struct Case {
        std::vector<Step> steps;
        const char* list;
        int current;
    } cases[] = {
        {{{'a', "B"}}, "0:PLAYER 1|1:B", 1},
        {{{'a', "B"}, {'d', "PLAYER 1"}, {'a', "C"}}, "1:B|2:C", 2},
        {{{'d', "PLAYER 1"}}, "1:PLAYER 1", 1},
        {{{'a', "Zed"}, {'a', "Adam"}, {'a', "Mia"}, {'d', "Mia"}}, "0:PLAYER 1|1:Zed|2:Adam", 2},
        {{{'a', "B"}, {'d', "B"}, {'o', ""}, {'a', "C"}}, "0:PLAYER 1|2:C", 2},
        {{{'a', "B"}, {'s', "PLAYER 1"}, {'d', "B"}}, "0:PLAYER 1", 0},
        {{{'a', "B"}, {'s', "PLAYER 1"}, {'o', ""}}, "0:PLAYER 1|1:B", 0},
        {{{'a', "B"}, {'a', "B"}}, "0:PLAYER 1|1:B", 1},
        {{{'a', "SIXTEEN LETTERS!"}}, "0:PLAYER 1", 0},
        {{{'x', "1"}, {'a', "B"}}, "0:PLAYER 1|2:B", 2},
    };
    for (size_t c = 0; c < std::size(cases); ++c) {
        // Each case starts as a first run: the old object is gone and its files are removed before
        // the new CProfile is built.
        profile.reset();
        removeProfileFiles();
        profile = std::make_unique<CProfile>();
        for (const Step& step : cases[c].steps) {
            std::string name = step.name;
            if (step.op == 'a')
                profile->AddProfile(name);
            if (step.op == 'd') // through the list's own text, as the profiles screen does
                profile->DeleteProfile(profile->GetProfileNameByNumber(profile->FindProfileNumber(name)));
            if (step.op == 's')
                profile->SelectProfile(name.c_str());
            if (step.op == 'o')
                reopen();
            if (step.op == 'x')
                writeFile(profilePath(std::stoi(name)), "stray");
        }
        EXPECT_EQ(listOf(*profile), cases[c].list) << c;
        EXPECT_EQ(profile->GetCurrentProfileNumber(), cases[c].current) << c;
        // Repeating the checks after reopening proves the numbering and the current selection were
        // stored, not only kept in memory.
        reopen();
        EXPECT_EQ(listOf(*profile), cases[c].list) << c << " after reopening";
        EXPECT_EQ(profile->GetCurrentProfileNumber(), cases[c].current) << c << " after reopening";
        // A stray file must come through untouched, showing that no profile was ever written under
        // a number the list did not give out.
        for (const Step& step : cases[c].steps) {
            if (step.op == 'x') {
                EXPECT_EQ(readFile(profilePath(std::stoi(step.name))), "stray") << c;
            }
        }
    }
}

TEST_F(ProfileTest, RenamingAndOnlineNames)
{
    profile = std::make_unique<CProfile>();
    profile->AddProfile("B");
    EXPECT_TRUE(profile->RenameProfile("PLAYER 1", "Ann"));
    // Renaming to a name already in use, or to one of 16 characters, fails. Renaming a player to
    // its own name succeeds.
    EXPECT_FALSE(profile->RenameProfile("Ann", "B"));
    EXPECT_FALSE(profile->RenameProfile("Ann", "SIXTEEN LETTERS!"));
    EXPECT_TRUE(profile->RenameProfile("Ann", "Ann"));

    EXPECT_STREQ(profile->GetOnlineName(-1), "");
    EXPECT_FALSE(profile->HasOnlineName(-1));
    EXPECT_EQ(profile->GetOnlineName(7), nullptr);
    // Online names are also limited to 15 characters, and a refused set leaves the previous empty
    // name in place.
    EXPECT_FALSE(profile->SetOnlineName("SIXTEEN LETTERS!"));
    EXPECT_STREQ(profile->GetOnlineName(-1), "");
    ASSERT_TRUE(profile->SetOnlineName("FIFTEEN LETTERS"));
    // The header holds the online name, so it is written at once.
    EXPECT_NE(readFile(headerPath()).find(nameField("B") + "FIFTEEN LETTERS"), std::string::npos);

    reopen();
    EXPECT_EQ(listOf(*profile), "0:Ann|1:B");
    // After reopening, the online name belongs to number 1 (B) alone, and number 0 still has none.
    EXPECT_STREQ(profile->GetOnlineName(1), "FIFTEEN LETTERS");
    EXPECT_TRUE(profile->HasOnlineName(-1));
    EXPECT_STREQ(profile->GetOnlineName(0), "");
    EXPECT_STREQ(profile->GetProfileNameByNumber(-1), "B");
}

TEST_F(ProfileTest, PasswordKeepsNineCharactersAndItsTerminator)
{
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"", ""}, {"abc", "abc"}, {"12345678", "12345678"}, {"123456789", "123456789"}, {"0123456789", "012345678"},
    };
    profile = std::make_unique<CProfile>();
    for (const Case& c : cases) {
        // Each set rewrites the header at once. The 10-byte field at offset 16 keeps at most nine
        // characters plus a NUL, so "0123456789" is stored as "012345678".
        profile->SetPassword(c.typed);
        std::string field = readFile(headerPath()).substr(16, 10);
        EXPECT_EQ(field, std::string(c.kept) + std::string(10 - strlen(c.kept), '\0')) << c.typed;
        EXPECT_EQ(field.back(), '\0') << "the field always ends in its terminator";
        // Reopening checks that the stored field reads back as the same password, and that
        // HasPassword is false only for the empty one.
        reopen();
        EXPECT_STREQ(profile->GetPassword(), c.kept);
        EXPECT_EQ(profile->HasPassword(), *c.kept != '\0');
    }
    // A header written with all ten bytes used keeps the first nine.
    profile.reset();
    // A header whose password field holds ten bytes and no terminator must still load as just its
    // first nine characters.
    std::string header = readFile(headerPath());
    header.replace(16, 10, "ABCDEFGHIJ");
    writeFile(headerPath(), header);
    profile = std::make_unique<CProfile>();
    EXPECT_STREQ(profile->GetPassword(), "ABCDEFGHI");
}

TEST_F(ProfileTest, StatusWordTravelsWithTheHeader)
{
    profile = std::make_unique<CProfile>();
    // The flags are bits of one status word. Setting two and then clearing one leaves only
    // STATUS_KEPT, which the header stores as the 32-bit value 1 at offset 12.
    profile->SetCheaterFlag(CProfileBase::STATUS_KEPT | CProfileBase::STATUS_SCORE_REPAIRED);
    EXPECT_TRUE(profile->IsCheaterFlag1());
    EXPECT_TRUE(profile->IsCheaterFlag4());
    profile->ClearCheaterFlag(CProfileBase::STATUS_SCORE_REPAIRED);
    EXPECT_FALSE(profile->IsCheaterFlag4());
    reopen();
    EXPECT_EQ(profile->GetCheaterStatus(), CProfileBase::STATUS_KEPT);
    EXPECT_EQ(peekI32(readFile(headerPath()), 12), 1);
}

TEST_F(ProfileTest, UnknownNamesAndNumbersAreFatal)
{
    profile = std::make_unique<CProfile>();
    // Each lookup of an unknown name or number ends the process with exit code 1, so each call
    // runs in a death-test child. The messages are then looked up in LOG.TXT. There are five calls
    // and four messages, so two calls share one message.
    EXPECT_EXIT(profile->GetProfileNameByNumber(5), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(profile->FindProfileNumber("nobody"), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(profile->SelectProfile("nobody"), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(profile->RenameProfile("nobody", "x"), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(profile->DeleteProfile("nobody"), testing::ExitedWithCode(1), "");
    std::string log = readFile(dataPath("LOG.TXT"));
    for (const char* message : {"Unable to find profile name.\n", "Unable to find profile number.\n",
                                "Unable to find profile to rename.\n", "Unable to find profile to delete.\n"})
        EXPECT_NE(log.find(message), std::string::npos) << message;
}

TEST_F(ProfileTest, NamesTheHeaderCannotHoldAreRefusedAndTheFileKept)
{
    profile = std::make_unique<CProfile>();
    profile->AddProfile("Ann");
    // The header is captured after Ann is added, so the final comparison proves that no refused
    // add or rename wrote to it.
    const std::string before = readFile(headerPath());
    struct Case {
        const char* why;
        std::string name;
    } refused[] = {
        {"empty", ""},
        {"only spaces", "   "},
        {"sixteen characters", "SIXTEEN LETTERS!"},
        {"a line break", "Ann\nB"},
        {"a tab", "A\tB"},
        {"a byte above ASCII", "Jos\xC3\xA9"},
        {"a control byte", std::string("A\x01")},
        {"a NUL inside", std::string("A\0B", 3)},
        {"DEL", "A\x7F"},
    };
    // Every bad name must be rejected alike by the static check, by AddProfile and by
    // RenameProfile.
    for (const Case& c : refused) {
        EXPECT_FALSE(CProfileBase::IsAcceptableName(c.name)) << c.why;
        EXPECT_FALSE(profile->AddProfile(c.name)) << c.why;
        EXPECT_FALSE(profile->RenameProfile("Ann", c.name)) << c.why;
    }
    EXPECT_EQ(readFile(headerPath()), before);
    EXPECT_EQ(listOf(*profile), "0:PLAYER 1|1:Ann");
    // These accepted names show that a leading space and printable punctuation are allowed, up to
    // 15 characters.
    for (const char* name : {"FIFTEEN LETTERS", "a", " Bo", "O'Neil-2 ~!"})
        EXPECT_TRUE(CProfileBase::IsAcceptableName(name)) << name;
}

// Whoever makes way for another player keeps what he had not saved yet.
TEST_F(ProfileTest, SwitchingPlayersKeepsWhatTheOneLeavingHadNotSaved)
{
    profile = std::make_unique<CProfile>();
    profile->AddProfile("alice");
    // alice is current when her set is marked completed. Adding bob then switches away from her
    // while that change is still unsaved.
    profile->SetSetCompleted(true, 0);
    profile->AddProfile("bob");
    profile->SetSoundVolume(3);
    profile->SelectProfile("alice");
    EXPECT_TRUE(profile->IsSetCompleted(0)) << "kept when bob was added";
    profile->SelectProfile("bob");
    EXPECT_EQ(profile->GetSoundVolume(), 3) << "kept when alice was chosen";

    // A player deleted is not kept: his file stays as it was last saved.
    const std::string bobFile = readFile(profilePath(2));
    // The unsaved volume 9 is dropped with bob: his file, number 2 after PLAYER 1 and alice, stays
    // byte for byte as it was.
    profile->SetSoundVolume(9);
    profile->DeleteProfile("bob");
    EXPECT_EQ(readFile(profilePath(2)), bobFile);
}
