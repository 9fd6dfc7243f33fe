// The sizes the screens declare for their widgets' pictures are those of the
// pictures in the built archive: the tests click the middle of a declared
// place, and a picture drawn at another size would leave those clicks beside
// the button they mean.
#include "engine/ResourceArchive.h"
#include "screens/ControllerGame.h"
#include "screens/ControllerMain.h"
#include "screens/ControllerManager.h"
#include "screens/ControllerOptions.h"
#include "screens/ControllerOptionsControls.h"
#include "screens/ControllerMap.h"
#include "screens/ControllerProfiles.h"
#include "screens/ControllerScoreboard.h"
#include "screens/ControllerSetSelect.h"
#include "screens/ControllerTextEntryBase.h"
#include "screens/GuiButtonMapDot.h"
#include "screens/WidgetPlace.h"
#include "support/TestEnvironment.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace corvelle_test;

namespace {

// Pairs a picture's stored name in the interface archive with the size a screen declares for it;
// the test loads the picture and compares its width and height with that size.
struct PictureSize {
    const char* picture;
    WidgetSize size;
};

// Several pictures may share one declared size, such as both confirmation buttons or the four wide
// level-manager buttons, so each must match it exactly. The profile buttons take their sizes from
// the screen's place table, indexed by button. Every name listed here must be stored in the
// archive under exactly this name.
const PictureSize DECLARED[] = {
    {"krvl_button_base.png", STRIP_BUTTON},
    {"confirmation_buttonokaybase.png", CONFIRMATION_BUTTON},
    {"confirmation_buttoncancelbase.png", CONFIRMATION_BUTTON},
    {"story_buttonprevbase.png", STORY_BUTTON},
    {"story_buttonnextbase.png", STORY_BUTTON},
    {"story_buttondonebase.png", STORY_BUTTON},
    {"mainmenu_buttonbase.png", CControllerMain::MENU_BUTTON},
    {"profile_button_changebase.png", CControllerMain::CHANGE_PROFILE.size},
    {"slider_button_minusbase.png", CControllerOptions::SLIDER_BUTTON},
    {"slider_button_plusbase.png", CControllerOptions::SLIDER_BUTTON},
    {"checkbox_base.png", CControllerOptions::CHECK_BOX},
    {"optionscontrolsinputbase.png", CControllerOptionsControls::KEY_FIELD},
    {"profile_button_okaybase.png", CControllerTextEntryBase::PROFILE_DIALOG_BUTTON},
    {"profile_button_cancelbase.png", CControllerTextEntryBase::PROFILE_DIALOG_BUTTON},
    {"profile_button_upbase.png", CControllerProfiles::BUTTON_PLACES[CControllerProfiles::BUTTON_UP].size},
    {"profile_button_downbase.png", CControllerProfiles::BUTTON_PLACES[CControllerProfiles::BUTTON_DOWN].size},
    {"profile_button_selectbase.png", CControllerProfiles::BUTTON_PLACES[CControllerProfiles::BUTTON_SELECT].size},
    {"profile_button_deletebase.png", CControllerProfiles::BUTTON_PLACES[CControllerProfiles::BUTTON_DELETE].size},
    {"profile_button_renamebase.png", CControllerProfiles::BUTTON_PLACES[CControllerProfiles::BUTTON_RENAME].size},
    {"profile_button_addbase.png", CControllerProfiles::BUTTON_PLACES[CControllerProfiles::BUTTON_ADD].size},
    {"levelmanager_button_arrow1base.png", CControllerManager::ARROW},
    {"levelmanager_button_arrow2base.png", CControllerManager::ARROW},
    {"levelmanager_button_namebase.png", CControllerManager::SORT},
    {"levelmanager_button_datebase.png", CControllerManager::SORT},
    {"levelmanager_button_playbase.png", CControllerManager::LEVEL},
    {"levelmanager_button_removebase.png", CControllerManager::LEVEL},
    {"levelmanager_button_morelevelsbase.png", CControllerManager::WIDE},
    {"levelmanager_button_resetbase.png", CControllerManager::WIDE},
    {"levelmanager_button_mapbase.png", CControllerManager::WIDE},
    {"levelmanager_button_mainmenubase.png", CControllerManager::WIDE},
    {"lvlset_buttonregular_base.png", CControllerSetSelect::SET_BUTTON},
    {"lvlset_buttonadvanced_base.png", CControllerSetSelect::SET_BUTTON},
    {"lvlset_buttonkids_base.png", CControllerSetSelect::SET_BUTTON},
    {"map_buttonlevelset_base.png", CControllerMap::SET_BUTTON},
    {"map_buttonchangereset_base.png", CControllerMap::RESET_BUTTON},
    {"map_buttonhighscores_base.png", CControllerMap::SCORES_BUTTON},
    {"map_buttonlowerright_base.png", CControllerMap::LOWER_RIGHT_BUTTON},
    {"ingame_menubutton.tga", CControllerGame::MENU_BUTTON.size},
    {"hiscores_button_downloadbase.png", CControllerScoreboard::EXCHANGE.size},
    {"hiscores_button_submitbase.png", CControllerScoreboard::EXCHANGE.size},
    {"hiscores_button_regularbase.png", CControllerScoreboard::SET_REGULAR.size},
    {"hiscores_button_advancedbase.png", CControllerScoreboard::SET_ADVANCED.size},
    {"hiscores_button_kidsbase.png", CControllerScoreboard::SET_KIDS.size},
    {"mapdotregularincompletebase.png", CGuiButtonMapDot::DOT},
    {"mapdotregularlockedbase.png", CGuiButtonMapDot::DOT},
    {"star_base0.png", CGuiButtonMapDot::STAR},
};

// The pictures of the interface archive by name, as stored.
std::map<std::string, std::vector<unsigned char>> interfacePictures()
{
    // Starts empty; if the archive fails to open, the failure is recorded and the empty map is
    // returned, so every lookup in the test then fails as "not in the archive".
    std::map<std::string, std::vector<unsigned char>> pictures;
    ResourceArchive archive;
    if (!archive.open(resourceDir() + "/resource2.dat")) {
        ADD_FAILURE() << archive.error();
        return pictures;
    }
    // An entry that cannot be read is skipped. If two entries share a name, the later one replaces
    // the earlier.
    for (uint32_t i = 0; i < archive.count(); ++i) {
        ArchiveEntry entry;
        if (archive.entry(i, entry))
            pictures[entry.name] = std::move(entry.data);
    }
    return pictures;
}

// Takes the text after the last dot: "ingame_menubutton.tga" gives "tga". A name with no dot makes
// rfind return npos, and npos + 1 wraps to 0, so the whole name comes back.
std::string typeOf(const std::string& name) { return name.substr(name.rfind('.') + 1); }

} // namespace

TEST(WidgetPlaceTest, DeclaredSizesAreThoseOfTheBuiltPictures)
{
    const auto pictures = interfacePictures();
    for (const PictureSize& declared : DECLARED) {
        // Labels every failure below with the picture being checked, since the size comparisons
        // alone do not name it.
        SCOPED_TRACE(declared.picture);
        auto found = pictures.find(declared.picture);
        // An ASSERT returns from the whole test body, so once one picture is missing, the entries
        // after it go unchecked.
        ASSERT_NE(found, pictures.end()) << "not in the archive";
        std::string type = typeOf(declared.picture);
        const std::vector<unsigned char>& bytes = found->second;
        // The format type, taken from the name's ending, is passed to SDL_image along with the
        // bytes. The freesrc argument of 1 makes SDL_image close the memory stream whether or not
        // the load succeeds.
        SDL_Surface* picture =
            IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, type.data());
        // A picture that SDL_image cannot decode ends the test with SDL_image's own message.
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        // EXPECT rather than ASSERT, so a picture wrong in both width and height reports both and
        // the remaining entries are still checked.
        EXPECT_EQ(picture->w, declared.size.width);
        EXPECT_EQ(picture->h, declared.size.height);
        // Freed before the next entry, because each loop pass decodes a fresh surface.
        SDL_FreeSurface(picture);
    }
}
