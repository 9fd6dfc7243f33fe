/*
 * Runs the editor's toolbox as a modal picker of one palette cell. Pump builds the sprites when
 * rebuild_ is set, after reading the mouse position, then processes input and moves the selector
 * and pointer sprites to the current cell and pointer. Keys, pointer and buttons only change
 * column_ and row_ or call close, which hides and frees the sprites, clears all held input, arms
 * rebuild_ and fresh_ for the next opening and sets the exit code; the cancel paths first rewrite
 * the selection. The selection outlives each opening.
 */
#include "editor/ControllerEditorPalette.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "levels/ElementCodes.h"
#include "screens/GuiButtonBase.h"

#include <SDL.h>

namespace {

constexpr int LAST_ROW_CANCELLED_BY_CLICK = 5; // the Test command

// Makes a shown sprite at a fixed place; the caller owns it through the returned pointer.
std::unique_ptr<CSprite> makeSprite(const char* name, const char* image, int kind, int x, int y)
{
    auto sprite = std::make_unique<CSprite>(kind, 0, false);
    sprite->setName(name);
    sprite->addFrame(image);
    sprite->setLocation(x, y, false);
    sprite->show(SPRITE_NO_LOCATION, SPRITE_NO_LOCATION);
    return sprite;
}

// Inclusive bounds one pixel inside the 6 x 9 grid, so the divisions in moveSelection stay in
// range: x 193 gives (193 - 192) / 68 = column 0, x 599 gives 407 / 68 = column 5, y 523 gives 458
// / 51 = row 8.
bool insideToolbox(int x, int y) { return x >= 193 && x <= 599 && y >= 66 && y <= 523; }

} // namespace

CControllerEditorPalette::CControllerEditorPalette() : CController(CONTROLLER_EDITOR_PALETTE)
{
    logMessage(LOG_CONSTRUCT, "CControllerEditorPalette:  Preloading sprites...\n");
    // The sprites are made when the toolbox opens (its pump).
    rebuild_ = true;
}

CControllerEditorPalette::~CControllerEditorPalette()
{
    logMessage(LOG_DESTRUCT, "CControllerEditorPalette:  Destroying CControllerEditorPalette...\n");
    deleteSprites();
}

void CControllerEditorPalette::makeSprites()
{
    dimmer_ = makeSprite("Palette - Background Dimmer", "dimmer.png", KIND_PALETTE_DIMMER, 0, 0);
    shadow_ = makeSprite("Palette - Toolbox Shadow", "editortoolbox_border.tga", KIND_PALETTE_SHADOW, 183, 56);
    toolbox_ = makeSprite("Palette - Toolbox", "editortoolbox_main.jpg", KIND_PALETTE_TOOLBOX, 187, 60);
    // The selector starts on the kept selection, the pointer where Pump last read the mouse.
    selector_ = makeSprite("Palette - Toolbox Selector", "toolboxselector.png", KIND_PALETTE_SELECTOR,
                           column_ * CELL_W + CELLS_X, row_ * CELL_H + CELLS_Y);
    pointer_ = makeSprite("Palette - Mouse Pointer", "mousepointer.tga", KIND_POINTER, pointerX_, pointerY_);
}

void CControllerEditorPalette::deleteSprites()
{
    dimmer_.reset();
    shadow_.reset();
    toolbox_.reset();
    selector_.reset();
    pointer_.reset();
}

void CControllerEditorPalette::SetSelection(int code)
{
    // An out-of-range code leaves the selection as it was; code 13 gives column 1, row 2.
    if (code < 0 || code >= COLUMNS * ROWS)
        return;
    column_ = code % COLUMNS;
    row_ = code / COLUMNS;
}

void CControllerEditorPalette::close()
{
    // Each sprite is hidden and the whole screen marked for redraw before the sprites are freed.
    for (auto* sprite : {&dimmer_, &shadow_, &toolbox_, &selector_, &pointer_})
        if (*sprite)
            (*sprite)->hide();
    CRender::InvalidateAll();
    deleteSprites();
    rebuild_ = true;
    // Held keys and buttons are cleared so a key still down at closing moves nothing when the
    // toolbox opens again.
    up_ = down_ = left_ = right_ = false;
    leftButton_ = rightButton_ = false;
    repeat_ = 0;
    fresh_ = true;
    SetExitCode(1);
}

// Escape never starts a command: any command becomes the eraser.
void CControllerEditorPalette::cancelByEscape()
{
    // Only cells in column 0 are replaced; any other cell stays selected.
    if (column_ == 0)
        SetSelection(EC_NONE);
    close();
}

// A click outside or a right click drops the top row (help and the tools
// that act on a cell) and the commands down to Test; Record, Play and Quit
// stay chosen and run as the toolbox closes.
void CControllerEditorPalette::cancelByClick()
{
    // Code 30 (row 5, column 0) is dropped, while code 36 (row 6, column 0) and every cell of
    // columns 1 to 5 below row 0 stay.
    if (row_ == 0 || (column_ == 0 && row_ <= LAST_ROW_CANCELLED_BY_CLICK))
        SetSelection(EC_NONE);
    close();
}

int CControllerEditorPalette::CodeOfKey(int key, bool alt)
{
    // Alt+Q and Alt+W give the same code; any other Alt combination selects nothing.
    if (alt) {
        switch (key) {
        case SDLK_a: return EC_CTRL_SAVE_AS;
        case SDLK_h: return EC_CTRL_HELP;
        case SDLK_l: return EC_CTRL_LOAD;
        case SDLK_n: return EC_CTRL_NEW;
        case SDLK_p: return EC_CTRL_PLAY;
        case SDLK_q: return EC_CTRL_EXIT;
        case SDLK_r: return EC_CTRL_RECORD;
        case SDLK_s: return EC_CTRL_SAVE;
        case SDLK_t: return EC_CTRL_TEST;
        case SDLK_w: return EC_CTRL_EXIT;
        default: return -1;
        }
    }
    // F1 to F8 step through the background cells: F3 gives EC_FIRST_BACKGROUND_CELL + 2 *
    // EC_BACKGROUND_CELL_STEP.
    if (key >= SDLK_F1 && key <= SDLK_F8)
        return EC_FIRST_BACKGROUND_CELL + EC_BACKGROUND_CELL_STEP * (key - SDLK_F1);
    if (key >= SDLK_1 && key <= SDLK_9) {
        // Digits 1 to 9 pick a 3 x 3 block: with six columns, 7, 8 and 9 are row 1, columns 1 to
        // 3, and 13 to 15 and 19 to 21 the same columns of rows 2 and 3.
        static const ElementCode digits[] = {7, 8, 9, 13, 14, 15, 19, 20, 21};
        return digits[key - SDLK_1];
    }
    switch (key) {
    case SDLK_BACKSPACE: return EC_NONE;
    case SDLK_COMMA: return EC_OBJECT_MBARREL;
    case SDLK_MINUS: return EC_DEVICE_TUBE_START;
    case SDLK_PERIOD: return EC_OBJECT_RMAGNET;
    case SDLK_EQUALS: return EC_DEVICE_TUBE_END;
    case SDLK_a: return EC_DEVICE_BUTTON_B;
    case SDLK_b: return EC_PALETTE_BOT;
    case SDLK_c: return EC_DEVICE_LTELEPORT_R;
    case SDLK_d: return EC_DEVICE_BUTTON_R;
    case SDLK_e: return EC_DEVICE_GATE_R;
    case SDLK_f: return EC_FREEZE_MODE;
    case SDLK_h: return EC_HEAT_MODE;
    case SDLK_i: return EC_TERRAIN_ICE;
    case SDLK_j: return EC_OBJECT_WCRATE;
    case SDLK_k: return EC_OBJECT_WBARREL;
    case SDLK_l: return EC_OBJECT_LMAGNET;
    case SDLK_m: return EC_OBJECT_MCRATE;
    case SDLK_o: return EC_TERRAIN_BRIDGE;
    case SDLK_p: return EC_LADDER;
    case SDLK_q: return EC_DEVICE_GATE_B;
    case SDLK_s: return EC_DEVICE_BUTTON_Y;
    case SDLK_t: return EC_TUTORIAL;
    case SDLK_u: return EC_TERRAIN_SAND;
    case SDLK_v: return EC_DEVICE_TRAMPOLINE;
    case SDLK_w: return EC_DEVICE_GATE_Y;
    case SDLK_x: return EC_DEVICE_LTELEPORT_Y;
    case SDLK_y: return EC_TERRAIN_GRASS;
    case SDLK_z: return EC_DEVICE_LTELEPORT_B;
    default: return -1;
    }
}

void CControllerEditorPalette::InputKey(bool released, int key)
{
    // Keys outside this code range only reach screen capture.
    if (key >= SDLK_BACKSPACE && key <= SDLK_F8) {
        switch (key) {
        // Arrow flags follow press and release; the moves themselves happen in Pump.
        case SDLK_UP: up_ = !released; break;
        case SDLK_DOWN: down_ = !released; break;
        case SDLK_LEFT: left_ = !released; break;
        case SDLK_RIGHT: right_ = !released; break;
        default:
            if (released)
                break;
            // Return and Space close with the selection as it stands; a mapped key only moves the
            // selection and leaves the toolbox open.
            if (key == SDLK_RETURN || key == SDLK_SPACE)
                close();
            else if (key == SDLK_ESCAPE)
                cancelByEscape();
            else if (int code = CodeOfKey(key, IsAltDown()); code >= 0)
                SetSelection(code);
            break;
        }
    }
    InputScreenCapture(released, key);
}

void CControllerEditorPalette::InputMouseMotion(int x, int y)
{
    pointerX_ = x;
    pointerY_ = y;
    // Dragging with the left button down moves the selector under the pointer; closing waits for
    // the release.
    if (leftButton_)
        moveSelection(false, false);
}

void CControllerEditorPalette::InputMouseButton(bool released, bool left, bool right, bool, bool)
{
    // Until a press arrives, a release is taken as the end of the opening click and dropped.
    if (released && fresh_)
        return;
    fresh_ = false;
    if (left) {
        leftButton_ = !released;
        // The press selects the cell under the pointer; the release selects it again and closes,
        // or cancels when the pointer is outside the toolbox.
        moveSelection(false, released);
    } else if (right) {
        rightButton_ = !released;
        // A right click cancels on its release, wherever the pointer is.
        if (released)
            cancelByClick();
    }
}

void CControllerEditorPalette::moveSelection(bool byKeys, bool click)
{
    if (byKeys) {
        // Opposite keys held together cancel out on that axis; movement stops at the edges instead
        // of wrapping.
        if (left_ != right_)
            column_ += left_ ? -1 : 1;
        if (up_ != down_)
            row_ += up_ ? -1 : 1;
        column_ = column_ < 0 ? 0 : column_ >= COLUMNS ? COLUMNS - 1 : column_;
        row_ = row_ < 0 ? 0 : row_ >= ROWS ? ROWS - 1 : row_;
        return;
    }
    if (insideToolbox(pointerX_, pointerY_)) {
        column_ = (pointerX_ - CELLS_X) / CELL_W;
        row_ = (pointerY_ - CELLS_Y) / CELL_H;
        if (click)
            close();
    } else if (click) {
        cancelByClick();
    }
}

void CControllerEditorPalette::Pump()
{
    if (rebuild_) {
        // The mouse is read before the sprites are made so the pointer sprite appears where the
        // pointer is now, not where it was at the last closing.
        pointerX_ = CInput::GetMouseX();
        pointerY_ = CInput::GetMouseY();
        makeSprites();
        rebuild_ = false;
    }
    ProcessInput();
    // Input may have closed the toolbox, which freed selector_ and pointer_; returning here keeps
    // them from being used.
    if (!IsActive() || GetExitCode() != 0)
        return;
    if (up_ || down_ || left_ || right_) {
        // The first frame with an arrow held moves at once, frames 2 to 4 only count, and from
        // frame 5 on every frame moves one cell.
        if (repeat_ == 0)
            moveSelection(true, false);
        if (repeat_ < 4)
            ++repeat_;
        else
            moveSelection(true, false);
    } else {
        repeat_ = 0;
    }
    selector_->setLocation(column_ * CELL_W + CELLS_X, row_ * CELL_H + CELLS_Y, false);
    pointer_->setLocation(pointerX_, pointerY_, false);
    CGuiButtonBase::UpdateAll();
}
