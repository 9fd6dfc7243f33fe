// The game screen tried whole: the real program plays a fixture level from
// the player's level folder, driven by an input script.

#include "levels/Level.h"
#include "levels/ProfileTestSupport.h"
#include "platform/Folders.h"
#include "screens/ControllerGame.h"
#include "screens/ControllerInGame.h"
#include "screens/ControllerInstructions.h"
#include "screens/ControllerMap.h"
#include "screens/ControllerMessage.h"
#include "screens/ControllerOptions.h"
#include "screens/ControllerScoreboard.h"
#include "screens/ControllerSetSelect.h"
#include "support/Clicks.h"
#include "support/GameRun.h"
#include "support/WalkLevel.h"
#include "support/WidgetTour.h"

#include <gtest/gtest.h>

using namespace corvelle_test;

namespace {

// After a clean exit the tests expect only these two pointer sprites to be alive; any other name
// left in liveSprites fails the check.
const std::vector<std::string> POINTERS_ONLY = {"Global Mouse Pointer", "Global Hourglass Pointer"};

// The in-game menu's quit (its last button) over a level of the player's
// own, and the question's OK.
const std::string QUIT_AND_CONFIRM =
    clickOn(CControllerInGame::ButtonPlace(CControllerInGame::VARIANT_NO_SET, CControllerInGame::BUTTON_QUIT)) +
    "wait 5\n" + clickOn(CControllerMessage::QUESTION_OK);

// Runs the probe program on the level file named in CORVELLE_PLAY_LEVEL from the player's folder.
// The 1200-frame cap makes a run that never quits stop with a "frame limit" line, which the tests
// require to be absent.
GameRun playRun(const std::string& script)
{
    GameRun run;
    run.program = probeProgramPath();
    run.logChannels = "4,32";
    run.environment.push_back({"CORVELLE_PLAY_LEVEL", "walk to the exit"});
    run.script = script;
    run.maxFrames = 1200;
    return run;
}

} // namespace

TEST(GamePlayRunTest, ALevelIsPlayedToTheExitRetriedAndLeftFromTheMenu)
{
    // The file name must match the one playRun puts in the environment.
    saveWalkLevel("walk to the exit", "Walk to the Exit");
    // The walk, the result board, its retry key, then the menu's quit and
    // the question's OK.
    GameRunResult result = runGame(playRun("wait 90\n"
                                           "keydown right\n"
                                           "wait 300\n"
                                           "keyup right\n"
                                           "wait 20\n"
                                           "key r\n"
                                           "wait 60\n"
                                           "key escape\n"
                                           "wait 5\n" +
                                           QUIT_AND_CONFIRM + "wait 30\n"));
    // The script allows 90 frames to load and holds right for 300 frames to reach the exit. It
    // then presses r on the result board to retry and Escape to open the menu before quitting.
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_TRUE(result.hasLine("Loading Controller:  Game")) << result.output;
    EXPECT_TRUE(result.hasLine("*  --> Professor Successfully Exited                      *")) << result.output;
    EXPECT_TRUE(result.hasLine("Loading Post Game Controller (type=7)")) << result.output;
    EXPECT_TRUE(result.hasLine("CControllerGame:  Restarting level...")) << result.output;
    EXPECT_TRUE(result.hasLine("Loading In Game Controller")) << result.output;
    EXPECT_EQ(result.output.find("frame limit"), std::string::npos) << "the confirmed quit ended the run";
    EXPECT_EQ(result.liveSprites(), POINTERS_ONLY) << result.output;
}

TEST(GamePlayRunTest, QuittingFromTheInGameMenuAsksAndEndsTheProgram)
{
    saveWalkLevel("walk to the exit", "Walk to the Exit");
    // Escape opens the menu.
    GameRunResult result = runGame(playRun("wait 60\n"
                                           "key escape\n"
                                           "wait 5\n" +
                                           QUIT_AND_CONFIRM + "wait 30\n"));
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_TRUE(result.hasLine("Loading In Game Controller")) << result.output;
    EXPECT_TRUE(result.hasLine("Loading Controller:  Message")) << result.output;
    EXPECT_EQ(result.output.find("frame limit"), std::string::npos) << "the confirmed quit ended the run";
    EXPECT_TRUE(result.hasLine("ID_900:  SHUTDOWN COMPLETED"));
    EXPECT_EQ(result.liveSprites(), POINTERS_ONLY) << result.output;
}

TEST(GamePlayRunTest, ALevelWithoutAStartTubeIsRefused)
{
    // The folders are set up before SaveAs writes into the player's level folder.
    initDirectories();
    CLevel level;
    // A single grass tile and no start tube, so the game screen refuses the level with a message
    // that Return dismisses.
    level.SetTile(EC_TERRAIN_GRASS, 4, 21);
    ASSERT_TRUE(level.SaveAs("walk to the exit", "No Start"));
    GameRun run = playRun("wait 30\n"
                          "key return\n"
                          "wait 30\n"
                          "quit\n");
    run.logChannels = "4,11,32";
    GameRunResult result = runGame(run);
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_TRUE(result.hasLine("Loading Controller:  Message")) << result.output;
    EXPECT_TRUE(result.hasLine("CControllerMessage:  Destroying CControllerMessage...")) << result.output;
    // The game screen closed after the message, before the script quits.
    EXPECT_LT(result.output.find("ID_900:  SHUTDOWN:  C5 Completed"), result.output.find("InputScript:  line 4"))
        << result.output;
    EXPECT_EQ(result.liveSprites(), POINTERS_ONLY) << result.output;
}

// Every button of the in-game menu over a level of the regular set does its
// work, in one run: the probe's map plays the set's first level. (Over a
// level of the player's own, the menu's Level Manager takes the map's
// place: the level manager's own run tries it.)
TEST(GamePlayRunTest, EveryButtonOfTheInGameMenuDoesItsWork)
{
    // The profile is reset and its story is turned off inside its own scope. The profile object is
    // therefore destroyed before the run starts.
    profile_test::removeProfileFiles();
    {
        CProfile profile;
        profile.SetShowStory(false);
    }
    // Each helper script ends with a wait so the screen a click opens or closes has frames to load
    // before the next click.
    const std::string openMenu = clickOn(CControllerGame::MENU_BUTTON) + "wait 15\n";
    const auto button = [](int index) {
        return clickOn(CControllerInGame::ButtonPlace(CControllerInGame::VARIANT_SET_LEVEL, index)) + "wait 15\n";
    };
    const auto leave = [](const WidgetPlace& place) { return clickOn(place) + "wait 15\n"; };
    const std::string play = clickOn(CControllerMap::BUTTON_PLACES[CControllerMap::SLOT_PLAY]) + "wait 60\n";
    const std::string opened = "Loading Controller:  ";
    // Each stop pairs a script with a log line expected after it. The stops run in one program, so
    // each starts where the last one left off. Return to Game closes the menu, so the later stops
    // reopen it first. Main Menu plays again because Map has already left the game.
    const std::vector<TourStop> stops = {
        {"the level", "wait 5\nkey m\nwait 20\n" + leave(CControllerSetSelect::SetPlace(0)) + "wait 20\n" + play,
         "GAME:  Level Load Started  (0,reg001,"},
        {"the menu button", openMenu, "Loading In Game Controller"},
        {"Show Solution", button(CControllerInGame::BUTTON_SOLUTION) + leave(CControllerMessage::QUESTION_CANCEL),
         opened + "Message"},
        {"How to Play", button(CControllerInGame::BUTTON_INSTRUCTIONS) + leave(CControllerInstructions::DONE),
         opened + "Instructions"},
        {"Settings", button(CControllerInGame::BUTTON_SETTINGS) + leave(CControllerOptions::BACK), opened + "Options"},
        {"High Scores", button(CControllerInGame::BUTTON_SCORES) + leave(CControllerScoreboard::CLOSE),
         opened + "Scoreboard"},
        {"Quit", button(CControllerInGame::BUTTON_QUIT) + leave(CControllerMessage::QUESTION_CANCEL),
         opened + "Message"},
        {"Return to Game", button(CControllerInGame::BUTTON_RESUME),
         "CControllerInGame:  Destroying CControllerInGame..."},
        {"Start Over", openMenu + button(CControllerInGame::BUTTON_RESTART), "CControllerGame:  Restarting level..."},
        {"Undo", openMenu + button(CControllerInGame::BUTTON_UNDO), "UNDO LOAD - at index"},
        {"Map", openMenu + button(CControllerInGame::BUTTON_MAP), "GAME removal completed"},
        {"Main Menu", play + openMenu + button(CControllerInGame::BUTTON_MAIN_MENU) + "wait 20\n",
         "Probe screen:  map closed with"},
        {"the end", "quit\n", ""},
    };
    GameRun run;
    run.program = probeProgramPath();
    run.logChannels = "4,11,30,32";
    // The tour runs longer than a single play, so it gets a higher frame cap.
    run.maxFrames = 1500;
    GameRunResult result = runTour(run, stops);
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(result.liveSprites(), POINTERS_ONLY) << result.output;
}
