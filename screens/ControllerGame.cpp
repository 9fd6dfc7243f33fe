/*
 * Runs one level on screen: it builds the world from a level, turns keys and clicks into the
 * professor's moves, records them into the level's solution or feeds a stored solution back, and
 * on leaving the level opens a child screen (the in-game menu, the result board, a story chapter,
 * or a message refusing the level). Each child is opened through SuspendForChild and then
 * LoadController, and the next Pump learns through TakeClosedChildId that it closed; onChildClosed
 * then reads its answer and applies it. The world lives in CElement for the whole program, so
 * Restart and the destructor unload it and LoadLevel builds it again; professor_ points into it
 * and is cleared before each unload. Recorded and replayed keys carry frame numbers counted from
 * startFrame_, which is set on the first settled pump after each build. An editor run leaves with
 * exit code 1 instead of opening the menu or the board.
 */
#include "screens/ControllerGame.h"

#include "engine/Background.h"
#include "engine/Draw.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MousePointer.h"
#include "engine/Render.h"
#include "engine/Sound.h"
#include "engine/Sprite.h"
#include "levels/Level.h"
#include "levels/LevelSet.h"
#include "levels/Profile.h"
#include "screens/ControllerInGame.h"
#include "screens/ControllerMessage.h"
#include "screens/ControllerScoreboard.h"
#include "screens/ControllerStory.h"
#include "screens/GuiButton.h"
#include "screens/GuiCounter.h"
#include "screens/WidgetSprite.h"
#include "text/TextIds.h"
#include "world/ElementAIProfessor.h"
#include "world/SolutionKeys.h"

namespace {

// The menu button reports this index to GUICallback; any other index is ignored.
constexpr int MENU_BUTTON_CALLBACK = 100;
// The replay marker blinks: hidden for the first 16 frames of each 51.
constexpr int BLINK_SHOWN_FROM = 16;
// Counting the reset frame, the marker is hidden for 16 frames and shown for the other 35 of each
// period.
constexpr int BLINK_PERIOD = 51;
// The reason given: no start tube in a level that loaded, else why its file
// would not load.
int refusalBody(const CLevel* level)
{
    // A null level also falls through to the text about the missing start tube.
    switch (level ? level->GetLoadFailure() : LevelLoadFailure::None) {
    case LevelLoadFailure::OlderVersion: return TEXT_OLDER_LEVEL_BODY;
    case LevelLoadFailure::NewerVersion: return TEXT_NEWER_LEVEL_BODY;
    case LevelLoadFailure::Damaged: return TEXT_DAMAGED_LEVEL_BODY;
    case LevelLoadFailure::None: break;
    }
    return TEXT_NO_START_TUBE_BODY;
}
// A chapter that is told only once its level is won: the set's ending.
constexpr int ENDING_CHAPTER = 11;

// Shared by every instance; while it is empty, openEndOfLevel builds the result board itself.
CControllerGame::EndOfLevelMaker endOfLevelMaker;

const char* const ASTERISKS = "***********************************************************\n";

// Prints the outcome line and then a closing row of asterisks.
void logOutcome(const char* line)
{
    logMessage(LOG_DEBUG, "%s", line);
    logMessage(LOG_DEBUG, "%s", ASTERISKS);
}

// How a level can be left other than through the exit, in the order they
// are told apart.
struct Failure {
    bool (*happened)();
    const char* line;
    // Falling and a destroyed exit tube report the same outcome as being caught; only singeing has
    // its own.
    CControllerGame::Outcome outcome;
};

const Failure* findFailure()
{
    // The first check that holds decides the outcome: a professor both caught and fallen is logged
    // as caught.
    static const Failure failures[] = {
        {&CElement::IsProfessorCaught, "*  --> Professor caught                                   *\n",
         CControllerGame::OUTCOME_CAUGHT},
        {&CElement::IsProfessorSinged, "*  --> Professor singed                                   *\n",
         CControllerGame::OUTCOME_SINGED},
        {&CElement::IsProfessorFallen, "*  --> Professor fallen                                   *\n",
         CControllerGame::OUTCOME_CAUGHT},
        {&CElement::IsExitTubeDestroyed, "*  --> Exit tube destroyed                                *\n",
         CControllerGame::OUTCOME_CAUGHT},
    };
    for (const Failure& failure : failures)
        if (failure.happened())
            return &failure;
    // Null means the professor left through the exit, which ResolveOutcome counts as a win and an
    // editor run as proof of a solution.
    return nullptr;
}

} // namespace

CControllerGame::CControllerGame(CLevelSet* set) : CController(CONTROLLER_GAME)
{
    // The level comes from the set and nothing is recorded or played back; a null set gives a null
    // level, which the first pump refuses.
    Init(set, set ? set->getCurrentLevel() : nullptr, false, false, false);
}

CControllerGame::CControllerGame(CLevel* level, bool recording, bool playingBack, bool editorRun)
    : CController(CONTROLLER_GAME)
{
    // Without a set the level is a user level: its win is recorded by file name, with no score and
    // no story.
    Init(nullptr, level, recording, playingBack, editorRun);
}

void CControllerGame::Init(CLevelSet* set, CLevel* level, bool recording, bool playingBack, bool editorRun)
{
    recording_ = recording;
    playingBack_ = playingBack;
    editorRun_ = editorRun;
    level_ = level;
    levelSet_ = set;
    blinkCounter_ = 0;
    startFramePending_ = true;
    CProfile* profile = GetProfile();
    if (set && profile) {
        // The indices are read only for a set; isLastLevel, getChapter and isTutorialLevel all use
        // them.
        levelIndex_ = profile->GetLevel();
        setIndex_ = profile->GetLevelSet();
    }

    replayMarker_ =
        makeWidgetSprite(KIND_POINTER, "show_solution.tga", "Game Controller (GAME_LSPRITE_REPLAY)", 259, 15, false);
    menuButton_ = std::make_unique<CGuiButton>(MENU_BUTTON.x, MENU_BUTTON.y, MENU_BUTTON_CALLBACK, this,
                                               "ingame_menubutton.tga", nullptr, "ingame_menubutton_selected.tga",
                                               "ingame_menubutton_selected.tga", false, 0, 0);
    // An editor run starts no stage music.
    if (!editorRun)
        CSound::playStageMusic(false);

    // Steps are zeroed before the counter first reads them in playFrame.
    if (profile)
        profile->SetSteps(0);
    stepCounter_ = std::make_unique<CGuiCounter>();
    stepCounter_->Init(720, 569, 5, "Step Counter 03.png", -10, -5);
    // ApplyInGameAnswer reads this setting again after each menu answer.
    if (!profile || !profile->GetShowStepCounter())
        stepCounter_->Hide();

    logMessage(LOG_MILESTONE, "ID_100:  GAME:  Level Load Started  (%i,%s,%s)\n", profile ? profile->GetLevel() : -1,
               level ? level->GetFilename() : "", level ? level->GetLevelHeading() : "");
    // Without a level nothing is built and professor_ is not set from a world, so onChildClosed
    // refuses the level.
    if (level)
        LoadLevel(level);
    logMessage(LOG_MILESTONE, "ID_100:  GAME:  Level Load Completed\n");
    // Children open from the first pump, never from here: the opener has
    // not made this screen current yet.
    storyPending_ = true;
}

CControllerGame::~CControllerGame()
{
    logMessage(LOG_MILESTONE, "ID_900:  SHUTDOWN:  C%i Started\n", GetID());
    // The hourglass shows while the world and its pictures are released.
    CMousePointer::ShowHourglass(true);
    inGameMenu_.reset();
    endOfLevel_.reset();
    message_.reset();
    replayMarker_.reset();
    menuButton_.reset();
    if (stepCounter_)
        stepCounter_->Release();
    // The step counter's Release runs before its pointer is reset.
    stepCounter_.reset();
    background_.reset();
    // Cleared before UnloadElements so that no pointer to the unloaded world remains.
    professor_ = nullptr;
    CElement::UnloadElements();
    logMessage(LOG_MILESTONE, "ID_900:  SHUTDOWN:  C%i Completed\n", GetID());
}

void CControllerGame::LoadLevel(CLevel* level)
{
    // Each build waits again to settle and takes a new start frame.
    startFramePending_ = true;
    pumpsSinceBuild_ = 0;
    PrepareWorld(*level, recording_, playingBack_);

    logMessage(LOG_GAME, "CControllerGame::LoadLevel()  Loading Background %i\n", level->GetBackground());
    logMessage(LOG_TICKS, "CGame:  Create background\n");
    // Assigning the new background destroys the old one.
    background_ = std::make_unique<CBackground>(level->GetBackground());

    BuildElements(*level);
    // GetProfessor gives null for a level without a start tube; onChildClosed tests that null to
    // refuse the level.
    professor_ = static_cast<CElementAIProfessor*>(CElement::GetProfessor());
}

void CControllerGame::PrepareWorld(CLevel& level, bool recording, bool playingBack)
{
    logMessage(LOG_TICKS, "CGame:  Initialize Elements\n");
    // The world is program-wide: a world still standing (a second load
    // without a restart's unload) would otherwise be dropped undeleted.
    CElement::UnloadElements();
    CElement::ResetWorld();

    logMessage(LOG_TICKS, "CGame:  Setup SOlutions\n");
    // Recording starts from an empty solution and playback from its first key. A restart comes
    // through here too, so a restart while recording throws the solution away.
    if (recording)
        level.ClearSolution();
    if (playingBack)
        level.ResetReplay();

    logMessage(LOG_TICKS, "CGame:  Reset Teleport Powerups\n");
    // The level object outlives the world across restarts, so teleport reservations from the last
    // run are cleared here.
    level.ClearTeleportReservations();
}

// Because startFrame_ is one frame before the first step, that step is frame 1: a first settled
// pump at draw frame 500 sets startFrame_ to 499.
int32_t CControllerGame::GetLevelFrame() const { return static_cast<int32_t>(CDraw::getFrame()) - startFrame_; }

// ---- Input.

void CControllerGame::InputKey(bool released, int key)
{
    // Any key hides the mouse pointer.
    CMousePointer::HideFor(-1);
    // During a replay the keys do not steer: a press leaves the replay through the menu (or ends
    // an editor run), and a release is ignored.
    if (!playingBack_)
        HandleKey(released, key);
    else if (!released)
        leaveOrOpenMenu();
}

void CControllerGame::InputMouseMotion(int x, int y)
{
    CMousePointer::Tick();
    if (professor_)
        professor_->updatePowerupIcons(x, y);
}

void CControllerGame::InputMouseButton(bool released, bool left, bool right, bool wheelUp, bool wheelDown)
{
    if (playingBack_) {
        // Any press of a button or turn of the wheel counts.
        if (!released && (left || right || wheelUp || wheelDown))
            leaveOrOpenMenu();
        return;
    }
    // A solution holds keys only, so the board takes no clicks while one
    // is recorded.
    if (recording_ || !left || !professor_ || CGuiButtonBase::GetHotButton())
        return;
    // Only the left button reaches the board, read at the pointer's current place, and only while
    // no GUI button is hot, so a click on the menu button does not also act on the board.
    professor_->onMouseClick(CInput::GetMouseX(), CInput::GetMouseY(), released);
}

void CControllerGame::GUICallback(int index, int, bool)
{
    if (index == MENU_BUTTON_CALLBACK)
        leaveOrOpenMenu();
}

void CControllerGame::leaveOrOpenMenu()
{
    // An editor run leaves the screen with exit code 1 instead.
    if (editorRun_)
        SetExitCode(1);
    else
        OpenInGameMenu();
}

void CControllerGame::HandleKey(bool released, int key)
{
    if (!professor_)
        return;
    if (playingBack_) {
        // Replayed keys go straight to the professor as stored, not through the profile's
        // bindings, and are not recorded again.
        applySolutionKey(*professor_, released, key);
        return;
    }

    CProfile* profile = GetProfile();
    // Without a profile nothing is bound, so every key falls through to screen capture and then to
    // the menu.
    auto bound = [&](int action) { return profile && profile->GetKey(action) == key; };
    // Restart is checked first, so a key bound to restart and to something else restarts. Only the
    // press acts and nothing is recorded.
    if (bound(CProfile::KEY_RESTART)) {
        if (!released) {
            playingBack_ = false;
            Restart();
        }
        return;
    }
    if (bound(CProfile::KEY_UNDO)) {
        // A solution cannot hold an undo.
        if (!released && !recording_)
            CElement::LoadUndoStep(false);
        return;
    }
    // A powerup acts on the press; the press and the release are both recorded, slot 2 under
    // RECORDED_FIRST_POWERUP + 2.
    for (int slot = 0; slot < SOLUTION_POWERUP_SLOTS; ++slot) {
        if (bound(CProfile::KEY_POWERUP_FIRST + slot)) {
            if (!released)
                professor_->usePowerup(slot);
            record(RECORDED_FIRST_POWERUP + slot, released);
            return;
        }
    }
    if (bound(CProfile::KEY_ACTION)) {
        // The action key passes both the press and the release to the professor.
        professor_->onKeyAction(released);
        record(RECORDED_ACTION, released);
        return;
    }
    struct Move {
        int action;
        void (CElementAIProfessor::*handler)(bool);
        int code;
    };
    // Each entry pairs a binding with the professor's handler and the code it is recorded under;
    // as a static array it is built once.
    static const Move moves[] = {{CProfile::KEY_LEFT, &CElementAIProfessor::onKeyLeft, RECORDED_LEFT},
                                 {CProfile::KEY_RIGHT, &CElementAIProfessor::onKeyRight, RECORDED_RIGHT},
                                 {CProfile::KEY_UP, &CElementAIProfessor::onKeyUp, RECORDED_UP},
                                 {CProfile::KEY_DOWN, &CElementAIProfessor::onKeyDown, RECORDED_DOWN}};
    for (const Move& move : moves) {
        if (bound(move.action)) {
            (professor_->*move.handler)(released);
            record(move.code, released);
            return;
        }
    }
    // A key is offered to screen capture only when it is bound to no game action.
    if (InputScreenCapture(released, key))
        return;
    // Escape and every key nobody bound open the menu.
    if (!released)
        leaveOrOpenMenu();
}

// A key is stored at its frame relative to startFrame_: a key at draw frame 620 with startFrame_
// 499 is stored at 121. level_ is not null here, since HandleKey returns when no professor was
// built.
void CControllerGame::record(int code, bool released)
{
    if (!recording_)
        return;
    eventFrame_ = static_cast<int32_t>(CDraw::getFrame());
    level_->AddReplayKey(eventFrame_ - startFrame_, code, released);
}

// ---- The frame.

void CControllerGame::Pump()
{
    // Every pump counts toward settled(), the ones that handle a closed child too.
    ++pumpsSinceBuild_;
    int closed = TakeClosedChildId();
    // The first pump always takes this path, even when no child closed, and it is where the
    // opening story or the refusal is opened.
    if (firstPump_ || closed != CONTROLLER_NONE) {
        firstPump_ = false;
        onChildClosed(closed);
        return;
    }
    // A refused level never gets past here, because it has no professor.
    if (!professor_ || !settled())
        return;
    if (startFramePending_) {
        // The start frame is taken once per build, on the first pump that steps.
        startFrame_ = static_cast<int32_t>(CDraw::getFrame()) - 1;
        logMessage(LOG_DEBUG, "Initializing startFrame to %i\n", startFrame_);
        eventFrame_ = static_cast<int32_t>(CDraw::getFrame());
        startFramePending_ = false;
    }
    // ProcessInput can restart the level, which resets pumpsSinceBuild_, or open a child.
    ProcessInput();
    // The restart key builds the level afresh: it settles from here.
    if (!IsActive() || !settled())
        return;
    playFrame();
    // Buttons update only while the screen stays active, since playFrame may have opened a child.
    if (IsActive())
        CGuiButtonBase::UpdateAll();
}

// A level built in an opener's frame has seen that frame end when the
// screen's first pump (the child-closed branch) runs, and steps in the
// second; a level rebuilt in one of the screen's own pumps waits as long.
bool CControllerGame::settled() const { return pumpsSinceBuild_ >= SOLUTION_FRAMES_BEFORE_FIRST_STEP; }

// Keys of a solution act at the same point of the frame as the player's
// (after the input, before the world step), so a solution replays the same
// world.
void CControllerGame::playFrame()
{
    // Outside a replay the marker is hidden on every frame.
    if (playingBack_)
        feedReplay();
    else
        replayMarker_->hide();

    CElement::PumpElements();
    if (CProfile* profile = GetProfile())
        stepCounter_->SetValue(profile->GetSteps(true));
    stepCounter_->Update();

    // Nothing more happens until the world reports the level left.
    if (!CElement::IsLevelExited())
        return;
    logMessage(LOG_DEBUG, "CControllerGame::Pump()   Level left at frame %i in %i steps\n", GetLevelFrame(),
               GetProfile() ? GetProfile()->GetSteps(true) : 0);
    if (editorRun_) {
        // Only a run that left through the exit proves the level solvable.
        if (recording_ && !findFailure())
            level_->SetSolutionRecorded();
        // An editor run ends on every exit, won or lost, without a board.
        SetExitCode(1);
        return;
    }
    // OUTCOME_STORY means the story is already open; the board follows when it closes, in
    // onChildClosed.
    outcome_ = ResolveOutcome();
    if (outcome_ != OUTCOME_STORY)
        openEndOfLevel(outcome_);
}

void CControllerGame::feedReplay()
{
    // The counter runs from 1 to 50, is reset to 0 on reaching 51, and the marker shows from 16
    // on.
    if (++blinkCounter_ >= BLINK_PERIOD) {
        blinkCounter_ = 0;
        replayMarker_->hide();
    } else if (blinkCounter_ >= BLINK_SHOWN_FROM) {
        showSprite(*replayMarker_);
    }

    eventFrame_ = static_cast<int32_t>(CDraw::getFrame());
    const int32_t elapsed = eventFrame_ - startFrame_;
    // Stored keys go through HandleKey, which applies them while playingBack_ holds. When
    // feedSolutionKeys returns false, the replay ends and the player steers from that frame on.
    if (!feedSolutionKeys(*level_, elapsed, [this](const ReplayKey& key) { HandleKey(key.released, key.key); })) {
        playingBack_ = false;
        replayMarker_->hide();
    }
}

// ---- The outcome.

int CControllerGame::ResolveOutcome()
{
    logMessage(LOG_DEBUG, "%s", ASTERISKS);
    logMessage(LOG_DEBUG, "*  LEVEL EXITED                                           *\n");
    // Failures are checked before any bookkeeping, so a lost level changes neither score nor
    // completion.
    if (const Failure* failure = findFailure()) {
        logOutcome(failure->line);
        return failure->outcome;
    }
    logOutcome("*  --> Professor Successfully Exited                      *\n");

    // A win counts whoever steered, the player or the solution the password
    // let him see; the result board then compares it with the best before.
    CProfile* profile = GetProfile();
    if (!levelSet_) {
        if (profile)
            profile->RecordUserLevelCompleted(level_->GetFilename());
        return OUTCOME_USER_LEVEL_WON;
    }
    // Uses the set and level indices taken from the profile at Init.
    bool lastLevel = CLevelSet::isLastLevel(setIndex_, levelIndex_);
    if (profile) {
        // The score is committed on every set win, not only on the last level.
        profile->CommitScore();
        if (lastLevel && !profile->IsSetCompleted(setIndex_)) {
            // Saved at once, as the score was: the set's end is the player's
            // to keep whatever happens before the game ends.
            profile->SetSetCompleted(true, setIndex_);
            profile->SaveProfile();
        }
    }
    // Only the last level can open a story here; otherwise playFrame opens the board.
    if (lastLevel && OpenStory())
        return OUTCOME_STORY;
    return OUTCOME_SET_LEVEL_WON;
}

void CControllerGame::openEndOfLevel(int outcome)
{
    // Effects are suspended and the held keys released before the child is made.
    SuspendForChild();
    logMessage(LOG_DEBUG, "=============================================\n");
    logMessage(LOG_DEBUG, "Loading Post Game Controller (type=%i)\n", outcome);
    logMessage(LOG_DEBUG, "=============================================\n");
    bool isUserLevel = levelSet_ == nullptr;
    // The maker gets the outcome and whether the level is a user level, and its screen stands in
    // for the board.
    if (endOfLevelMaker) {
        endOfLevel_ = endOfLevelMaker(outcome, isUserLevel);
    } else {
        auto board = std::make_unique<CControllerScoreboard>(static_cast<uint32_t>(outcome), isUserLevel);
        // The board is told whether a recorded solution exists that it can offer.
        board->SetSolutionAvailable(level_ && level_->IsSolutionRecorded());
        endOfLevel_ = std::move(board);
    }
    // endOfLevel_ owns the child; onChildClosed resets it after reading its answer.
    LoadController(endOfLevel_.get());
}

void CControllerGame::setEndOfLevelMakerForTesting(EndOfLevelMaker maker) { endOfLevelMaker = std::move(maker); }

// ---- Children.

void CControllerGame::SuspendForChild()
{
    // onChildClosed resumes the effects, except when the ending story leads straight to the board.
    CSound::suspendEffects();
    CMousePointer::HideFor(-1);
    replayMarker_->hide();
    menuButton_->Hide();
    // Without this, a key held when the child opened would keep the professor moving afterwards.
    releaseProfessorKeys();
    // A frame is drawn and swapped with the marker and button hidden; onChildClosed swaps back
    // when CRender reports it swapped.
    CRender::Render(true);
    CRender::Swap(true);
}

void CControllerGame::releaseProfessorKeys()
{
    if (!professor_)
        return;
    // Sends a release for each of the five held inputs; the powerup keys act only on a press, so
    // they have nothing to release.
    professor_->onKeyAction(true);
    professor_->onKeyUp(true);
    professor_->onKeyDown(true);
    professor_->onKeyLeft(true);
    professor_->onKeyRight(true);
}

void CControllerGame::OpenInGameMenu()
{
    SuspendForChild();
    logMessage(LOG_DEBUG, "=============================================\n");
    logMessage(LOG_DEBUG, "Loading In Game Controller\n");
    logMessage(LOG_DEBUG, "=============================================\n");
    // The menu variant depends on whether the level is a user level, a tutorial level or another
    // set level.
    int variant = CControllerInGame::VARIANT_NO_SET;
    if (levelSet_)
        variant = CLevelSet::isTutorialLevel(setIndex_, levelIndex_) ? CControllerInGame::VARIANT_TUTORIAL
                                                                     : CControllerInGame::VARIANT_SET_LEVEL;
    inGameMenu_ = std::make_unique<CControllerInGame>(variant, level_);
    LoadController(inGameMenu_.get());
}

bool CControllerGame::OpenStory()
{
    if (!levelSet_)
        return false;
    // A negative chapter means the level has no story.
    int chapter = CLevelSet::getChapter(setIndex_, levelIndex_);
    CProfile* profile = GetProfile();
    // The ending chapter is told only once the professor is leaving, so on the first pump of the
    // last level it is not shown before play. No profile, or stories turned off, means no story.
    if (chapter < 0 || (chapter == ENDING_CHAPTER && !CElement::IsProfessorLeaving()) || !profile ||
        !profile->GetShowStory())
        return false;
    SuspendForChild();
    logMessage(LOG_DEBUG, "=============================================\n");
    logMessage(LOG_DEBUG, "Loading Story Controller (type=%i)\n", chapter);
    logMessage(LOG_DEBUG, "=============================================\n");
    story_ = std::make_unique<CControllerStory>(chapter);
    LoadController(story_.get());
    return true;
}

// A level without a start tube, or whose file did not load, has no
// professor to play with: say why and leave instead of running it.
void CControllerGame::refuseLevel()
{
    SuspendForChild();
    LogLoadingController("Message");
    // The body tells the reason; the level's file name goes with it.
    message_ = std::make_unique<CControllerMessage>(TEXT_CANNOT_PLAY_TITLE, refusalBody(level_), false,
                                                    level_ ? level_->GetFilename() : "");
    LoadController(message_.get());
}

void CControllerGame::onChildClosed(int childId)
{
    // Without a professor, onChildClosed only refuses: when the message closes the screen leaves
    // with exit code 1, and any other id, the first pump's included, opens the message.
    if (!professor_) {
        if (childId == CONTROLLER_MESSAGE) {
            if (CRender::IsSwapped())
                CRender::Swap(true);
            message_.reset();
            SetExitCode(1);
        } else {
            refuseLevel();
        }
        return;
    }
    // When the story opens here, the rest is skipped; its closing comes back through here with
    // storyPending_ already false.
    if (storyPending_) {
        storyPending_ = false;
        if (OpenStory())
            return;
    }
    if (CRender::IsSwapped())
        CRender::Swap(true);
    menuButton_->Show();
    LogLoadingController("Game");

    // The answer is read before the child is reset, since the child holds it.
    if (childId == CONTROLLER_IN_GAME && inGameMenu_) {
        int answer = inGameMenu_->GetReturnValue();
        inGameMenu_.reset();
        ApplyInGameAnswer(answer);
    } else if (childId == CONTROLLER_SCOREBOARD && endOfLevel_) {
        int answer = endOfLevel_->GetReturnValue();
        endOfLevel_.reset();
        ApplyEndOfLevelAnswer(answer);
    } else if (childId == CONTROLLER_STORY) {
        story_.reset();
    }

    CMousePointer::HideFor(-1);
    // A replay always runs at speed -1, never at the profile's play speed.
    applyPlaySpeed();
    // After the ending story the board opens as a set win, and effects stay suspended until it
    // closes.
    if (childId == CONTROLLER_STORY && CElement::IsProfessorLeaving()) {
        openEndOfLevel(OUTCOME_SET_LEVEL_WON);
        return;
    }
    CSound::resumeEffects();
    // Music restarts only while the screen is not leaving, and never in an editor run.
    if (GetExitCode() == 0 && !editorRun_)
        CSound::playStageMusic(true);
}

void CControllerGame::applyPlaySpeed()
{
    CProfile* profile = GetProfile();
    if (playingBack_ || !profile)
        CDraw::setGameSpeed(-1);
    else
        CDraw::setGameSpeed(profile->GetPlaySpeed());
}

void CControllerGame::ApplyInGameAnswer(int answer)
{
    switch (answer) {
    case CControllerInGame::ANSWER_UNDO:
        // An undo chosen during a replay hands the professor to the player.
        CElement::LoadUndoStep(true);
        playingBack_ = false;
        break;
    case CControllerInGame::ANSWER_RESTART:
        playingBack_ = false;
        Restart();
        break;
    case CControllerInGame::ANSWER_SOLUTION:
        playingBack_ = true;
        Restart();
        break;
    // Any other answer also ends a replay, so opening the menu during a replay and going back
    // leaves the player steering.
    default: playingBack_ = false; break;
    }
    CProfile* profile = GetProfile();
    // Whether the counter shows is read from the profile again after every menu answer.
    if (profile && profile->GetShowStepCounter())
        stepCounter_->Show();
    else
        stepCounter_->Hide();
}

void CControllerGame::ApplyEndOfLevelAnswer(int answer)
{
    switch (answer) {
    case CControllerScoreboard::ANSWER_UNDO:
        // The player goes on from the step before the mishap.
        CElement::ResetLevelExited();
        CElement::LoadUndoStep(true);
        playingBack_ = false;
        break;
    case CControllerScoreboard::ANSWER_RETRY:
        playingBack_ = false;
        Restart();
        break;
    case CControllerScoreboard::ANSWER_SOLUTION:
        playingBack_ = true;
        Restart();
        break;
    // Any other answer changes nothing on this screen.
    default: break;
    }
}

// The order matters: professor_ is cleared before the world is unloaded, and the world is rebuilt
// only after the screen is cleared.
void CControllerGame::Restart()
{
    logMessage(LOG_DEBUG, "CControllerGame:  Restarting level...\n");
    background_.reset();
    professor_ = nullptr;
    CElement::UnloadElements();
    CRender::Clear();
    if (level_)
        LoadLevel(level_);
    // Steps are zeroed after the rebuild, so the new run counts from 0.
    if (CProfile* profile = GetProfile())
        profile->SetSteps(0);
}
