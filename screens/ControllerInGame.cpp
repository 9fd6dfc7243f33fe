/*
 * The pause menu over a running level. loadSprites draws the level's heading and a hint onto a
 * copy of the parchment, then builds one button for each index the variant offers. A button either
 * ends the menu at once, through a return value and an exit code, or opens a child screen
 * (message, instructions, scoreboard, options, password) after the menu's own sprites are
 * released. When a child closes, Pump hands its id to onChildClosed, which reads the child's
 * answer, frees it and rebuilds the menu unless the menu is already exiting. A yes to the solution
 * question then passes through solutionAgreed, which may ask for the profile's password first.
 */
#include "screens/ControllerInGame.h"

#include "engine/Draw.h"
#include "engine/FontSystem.h"
#include "engine/Log.h"
#include "engine/MousePointer.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "levels/Level.h"
#include "levels/Profile.h"
#include "screens/ControllerInstructions.h"
#include "screens/ControllerMessage.h"
#include "screens/ControllerOptions.h"
#include "screens/ControllerScoreboard.h"
#include "screens/ControllerTextEntries.h"
#include "screens/GuiButton.h"
#include "screens/ScreenParts.h"
#include "screens/WidgetSprite.h"
#include "text/TextIds.h"

#include <SDL.h>

namespace {

constexpr const char* PANEL_IMAGE = "baseInGameController.png";
constexpr int PANEL_X = 57, PANEL_Y = 23;

// Indexed by Button, so the order must follow that enum entry for entry.
const char* const BUTTON_TEXTS[CControllerInGame::BUTTON_COUNT] = {
    "krvl_button_resumetext.png",  "krvl_button_restarttext.png",      "krvl_button_undotext.png",
    "krvl_button_solutiontext.png", "krvl_button_instructionstext.png", "krvl_button_settingstext.png",
    "krvl_button_scorestext.png",   "krvl_button_maptext.png",          "krvl_button_managertext.png",
    "krvl_button_maintext.png",     "krvl_button_quittext.png"};

} // namespace

CControllerInGame::CControllerInGame(int variant, CLevel* level)
    : CController(CONTROLLER_IN_GAME), variant_(variant), level_(level)
{
    loadSprites();
}

CControllerInGame::~CControllerInGame()
{
    logMessage(LOG_DESTRUCT, "CControllerInGame:  Destroying CControllerInGame...\n");
    CMousePointer::ShowHourglass(true);
    message_.reset();
    scores_.reset();
    options_.reset();
    password_.reset();
    releaseSprites();
}

void CControllerInGame::loadSprites()
{
    // Calls on a menu that is already built do nothing.
    if (loaded_)
        return;
    dimmer_ = makeDimmer(KIND_SCREEN_BACKGROUND, "InGame Controller (INGAME_LSPRITE_DIMMER)");

    // The text is drawn into a copy stored as PANEL_IMAGE, and releaseSprites frees that copy by
    // the same name.
    int image = CDraw::CopyImage("parchment_professor.png", PANEL_IMAGE, 0);
    int width = CDraw::getImageWidth(image);
    // The heading is the level's own title, handed over as an argument: a
    // player's long title is drawn smaller within the parchment's ruled
    // border, not across it.
    CFontSystem::DrawString(TEXT_INGAME_HEADING, image, ALIGN_CENTRE, width - 2 * HEADING_MARGIN, 40, HEADING_MARGIN,
                            70, level_ ? level_->GetLevelHeading() : "");
    CFontSystem::DrawString(TEXT_INGAME_HINT, image, ALIGN_CENTRE, width, 40, 0, 100);
    panel_ = makeWidgetSprite(KIND_SCREEN_PANEL, PANEL_IMAGE, "InGame Controller (INGAME_LSPRITE_BACKGROUND)", PANEL_X,
                              PANEL_Y, true);

    for (int index = 0; index < BUTTON_COUNT; ++index) {
        // Buttons the variant lacks stay null, so the loop in releaseSprites resets empty slots
        // too.
        if (!HasButton(variant_, index))
            continue;
        // Rows close up over left-out buttons: for VARIANT_NO_SET the manager button has six
        // buttons before it (scores and map are left out), so it sits at y = 175 + 30 * 6 = 355.
        const WidgetPlace place = ButtonPlace(variant_, index);
        buttons_[index] = std::make_unique<CGuiButton>(place.x, place.y, index, this, "krvl_button_base.png", nullptr,
                                                       "krvl_button_select.png", "krvl_button_select.png", false, 0,
                                                       0);
        buttons_[index]->SetText(BUTTON_TEXTS[index], 0, 0, 0, 0, 0, 0);
    }
    CMousePointer::HideFor(-1);
    loaded_ = true;
}

void CControllerInGame::unloadSprites()
{
    if (dimmer_)
        dimmer_->hide();
    CMousePointer::HideFor(-1);
    CRender::Render(true);
    CMousePointer::ShowHourglass(true);
    releaseSprites();
}

void CControllerInGame::releaseSprites()
{
    // A second call, such as from the destructor after unloadSprites, does nothing.
    if (!loaded_)
        return;
    dimmer_.reset();
    panel_.reset();
    for (std::unique_ptr<CGuiButton>& button : buttons_)
        button.reset();
    CDraw::releaseImage(PANEL_IMAGE);
    loaded_ = false;
}

void CControllerInGame::unloadAndLog(const char* displayName)
{
    unloadSprites();
    LogLoadingController(displayName);
}

void CControllerInGame::openMessage(Question question, int titleString, int bodyString)
{
    // Stored before the box opens, so onChildClosed knows what a yes means once the box closes.
    pending_ = question;
    unloadAndLog("Message");
    message_ = std::make_unique<CControllerMessage>(titleString, bodyString, question != NOTICE_NO_SOLUTION);
    LoadController(message_.get());
}

void CControllerInGame::GUICallback(int index, int, bool)
{
    // Set first, so every exit code not given its own answer below reports resume, including codes
    // 2 and 3.
    SetReturnValue(ANSWER_RESUME);
    switch (index) {
    case BUTTON_RESUME: SetExitCode(1); break;
    case BUTTON_RESTART:
        SetReturnValue(ANSWER_RESTART);
        SetExitCode(1);
        break;
    case BUTTON_UNDO:
        SetReturnValue(ANSWER_UNDO);
        SetExitCode(1);
        break;
    case BUTTON_SOLUTION:
        // The no-solution notice only appears when a level is known; with a null level the player
        // is asked the solution question.
        if (level_ && !level_->IsSolutionRecorded())
            openMessage(NOTICE_NO_SOLUTION, TEXT_NO_SOLUTION_TITLE, TEXT_NO_SOLUTION_BODY);
        else
            openMessage(QUESTION_SOLUTION, TEXT_SOLUTION_TITLE, TEXT_SOLUTION_BODY);
        break;
    case BUTTON_MAP:
    case BUTTON_MANAGER: SetExitCode(2); break;
    case BUTTON_MAIN_MENU: SetExitCode(3); break;
    case BUTTON_QUIT: openMessage(QUESTION_QUIT, TEXT_QUIT_TITLE, TEXT_QUIT_BODY); break;
    case BUTTON_INSTRUCTIONS:
        unloadAndLog("Instructions");
        instructions_ = std::make_unique<CControllerInstructions>(0);
        LoadController(instructions_.get());
        break;
    case BUTTON_SCORES:
        unloadAndLog("Scoreboard");
        scores_ = std::make_unique<CControllerScoreboard>(CControllerScoreboard::BOARD_IN_GAME, false);
        LoadController(scores_.get());
        break;
    case BUTTON_SETTINGS:
        unloadAndLog("Options");
        options_ = std::make_unique<CControllerOptions>();
        LoadController(options_.get());
        break;
    default:
        break;
    }
}

void CControllerInGame::InputKey(bool released, int key)
{
    CMousePointer::HideFor(-1);
    // The fixed letters are checked after the ordinary GUI key handling and go through the same
    // path as pressing the button.
    InputGuiKey(this, released, key, true, true);
    // Fixed letters, whatever keys the player bound.
    if (!released && key == SDLK_r)
        GUICallback(BUTTON_RESTART, 0, false);
    else if (!released && key == SDLK_u)
        GUICallback(BUTTON_UNDO, 0, false);
    InputScreenCapture(released, key);
}

void CControllerInGame::InputMouseMotion(int, int) { CMousePointer::Tick(); }

void CControllerInGame::InputMouseButton(bool released, bool left, bool, bool, bool)
{
    playEmptyClick(released, left);
}

void CControllerInGame::Pump()
{
    // In a pump where a child closed, only the child's result is handled; input waits for the next
    // pump.
    if (int closed = TakeClosedChildId()) {
        onChildClosed(closed);
        return;
    }
    ProcessInput();
    if (IsActive())
        CGuiButtonBase::UpdateAll();
}

void CControllerInGame::onChildClosed(int childId)
{
    LogLoadingController("In Game");
    bool solutionAsked = false;
    if (childId == CONTROLLER_MESSAGE && message_) {
        // The notice ends the menu with resume whatever the player pressed.
        if (pending_ == NOTICE_NO_SOLUTION) {
            SetReturnValue(ANSWER_RESUME);
            SetExitCode(1);
        } else if (message_->GetAnswerYes()) {
            // A no, or any other question, only closes the box and the menu comes back.
            if (pending_ == QUESTION_QUIT)
                SetExitCode(EXIT_QUIT);
            else if (pending_ == QUESTION_SOLUTION)
                solutionAsked = true;
        }
        message_.reset();
        pending_ = QUESTION_NONE;
    } else if (childId == CONTROLLER_SCOREBOARD) {
        scores_.reset();
    } else if (childId == CONTROLLER_OPTIONS) {
        options_.reset();
    } else if (childId == CONTROLLER_INSTRUCTIONS) {
        instructions_.reset();
    } else if (childId == CONTROLLER_PASSWORD && password_) {
        // A cancelled password leaves the menu open and gives no solution.
        if (!password_->WasCancelled()) {
            SetReturnValue(ANSWER_SOLUTION);
            SetExitCode(1);
        }
        password_.reset();
    }
    // The menu is rebuilt only if it is staying open; when an exit code is already set, it closes
    // without drawing itself again.
    if (!loaded_ && GetExitCode() == 0)
        loadSprites();
    CMousePointer::HideFor(-1);
    // Done after the rebuild, so if a password is needed, solutionAgreed takes the just-rebuilt
    // sprites down again before opening the password screen.
    if (solutionAsked)
        solutionAgreed();
}

// A tutorial's solution is free to see; any other is guarded by the
// profile's password, which is asked first when there is one.
void CControllerInGame::solutionAgreed()
{
    CProfile* profile = GetProfile();
    // With no profile or no password, or in a tutorial, the solution is given straight away.
    if (!profile || !profile->HasPassword() || variant_ == VARIANT_TUTORIAL) {
        SetReturnValue(ANSWER_SOLUTION);
        SetExitCode(1);
        return;
    }
    unloadAndLog("Password");
    // This screen is handed the profile's password; if it closes without being cancelled,
    // onChildClosed answers ANSWER_SOLUTION.
    password_ = std::make_unique<CControllerPassword>(profile->GetPassword());
    LoadController(password_.get());
}
