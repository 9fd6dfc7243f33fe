/*
 * Shows a high-score table or a level's result, depending on the board type given to the
 * constructor, and runs the exchanges with the score server. The constructor takes the set and
 * level from the profile, keeps a copy of the overall tables, checks the texts once per run, loads
 * the sprites, and plays the victory sound for results. Button and key input either set a return
 * value and exit code for the game screen, start an exchange, or open a child controller. Every
 * child is opened through PrepareForChild, which unloads the board's sprites; Pump frees the
 * closed child and reloads them unless an exit code is set.
 */
#include "screens/ControllerScoreboard.h"

#include "engine/Draw.h"
#include "engine/Log.h"
#include "engine/Motion.h"
#include "engine/MousePointer.h"
#include "engine/Render.h"
#include "engine/Sound.h"
#include "engine/SoundObject.h"
#include "engine/Sprite.h"
#include "levels/LevelSet.h"
#include "levels/Profile.h"
#include "online/ScoreServer.h"
#include "screens/ControllerInstructions.h"
#include "screens/ControllerMessage.h"
#include "screens/ControllerTextEntries.h"
#include "screens/GuiButton.h"
#include "screens/ScreenParts.h"
#include "screens/TextChecks.h"
#include "screens/WidgetSprite.h"
#include "text/TextIds.h"

#include <SDL.h>

namespace {

// Released in UnloadSprites, together with the board's sprites.
const char* const BOARD_IMAGE = "baseScoreboard.png";

// Every text the board and its children draw, with the arguments passed.
const TextUse TEXT_USES[] = {
    {TEXT_PLAIN, 1},
    {TEXT_TEXTBOX_ENTRY, 1},
    {TEXT_NO_CONNECTION_TITLE, 0},
    {TEXT_NO_SOLUTION_TITLE, 0},
    {TEXT_NO_CONNECTION_BODY, 0},
    {TEXT_NO_SOLUTION_BODY, 0},
    {TEXT_RESULT_SINGED, 0},
    {TEXT_PROMPT_PROFILE_NAME, 0},
    {TEXT_PROMPT_ONLINE_NAME, 0},
    {TEXT_PROMPT_PASSWORD, 0},
    {TEXT_SCORES_OVERALL, 0},
    {TEXT_STEPS_THIS_RUN, 1},
    {TEXT_STEPS_BEST_BEFORE, 1},
    {TEXT_STEPS_FIRST_TIME, 0},
    {TEXT_STEPS_SET_TOTAL, 1},
};

// The series among them, first to last: one text is picked, or one per set.
struct TextSeries {
    // first and last are inclusive: CheckTexts checks every id from first to last with
    // argumentCount.
    int first, last, argumentCount;
};
const TextSeries TEXT_SERIES[] = {
    {TEXT_RESULT_CAUGHT_FIRST, TEXT_RESULT_CAUGHT_LAST, 0},
    {TEXT_RESULT_COMPLETED_FIRST, TEXT_RESULT_COMPLETED_LAST, 0},
    {TEXT_SCORES_OVERALL_SETS, TEXT_SCORES_OVERALL_SETS_LAST, 0},
    {TEXT_SCORES_LEVEL, TEXT_SCORES_LEVEL_LAST, 1},
};

CProfile& profile() { return *CController::GetProfile(); }

bool hasOnlineName() { return profile().HasOnlineName(-1); }

std::string onlineName()
{
    const char* name = profile().GetOnlineName(-1);
    // A missing online name becomes "", so callers can log it and pass it to the server without a
    // check.
    return name ? name : "";
}

} // namespace

CControllerScoreboard::CControllerScoreboard(uint32_t type, bool isUserLevel)
    : CController(CONTROLLER_SCOREBOARD), type_(type), isUserLevel_(isUserLevel), set_(profile().GetLevelSet()),
      level_(profile().GetLevel()), pick_(randomInt(0, 50)),
      overallShown_(ScoreServer::OverallScoreTables.begin(), ScoreServer::OverallScoreTables.end())
{
    // A function-local static runs CheckTexts on the first construction only; its result is
    // ignored because slips go to the error log.
    static const bool textsChecked = CheckTexts();
    (void)textsChecked;
    LoadSprites();
    // Result boards (type 3 and up), failures included, fade out the music and play victory.ogg;
    // tables leave the music running.
    if (!IsTable()) {
        CSound::fadeOutMusic();
        victorySound_ = std::make_unique<SoundObject>("victory.ogg", false);
        victorySound_->play(false, 0, 0.0f);
    }
}

CControllerScoreboard::~CControllerScoreboard()
{
    logMessage(LOG_DESTRUCT, "CControllerScoreboard:  Destroying CControllerScoreboard...\n");
    UnloadSprites();
    victorySound_.reset();
}

bool CControllerScoreboard::CheckTexts()
{
    // Writing the call before && ok means every text is still checked after a failure, so each
    // slip gets logged.
    bool ok = checkTextUses(TEXT_USES, sizeof TEXT_USES / sizeof TEXT_USES[0]);
    for (const TextSeries& series : TEXT_SERIES)
        for (int text = series.first; text <= series.last; ++text)
            ok = checkTextArguments(text, series.argumentCount) && ok;
    return ok;
}

// ---- Sprites.

void CControllerScoreboard::LoadSprites()
{
    if (spritesLoaded_)
        return;
    // The still picture that PrepareForChild kept behind a message is dropped once the board
    // itself comes back.
    still_.reset();
    dimmer_ = makeDimmer(KIND_SCREEN_BACKGROUND, "Instructions Controller (SCOREBOARD_LSPRITE_DIMMER)");
    arrow1_ = makeWidgetSprite(KIND_SCREEN_TOP, "hiscores_arrow1.png",
                               "Scoreboard Controller (SCOREBOARD_LSPRITE_ARROW1)", 0, 0, false);
    arrow2_ = makeWidgetSprite(KIND_SCREEN_TOP, "hiscores_arrow2.png",
                               "Scoreboard Controller (SCOREBOARD_LSPRITE_ARROW2)", 0, 0, false);
    oscillator_ = std::make_unique<Oscillator>(0, 6, 3.0f, 2.2f, 0);
    // Buttons come before DrawBoard, which shows or hides the button in slot 1.
    MakeButtons();
    DrawBoard();
    spritesLoaded_ = true;
}

void CControllerScoreboard::UnloadSprites()
{
    // The hourglass is shown even when nothing is loaded and the call returns early.
    CMousePointer::ShowHourglass(true);
    if (!spritesLoaded_)
        return;
    dimmer_.reset();
    background_.reset();
    arrow1_.reset();
    arrow2_.reset();
    for (auto& widget : widgets_)
        widget.reset();
    oscillator_.reset();
    CDraw::releaseImage(BOARD_IMAGE);
    spritesLoaded_ = false;
}

// slot counts from 1 and maps to widgets_[slot - 1], replacing any button already there. The
// returned pointer stays owned by widgets_ and lets callers chain WarpMouseTo.
CGuiButton* CControllerScoreboard::AddLabelButton(int slot, int index, const WidgetPlace& place, const char* label,
                                                  bool isDefault)
{
    auto button = std::make_unique<CGuiButton>(place.x, place.y, index, this, "krvl_button_base.png", nullptr,
                                               "krvl_button_select.png", "krvl_button_select.png", isDefault, 0, 0);
    button->SetText(label, 0, 0, 0, 0, 0, 0);
    widgets_[slot - 1] = std::move(button);
    return widgets_[slot - 1].get();
}

CGuiButton* CControllerScoreboard::AddImageButton(int slot, int index, const WidgetPlace& place, const char* prefix,
                                                  const char* rollover)
{
    std::string base = std::string(prefix) + "base.png";
    std::string shadow = std::string(prefix) + "shadow.png";
    // The rollover suffix differs between buttons: "hiscores_button_download" with "roll" gives
    // "hiscores_button_downloadroll.png".
    std::string roll = std::string(prefix) + rollover + ".png";
    widgets_[slot - 1] = std::make_unique<CGuiButton>(place.x, place.y, index, this, base.c_str(), shadow.c_str(),
                                                      roll.c_str(), nullptr, false, 0, 0);
    return widgets_[slot - 1].get();
}

void CControllerScoreboard::MakeButtons()
{
    // Types 5, 6 and 7 all fall to the default case, so a board reloaded after submitting builds
    // the same buttons as before.
    switch (type_) {
    case BOARD_OVERALL:
        AddImageButton(1, CALL_OVERALL_EXCHANGE, EXCHANGE, "hiscores_button_download", "roll");
        AddImageButton(2, CALL_SET_REGULAR, SET_REGULAR, "hiscores_button_regular", "rollover");
        AddImageButton(3, CALL_SET_ADVANCED, SET_ADVANCED, "hiscores_button_advanced", "rollover");
        AddImageButton(4, CALL_SET_KIDS, SET_KIDS, "hiscores_button_kids", "rollover");
        AddLabelButton(5, CALL_CLOSE, CLOSE, "krvl_button_maintext.png", false);
        break;
    case BOARD_MAP:
    case BOARD_IN_GAME:
        AddImageButton(1, CALL_LEVEL_EXCHANGE, EXCHANGE, "hiscores_button_download", "roll");
        AddLabelButton(2, CALL_CLOSE, CLOSE,
                       type_ == BOARD_MAP ? "krvl_button_maptext.png" : "krvl_button_backmenutext.png", false);
        break;
    case BOARD_SINGED:
    case BOARD_CAUGHT:
        // After a mishap, retry is the default button and gets the mouse; after a win, continue
        // gets it when it exists.
        AddLabelButton(1, CALL_RETRY, MISHAP_RETRY, "krvl_button_retrytext.png", true)->WarpMouseTo();
        AddLabelButton(2, CALL_UNDO, MISHAP_UNDO, "krvl_button_undotextB.png", false);
        AddLabelButton(3, CALL_SOLUTION, MISHAP_SOLUTION, "krvl_button_solutiontext.png", false);
        AddLabelButton(4, CALL_INSTRUCTIONS, MISHAP_INSTRUCTIONS, "krvl_button_instructionstext.png", false);
        AddLabelButton(5, CALL_CLOSE_GAME, MISHAP_CHOOSE_LEVEL, "krvl_button_selecttext.png", false);
        AddLabelButton(6, CALL_CLOSE, CLOSE, "krvl_button_maintext.png", false);
        break;
    default: // the completed levels
        AddImageButton(1, CALL_SUBMIT, EXCHANGE, "hiscores_button_submit", "rollover");
        // On a set's last level, slot 3 stays empty; slot 2 is never used for wins.
        if (!CLevelSet::isLastLevel(set_, level_))
            AddLabelButton(3, CALL_CLOSE_GAME, WIN_CONTINUE, "krvl_button_continuetext.png", true)->WarpMouseTo();
        AddLabelButton(4, CALL_RETRY, WIN_RETRY, "krvl_button_retrytext.png", false);
        AddLabelButton(5, CALL_CLOSE, CLOSE, "krvl_button_maintext.png", false);
        break;
    }
}

// ---- Input.

void CControllerScoreboard::GUICallback(int index, int, bool)
{
    switch (index) {
    // Each callback index doubles as its answer: CALL_RETRY = 1 = ANSWER_RETRY and CALL_UNDO = 14
    // = ANSWER_UNDO.
    case CALL_RETRY:
    case CALL_UNDO:
        SetReturnValue(index);
        SetExitCode(1);
        break;
    // Exit code 2 closes the game screen as well.
    case CALL_CLOSE_GAME: SetExitCode(2); break;
    case CALL_SOLUTION:
        // Without a recorded solution, a notice is shown. With a profile password, the password is
        // asked first, unless this is a built-in tutorial level; user levels always ask.
        if (!solutionAvailable_)
            OpenMessage(TEXT_NO_SOLUTION_TITLE, TEXT_NO_SOLUTION_BODY, false);
        else if (profile().HasPassword() && !(!isUserLevel_ && CLevelSet::isTutorialLevel(set_, level_))) {
            OpenPassword(profile().GetPassword());
        } else {
            SetReturnValue(ANSWER_SOLUTION);
            SetExitCode(1);
        }
        break;
    case CALL_INSTRUCTIONS: OpenInstructions(); break;
    // Tables return to their opener with 1; results use 3, which also closes the screen that
    // opened the game.
    case CALL_CLOSE: SetExitCode(IsTable() ? 1 : 3); break;
    case CALL_LEVEL_EXCHANGE: LevelExchange(); break;
    case CALL_OVERALL_EXCHANGE: OverallExchange(); break;
    case CALL_SUBMIT: Submit(); break;
    case CALL_SET_REGULAR:
    case CALL_SET_ADVANCED:
    case CALL_SET_KIDS:
        // The set is the offset from the first set button: 9→0, 10→1, 11→2. The board is redrawn
        // only when the set changes.
        if (set_ != index - CALL_SET_REGULAR) {
            set_ = index - CALL_SET_REGULAR;
            DrawBoard();
        }
        break;
    default: break;
    }
}

void CControllerScoreboard::InputKey(bool released, int key)
{
    CMousePointer::HideFor(-1);
    // The shared GUI key handling runs first; the letter shortcuts below act only on presses.
    InputGuiKey(this, released, key, false, true);
    if (!released) {
        // R retries on every result board, wins included; U only after a mishap, where Undo
        // exists; Escape closes tables only.
        if (key == SDLK_r && !IsTable())
            GUICallback(CALL_RETRY, 0, false);
        else if (key == SDLK_u && (type_ == BOARD_SINGED || type_ == BOARD_CAUGHT))
            GUICallback(CALL_UNDO, 0, false);
        else if (key == SDLK_ESCAPE && IsTable())
            GUICallback(CALL_CLOSE, 0, false);
    }
    InputScreenCapture(released, key);
}

void CControllerScoreboard::InputMouseMotion(int, int) { CMousePointer::Tick(); }

void CControllerScoreboard::InputMouseButton(bool released, bool left, bool, bool, bool)
{
    // A left press that lands on no button plays the empty click.
    if (left && !released && !CGuiButtonBase::GetHotButton())
        PlaySound(InterfaceSound::EmptyClick);
}

void CControllerScoreboard::Pump()
{
    int closed = TakeClosedChildId();
    if (closed == CONTROLLER_NONE) {
        ProcessInput();
        // Nothing animates once an exit code is set or while a child has the sprites unloaded.
        if (!IsActive() || GetExitCode() != 0 || !spritesLoaded_)
            return;
        if (!arrow1_->isHidden()) {
            oscillator_->step();
            int y = arrow1_->getY(false);
            // Both arrows swing by the same oscillator value in opposite directions, and arrow1's
            // y is kept for both.
            arrow1_->setLocation(246 + oscillator_->getValue(), y, false);
            arrow2_->setLocation(512 - oscillator_->getValue(), y, false);
        }
        CGuiButtonBase::UpdateAll();
        return;
    }
    switch (closed) {
    case CONTROLLER_MESSAGE: message_.reset(); break;
    case CONTROLLER_INSTRUCTIONS: instructions_.reset(); break;
    case CONTROLLER_PASSWORD:
        // Only a completed password entry, not a cancelled one, returns the solution answer and
        // closes the board.
        if (!CControllerTextEntryBase::WasCancelled(*password_)) {
            SetReturnValue(ANSWER_SOLUTION);
            SetExitCode(1);
        }
        password_.reset();
        break;
    // NameEntryClosed reloads the sprites itself and may open another child, so it returns before
    // the reload below.
    case CONTROLLER_TEXT_ENTRY: NameEntryClosed(); return;
    default: break;
    }
    // A successful password has set exit code 1, so the board is not rebuilt while it closes.
    if (GetExitCode() == 0)
        LoadSprites();
}

// ---- Exchanges.

// Each exchange's requests share one time limit: a dead server keeps the
// player waiting once, not once per request.
void CControllerScoreboard::LevelExchange()
{
    CMousePointer::ShowHourglass(true);
    // Held until the function returns, so the upload and the download both fall under its limit.
    ScoreServer::Exchange exchange;
    std::string name = onlineName();
    // The upload needs an online name and a completed level, and its result is ignored. The
    // download runs in any case, and its result alone decides between a redraw and a notice.
    if (hasOnlineName() && profile().IsLevelCompleted(-1, -1)) {
        int score = profile().GetScore(-1, -1, false);
        logMessage(LOG_SCOREBOARD, "Uploading current level score for '%s':  %i\n", name.c_str(), score);
        ScoreServer::RequestScoreUpload(name, set_, level_, score, profile().GetCheaterStatus());
    }
    if (ScoreServer::RequestScoreDownload(name, set_, level_))
        DrawBoard();
    else
        OpenMessage(TEXT_NO_CONNECTION_TITLE, TEXT_NO_CONNECTION_BODY, false);
}

void CControllerScoreboard::OverallExchange()
{
    CMousePointer::ShowHourglass(true);
    ScoreServer::Exchange exchange;
    std::string name = onlineName();
    bool ok = true;
    // Every set is tried, whatever became of the one before, while the
    // exchange has time left.
    for (int s = 0; s < CProfile::SET_COUNT; ++s) {
        if (hasOnlineName() && profile().IsSetCompleted(s)) {
            int total = profile().GetTotalSteps(s);
            logMessage(LOG_SCOREBOARD, "Uploading current overall score for '%s':  %i (S=%i)\n", name.c_str(), total,
                       s);
            ScoreServer::RequestScoreUpload(name, s, ScoreServer::OVERALL_LEVEL, total, profile().GetCheaterStatus());
        }
        // The download comes first in the &&, so each set is still requested after an earlier set
        // failed.
        ok = ScoreServer::RequestScoreDownload(name, s, ScoreServer::OVERALL_LEVEL) && ok;
        logMessage(LOG_SCOREBOARD, "Downloading scores for '%s' (S=%i)  Result=%i\n", name.c_str(), s, ok ? 1 : 0);
    }
    if (!ok) {
        OpenMessage(TEXT_NO_CONNECTION_TITLE, TEXT_NO_CONNECTION_BODY, false);
        return;
    }
    overallShown_.assign(ScoreServer::OverallScoreTables.begin(), ScoreServer::OverallScoreTables.end());
    DrawBoard();
}

void CControllerScoreboard::Submit()
{
    // Without an online name, the name entry opens, prefilled with the profile's name. A
    // successful registration comes back here through NameEntryClosed.
    if (!hasOnlineName()) {
        OpenScoreboardName(profile().GetProfileNameByNumber(-1), false);
        return;
    }
    CMousePointer::ShowHourglass(true);
    ScoreServer::Exchange exchange;
    std::string name = onlineName();
    int32_t status = profile().GetCheaterStatus();
    bool ok = true;
    int score = profile().GetScore(set_, level_, false);
    // Only a positive score is uploaded; the set total and its overall table follow only when the
    // whole set is completed.
    if (score > 0) {
        ok = ScoreServer::RequestScoreUpload(name, set_, level_, score, status);
        if (profile().IsSetCompleted(-1)) {
            int total = profile().GetTotalSteps(-1);
            logMessage(LOG_DEBUG, "Updating Overall Scoreboard with %i\n", total);
            // Each && skips the remaining requests after the first failure.
            ok = ok && ScoreServer::RequestScoreUpload(name, set_, ScoreServer::OVERALL_LEVEL, total, status);
            ok = ok && ScoreServer::RequestScoreDownload(name, set_, ScoreServer::OVERALL_LEVEL);
        }
    }
    // The level table is downloaded even when nothing was uploaded.
    ok = ok && ScoreServer::RequestScoreDownload(name, set_, level_);
    if (ok) {
        ScoreServer::dumpScores(set_, level_);
        // The type changes before the redraw, so the board is drawn as submitted.
        type_ = BOARD_SUBMITTED;
        DrawBoard();
    } else {
        OpenMessage(TEXT_NO_CONNECTION_TITLE, TEXT_NO_CONNECTION_BODY, false);
    }
}

void CControllerScoreboard::NameEntryClosed()
{
    enum { CANCELLED, ADDED, NO_CONNECTION, REFUSED } outcome = CANCELLED;
    // The entered text is read before nameEntry_ is reset below.
    const char* entered = nameEntry_->GetEnteredText();
    if (!nameEntry_->WasCancelled() && entered) {
        std::string name = entered;
        ScoreServer::RequestNewUser(name);
        switch (ScoreServer::getLastError()) {
        case 0:
            logMessage(LOG_DEBUG, "NEWUSER:  Added %s\n", name.c_str());
            // A name the server accepted but the profile refuses is treated like a refused name.
            outcome = profile().SetOnlineName(name.c_str()) ? ADDED : REFUSED;
            break;
        case ScoreServer::NAME_TAKEN:
            logMessage(LOG_DEBUG, "NEWUSER:  Already exists.  Suggestions:\n");
            // The error message is taken so it does not linger for the next request; the
            // suggestions are kept for the retry below.
            ScoreServer::takeErrorMessage();
            ScoreServer::dumpSuggestions();
            outcome = REFUSED;
            break;
        case ScoreServer::NO_CONNECTION:
            logMessage(LOG_DEBUG, "NEWUSER:  Connection failure\n");
            outcome = NO_CONNECTION;
            break;
        default: outcome = REFUSED; break;
        }
    }
    // The board is reloaded before acting on the outcome, because submitting needs its buttons and
    // a new child unloads them again through PrepareForChild.
    nameEntry_.reset();
    if (GetExitCode() == 0)
        LoadSprites();
    CMousePointer::HideFor(-1);
    switch (outcome) {
    case ADDED: GUICallback(CALL_SUBMIT, 0, false); break;
    case NO_CONNECTION: OpenMessage(TEXT_NO_CONNECTION_TITLE, TEXT_NO_CONNECTION_BODY, false); break;
    case REFUSED: {
        const auto& suggestions = ScoreServer::UserSuggestions;
        // The entry reopens marked invalid, prefilled with the server's first suggestion, or empty
        // when there is none.
        OpenScoreboardName(suggestions.empty() ? "" : suggestions.front().c_str(), true);
        break;
    }
    case CANCELLED: break;
    }
}

// ---- Children.

void CControllerScoreboard::PrepareForChild(const char* displayName, bool keepPicture)
{
    if (dimmer_)
        dimmer_->hide();
    CMousePointer::HideFor(-1);
    // The frame rendered here, with the dimmer hidden, is what copyScreen captures for the still
    // picture.
    CRender::Render(true);
    if (keepPicture) {
        // still_ is not touched by UnloadSprites, so it stays on screen behind the child until
        // LoadSprites drops it.
        still_ = std::make_unique<CSprite>(KIND_SCREEN_DIMMER, 0, false);
        still_->setName("Scoreboard Controller (still picture)");
        still_->addFrameSurface(CDraw::copyScreen(nullptr));
        still_->setLocation(0, 0, false);
        showSprite(*still_);
    }
    // The capture has to happen before this, while the board is still drawn.
    UnloadSprites();
    LogLoadingController(displayName);
}

void CControllerScoreboard::OpenScoreboardName(const char* text, bool invalid)
{
    PrepareForChild("Scoreboard Name", false);
    // invalid is true only when the entry reopens after the server or the profile refused a name.
    nameEntry_ = std::make_unique<CControllerScoreboardName>(invalid);
    nameEntry_->SetText(text);
    LoadController(nameEntry_.get());
}

void CControllerScoreboard::OpenMessage(int title, int body, bool question)
{
    PrepareForChild("Message", true);
    message_ = std::make_unique<CControllerMessage>(title, body, question);
    LoadController(message_.get());
}

void CControllerScoreboard::OpenPassword(const char* expected)
{
    PrepareForChild("Password", false);
    password_ = std::make_unique<CControllerPassword>(expected);
    LoadController(password_.get());
}

void CControllerScoreboard::OpenInstructions()
{
    PrepareForChild("Instructions", false);
    instructions_ = std::make_unique<CControllerInstructions>(0);
    LoadController(instructions_.get());
}
