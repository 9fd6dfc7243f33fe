/*
 * Shows a modal message box over a dimmed screen. The title and body text are drawn once into a
 * copy of the parchment image. The box then offers one OK button for a notice, or OK and Cancel
 * for a question. A button press stores its answer (1 for yes, 0 for no) as the return value and
 * sets the exit code, which closes the box. The composed image is registered under a fixed name
 * and is released by the destructor once loading has finished.
 */
#include "screens/ControllerMessage.h"

#include "engine/Draw.h"
#include "engine/FontSystem.h"
#include "engine/Log.h"
#include "engine/MousePointer.h"
#include "engine/Sprite.h"
#include "screens/GuiButton.h"
#include "screens/ScreenParts.h"
#include "screens/WidgetSprite.h"

#include <SDL.h>

namespace {

constexpr const char* PANEL_IMAGE = "baseMessageController.png";
constexpr int PANEL_X = 150, PANEL_Y = 88;
constexpr int TITLE_W = 450, TITLE_H = 50, TITLE_Y = 50;
constexpr int BODY_W = 350, BODY_H = 120, BODY_Y = 200;
// The answers double as the buttons' callback indexes, so GUICallback can store the pressed index
// directly as the return value.
constexpr int ANSWER_NO = 0, ANSWER_YES = 1;

std::unique_ptr<CGuiButton> makeButton(CController* owner, const WidgetPlace& place, int callback, const char* kind,
                                       bool isDefault)
{
    // All three image names share one prefix plus the kind; for example, kind "okay" gives
    // confirmation_buttonokaybase.png, confirmation_buttonokayshadow.png and
    // confirmation_buttonokayroll.png.
    std::string base = std::string("confirmation_button") + kind;
    return std::make_unique<CGuiButton>(place.x, place.y, callback, owner, (base + "base.png").c_str(),
                                        (base + "shadow.png").c_str(), (base + "roll.png").c_str(), nullptr,
                                        isDefault, 0, 0);
}

} // namespace

CControllerMessage::CControllerMessage(int titleString, int bodyString, bool yesNo, const char* bodyArgument)
    : CController(CONTROLLER_MESSAGE), titleString_(titleString), bodyString_(bodyString), yesNo_(yesNo)
{
    // With no argument the list stays empty, so loadSprites passes all six body placeholders as
    // null.
    std::vector<std::string> arguments;
    if (bodyArgument)
        arguments.push_back(bodyArgument);
    loadSprites(titleString, bodyString, arguments);
}

CControllerMessage::CControllerMessage(int titleString, int bodyString, const std::vector<std::string>& bodyArguments)
    : CController(CONTROLLER_MESSAGE), titleString_(titleString), bodyString_(bodyString), yesNo_(false)
{
    loadSprites(titleString, bodyString, bodyArguments);
}

CControllerMessage::~CControllerMessage()
{
    logMessage(LOG_DESTRUCT, "CControllerMessage:  Destroying CControllerMessage...\n");
    CMousePointer::ShowHourglass(true);
    // The widgets and the composed image exist only after loadSprites has finished; the hourglass
    // is shown either way.
    if (!loaded_)
        return;
    dimmer_.reset();
    panel_.reset();
    okButton_.reset();
    cancelButton_.reset();
    // The panel image was registered under PANEL_IMAGE by CopyImage, so it is released by that
    // name, after the sprite that shows it.
    CDraw::releaseImage(PANEL_IMAGE);
}

void CControllerMessage::loadSprites(int titleString, int bodyString, const std::vector<std::string>& bodyArguments)
{
    if (loaded_)
        return;
    dimmer_ = makeDimmer(KIND_SCREEN_BACKGROUND, "Message Controller (MESSAGE_LSPRITE_DIMMER)");

    // Text is drawn into this new image rather than onto the screen, so the panel sprite shows it
    // with no further drawing.
    int image = CDraw::CopyImage("confirmation_parch.png", PANEL_IMAGE, 0);
    CDraw::drawImageOnto("parchment_confirmation.png", image, 180, 100);
    int width = CDraw::getImageWidth(image);
    if (titleString != NO_TEXT)
        CFontSystem::DrawString(titleString, image, ALIGN_CENTRE, TITLE_W, TITLE_H, (width - TITLE_W) / 2, TITLE_Y);
    if (bodyString != NO_TEXT) {
        // At most six arguments reach DrawString; extra ones are dropped and unused slots stay
        // null.
        const char* argument[6] = {};
        for (size_t i = 0; i < bodyArguments.size() && i < 6; ++i)
            argument[i] = bodyArguments[i].c_str();
        CFontSystem::DrawString(bodyString, image, ALIGN_CENTRE, BODY_W, BODY_H, (width - BODY_W) / 2, BODY_Y,
                                argument[0], argument[1], argument[2], argument[3], argument[4], argument[5]);
    }
    panel_ = makeWidgetSprite(KIND_SCREEN_PANEL, PANEL_IMAGE, "Message Controller (MESSAGE_LSPRITE_BACKGROUND)",
                              PANEL_X, PANEL_Y, true);

    // The default button answers Return when no button is focused: a
    // question defaults to Cancel, a notice to OK.
    if (yesNo_) {
        okButton_ = makeButton(this, QUESTION_OK, ANSWER_YES, "okay", false);
        cancelButton_ = makeButton(this, QUESTION_CANCEL, ANSWER_NO, "cancel", true);
    } else {
        okButton_ = makeButton(this, NOTICE_OK, ANSWER_YES, "okay", true);
    }
    CMousePointer::HideFor(-1);
    // This flag stops a second load and tells the destructor there is something to release.
    loaded_ = true;
}

void CControllerMessage::GUICallback(int index, int, bool)
{
    // Only the two answer buttons close the box; any other index resets the return value to No
    // without closing it.
    if (index == ANSWER_YES || index == ANSWER_NO) {
        SetReturnValue(index);
        SetExitCode(1);
    } else {
        SetReturnValue(ANSWER_NO);
    }
}

void CControllerMessage::InputKey(bool released, int key)
{
    CMousePointer::HideFor(-1);
    if (!released && key == SDLK_ESCAPE)
        SetReturnValue(yesNo_ ? ANSWER_NO : ANSWER_YES);
    InputGuiKey(this, released, key, true, true);
    InputScreenCapture(released, key);
}

void CControllerMessage::InputMouseMotion(int, int) { CMousePointer::Tick(); }

void CControllerMessage::InputMouseButton(bool released, bool left, bool, bool, bool)
{
    playEmptyClick(released, left);
}

void CControllerMessage::Pump()
{
    ProcessInput();
    // Buttons are updated only while this controller is active.
    if (IsActive())
        CGuiButtonBase::UpdateAll();
}
