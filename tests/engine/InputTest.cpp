// The event pump with real SDL events pushed onto the queue, dispatched to a
// screen that records what it hears.
#include "engine/Input.h"
#include "engine/Log.h"

#include "engine/DisplayFixture.h"

#include <string>
#include <vector>

using namespace corvelle_test;

namespace {

// This is a global because the button hook set in SetUp is a capture-free lambda and
// RecordingScreen has no link to the fixture. It points at heard_ only from the end of SetUp to
// the start of TearDown, and hear drops anything outside that span.
std::vector<std::string>* g_heard = nullptr;

void hear(const std::string& what)
{
    if (g_heard)
        g_heard->push_back(what);
}

std::string upDown(bool released)
{
    return released ? "up" : "down";
}

// Turns every callback into a short text, so a test compares one ordered list of strings.
class RecordingScreen : public CInputTarget
{
public:
    bool IsActive() const override { return active; }
    void SetExitCode(int code) override { hear("exit " + std::to_string(code)); }
    bool InputModKey(bool released, int key) override
    {
        hear("mod " + upDown(released) + " " + std::to_string(key));
        // Returning true marks the key as taken, so InputKey is not called. In SDL 1.2's
        // numbering, the span from SDLK_RSHIFT to SDLK_LALT holds the shift, control and alt keys.
        return key >= SDLK_RSHIFT && key <= SDLK_LALT;
    }
    void InputKey(bool released, int key) override
    {
        hear("key " + upDown(released) + " " + std::to_string(key));
        // Lets a test make the screen go inactive in the middle of a pump.
        if (closeOnKey)
            active = false;
    }
    void InputMouseMotion(int x, int y) override { hear("move " + std::to_string(x) + "," + std::to_string(y)); }
    void InputMouseButton(bool released, bool left, bool right, bool wheelUp, bool wheelDown) override
    {
        hear("button " + upDown(released) + (left ? " left" : "") + (right ? " right" : "") +
             (wheelUp ? " wheelup" : "") + (wheelDown ? " wheeldown" : ""));
    }

    bool active = true;
    bool closeOnKey = false;
};

SDL_Event keyEvent(bool released, int key, int mod = KMOD_NONE)
{
    // Zeroing first leaves every field a test does not set at zero.
    SDL_Event e = {};
    e.type = released ? SDL_KEYUP : SDL_KEYDOWN;
    e.key.state = released ? SDL_RELEASED : SDL_PRESSED;
    e.key.keysym.sym = static_cast<SDLKey>(key);
    e.key.keysym.mod = static_cast<SDLMod>(mod);
    return e;
}

SDL_Event motionEvent(int x, int y, int xrel, int yrel)
{
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    // SDL 1.2 keeps absolute positions unsigned and relative steps signed, so each cast matches
    // its field's width.
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    e.motion.xrel = static_cast<Sint16>(xrel);
    e.motion.yrel = static_cast<Sint16>(yrel);
    return e;
}

SDL_Event buttonEvent(bool released, int button)
{
    SDL_Event e = {};
    e.type = released ? SDL_MOUSEBUTTONUP : SDL_MOUSEBUTTONDOWN;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = released ? SDL_RELEASED : SDL_PRESSED;
    return e;
}

SDL_Event typedEvent(Uint8 type)
{
    SDL_Event e = {};
    e.type = type;
    return e;
}

class InputTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        // Logging is reset before the display comes up, so a channel enabled by another test does
        // not carry over.
        initLogChannels(false);
        DisplayTest::SetUp();
        SDL_Event stale;
        // Events left from display setup or another test are drained, so each pump sees only its
        // own.
        while (SDL_PollEvent(&stale)) {
        }
        // CInput's state is static and outlives each test, so pointer mode, speed, and both
        // integer and float positions are put back to known values.
        CInput::SetRelativeMouse(true);
        CInput::SetMouseSpeed(1.0f);
        CInput::SetMouseX(0);
        CInput::SetMouseY(0);
        CInput::SetMouseXf(0);
        CInput::SetMouseYf(0);
        CInput::SetFullscreenToggle(nullptr);
        CInput::SetMouseButtonHook([](bool released, bool dispatch) {
            hear("widgets " + upDown(released) + (dispatch ? " dispatch" : ""));
        });
        g_heard = &heard_;
    }

    void TearDown() override
    {
        // Cleared first, so no callback during teardown writes into heard_.
        g_heard = nullptr;
        CInput::SetMouseButtonHook(nullptr);
        CInput::SetFullscreenToggle(nullptr);
        DisplayTest::TearDown();
    }

    // All events are queued before a single ProcessEvents call, so the result shows the order and
    // filtering of one pass.
    std::vector<std::string> pump(std::vector<SDL_Event> events)
    {
        heard_.clear();
        for (SDL_Event& e : events)
            SDL_PushEvent(&e);
        CInput::ProcessEvents(&screen_);
        return heard_;
    }

    CInput input_;
    RecordingScreen screen_;
    std::vector<std::string> heard_;
};

using Heard = std::vector<std::string>;

} // namespace

// Every key is offered to InputModKey first and reaches InputKey only when that returns false.
// Ctrl on a Return press or Alt on a release changes nothing, and SDLK_UP is 273 in SDL 1.2.
TEST_F(InputTest, KeysReachTheModifierTrackingFirst)
{
    struct Case {
        SDL_Event event;
        Heard heard;
    } cases[] = {
        {keyEvent(false, SDLK_RETURN), {"mod down 13", "key down 13"}},
        {keyEvent(true, 'a'), {"mod up 97", "key up 97"}},
        {keyEvent(false, SDLK_RETURN, KMOD_LCTRL), {"mod down 13", "key down 13"}},
        {keyEvent(true, SDLK_RETURN, KMOD_LALT), {"mod up 13", "key up 13"}},
        {keyEvent(false, SDLK_UP), {"mod down 273", "key down 273"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pump({c.event}), c.heard);
    // For shift, control and alt the screen's InputModKey takes the key, so neither press nor
    // release reaches InputKey.
    for (int key = SDLK_RSHIFT; key <= SDLK_LALT; ++key) {
        std::string k = std::to_string(key);
        EXPECT_EQ(pump({keyEvent(false, key), keyEvent(true, key)}), (Heard{"mod down " + k, "mod up " + k})) << key;
    }
}

// A Return press with either Alt is taken before the screen sees it and calls the toggle once. The
// release still goes through both handlers.
TEST_F(InputTest, AltReturnTogglesFullScreenOncePerPress)
{
    int toggles = 0;
    CInput::SetFullscreenToggle([&toggles] { ++toggles; });
    EXPECT_EQ(pump({keyEvent(false, SDLK_RETURN, KMOD_LALT)}), Heard{});
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(pump({keyEvent(true, SDLK_RETURN, KMOD_LALT)}), (Heard{"mod up 13", "key up 13"}));
    EXPECT_EQ(pump({keyEvent(false, SDLK_RETURN, KMOD_RALT)}), Heard{});
    EXPECT_EQ(toggles, 2);
    CInput::SetFullscreenToggle(nullptr);
    EXPECT_EQ(pump({keyEvent(false, SDLK_RETURN, KMOD_LALT)}), Heard{}) << "taken even with nothing to toggle";
}

TEST_F(InputTest, FreePointerFollowsTheSystemPointer)
{
    // The second event repeats the position (10,20), so nothing is heard despite its relative
    // step: a move is reported only when the position changes.
    EXPECT_EQ(pump({motionEvent(10, 20, 10, 20), motionEvent(10, 20, 5, 5), motionEvent(799, 0, 0, 0)}),
              (Heard{"move 10,20", "move 799,0"}));
    EXPECT_EQ(CInput::GetMouseX(), 799);
    EXPECT_EQ(CInput::GetMouseY(), 0);
}

TEST_F(InputTest, APointerCapturedMovesOnFromWhereItWasFree)
{
    // While free, the pointer is placed at (384,259). Once captured, the step (10,5) is added to
    // that place, giving (394,264), and the absolute (400,300) is ignored.
    pump({motionEvent(384, 259, 0, 0)});
    CInput::SetRelativeMouse(false);
    EXPECT_EQ(pump({motionEvent(400, 300, 10, 5)}), (Heard{"move 394,264"}));
}

TEST_F(InputTest, CapturedPointerScalesAndClamps)
{
    struct Case {
        float speed;
        int startX, startY;
        int xrel, yrel;
        const char* heard; // empty: the event is ignored
        int x, y;
    } cases[] = {
        {2.0f, 5, 5, -3, 0, "move 0,5", 0, 5},
        {2.0f, 5, 5, 0, 0, "", 0, 0},
        {1.0f, 790, 590, 50, 50, "move 800,600", 800, 600},
        {0.5f, 10, 10, 3, -3, "move 11,8", 11, 8},
        {3.0f, 0, 600, 1, 100, "move 3,600", 3, 600},
    };
    CInput::SetRelativeMouse(false);
    EXPECT_FALSE(CInput::IsRelativeMouse());
    for (const Case& c : cases) {
        CInput::SetMouseSpeed(c.speed);
        CInput::SetMouseXf(c.startX);
        CInput::SetMouseYf(c.startY);
        CInput::SetMouseX(0);
        CInput::SetMouseY(0);
        // An empty heard string means no callback is expected.
        Heard expected = *c.heard ? Heard{c.heard} : Heard{};
        EXPECT_EQ(pump({motionEvent(400, 300, c.xrel, c.yrel)}), expected) << c.heard;
        EXPECT_EQ(CInput::GetMouseX(), c.x) << c.heard;
        EXPECT_EQ(CInput::GetMouseY(), c.y) << c.heard;
    }
    // Half steps add up: the float position keeps what the integer drops.
    CInput::SetMouseSpeed(0.5f);
    CInput::SetMouseXf(0);
    CInput::SetMouseYf(0);
    // The first step puts the float at 0.5 and the integer at 0. It is reported because the
    // integer position was still (3,600) from the last case. The second step reaches 1.0, giving
    // (1,0).
    EXPECT_EQ(pump({motionEvent(0, 0, 1, 0), motionEvent(0, 0, 1, 0)}), (Heard{"move 0,0", "move 1,0"}));
}

TEST_F(InputTest, ButtonsAndTheWheel)
{
    CInput::SetMouseX(12);
    CInput::SetMouseY(34);
    enableLogChannel(LOG_DEBUG);
    testing::internal::CaptureStdout();
    // Presses and releases of every button in one pump, plus an unknown button 9.
    Heard heard = pump({buttonEvent(false, SDL_BUTTON_LEFT), buttonEvent(true, SDL_BUTTON_LEFT),
                        buttonEvent(false, SDL_BUTTON_RIGHT), buttonEvent(true, SDL_BUTTON_RIGHT),
                        buttonEvent(false, SDL_BUTTON_MIDDLE), buttonEvent(true, SDL_BUTTON_MIDDLE),
                        buttonEvent(false, SDL_BUTTON_WHEELUP), buttonEvent(true, SDL_BUTTON_WHEELUP),
                        buttonEvent(false, SDL_BUTTON_WHEELDOWN), buttonEvent(true, SDL_BUTTON_WHEELDOWN),
                        buttonEvent(false, 9)});
    std::string log = testing::internal::GetCapturedStdout();
    // Left press and release go to the widgets hook with dispatch and then to the screen. Right
    // goes to the screen only. Middle and button 9 reach nobody, and the wheel is reported on
    // press only.
    EXPECT_EQ(heard, (Heard{"widgets down dispatch", "button down left", "widgets up dispatch", "button up left",
                            "button down right", "button up right", "button down wheelup", "button down wheeldown"}));
    // The debug channel logs the integer pointer position set above.
    EXPECT_NE(log.find("Mouse Location:  (12,34)\n"), std::string::npos) << log;
}

TEST_F(InputTest, ClosingTheWindowEndsTheProgramAndOtherEventsAreIgnored)
{
    // Joystick and user events are dropped, and SDL_QUIT sets exit code -1 on the screen.
    EXPECT_EQ(pump({typedEvent(SDL_JOYBUTTONDOWN), typedEvent(SDL_USEREVENT), typedEvent(SDL_QUIT)}),
              Heard{"exit -1"});
}

TEST_F(InputTest, AScreenThatBecameInactiveLeavesTheRestQueued)
{
    screen_.closeOnKey = true;
    // After 'a' makes the screen inactive, 'b' is taken from the queue but not delivered, and 'c'
    // stays queued. The loop checks IsActive only after taking the next event.
    EXPECT_EQ(pump({keyEvent(false, 'a'), keyEvent(false, 'b'), keyEvent(false, 'c')}),
              (Heard{"mod down 97", "key down 97"}));
    SDL_Event left;
    ASSERT_EQ(SDL_PollEvent(&left), 1);
    EXPECT_EQ(left.key.keysym.sym, 'c');
    EXPECT_EQ(SDL_PollEvent(&left), 0);
}

TEST_F(InputTest, RegainedFocusPutsTheWholeScreenOnDisplay)
{
    watchDisplayUpdates();
    SDL_Event lost = typedEvent(SDL_ACTIVEEVENT);
    // Losing focus sends no update.
    lost.active.gain = 0;
    lost.active.state = SDL_APPINPUTFOCUS;
    const uint32_t frame = CDraw::getFrame();
    EXPECT_EQ(pump({lost}), Heard{});
    EXPECT_TRUE(updates_.empty());

    // Gaining any of the three kinds of focus sends one update covering the whole screen.
    for (Uint8 state : {SDL_APPACTIVE, SDL_APPINPUTFOCUS, SDL_APPMOUSEFOCUS}) {
        updates_.clear();
        SDL_Event gained = typedEvent(SDL_ACTIVEEVENT);
        gained.active.gain = 1;
        gained.active.state = state;
        EXPECT_EQ(pump({gained}), Heard{});
        EXPECT_EQ(updates_, (std::vector<DirtyRect>{{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}})) << int(state);
    }
    // The full redraw is sent without advancing the frame counter.
    EXPECT_EQ(CDraw::getFrame(), frame);
}
