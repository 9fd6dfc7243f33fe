/*
 * Holds the concrete text-entry dialogs built on CControllerTextEntryBase: the profile name on a
 * small panel, and the online name and the password on one shared big-panel layout. Each
 * LoadSprites returns early once the base's sprites exist and otherwise hands a Layout to
 * BuildSprites. RefusalMarker is a hidden five-frame sprite that Restart shows at its first frame,
 * holds for HOLD_FRAMES pumps and then plays. The online-name dialog shows one from the start when
 * built as invalid, and the password dialog restarts its own after each wrong OK.
 */
#include "screens/ControllerTextEntries.h"

#include "engine/Sprite.h"
#include "levels/ProfileBase.h"
#include "screens/GuiTextbox.h"
#include "screens/WidgetSprite.h"
#include "text/TextIds.h"

#include <cstring>

namespace {
// Frame delay given to the marker's sprite; the marker stands at MARKER_X, MARKER_Y on whichever
// panel it appears.
constexpr int MARKER_FRAME_DELAY = 2;
constexpr int MARKER_X = 227, MARKER_Y = 215;

constexpr int NAME_LENGTH = 15;
// Passwords may be as long as the profile allows, while names are cut at NAME_LENGTH.
constexpr int PASSWORD_LENGTH = CProfileBase::PASSWORD_LENGTH_MAX;

// The big panel of the online name and the password: the prompt above the
// box, OK and Cancel below it.
CControllerTextEntryBase::Layout bigPanel(int prompt, const char* spriteName, int maxLength, bool spaces)
{
    // The fields follow Layout's order: panel at 212,205, prompt centred in a 300 by 60 area at
    // 227,240, box at 290,285, spaces as given, no punctuation or line breaks, and OK as the
    // default button.
    return {"profile_entername_mainbig.png",
            212,
            205,
            prompt,
            227,
            240,
            300,
            60,
            spriteName,
            maxLength,
            290,
            285,
            spaces,
            false,
            false,
            BIG_PANEL_OK,
            BIG_PANEL_CANCEL,
            true};
}

} // namespace

// ---- Profile name.

CControllerProfileName::CControllerProfileName() { LoadSprites(); }

CControllerProfileName::~CControllerProfileName() = default;

void CControllerProfileName::LoadSprites()
{
    if (SpritesLoaded())
        return;
    // Small panel at 283,369 with a 210 by 60 prompt at 293,379; a name of up to NAME_LENGTH
    // characters with spaces, in a box at 314,407, with OK as the default.
    BuildSprites({"profile_entername_mainsmall.png", 283, 369, TEXT_PROMPT_PROFILE_NAME, 293, 379, 210, 60,
                  "Profile Name Controller (PROFILENAME_LSPRITE_BACKGROUND)", NAME_LENGTH, 314, 407, true, false,
                  false, OK, CANCEL, true});
}

// ---- The refusal marker.

RefusalMarker::RefusalMarker(const char* framePrefix, bool shown)
    : sprite_(std::make_unique<CSprite>(KIND_SCREEN_BACKGROUND, MARKER_FRAME_DELAY, false))
{
    sprite_->setName("Text Entry Controller (ptrSInvalid)");
    sprite_->addFrames(framePrefix, 5, 0, ".png", 1);
    sprite_->setLocation(MARKER_X, MARKER_Y, false);
    // Starts hidden, and only Restart shows it, so a marker built with shown false stays out of
    // sight until the first refusal.
    sprite_->hide();
    if (shown)
        Restart();
}

RefusalMarker::~RefusalMarker() = default;

void RefusalMarker::Restart()
{
    // The animation is stopped and rewound, so a marker that was already fading shows its first
    // frame again and holds it for the full count.
    countdown_ = HOLD_FRAMES;
    sprite_->stopAnimation();
    sprite_->resetAnimation();
    showSprite(*sprite_);
}

void RefusalMarker::Pump()
{
    // Counts down only while a hold is running and starts the animation when the count reaches 0;
    // a count already at 0 stays there, so play runs once per Restart. With a hold of 3, play
    // starts on the third Pump.
    if (countdown_ >= 1 && --countdown_ == 0)
        sprite_->play(true);
}

bool RefusalMarker::IsShown() const { return !sprite_->isHidden(); }

// After Restart stops the animation this is false through the hold, and it turns true once the
// hold ends and play starts the sprite.
bool RefusalMarker::IsFading() const { return !sprite_->isStopped(); }

// ---- Online name.

CControllerScoreboardName::CControllerScoreboardName(bool invalid) : invalid_(invalid) { LoadSprites(); }

CControllerScoreboardName::~CControllerScoreboardName() { marker_.reset(); }

void CControllerScoreboardName::LoadSprites()
{
    if (SpritesLoaded())
        return;
    BuildSprites(bigPanel(TEXT_PROMPT_ONLINE_NAME, "Text Entry Controller (SCOREBOARDNAME_LSPRITE_BACKGROUND)",
                          NAME_LENGTH, true));
    // An online name refused earlier opens with the marker already showing and counting down.
    if (invalid_)
        marker_ = std::make_unique<RefusalMarker>("scoreboard_user_invalid", true);
}

void CControllerScoreboardName::PumpExtra()
{
    // The marker exists only when the dialog was built as invalid.
    if (marker_)
        marker_->Pump();
}

// ---- Password.

CControllerPassword::CControllerPassword(const char* expected)
    : CControllerTextEntryBase(CONTROLLER_PASSWORD), expected_(expected ? expected : "")
{
    LoadSprites();
}

CControllerPassword::~CControllerPassword() { marker_.reset(); }

void CControllerPassword::LoadSprites()
{
    if (SpritesLoaded())
        return;
    BuildSprites(bigPanel(TEXT_PROMPT_PASSWORD, "Text Entry Controller (PASSWORD_LSPRITE_BACKGROUND)", PASSWORD_LENGTH,
                          false));
    marker_ = std::make_unique<RefusalMarker>("password_invalid", false);
    // Set after BuildSprites has made the box; the box then draws one '*' per typed character.
    GetTextbox()->SetMasked(true);
}

// No null check is needed: LoadSprites always makes this dialog's marker.
void CControllerPassword::PumpExtra() { marker_->Pump(); }

void CControllerPassword::GUICallback(int index, int, bool)
{
    // Cancel answers 0 as the base does, but OK answers 1 only on an exact match and skips the
    // base's check for text other than spaces.
    if (index == BUTTON_CANCEL) {
        SetReturnValue(0);
        SetExitCode(1);
    } else if (index == BUTTON_OK) {
        if (strcmp(GetTextbox()->GetText(), expected_) == 0) {
            SetReturnValue(1);
            SetExitCode(1);
            return;
        }
        // A wrong password restarts the marker, clears the box and puts the focus back on it,
        // leaving the dialog open.
        marker_->Restart();
        GetTextbox()->SetText("");
        FocusTextbox();
    }
}
