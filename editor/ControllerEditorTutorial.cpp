/*
 * Shows the panel for entering a tutorial note: a shadowed box with its text area and the OK and
 * Cancel art composed into one image, handed with a layout to BuildSprites. The constructor builds
 * it, fills in the starting text when one is given and focuses the textbox; GetText reads the
 * textbox back. The destructor unloads the sprites before releasing the three named images this
 * file creates.
 */
#include "editor/ControllerEditorTutorial.h"

#include "engine/Draw.h"
#include "engine/FontSystem.h"
#include "screens/GuiTextbox.h"
#include "text/TextIds.h"

namespace {

constexpr int PANEL_X = 105;
constexpr int PANEL_Y = 160;
constexpr int PANEL_W = 590;
const char* const PANEL_IMAGE = "editorTutorialPanel.png";
const char* const OK_BASE = "editor_button_okbase.png";
const char* const CANCEL_BASE = "editor_button_cancelbase.png";

} // namespace

CControllerEditorTutorial::CControllerEditorTutorial(const char* text)
{
    LoadSprites();
    // A null text leaves the textbox as BuildSprites made it.
    if (text)
        SetText(text);
    FocusTextbox();
}

CControllerEditorTutorial::~CControllerEditorTutorial()
{
    UnloadSprites();
    // Released only after UnloadSprites has removed the sprites built from them.
    for (const char* name : {PANEL_IMAGE, OK_BASE, CANCEL_BASE})
        CDraw::releaseImage(name);
}

std::string CControllerEditorTutorial::GetText() const
{
    // Empty text when there is no textbox.
    return GetTextbox() ? GetTextbox()->GetText() : "";
}

void CControllerEditorTutorial::LoadSprites()
{
    // A second call builds nothing, so the named images are created once per panel.
    if (SpritesLoaded())
        return;
    // The buttons' art is part of the panel: the buttons themselves only
    // show their frame under the pointer.
    CDraw::createImage(OK.size.width, OK.size.height, OK_BASE);
    CDraw::createImage(CANCEL.size.width, CANCEL.size.height, CANCEL_BASE);
    int panel = CDraw::CopyImage("etutorialboxshadow.tga", PANEL_IMAGE, 0);
    CDraw::drawImageOnto("etutorialbox.jpg", panel, 4, 4);
    CDraw::drawImageOnto("button_ok.tga", panel, 217, 233);
    CDraw::drawImageOnto("button_cancel.tga", panel, 282, 233);
    CFontSystem::DrawString(TEXT_OK, panel, ALIGN_CENTRE_MIDDLE, 46, 31, 217, 234);
    CFontSystem::DrawString(TEXT_CANCEL, panel, ALIGN_CENTRE_MIDDLE, 104, 31, 282, 234);

    Layout layout{PANEL_IMAGE,
                  PANEL_X,
                  PANEL_Y,
                  TEXT_NOTE_PROMPT,
                  PANEL_X + 35,
                  PANEL_Y + 18,
                  PANEL_W - 80,
                  50,
                  "Editor Tutorial Controller (TEXTENTRY_LSPRITE_BACKGROUND)",
                  MAX_LENGTH,
                  140,
                  226,
                  true,
                  true,
                  true,
                  OK,
                  CANCEL,
                  // Neither button is the default: Return breaks the line.
                  false};
    layout.pictures.textbox = "etutorial_blurb.jpg";
    layout.pictures.textDx = 9;
    layout.pictures.textDy = 11;
    layout.pictures.okBase = OK_BASE;
    layout.pictures.okShadow = nullptr;
    // The selector frames the button, still, whether pointed at or pressed.
    layout.pictures.okRollover = layout.pictures.okClick = "button_ok_selector.tga";
    layout.pictures.cancelBase = CANCEL_BASE;
    layout.pictures.cancelShadow = nullptr;
    layout.pictures.cancelRollover = layout.pictures.cancelClick = "button_cancel_selector.tga";
    // The pictures are filled in after the layout is made, so BuildSprites sees the textbox
    // picture and both buttons' frames.
    BuildSprites(layout);
}
