// The player's own screens tried whole, through the real program.
#include "levels/Level.h"
#include "levels/Profile.h"
#include "levels/ProfileTestSupport.h"
#include "screens/ControllerInGame.h"
#include "screens/ControllerInstructions.h"
#include "screens/ControllerMain.h"
#include "screens/ControllerMap.h"
#include "screens/ControllerManager.h"
#include "screens/ControllerMessage.h"
#include "screens/ControllerOptions.h"
#include "screens/ControllerOptionsControls.h"
#include "screens/ControllerOptionsPassword.h"
#include "screens/ControllerProfiles.h"
#include "screens/ControllerSetSelect.h"
#include "screens/ControllerTextEntries.h"
#include "support/Clicks.h"
#include "support/GameRun.h"
#include "support/WalkLevel.h"
#include "support/WidgetTour.h"

#include "platform/Folders.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace corvelle_test;

namespace {

// The sprites expected alive after a clean exit: only the two global pointers. A screen that
// leaves a sprite behind makes the list longer and fails the comparison. The whole vector is
// compared, so the order of the two names matters as well.
const std::vector<std::string> ONLY_POINTERS = {"Global Mouse Pointer", "Global Hourglass Pointer"};

// Each run test starts from the first-run profile.
class PlayerScreensRunTest : public testing::Test
{
protected:
    // SetUp runs before every test of this fixture, so each test starts with no saved profile.
    // Tests that need saved settings write them in their own body, after this has run.
    void SetUp() override { profile_test::removeProfileFiles(); }
};

// Runs the player probe program rather than the full game. The screen to open goes to the child
// through CORVELLE_PROBE_SCREEN; this file uses "options", "controls", "profiles" and "manager".
// maxFrames is left at GameRun's own value, unlike the tours below, which set it.
GameRun playerScreenRun(const std::string& screen, const std::string& script)
{
    GameRun run;
    run.program = playerProbeProgramPath();
    run.logChannels = "4,11,32";
    run.environment = {{"CORVELLE_PROBE_SCREEN", screen}};
    run.script = script;
    return run;
}

// The keys of a text (capitals with Shift).
std::string typeKeys(const std::string& name)
{
    std::string script;
    // Each character becomes one key press followed by two frames. A capital is sent as its
    // lower-case key inside a held left Shift, with one frame on either side. For example, "Ab"
    // gives keydown left shift, key a, keyup left shift, key b.
    for (char c : name) {
        bool upper = c >= 'A' && c <= 'Z';
        if (upper)
            script += "keydown left shift\nwait 1\n";
        // c - 'A' + 'a' shifts 'A'..'Z' onto 'a'..'z', so 'C' becomes 'c'. Any other character
        // goes into the script unchanged, as its own key name.
        script += std::string("key ") + static_cast<char>(upper ? c - 'A' + 'a' : c) + "\nwait 2\n";
        if (upper)
            script += "keyup left shift\nwait 1\n";
    }
    return script;
}

// Types a name into the open name entry and confirms it with its OK button.
std::string typeName(const std::string& name)
{
    // The eight frames after OK let the name entry close before the next scripted click reaches
    // the profile list.
    return typeKeys(name) + clickOn(CControllerProfileName::OK) + "wait 8\n";
}

// Rows count from 0 in LIST_LAYOUT's order, which is the list's sorted order. In the profiles
// test, row 0 is Alice and row 3 is PLAYER 1.
std::string clickProfileRow(int row)
{
    return clickOn(listRowPlace(CControllerProfiles::LIST_LAYOUT, row)) + "wait 4\n";
}

// Adds no wait; each caller appends the wait its next step needs.
std::string clickMenuSlot(int slot) { return clickOn(CControllerMain::SlotPlace(slot)); }

// The end every run must reach: exit status 0, the shutdown line in the log, and only the pointer
// sprites alive. Every failure prints the whole output.
void expectCleanEnd(const GameRunResult& result)
{
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_TRUE(result.hasLine("ID_900:  SHUTDOWN COMPLETED")) << result.output;
    EXPECT_EQ(result.liveSprites(), ONLY_POINTERS) << result.output;
}

} // namespace

// Music and speed are saved as 6 first. Two clicks on music plus and one on game-speed minus must
// then read back as 8 and 5 in a fresh profile. This shows each click steps by one and that Back
// saves.
TEST_F(PlayerScreensRunTest, SettingsChangedOnTheScreenAreThereAfterARestart)
{
    {
        // The inner scope saves and destroys this profile before the program starts, so the
        // program reads the file rather than sharing this object.
        CProfile profile;
        profile.SetMusicVolume(6);
        profile.SetPlaySpeed(6);
        profile.SaveProfile();
    }
    // Music + twice, game speed - once, then Back.
    const std::string musicUp = clickOn(CControllerOptions::PlusPlace(CControllerOptions::ROW_MUSIC));
    // Three frames between clicks let each step land before the next. Back closes the screen,
    // which is when its destruction line appears in the log.
    GameRunResult result = runGame(playerScreenRun(
        "options", "wait 5\n" + musicUp + "wait 3\n" + musicUp + "wait 3\n" +
                       clickOn(CControllerOptions::MinusPlace(CControllerOptions::ROW_GAME_SPEED)) + "wait 3\n" +
                       clickOn(CControllerOptions::BACK) + "wait 5\nquit\n"));
    expectCleanEnd(result);
    EXPECT_TRUE(result.hasLine("CControllerOptions:  Destroying CControllerOptions...")) << result.output;

    // The next start reads them back, and the screen shows them.
    CProfile profile;
    // Constructed after the run, the profile reads what the program wrote: 6 + 2 = 8 for music, 6
    // − 1 = 5 for speed.
    EXPECT_EQ(profile.GetMusicVolume(), 8);
    EXPECT_EQ(profile.GetPlaySpeed(), 5);
}

namespace {

// Every click on the settings screen is followed by four frames, so the next click lands after the
// screen has reacted.
std::string clickOptions(const WidgetPlace& place) { return clickOn(place) + "wait 4\n"; }

// A click on the free-pointer box, then on the pointer speed's button: the
// speed's row acts only on a held pointer. A held pointer moves by the
// speed, so that click must be the run's last.
std::string holdThePointerAndStepItsSpeed(bool up)
{
    // From the defaults (free pointer 1, speed 1.00), the box sets the free pointer to 0 and minus
    // gives 0.90. The first tour expects 1.10 after plus, so each step is 0.10.
    const int row = CControllerOptions::ROW_MOUSE_SPEED;
    return clickOptions(CControllerOptions::BOX_PLACES[CControllerOptions::BOX_FREE_MOUSE]) +
           clickOptions(up ? CControllerOptions::PlusPlace(row) : CControllerOptions::MinusPlace(row));
}

// The prefix ApplyMouseSettings writes to the log. Stops append the flag and the speed with two
// decimals, such as "0, speed 1.10", to match the line exactly.
const char* const POINTER_SETTINGS = "CProfileBase::ApplyMouseSettings()  free pointer ";

} // namespace

// Every widget of the settings screen changes its setting, in two runs:
// the plus buttons and the boxes from the first-run settings, opened from
// the main menu; then Defaults and the minus buttons from settings far from
// the defaults.
TEST_F(PlayerScreensRunTest, EveryWidgetOfTheSettingsScreenChangesItsSetting)
{
    using Options = CControllerOptions;
    struct Settings {
        int speed, sound, music;
        bool fullscreen, tutorials, story, counter;
    };
    // This lambda is invoked at once. It saves a windowed first-run profile and records every
    // value the tour will step or flip. The checks after the run then compare against the values
    // the program really started from, not fixed numbers.
    const Settings before = [] {
        CProfile first;
        first.SetFullscreen(false); // as the windowed program starts
        first.SaveProfile();
        return Settings{first.GetPlaySpeed(),  first.GetSoundVolume(), first.GetMusicVolume(), first.IsFullscreen(),
                        first.GetPlayTutorials(), first.GetShowStory(),   first.GetShowStepCounter()};
    }();
    // Prefix of the line a screen logs when it loads; each stop appends the screen's name.
    const std::string opened = "Loading Controller:  ";
    // Used twice: to open the settings from the menu, and again after Back for the pointer stop.
    const std::string openSettings = clickMenuSlot(CControllerMain::BUTTON_SETTINGS) + "wait 20\n";
    // The first stop waits, presses Return and opens the settings from the main menu. It expects
    // the Options screen's load line before any widget is clicked.
    std::vector<TourStop> stops = {
        {"the settings", "wait 40\nkey return\nwait 30\n" + openSettings, opened + "Options"}};
    // These stops expect no log line. Their effect is checked only through the profile read after
    // the run, one step up on each row.
    for (int row : {Options::ROW_GAME_SPEED, Options::ROW_SOUND, Options::ROW_MUSIC})
        stops.push_back({"plus of row " + std::to_string(row), clickOptions(Options::PlusPlace(row)), ""});
    // Each box is clicked exactly once, so each boolean read afterwards must differ from the value
    // recorded in before.
    for (int box : {Options::BOX_FULLSCREEN, Options::BOX_TUTORIALS, Options::BOX_STORY, Options::BOX_STEP_COUNTER})
        stops.push_back({"box " + std::to_string(box), clickOptions(Options::BOX_PLACES[box]), ""});
    // The pointer stop comes after Back and reopens the settings. Its speed click is the last
    // click of the run, as holdThePointerAndStepItsSpeed requires. The end then leaves the menu
    // with Escape and quits with Alt+Q.
    const std::vector<TourStop> rest = {
        {"Controls", clickOptions(Options::CONTROLS) + "wait 10\n" + clickOptions(CControllerOptionsControls::CANCEL),
         opened + "Options Controls"},
        {"Password", clickOptions(Options::PASSWORD) + "wait 10\n" + clickOptions(CControllerOptionsPassword::CANCEL),
         opened + "Options Password"},
        {"Back", clickOptions(Options::BACK) + "wait 10\n", "CControllerOptions:  Destroying CControllerOptions..."},
        {"the pointer's box and plus", openSettings + holdThePointerAndStepItsSpeed(true),
         std::string(POINTER_SETTINGS) + "0, speed 1.10"},
        {"the end", "key escape\nwait 10\nkeydown left alt\nkey q\nkeyup left alt\nwait 10\n", ""},
    };
    // Appended after the loops, so Controls, Password and Back run once every row and box has been
    // clicked.
    stops.insert(stops.end(), rest.begin(), rest.end());
    GameRun run;
    run.logChannels = "4,11,32";
    run.maxFrames = 900;
    GameRunResult result = runTour(run, stops);
    expectCleanEnd(result);
    {
        CProfile after;
        // One plus click per row, so each value is exactly one above its first-run value.
        EXPECT_EQ(after.GetPlaySpeed(), before.speed + 1);
        EXPECT_EQ(after.GetSoundVolume(), before.sound + 1);
        EXPECT_EQ(after.GetMusicVolume(), before.music + 1);
        // The box was clicked once from the first-run settings, and the log line expected "free
        // pointer 0", so the saved flag is off.
        EXPECT_FALSE(after.IsFreeMouse());
        EXPECT_FLOAT_EQ(after.GetMouseSpeed(), 1.1f);
        EXPECT_NE(after.IsFullscreen(), before.fullscreen);
        EXPECT_NE(after.GetPlayTutorials(), before.tutorials);
        EXPECT_NE(after.GetShowStory(), before.story);
        EXPECT_NE(after.GetShowStepCounter(), before.counter);
    }

    {
        // Values far from the defaults, so Defaults visibly changes each one. The second run opens
        // the options screen straight from this saved profile.
        CProfile far;
        far.SetPlaySpeed(9);
        far.SetSoundVolume(9);
        far.SetMusicVolume(9);
        far.SetFreeMouse(true);
        far.SetMouseSpeed(2.0f);
        far.SaveProfile();
    }
    // Right after Defaults, the log must show the free pointer on and speed 1.00, before any minus
    // click.
    stops = {{"the settings", "wait 5\n", ""},
             {"Defaults", clickOptions(Options::DEFAULTS), std::string(POINTER_SETTINGS) + "1, speed 1.00"}};
    // One minus click per row after Defaults. The checks at the end expect 5 on each row.
    for (int row : {Options::ROW_GAME_SPEED, Options::ROW_SOUND, Options::ROW_MUSIC})
        stops.push_back({"minus of row " + std::to_string(row), clickOptions(Options::MinusPlace(row)), ""});
    stops.push_back({"the pointer's box and minus", holdThePointerAndStepItsSpeed(false),
                     std::string(POINTER_SETTINGS) + "0, speed 0.90"});
    stops.push_back({"the end", "key escape\nwait 10\nquit\n", ""});
    // The second tour runs on the options probe, so no menu stop is needed and the first stop only
    // waits.
    result = runTour(playerScreenRun("options", ""), stops);
    expectCleanEnd(result);
    CProfile after;
    EXPECT_EQ(after.GetPlaySpeed(), 5);
    EXPECT_EQ(after.GetSoundVolume(), 5);
    EXPECT_EQ(after.GetMusicVolume(), 5);
    // Defaults gave 1.00 and one minus step gives 0.90.
    EXPECT_FLOAT_EQ(after.GetMouseSpeed(), 0.9f);
    // Defaults turn all three booleans on. This tour clicks only the free-pointer box, so they
    // stay on.
    EXPECT_TRUE(after.GetPlayTutorials() && after.GetShowStory() && after.GetShowStepCounter()) << "the defaults";
}

TEST_F(PlayerScreensRunTest, SavedPointerSettingsAreAppliedAtStartUp)
{
    {
        CProfile profile;
        profile.SetFreeMouse(false);
        profile.SetMouseSpeed(1.4f);
        profile.SaveProfile();
    }
    // Only three frames, then quit: the check concerns start-up, not anything done on the screen.
    GameRunResult result = runGame(playerScreenRun("options", "wait 3\nquit\n"));
    EXPECT_TRUE(result.hasLine("CProfileBase::ApplyMouseSettings()  free pointer 0, speed 1.40")) << result.output;
    // The first position of the settings line must lie before the first image-load line, so the
    // saved pointer settings were applied before any screen loaded.
    size_t applied = result.output.find("ApplyMouseSettings");
    EXPECT_LT(applied, result.output.find("ID_000:  INIT:  Image Load Started")) << "before the first screen";
}

TEST_F(PlayerScreensRunTest, KeysAreBoundOnTheKeyBindingsScreen)
{
    // Every field gets a letter of its own, from "a" on, then Save.
    using Controls = CControllerOptionsControls;
    // Binding n gets the letter 'a' + n: binding 0 gets "a", binding 2 gets "c". Each field is
    // clicked, then the key is pressed three frames later.
    std::string script = "wait 5\n";
    for (int binding = 0; binding < Controls::BINDING_COUNT; ++binding)
        script += clickOn(Controls::FieldPlace(binding)) + "wait 3\nkey " + static_cast<char>('a' + binding) +
                  "\nwait 3\n";
    // Save writes the bindings before quit. Without it, the reread profile would hold the old
    // keys.
    GameRunResult result = runGame(playerScreenRun("controls", script + clickOn(Controls::SAVE) + "wait 5\nquit\n"));
    expectCleanEnd(result);
    CProfile profile;
    // GetKey is compared with the character's code, so a letter key is stored as its lower-case
    // character value.
    for (int binding = 0; binding < Controls::BINDING_COUNT; ++binding)
        EXPECT_EQ(profile.GetKey(binding), 'a' + binding) << binding << "\n" << result.output;
    // Defaults puts the arrow back; it acts at once, Cancel or not.
    result = runGame(playerScreenRun("controls", "wait 5\n" + clickOn(CControllerOptionsControls::DEFAULTS) +
                                                     "wait 3\n" + clickOn(CControllerOptionsControls::CANCEL) +
                                                     "wait 5\nquit\n"));
    // The second run clicks Defaults and then Cancel. The reread left key shows that Defaults had
    // already been saved, since Cancel did not undo it.
    expectCleanEnd(result);
    CProfile reread;
    EXPECT_EQ(reread.GetKey(CProfile::KEY_LEFT), 276);
}

TEST_F(PlayerScreensRunTest, ProfilesAreAddedRenamedAndDeletedAndStayThatWay)
{
    // Each action is a click plus a wait: eight frames where a dialog or entry opens or closes,
    // four for moving the selection.
    const auto& buttons = CControllerProfiles::BUTTON_PLACES;
    const std::string add = clickOn(buttons[CControllerProfiles::BUTTON_ADD]) + "wait 8\n";
    const std::string rename = clickOn(buttons[CControllerProfiles::BUTTON_RENAME]) + "wait 8\n";
    const std::string remove = clickOn(buttons[CControllerProfiles::BUTTON_DELETE]) + "wait 8\n";
    const std::string answerYes = clickOn(CControllerMessage::QUESTION_OK) + "wait 8\n";
    const std::string play = clickOn(buttons[CControllerProfiles::BUTTON_SELECT]) + "wait 8\n";
    const std::string up = clickOn(buttons[CControllerProfiles::BUTTON_UP]) + "wait 4\n";
    const std::string down = clickOn(buttons[CControllerProfiles::BUTTON_DOWN]) + "wait 4\n";
    const std::string shot = TemporaryHome::path() + "/profiles.bmp";
    // The shot is taken after the three adds, when the list holds the four names the script's
    // comment lists. The row numbers clicked next depend on that sorted order.
    GameRunResult result = runGame(playerScreenRun(
        "profiles", "wait 5\n" + add + typeName("bob") + add + typeName("Alice") + add + typeName("Carl") +
                        "shot " + shot + "\n" +
                        // Alice, bob, Carl, PLAYER 1: Carl becomes Dora, PLAYER 1 goes.
                        clickProfileRow(2) + rename + typeName("Dora") + clickProfileRow(3) + remove + answerYes +
                        // A name that is taken is refused with a notice.
                        add + typeName("Alice") + clickOn(CControllerMessage::NOTICE_OK) + "wait 8\n" +
                        // A name typed and cancelled is not added.
                        add + typeKeys("Zed") + clickOn(CControllerProfileName::CANCEL) + "wait 8\n" +
                        // From Alice down twice and up once: bob.
                        clickProfileRow(0) + down + down + up + play + "quit\n"));
    // The first run checks only its clean end and that a message screen opened. It did so for the
    // delete question and for the refused duplicate name.
    expectCleanEnd(result);
    EXPECT_TRUE(result.hasLine("Loading Controller:  Message")) << result.output;

    // A new start lists the same players, in name order whatever the case.
    result = runGame(playerScreenRun("profiles", "wait 5\n" + play + "quit\n"));
    expectCleanEnd(result);
    // The position of each name in the log gives the order of the list: Alice before bob before
    // Dora, whatever their case.
    size_t alice = result.output.find("(158)Alice");
    size_t bob = result.output.find("(158)bob");
    size_t dora = result.output.find("(158)Dora");
    EXPECT_LT(alice, bob) << result.output;
    EXPECT_LT(bob, dora) << result.output;
    // npos is the largest size_t, so bob < dora would still pass if Dora were missing. This
    // separate check is needed for that reason.
    EXPECT_NE(dora, std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("(158)PLAYER 1"), std::string::npos);
    EXPECT_EQ(result.output.find("(158)Carl"), std::string::npos);
    CProfile profile;
    // Three are left: Alice, bob and Dora. Carl was renamed, PLAYER 1 was deleted, and Zed was
    // cancelled.
    EXPECT_EQ(profile.GetProfileCount(), 3);
    // Down, down, up from Alice ends on bob. That is the player Play selected in the first run,
    // and number -1 must return it.
    EXPECT_STREQ(profile.GetProfileNameByNumber(-1), "bob") << "the player chosen last";
}

TEST_F(PlayerScreensRunTest, APasswordIsSetThenChangedAndAWrongOldOneRefused)
{
    // The eight frames after opening let the password screen take keys before typing starts.
    const std::string openPassword = clickOn(CControllerOptions::PASSWORD) + "wait 8\n";
    const std::string ok = clickOn(CControllerOptionsPassword::OK) + "wait 8\n";
    const std::string shot = TemporaryHome::path() + "/password.bmp";
    // First pass: Return, then "abc" and OK, which sets the password. Second pass: "xyz" as the
    // old password, Return, "def" and OK, which is refused and leaves the screen open. Then "abc"
    // in the emptied old box and OK, which accepts "def".
    GameRunResult result = runGame(playerScreenRun(
        "options", "wait 5\n" + openPassword + "key return\nwait 2\n" + typeKeys("abc") + ok +
                       // A wrong old password: the screen stays, the old box is emptied.
                       openPassword + typeKeys("xyz") + "key return\nwait 2\n" +
                       typeKeys("def") + ok + "shot " + shot + "\n" + typeKeys("abc") +
                       ok + clickOn(CControllerOptions::BACK) + "wait 8\nquit\n"));
    expectCleanEnd(result);
    EXPECT_TRUE(result.hasLine("Loading Controller:  Options Password")) << result.output;
    CProfile profile;
    EXPECT_STREQ(profile.GetPassword(), "def");
}

namespace {

// The walk level with its walk to the exit recorded as the solution.
void saveSolvedWalkLevel(const std::string& name, const std::string& heading)
{
    // The program's folders are set up before CLevel saves the file under its path.
    initDirectories();
    CLevel level;
    buildWalkLevel(level);
    // Two right-arrow entries in the level's replay, at 60 and 400. SetSolutionRecorded then marks
    // the level as having a recorded solution.
    level.AddReplayKey(60, SDLK_RIGHT, false);
    level.AddReplayKey(400, SDLK_RIGHT, true);
    level.SetSolutionRecorded();
    // ASSERT_TRUE in a void helper returns from the helper only. The calling test goes on, but the
    // failure is still recorded.
    ASSERT_TRUE(level.SaveAs(name.c_str(), heading.c_str()));
}

} // namespace

TEST_F(PlayerScreensRunTest, ALevelIsPlayedFromTheManagerAndAnotherRemoved)
{
    saveSolvedWalkLevel("alpha walk", "Alpha Walk");
    saveSolvedWalkLevel("beta walk", "Beta Walk");
    // The list opens sorted by name on Alpha Walk: play it to its exit,
    // continue from the end-of-level board (Return) back to the manager,
    // then remove Beta Walk.
    const std::string shot = TemporaryHome::path() + "/manager.bmp";
    // "p" plays the selected Alpha Walk, and holding right for 300 frames walks to the exit.
    // Return leaves the end-of-level board. "down" then selects Beta Walk, which Remove deletes
    // once the question is answered OK.
    GameRunResult result = runGame(playerScreenRun("manager", "wait 5\n"
                                                              "key p\n"
                                                              "wait 90\n"
                                                              "keydown right\n"
                                                              "wait 300\n"
                                                              "keyup right\n"
                                                              "wait 120\n"
                                                              "key return\n"
                                                              "wait 30\n"
                                                              "shot " + shot + "\n"
                                                              "key down\n"
                                                              "wait 3\n" +
                                                              clickOn(CControllerManager::BUTTON_PLACES
                                                                          [CControllerManager::BUTTON_REMOVE]) +
                                                              "wait 8\n" + clickOn(CControllerMessage::QUESTION_OK) +
                                                              "wait 8\n"
                                                              "key escape\n"
                                                              "wait 8\n"
                                                              "quit\n"));
    expectCleanEnd(result);
    EXPECT_TRUE(result.hasLine("Loading Controller:  Game (alpha walk)")) << result.output;
    EXPECT_TRUE(result.hasLine("CControllerManager:  Destroying CControllerManager...")) << result.output;
    CProfile profile;
    // The manager's play marks Alpha Walk as played and completed in the profile, and its file is
    // still there.
    EXPECT_TRUE(profile.GetUserLevelRecord("alpha walk").played);
    EXPECT_TRUE(profile.GetUserLevelRecord("alpha walk").completed);
    EXPECT_TRUE(std::filesystem::exists(CLevel::GetPath("alpha walk")));
    EXPECT_FALSE(std::filesystem::exists(CLevel::GetPath("beta walk"))) << result.output;
}

// Files that will not load are listed by their headings, and Play hands
// them to the game screen, which refuses them with a notice and goes back.
TEST_F(PlayerScreensRunTest, AFileThatWillNotLoadIsListedPlayedAndRefused)
{
    // Both files start as the walk level, so only their headings and bytes tell them apart.
    initDirectories();
    CLevel level;
    buildWalkLevel(level);
    level.SetHeading("Old Times");
    std::vector<unsigned char> old = level.ToBytes(0);
    old[3] = 4; // the version lives in the ID's top byte
    level.SetHeading("Broken Bridge");
    std::vector<unsigned char> broken = level.ToBytes(0);
    // Cutting the bytes to 200 leaves a file that cannot be loaded completely.
    broken.resize(200);
    // The raw bytes are written under each level's path, without SaveAs, so the manager meets the
    // unreadable files as they are.
    for (const auto& [name, bytes] : {std::pair{"old", old}, std::pair{"broken", broken}})
        writeFile(CLevel::GetPath(name), std::string(bytes.begin(), bytes.end()));
    // Sorted by name: Broken Bridge, then Old Times; each is played, its
    // notice closed with Return, and the manager is back.
    const std::string shot = TemporaryHome::path() + "/unreadable.bmp";
    // The list is sorted by heading: Broken Bridge (file "broken") first, then Old Times. Each is
    // played with "p" and its notice closed with Return. "down" moves on to the second.
    GameRunResult result = runGame(playerScreenRun(
        "manager", "wait 5\nshot " + shot + "\nkey p\nwait 30\nkey return\nwait 20\nkey down\nwait 3\nkey p\n"
                   "wait 30\nkey return\nwait 20\nkey escape\nwait 8\nquit\n"));
    expectCleanEnd(result);
    size_t first = result.output.find("Loading Controller:  Game (broken)");
    size_t second = result.output.find("Loading Controller:  Game (old)");
    ASSERT_NE(first, std::string::npos) << result.output;
    ASSERT_NE(second, std::string::npos) << result.output;
    // Each search starts at that file's game load, so each play must be followed by its own
    // message screen.
    EXPECT_NE(result.output.find("Loading Controller:  Message", first), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("Loading Controller:  Message", second), std::string::npos) << result.output;
    EXPECT_TRUE(result.hasLine("CControllerManager:  Destroying CControllerManager...")) << result.output;
    // A played walk level logs a "Professor" line, as the rebound-key test expects. Its absence
    // shows neither file was played.
    EXPECT_EQ(result.output.find("Professor"), std::string::npos) << "nothing was played\n" << result.output;
}

// Every button of the level manager and its list, in one run from the main
// menu. Three levels: by name Alpha, Beta, Gamma; by date Gamma is the
// oldest and Beta the newest. The log names the level whose details show.
TEST_F(PlayerScreensRunTest, EveryButtonOfTheLevelManagerDoesItsWork)
{
    const std::string names[] = {"alpha walk", "beta walk", "gamma walk"};
    const std::filesystem::file_time_type now = std::filesystem::file_time_type::clock::now();
    // Ages per name: alpha 2 h, beta 1 h, gamma 3 h. By date, newest first, the order is beta,
    // alpha, gamma.
    const int agesInHours[] = {2, 1, 3};
    for (int i = 0; i < 3; ++i) {
        saveWalkLevel(names[i], names[i]);
        // The time is set after the save, so the save's own write time does not replace it.
        std::filesystem::last_write_time(CLevel::GetPath(names[i].c_str()), now - std::chrono::hours(agesInHours[i]));
    }
    const auto button = [](int index) {
        return clickOn(CControllerManager::BUTTON_PLACES[index]) + "wait 8\n";
    };
    // The line the manager logs for the level whose details show; most stops expect it.
    const auto details = [](const std::string& name) { return "Level Manager:  details of '" + name + "'\n"; };
    const std::string answerYes = clickOn(CControllerMessage::QUESTION_OK) + "wait 8\n";
    const std::string opened = "Loading Controller:  ";
    // Trace of the tour: the date sort keeps Gamma and "up" reaches Alpha. The name sort keeps
    // Alpha and "down" reaches Beta, which Play opens. Back in the manager, "down" moves to Gamma,
    // which is removed. Then come More Levels, Reset, and the Map with its own Level Manager
    // button.
    const std::vector<TourStop> stops = {
        {"the manager", "wait 40\nkey return\nwait 30\n" + clickMenuSlot(CControllerMain::BUTTON_LEVEL_MANAGER) +
                            "wait 30\n",
         details("alpha walk")},
        {"the arrow down", button(CControllerManager::BUTTON_DOWN), details("beta walk")},
        {"the arrow up", button(CControllerManager::BUTTON_UP), details("alpha walk")},
        {"the list's third row", clickOn(listRowPlace(CControllerManager::LIST_LAYOUT, 2)) + "wait 8\n",
         details("gamma walk")},
        // Newest first, Gamma stays chosen and Alpha stands above it.
        {"Date", button(CControllerManager::BUTTON_SORT_DATE) + button(CControllerManager::BUTTON_UP),
         details("alpha walk")},
        // A to Z again, Alpha stays chosen and Beta follows it.
        {"Name", button(CControllerManager::BUTTON_SORT_NAME) + button(CControllerManager::BUTTON_DOWN),
         details("beta walk")},
        {"Play", button(CControllerManager::BUTTON_PLAY) + "wait 60\n", opened + "Game (beta walk)"},
        // The in-game menu over a level of the player's offers the manager.
        {"the in-game menu's Level Manager",
         "key escape\nwait 10\n" +
             clickOn(CControllerInGame::ButtonPlace(CControllerInGame::VARIANT_NO_SET,
                                                    CControllerInGame::BUTTON_MANAGER)) +
             "wait 30\n",
         details("beta walk")},
        {"Remove, of the level below", button(CControllerManager::BUTTON_DOWN) +
                                            button(CControllerManager::BUTTON_REMOVE) + answerYes,
         opened + "Message"},
        {"More Levels", button(CControllerManager::BUTTON_MORE_LEVELS) + clickOn(CControllerMessage::NOTICE_OK) +
                            "wait 8\n",
         opened + "Message"},
        {"Reset", button(CControllerManager::BUTTON_RESET) + answerYes, opened + "Message"},
        {"Map",
         button(CControllerManager::BUTTON_MAP) + "wait 20\n" + clickOn(CControllerSetSelect::SetPlace(0)) +
             "wait 30\n" + clickOn(CControllerMap::BUTTON_PLACES[CControllerMap::SLOT_LEVEL_MANAGER]) + "wait 30\n",
         opened + "Map"},
        {"Main Menu", button(CControllerManager::BUTTON_MAIN_MENU) + "wait 20\n", opened + "Main Menu"},
        {"the end", "keydown left alt\nkey q\nkeyup left alt\nwait 10\n", ""},
    };
    GameRun run;
    run.logChannels = "4,11,32";
    run.maxFrames = 1500;
    GameRunResult result = runTour(run, stops);
    expectCleanEnd(result);
    // The map's Level Manager brought the manager back.
    EXPECT_NE(result.output.find(opened + "Level Manager", result.output.find(opened + "Map")), std::string::npos)
        << result.output;
    EXPECT_TRUE(std::filesystem::exists(CLevel::GetPath("alpha walk")));
    EXPECT_TRUE(std::filesystem::exists(CLevel::GetPath("beta walk")));
    EXPECT_FALSE(std::filesystem::exists(CLevel::GetPath("gamma walk"))) << "removed";
    CProfile profile;
    // Beta Walk was played from the manager, then Reset was answered OK, so its played mark is
    // gone.
    EXPECT_FALSE(profile.GetUserLevelRecord("beta walk").played) << "the reset forgot the play";
}

TEST_F(PlayerScreensRunTest, TheMainMenuOpensEachOfThePlayersScreens)
{
    std::string script = "wait 40\nkey return\nwait 30\n" + clickMenuSlot(CControllerMain::BUTTON_INSTRUCTIONS) +
                         "wait 10\n";
    // Eighteen clicks on Next, then eighteen on Prev (page 17 down to 0). The screen is walked
    // forward and back to where it started before Done.
    for (int page = 1; page <= 18; ++page)
        script += clickOn(CControllerInstructions::NEXT) + "wait 3\n";
    for (int page = 17; page >= 0; --page)
        script += clickOn(CControllerInstructions::PREV) + "wait 3\n";
    script += clickOn(CControllerInstructions::DONE) + "wait 10\n" +
              clickMenuSlot(CControllerMain::BUTTON_CREDITS) + "wait 10\n"
              "key return\nwait 10\n" + // Done
              clickMenuSlot(CControllerMain::BUTTON_SETTINGS) + "wait 10\n" + clickOn(CControllerOptions::BACK) +
              "wait 10\n" + clickOn(CControllerMain::CHANGE_PROFILE) + "wait 10\n" +
              // Play as the chosen one
              clickOn(CControllerProfiles::BUTTON_PLACES[CControllerProfiles::BUTTON_SELECT]) + "wait 10\n" +
              clickMenuSlot(CControllerMain::BUTTON_LEVEL_MANAGER) + "wait 10\n"
              "key escape\nwait 10\n"
              "keydown left alt\nkey q\nkeyup left alt\nwait 10\n";
    GameRun run;
    run.logChannels = "4,11,32";
    run.script = script;
    run.maxFrames = 1500;
    GameRunResult result = runGame(run);
    expectCleanEnd(result);
    for (const char* line : {"Loading Controller:  Instructions", "Loading Controller:  Credits",
                             "Loading Controller:  Options", "Loading Controller:  Profiles",
                             "Loading Controller:  Level Manager",
                             "CControllerInstructions:  Destroying CControllerInstructions...",
                             "CControllerCredits:  Destroying CControllerCredits...",
                             "CControllerOptions:  Destroying CControllerOptions...",
                             "CControllerProfiles:  Destroying CControllerProfiles...",
                             "CControllerManager:  Destroying CControllerManager..."})
        EXPECT_TRUE(result.hasLine(line)) << line << "\n" << result.output;
    // If the frame limit had stopped the run, the log would say so; its absence shows Alt+Q ended
    // it.
    EXPECT_EQ(result.output.find("frame limit"), std::string::npos) << "Alt+Q ended the run";
}

TEST_F(PlayerScreensRunTest, ALevelIsPlayedWithAReboundKeyThenTheDefaultsComeBack)
{
    // The exit lies left of the start: walked with "a" once it is bound.
    saveWalkLevel("walk left", "Walk Left", 14, 10);

    // Both visits to the key bindings go through the main menu's Settings, then Controls.
    const std::string openControls = clickMenuSlot(CControllerMain::BUTTON_SETTINGS) + "wait 10\n" +
                                     clickOn(CControllerOptions::CONTROLS) + "wait 10\n";
    const std::string saveAndBack =
        clickOn(CControllerOptionsControls::SAVE) + "wait 10\n" + clickOn(CControllerOptions::BACK) + "wait 10\n";
    GameRun run;
    run.logChannels = "4,11,32";
    run.maxFrames = 2000;
    // The left key is bound to "a" and saved. The level is then played from the manager with "a"
    // held for 300 frames. Later, Defaults and Save restore the bindings before Alt+Q.
    run.script = "wait 40\nkey return\nwait 30\n" + openControls +
                 clickOn(CControllerOptionsControls::FieldPlace(CProfile::KEY_LEFT)) + "wait 3\nkey a\nwait 3\n" +
                 saveAndBack + clickMenuSlot(CControllerMain::BUTTON_LEVEL_MANAGER) +
                 "wait 10\nkey p\nwait 90\nkeydown a\nwait 300\nkeyup a\nwait 120\n"
                 "key return\nwait 30\nkey escape\nwait 10\n" +
                 openControls + clickOn(CControllerOptionsControls::DEFAULTS) + "wait 3\n" + saveAndBack +
                 "keydown left alt\nkey q\nkeyup left alt\nwait 10\n";
    GameRunResult result = runGame(run);
    expectCleanEnd(result);
    // The exit line shows the level was finished while walking with "a", so the rebound key was in
    // force.
    EXPECT_TRUE(result.hasLine("*  --> Professor Successfully Exited                      *")) << result.output;
    CProfile profile;
    EXPECT_TRUE(profile.GetUserLevelRecord("walk left").completed);
    // Defaults followed by Save put the left arrow back into the saved profile.
    EXPECT_EQ(profile.GetKey(CProfile::KEY_LEFT), SDLK_LEFT) << "Defaults put the arrow back";
}
