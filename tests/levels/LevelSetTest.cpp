/*
 * Tests the level sets that CLevelSet keeps in static storage. Level entries are packed into
 * archives in temporary folders, read back through readArchive or loadAll, and checked as they are
 * sorted into the regular, advanced and kids sets by their name prefix. The sets outlive each
 * call, so freeAll is what empties them between steps. Fixed facts are also checked: tutorial
 * positions, chapters, last levels, labels and cursor stepping. The shipped archive is checked,
 * and so is the fatal exit when the archive is missing or too small.
 */
#include "engine/Log.h"
#include "engine/ResourceArchive.h"
#include "levels/Level.h"
#include "levels/LevelLayout.h"
#include "levels/LevelSet.h"
#include "support/TestEnvironment.h"
#include "LevelFixtures.h"

#include <gtest/gtest.h>
#include <set>

using namespace corvelle_test;

namespace {

// The level carries only its heading, which makes it easy to identify after reading. The entry
// name's prefix decides which set it lands in.
ArchiveEntry levelEntry(const std::string& name, const std::string& heading)
{
    CLevel level;
    level.SetHeading(heading.c_str());
    return {name, level.ToBytes(0)};
}

// The archive always gets the same file name, so callers add "/resource4.dat" to the folder that
// is returned.
std::string writeArchive(const std::vector<ArchiveEntry>& entries)
{
    std::string dir = makeTempDir("archive");
    std::vector<unsigned char> bytes = packResourceArchive(entries);
    writeFile(dir + "/resource4.dat", std::string(bytes.begin(), bytes.end()));
    return dir;
}

// selectLevel also moves the set's current level, so after this the set's cursor rests on its last
// level.
std::vector<std::string> headings(int set)
{
    std::vector<std::string> out;
    CLevelSet* levelSet = CLevelSet::getSet(set);
    for (int i = 0; i < levelSet->getLevelCount(); ++i)
        out.push_back(levelSet->selectLevel(i)->GetLevelHeading());
    return out;
}

} // namespace

TEST(LevelSetTest, EntriesGoToTheSetTheirPrefixNames)
{
    initLogChannels(false);
    // The rejected-prefix report is expected on standard output, so the error channel must be on
    // before output is captured.
    enableLogChannel(LOG_ERROR);
    std::string dir = writeArchive({levelEntry("reg001.lvl", "First"), levelEntry("kid001.lvl", "Small"),
                                    levelEntry("reg002.lvl", "Second"), levelEntry("xyz.lvl", "Stray")});
    std::string error;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(CLevelSet::readArchive(dir + "/resource4.dat", error)) << error;
    // "xyz" names no set, so that entry is reported and left out: regular gets two levels, kids
    // one and advanced none.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Invalid level prefix:  'xyz'  (xyz)"), std::string::npos);
    EXPECT_EQ(headings(LEVELSET_REGULAR), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(headings(LEVELSET_KIDS), (std::vector<std::string>{"Small"}));
    EXPECT_EQ(CLevelSet::getSet(LEVELSET_ADVANCED)->getLevelCount(), 0);
    // The stored filename drops the ".lvl" extension.
    EXPECT_STREQ(CLevelSet::getSet(LEVELSET_REGULAR)->selectLevel(1)->GetFilename(), "reg002");
    // Regular index 1 is a tutorial, so its label is T1 rather than a number.
    EXPECT_STREQ(CLevelSet::getLabel(LEVELSET_REGULAR, 1), "T1");

    // Besides the levels, this clears the label lists and each set's current level.
    CLevelSet::freeAll();
    EXPECT_EQ(CLevelSet::getSet(LEVELSET_REGULAR)->getLevelCount(), 0);
    EXPECT_TRUE(CLevelSet::getSet(LEVELSET_REGULAR)->getLabelList().empty());
    EXPECT_EQ(CLevelSet::getSet(LEVELSET_REGULAR)->getCurrentLevel(), nullptr);
}

TEST(LevelSetTest, DamagedArchivesAndLevels)
{
    std::string error;
    EXPECT_FALSE(CLevelSet::readArchive(makeTempDir("none") + "/resource4.dat", error));
    EXPECT_FALSE(error.empty());

    // A damaged level keeps its place, empty, so the later levels keep theirs.
    ArchiveEntry damaged = levelEntry("reg001.lvl", "Broken");
    // Cutting the level to 100 bytes makes it unreadable while the archive around it stays whole.
    damaged.data.resize(100);
    std::string dir = writeArchive({damaged, levelEntry("reg002.lvl", "Whole")});
    ASSERT_TRUE(CLevelSet::readArchive(dir + "/resource4.dat", error));
    EXPECT_EQ(headings(LEVELSET_REGULAR), (std::vector<std::string>{"", "Whole"}));

    std::vector<unsigned char> bytes = packResourceArchive({levelEntry("reg001.lvl", "Cut")});
    // Here the archive itself is cut short, so the whole read fails rather than one slot.
    bytes.resize(bytes.size() - 10);
    writeFile(dir + "/resource4.dat", std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(CLevelSet::readArchive(dir + "/resource4.dat", error));

    // More entries than the sets can take is refused before any is read.
    std::vector<ArchiveEntry> tiny(REGULAR_LEVEL_COUNT + ADVANCED_LEVEL_COUNT + KIDS_LEVEL_COUNT + 1,
                                   ArchiveEntry{"reg.lvl", {}});
    bytes = packResourceArchive(tiny);
    writeFile(dir + "/resource4.dat", std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(CLevelSet::readArchive(dir + "/resource4.dat", error));
    // The set sizes are 111, 50 and 81, which total 242, so one more entry gives 243.
    EXPECT_NE(error.find("243 entries"), std::string::npos) << error;
}

TEST(LevelSetTest, LabelsCountTutorialsApart)
{
    CLevelSet::freeAll();
    for (int i = 0; i < REGULAR_LEVEL_COUNT; ++i) {
        CLevel* level = new CLevel();
        // Each "reg" level is appended to the regular set, filling all 111 slots.
        CLevelSet::loadLevel("reg", level);
    }
    CLevel* stray = new CLevel();
    CLevelSet::loadLevel("re", stray);
    // An unknown prefix is refused, and the caller's pointer comes back null.
    EXPECT_EQ(stray, nullptr);
    // getLabel reads the lists built here, so labels must be built after loading.
    CLevelSet::buildLabels();
    struct Case {
        int index;
        const char* label;
    } cases[] = {{0, "1"}, {1, "T1"}, {2, "2"}, {3, "T2"}, {90, "T26"}, {110, "85"}};
    for (const Case& c : cases)
        EXPECT_STREQ(CLevelSet::getLabel(LEVELSET_REGULAR, c.index), c.label) << c.index;
    // One past the set's end, or a set that does not exist, gives an empty label rather than
    // failing.
    EXPECT_STREQ(CLevelSet::getLabel(LEVELSET_REGULAR, 111), "");
    EXPECT_STREQ(CLevelSet::getLabel(7, 0), "");
    CLevelSet::freeAll();
}

TEST(LevelSetTest, FixedFactsOfTheSets)
{
    int tutorials = 0;
    for (int index = 0; index < REGULAR_LEVEL_COUNT; ++index)
        tutorials += CLevelSet::isTutorialLevel(LEVELSET_REGULAR, index);
    EXPECT_EQ(tutorials, TUTORIAL_LEVEL_COUNT);
    EXPECT_TRUE(CLevelSet::isTutorialLevel(0, 90));
    EXPECT_FALSE(CLevelSet::isTutorialLevel(0, 91));
    EXPECT_FALSE(CLevelSet::isTutorialLevel(1, 1));

    struct Chapter {
        int set, index, chapter;
    } chapters[] = {{0, 0, 0}, {0, 8, 1}, {0, 9, -1}, {0, 110, 11}, {1, 49, 11},
                    {1, 45, 10}, {2, 80, 11}, {2, 8, -1}, {3, 0, -1}};
    for (const Chapter& c : chapters)
        EXPECT_EQ(CLevelSet::getChapter(c.set, c.index), c.chapter) << c.set << "/" << c.index;

    // Only the final index of each set counts as last: 110, 49 and 80.
    for (auto [set, index, last] : {std::tuple{0, 110, true}, {1, 49, true}, {2, 80, true}, {0, 49, false},
                                    {2, 110, false}, {3, 0, false}})
        EXPECT_EQ(CLevelSet::isLastLevel(set, index), last) << set << "/" << index;
}

TEST(LevelSetTest, SteppingStaysInsideTheSet)
{
    std::string dir = writeArchive({levelEntry("adv001.lvl", "A"), levelEntry("adv002.lvl", "B"),
                                    levelEntry("adv003.lvl", "C")});
    std::string error;
    ASSERT_TRUE(CLevelSet::readArchive(dir + "/resource4.dat", error));
    CLevelSet* set = CLevelSet::getSet(LEVELSET_ADVANCED);
    // At index 0, stepping back stays on the first level.
    EXPECT_STREQ(set->previousLevel()->GetLevelHeading(), "A");
    EXPECT_EQ(set->getCurrentIndex(), 0);
    set->selectLevel(2);
    // At the last index, stepping forward stays put.
    EXPECT_STREQ(set->nextLevel()->GetLevelHeading(), "C");
    EXPECT_EQ(set->getCurrentIndex(), 2);
    EXPECT_STREQ(set->previousLevel()->GetLevelHeading(), "B");
    EXPECT_STREQ(set->getCurrentHeading(), "B");
    // Out-of-range indices are clamped: 99 becomes 2 and −4 becomes 0.
    set->selectLevel(99);
    EXPECT_EQ(set->getCurrentIndex(), 2);
    set->selectLevel(-4);
    EXPECT_EQ(set->getCurrentIndex(), 0);
    EXPECT_EQ(CLevelSet::getSet(3), nullptr);
}

// The shipped archive: every set complete, every room valid, and a
// tutorial marker in every tutorial level. Outside the tutorials a regular
// level may carry a marker only where it brings an element no earlier level
// of the set holds (the hanging bot has no tutorial level of its own); the
// advanced set has none.
TEST(LevelSetTest, BuiltArchiveHoldsThreeCompleteSets)
{
    // loadAll looks for the archive in the working folder.
    ScopedWorkingDir inGame(resourceDir());
    CLevelSet::loadAll();
    int64_t levels = 0;
    for (int set = 0; set < LEVEL_SET_COUNT; ++set)
        levels += CLevelSet::getSet(set)->getLevelCount();
    // The loading bar counts 100 units per level.
    EXPECT_EQ(CLevelSet::loadProgressToCome(), levels * 100) << "what the loading bar is told to expect";
    for (int set = 0; set < LEVEL_SET_COUNT; ++set) {
        CLevelSet* levelSet = CLevelSet::getSet(set);
        ASSERT_EQ(levelSet->getLevelCount(), LEVEL_SET_SIZES[set]);
        std::set<int> seen;
        for (int index = 0; index < levelSet->getLevelCount(); ++index) {
            const CLevel& level = *levelSet->selectLevel(index);
            EXPECT_GT(strlen(level.GetLevelHeading()), 0u) << set << "/" << index;
            for (const LayoutProblem& problem : checkLevelLayout(level))
                ADD_FAILURE() << level.GetFilename() << ": " << problem.message;
            bool marker = false;
            bool bringsNew = false;
            for (int x = 0; x < LEVEL_WIDTH; ++x)
                for (int y = 0; y < LEVEL_HEIGHT; ++y) {
                    const int code = level.GetTile(x, y);
                    marker = marker || code == EC_TUTORIAL;
                    // bringsNew is decided before this level's tiles join seen, so it compares
                    // only against earlier levels of the set. The marker tile itself never counts
                    // as new.
                    bringsNew = bringsNew || (code != EC_TUTORIAL && !seen.count(code));
                }
            for (int x = 0; x < LEVEL_WIDTH; ++x)
                for (int y = 0; y < LEVEL_HEIGHT; ++y)
                    seen.insert(level.GetTile(x, y));
            // The kids set has no tutorial levels; its markers explain an element where it first
            // appears, in an ordinary level.
            if (set == LEVELSET_KIDS)
                continue;
            if (CLevelSet::isTutorialLevel(set, index))
                EXPECT_TRUE(marker) << level.GetFilename();
            else if (set == LEVELSET_REGULAR)
                EXPECT_TRUE(!marker || bringsNew) << level.GetFilename() << ": a marker for nothing new";
            else
                EXPECT_FALSE(marker) << level.GetFilename();
        }
    }
    EXPECT_STREQ(CLevelSet::getLabel(LEVELSET_REGULAR, 110), "85");
    CLevelSet::freeAll();
}

TEST(LevelSetDeathTest, MissingOrIncompleteArchiveIsFatal)
{
    std::string none = makeTempDir("noarchive");
    // EXPECT_EXIT runs loadAll in a child process, which must end with code 1.
    EXPECT_EXIT(
        {
            ScopedWorkingDir in(none);
            CLevelSet::loadAll();
        },
        testing::ExitedWithCode(1), "");
    // A single regular level leaves every set short of its size, which is also fatal.
    std::string small = writeArchive({levelEntry("reg001.lvl", "One")});
    EXPECT_EXIT(
        {
            ScopedWorkingDir in(small);
            CLevelSet::loadAll();
        },
        testing::ExitedWithCode(1), "");
    // Fatal errors print on standard output and go to the error log.
    std::string log = readFile(TemporaryHome::path() + "/data/Vostrel Games/KRVL Data/LOG.TXT");
    const size_t fatal = log.find("Cannot load level resource file!\n");
    ASSERT_NE(fatal, std::string::npos) << log;
    // The archive-specific reason must be logged before the general fatal line.
    EXPECT_LT(log.find(std::string(LEVEL_ARCHIVE_NAME) + ": "), fatal) << "the reason comes first: " << log;
    EXPECT_NE(log.find("holds 1 regular, 0 advanced and 0 kids levels; the game needs 111, 50 and 81"),
              std::string::npos)
        << log;
}
