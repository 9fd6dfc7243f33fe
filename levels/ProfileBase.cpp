#include "levels/ProfileBase.h"

#include "engine/ByteOrder.h"
#include "engine/Log.h"
#include "engine/Parameters.h"
#include "engine/Sound.h"
#include "engine/Strings.h"
#include "levels/FieldStream.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int32_t HEADER_RESERVED = 3600;
constexpr int NAME_FIELD_SIZE = 16;
constexpr long HEADER_ENTRY_SIZE = 4 + 2 * NAME_FIELD_SIZE;
constexpr size_t MORE_GAMES_FIELD_SIZE = 256;
// Far beyond any real use; keeps "last number + 1" from overflowing.
constexpr int32_t PROFILE_NUMBER_MAX = 999999;
const char* const FIRST_PROFILE_NAME = "PLAYER 1";

ProfileServices g_services;

// Damaged header entries logged one by one; the rest are counted.
constexpr int ENTRY_PROBLEMS_SHOWN = 10;

// The names of a profile list being read, each given once. A name already
// given comes back with the lowest " 2", " 3"... that none has, shortened
// to fit; the search goes on where it last stopped for that name, so a list
// of one name repeated a million times reads as fast as any other.
class NameBook
{
public:
    std::string take(const std::string& name)
    {
        std::string kept = name;
        if (names_.count(name)) {
            int& n = nextSuffix_.try_emplace(name, 2).first->second;
            do {
                std::string suffix = " " + std::to_string(n++);
                kept = name.substr(0, CProfileBase::NAME_LENGTH_MAX - suffix.size()) + suffix;
            } while (names_.count(kept));
        }
        names_.insert(kept);
        return kept;
    }

private:
    std::unordered_set<std::string> names_;
    std::unordered_map<std::string, int> nextSuffix_;
};

std::string headerFileName()
{
    char name[64];
    snprintf(name, sizeof name, "%sv%i.DAT", "INFO", CProfileBase::HEADER_VERSION);
    return name;
}

// Profile number n keeps its file under n + 1.
std::string profileFileName(long long number)
{
    char name[64];
    snprintf(name, sizeof name, "%s%lldv%i.DAT", "PROFILE", number + 1, CProfileBase::HEADER_VERSION);
    return name;
}

bool inRange(long long number) { return number >= 0 && number <= PROFILE_NUMBER_MAX; }

// The profile number of a file of this name, whether the list can hold it
// or not (an earlier version made numbers past the range); -1 for a name
// no version of the game gives a profile file.
long long anyProfileNumberOfFile(const std::string& fileName)
{
    const char prefix[] = "PROFILE";
    constexpr size_t DIGITS_MAX = 18;
    if (fileName.compare(0, sizeof prefix - 1, prefix) != 0)
        return -1;
    const char* digits = fileName.c_str() + sizeof prefix - 1;
    if (!isdigit(static_cast<unsigned char>(*digits)) || strspn(digits, "0123456789") > DIGITS_MAX)
        return -1;
    long long number = strtoll(digits, nullptr, 10) - 1;
    return number >= 0 && fileName == profileFileName(number) ? number : -1;
}

// The profile number whose file has this name, within the list's range;
// -1 for any other name.
int profileNumberOfFile(const std::string& fileName)
{
    long long number = anyProfileNumberOfFile(fileName);
    return inRange(number) ? static_cast<int>(number) : -1;
}

std::string profilePath(long long number) { return getProfileDirectory() + profileFileName(number); }

bool fileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A number within the range that neither the list nor a file on disk has,
// the lowest from `from` on, else the lowest below it; -1 when there is
// none.
template <typename List> int freeProfileNumber(const List& taken, int from)
{
    auto isFree = [&](int number) { return !taken.count(number) && !fileExists(profilePath(number)); };
    for (int number = std::max(from, 0); number <= PROFILE_NUMBER_MAX; ++number)
        if (isFree(number))
            return number;
    for (int number = 0; number < from && number <= PROFILE_NUMBER_MAX; ++number)
        if (isFree(number))
            return number;
    return -1;
}

// Gives the file of a number the list cannot hold to a number it can, so
// that the player's progress comes along. False when it could not be moved.
bool moveProfileFile(long long from, int to)
{
    const std::string source = profilePath(from), target = profilePath(to);
    if (AtomicFile::renameWithoutReplacing(source, target)) {
        logError(false, "Profile file '%s' moved to '%s'\n", source.c_str(), target.c_str());
        return true;
    }
    logError(false, "Profile file '%s' could not be moved to '%s': %s\n", source.c_str(), target.c_str(),
             strerror(errno));
    return false;
}

// A damaged file is set aside under a name no earlier copy has, never
// overwritten, so nothing is lost for good. Returns where it lies; empty
// when it could not be moved.
std::string keepAsBackup(const std::string& path)
{
    std::string backup = AtomicFile::moveToBackup(path);
    if (!backup.empty())
        logError(false, "Damaged profile data kept as '%s'\n", backup.c_str());
    else
        logError(false, "Damaged profile data could not be kept: '%s'\n", path.c_str());
    return backup;
}

// An entry of the list being read whose number cannot be used.
struct Homeless {
    int32_t number;
    bool repeated; // the number is an earlier entry's; else out of range
    std::string name;
    std::string onlineName;
};

// The name an entry of the list being read keeps; `renamed` when it had to
// change.
std::string keptName(NameBook& names, CappedErrorLog& problems, int number, const std::string& name, bool& renamed)
{
    if (!CProfileBase::IsAcceptableName(name)) {
        // A name no player could have typed (empty, blank, control or
        // high bytes): the player keeps his file under his number's.
        const std::string given = names.take("PLAYER " + std::to_string(number + 1));
        problems.report("Profile header entry %i: the name '%s' cannot be shown; kept as '%s'\n", number,
                        logReadable(name).c_str(), given.c_str());
        renamed = true;
        return given;
    }
    std::string kept = names.take(name);
    if (kept != name) {
        // Its own file is sound: the player keeps it under another name.
        problems.report("Profile header entry %i: the name '%s' is given twice; kept as '%s'\n", number,
                        name.c_str(), kept.c_str());
        renamed = true;
    }
    return kept;
}

// A player file to read, or null when there is none yet. One that is there
// but cannot be read (no right to, the disk fails, or it is a FIFO or other
// file that is not plain) is fatal: taken for missing, it would be written
// afresh over the player's data.
FILE* openPlayerFile(const std::string& path, const char* what)
{
    FILE* in = openPlainFile(path);
    if (!in && errno != ENOENT) {
        logError(false, "%s: %s\n", path.c_str(), plainFileFailure(errno).c_str());
        logError(true, "Cannot read %s: %s\n", what, path.c_str());
    }
    return in;
}

// Every profile file and the header are saved whole or not at all; failing
// to save is fatal, and the old file is then left as it was.
void saveAtomically(const std::string& path, const char* what, const std::function<void(FILE*)>& write)
{
    AtomicFile file(path);
    FILE* out = file.open();
    if (out)
        write(out);
    if (!out || !file.commit()) {
        logError(false, "%s: %s\n", path.c_str(), file.error().c_str());
        logError(true, "Cannot save %s: %s\n", what, path.c_str());
    }
}

int clampStep(int step)
{
    return std::clamp(step, 0, ProfileSettings::STEP_MAX);
}

std::string currentMoreGamesAddress()
{
    const char* url = GetMoreGamesURL();
    return url ? std::string(url).substr(0, MORE_GAMES_FIELD_SIZE) : std::string();
}

} // namespace

void setProfileServices(const ProfileServices& services)
{
    g_services = services;
}

const ProfileServices& profileServices()
{
    return g_services;
}

void ProfileSettings::clamp()
{
    soundVolume = clampStep(soundVolume);
    musicVolume = clampStep(musicVolume);
    gameSpeed = clampStep(gameSpeed);
    if (std::isnan(mouseSpeed))
        mouseSpeed = 1.0f;
    mouseSpeed = std::clamp(mouseSpeed, MOUSE_SPEED_MIN, MOUSE_SPEED_MAX);
}

CProfileBase::CProfileBase()
{
    logMessage(LOG_CONSTRUCT, "CProfile:  Creating CProfileBase...\n");
}

CProfileBase::~CProfileBase()
{
    logMessage(LOG_DESTRUCT, "CProfileBase:  Destroying CProfileBase...\n");
}

// ---------------------------------------------------------------------------
// The profile list

int CProfileBase::GetProfileCount() const
{
    return static_cast<int>(profiles_.size());
}

const char* CProfileBase::GetProfileName(int i) const
{
    if (i < 0 || i >= GetProfileCount())
        return nullptr;
    return std::next(profiles_.begin(), i)->second.name.c_str();
}

const CProfileBase::Entry* CProfileBase::entry(int number) const
{
    auto found = profiles_.find(resolve(number));
    return found == profiles_.end() ? nullptr : &found->second;
}

const char* CProfileBase::GetProfileNameByNumber(int number) const
{
    const Entry* profile = entry(number);
    if (!profile) {
        logError(true, "Unable to find profile name.\n");
        return nullptr;
    }
    return profile->name.c_str();
}

int CProfileBase::FindProfileNumber(const std::string& name) const
{
    for (const auto& [number, profile] : profiles_) {
        if (profile.name == name)
            return number;
    }
    logError(true, "Unable to find profile number.\n");
    return -1;
}

bool CProfileBase::SetCurrentProfileNumber(int number)
{
    if (!entry(number))
        return false;
    currentNumber_ = number;
    return true;
}

bool CProfileBase::nameInUse(const std::string& name, int exceptNumber) const
{
    for (const auto& [number, profile] : profiles_) {
        if (number != exceptNumber && profile.name == name)
            return true;
    }
    return false;
}

int CProfileBase::nextFreeNumber() const
{
    long long number = lastNumber_ + 1LL;
    while (fileExists(profilePath(number)))
        ++number;
    return inRange(number) ? static_cast<int>(number) : -1;
}

bool CProfileBase::CanAddProfile() const
{
    return nextFreeNumber() >= 0;
}

bool CProfileBase::IsAcceptableName(const std::string& name)
{
    if (name.empty() || name.size() > NAME_LENGTH_MAX)
        return false;
    bool printable = std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
    return printable && name.find_first_not_of(' ') != std::string::npos;
}

bool CProfileBase::AddProfile(const std::string& name)
{
    if (!IsAcceptableName(name) || nameInUse(name, -1)) {
        logMessage(LOG_WARNING, "CProfileBase::AddProfile()  Name refused:  '%s'\n", name.c_str());
        return false;
    }
    // A number the list could not hold would lose the player at the next
    // start.
    const int number = nextFreeNumber();
    if (number < 0) {
        logMessage(LOG_WARNING, "CProfileBase::AddProfile()  No profile number is left after %i\n", lastNumber_);
        return false;
    }
    keepCurrentProfile();
    lastNumber_ = number;
    currentNumber_ = lastNumber_;
    profiles_[currentNumber_] = Entry{name, ""};
    ResetBase();
    Reset();
    SaveHeader();
    return true;
}

void CProfileBase::SelectProfile(const char* name)
{
    if (name) {
        keepCurrentProfile();
        currentNumber_ = FindProfileNumber(std::string(name));
    }
    loadCurrentProfile();
}

// The player who makes way for another keeps what is not saved yet (a set
// just completed, the settings, where he stands on the map), unless he
// was just deleted.
void CProfileBase::keepCurrentProfile()
{
    if (profiles_.count(currentNumber_))
        SaveProfile();
}

bool CProfileBase::RenameProfile(std::string oldName, const std::string& newName)
{
    auto found = std::find_if(profiles_.begin(), profiles_.end(),
                              [&](const auto& item) { return item.second.name == oldName; });
    if (found == profiles_.end()) {
        logError(true, "Unable to find profile to rename.\n");
        return false;
    }
    if (!IsAcceptableName(newName) || nameInUse(newName, found->first)) {
        logMessage(LOG_WARNING, "CProfileBase::RenameProfile()  Name refused:  '%s'\n", newName.c_str());
        return false;
    }
    found->second.name = newName;
    SaveHeader();
    return true;
}

void CProfileBase::DeleteProfile(std::string name)
{
    auto found = std::find_if(profiles_.begin(), profiles_.end(),
                              [&](const auto& item) { return item.second.name == name; });
    if (found == profiles_.end()) {
        logError(true, "Unable to find profile to delete.\n");
        return;
    }
    bool wasCurrent = found->first == currentNumber_;
    profiles_.erase(found);
    if (wasCurrent) {
        if (profiles_.empty()) {
            AddProfile(FIRST_PROFILE_NAME);
        } else {
            auto first = std::min_element(profiles_.begin(), profiles_.end(), [](const auto& a, const auto& b) {
                return a.second.name < b.second.name;
            });
            SelectProfile(first->second.name.c_str());
        }
    }
    SaveHeader();
}

bool CProfileBase::HasOnlineName(int number) const
{
    const Entry* profile = entry(number);
    return profile && !profile->onlineName.empty();
}

const char* CProfileBase::GetOnlineName(int number) const
{
    const Entry* profile = entry(number);
    return profile ? profile->onlineName.c_str() : nullptr;
}

bool CProfileBase::SetOnlineName(const char* name)
{
    std::string text = name ? name : "";
    auto found = profiles_.find(currentNumber_);
    if (text.size() > NAME_LENGTH_MAX || found == profiles_.end())
        return false;
    found->second.onlineName = text;
    SaveHeader();
    return true;
}

void CProfileBase::SetPassword(const char* text)
{
    memset(password_, 0, sizeof password_);
    if (text)
        strncpy(password_, text, PASSWORD_LENGTH_MAX);
    SaveHeader();
}

// ---------------------------------------------------------------------------
// The header file

std::string CProfileBase::HeaderFilePath()
{
    return getProfileDirectory() + headerFileName();
}

bool CProfileBase::IsSavedFileName(const std::string& fileName)
{
    return fileName == headerFileName() || profileNumberOfFile(fileName) >= 0;
}

std::string CProfileBase::ProfileFilePath(int number) const
{
    return getProfileDirectory() + profileFileName(resolve(number));
}

void CProfileBase::ResetHeader()
{
    clearHeader();
    AddProfile(FIRST_PROFILE_NAME);
}

// A list with no player, no password and no current profile.
void CProfileBase::clearHeader()
{
    reserved_ = HEADER_RESERVED;
    lastNumber_ = -1;
    currentNumber_ = -1;
    memset(password_, 0, sizeof password_);
    profiles_.clear();
}

void CProfileBase::SaveHeader()
{
    SaveProfile();
    saveAtomically(HeaderFilePath(), "profile header", [this](FILE* out) { writeHeader(out); });
}

void CProfileBase::writeHeader(FILE* out) const
{
    ByteOrder::writeI32(HEADER_VERSION, out);
    ByteOrder::writeI32(reserved_, out);
    ByteOrder::writeI32(lastNumber_, out);
    ByteOrder::writeI32(cheaterStatus_, out);
    logMessage(LOG_DEBUG, "Cheater Status:  %04x\n", static_cast<unsigned>(cheaterStatus_));
    writeFixedText(password_, PASSWORD_FIELD_SIZE, out);
    logMessage(LOG_DEBUG, "Password Write:  '%s'\n", password_);
    ByteOrder::writeI32(currentNumber_, out);
    ByteOrder::writeI32(GetProfileCount(), out);
    for (const auto& [number, profile] : profiles_) {
        logMessage(LOG_PROFILES, "Header Save:  %i   %-20s   %-20s\n", number, profile.name.c_str(),
                   profile.onlineName.c_str());
        ByteOrder::writeI32(number, out);
        writeFixedText(profile.name, NAME_FIELD_SIZE, out);
        writeFixedText(profile.onlineName, NAME_FIELD_SIZE, out);
    }
}

void CProfileBase::LoadHeader()
{
    std::string path = HeaderFilePath();
    FILE* in = openPlayerFile(path, "profile header");
    if (!in) {
        startList();
        return;
    }
    bool damaged = readHeader(in);
    fclose(in);
    if (damaged) {
        DamageNote note;
        note.kind = DamageNote::LIST;
        note.playersKept = GetProfileCount();
        note.playersFound = offerBackProfileFiles();
        note.copyPath = keepAsBackup(path);
        damageNotes_.push_back(note);
    }
    if (profiles_.empty())
        AddProfile(FIRST_PROFILE_NAME);
    SelectProfile(nullptr);
    if (damaged)
        SaveHeader();
}

// Without a list: the first run, unless profile files are there already
// (the list was deleted or lost), which then make the list again.
void CProfileBase::startList()
{
    clearHeader();
    const int found = offerBackProfileFiles();
    if (found == 0) {
        logMessage(LOG_PROFILES, "Creating initial profile for PLAYER 1\n");
        AddProfile(FIRST_PROFILE_NAME);
        SelectProfile(nullptr);
        return;
    }
    DamageNote note;
    note.kind = DamageNote::MISSING_LIST;
    note.playersFound = found;
    damageNotes_.push_back(note);
    SelectProfile(nullptr);
    SaveHeader();
}

// Whatever the damage, every field and list entry that can be read whole is
// kept: a header of another version is read on as this one, a count that
// is negative or reaches past the file gives way to the whole entries the
// file holds. True when the header was damaged.
bool CProfileBase::readHeader(FILE* in)
{
    profiles_.clear();
    lastNumber_ = currentNumber_ = -1;
    memset(password_, 0, sizeof password_);
    FieldReader reader(in);
    int32_t version = reader.readI32();
    bool damaged = version != HEADER_VERSION;
    if (reader.ok() && damaged)
        logMessage(LOG_DEBUG, "Incompatible profile versions.  Rewriting...\n");
    int32_t reserved = reader.readI32();
    int32_t last = reader.readI32();
    int32_t status = reader.readI32();
    std::string password = reader.readBytes(PASSWORD_FIELD_SIZE);
    int32_t current = reader.readI32();
    int32_t count = reader.readI32();
    if (!reader.ok())
        return true; // cut before the list: the files on disk are all there is
    reserved_ = reserved;
    cheaterStatus_ = status;
    logMessage(LOG_DEBUG, "Cheater Read:  %x\n", static_cast<unsigned>(cheaterStatus_));
    memset(password_, 0, sizeof password_);
    memcpy(password_, password.data(), PASSWORD_LENGTH_MAX); // the last byte stays the terminator
    logMessage(LOG_DEBUG, "Password Read:  '%s'\n", password_);

    // Every whole entry is a player, whatever the count says: a count cut
    // short must not cost the players after it their names.
    const long wholeEntries = reader.remaining() / HEADER_ENTRY_SIZE;
    if (count != wholeEntries || reader.remaining() % HEADER_ENTRY_SIZE != 0)
        damaged = true; // a wrong count, or bytes after the list: they stay in the kept copy
    lastNumber_ = inRange(last) || last == -1 ? last : -1;
    std::map<int, Entry> entries;
    std::vector<Homeless> homeless;
    NameBook names;
    CappedErrorLog problems(ENTRY_PROBLEMS_SHOWN);
    for (long i = 0; i < wholeEntries; ++i) {
        int32_t number = reader.readI32();
        std::string name = reader.readFixedText(NAME_FIELD_SIZE).substr(0, NAME_LENGTH_MAX);
        std::string onlineName = reader.readFixedText(NAME_FIELD_SIZE).substr(0, NAME_LENGTH_MAX);
        logMessage(LOG_PROFILES, "Header Load:  %i   %-20s   %-20s\n", number, name.c_str(), onlineName.c_str());
        if (!inRange(number) || entries.count(number) > 0) {
            homeless.push_back(Homeless{number, entries.count(number) > 0, name, onlineName});
            damaged = true;
            continue;
        }
        bool renamed = false;
        entries[number] = Entry{keptName(names, problems, number, name, renamed), onlineName};
        damaged = damaged || renamed;
    }
    // An entry whose number no file can be reached by, or whose file is an
    // earlier entry's, keeps its name under a free number; a number past the
    // range, which an earlier version gave, brings its file along.
    for (const Homeless& entry : homeless) {
        const int highest = entries.empty() ? lastNumber_ : std::max(lastNumber_, entries.rbegin()->first);
        const int number = freeProfileNumber(entries, highest + 1);
        problems.report("Profile header entry %i '%s': its number is %s; kept as number %i\n", entry.number,
                        logReadable(entry.name).c_str(), entry.repeated ? "given twice" : "out of range", number);
        if (number < 0)
            continue;
        if (!entry.repeated && entry.number > PROFILE_NUMBER_MAX && fileExists(profilePath(entry.number)))
            moveProfileFile(entry.number, number);
        if (!entry.repeated && entry.number == current)
            current = number;
        bool renamed = false;
        entries[number] = Entry{keptName(names, problems, number, entry.name, renamed), entry.onlineName};
    }
    problems.summarize("damaged profile header entries");
    currentNumber_ = current;
    profiles_ = std::move(entries);
    settleList();
    return damaged;
}

// After damage to the list, every profile file on disk that the list does
// not name comes back into it under the name of its file's number
// ("PLAYER 3" for "PROFILE3v3.DAT"), so no player's progress is out of
// reach; the player can rename it. A file of a number past the list's
// range first moves to a free number. Returns how many came back.
int CProfileBase::offerBackProfileFiles()
{
    std::vector<std::string> files;
    listPlainFiles(getProfileDirectory(), files);
    NameBook names;
    for (const auto& [number, profile] : profiles_)
        names.take(profile.name);
    int found = 0;
    for (const std::string& file : files) {
        const long long fileNumber = anyProfileNumberOfFile(file);
        if (fileNumber < 0 || (inRange(fileNumber) && profiles_.count(static_cast<int>(fileNumber))))
            continue;
        int number = static_cast<int>(fileNumber);
        if (!inRange(fileNumber)) {
            number = freeProfileNumber(profiles_, lastNumber_ + 1);
            if (number < 0 || !moveProfileFile(fileNumber, number))
                continue;
        }
        std::string name = names.take("PLAYER " + std::to_string(number + 1));
        logError(false, "Profile file '%s' is back in the list as '%s'\n", file.c_str(), name.c_str());
        profiles_[number] = Entry{name, ""};
        ++found;
    }
    settleList();
    return found;
}

std::vector<CProfileBase::DamageNote> CProfileBase::TakeDamageNotes()
{
    std::vector<DamageNote> notes;
    notes.swap(damageNotes_);
    return notes;
}

// The list must hold together whatever the file said: no number is given
// twice, and the current profile is one of the list.
void CProfileBase::settleList()
{
    if (!profiles_.empty())
        lastNumber_ = std::max(lastNumber_, profiles_.rbegin()->first);
    if (!profiles_.count(currentNumber_))
        currentNumber_ = profiles_.empty() ? -1 : profiles_.begin()->first;
}

// ---------------------------------------------------------------------------
// The profile file

void CProfileBase::SaveProfile()
{
    saveAtomically(ProfileFilePath(-1), "profile", [this](FILE* out) {
        SaveBase(out);
        SaveData(out);
    });
}

void CProfileBase::SaveBase(FILE* out)
{
    settings_.moreGamesCopy = currentMoreGamesAddress();
    writeFixedText(settings_.moreGamesCopy, MORE_GAMES_FIELD_SIZE, out);
    writeFlag(true, out); // the copy is valid
    ByteOrder::writeI32(settings_.soundVolume, out);
    ByteOrder::writeI32(settings_.musicVolume, out);
    ByteOrder::writeI32(settings_.gameSpeed, out);
    writeFlag(settings_.fullscreen, out);
    writeFlag(settings_.extraFlag, out);
    writeFlag(settings_.freeMouse, out);
    writeFloat(settings_.mouseSpeed, out);
}

bool CProfileBase::LoadBase(FieldReader& in, ProfileSettings& settings)
{
    settings.moreGamesCopy = in.readFixedText(MORE_GAMES_FIELD_SIZE);
    in.readFlag(); // whether the copy is valid: nothing compares it
    settings.soundVolume = in.readI32();
    settings.musicVolume = in.readI32();
    settings.gameSpeed = in.readI32();
    settings.fullscreen = in.readFlag();
    settings.extraFlag = in.readFlag();
    settings.freeMouse = in.readFlag();
    settings.mouseSpeed = in.readFloat();
    settings.clamp();
    return in.ok();
}

void CProfileBase::loadCurrentProfile()
{
    std::string path = ProfileFilePath(-1);
    FILE* in = openPlayerFile(path, "profile");
    if (!in) {
        ResetBase();
        Reset();
        return;
    }
    ProfileSettings settings;
    FieldReader reader(in);
    bool whole = LoadBase(reader, settings) && LoadData(reader);
    fclose(in);
    if (!whole) {
        DamageNote note;
        note.kind = DamageNote::PROGRESS;
        const Entry* current = entry(-1);
        note.player = current ? current->name : "";
        note.copyPath = keepAsBackup(path);
        damageNotes_.push_back(note);
        ResetBase();
        Reset();
        return;
    }
    settings_ = settings;
    applyEffectsVolume();
    applyMusicVolume();
    applyDisplayMode();
    // A profile chosen while the game runs brings its own pointer settings;
    // at start-up they wait for the window and the input module.
    if (g_services.hasScreen && g_services.hasScreen())
        ApplyMouseSettings();
}

// ---------------------------------------------------------------------------
// Settings

void CProfileBase::applyEffectsVolume() const
{
    if (g_services.setEffectsVolume)
        g_services.setEffectsVolume(CSound::effectsVolumeForStep(settings_.soundVolume));
}

// Music follows the square of the step, so the low steps stay quiet.
void CProfileBase::applyMusicVolume() const
{
    if (g_services.setMusicVolume)
        g_services.setMusicVolume(CSound::musicVolumeForStep(settings_.musicVolume));
}

void CProfileBase::applyDisplayMode() const
{
    if (g_services.hasScreen && g_services.hasScreen() && g_services.toggleFullscreen)
        g_services.toggleFullscreen(true, settings_.fullscreen);
}

void CProfileBase::SetFullscreen(bool on)
{
    settings_.fullscreen = on;
    if (g_services.toggleFullscreen)
        g_services.toggleFullscreen(true, on);
}

void CProfileBase::ToggleFullscreen()
{
    SetFullscreen(!settings_.fullscreen);
}

void CProfileBase::SetMouseSpeed(float speed)
{
    settings_.mouseSpeed = speed;
    settings_.clamp();
    ApplyMouseSettings();
}

void CProfileBase::SetFreeMouse(bool on)
{
    settings_.freeMouse = on;
    ApplyMouseSettings();
}

void CProfileBase::ApplyMouseSettings() const
{
    logMessage(LOG_DEBUG, "CProfileBase::ApplyMouseSettings()  free pointer %i, speed %.2f\n", settings_.freeMouse ? 1 : 0,
               static_cast<double>(settings_.mouseSpeed));
    if (g_services.grabInput)
        g_services.grabInput(!settings_.freeMouse);
    if (g_services.setRelativeMouse)
        g_services.setRelativeMouse(settings_.freeMouse);
    if (g_services.setMouseSpeed)
        g_services.setMouseSpeed(settings_.mouseSpeed);
}

void CProfileBase::SetSoundVolume(int step)
{
    settings_.soundVolume = clampStep(step);
    applyEffectsVolume();
}

void CProfileBase::SetMusicVolume(int step)
{
    settings_.musicVolume = clampStep(step);
    applyMusicVolume();
}

void CProfileBase::SetPlaySpeed(int step)
{
    settings_.gameSpeed = clampStep(step);
}

void CProfileBase::DefaultSettings()
{
    ProfileSettings defaults;
    defaults.moreGamesCopy = settings_.moreGamesCopy;
    settings_ = defaults;
}

void CProfileBase::ResetBase()
{
    settings_ = ProfileSettings();
    settings_.moreGamesCopy = currentMoreGamesAddress();
}

void CProfileBase::ResetSettings()
{
    DefaultSettings();
    ResetOptions();
    applyEffectsVolume();
    applyMusicVolume();
    applyDisplayMode();
    // The defaults free the pointer: release a grab the old setting made.
    ApplyMouseSettings();
}
