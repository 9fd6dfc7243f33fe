#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Writes a file so that the old one survives any failure: the bytes go to a
// temporary file in the same folder, which replaces the old file by rename
// only when every write, the flush and the close succeeded. The temporary
// file is locked (flock) from its making until it is renamed or removed, so
// another copy of the game cleaning the folder can tell a save in progress
// from one cut short.
class AtomicFile
{
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The stream to write to, or null when the temporary file cannot be made.
    FILE* open();

    // True when the new file has replaced the old one; on false the old file
    // is untouched and the temporary file is gone.
    bool commit();

    // Drops what was written; the old file is untouched.
    void discard();

    const std::string& path() const { return path_; }
    // What the last failure of open or commit was, in the system's words
    // ("Read-only file system", "No space left on device").
    const std::string& error() const { return error_; }

    // Moves a damaged file out of the way as "<path>.bak", or, when an
    // earlier copy has that name, as "<path>.bak2", "<path>.bak3"...: no
    // copy is ever replaced. Returns the copy's path; empty when the file
    // could not be moved.
    static std::string moveToBackup(const std::string& path);

    // Renames a file without ever replacing another: false, with errno
    // EEXIST, when `to` is taken.
    static bool renameWithoutReplacing(const std::string& from, const std::string& to);

    // Removes what saves cut short (by a kill, a crash, a power cut) left in
    // the folder: each file "<name>.tmpXXXXXX" (six letters or digits, as
    // open makes them) whose <name> `savedHere` says a save of ours writes
    // there, unless a live process still holds its lock (a save another copy
    // of the game is making). Every other file is left alone. Returns how
    // many were removed.
    static int removeLeftovers(const std::string& folder, const std::function<bool(const std::string&)>& savedHere);

    // Fault injection for tests: every atomic write fails once this many
    // bytes have been written (negative: never).
    static void failAfterBytesForTesting(long bytes);

private:
    std::string path_;
    std::string tempPath_;
    std::string error_;
    FILE* stream_ = nullptr;
    // Holds the temporary file's lock until it is renamed or removed: the
    // stream's own descriptor is closed before the rename.
    int lockFd_ = -1;

    // Makes and locks the temporary file; its descriptor, or -1.
    int makeLockedTemporary();
    void releaseLock();
};
