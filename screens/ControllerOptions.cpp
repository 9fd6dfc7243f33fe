/*
 * Shows the profile's settings screen. On load, the labels are drawn into a copy of the parchment
 * image. Then a minus and a plus button are created for each slider row, followed by the sliders,
 * check boxes and strip buttons, and all of them are set from the profile. Each slider step or box
 * change is written to the profile at once; Back and Escape save the profile file. Controls and
 * Password unload this screen and open a child controller. Pump reloads the screen when the child
 * closes, unless the screen is itself exiting.
 */
#include "screens/ControllerOptions.h"

#include "engine/Draw.h"
#include "engine/FontSystem.h"
#include "engine/Log.h"
#include "engine/MousePointer.h"
#include "engine/Render.h"
#include "engine/SoundObject.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "levels/Profile.h"
#include "screens/ControllerOptionsControls.h"
#include "screens/ControllerOptionsPassword.h"
#include "screens/GuiButton.h"
#include "screens/GuiCheckbox.h"
#include "screens/GuiSlider.h"
#include "screens/ScreenParts.h"
#include "text/TextIds.h"

namespace {

const char* const PICTURE = "baseOptionsController.png";

// These indexes start at 20, so they never collide with the slider buttons' callbacks 0 to 7.
enum Callbacks {
    CB_FREE_MOUSE = 20,
    CB_FULLSCREEN = 21,
    CB_STORY = 22,
    CB_STEP_COUNTER = 23,
    CB_TUTORIALS = 24,
    CB_PASSWORD = 100,
    CB_CONTROLS = 101,
    CB_BACK = 102,
    CB_DEFAULTS = 103,
};

constexpr int SLIDER_X = 395;

// In the order of CControllerOptions::Box.
constexpr int BOX_CALLBACKS[] = {CB_FREE_MOUSE, CB_FULLSCREEN, CB_TUTORIALS, CB_STORY, CB_STEP_COUNTER};

struct Label {
    int string, align, width, x, y;
};
// Right-aligned labels end at x 305, just left of the minus buttons at x 377; the check box labels
// start at x 230.
const Label LABELS[] = {
    {TEXT_SETTINGS_TITLE, ALIGN_CENTRE, 680, 0, 35},         {TEXT_SETTINGS_GAME_SPEED, ALIGN_RIGHT, 305, 0, 100},
    {TEXT_SETTINGS_SOUND, ALIGN_RIGHT, 305, 0, 125},         {TEXT_SETTINGS_MUSIC, ALIGN_RIGHT, 305, 0, 150},
    {TEXT_SETTINGS_POINTER_SPEED, ALIGN_RIGHT, 305, 0, 200}, {TEXT_SETTINGS_FREE_POINTER, ALIGN_RIGHT, 305, 0, 225},
    {TEXT_SETTINGS_FULL_SCREEN, ALIGN_LEFT, 200, 230, 275},  {TEXT_SETTINGS_TUTORIALS, ALIGN_LEFT, 200, 230, 350},
    {TEXT_SETTINGS_STORY, ALIGN_LEFT, 200, 230, 300},        {TEXT_SETTINGS_STEP_COUNTER, ALIGN_LEFT, 200, 230, 325},
};

// Every handler reaches the current profile through this shorthand.
CProfile& profile() { return *CController::GetProfile(); }

} // namespace

CControllerOptions::CControllerOptions() : CController(CONTROLLER_OPTIONS) { LoadSprites(); }

CControllerOptions::~CControllerOptions()
{
    logMessage(LOG_DESTRUCT, "CControllerOptions:  Destroying CControllerOptions...\n");
    UnloadSprites();
}

// The comparison is exact, so only speeds taken from MOUSE_SPEEDS map back to a position; for
// example, 1.0f gives 5, while 1.05f gives 0.
int CControllerOptions::MouseSpeedStep(float speed)
{
    for (size_t i = 0; i < MOUSE_SPEEDS.size(); ++i)
        if (MOUSE_SPEEDS[i] == speed)
            return static_cast<int>(i);
    return 0;
}

void CControllerOptions::LoadSprites()
{
    if (loaded_)
        return;
    // The labels must be drawn into the registered image before the background sprite is made from
    // it, so that the sprite shows them.
    int page = CDraw::CopyImage("parchment.png", PICTURE, 0);
    for (const Label& label : LABELS)
        CFontSystem::DrawString(label.string, page, label.align, label.width,
                                label.string == TEXT_SETTINGS_TITLE ? 40 : 26, label.x, label.y);
    dimmer_ = makeDimmer(KIND_SCREEN_DIMMER, "Options Controller (OPTIONS_LSPRITE_DIMMER)");
    background_ = makeScreenSprite(KIND_SCREEN_BACKGROUND, PICTURE, "Options Controller (OPTIONS_LSPRITE_BACKGROUND)",
                                   PARCHMENT_X, PARCHMENT_Y);
    for (int row = 0; row < ROW_COUNT; ++row) {
        const WidgetPlace minus = MinusPlace(row);
        const WidgetPlace plus = PlusPlace(row);
        // The minus button gets 2*row and the plus button 2*row+1; for example, the pointer speed
        // row (3) gets 6 and 7. GUICallback can then recover the row as index/2 and the direction
        // as index%2.
        sliderButtons_[2 * row] =
            std::make_unique<CGuiButton>(minus.x, minus.y, 2 * row, this, "slider_button_minusbase.png",
                                         "slider_button_minusshadow.png", "slider_button_minusrollover.png", nullptr,
                                         false, 0, 0);
        sliderButtons_[2 * row + 1] =
            std::make_unique<CGuiButton>(plus.x, plus.y, 2 * row + 1, this, "slider_button_plusbase.png",
                                         "slider_button_plusshadow.png", "slider_button_plusrollover.png", nullptr,
                                         false, 0, 0);
    }
    for (int row = 0; row < ROW_COUNT; ++row)
        sliders_[row] = std::make_unique<CGuiSlider>(SLIDER_X, ROW_Y[row]);
    for (int box = 0; box < BOX_COUNT; ++box)
        boxes_[box] = std::make_unique<CGuiCheckbox>(BOX_PLACES[box].x, BOX_PLACES[box].y, BOX_CALLBACKS[box], this);
    // This runs only after the sliders and boxes exist, because it writes into them.
    RefreshFromProfile();
    defaults_ = makeStripButton(DEFAULTS, CB_DEFAULTS, this, "krvl_button_defaulttext.png", false);
    controls_ = makeStripButton(CONTROLS, CB_CONTROLS, this, "krvl_button_controlstext.png", false);
    password_ = makeStripButton(PASSWORD, CB_PASSWORD, this, "krvl_button_passwordtext.png", false);
    back_ = makeStripButton(BACK, CB_BACK, this, "krvl_button_backmenutext.png", false);
    testSound_ = std::make_unique<SoundObject>("trampoline_rebound.ogg", false);
    CMousePointer::HideFor(-1);
    loaded_ = true;
}

void CControllerOptions::UnloadSprites()
{
    // The hourglass is shown even when nothing is loaded.
    CMousePointer::ShowHourglass(true);
    if (!loaded_)
        return;
    dimmer_.reset();
    background_.reset();
    for (auto& button : sliderButtons_)
        button.reset();
    defaults_.reset();
    controls_.reset();
    password_.reset();
    back_.reset();
    for (auto& box : boxes_)
        box.reset();
    for (auto& slider : sliders_)
        slider.reset();
    // The image is released by name after the background sprite that shows it has gone.
    CDraw::releaseImage(PICTURE);
    testSound_.reset();
    // Clearing the flag lets Pump reload the screen after a child closes.
    loaded_ = false;
}

void CControllerOptions::setMouseSpeedEnabled(bool enabled)
{
    // A free pointer greys the speed slider and disables its two buttons, 6 and 7.
    sliders_[ROW_MOUSE_SPEED]->SetGreyed(!enabled);
    for (int i : {2 * ROW_MOUSE_SPEED, 2 * ROW_MOUSE_SPEED + 1}) {
        if (enabled)
            sliderButtons_[i]->Enable();
        else
            sliderButtons_[i]->Disable();
    }
}

void CControllerOptions::RefreshFromProfile()
{
    CProfile& p = profile();
    sliders_[ROW_GAME_SPEED]->SetValue(p.GetPlaySpeed());
    sliders_[ROW_SOUND]->SetValue(p.GetSoundVolume());
    sliders_[ROW_MUSIC]->SetValue(p.GetMusicVolume());
    sliders_[ROW_MOUSE_SPEED]->SetValue(MouseSpeedStep(p.GetMouseSpeed()));
    // The speed row is enabled exactly when the free pointer is off.
    setMouseSpeedEnabled(!p.IsFreeMouse());
    boxes_[BOX_FREE_MOUSE]->SetChecked(p.IsFreeMouse());
    boxes_[BOX_FULLSCREEN]->SetChecked(p.IsFullscreen());
    boxes_[BOX_TUTORIALS]->SetChecked(p.GetPlayTutorials());
    boxes_[BOX_STORY]->SetChecked(p.GetShowStory());
    boxes_[BOX_STEP_COUNTER]->SetChecked(p.GetShowStepCounter());
}

void CControllerOptions::applyRow(int row)
{
    // The slider position is stored as it is for game speed and the volumes; for pointer speed it
    // goes through MOUSE_SPEEDS, so position 5 stores 1.0.
    int step = sliders_[row]->GetValue();
    CProfile& p = profile();
    switch (row) {
    case ROW_GAME_SPEED: p.SetPlaySpeed(step); break;
    case ROW_SOUND:
        p.SetSoundVolume(step);
        // A test sound plays after each change of the sound volume.
        testSound_->play();
        break;
    case ROW_MUSIC: p.SetMusicVolume(step); break;
    case ROW_MOUSE_SPEED: p.SetMouseSpeed(MOUSE_SPEEDS[step]); break;
    }
}

void CControllerOptions::stepSlider(int row, bool up)
{
    if (up)
        sliders_[row]->Increase();
    else
        sliders_[row]->Decrease();
    // The profile receives whatever value the slider holds after the step.
    applyRow(row);
}

void CControllerOptions::GUICallback(int index, int value, bool)
{
    CProfile& p = profile();
    // For example, index 5 gives row 2 (music), and 5 % 2 == 1 steps it up.
    if (index >= 0 && index < 2 * ROW_COUNT) {
        stepSlider(index / 2, index % 2 == 1);
        return;
    }
    switch (index) {
    case CB_FREE_MOUSE:
        p.SetFreeMouse(value != 0);
        // A checked free pointer (value not 0) greys the pointer speed row.
        setMouseSpeedEnabled(value == 0);
        break;
    case CB_FULLSCREEN: p.SetFullscreen(value != 0); break;
    case CB_STORY: p.SetShowStory(value != 0); break;
    case CB_STEP_COUNTER: p.SetShowStepCounter(value != 0); break;
    case CB_TUTORIALS: p.SetPlayTutorials(value != 0); break;
    case CB_DEFAULTS:
        // Settings are reset in the profile first, then the widgets are refreshed to show the
        // defaults.
        p.ResetSettings();
        RefreshFromProfile();
        break;
    case CB_CONTROLS: OpenControls(); break;
    case CB_PASSWORD: OpenPassword(); break;
    case CB_BACK:
        // The profile file is written before the exit code closes the screen.
        p.SaveProfile();
        SetExitCode(1);
        break;
    default: break;
    }
}

// The log names the child before it is made, so that what its making logs
// follows the line.
template <typename Child, typename... Args>
void CControllerOptions::openChild(const char* displayName, Args&&... args)
{
    LogLoadingController(displayName);
    child_ = std::make_unique<Child>(std::forward<Args>(args)...);
    // The child stays owned by child_ until Pump sees that it has closed.
    LoadController(child_.get());
}

void CControllerOptions::OpenControls()
{
    dimmer_->hide();
    CMousePointer::HideFor(-1);
    CRender::Render(true);
    // This screen's widgets and image are released while the child runs, and Pump reloads them
    // later.
    UnloadSprites();
    openChild<CControllerOptionsControls>("Options Controls");
}

void CControllerOptions::OpenPassword()
{
    dimmer_->hide();
    CMousePointer::HideFor(-1);
    CRender::Render(true);
    UnloadSprites();
    // The password screen starts with the profile's current password.
    openChild<CControllerOptionsPassword>("Options Password", profile().GetPassword());
}

void CControllerOptions::InputKey(bool released, int key)
{
    CMousePointer::HideFor(-1);
    // Escape writes the profile file before the key is passed on to the GUI.
    if (!released && key == SDLK_ESCAPE)
        profile().SaveProfile();
    InputGuiKey(this, released, key, true, true);
    InputScreenCapture(released, key);
}

void CControllerOptions::InputMouseMotion(int, int) { CMousePointer::Tick(); }

void CControllerOptions::InputMouseButton(bool released, bool left, bool, bool, bool)
{
    playEmptyClick(released, left);
}

void CControllerOptions::Pump()
{
    // When a child has closed, it is destroyed and this pump handles no input.
    if (TakeClosedChildId() != CONTROLLER_NONE) {
        child_.reset();
        // An exit code of 0 means this screen is staying open, so its sprites are loaded again.
        if (!loaded_ && GetExitCode() == 0)
            LoadSprites();
        CMousePointer::HideFor(-1);
        return;
    }
    ProcessInput();
    if (IsActive())
        CGuiButtonBase::UpdateAll();
}

int CControllerOptions::GetSliderValue(int row) const { return sliders_[row]->GetValue(); }

bool CControllerOptions::IsSliderGreyed(int row) const { return sliders_[row]->IsGreyed(); }

bool CControllerOptions::IsChecked(int box) const { return boxes_[box]->IsChecked(); }
