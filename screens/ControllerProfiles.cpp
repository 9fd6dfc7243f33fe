/*
 * Runs the profile-selection screen: a panel with a heading, six buttons and a list of profile
 * names, sorted case-insensitively. Button, list and key input either choose a profile and close
 * the screen with exit code 1, or open a child controller: a message (delete question or notice)
 * or the name entry used for both renaming and adding. Before a child opens, the screen's own
 * sprites are unloaded. Pump then takes the closed child, applies a confirmed delete or the
 * entered name, and reloads the sprites. pending_, rename_ and selectedNumber_ carry the open
 * child's purpose from GUICallback to Pump.
 */
#include "screens/ControllerProfiles.h"

#include "engine/Draw.h"
#include "engine/FontSystem.h"
#include "engine/Log.h"
#include "engine/MousePointer.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "levels/Profile.h"
#include "screens/ControllerMessage.h"
#include "screens/ControllerTextEntries.h"
#include "screens/GuiButton.h"
#include "screens/GuiListbox.h"
#include "screens/ScreenParts.h"
#include "text/TextIds.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The panel is drawn onto a copy of its picture: the preloaded picture
// itself stays as it was.
const char* const PANEL_SOURCE = "profile_select_main.png";
// The working copy's name: UnloadSprites releases it, so each LoadSprites makes a fresh copy and
// draws the heading on it again.
const char* const PANEL = "baseProfiles.png";

// The buttons' picture names, in the order of CControllerProfiles::Buttons.
const char* const BUTTON_WORDS[] = {"up", "down", "select", "delete", "rename", "add"};
constexpr int LIST_COLUMN = 158;

// The unsigned char cast keeps std::toupper defined for bytes above 127, which a plain negative
// char would not be.
std::string upperCopy(const char* text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

CProfile& profile() { return *CController::GetProfile(); }

} // namespace

CControllerProfiles::CControllerProfiles() : CController(CONTROLLER_PROFILES) { LoadSprites(); }

CControllerProfiles::~CControllerProfiles()
{
    logMessage(LOG_DESTRUCT, "CControllerProfiles:  Destroying CControllerProfiles...\n");
    UnloadSprites();
}

// Insertion sort by upper-cased name: each name goes before the first already-placed number whose
// name compares greater, so equal names keep their index order. Example: "bob", "Al", "carl" gives
// [bob], then "AL" < "BOB" puts Al first, then nothing is greater than "CARL", so it goes last:
// Al, bob, carl.
std::vector<int> CControllerProfiles::SortedProfileNumbers()
{
    CProfile& p = profile();
    std::vector<int> numbers;
    for (int i = 0; i < p.GetProfileCount(); ++i) {
        std::string name = upperCopy(p.GetProfileName(i));
        auto at = std::find_if(numbers.begin(), numbers.end(), [&](int number) {
            return strcmp(upperCopy(p.GetProfileNameByNumber(number)).c_str(), name.c_str()) > 0;
        });
        // The stored value is the profile number looked up by name, not the index i; list rows,
        // selection and callbacks all deal in these numbers.
        numbers.insert(at, p.FindProfileNumber(p.GetProfileName(i)));
    }
    return numbers;
}

void CControllerProfiles::LoadSprites()
{
    // Pump calls this after every closed child, so a second call must do nothing.
    if (loaded_)
        return;
    int panel = CDraw::CopyImage(PANEL_SOURCE, PANEL, 0);
    CFontSystem::DrawString(TEXT_PROFILES_HEADING, panel, ALIGN_CENTRE, CDraw::getImageWidth(panel) - 40, 60, 15, 10);
    dimmer_ = makeDimmer(KIND_SCREEN_DIMMER, "Profile Controller (PROFILES_LSPRITE_DIMMER)");
    panel_ =
        makeScreenSprite(KIND_SCREEN_BACKGROUND, PANEL, "Profile Controller (PROFILES_LSPRITE_BACKGROUND)", 282, 100);
    // Button i reports callback index i, so BUTTON_WORDS must follow the Buttons enum order that
    // GUICallback switches on. Only the select button gets true in the isDefault position.
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        std::string prefix = std::string("profile_button_") + BUTTON_WORDS[i];
        buttons_[i] = std::make_unique<CGuiButton>(BUTTON_PLACES[i].x, BUTTON_PLACES[i].y, i, this,
                                                   (prefix + "base.png").c_str(), (prefix + "shadow.png").c_str(),
                                                   (prefix + "rollover.png").c_str(), nullptr, i == BUTTON_SELECT, 0, 0);
    }
    BuildList();
    CMousePointer::HideFor(-1);
    loaded_ = true;
}

void CControllerProfiles::BuildList()
{
    // The list is rebuilt on every load, so profiles added, renamed or deleted while a child was
    // open show up when the screen returns.
    list_ = std::make_unique<CGuiListbox>(LIST, this, LIST_LAYOUT);
    list_->AddColumn(LIST_COLUMN);
    for (int number : SortedProfileNumbers())
        list_->AddRow(number, {profile().GetProfileNameByNumber(number)});
    // The current profile's row starts selected.
    list_->SelectByValue(profile().GetCurrentProfileNumber());
    list_->ForceRefresh();
    list_->DumpRows();
}

void CControllerProfiles::UnloadSprites()
{
    // The hourglass is shown even when nothing is loaded and the call returns early.
    CMousePointer::ShowHourglass(true);
    if (!loaded_)
        return;
    dimmer_.reset();
    panel_.reset();
    for (auto& button : buttons_)
        button.reset();
    list_.reset();
    CDraw::releaseImage(PANEL);
    loaded_ = false;
}

// The profile is selected by the name that belongs to the number; exit code 1 then keeps Pump from
// reloading the sprites.
void CControllerProfiles::choose(int number)
{
    profile().SelectProfile(profile().GetProfileNameByNumber(number));
    SetExitCode(1);
}

void CControllerProfiles::GUICallback(int index, int value, bool dclick)
{
    switch (index) {
    case BUTTON_UP: list_->ScrollUp(false, false); break;
    case BUTTON_DOWN: list_->ScrollDown(false, false); break;
    case BUTTON_SELECT: choose(list_->GetSelectedRow()); break;
    // Delete and rename act on selectedNumber_, which only a single click in the list sets, not on
    // whatever row the keys have scrolled to.
    case BUTTON_DELETE:
        pending_ = PENDING_DELETE;
        OpenMessage(TEXT_DELETE_PLAYER_TITLE, TEXT_DELETE_PLAYER_BODY, true,
                    profile().GetProfileNameByNumber(selectedNumber_));
        break;
    case BUTTON_RENAME:
        rename_ = true;
        OpenProfileName();
        break;
    case BUTTON_ADD:
        rename_ = false;
        if (profile().CanAddProfile()) {
            OpenProfileName();
        } else {
            // PENDING_NOTICE makes Pump ignore the message's answer.
            pending_ = PENDING_NOTICE;
            OpenMessage(TEXT_NO_ROOM_TITLE, TEXT_NO_ROOM_BODY, false);
        }
        break;
    case LIST:
        // On a double click, value is the clicked row's profile number, chosen at once.
        if (dclick)
            choose(value);
        else
            selectedNumber_ = list_->GetSelectedRow();
        break;
    default: break;
    }
}

// child_ owns the child until Pump takes it back after it closes.
void CControllerProfiles::openChild(std::unique_ptr<CController> child, const char* displayName)
{
    LogLoadingController(displayName);
    child_ = std::move(child);
    LoadController(child_.get());
}

void CControllerProfiles::OpenProfileName()
{
    dimmer_->hide();
    CMousePointer::HideFor(-1);
    // One frame is rendered with the dimmer hidden before the sprites go away.
    CRender::Render(true);
    UnloadSprites();
    openChild(std::make_unique<CControllerProfileName>(), "Profile Name");
}

void CControllerProfiles::OpenMessage(int title, int body, bool question, const char* bodyArgument)
{
    CMousePointer::HideFor(-1);
    // nameEntered can open a notice from Pump while the sprites are still unloaded after the name
    // entry, when dimmer_ is empty.
    if (loaded_) {
        dimmer_->hide();
        CRender::Render(true);
        UnloadSprites();
    }
    openChild(std::make_unique<CControllerMessage>(title, body, question, bodyArgument), "Message");
}

void CControllerProfiles::nameEntered(const std::string& name)
{
    // The duplicate check compares names exactly, case included: "Bob" passes beside "bob" even
    // though the list sorts them as equal, and renaming a profile to its own name brings the
    // notice.
    CProfile& p = profile();
    // The entry box lets through only what a name may hold; the check here
    // keeps the header safe whatever reaches it.
    if (!CProfileBase::IsAcceptableName(name)) {
        pending_ = PENDING_NOTICE;
        OpenMessage(TEXT_NAME_REFUSED_TITLE, TEXT_NAME_REFUSED_BODY, false);
        return;
    }
    for (int i = 0; i < p.GetProfileCount(); ++i) {
        if (name == p.GetProfileName(i)) {
            pending_ = PENDING_NOTICE;
            OpenMessage(TEXT_NAME_TAKEN_TITLE, TEXT_NAME_TAKEN_BODY, false);
            return;
        }
    }
    // Rename replaces the name of the profile last clicked in the list; add creates a new one with
    // the given name.
    if (rename_)
        p.RenameProfile(p.GetProfileNameByNumber(selectedNumber_), name);
    else
        p.AddProfile(name);
}

void CControllerProfiles::InputKey(bool released, int key)
{
    CMousePointer::HideFor(-1);
    // Only presses move the list or press buttons; releases go just to the screen capture.
    if (!released) {
        switch (key) {
        case SDLK_UP:
        case SDLK_LEFT: list_->ScrollUp(false, false); break;
        case SDLK_DOWN:
        case SDLK_RIGHT: list_->ScrollDown(false, false); break;
        case SDLK_HOME: list_->ScrollUp(false, true); break;
        case SDLK_END: list_->ScrollDown(false, true); break;
        case SDLK_PAGEUP: list_->ScrollUp(true, false); break;
        case SDLK_PAGEDOWN: list_->ScrollDown(true, false); break;
        case SDLK_RETURN:
        case SDLK_SPACE: CGuiButtonBase::ClickAll(1); break;
        case SDLK_TAB: CGuiButtonBase::MoveFocus(false); break;
        default: break;
        }
    }
    InputScreenCapture(released, key);
}

void CControllerProfiles::InputMouseMotion(int, int) { CMousePointer::Tick(); }

void CControllerProfiles::InputMouseButton(bool released, bool left, bool, bool wheelUp, bool wheelDown)
{
    playEmptyClick(released, left);
    // While a child is open, list_ is empty, so the wheel is ignored.
    if (!loaded_)
        return;
    if (wheelUp)
        list_->ScrollUp(false, false);
    if (wheelDown)
        list_->ScrollDown(false, false);
}

void CControllerProfiles::Pump()
{
    // With no closed child, this is an ordinary frame: input, then button updates while the screen
    // is active.
    int closed = TakeClosedChildId();
    if (closed == CONTROLLER_NONE) {
        ProcessInput();
        if (IsActive())
            CGuiButtonBase::UpdateAll();
        return;
    }
    // Moving the child out empties child_, so a notice opened below can take its place.
    std::unique_ptr<CController> child = std::move(child_);
    if (closed == CONTROLLER_MESSAGE) {
        auto* message = static_cast<CControllerMessage*>(child.get());
        // A yes counts only for the delete question, never for a notice.
        if (message->GetAnswerYes() && pending_ == PENDING_DELETE)
            profile().DeleteProfile(profile().GetProfileNameByNumber(selectedNumber_));
        pending_ = PENDING_NONE;
    } else if (closed == CONTROLLER_TEXT_ENTRY) {
        auto* entry = static_cast<CControllerTextEntryBase*>(child.get());
        // The text is copied before the entry is destroyed; a cancel leaves text null and nothing
        // is applied.
        const char* text = entry->WasCancelled() ? nullptr : entry->GetEnteredText();
        std::string name = text ? text : "";
        // The entry is freed before nameEntered, which may put a notice into child_.
        child.reset();
        if (text) {
            nameEntered(name);
            if (child_)
                return; // the notice is open
        }
    }
    child.reset();
    // Reload unless a choice has set an exit code and the screen is closing.
    if (!loaded_ && GetExitCode() == 0)
        LoadSprites();
    CMousePointer::HideFor(-1);
}
