/*
 * Reads and writes an archive laid out as a 32-bit entry count, a table of 32-bit entry offsets,
 * then at each offset an 8-byte header (data size, then name length) followed by the name and data
 * bytes. ResourceArchive holds the whole file in memory, checks only the offset table when
 * opening, and checks each entry with findEntry when it is asked for. ArchiveFile maps the file
 * only while opening, checks every entry with findEntry, keeps each name with its data position
 * and size, and later reads the data with pread on the descriptor it keeps open.
 * packResourceArchive writes the same layout. Both classes record failures as error text through
 * their fail methods.
 */
#include "engine/ResourceArchive.h"

#include "engine/ByteOrder.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where one entry's name and data lie, read from its 8-byte header.
struct EntrySpan {
    // Byte positions within the whole archive.
    uint64_t nameStart = 0;
    uint32_t nameLength = 0;
    uint64_t dataStart = 0;
    uint32_t dataSize = 0;
};

// Checks the header at offset and the entry it describes against the
// archive's size; null on success, else the reason.
const char* findEntry(const unsigned char* bytes, uint64_t size, uint64_t offset, EntrySpan& out)
{
    // Example: a 20-byte archive allows headers starting at offsets up to 12.
    if (offset + 8 > size)
        return "entry header runs past the end of the archive";
    out.dataSize = ByteOrder::peekU32(bytes + offset);
    out.nameLength = ByteOrder::peekU32(bytes + offset + 4);
    // The name length is capped before use, so a damaged header cannot make a huge name copy.
    if (out.nameLength > ARCHIVE_MAX_NAME_LENGTH)
        return "entry name too long";
    out.nameStart = offset + 8;
    // The name follows the 8-byte header directly, and the data follows the name: a header at 12
    // with name length 5 puts the data at 25.
    out.dataStart = out.nameStart + out.nameLength;
    // Sums stay in 64 bits, so 32-bit sizes near their limit cannot wrap past the check.
    if (out.dataStart + out.dataSize > size)
        return "entry runs past the end of the archive";
    return nullptr;
}

// A read-only view of a whole file. The index is read through it because a
// few thousand small reads of entry headers cost far more than touching the
// pages they lie on.
class MappedFile
{
public:
    MappedFile(int fd, uint64_t size) : size_(static_cast<size_t>(size))
    {
        // A failed mapping leaves bytes_ null; the caller reads that as a read error.
        void* mapped = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED)
            bytes_ = static_cast<const unsigned char*>(mapped);
    }
    ~MappedFile()
    {
        // Only a successful mapping is released.
        if (bytes_)
            munmap(const_cast<unsigned char*>(bytes_), size_);
    }
    // Copies would unmap the same pages twice.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* bytes() const { return bytes_; }

private:
    const unsigned char* bytes_ = nullptr;
    size_t size_;
};

} // namespace

// Always returns false, so callers can write return fail(...).
bool ResourceArchive::fail(const std::string& reason)
{
    error_ = reason;
    return false;
}

bool ResourceArchive::open(const std::string& path)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return fail("cannot open " + path);
    // One read of the size the file has now, then on in case it grew.
    struct stat info;
    // When fstat fails, expected is 0 and the whole file is read by the loop below in 64 KiB
    // chunks.
    size_t expected = fstat(fileno(file), &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
    std::vector<unsigned char> bytes(expected);
    // A short first read shrinks the vector to what arrived; the loop then does not run.
    bytes.resize(fread(bytes.data(), 1, bytes.size(), file));
    unsigned char buffer[65536];
    size_t n;
    // Reading goes on only while the first read filled the buffer exactly, which picks up bytes
    // added since fstat.
    while (bytes.size() == expected && (n = fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    // The error flag is read before fclose; end of file alone is not a failure.
    bool readError = ferror(file) != 0;
    fclose(file);
    if (readError)
        return fail("cannot read " + path);
    return openBytes(std::move(bytes));
}

// Reads only the leading count, for progress estimates; any failure gives 0 rather than an error.
uint32_t ResourceArchive::countInFile(const std::string& path)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    uint32_t count = 0;
    if (!ByteOrder::readU32(&count, file))
        count = 0;
    fclose(file);
    return count;
}

bool ResourceArchive::openBytes(std::vector<unsigned char> bytes)
{
    // All earlier state is replaced, even when this open fails.
    bytes_ = std::move(bytes);
    offsets_.clear();
    count_ = 0;
    error_.clear();
    const uint64_t size = bytes_.size();
    if (size < 4)
        return fail("archive too short for its entry count");
    uint32_t count = ByteOrder::peekU32(bytes_.data());
    // The offset table needs 4 bytes per entry after the count: 3 entries need at least 16 bytes.
    if (4 + 4 * static_cast<uint64_t>(count) > size)
        return fail("offset table runs past the end of the archive");
    // Offsets are not checked here; a bad one only fails entry() for that index.
    offsets_.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        offsets_[i] = ByteOrder::peekU32(bytes_.data() + 4 + 4 * static_cast<size_t>(i));
    count_ = count;
    return true;
}

bool ResourceArchive::entry(uint32_t index, ArchiveEntry& out)
{
    if (index >= count_)
        return fail("no such entry");
    EntrySpan span;
    // Each call checks the entry again, since openBytes did not.
    if (const char* reason = findEntry(bytes_.data(), bytes_.size(), offsets_[index], span))
        return fail(reason);
    out.name.assign(reinterpret_cast<const char*>(bytes_.data() + span.nameStart), span.nameLength);
    const unsigned char* data = bytes_.data() + span.dataStart;
    out.data.assign(data, data + span.dataSize);
    return true;
}

ArchiveFile::~ArchiveFile()
{
    if (fd_ >= 0)
        close(fd_);
}

bool ArchiveFile::fail(const std::string& reason)
{
    error_ = reason;
    // A failed open leaves no entries, so nothing from a damaged archive can be read.
    entries_.clear();
    return false;
}

// pread may return fewer bytes than asked, so the loop asks for the rest; 0 (file shorter than the
// recorded entry) and -1 both end it with false.
bool ArchiveFile::readAt(uint64_t offset, void* out, size_t size) const
{
    auto* target = static_cast<unsigned char*>(out);
    while (size > 0) {
        ssize_t got = pread(fd_, target, size, static_cast<off_t>(offset));
        if (got <= 0)
            return false;
        target += got;
        offset += static_cast<uint64_t>(got);
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool ArchiveFile::open(const std::string& path)
{
    // Reopening closes the earlier descriptor first.
    if (fd_ >= 0)
        close(fd_);
    entries_.clear();
    error_.clear();
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (fd_ < 0 || fstat(fd_, &info) != 0)
        return fail("cannot open " + path);
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    if (size < 4)
        return fail("archive too short for its entry count");
    // The mapping is released when open returns; the descriptor stays for later reads.
    MappedFile mapped(fd_, size);
    const unsigned char* bytes = mapped.bytes();
    if (!bytes)
        return fail("cannot read " + path);
    const uint32_t count = ByteOrder::peekU32(bytes);
    if (4 + 4 * static_cast<uint64_t>(count) > size)
        return fail("offset table runs past the end of the archive");
    entries_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        EntrySpan span;
        // Any damaged entry fails the whole open, not only that entry.
        const uint64_t offset = ByteOrder::peekU32(bytes + 4 + 4 * static_cast<size_t>(i));
        if (const char* reason = findEntry(bytes, size, offset, span))
            return fail(reason);
        const char* name = reinterpret_cast<const char*>(bytes + span.nameStart);
        // The name is copied because the mapped bytes go away at the end of open.
        entries_.push_back({std::string(name, span.nameLength), span.dataStart, span.dataSize});
    }
    return true;
}

bool ArchiveFile::read(uint32_t index, std::vector<unsigned char>& out) const
{
    if (index >= entries_.size())
        return false;
    const Entry& entry = entries_[index];
    // On a failed read, out keeps its new size with partly read contents.
    out.resize(entry.size);
    return readAt(entry.offset, out.data(), out.size());
}

std::vector<unsigned char> packResourceArchive(const std::vector<ArchiveEntry>& entries)
{
    // Space for the count and offset table comes first; each offset is the vector's size just
    // before its entry is appended. Example with two entries: the table ends at 12, so the first
    // offset is 12; a first entry with a 2-byte name and 3 data bytes takes 8 + 2 + 3 = 13 bytes,
    // so the second offset is 25.
    std::vector<unsigned char> bytes(4 + 4 * entries.size());
    ByteOrder::pokeU32(bytes.data(), static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        ByteOrder::pokeU32(bytes.data() + 4 + 4 * i, static_cast<uint32_t>(bytes.size()));
        unsigned char header[8];
        ByteOrder::pokeU32(header, static_cast<uint32_t>(entries[i].data.size()));
        ByteOrder::pokeU32(header + 4, static_cast<uint32_t>(entries[i].name.size()));
        bytes.insert(bytes.end(), header, header + 8);
        bytes.insert(bytes.end(), entries[i].name.begin(), entries[i].name.end());
        bytes.insert(bytes.end(), entries[i].data.begin(), entries[i].data.end());
    }
    return bytes;
}
