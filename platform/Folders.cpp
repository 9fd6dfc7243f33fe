/*
 * Finds the per-user data folder and the user level folder from environment variables and makes
 * them on disk, and offers helpers that list, find and open plain files in a folder. The data
 * folder is found lazily, the first time getProfileDirectory asks for it, and initDirectories
 * finds it afresh and also sets the level folder; until initDirectories has run,
 * getLevelsDirectory returns an empty string. The listing helpers use stat on each entry to skip
 * folders, and openPlainFile checks the file type only after a non-blocking open.
 */
#include "platform/Folders.h"

#include "platform/Diagnostics.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

std::string g_dataFolder;
std::string g_levelFolder;
bool g_dataResolved = false;

// A variable that is unset and one set to the empty string both give the fallback.
std::string environmentOr(const char* name, const std::string& fallback)
{
    const char* value = getenv(name);
    return value && *value ? std::string(value) : fallback;
}

// An empty path stays empty, so base + name is then a name relative to the working directory.
std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// Errors are logged before start-up reaches initDirectories, so the data
// folder is found (and made) on first use.
void resolveDataFolder()
{
    // The flag is set before the folders are made, so the lookup runs once per initDirectories.
    if (g_dataResolved)
        return;
    g_dataResolved = true;
    std::string home = environmentOr("HOME", "");
    std::string base = environmentOr("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share");
    // With neither XDG_DATA_HOME nor HOME set, the data folder is the relative "resource/".
    if (base.empty()) {
        g_dataFolder = "resource/";
    } else {
        g_dataFolder = withSlash(base) + "Vostrel Games/KRVL Data/";
    }
    // The result of makeFolders is not checked; the path is kept even when the folders could not
    // be made.
    makeFolders(g_dataFolder);
}

std::string resolveLevelFolder()
{
    std::string home = environmentOr("HOME", "");
    // With neither variable set, documents is empty and the level folder is relative to the
    // working directory.
    std::string documents = environmentOr("XDG_DOCUMENTS_DIR", home.empty() ? "" : home + "/Documents");
    return withSlash(documents) + "KRVL Levels/";
}

} // namespace

bool makeFolders(const std::string& path)
{
    // The search starts at index 1 so a leading "/" never yields the prefix "/". For "/a/b/" the
    // prefixes are "/a", "/a/b" and, when find returns npos, the whole "/a/b/"; an empty path
    // makes no folder and returns true.
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        // Any mkdir failure other than EEXIST stops the walk; the folders made before it stay.
        if (!prefix.empty() && mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

void initDirectories()
{
    // Clearing the flag makes the data folder be looked up again from the current environment.
    g_dataResolved = false;
    resolveDataFolder();
    g_levelFolder = resolveLevelFolder();
    makeFolders(g_levelFolder);
    debugLine("PROFILE DIRECTORY:  '%s'\n", g_dataFolder.c_str());
    debugLine("LEVELS DIRECTORY:   '%s'\n", g_levelFolder.c_str());
}

const char* getProfileDirectory()
{
    resolveDataFolder();
    return g_dataFolder.c_str();
}

const char* getLevelsDirectory()
{
    return g_levelFolder.c_str();
}

bool hasExtension(const std::string& name, const char* extension)
{
    const size_t length = strlen(extension);
    // The name must be strictly longer, so ".lvl" alone has no extension; "a.LVL" with ".lvl"
    // compares ".LVL" to ".lvl" and matches.
    return name.size() > length && strcasecmp(name.c_str() + name.size() - length, extension) == 0;
}

void GetFiles(std::vector<std::string>& out, const std::string& folder, const char* extension)
{
    std::vector<std::string> names;
    // An empty folder means the working directory; when it cannot be opened, out is still
    // replaced, with an empty list.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) {
        debugLine("GetFiles()   Unable to open directory '%s'\n", folder.c_str());
        out.swap(names);
        return;
    }
    const size_t extLength = strlen(extension);
    std::string base = withSlash(folder);
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (!hasExtension(name, extension))
            continue;
        struct stat info;
        // stat follows links; an entry that stat cannot read, or that is a folder, is skipped.
        if (stat((base + name).c_str(), &info) != 0 || S_ISDIR(info.st_mode))
            continue;
        // "a.lvl" and "a.LVL" are one name to the player; the first found
        // stands for both.
        std::string stem = name.substr(0, name.size() - extLength);
        if (std::find(names.begin(), names.end(), stem) == names.end())
            names.push_back(stem);
    }
    closedir(dir);
    out.swap(names);
}

std::string findFileWithExtension(const std::string& folder, const std::string& stem, const char* extension)
{
    const std::string base = withSlash(folder);
    const std::string exact = stem + extension;
    struct stat info;
    // The exact spelling is tried with stat alone, before any folder scan.
    if (stat((base + exact).c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return exact;
    std::string found;
    if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
        while (struct dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            // The stem must match exactly and only the extension's case may differ: for stem "a"
            // and ".lvl", "a.LVL" matches and "A.lvl" does not. The first match in folder order
            // wins.
            if (name.size() == exact.size() && name.compare(0, stem.size(), stem) == 0 &&
                hasExtension(name, extension) && stat((base + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
                found = name;
                break;
            }
        }
        closedir(dir);
    }
    return found;
}

FolderListing listPlainFiles(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    // Unlike GetFiles, an empty folder name is passed to opendir as it is.
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return FolderListing::NotOpened;
    std::string base = withSlash(folder);
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        struct stat info;
        if (name != "." && name != ".." && stat((base + name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // The sorted names stay in names even when closedir fails.
    return closedir(dir) == 0 ? FolderListing::Listed : FolderListing::NotClosed;
}

// Opened without waiting (a FIFO with no writer would hold the open for
// ever), then looked at: only a plain file is read.
FILE* openPlainFile(const std::string& path, const char* mode)
{
    // Any mode not starting with 'a' opens read-only; "a+b" gives read-write, append and create.
    const bool append = mode[0] == 'a';
    // O_NONBLOCK lets open return at once on a FIFO that has no writer.
    const int flags = (append ? O_RDWR | O_APPEND | O_CREAT : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = open(path.c_str(), flags, 0644);
    if (fd < 0)
        return nullptr;
    struct stat info;
    // F_SETFL replaces the status flags, so it clears O_NONBLOCK for a plain file while keeping
    // O_APPEND when appending.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, append ? O_APPEND : 0) != 0) {
        close(fd);
        // errno is set after close, so every refusal here reads as EINVAL.
        errno = EINVAL;
        return nullptr;
    }
    FILE* file = fdopen(fd, mode);
    if (!file)
        close(fd);
    return file;
}

std::string plainFileFailure(int error)
{
    // Any EINVAL is reported as a file that is not plain, whatever call set it.
    return error == EINVAL ? "it is not a plain file" : strerror(error);
}
