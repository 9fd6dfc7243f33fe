/*
 * Turns the SDL event queue into calls on the current input target. CInput::ProcessEvents polls
 * events and dispatches each by type to the key, motion and button handlers. The pointer position,
 * mouse speed, pointer mode, full-screen callback and button hook live in one file-wide state,
 * `g`, that the handlers and the CInput accessors share. With `freePointer` set, motion events
 * give the position directly. Otherwise relative motion is scaled, summed in floats and clamped to
 * the screen.
 */
#include "engine/Input.h"

#include "engine/Draw.h"
#include "engine/Log.h"

#include <SDL.h>

namespace {

// mouseX and mouseY are what targets are told. mouseXf and mouseYf keep fractions when the pointer
// is not free, so slow speeds still add up: at speed 0.5, two steps of 1 give 0.5 and then 1.0, so
// mouseX reads 0 and then 1.
struct InputState {
    int mouseX = 0;
    int mouseY = 0;
    float mouseXf = 0.0f;
    float mouseYf = 0.0f;
    float mouseSpeed = 1.0f;
    bool freePointer = true;
    std::function<void()> toggleFullscreen;
    CInput::MouseButtonHook mouseButtonHook = nullptr;
};

InputState g;

float clampTo(float value, float high)
{
    // Both ends are inclusive, so the pointer can sit at SCREEN_WIDTH itself. A sum of -3 becomes
    // 0.
    return value < 0.0f ? 0.0f : (value > high ? high : value);
}

void setMouseButton(bool released)
{
    if (g.mouseButtonHook)
        g.mouseButtonHook(released, true);
}

void keyEvent(CInputTarget* screen, const SDL_KeyboardEvent& key, bool released)
{
    const int symbol = key.keysym.sym;
    // Pressing Alt+Return is consumed even when no toggle is set: the target never sees it.
    // Releasing Return still reaches the target.
    if (!released && symbol == SDLK_RETURN && (key.keysym.mod & KMOD_ALT)) {
        if (g.toggleFullscreen)
            g.toggleFullscreen();
        return;
    }
    // The target first gets the key as a modifier, and it gets InputKey only when InputModKey
    // returns false.
    if (!screen->InputModKey(released, symbol))
        screen->InputKey(released, symbol);
}

void motionEvent(CInputTarget* screen, const SDL_MouseMotionEvent& motion)
{
    if (g.freePointer) {
        // A motion event that ends where the pointer already is tells the target nothing.
        if (motion.x == g.mouseX && motion.y == g.mouseY)
            return;
        g.mouseX = motion.x;
        g.mouseY = motion.y;
    } else {
        if (motion.xrel == 0 && motion.yrel == 0)
            return;
        // With mouseXf at 10.0, xrel 3 and speed 1.5, the sum is 14.5, so mouseX becomes 14.
        g.mouseXf = clampTo(g.mouseXf + motion.xrel * g.mouseSpeed, SCREEN_WIDTH);
        g.mouseYf = clampTo(g.mouseYf + motion.yrel * g.mouseSpeed, SCREEN_HEIGHT);
        g.mouseX = static_cast<int>(g.mouseXf);
        g.mouseY = static_cast<int>(g.mouseYf);
    }
    screen->InputMouseMotion(g.mouseX, g.mouseY);
}

void buttonPressed(CInputTarget* screen, int button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        // The hook hears of the left button before the target does.
        setMouseButton(false);
        screen->InputMouseButton(false, true, false, false, false);
        break;
    case SDL_BUTTON_MIDDLE: logMessage(LOG_DEBUG, "Mouse Location:  (%i,%i)\n", g.mouseX, g.mouseY); break;
    case SDL_BUTTON_RIGHT: screen->InputMouseButton(false, false, true, false, false); break;
    case SDL_BUTTON_WHEELUP: screen->InputMouseButton(false, false, false, true, false); break;
    case SDL_BUTTON_WHEELDOWN: screen->InputMouseButton(false, false, false, false, true); break;
    }
}

// Only left and right releases are passed on; middle and wheel releases are dropped.
void buttonReleased(CInputTarget* screen, int button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        setMouseButton(true);
        screen->InputMouseButton(true, true, false, false, false);
        break;
    case SDL_BUTTON_RIGHT: screen->InputMouseButton(true, false, true, false, false); break;
    }
}

void dispatch(CInputTarget* screen, const SDL_Event& event)
{
    switch (event.type) {
    case SDL_ACTIVEEVENT:
        // When the window regains focus, the screen is presented again.
        if (event.active.gain)
            CDraw::present(false, false);
        break;
    case SDL_KEYDOWN: keyEvent(screen, event.key, false); break;
    case SDL_KEYUP: keyEvent(screen, event.key, true); break;
    case SDL_MOUSEMOTION: motionEvent(screen, event.motion); break;
    case SDL_MOUSEBUTTONDOWN: buttonPressed(screen, event.button.button); break;
    case SDL_MOUSEBUTTONUP: buttonReleased(screen, event.button.button); break;
    case SDL_QUIT: screen->SetExitCode(-1); break;
    }
}

} // namespace

CInput::CInput()
{
    SDL_EnableUNICODE(0);
}

void CInput::ProcessEvents(CInputTarget* screen)
{
    if (!screen)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Once the target turns inactive, the events still queued stay in SDL's queue for a later
        // call.
        if (!screen->IsActive())
            return;
        dispatch(screen, event);
    }
}

int CInput::GetMouseX() { return g.mouseX; }
int CInput::GetMouseY() { return g.mouseY; }
void CInput::SetMouseX(int x) { g.mouseX = x; }
void CInput::SetMouseY(int y) { g.mouseY = y; }
void CInput::SetMouseXf(int x) { g.mouseXf = static_cast<float>(x); }
void CInput::SetMouseYf(int y) { g.mouseYf = static_cast<float>(y); }
void CInput::SetMouseSpeed(float factor) { g.mouseSpeed = factor; }
bool CInput::IsRelativeMouse() { return g.freePointer; }
void CInput::SetRelativeMouse(bool freePointer)
{
    // A pointer captured moves on from where it stood when free.
    if (g.freePointer && !freePointer) {
        g.mouseXf = static_cast<float>(g.mouseX);
        g.mouseYf = static_cast<float>(g.mouseY);
    }
    g.freePointer = freePointer;
}
void CInput::SetFullscreenToggle(std::function<void()> toggle) { g.toggleFullscreen = std::move(toggle); }
void CInput::SetMouseButtonHook(MouseButtonHook hook) { g.mouseButtonHook = hook; }
