/*
 * Builds and tears down the shared text-entry dialog and decides its answer. BuildSprites composes
 * one image from a copy of the current screen, a dimmer, the panel and the centred prompt. It then
 * makes OK, Cancel and the text box from the Layout and puts them in the focus ring with Return
 * clicking. UnloadSprites undoes this behind the spritesLoaded_ guard and releases the composed
 * image. GUICallback turns Cancel into return value 0 and OK into 1 when the box holds more than
 * spaces, and GetEnteredText gives the text only after that OK.
 */
#include "screens/ControllerTextEntryBase.h"

#include "engine/Draw.h"
#include "engine/FontSystem.h"
#include "engine/Log.h"
#include "engine/MousePointer.h"
#include "engine/Sprite.h"
#include "screens/GuiButton.h"
#include "screens/GuiTextbox.h"
#include "screens/WidgetSprite.h"

namespace {

// Name of the composed image; BuildSprites creates it from the screen, and UnloadSprites releases
// it.
const char* const BASE_IMAGE = "baseTextEntryController.png";

// True when any character is not a space: "  a" gives true, while "   " and "" give false.
bool holdsNonSpace(const char* text)
{
    for (; *text; ++text)
        if (*text != ' ')
            return true;
    return false;
}

} // namespace

CControllerTextEntryBase::CControllerTextEntryBase(int id) : CControllerDialog(id) {}

CControllerTextEntryBase::~CControllerTextEntryBase()
{
    logMessage(LOG_DESTRUCT, "CControllerTextEntryBase:  Destroying CControllerTextEntryBase...\n");
    UnloadSprites();
}

void CControllerTextEntryBase::BuildSprites(const Layout& layout)
{
    // A copy of the screen as it is now, so the dialog sits over a dimmed picture of what lay
    // below.
    int base = CDraw::copyScreen(BASE_IMAGE);
    CDraw::drawImageOnto("dimmer.png", base, 0, 0);
    CDraw::drawImageOnto(layout.panelImage, base, layout.panelX, layout.panelY);
    CFontSystem::DrawString(layout.promptString, base, ALIGN_CENTRE, layout.promptWidth, layout.promptHeight,
                            layout.promptX, layout.promptY);
    // Made from the finished image at 0,0, so that it stands where the screen copy came from.
    background_ = makeWidgetSprite(KIND_SCREEN_DIMMER, BASE_IMAGE, layout.backgroundName, 0, 0, true);

    const Layout::Pictures& pictures = layout.pictures;
    okButton_ = std::make_unique<CGuiButton>(layout.ok.x, layout.ok.y, BUTTON_OK, this, pictures.okBase,
                                             pictures.okShadow, pictures.okRollover, pictures.okClick,
                                             layout.okIsDefault, 0, 0);
    cancelButton_ = std::make_unique<CGuiButton>(layout.cancel.x, layout.cancel.y, BUTTON_CANCEL, this,
                                                 pictures.cancelBase, pictures.cancelShadow, pictures.cancelRollover,
                                                 pictures.cancelClick, false, 0, 0);
    textbox_ = std::make_unique<CGuiTextbox>(layout.maxLength, layout.boxX, layout.boxY, pictures.textDx,
                                             pictures.textDy, pictures.textbox, "profilenternamecursor.png",
                                             layout.spaces, layout.punctuation, layout.lineBreaks);
    // The box is the ring's first stop, which TextboxHasFocus and FocusTextbox address as stop 0.
    SetRing({textbox_.get()}, {okButton_.get(), cancelButton_.get()}, ReturnKey::Click);
    CMousePointer::HideFor(-1);
    spritesLoaded_ = true;
}

void CControllerTextEntryBase::UnloadSprites()
{
    // The hourglass is shown before the guard, so it appears even when nothing is loaded.
    CMousePointer::ShowHourglass(true);
    if (!spritesLoaded_)
        return;
    // The ring is cleared before the widgets it points at are destroyed.
    ClearRing();
    background_.reset();
    okButton_.reset();
    cancelButton_.reset();
    textbox_.reset();
    CDraw::releaseImage(BASE_IMAGE);
    spritesLoaded_ = false;
}

void CControllerTextEntryBase::SetText(const char* text)
{
    if (textbox_)
        textbox_->SetText(text);
}

const char* CControllerTextEntryBase::GetEnteredText() const
{
    // Null after Cancel (return value 0), with no box, or with an empty text.
    if (GetReturnValue() == 0 || !textbox_ || textbox_->GetText()[0] == '\0')
        return nullptr;
    return textbox_->GetText();
}

void CControllerTextEntryBase::GUICallback(int index, int, bool)
{
    if (index == BUTTON_CANCEL) {
        SetReturnValue(0);
        SetExitCode(1);
    } else if (index == BUTTON_OK) {
        // OK with an empty text or only spaces keeps the dialog open and plays the empty click.
        if (textbox_ && holdsNonSpace(textbox_->GetText())) {
            SetReturnValue(1);
            SetExitCode(1);
        } else {
            PlaySound(InterfaceSound::EmptyClick);
        }
    }
}
