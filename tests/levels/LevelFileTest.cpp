/*
 * Tests CLevel's level files: save and load round trips, the byte layout of a body, and how
 * truncated, hostile or foreign-version bodies are refused with a reset level and a
 * LevelLoadFailure. It also covers tail-field checks, failed and refused saves, the static quick
 * readers, special files and extensions written in capitals. Each test runs in its own levels
 * folder: the fixture points XDG_DOCUMENTS_DIR at a temporary directory before calling
 * initDirectories, and restores it afterwards. Most bodies are made by serialising the sample
 * level with bodyOf and overwriting one 32-bit field through patched. Part-way save failures come
 * from AtomicFile::failAfterBytesForTesting, which each test switches back off with -1.
 */
#include "engine/ByteOrder.h"
#include "levels/Level.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "support/TestEnvironment.h"
#include "LevelFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvelle_test;
namespace fs = std::filesystem;

namespace {

class LevelFileTest : public testing::Test
{
protected:
    // Each test keeps its levels in a folder of its own, so that no file
    // one test leaves behind meets the next when they share a process.
    void SetUp() override
    {
        // The caller's value is kept so TearDown can put it back; an unset variable is recorded as
        // an empty string.
        const char* documents = getenv("XDG_DOCUMENTS_DIR");
        savedDocuments_ = documents ? documents : "";
        // The directory is named after the running test, so two tests in one process never share a
        // folder.
        std::string own = makeTempDir(std::string("levels-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        setenv("XDG_DOCUMENTS_DIR", own.c_str(), 1);
        // initDirectories runs again after the variable changes, so getLevelsDirectory points into
        // the new folder; folder_ is used with names appended directly, e.g. folder_ + "keep.lvl".
        initDirectories();
        folder_ = getLevelsDirectory();
    }

    void TearDown() override
    {
        // An empty saved value unsets the variable instead of setting it empty, and
        // initDirectories runs again so later tests see the restored folders.
        if (savedDocuments_.empty())
            unsetenv("XDG_DOCUMENTS_DIR");
        else
            setenv("XDG_DOCUMENTS_DIR", savedDocuments_.c_str(), 1);
        initDirectories();
    }

    std::string folder_;
    std::string savedDocuments_;
};

// Copies the bytes into a std::string so they can be compared with substr or written with
// writeFile.
std::string bytesText(const std::vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

bool loadBytes(CLevel& level, const std::vector<unsigned char>& bytes)
{
    // Every body load here goes through LoadBytes under the name "fixture", so no file on disk is
    // read.
    return level.LoadBytes("fixture", bytes.data(), bytes.size());
}

// The sample's body with a 32-bit field overwritten.
std::vector<unsigned char> patched(size_t offset, uint32_t value)
{
    // pokeU32 writes in the order peekU32 reads, so a patched value reads back as given; e.g.
    // patched(0, 0x04404008) changes only the ID field.
    CLevel level;
    fillSampleLevel(level);
    std::vector<unsigned char> bytes = bodyOf(level);
    ByteOrder::pokeU32(bytes.data() + offset, value);
    return bytes;
}

// Offsets of the sample's variable part: two blue and two red teleports,
// then two bubbles (the marker at 3,21 and the one at 4,21).
constexpr size_t kBlueCount = LEVEL_FILE_TELEPORT_OFFSET;
// Each teleport spot is a 32-bit x then a 32-bit y, 8 bytes in all, so the first blue x follows
// the 4-byte count.
constexpr size_t kBlueFirstX = kBlueCount + 4;
// The red count lies 24 bytes after the blue count: the count, two 8-byte spots and one more
// 32-bit field. With no teleports the same three fields put the bubble count at offset 12, as
// BodyLayoutAndID checks.
constexpr size_t kRedCount = kBlueCount + 4 + 16 + 4;
// The bubble count follows the red count and its two 8-byte spots.
constexpr size_t kBubbleCount = kRedCount + 4 + 16;
constexpr size_t kFirstBubbleX = kBubbleCount + 4;
constexpr size_t kFirstBubbleY = kFirstBubbleX + 4;
// Each bubble starts with its x, its y and a text length, 4 bytes each.
constexpr size_t kFirstBubbleLength = kFirstBubbleY + 4;

} // namespace

TEST_F(LevelFileTest, SavedLevelsLoadAsTheyWere)
{
    // Each case builds a level, saves it under the case's name and heading, and loads it into a
    // fresh CLevel whose body must match the saved one byte for byte.
    struct Case {
        const char* name;
        std::function<void(CLevel&)> build;
    } cases[] = {
        {"sample", [](CLevel& l) { fillSampleLevel(l); }},
        {"empty", [](CLevel& l) { l.SetHeading("Nothing here"); }},
        {"frozen, heated", [](CLevel& l) {
             l.SetTile(EC_TERRAIN_BRIDGE, 0, 0);
             l.SetModifier(MODIFIER_FROZEN, 0, 0);
             l.SetTile(EC_OBJECT_RMAGNET, 31, 23);
             l.SetModifier(MODIFIER_HEATED, 31, 23);
         }},
        {"sixteen letters!", [](CLevel& l) { l.SetBackground(0); }},
        {"line breaks", [](CLevel& l) {
             l.SetTile(EC_TUTORIAL, 7, 7);
             l.SetTutorialText(7, 7, "First line%nSecond line%n%nFourth");
         }},
    };
    for (Case& c : cases) {
        CLevel saved;
        c.build(saved);
        ASSERT_TRUE(saved.SaveAs(c.name, saved.GetLevelHeading())) << c.name;
        EXPECT_FALSE(saved.IsModified());
        EXPECT_TRUE(fs::exists(folder_ + c.name + ".lvl"));

        CLevel loaded;
        // The flag is set before loading so the later IsModified check shows that LoadFile clears
        // it.
        loaded.SetModified(true);
        ASSERT_TRUE(loaded.LoadFile(c.name)) << c.name;
        EXPECT_EQ(bodyOf(loaded), bodyOf(saved)) << c.name;
        EXPECT_STREQ(loaded.GetFilename(), c.name);
        // After loading, IsSolutionRecorded follows whether the saved level had a solution.
        EXPECT_EQ(loaded.IsSolutionRecorded(), !saved.GetSolution().empty()) << c.name;
        EXPECT_FALSE(loaded.IsModified());
        EXPECT_EQ(loaded.GetLevelType(), static_cast<int32_t>(LEVEL_TYPE_CUSTOM));
        EXPECT_EQ(loaded.GetVersion(), 8);
    }
    // The %n markers come back as written, including the empty line between two of them.
    CLevel breaks;
    ASSERT_TRUE(breaks.LoadFile("line breaks"));
    EXPECT_STREQ(breaks.GetTutorialText(7, 7), "First line%nSecond line%n%nFourth");
    CLevel sample;
    ASSERT_TRUE(sample.LoadFile("sample"));
    EXPECT_STREQ(sample.GetTutorialText(3, 21), "Walk \"right\", then up.");
    // The sample's second bubble has no text of its own and reads back as "UNDEFINED".
    EXPECT_STREQ(sample.GetTutorialText(4, 21), "UNDEFINED");
    EXPECT_EQ(sample.GetModifier(5, 21), MODIFIER_FROZEN);
    EXPECT_EQ(sample.GetTile(5, 21), EC_OBJECT_WCRATE);
    // A spot with x of -1 survives the round trip, while HostileFieldsAreRefused shows that -2 is
    // refused.
    EXPECT_EQ(sample.GetTeleports(2), (std::vector<TeleportSpot>{{20, 21}, {-1, 10}}));
    EXPECT_EQ(sample.GetTeleportPowerupCount(), 1);
    EXPECT_EQ(sample.GetBackground(), 6);
}

TEST_F(LevelFileTest, BodyLayoutAndID)
{
    CLevel level;
    level.SetHeading("Abc");
    level.SetLadder(EC_LADDER, 1, 2);
    level.SetTile(EC_TERRAIN_ICE, 1, 2);
    level.SetModifier(MODIFIER_HEATED, 1, 2);
    // Text on a cell without a tutorial marker is not written, which keeps the body at exactly the
    // minimum size.
    level.SetTutorialText(0, 0, "dropped: no marker here");
    // Even with every bit of the argument set, the ID still masks to the custom type and its top
    // byte still holds version 8.
    std::vector<unsigned char> bytes = level.ToBytes(0xFFFFFFFFu);
    ASSERT_EQ(bytes.size(), LEVEL_FILE_MIN_SIZE);
    const uint32_t id = ByteOrder::peekU32(bytes.data());
    EXPECT_EQ(id & LEVEL_TYPE_MASK, LEVEL_TYPE_CUSTOM);
    EXPECT_EQ(id >> 24, 8u);
    EXPECT_EQ(ByteOrder::peekU32(level.ToBytes(0).data()), 0x08404008u); // noise only outside the type
    // The heading's 33 bytes: text, then zeros only.
    EXPECT_EQ(bytesText(bytes).substr(LEVEL_FILE_HEADING_OFFSET, 33), std::string("Abc") + std::string(30, '\0'));
    // Cells are stored as x * 24 + y, so (1, 2) is cell 26 and its field lies 104 bytes into each
    // grid.
    const size_t cell = 1 * 24 + 2;
    EXPECT_EQ(ByteOrder::peekU32(bytes.data() + LEVEL_FILE_LADDER_OFFSET + 4 * cell), 46u);
    // The heated modifier is stored in the tile's own field as 2048 added to the tile value.
    EXPECT_EQ(ByteOrder::peekU32(bytes.data() + LEVEL_FILE_TILE_OFFSET + 4 * cell), 34u + 2048u);
    EXPECT_EQ(ByteOrder::peekU32(bytes.data() + LEVEL_FILE_TILE_OFFSET), 5u);
    EXPECT_EQ(ByteOrder::peekU32(bytes.data() + LEVEL_FILE_TELEPORT_OFFSET + 12), 0u); // no bubbles
    EXPECT_EQ(ByteOrder::peekU32(bytes.data() + LEVEL_FILE_TELEPORT_OFFSET + 16), 4u); // background
}

TEST_F(LevelFileTest, ModifierBitsOfStoredTiles)
{
    struct Case {
        uint32_t stored;
        ElementCode tile;
        int32_t modifier;
        int teleportPowerups;
    } cases[] = {
        {1024 + 22, EC_TERRAIN_GRASS, MODIFIER_FROZEN, 0},
        {2048 + 13, EC_POWERUP_TELEPORT, MODIFIER_HEATED, 1},
        {1024 + 2048 + 25, 2048 + 25, MODIFIER_FROZEN, 0}, // frozen wins, only 1024 taken off
        {451, EC_BOT_LEFT, MODIFIER_NONE, 0},
    };
    for (const Case& c : cases) {
        CLevel level;
        // The stored value goes into cell 100, which is (4, 4) since 100 / 24 = 4 and 100 % 24 =
        // 4.
        ASSERT_TRUE(loadBytes(level, patched(LEVEL_FILE_TILE_OFFSET + 4 * 100, c.stored)));
        EXPECT_EQ(level.GetTile(100 / 24, 100 % 24), c.tile) << c.stored;
        EXPECT_EQ(level.GetModifier(100 / 24, 100 % 24), c.modifier) << c.stored;
        // The sample already holds one teleport power-up, so the expected count is 1 plus the
        // case's own.
        EXPECT_EQ(level.GetTeleportPowerupCount(), 1 + c.teleportPowerups) << c.stored;
    }
}

TEST_F(LevelFileTest, EveryTruncatedBodyIsRefusedAndLeavesTheLevelReset)
{
    CLevel sample;
    fillSampleLevel(sample);
    const std::vector<unsigned char> whole = bodyOf(sample);
    CLevel empty;
    const std::vector<unsigned char> emptyBody = bodyOf(empty);
    // Every prefix, from 0 bytes up to one byte short, must fail, leave the body equal to a fresh
    // level's and leave no filename. The full body then loads, so each failure comes from length
    // alone.
    for (size_t length = 0; length < whole.size(); ++length) {
        CLevel level;
        std::vector<unsigned char> prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_FALSE(loadBytes(level, prefix)) << length;
        ASSERT_EQ(bodyOf(level), emptyBody) << length;
        ASSERT_STREQ(level.GetFilename(), "");
    }
    CLevel level;
    EXPECT_TRUE(loadBytes(level, whole));
}

// What a refused file is, for the player's notice: only a level type of
// ours can be of an older or a newer version; anything else is damaged.
TEST_F(LevelFileTest, AFailedLoadTellsAnOldANewAndADamagedFileApart)
{
    // The ID is rewritten, and when truncated is set the body is cut to one byte under the
    // minimum. The version read then decides between NewerVersion and Damaged.
    auto withId = [](uint32_t id, bool truncated) {
        std::vector<unsigned char> bytes = patched(0, id);
        if (truncated)
            bytes.resize(LEVEL_FILE_MIN_SIZE - 1);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        LevelLoadFailure failure;
    };
    const std::string text = "not a level at all";
    // The top byte is the version: 9 still loads, and a cut-short 12 is newer while a cut-short 8
    // is damaged. A version 4 without our type bits is damaged, not older, and a top byte of 0xf8
    // counts as a negative version.
    const Case cases[] = {
        {"whole", withId(0x08404008, false), LevelLoadFailure::None},
        {"a later version that still reads", withId(0x09404008, false), LevelLoadFailure::None},
        {"version 4", withId(0x04404008, false), LevelLoadFailure::OlderVersion},
        {"version 0 of the game's own type", withId(0x00202004, false), LevelLoadFailure::OlderVersion},
        {"a later version that does not read", withId(0x0c404008, true), LevelLoadFailure::NewerVersion},
        {"version 8 cut short", withId(0x08404008, true), LevelLoadFailure::Damaged},
        {"version 4 of no type of ours", withId(0x04000000, false), LevelLoadFailure::Damaged},
        {"a negative version", withId(0xf8404008, false), LevelLoadFailure::Damaged},
        {"a text file", std::vector<unsigned char>(text.begin(), text.end()), LevelLoadFailure::Damaged},
        {"empty", {}, LevelLoadFailure::Damaged},
    };
    for (const Case& c : cases) {
        CLevel level;
        EXPECT_EQ(loadBytes(level, c.bytes), c.failure == LevelLoadFailure::None) << c.what;
        EXPECT_EQ(level.GetLoadFailure(), c.failure) << c.what;
    }
    CLevel level;
    // A file that does not exist is reported as damaged.
    EXPECT_FALSE(level.LoadFile("missing"));
    EXPECT_EQ(level.GetLoadFailure(), LevelLoadFailure::Damaged);
    // A damaged file is told in the error log, which a player can send.
    const std::string log = readFile(TemporaryHome::path() + "/data/Vostrel Games/KRVL Data/LOG.TXT");
    EXPECT_NE(log.find("CLevel::Load()   Damaged level"), std::string::npos) << log;
}

TEST_F(LevelFileTest, HostileFieldsAreRefused)
{
    // Bytes 4 to 36, the heading's 33 bytes, are all 'x', so the heading has no terminating zero.
    std::vector<unsigned char> unterminated = patched(0, 0x08404008);
    std::fill(unterminated.begin() + 4, unterminated.begin() + 37, 'x');
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"teleport count 0xFFFFFFFF", patched(kBlueCount, 0xFFFFFFFFu)},
        {"teleport count one too many", patched(kRedCount, 3)},
        {"teleport right of the board", patched(kBlueFirstX, 32)},
        {"teleport left of the board", patched(kBlueFirstX, static_cast<uint32_t>(-2))},
        {"bubble count 0xFFFFFFFF", patched(kBubbleCount, 0xFFFFFFFFu)},
        {"bubble length 0xFFFFFFFF", patched(kFirstBubbleLength, 0xFFFFFFFFu)},
        {"bubble length past the end", patched(kFirstBubbleLength, 100000)},
        {"bubble off the board", patched(kFirstBubbleX, 32)},
        {"bubble above the board", patched(kFirstBubbleY, static_cast<uint32_t>(-1))},
        {"version 4", patched(0, 0x04404008)},
        {"version of a negative ID", patched(0, 0xF0404008)},
        {"heading without an end", unterminated},
    };
    for (Case& c : cases) {
        CLevel level;
        EXPECT_FALSE(loadBytes(level, c.bytes)) << c.what;
        // A refused load must leave no tile at (2, 21) and no teleport colours, so nothing of the
        // sample remains.
        EXPECT_EQ(level.GetTile(2, 21), EC_NONE) << c.what;
        EXPECT_EQ(level.CountTeleportColours(), 0) << c.what;
    }
    CLevel legacy;
    // A refused version-4 load still records the version it read.
    loadBytes(legacy, patched(0, 0x04404008));
    EXPECT_EQ(legacy.GetVersion(), 4); // the editor tells the player from this
}

TEST_F(LevelFileTest, TailFieldsAreChecked)
{
    CLevel sample;
    fillSampleLevel(sample);
    std::vector<unsigned char> bytes = bodyOf(sample);
    // The sample ends with a count followed by three 12-byte records. The count sits 40 bytes from
    // the end, and the background field sits 4 bytes before it.
    const size_t keyCount = bytes.size() - 4 - 3 * 12;
    const size_t background = keyCount - 4;
    // Backgrounds of 9 and 0xFFFFFFFF are refused. So are counts of 0xFFFFFFFF and 4, since four
    // records need 48 bytes where only 36 remain.
    for (auto [offset, value] : {std::pair{background, 9u}, {background, 0xFFFFFFFFu}, {keyCount, 0xFFFFFFFFu},
                                 {keyCount, 4u}}) {
        std::vector<unsigned char> hostile = bytes;
        ByteOrder::pokeU32(hostile.data() + offset, value);
        CLevel level;
        EXPECT_FALSE(loadBytes(level, hostile)) << offset << " = " << value;
    }
    std::vector<unsigned char> version5 = bytes;
    ByteOrder::pokeU32(version5.data(), 0x05202004); // an older version and another type
    CLevel level;
    // An older version of another type still loads, and its three records arrive as the solution.
    ASSERT_TRUE(loadBytes(level, version5));
    EXPECT_EQ(level.GetVersion(), 5);
    EXPECT_EQ(level.GetLevelType(), static_cast<int32_t>(LEVEL_TYPE_GAME));
    EXPECT_EQ(level.GetSolution().size(), 3u);
}

TEST_F(LevelFileTest, OverlongTutorialTextsAreCut)
{
    CLevel level;
    level.SetTile(EC_TUTORIAL, 0, 0);
    // 300 letters are set; after a round trip through bodyOf and LoadBytes, only TUTORIAL_TEXT_MAX
    // of them are left.
    level.SetTutorialText(0, 0, std::string(300, 'w').c_str());
    CLevel loaded;
    ASSERT_TRUE(loadBytes(loaded, bodyOf(level)));
    EXPECT_EQ(std::string(loaded.GetTutorialText(0, 0)), std::string(TUTORIAL_TEXT_MAX, 'w'));
}

TEST_F(LevelFileTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
    CLevel level;
    fillSampleLevel(level);
    ASSERT_TRUE(level.SaveAs("keep", "Old heading"));
    const std::string old = readFile(folder_ + "keep.lvl");
    level.SetHeading("New heading");
    // Each budget makes the save fail after that many bytes, 0 at once and the others part-way
    // through the body. After each failure the level is still modified and the old file is
    // unchanged.
    for (long budget : {0L, 36L, 3109L, 6204L}) {
        AtomicFile::failAfterBytesForTesting(budget);
        EXPECT_FALSE(level.Save()) << budget;
        AtomicFile::failAfterBytesForTesting(-1);
        EXPECT_TRUE(level.IsModified());
        EXPECT_EQ(readFile(folder_ + "keep.lvl"), old);
    }
    // Only keep.lvl remains, so no failed save left a temporary file in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);

    // For other users, a folder with mode 0555 makes the save fail; the mode goes back to 0755
    // before the old file is checked.
    if (geteuid() != 0) { // root writes into read-only folders
        chmod(folder_.c_str(), 0555);
        EXPECT_FALSE(level.Save());
        chmod(folder_.c_str(), 0755);
        EXPECT_EQ(readFile(folder_ + "keep.lvl"), old);
    }
    fs::remove_all(folder_);
    // With the folder removed the save fails and the level stays modified.
    EXPECT_FALSE(level.Save());
    EXPECT_TRUE(level.IsModified());
}

TEST_F(LevelFileTest, NamesThatLeaveTheFolderAreRefused)
{
    CLevel level;
    // The empty name, names holding a separator and the dot names are refused by SaveAs, LoadFile
    // and Remove alike.
    for (const char* name : {"", "../outside", "sub/level", ".", ".."}) {
        level.SetModified(true);
        EXPECT_FALSE(level.SaveAs(name, "x")) << name;
        EXPECT_TRUE(level.IsModified());
        EXPECT_FALSE(level.LoadFile(name)) << name;
        EXPECT_FALSE(CLevel::Remove(name)) << name;
    }
    // folder_ ends with a separator, so the first parent_path drops only that and the second gives
    // the folder above, where "../outside" would have landed.
    EXPECT_FALSE(fs::exists(fs::path(folder_).parent_path().parent_path() / "outside.lvl"));
}

TEST_F(LevelFileTest, ANewNameLongerThanTheLimitIsRefusedAndAFoundOneKept)
{
    CLevel level;
    fillSampleLevel(level);
    const std::string longest(CLevel::NAME_LENGTH_MAX, 'n');
    EXPECT_TRUE(level.SaveAs(longest.c_str(), "Sixteen"));
    EXPECT_TRUE(fs::exists(folder_ + longest + ".lvl"));
    const std::string tooLong = longest + "x";
    level.SetModified(true);
    // One letter over the limit is refused before anything is written.
    EXPECT_FALSE(level.SaveAs(tooLong.c_str(), "Seventeen"));
    EXPECT_FALSE(fs::exists(folder_ + tooLong + ".lvl"));
    EXPECT_STREQ(level.GetFilename(), longest.c_str()) << "the level keeps its name";
    EXPECT_TRUE(level.IsModified());

    // A longer name found on disk is read whole, never cut.
    fs::copy_file(folder_ + longest + ".lvl", folder_ + tooLong + ".lvl");
    CLevel found;
    // A file found on disk with a longer name loads and keeps that full name.
    ASSERT_TRUE(found.LoadFile(tooLong.c_str()));
    EXPECT_STREQ(found.GetFilename(), tooLong.c_str());
}

TEST_F(LevelFileTest, QuickReadersAndRemove)
{
    // For a missing file, GetHeading gives an empty heading, GetFileTime gives 0 and Remove fails.
    EXPECT_EQ(CLevel::GetHeading("missing"), "");
    EXPECT_EQ(CLevel::GetFileTime("missing"), 0);
    EXPECT_FALSE(CLevel::Remove("missing"));

    CLevel level;
    ASSERT_TRUE(level.SaveAs("quick", "Quick Room"));
    EXPECT_EQ(CLevel::GetHeading("quick"), "Quick Room");
    EXPECT_GT(CLevel::GetFileTime("quick"), 0);

    // A legacy file still shows its heading; a damaged one shows 32 characters.
    std::string bytes = readFile(folder_ + "quick.lvl");
    // With byte 3 set to 4 this copy becomes the legacy file whose heading GetHeading must still
    // read.
    bytes[3] = 4;
    writeFile(folder_ + "legacy.lvl", bytes);
    EXPECT_EQ(CLevel::GetHeading("legacy"), "Quick Room");
    writeFile(folder_ + "damaged.lvl", std::string(4, '\0') + std::string(33, 'h'));
    // With no zero in the 33 heading bytes, GetHeading returns the first 32 of them.
    EXPECT_EQ(CLevel::GetHeading("damaged"), std::string(32, 'h'));
    writeFile(folder_ + "short.lvl", std::string(6, 'h'));
    // A 6-byte file has two bytes after the 4-byte ID, and GetHeading returns those; LoadFile
    // refuses the file.
    EXPECT_EQ(CLevel::GetHeading("short"), "hh");
    EXPECT_FALSE(level.LoadFile("short"));

    EXPECT_TRUE(CLevel::Remove("quick"));
    EXPECT_FALSE(fs::exists(folder_ + "quick.lvl"));
}

// A level file that is no plain file (a FIFO no one writes to, a device) is
// read as unreadable at once: the level manager lists it without a heading
// and Play says it is damaged, where opening a FIFO waited for ever.
TEST_F(LevelFileTest, SpecialFilesAreNeitherReadNorWaitedOn)
{
    const struct {
        const char* name;
        std::function<int(const std::string&)> make;
    } cases[] = {
        {"pipe", [](const std::string& path) { return mkfifo(path.c_str(), 0644); }},
        {"device", [](const std::string& path) { return symlink("/dev/zero", path.c_str()); }},
    };
    for (const auto& c : cases) {
        const std::string path = folder_ + c.name + ".lvl";
        // The pipe is made with mkfifo and the device as a symbolic link to /dev/zero; both must
        // exist before the checks.
        ASSERT_EQ(c.make(path), 0) << c.name;
        EXPECT_EQ(CLevel::GetHeading(c.name), "") << c.name;
        CLevel level;
        EXPECT_FALSE(level.LoadFile(c.name)) << c.name;
        EXPECT_EQ(level.GetLoadFailure(), LevelLoadFailure::Damaged) << c.name;
        // The special file is left in place.
        EXPECT_TRUE(fs::exists(path)) << c.name;
    }
}

TEST_F(LevelFileTest, AFailedSaveAsKeepsTheOldNameAndHeading)
{
    CLevel level;
    fillSampleLevel(level);
    ASSERT_TRUE(level.SaveAs("first", "First heading"));
    level.SetTile(EC_TERRAIN_ICE, 3, 3);
    AtomicFile::failAfterBytesForTesting(100);
    // A budget of 100 bytes makes this SaveAs fail; the level keeps its first name and heading and
    // stays modified.
    EXPECT_FALSE(level.SaveAs("second", "Second heading"));
    AtomicFile::failAfterBytesForTesting(-1);
    EXPECT_STREQ(level.GetFilename(), "first");
    EXPECT_STREQ(level.GetLevelHeading(), "First heading");
    EXPECT_TRUE(level.IsModified());
    EXPECT_FALSE(fs::exists(folder_ + "second.lvl"));
}

// A level file whose extension another system wrote in capitals is the same
// level to every reader, and saving it writes that file, not a second one.
TEST_F(LevelFileTest, AnExtensionInCapitalsIsTheSameLevel)
{
    CLevel sample;
    fillSampleLevel(sample);
    std::vector<unsigned char> bytes = bodyOf(sample);
    writeFile(folder_ + "Cave.LVL", bytesText(bytes));

    // GetHeading and GetFileTime both find the level under its capital extension.
    EXPECT_EQ(CLevel::GetHeading("Cave"), "Sample Room");
    EXPECT_GT(CLevel::GetFileTime("Cave"), 0);
    CLevel level;
    ASSERT_TRUE(level.LoadFile("Cave"));
    EXPECT_STREQ(level.GetFilename(), "Cave");
    level.SetHeading("Cave Again");
    ASSERT_TRUE(level.Save());
    EXPECT_EQ(CLevel::GetHeading("Cave"), "Cave Again");
    // Save As under the same name asks the same file.
    ASSERT_TRUE(level.SaveAs("Cave", "Third"));
    // The folder still holds one file, so SaveAs under the same name rewrote Cave.LVL.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::exists(folder_ + "Cave.LVL"));

    // Another name gets the usual extension.
    ASSERT_TRUE(level.SaveAs("Hall", "Hall"));
    EXPECT_TRUE(fs::exists(folder_ + "Hall.lvl"));
    // Remove deletes the file with the capital extension.
    EXPECT_TRUE(CLevel::Remove("Cave"));
    EXPECT_FALSE(fs::exists(folder_ + "Cave.LVL"));
}
