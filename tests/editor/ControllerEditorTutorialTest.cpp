// The editor's note dialog: its OK and Cancel show the selector frame, the
// same still frame whether pointed at or pressed, as the other editor
// dialogs do.

#include "editor/ControllerEditorTutorial.h"
#include "engine/FontSystem.h"
#include "screens/DialogFixture.h"

#include <gtest/gtest.h>

using namespace corvelle_test;

namespace {

// Every picture the note dialog loads is registered as a 60 by 30 grey image, so the dialog and
// its buttons build from these stand-alone pictures; TearDown shuts the fonts down before the base
// fixture goes.
class EditorTutorialTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        CFontSystem::Init((resourceDir() + "/").c_str(), (resourceDir() + "/resource5.dat").c_str());
        registerDialogPictures();
        const Rgba grey{120, 120, 120, 255};
        for (const char* name : {"etutorialboxshadow.tga", "etutorialbox.jpg", "etutorial_blurb.jpg", "button_ok.tga",
                                 "button_cancel.tga", "profilenternamecursor.png", "button_ok_selector.tga",
                                 "button_cancel_selector.tga"})
            registerPicture(name, 60, 30, grey);
    }

    void TearDown() override
    {
        CFontSystem::Shutdown();
        WidgetTest::TearDown();
    }
};

} // namespace

TEST_F(EditorTutorialTest, APressedButtonKeepsItsSelectorStill)
{
    // The dialog opens with an empty note.
    CControllerEditorTutorial dialog("");
    screen.LoadController(&dialog);
    for (const WidgetPlace& place : {CControllerEditorTutorial::OK, CControllerEditorTutorial::CANCEL}) {
        // The pointer aims at the middle of each button's place.
        const int x = place.x + place.size.width / 2, y = place.y + place.size.height / 2;
        pointAt(x, y);
        CGuiButtonBase::SetMouseButton(true, true);
        CGuiButtonBase::UpdateAll();
        // {-1, -1} stays when no visible rollover sprite exists, which the assertion below
        // reports.
        std::pair<int, int> framed{-1, -1};
        for (const CSprite* pointed : spritesNamed("GUI Button Rollover"))
            if (!pointed->isHidden())
                framed = {pointed->getX(false), pointed->getY(false)};
        ASSERT_NE(framed.first, -1) << "the selector shows under the pointer";
        CGuiButtonBase::SetMouseButton(false, true); // pressed
        CGuiButtonBase::UpdateAll();
        bool seen = false;
        for (const CSprite* pressed : spritesNamed("GUI Button Click"))
            if (!pressed->isHidden()) {
                seen = true;
                // The click sprite must stand exactly where the rollover sprite stood under the
                // pointer.
                EXPECT_EQ(std::make_pair(pressed->getX(false), pressed->getY(false)), framed);
            }
        EXPECT_TRUE(seen) << "the selector shows while pressed";
    }
}
