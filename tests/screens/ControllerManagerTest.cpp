/*
 * Tests the user-level manager screen against a real levels folder that is emptied before each
 * test. Each test saves levels with chosen headings and file times, then opens the screen through
 * the player-screen fixture. It checks the four sorted lists, the selection as lists switch,
 * removal, the empty folder, files that will not load, and the date text. The helpers read a list
 * back as file names by mapping each row value into GetRecords. They also answer the message box
 * that the manager opens for its questions.
 */
#include "levels/Level.h"
#include "platform/Folders.h"
#include "screens/ControllerManager.h"
#include "screens/ControllerMessage.h"
#include "screens/GuiListbox.h"
#include "screens/PlayerScreenFixture.h"
#include "support/WalkLevel.h"

#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <map>

using namespace corvelle_test;

namespace {

using Manager = CControllerManager;

class ControllerManagerTest : public PlayerScreenTest
{
protected:
    // The fixture's own setup runs first, then the folders, then a wipe and recreate of the levels
    // folder, so each test sees only the files it writes.
    void SetUp() override
    {
        PlayerScreenTest::SetUp();
        initDirectories();
        std::filesystem::remove_all(getLevelsDirectory());
        std::filesystem::create_directories(getLevelsDirectory());
    }

    // A playable level file with that heading, dated `stamp`.
    static void saveLevel(const std::string& name, const std::string& heading, time_t stamp)
    {
        CLevel level;
        buildWalkLevel(level);
        ASSERT_TRUE(level.SaveAs(name.c_str(), heading.c_str()));
        // Saving sets the file time to now, so the stamp is applied afterwards; the date lists
        // sort on this stamp.
        setTime(name, stamp);
    }

    static void setTime(const std::string& name, time_t stamp)
    {
        // utimbuf holds the access time and then the modification time; both get the same stamp.
        struct utimbuf times = {stamp, stamp};
        utime(CLevel::GetPath(name.c_str()).c_str(), &times);
    }

    static bool exists(const std::string& name) { return std::filesystem::exists(CLevel::GetPath(name.c_str())); }

    // The file names of a list, top to bottom.
    static std::vector<std::string> order(const Manager& manager, int list)
    {
        std::vector<std::string> names;
        // A row's value is an index into GetRecords, not a name, so the order is read from the
        // records themselves whatever text the row shows.
        const CGuiListbox& box = *manager.GetList(list);
        for (int row = 0; row < box.GetRowCount(); ++row)
            names.push_back(manager.GetRecords()[box.GetRowValue(row)].fileName);
        return names;
    }

    // Answers the open message box and lets the manager handle it.
    void answer(Manager& manager, bool yes)
    {
        // A question is a separate current controller. GUICallback sends it 1 for yes and 0 for
        // no, PumpCurrent lets it finish, and the manager is pumped last so it acts on the answer.
        auto* message = dynamic_cast<CControllerMessage*>(CController::GetCurrent());
        ASSERT_NE(message, nullptr);
        message->GUICallback(yes ? 1 : 0, 0, false);
        CController::PumpCurrent();
        manager.Pump();
    }
};

} // namespace

TEST_F(ControllerManagerTest, FourOrdersWithEqualKeysInFolderOrder)
{
    // Equal headings (but for case) and equal dates.
    saveLevel("b", "Apple", 2000);
    // "b" and "c" differ only in case and "b" and "d" share a date, so each sort has one tie whose
    // order depends on the folder.
    saveLevel("c", "apple", 1000);
    saveLevel("d", "Zebra", 2000);
    saveLevel("e", "_under", 1500);
    auto manager = open<Manager>();
    const auto& records = manager->GetRecords();
    // The folder order is taken from GetRecords as the directory yielded it, so the tied positions
    // are derived, not assumed.
    std::vector<std::string> folder;
    for (const auto& record : records)
        folder.push_back(record.fileName);
    auto before = [&](const std::string& a, const std::string& b) {
        return std::find(folder.begin(), folder.end(), a) < std::find(folder.begin(), folder.end(), b);
    };
    // Ties keep folder order ascending and reverse it descending.
    std::string firstApple = before("b", "c") ? "b" : "c", secondApple = firstApple == "b" ? "c" : "b";
    // If the folder yields c before b, firstApple is "c": ascending expects c, b, d, e and
    // descending e, d, b, c.
    std::string firstNew = before("b", "d") ? "b" : "d", secondNew = firstNew == "b" ? "d" : "b";
    EXPECT_EQ(order(*manager, Manager::LIST_NAME_UP), (std::vector<std::string>{firstApple, secondApple, "d", "e"}))
        << "an underscore sorts after every letter";
    EXPECT_EQ(order(*manager, Manager::LIST_NAME_DOWN),
              (std::vector<std::string>{"e", "d", secondApple, firstApple}));
    // Oldest gives c (1000), e (1500), then the two stamped 2000 in folder order; newest is the
    // exact reverse.
    EXPECT_EQ(order(*manager, Manager::LIST_OLDEST), (std::vector<std::string>{"c", "e", firstNew, secondNew}));
    EXPECT_EQ(order(*manager, Manager::LIST_NEWEST), (std::vector<std::string>{secondNew, firstNew, "e", "c"}));

    // The sort buttons switch lists and keep the selected level.
    EXPECT_EQ(manager->GetListOnShow(), Manager::LIST_NAME_UP);
    // Two Down presses from the top select row 2 of the ascending list, which is "d".
    press(*manager, SDLK_DOWN);
    press(*manager, SDLK_DOWN);
    EXPECT_EQ(manager->GetList(Manager::LIST_NAME_UP)->GetSelectedIndex(), 2);
    int selected = manager->GetSelectedRecord();
    // A second name sort flips ascending to descending. "d" moves from row 2 to row 1 there, yet
    // the same record stays selected. The first date press gives newest and the next gives oldest.
    manager->GUICallback(Manager::BUTTON_SORT_NAME, 0, false);
    EXPECT_EQ(manager->GetListOnShow(), Manager::LIST_NAME_DOWN);
    EXPECT_EQ(manager->GetSelectedRecord(), selected);
    manager->GUICallback(Manager::BUTTON_SORT_DATE, 0, false);
    EXPECT_EQ(manager->GetListOnShow(), Manager::LIST_NEWEST);
    manager->GUICallback(Manager::BUTTON_SORT_DATE, 0, false);
    EXPECT_EQ(manager->GetListOnShow(), Manager::LIST_OLDEST);
    EXPECT_EQ(manager->GetSelectedRecord(), selected);
}

TEST_F(ControllerManagerTest, RemoveDeletesExactlyTheSelectedFile)
{
    // Both names share their first 17 characters: files put in the folder by
    // hand, as the game itself saves no name over 16 characters.
    const std::string mine = "castle of puzzles part one";
    // Both names run past 16 characters with a long shared start, so a removal that matched only
    // part of a name would hit both files.
    const std::string theirs = "castle of puzzles part two";
    saveLevel("one", "Part One", 1000);
    saveLevel("two", "Part Two", 2000);
    // Renaming after saving gives the long names and keeps each file's stamp.
    std::filesystem::rename(CLevel::GetPath("one"), CLevel::GetPath(mine.c_str()));
    std::filesystem::rename(CLevel::GetPath("two"), CLevel::GetPath(theirs.c_str()));
    auto manager = open<Manager>();
    manager->GUICallback(Manager::BUTTON_SORT_DATE, 0, false); // newest first: theirs, then mine
    // End selects the last row of the newest list, mine at 1000.
    press(*manager, SDLK_END);
    ASSERT_EQ(manager->GetRecords()[manager->GetSelectedRecord()].fileName, mine);

    // No: nothing happens.
    manager->GUICallback(Manager::BUTTON_REMOVE, 0, false);
    // No leaves the file on disk and both rows listed.
    answer(*manager, false);
    EXPECT_TRUE(exists(mine));
    EXPECT_EQ(manager->GetList(Manager::LIST_NEWEST)->GetRowCount(), 2);

    manager->GUICallback(Manager::BUTTON_REMOVE, 0, false);
    answer(*manager, true);
    EXPECT_FALSE(exists(mine));
    EXPECT_TRUE(exists(theirs));
    // After Yes the record is gone from every one of the LIST_COUNT lists, and the selection moves
    // to the file that remains.
    for (int list = 0; list < Manager::LIST_COUNT; ++list)
        EXPECT_EQ(manager->GetList(list)->GetRowCount(), 1) << list;
    EXPECT_EQ(manager->GetRecords()[manager->GetSelectedRecord()].fileName, theirs);
}

TEST_F(ControllerManagerTest, AnEmptyFolderListsNothingAndPlayDoesNothing)
{
    auto manager = open<Manager>();
    for (int list = 0; list < Manager::LIST_COUNT; ++list)
        EXPECT_EQ(manager->GetList(list)->GetRowCount(), 0);
    // With no records the selection is -1 and no details show; Play, Remove and the p key then
    // open nothing.
    EXPECT_EQ(manager->GetSelectedRecord(), -1);
    EXPECT_FALSE(manager->AreDetailsShown());
    manager->GUICallback(Manager::BUTTON_PLAY, 0, false);
    manager->GUICallback(Manager::BUTTON_REMOVE, 0, false);
    press(*manager, SDLK_p);
    EXPECT_EQ(CController::GetCurrent(), manager.get()) << "nothing was opened";
    // Reset still asks.
    manager->GUICallback(Manager::BUTTON_RESET, 0, false);
    EXPECT_NE(CController::GetCurrent(), manager.get());
    // Reset's question is answered No so the test ends with the manager current again.
    answer(*manager, false);
}

// A file that will not load is listed by the heading it holds all the
// same; only a file without one is "(unnamed)".
TEST_F(ControllerManagerTest, FilesThatWillNotLoadAreListedByTheirHeadings)
{
    CLevel level;
    level.SetHeading("Old Times");
    // Each buffer comes from ToBytes, so it holds a real heading; "old" is then altered in one
    // byte and "broken" is cut to 100 bytes.
    std::vector<unsigned char> old = level.ToBytes(0);
    old[3] = 4; // the version lives in the ID's top byte
    level.SetHeading("Broken Bridge");
    std::vector<unsigned char> broken = level.ToBytes(0);
    broken.resize(100);
    const struct {
        std::string name;
        std::string bytes;
    } files[] = {{"old", std::string(old.begin(), old.end())},
                 {"broken", std::string(broken.begin(), broken.end())},
                 {"empty", ""}};
    // The bytes are written straight to each file's path, bypassing SaveAs.
    for (const auto& file : files)
        std::ofstream(CLevel::GetPath(file.name.c_str()), std::ios::binary) << file.bytes;
    // A FIFO no one writes to is listed, never waited on.
    ASSERT_EQ(mkfifo(CLevel::GetPath("pipe").c_str(), 0644), 0);

    auto manager = open<Manager>();
    std::map<std::string, std::string> listed;
    for (const UserLevelRecord& record : manager->GetRecords())
        listed[record.fileName] = record.levelName;
    EXPECT_EQ(listed["old"], "Old Times");
    EXPECT_EQ(listed["broken"], "Broken Bridge");
    EXPECT_EQ(listed["empty"], "(unnamed)");
    EXPECT_EQ(listed["pipe"], "(unnamed)");
}

TEST_F(ControllerManagerTest, DatesReadTheSameInEveryLocale)
{
    // Noon is used and tm_isdst is zeroed by the initializer, so an hour shift from mktime cannot
    // move the stamp to another calendar day.
    struct tm day = {};
    day.tm_year = 2026 - 1900;
    day.tm_mon = 2;
    day.tm_mday = 7;
    day.tm_hour = 12;
    time_t stamp = mktime(&day);
    // The expected text has an English month and a zero-padded day whatever locale the process
    // runs in.
    EXPECT_EQ(Manager::LongDate(stamp), "March 07, 2026");
}
