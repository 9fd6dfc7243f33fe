#include "platform/AtomicFile.h"

#include "platform/Folders.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

long g_failAfter = -1;

// A stream over a file descriptor that can be told to fail part-way, so the
// failure paths of every saver can be tested.
struct Cookie {
    int fd;
    long budget;
};

ssize_t cookieWrite(void* raw, const char* data, size_t size)
{
    Cookie* cookie = static_cast<Cookie*>(raw);
    size_t allowed = size;
    if (cookie->budget >= 0) {
        if (cookie->budget == 0) {
            errno = ENOSPC;
            return -1;
        }
        if (static_cast<long>(size) > cookie->budget)
            allowed = static_cast<size_t>(cookie->budget);
    }
    size_t done = 0;
    while (done < allowed) {
        ssize_t n = write(cookie->fd, data + done, allowed - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return done ? static_cast<ssize_t>(done) : -1;
        }
        done += static_cast<size_t>(n);
    }
    if (cookie->budget >= 0)
        cookie->budget -= static_cast<long>(done);
    return static_cast<ssize_t>(done);
}

int cookieClose(void* raw)
{
    Cookie* cookie = static_cast<Cookie*>(raw);
    int result = fsync(cookie->fd);
    if (close(cookie->fd) != 0)
        result = -1;
    delete cookie;
    return result;
}

const char TEMPORARY_MARK[] = ".tmp";
constexpr size_t TEMPORARY_SUFFIX = 6; // mkstemp's XXXXXX

// The name a temporary file of ours stands in for; empty when the file is
// not one.
std::string savedNameOf(const std::string& file)
{
    const size_t mark = sizeof TEMPORARY_MARK - 1;
    if (file.size() <= mark + TEMPORARY_SUFFIX)
        return "";
    const size_t at = file.size() - TEMPORARY_SUFFIX - mark;
    if (file.compare(at, mark, TEMPORARY_MARK) != 0)
        return "";
    for (size_t i = at + mark; i < file.size(); ++i)
        if (!isalnum(static_cast<unsigned char>(file[i])))
            return "";
    return file.substr(0, at);
}

// Whether the path still names the open file: a file removed (and perhaps
// made again) since it was opened does not.
bool stillNamed(int fd, const std::string& path)
{
    struct stat open, named;
    return fstat(fd, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// Removes a temporary file unless a live process holds its lock; the lock
// taken here keeps the file from being claimed while it goes.
bool removeIfStale(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool stale = flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path);
    const bool removed = stale && unlink(path.c_str()) == 0;
    close(fd);
    return removed;
}

} // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {}

AtomicFile::~AtomicFile()
{
    discard();
}

// A cleaner may take the new file for a leftover in the moment between
// mkstemp and flock: once the lock is held, the file is checked to be
// still there, and made afresh when it is not.
int AtomicFile::makeLockedTemporary()
{
    constexpr int TRIES = 5;
    for (int i = 0; i < TRIES; ++i) {
        tempPath_ = path_ + ".tmpXXXXXX";
        int fd = mkostemp(tempPath_.data(), O_CLOEXEC);
        if (fd < 0) {
            error_ = strerror(errno);
            break;
        }
        if (flock(fd, LOCK_EX) == 0 && stillNamed(fd, tempPath_)) {
            lockFd_ = fcntl(fd, F_DUPFD_CLOEXEC, 0);
            if (lockFd_ >= 0)
                return fd;
            error_ = strerror(errno);
            close(fd);
            unlink(tempPath_.c_str());
            break;
        }
        close(fd);
        error_ = "the temporary file was removed while it was made";
    }
    tempPath_.clear();
    return -1;
}

void AtomicFile::releaseLock()
{
    if (lockFd_ >= 0)
        close(lockFd_);
    lockFd_ = -1;
}

FILE* AtomicFile::open()
{
    discard();
    int fd = makeLockedTemporary();
    if (fd < 0)
        return nullptr;
    fchmod(fd, 0644);
    cookie_io_functions_t functions = {nullptr, cookieWrite, nullptr, cookieClose};
    stream_ = fopencookie(new Cookie{fd, g_failAfter}, "wb", functions);
    if (!stream_) {
        error_ = strerror(errno);
        close(fd);
        unlink(tempPath_.c_str());
        tempPath_.clear();
        releaseLock();
    }
    return stream_;
}

bool AtomicFile::commit()
{
    if (!stream_)
        return false;
    // errno keeps the first failure's cause: a failed write shows in ferror,
    // and the close after it must not overwrite the cause.
    errno = 0;
    bool ok = fflush(stream_) == 0 && !ferror(stream_);
    int cause = errno;
    ok = (fclose(stream_) == 0) && ok;
    cause = cause ? cause : errno;
    stream_ = nullptr;
    if (ok && rename(tempPath_.c_str(), path_.c_str()) != 0) {
        ok = false;
        cause = errno;
    }
    if (!ok) {
        error_ = cause ? strerror(cause) : "the file could not be written whole";
        unlink(tempPath_.c_str());
    }
    tempPath_.clear();
    releaseLock();
    return ok;
}

void AtomicFile::discard()
{
    if (stream_) {
        fclose(stream_);
        stream_ = nullptr;
    }
    if (!tempPath_.empty()) {
        unlink(tempPath_.c_str());
        tempPath_.clear();
    }
    releaseLock();
}

void AtomicFile::failAfterBytesForTesting(long bytes)
{
    g_failAfter = bytes;
}

int AtomicFile::removeLeftovers(const std::string& folder, const std::function<bool(const std::string&)>& savedHere)
{
    std::vector<std::string> files;
    listPlainFiles(folder, files);
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    int removed = 0;
    for (const std::string& file : files) {
        std::string saved = savedNameOf(file);
        if (!saved.empty() && savedHere(saved) && removeIfStale(prefix + file))
            ++removed;
    }
    return removed;
}

bool AtomicFile::renameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot refuse to replace: look first.
    struct stat taken;
    if (stat(to.c_str(), &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

std::string AtomicFile::moveToBackup(const std::string& path)
{
    constexpr int COPIES_MAX = 100000;
    for (int n = 1; n <= COPIES_MAX; ++n) {
        std::string backup = path + ".bak" + (n > 1 ? std::to_string(n) : "");
        if (renameWithoutReplacing(path, backup))
            return backup;
        if (errno != EEXIST)
            return "";
    }
    return "";
}
