/*
 * The map screen: it builds the background, the volcano animations, the texts of the selected
 * level, the three set buttons and the level dots from the current profile, and reacts to clicks
 * and keys. The first pump opens the set selector for a new player. Later pumps either handle a
 * child screen that just closed or take input and animate. Clicks on buttons and dots arrive in
 * GUICallback, which selects a level, changes or resets a set, or opens a child controller after
 * HideWidgets. shownSet_, selectedLevel_ and selectedLevelObject_ must change together, followed
 * by ShowLevelTexts and, for a new entrance, CreateMapDots.
 */
#include "screens/ControllerMap.h"

#include "engine/Draw.h"
#include "engine/FontSystem.h"
#include "engine/Log.h"
#include "engine/Motion.h"
#include "engine/MousePointer.h"
#include "engine/Render.h"
#include "engine/Sound.h"
#include "engine/Sprite.h"
#include "engine/Strings.h"
#include "levels/Level.h"
#include "levels/LevelSet.h"
#include "levels/Profile.h"
#include "platform/Random.h"
#include "screens/ControllerGame.h"
#include "screens/ControllerMessage.h"
#include "screens/ControllerMessageTutorial.h"
#include "screens/ControllerScoreboard.h"
#include "screens/ControllerSetSelect.h"
#include "screens/GuiButton.h"
#include "screens/GuiButtonMapDot.h"
#include "screens/WidgetSprite.h"
#include "text/TextIds.h"

#include <string>

namespace {

// Drawing layers of the map's own pictures.

struct ButtonLook {
    // The value the button passes to GUICallback, one of the map's button ids.
    int callback;
    // Shared start of the button's base, shadow and rollover image names, e.g.
    // "map_buttonlowerright_" gives "map_buttonlowerright_base.png".
    const char* prefix;
    const char* text; // null: none
    int textDx;
    // Only Play is made the default button.
    bool isDefault;
};

// In the order of the map's button slots.
const ButtonLook BUTTONS[] = {
    {CControllerMap::BUTTON_SET_FIRST, "map_buttonlevelset_", nullptr, 0, false},
    {CControllerMap::BUTTON_SET_FIRST + 1, "map_buttonlevelset_", nullptr, 0, false},
    {CControllerMap::BUTTON_SET_FIRST + 2, "map_buttonlevelset_", nullptr, 0, false},
    {CControllerMap::BUTTON_RESET_FIRST, "map_buttonchangereset_", "map_buttonchangereset_textreset.png", 0, false},
    {CControllerMap::BUTTON_RESET_FIRST + 1, "map_buttonchangereset_", "map_buttonchangereset_textreset.png", 0, false},
    {CControllerMap::BUTTON_RESET_FIRST + 2, "map_buttonchangereset_", "map_buttonchangereset_textreset.png", 0, false},
    {CControllerMap::BUTTON_CHANGE_SET, "map_buttonchangereset_", "map_buttonchangereset_textchange.png", 0, false},
    {CControllerMap::BUTTON_HIGH_SCORES, "map_buttonhighscores_", "map_buttonhighscores_text.png", 0, false},
    {CControllerMap::BUTTON_PLAY, "map_buttonlowerright_", "map_buttonlowerright_textplay.png", 4, true},
    {CControllerMap::BUTTON_LEVEL_MANAGER, "map_buttonlowerright_", "map_buttonlowerright_textlevelmanager.png", 4,
     false},
    {CControllerMap::BUTTON_MAIN_MENU, "map_buttonlowerright_", "map_buttonlowerright_textmainmenu.png", 4, false},
};

// The set buttons' pictures are made with the set's name and completion
// painted in, under these names (by set).
struct SetButtonNames {
    // Name under which LoadSetButtons stores the made base picture of this set's button.
    const char* base;
    const char* rollover;
};
// Indexed by set number; UnloadResources releases every name listed here.
const SetButtonNames SET_BUTTON_NAMES[] = {
    {"map_buttonlevelset_base_reg.png", "map_buttonlevelset_roll_reg.png"},
    {"map_buttonlevelset_base_adv.png", "map_buttonlevelset_roll_adv.png"},
    {"map_buttonlevelset_base_kid.png", "map_buttonlevelset_roll_kid.png"},
};
// The percent is right-aligned within this width, while the set name is drawn across the whole
// picture.
constexpr int PERCENT_BOX_WIDTH = 165;

// The help arrow bounces above the play button.
constexpr int ARROW_X = 677, ARROW_Y = 448;

// Only builds and places the sprite; the caller adds its frames and shows it.
std::unique_ptr<CSprite> makeSprite(int layer, int frameDelay, const char* name, int x, int y)
{
    auto sprite = std::make_unique<CSprite>(layer, frameDelay, false);
    sprite->setName(name);
    sprite->setLocation(x, y, false);
    return sprite;
}

// Shorthand for the current profile, through which every profile call in this file goes.
CProfile& profile() { return *CController::GetProfile(); }

// True as soon as any set has its first level (index 0) completed; a player with none counts as
// new and gets the set selector and the help box.
bool anySetStarted()
{
    for (int set = 0; set < LEVEL_SET_COUNT; ++set)
        if (profile().IsLevelCompleted(set, 0))
            return true;
    return false;
}

} // namespace

CControllerMap::CControllerMap() : CController(CONTROLLER_MAP)
{
    // LoadSprites reads the profile's set and level, so the map shows the profile's current state
    // from its first frame.
    LoadSprites();
    // A new player chooses a set first. The choice opens on the map's first
    // pump: the screen that makes the map has not pushed it yet.
    setSelectorPending_ = !anySetStarted();
}

CControllerMap::~CControllerMap()
{
    logMessage(LOG_MILESTONE, "ID_900:  SHUTDOWN:  C%i Started\n", GetID());
    // UnloadResources returns early when nothing is loaded, so this is harmless after OpenGame has
    // already unloaded.
    UnloadResources();
    logMessage(LOG_MILESTONE, "ID_900:  SHUTDOWN:  C%i Completed\n", GetID());
}

// ---- Building and unloading.

void CControllerMap::LoadSprites()
{
    // The guard makes repeat calls harmless; HandleClosedChild calls this again after a game has
    // unloaded everything.
    if (spritesLoaded_)
        return;
    shownSet_ = profile().GetLevelSet();
    // Same rule as ChangeSet: a completed set opens at level 0, otherwise at the level UnlockNext
    // gives; here it applies only when animateDots_ is already set.
    if (animateDots_ && profile().IsSetCompleted(-1))
        selectedLevel_ = profile().SetLevel(0);
    else
        selectedLevel_ = profile().UnlockNext();
    // selectedLevelObject_ must follow selectedLevel_, because ShowLevelTexts reads the heading
    // from it.
    selectedLevelObject_ = CLevelSet::getSet(shownSet_)->selectLevel(selectedLevel_);
    CSound::playMapMusic();

    // Order matters: ShowLevelTexts needs SPRITE_SET_NAME and the set and high-score buttons, so
    // both are made first.
    LoadFixedSprites();
    LoadButtons();
    buttons_[SLOT_PLAY]->WarpMouseTo();
    ShowLevelTexts();
    CreateMapDots();
    CMousePointer::HideFor(-1);
    spritesLoaded_ = true;
}

void CControllerMap::LoadFixedSprites()
{
    // Short alias for the sprite array, used by every line below.
    std::unique_ptr<CSprite>* s = sprites_;
    s[SPRITE_BACKGROUND] = makeSprite(KIND_SCREEN_DIMMER, 0, "Map Controller (MAP_LSPRITE_BACKGROUND)", 0, 0);
    s[SPRITE_BACKGROUND]->addFrame("map_background.jpg");

    s[SPRITE_LEGEND_TUTORIAL] = makeSprite(KIND_SCREEN_PANEL, 2, "Map Controller (MAP_LSPRITE_LEGEND_TUT)", 45, 149);
    s[SPRITE_LEGEND_TUTORIAL]->addFrames("star_base", 0, 59, ".png", 1);
    s[SPRITE_LEGEND_TUTORIAL]->setLooping(true);
    s[SPRITE_LEGEND_TUTORIAL]->play(true);
    s[SPRITE_LEGEND_REGULAR] =
        makeSprite(KIND_SCREEN_BACKGROUND, 0, "Map Controller (MAP_LSPRITE_LEGEND_REG)", 45, 177);
    s[SPRITE_LEGEND_REGULAR]->addFrame("mapdotregularcompletedbase.png");

    s[SPRITE_VOLCANO_FRONT] =
        makeSprite(KIND_SCREEN_OVERLAY, 0, "Map Controller (MAP_LSPRITE_VOLCANO_FRONT)", 267, 110);
    s[SPRITE_VOLCANO_FRONT]->addFrame("mainmenu_volcanofront.png");
    // The glow swells, holds, fades and rests.
    CSprite& glow = *(s[SPRITE_VOLCANO_GLOW] =
                          makeSprite(KIND_SCREEN_BACKGROUND, 4, "Map Controller (MAP_LSPRITE_VOLCANO_GLOW)", 299, 112));
    glow.addFrames("mainmenu_glow", 1, 9, ".png", 1);
    glow.addFrameRepeated("mainmenu_glow9.png", 2);
    glow.addFrames("mainmenu_glow", 9, 1, ".png", 1);
    glow.addFrameRepeated("mainmenu_glow1.png", 2);
    glow.setLooping(true);
    glow.play(true);
    // The smoke is made here but hidden below; AnimateStep shows it now and then.
    s[SPRITE_VOLCANO_SMOKE] = makeSprite(KIND_SCREEN_PANEL, 5, "Map Controller (MAP_LSPRITE_VOLCANO_SMOKE)", 252, -30);
    s[SPRITE_VOLCANO_SMOKE]->addFrames("mainmenu_smoke", 5, 54, ".png", 1);

    s[SPRITE_SET_NAME] = makeSprite(KIND_SCREEN_FRONT, 0, "Map Controller (MAP_LSPRITE_TEXT_SET_NAME)", 515, 15);
    // The frame index is used as the set number by ShowLevelTexts, so these stay in set order.
    for (const char* name : {"map_buttonlevelset_textregular.png", "map_buttonlevelset_textadvanced.png",
                             "map_buttonlevelset_textkids.png"})
        s[SPRITE_SET_NAME]->addFrame(name);

    s[SPRITE_PROFILE_NAME] = makeSprite(KIND_WIDGET_OVERLAY, 0, "Map Controller (MAP_LSPRITE_TEXT_PROFILE)", 44, 10);
    s[SPRITE_PROFILE_NAME]->addTextFrame(profile().GetProfileNameByNumber(-1), 170, 20, ALIGN_CENTRE,
                                         "map_text_profile_name.png", true);

    // The smoke is left out of this list on purpose and hidden instead.
    for (Sprite shown : {SPRITE_BACKGROUND, SPRITE_LEGEND_TUTORIAL, SPRITE_LEGEND_REGULAR, SPRITE_VOLCANO_FRONT,
                         SPRITE_VOLCANO_GLOW, SPRITE_SET_NAME, SPRITE_PROFILE_NAME})
        showSprite(*s[shown]);
    s[SPRITE_VOLCANO_SMOKE]->hide();
}

void CControllerMap::LoadButtons()
{
    // BUTTONS, BUTTON_PLACES and buttons_ are indexed by the same slot, so all three must keep one
    // order.
    for (int slot = 0; slot < BUTTON_COUNT; ++slot) {
        const ButtonLook& look = BUTTONS[slot];
        std::string prefix = look.prefix;
        const WidgetPlace& place = BUTTON_PLACES[slot];
        auto button = std::make_unique<CGuiButton>(place.x, place.y, look.callback, this,
                                                   (prefix + "base.png").c_str(), (prefix + "shadow.png").c_str(),
                                                   (prefix + "rollover.png").c_str(), nullptr, look.isDefault, 2, 2);
        if (look.text)
            button->SetText(look.text, look.textDx, 0, 0, 0, 2, 2);
        buttons_[slot] = std::move(button);
    }
    // Only the high-scores button gets a disabled picture, since it is the only one ShowLevelTexts
    // disables.
    buttons_[SLOT_HIGH_SCORES]->SetDisableImage("map_buttonhighscores_fade.png", 0, 0);
}

void CControllerMap::UnloadResources()
{
    logMessage(LOG_TICKS, "MAP:  Unloading Resources\n");
    // The hourglass is shown even when nothing is loaded.
    CMousePointer::ShowHourglass(true);
    if (!spritesLoaded_)
        return;
    // This also drops the help and level-text sprites, whichever were made.
    for (std::unique_ptr<CSprite>& sprite : sprites_)
        sprite.reset();
    logMessage(LOG_TICKS, "MAP:  Sprites unloaded\n");
    for (std::unique_ptr<CGuiButton>& button : buttons_)
        button.reset();
    logMessage(LOG_TICKS, "MAP:  Buttons unloaded\n");
    for (std::unique_ptr<CGuiButtonMapDot>& dot : dots_)
        dot.reset();
    dotCount_ = 0;
    logMessage(LOG_TICKS, "MAP:  Map Dots unloaded\n");
    arrowBouncer_.reset();
    logMessage(LOG_TICKS, "MAP:  Arrow Bouncer unloaded\n");
    // The set-button pictures made in LoadSetButtons are released by name, after the buttons that
    // used them are gone.
    for (const SetButtonNames& names : SET_BUTTON_NAMES) {
        CDraw::releaseImage(names.base);
        CDraw::releaseImage(names.rollover);
    }
    logMessage(LOG_TICKS, "MAP:  Level Set Images unloaded\n");
    spritesLoaded_ = false;
}

// The help box for a new player: only while no set's first level is won.
void CControllerMap::LoadOverview()
{
    // The help sprites are dropped first, so a second call either rebuilds them or leaves them
    // gone once a set is started.
    for (Sprite help : {SPRITE_OVERVIEW_BOX, SPRITE_HELP_TEXT, SPRITE_HELP_ARROW, SPRITE_HELP_ARROW_SHADOW})
        sprites_[help].reset();
    if (anySetStarted())
        return;
    // The bouncer is made once and kept; its last argument is a random value from 0 to 23.
    if (!arrowBouncer_)
        arrowBouncer_ = std::make_unique<Oscillator>(0, 6, 3.5f, 5.2f, gameRand() % 24);
    // The arrow starts where the bouncer currently is, so AnimateStep moves it on without a jump.
    int bounce = arrowBouncer_->getValue();
    struct Help {
        Sprite slot;
        int layer;
        const char* image;
        const char* name;
        int x, y;
    };
    const Help helps[] = {
        {SPRITE_OVERVIEW_BOX, KIND_OVERLAY_BACK, "mapoverviewboxlockedmain.png",
         "Map Controller (MAP_LSPRITE_OVERVIEW)", 560, 380},
        {SPRITE_HELP_TEXT, KIND_OVERLAY_BACK, "maphelptext.png", "Map Controller (MAP_LSPRITE_HELP_TEXT)", 580, 387},
        {SPRITE_HELP_ARROW, KIND_OVERLAY_MIDDLE, "maphelparrow.png", "Map Controller (MAP_LSPRITE_HELP_ARROW)", ARROW_X,
         ARROW_Y + bounce},
        {SPRITE_HELP_ARROW_SHADOW, KIND_OVERLAY_LOW, "maphelparrowshadow.png",
         "Map Controller (MAP_LSPRITE_HELP_ARROW_SHADOW)", ARROW_X + 4, ARROW_Y + 1 + bounce},
    };
    // makeWidgetSprite draws these on overlay layers above the map.
    for (const Help& help : helps)
        sprites_[help.slot] = makeWidgetSprite(help.layer, help.image, help.name, help.x, help.y, true);
}

// ---- Each frame.

void CControllerMap::Pump()
{
    int closed = TakeClosedChildId();
    // The flag is set only by the constructor, so this runs on the first pump; returning skips
    // input and animation for that pump.
    if (setSelectorPending_) {
        setSelectorPending_ = false;
        OpenSetSelector();
        return;
    }
    // A closed child takes the whole pump; input resumes on the next one.
    if (closed != CONTROLLER_NONE) {
        HandleClosedChild(closed);
        return;
    }
    ProcessInput();
    // Animation and button updates run only while the map is active, not while a child is on top.
    if (IsActive()) {
        AnimateStep();
        CGuiButtonBase::UpdateAll();
    }
}

void CControllerMap::AnimateStep()
{
    CSprite& smoke = *sprites_[SPRITE_VOLCANO_SMOKE];
    // Smoke cycle: the counter counts idle pumps, and once it passes the limit the smoke plays
    // until finished, then hides with a new limit between 30 and 60. With a limit of 45, the
    // counter rises from 0 through 45, so the smoke starts on the 47th pump.
    if (smokeCounter_ > smokeLimit_) {
        showSprite(smoke);
        smoke.play(true);
        if (smoke.isFinished()) {
            smoke.resetAnimation();
            smoke.hide();
            smokeCounter_ = 0;
            smokeLimit_ = randomInt(30.0f, 60.0f);
        }
    } else {
        ++smokeCounter_;
    }
    // The bouncer survives LoadOverview dropping the help sprites once a set is started, so each
    // sprite is checked before it moves.
    if (arrowBouncer_) {
        arrowBouncer_->step();
        int bounce = arrowBouncer_->getValue();
        if (sprites_[SPRITE_HELP_ARROW])
            sprites_[SPRITE_HELP_ARROW]->setLocation(ARROW_X, ARROW_Y + bounce, false);
        if (sprites_[SPRITE_HELP_ARROW_SHADOW])
            sprites_[SPRITE_HELP_ARROW_SHADOW]->setLocation(ARROW_X + 4, ARROW_Y + 1 + bounce, false);
    }
}

void CControllerMap::HandleClosedChild(int childId)
{
    // If the render buffers are left swapped, they are swapped back before the map draws again.
    if (CRender::IsSwapped())
        CRender::Swap(true);
    // Every child is opened after HideWidgets or OpenGame, so the widgets are shown again
    // whichever child closed.
    for (std::unique_ptr<CGuiButton>& button : buttons_)
        if (button)
            button->Show();
    for (std::unique_ptr<CGuiButtonMapDot>& dot : dots_)
        if (dot)
            dot->Show();
    LogLoadingController("Map");

    switch (childId) {
    case CONTROLLER_GAME:
        logMessage(LOG_TICKS, "Removing GAME\n");
        game_.reset();
        logMessage(LOG_TICKS, "GAME removal completed\n");
        break;
    case CONTROLLER_MESSAGE:
        HandleClosedMessage();
        break;
    case CONTROLLER_SCOREBOARD:
        scoreboard_.reset();
        break;
    case CONTROLLER_SET_SELECT:
        // The selector's return value becomes the set, and SetLevelSet's result is what the map
        // shows.
        shownSet_ = profile().SetLevelSet(setSelector_->GetReturnValue());
        selectedLevel_ = profile().UnlockNext();
        // Set so the CreateMapDots call below plays the dots' entrance; CreateMapDots clears it.
        animateDots_ = true;
        setSelector_.reset();
        selectedLevelObject_ = CLevelSet::getSet(shownSet_)->selectLevel(selectedLevel_);
        // A player who has just picked a set still has no level won, so the help box appears now.
        LoadOverview();
        ShowLevelTexts();
        CreateMapDots();
        break;
    case CONTROLLER_MESSAGE_TUTORIAL:
        tutorialHint_.reset();
        break;
    default:
        break;
    }

    // Only a game unloads the sprites; they are rebuilt unless the map is already exiting with a
    // nonzero code.
    if (!spritesLoaded_ && GetExitCode() == 0)
        LoadSprites();
    CMousePointer::HideFor(-1);
    // The hint is checked after every closed child, so it can follow a game or a set choice.
    if (GetExitCode() == 0 && IsTutorialHintDue())
        OpenMessageTutorial();
}

bool CControllerMap::IsTutorialHintDue() const
{
    // True at most once until the regular set is reset. For example, with the regular set shown,
    // level 1 selected and furthest level 0 it is true; OpenMessageTutorial then sets
    // tutorialHintShown_.
    return !tutorialHintShown_ && shownSet_ == LEVELSET_REGULAR && (selectedLevel_ == 1 || selectedLevel_ == 2) &&
           profile().GetFurthestLevel() == 0;
}

// ---- Input.

void CControllerMap::GUICallback(int index, int value, bool dclick)
{
    // Dots use their slot numbers 0 to MAP_DOT_LIMIT - 1 as callbacks, so button ids must lie
    // outside that range. A value of -1 marks a locked dot: a single click explains the lock, a
    // double click on it does nothing, and a double click on an open dot starts the game.
    if (index >= 0 && index < MAP_DOT_LIMIT) {
        if (!dclick && value == -1) {
            pendingMessage_ = MESSAGE_LOCKED;
            OpenMessage(TEXT_LOCKED_TITLE, TEXT_LOCKED_BODY, false);
        } else if (!dclick) {
            SelectLevel(index);
        } else if (value != -1) {
            OpenGame();
        }
        return;
    }
    switch (index) {
    case BUTTON_SET_FIRST:
    case BUTTON_SET_FIRST + 1:
    case BUTTON_SET_FIRST + 2:
        // Clicking the button of the set already shown does nothing.
        if (index - BUTTON_SET_FIRST != shownSet_)
            ChangeSet(index - BUTTON_SET_FIRST);
        break;
    case BUTTON_RESET_FIRST:
    case BUTTON_RESET_FIRST + 1:
    case BUTTON_RESET_FIRST + 2:
        // pendingMessage_ remembers which set to reset until the message closes; the body text is
        // offset the same way. For example, BUTTON_RESET_FIRST + 2 gives MESSAGE_RESET_FIRST + 2,
        // which resets set 2.
        pendingMessage_ = MESSAGE_RESET_FIRST + index - BUTTON_RESET_FIRST;
        OpenMessage(TEXT_RESET_SET_TITLE, TEXT_RESET_SET_BODIES + index - BUTTON_RESET_FIRST, true);
        break;
    case BUTTON_CHANGE_SET:
        // Cycles through the sets, wrapping to set 0 after the last.
        ChangeSet((shownSet_ + 1) % LEVEL_SET_COUNT);
        break;
    case BUTTON_HIGH_SCORES:
        OpenScoreboard();
        break;
    case BUTTON_PLAY:
        OpenGame();
        break;
    case BUTTON_LEVEL_MANAGER:
        // The return value asks the parent for the level manager; Main Menu exits with code 1 and
        // sets no return value here.
        SetReturnValue(CONTROLLER_MANAGER);
        SetExitCode(1);
        break;
    case BUTTON_MAIN_MENU:
        SetExitCode(1);
        break;
    default:
        break;
    }
}

void CControllerMap::InputKey(bool released, int key)
{
    CMousePointer::HideFor(-1);
    InputGuiKey(this, released, key, true, true);
    InputScreenCapture(released, key);
}

void CControllerMap::InputMouseMotion(int, int) { CMousePointer::Tick(); }

void CControllerMap::InputMouseButton(bool released, bool left, bool, bool, bool)
{
    // A left press that lands on no button plays the empty-click sound.
    if (left && !released && !CGuiButtonBase::GetHotButton())
        PlaySound(InterfaceSound::EmptyClick);
}

// ---- Dots, texts and set buttons.

void CControllerMap::CreateMapDots()
{
    // All dots are destroyed and dotCount_ restarts at 0, so AddMapDot fills from slot 0.
    for (std::unique_ptr<CGuiButtonMapDot>& dot : dots_)
        dot.reset();
    dotCount_ = 0;
    // The entrance carries whether to animate, the selected level and whether the tutorial hint is
    // due.
    MapDotEntrance entrance{animateDots_, selectedLevel_, IsTutorialHintDue()};
    for (const MapDotPlan& dot :
         planMapDots(shownSet_, CLevelSet::getSet(shownSet_)->getLevelCount(), profile(), entrance))
        AddMapDot(dot);
    logMessage(LOG_TICKS, "MAP:  Dots Created\n");
    // The entrance animation plays only once per request.
    animateDots_ = false;
    if (buttons_[SLOT_PLAY])
        buttons_[SLOT_PLAY]->WarpMouseTo();
}

void CControllerMap::AddMapDot(const MapDotPlan& dot)
{
    // dotCount_ is both the slot and the callback index, so GUICallback receives the dot's number.
    dots_[dotCount_] = std::make_unique<CGuiButtonMapDot>(dot.x, dot.y, dotCount_, this, dot.star, dot.state, dot.mode,
                                                          dot.delay, false);
    ++dotCount_;
}

void CControllerMap::ShowLevelTexts()
{
    logMessage(LOG_TICKS, "MAP:  Showing set %i, level %i\n", shownSet_, selectedLevel_);
    // The frame index is the set number, matching the order of the set-name frames.
    sprites_[SPRITE_SET_NAME]->setFrame(shownSet_);
    sprites_[SPRITE_LEVEL_NAME].reset();
    sprites_[SPRITE_LEVEL_STEPS].reset();
    sprites_[SPRITE_SET_STEPS].reset();

    // The label, ". " and the level's heading; the heading is empty when no level object is
    // selected.
    std::string name = std::string(CLevelSet::getLabel(shownSet_, selectedLevel_)) + ". " +
                       (selectedLevelObject_ ? selectedLevelObject_->GetLevelHeading() : "");
    int best = profile().GetScore(-1, -1, false);
    // A best score below 1 shows "Incomplete".
    std::string steps = best < 1 ? "Incomplete" : formatThousands(best);
    std::string total = formatThousands(profile().GetTotalSteps(-1));
    struct Text {
        Sprite slot;
        const char* name;
        int x, y, width, height;
        // A reference to the local strings above, which outlive this loop.
        const std::string& text;
        const char* image;
    };
    const Text texts[] = {
        {SPRITE_LEVEL_NAME, "Map Controller (MAP_LSPRITE_TEXT_LEVEL_NAME)", 491, 40, 270, 30, name,
         "map_text_level_name.png"},
        {SPRITE_LEVEL_STEPS, "Map Controller (MAP_LSPRITE_TEXT_LEVEL_STEPS)", 624, 77, 100, 30, steps,
         "map_text_level_steps.png"},
        {SPRITE_SET_STEPS, "Map Controller (MAP_LSPRITE_TEXT_SET_STEPS)", 624, 100, 200, 20, total,
         "map_text_set_steps.png"},
    };
    for (const Text& t : texts) {
        sprites_[t.slot] = makeSprite(KIND_SCREEN_TOP, 0, t.name, t.x, t.y);
        sprites_[t.slot]->addTextFrame(t.text.c_str(), t.width, t.height, ALIGN_LEFT, t.image, true);
        showSprite(*sprites_[t.slot]);
    }

    // The first three button slots are the set buttons, so slot and set are the same number.
    for (int set = 0; set < LEVEL_SET_COUNT; ++set)
        LoadSetButtons(set, set);
    // Tutorial levels have no high scores, so the button is disabled for them.
    if (CLevelSet::isTutorialLevel(shownSet_, selectedLevel_))
        buttons_[SLOT_HIGH_SCORES]->Disable();
    else
        buttons_[SLOT_HIGH_SCORES]->Enable();
}

void CControllerMap::LoadSetButtons(int button, int set)
{
    CGuiButton& target = *buttons_[button];
    const SetButtonNames& names = SET_BUTTON_NAMES[set];
    // The made pictures are made anew under the same names: first the
    // button lets go of the old ones, so that their names are free.
    target.SetBaseImage("map_buttonlevelset_base.png");
    target.SetRolloverImage("map_buttonlevelset_rollover.png");
    CDraw::releaseImage(names.base);
    CDraw::releaseImage(names.rollover);

    // For example, 75 gives "75%".
    std::string percent = std::to_string(profile().GetCompletionPercent(set)) + "%";
    // The shown set's base picture is copied from the rollover picture, so its button looks lit
    // without the mouse over it.
    const char* baseSource = set == shownSet_ ? "map_buttonlevelset_rollover.png" : "map_buttonlevelset_base.png";
    // Both made pictures get the set name, 11 pixels in from the left, and the percent,
    // right-aligned within PERCENT_BOX_WIDTH.
    for (int image : {CDraw::CopyImage(baseSource, names.base, 0),
                      CDraw::CopyImage("map_buttonlevelset_rollover.png", names.rollover, 0)}) {
        int width = CDraw::getImageWidth(image), height = CDraw::getImageHeight(image);
        CFontSystem::DrawString(TEXT_SET_NAMES + set, image, ALIGN_LEFT, width, height, 11, 0);
        CFontSystem::DrawString(TEXT_PLAIN, image, ALIGN_RIGHT, PERCENT_BOX_WIDTH, height, 0, 0, percent.c_str());
    }
    // Only after drawing do the buttons point at the made pictures.
    target.SetBaseImage(names.base);
    target.SetRolloverImage(names.rollover);
}

void CControllerMap::SelectLevel(int index)
{
    // SetLevel's return value is used, since it may differ from the dot index.
    selectedLevel_ = profile().SetLevel(index);
    selectedLevelObject_ = CLevelSet::getSet(shownSet_)->selectLevel(selectedLevel_);
    ShowLevelTexts();
}

void CControllerMap::ChangeSet(int set)
{
    shownSet_ = profile().SetLevelSet(set);
    // A finished set opens at its first level; any other where play goes on.
    if (profile().IsSetCompleted(-1))
        selectedLevel_ = profile().SetLevel(0);
    else
        selectedLevel_ = profile().UnlockNext();
    selectedLevelObject_ = CLevelSet::getSet(shownSet_)->selectLevel(selectedLevel_);
    ShowLevelTexts();
    // Set after ShowLevelTexts and before CreateMapDots, which reads and clears it.
    animateDots_ = true;
    CreateMapDots();
}

// ---- Children.

void CControllerMap::HideWidgets()
{
    CMousePointer::HideFor(-1);
    // A frame is rendered and swapped while the widgets are still visible; HandleClosedChild swaps
    // back if the buffers are left swapped.
    CRender::Render(true);
    CRender::Swap(true);
    for (std::unique_ptr<CGuiButton>& button : buttons_)
        if (button)
            button->Hide();
    for (std::unique_ptr<CGuiButtonMapDot>& dot : dots_)
        if (dot)
            dot->Hide();
}

void CControllerMap::OpenGame()
{
    // The game replaces the map entirely, so the map's resources are unloaded here, not just
    // hidden, and are rebuilt when the game closes.
    UnloadResources();
    LogLoadingController("Game");
    // The game gets the set now shown.
    game_ = std::make_unique<CControllerGame>(CLevelSet::getSet(shownSet_));
    LoadController(game_.get());
}

void CControllerMap::OpenSetSelector()
{
    HideWidgets();
    LogLoadingController("Set Selector");
    setSelector_ = std::make_unique<CControllerSetSelect>();
    LoadController(setSelector_.get());
}

void CControllerMap::OpenMessage(int title, int body, bool yesNo)
{
    HideWidgets();
    LogLoadingController("Message");
    message_ = std::make_unique<CControllerMessage>(title, body, yesNo);
    LoadController(message_.get());
}

// A confirmed reset starts the set again from its first level, with the
// dots coming up one after another.
void CControllerMap::HandleClosedMessage()
{
    // The answer matters only for a reset message; the locked message's answer is ignored.
    bool yes = message_->GetAnswerYes();
    if (yes && pendingMessage_ >= MESSAGE_RESET_FIRST && pendingMessage_ < MESSAGE_RESET_FIRST + LEVEL_SET_COUNT) {
        shownSet_ = pendingMessage_ - MESSAGE_RESET_FIRST;
        // Resetting the regular set lets the tutorial hint show again.
        if (shownSet_ == LEVELSET_REGULAR)
            tutorialHintShown_ = false;
        profile().ResetSet(shownSet_);
        // After the reset the set opens at level 0.
        selectedLevel_ = profile().SetLevel(0);
        selectedLevelObject_ = CLevelSet::getSet(shownSet_)->selectLevel(selectedLevel_);
        ShowLevelTexts();
        animateDots_ = true;
    }
    pendingMessage_ = MESSAGE_NONE;
    message_.reset();
    // In practice this is true only after a confirmed reset, since CreateMapDots clears the flag.
    if (animateDots_) {
        LoadOverview();
        CreateMapDots();
    }
}

// The table of the selected level.
void CControllerMap::OpenScoreboard()
{
    HideWidgets();
    LogLoadingController("Scoreboard");
    // The scoreboard opens on the map's board for the selected level.
    scoreboard_ = std::make_unique<CControllerScoreboard>(CControllerScoreboard::BOARD_MAP, false);
    LoadController(scoreboard_.get());
}

void CControllerMap::OpenMessageTutorial()
{
    HideWidgets();
    LogLoadingController("Message Tutorial");
    tutorialHint_ = std::make_unique<CControllerMessageTutorial>();
    LoadController(tutorialHint_.get());
    // Marked when opened, so IsTutorialHintDue stays false until the regular set is reset.
    tutorialHintShown_ = true;
}
