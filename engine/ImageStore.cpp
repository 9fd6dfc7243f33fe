// The image store: every picture of the running program in one table of
// surfaces in the display's format, handed out by id. Named images are
// reference-counted records: preloaded files are decoded on first request;
// made images are forgotten when their last reference goes.
//
// The image archive stays open for the whole run and no picture's file
// bytes are kept in memory: a picture is read from the archive when it is
// decoded. During start-up the pictures the start-up lists use are read and
// decoded by worker threads, in the order the lists ask for them.
#include "engine/Draw.h"

#include "engine/ImageDecoder.h"
#include "engine/Log.h"
#include "engine/PreloadTable.h"
#include "engine/ResourceArchive.h"

#include <fstream>
#include <iterator>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

namespace {

const char* const kDeveloperFolder = "resource/";

struct ImageRecord {
    std::string name;
    int refCount = 0;
    int imageId = -1;
    std::vector<unsigned char> fileData;
    bool preloaded = false;
    // The file's entry in the image archive (-1: not from the archive).
    int archiveIndex = -1;
    // While start-up decodes: the job decoding it (-1: none).
    int decodeJob = -1;
};

// A picture file that start-up's workers decode after the lists' pictures.
struct StartUpFile {
    std::string file;
    std::vector<unsigned char> bytes; // while it is decoded
    int decodeJob = -1;
};

struct ImageStore {
    std::vector<SDL_Surface*> table;
    // A name is bound once: a later record under a live name is reachable by
    // its id only.
    std::map<std::string, ImageRecord*> recordByName;
    std::map<int, ImageRecord*> recordById;
    std::unordered_map<const ImageRecord*, std::unique_ptr<ImageRecord>> records;
    std::unique_ptr<ArchiveFile> archive;
    std::unique_ptr<ImageDecoder> startUpDecoder;
    // The layout the start-up workers decode for.
    SDL_PixelFormat decodedFor{};
    std::vector<StartUpFile> startUpFiles;
    // startDecodingAhead's thread, and whether it started the workers.
    std::thread ahead;
    bool aheadStarted = false;
};

ImageStore store;

const std::string separator(82, '=');
const std::string stars(82, '*');

ImageRecord* newRecord(const std::string& name)
{
    auto owned = std::make_unique<ImageRecord>();
    ImageRecord* record = owned.get();
    record->name = name;
    store.records.emplace(record, std::move(owned));
    return record;
}

// Every image enters the table in the display's format; the surface handed
// in is freed. Fatal when there is nothing to enter.
int appendSurface(SDL_Surface* surface)
{
    SDL_Surface* converted = CDraw::toDisplayFormat(surface, true);
    if (!converted)
        logError(true, "Could not load image:  %s\n", SDL_GetError());
    store.table.push_back(converted);
    return static_cast<int>(store.table.size()) - 1;
}

// A surface already in the display's format enters as it is.
int appendDisplaySurface(SDL_Surface* surface, const char* name)
{
    store.table.push_back(surface);
    int id = static_cast<int>(store.table.size()) - 1;
    logMessage(LOG_PRELOAD, "CDraw::loadImage   #%-6i:   %s\n", id, name);
    return id;
}

bool validId(int id) { return id >= 0 && id < static_cast<int>(store.table.size()); }

// Where the pictures come from, for the messages that name one.
const char* pictureSource() { return CDraw::isDeveloperMode() ? kDeveloperFolder : IMAGE_ARCHIVE; }

// Enters a decoded picture: its decoder's warnings go to the log, and a
// failure is fatal with a message naming the picture and where it came
// from.
int enterPicture(const DecodedPicture& picture, const std::string& name)
{
    for (const std::string& warning : picture.warnings)
        logMessage(LOG_WARNING, "Picture '%s' (%s):  %s\n", name.c_str(), pictureSource(), warning.c_str());
    if (!picture.failure.empty())
        logError(true, "Could not load image:  %s (%s): %s\n", name.c_str(), pictureSource(), picture.failure.c_str());
    if (picture.displayFormat)
        return appendDisplaySurface(picture.surface, name.c_str());
    int id = appendSurface(picture.surface);
    logMessage(LOG_PRELOAD, "CDraw::loadImage   #%-6i:   %s\n", id, name.c_str());
    return id;
}

// The one route for file bytes, whatever their name: straight into the
// display's format where it can, through a conversion where it cannot.
int decodeBytes(const unsigned char* bytes, size_t size, const std::string& name)
{
    SDL_Surface* screen = CDraw::getScreen();
    return enterPicture(decodePicture(bytes, size, screen ? screen->format : nullptr), name);
}

int decodeFromArchive(const ImageRecord* record)
{
    std::vector<unsigned char> bytes;
    if (!store.archive)
        logError(true, "Could not load image:  %s (%s is not open)\n", record->name.c_str(), IMAGE_ARCHIVE);
    if (!store.archive->read(static_cast<uint32_t>(record->archiveIndex), bytes))
        logError(true, "Could not load image:  %s (%s): %s\n", record->name.c_str(), IMAGE_ARCHIVE,
                 store.archive->error().c_str());
    return decodeBytes(bytes.data(), bytes.size(), record->name);
}

int decodeFromDeveloperFolder(const ImageRecord* record)
{
    std::ifstream file(kDeveloperFolder + record->name, std::ios::binary);
    if (!file)
        logError(true, "Could not load image:  %s (%s): the file cannot be read\n", record->name.c_str(),
                 kDeveloperFolder);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return decodeBytes(bytes.data(), bytes.size(), record->name);
}

// The start-up workers decode for the screen's own layout (they may have
// begun before there was a screen).
bool decodedForScreen()
{
    const SDL_Surface* screen = CDraw::getScreen();
    const SDL_PixelFormat& a = store.decodedFor;
    return screen && a.BytesPerPixel == screen->format->BytesPerPixel && a.Rmask == screen->format->Rmask &&
           a.Gmask == screen->format->Gmask && a.Bmask == screen->format->Bmask && a.Amask == screen->format->Amask;
}

int decodeRecord(ImageRecord* record)
{
    if (record->decodeJob >= 0) {
        DecodedPicture ready = store.startUpDecoder->take(record->decodeJob);
        record->decodeJob = -1;
        // Decoded for another layout than the screen's: converted on entry.
        if (ready.displayFormat && !decodedForScreen())
            ready.displayFormat = false;
        if (ready.surface || !ready.failure.empty())
            return enterPicture(ready, record->name);
    }
    if (CDraw::isDeveloperMode())
        return decodeFromDeveloperFolder(record);
    if (record->archiveIndex >= 0)
        return decodeFromArchive(record);
    return decodeBytes(record->fileData.data(), record->fileData.size(), record->name);
}

void decode(ImageRecord* record)
{
    record->imageId = decodeRecord(record);
    store.recordById[record->imageId] = record;
}

} // namespace

int CDraw::getImage(const char* name)
{
    auto found = store.recordByName.find(name);
    if (found == store.recordByName.end())
        logError(true, "Unable to find preloaded image: %s\n", name);
    ImageRecord* record = found->second;
    if (record->imageId < 0)
        decode(record);
    ++record->refCount;
    return record->imageId;
}

int CDraw::findImageId(const char* name)
{
    auto found = store.recordByName.find(name);
    return found == store.recordByName.end() ? -1 : found->second->imageId;
}

void CDraw::releaseImage(const char* name)
{
    int id = findImageId(name);
    if (id >= 0)
        unloadImage(id);
}

void CDraw::unloadImage(int id)
{
    if (!validId(id)) {
        logMessage(LOG_WARNING, "CDraw::unloadImage()  No image with id %i\n", id);
        return;
    }
    SDL_Surface* surface = store.table[id];
    if (!surface)
        return;
    auto found = store.recordById.find(id);
    if (found != store.recordById.end()) {
        ImageRecord* record = found->second;
        if (--record->refCount > 0)
            return;
        record->refCount = 0;
        record->imageId = -1;
        store.recordById.erase(found);
        if (!record->preloaded) {
            auto named = store.recordByName.find(record->name);
            if (named != store.recordByName.end() && named->second == record)
                store.recordByName.erase(named);
            store.records.erase(record);
        }
    }
    forgetBlitPlan(id);
    SDL_FreeSurface(surface);
    store.table[id] = nullptr;
}

int CDraw::addImageRef(int id)
{
    auto found = store.recordById.find(id);
    if (found == store.recordById.end())
        logMessage(LOG_WARNING, "CDraw::addImageRef()  No named image with id %i\n", id);
    else
        ++found->second->refCount;
    return id;
}

const char* CDraw::getImageName(int id)
{
    auto found = store.recordById.find(id);
    return found == store.recordById.end() ? nullptr : found->second->name.c_str();
}

int CDraw::loadImage(SDL_RWops* stream, const char* name)
{
    if (!stream)
        logError(true, "Could not load image:  %s (%s): %s\n", name, pictureSource(), SDL_GetError());
    std::vector<unsigned char> bytes;
    unsigned char block[4096];
    for (int got; (got = SDL_RWread(stream, block, 1, sizeof block)) > 0;)
        bytes.insert(bytes.end(), block, block + got);
    SDL_RWclose(stream);
    return decodeBytes(bytes.data(), bytes.size(), name);
}

int CDraw::loadImageFile(const char* name)
{
    return loadImage(SDL_RWFromFile((std::string(kDeveloperFolder) + name).c_str(), "rb"), name);
}

int CDraw::addSurface(SDL_Surface* surface) { return appendSurface(surface); }

int CDraw::LoadSurface(SDL_Surface* surface, const char* name)
{
    int id = appendSurface(surface);
    if (name) {
        ImageRecord* record = newRecord(name);
        record->refCount = 1;
        record->imageId = id;
        store.recordById[id] = record;
        store.recordByName.emplace(name, record);
    }
    logMessage(LOG_PRELOAD, "CDraw::LoadSurface   #%-6i:   %s\n", id, name ? name : "");
    return id;
}

int CDraw::createImage(int width, int height, const char* name)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF000000, 0x00FF0000,
                                                0x0000FF00, 0x000000FF);
    return LoadSurface(surface, name);
}

int CDraw::copyScreen(const char* name) { return LoadSurface(makeScreenSurface(true), name); }

int CDraw::copySurface(const char* name) { return LoadSurface(makeScreenSurface(false), name); }

int CDraw::CopyImage(const char* sourceName, const char* newName, int dA)
{
    int sourceId = getImage(sourceName);
    SDL_Surface* copy = toDisplayFormat(store.table[sourceId], false);
    unloadImage(sourceId);
    int newId = LoadSurface(copy, newName);
    logMessage(LOG_DRAW, "CDraw::CopyImage   #%-6i:   %s  (%s, dA=%i)\n", newId, newName, sourceName, dA);
    shiftImageAlpha(newId, dA);
    return newId;
}

void CDraw::drawImageOnto(const char* name, int destinationId, int x, int y)
{
    int id = getImage(name);
    copyImageInto(id, destinationId, x, y);
    unloadImage(id);
}

SDL_Surface* CDraw::getImageSurface(int id)
{
    forgetBlitPlan(id);
    return peekImageSurface(id);
}

SDL_Surface* CDraw::peekImageSurface(int id)
{
    if (!validId(id)) {
        // -1 is "no image"; anything else is a caller's mistake.
        if (id != -1)
            logMessage(LOG_WARNING, "CDraw::getImageSurface()  No image with id %i\n", id);
        return nullptr;
    }
    return store.table[id];
}

int CDraw::getImageWidth(int id)
{
    SDL_Surface* surface = peekImageSurface(id);
    return surface ? surface->w : 0;
}

int CDraw::getImageHeight(int id)
{
    SDL_Surface* surface = peekImageSurface(id);
    return surface ? surface->h : 0;
}

int CDraw::getImageCount() { return static_cast<int>(store.table.size()); }

void CDraw::dumpImagePixels(int id)
{
    SDL_Surface* surface = peekImageSurface(id);
    if (!surface || surface->format->BytesPerPixel != 4)
        return;
    SDL_LockSurface(surface);
    int index = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            logMessage(LOG_DRAW, "Pixel %i = %x\n", index++, getPixel(surface, x, y));
    SDL_UnlockSurface(surface);
}

void CDraw::dumpImageBuffers(bool all)
{
    logMessage(LOG_DEBUG, "%s\n", separator.c_str());
    logMessage(LOG_DEBUG, "ALL IMAGE BUFFERS\n");
    logMessage(LOG_DEBUG, "%s\n", stars.c_str());
    int lines = 0;
    for (const auto& [id, record] : store.recordById) {
        if (record->refCount <= 0 || (!all && record->refCount == 1 && !record->preloaded))
            continue;
        logMessage(LOG_DEBUG, "%s  (ID=%i   R=%i   S=%i)\n", record->name.c_str(), id, record->refCount,
                   static_cast<int>(record->fileData.size()));
        ++lines;
    }
    logMessage(LOG_DEBUG, "%s\n", stars.c_str());
    logMessage(LOG_DEBUG, "COUNT:  %i\n", lines);
    logMessage(LOG_DEBUG, "%s\n", separator.c_str());
}

void CDraw::addPreloadedFile(const std::string& name, std::vector<unsigned char> bytes)
{
    ImageRecord* record = newRecord(name);
    record->fileData = std::move(bytes);
    record->preloaded = true;
    store.recordByName.emplace(name, record);
}

void CDraw::addArchivedFiles(std::unique_ptr<ArchiveFile> archive)
{
    for (uint32_t i = 0; i < archive->count(); ++i) {
        const std::string& name = archive->name(i);
        // A name is bound once: a later entry of the same name is never found.
        if (store.recordByName.count(name))
            continue;
        ImageRecord* record = newRecord(name);
        record->preloaded = true;
        record->archiveIndex = static_cast<int>(i);
        store.recordByName.emplace(name, record);
    }
    store.archive = std::move(archive);
}

void CDraw::decodeFilesAtStartUp(const std::vector<std::string>& files)
{
    store.startUpFiles.clear();
    for (const std::string& file : files)
        store.startUpFiles.push_back({file, {}, -1});
}

SDL_Surface* CDraw::readPictureFileForScreen(const std::string& file, std::string& failure)
{
    for (StartUpFile& f : store.startUpFiles) {
        if (f.file != file || f.decodeJob < 0)
            continue;
        DecodedPicture picture = store.startUpDecoder->take(f.decodeJob);
        f.decodeJob = -1;
        f.bytes = {};
        if (picture.surface || !picture.failure.empty())
            return takeFilePicture(std::move(picture), file, failure);
    }
    SDL_Surface* screen = getScreen();
    return takeFilePicture(readPictureFile(file, screen ? screen->format : nullptr), file, failure);
}

int CDraw::archivedFileCount() { return store.archive ? static_cast<int>(store.archive->count()) : 0; }

void CDraw::startDecodingAhead()
{
    joinDecodingAhead();
    store.ahead = std::thread([] {
        auto archive = std::make_unique<ArchiveFile>();
        if (!archive->open(IMAGE_ARCHIVE))
            return;
        addArchivedFiles(std::move(archive));
        decodeStartUpImages(preload::startUpNames().archived, directPictureLayout());
        store.aheadStarted = true;
    });
}

bool CDraw::joinDecodingAhead()
{
    if (store.ahead.joinable())
        store.ahead.join();
    const bool started = store.aheadStarted;
    store.aheadStarted = false;
    return started;
}

void CDraw::decodeStartUpImages(const std::vector<std::string>& order, const SDL_PixelFormat& layout)
{
    if (!store.archive)
        return;
    store.decodedFor = layout;
    store.startUpDecoder = std::make_unique<ImageDecoder>();
    for (const std::string& name : order) {
        auto found = store.recordByName.find(name);
        if (found == store.recordByName.end())
            continue;
        ImageRecord* record = found->second;
        if (record->archiveIndex >= 0 && record->imageId < 0 && record->decodeJob < 0)
            record->decodeJob = store.startUpDecoder->add(*store.archive, static_cast<uint32_t>(record->archiveIndex));
    }
    // A file that cannot be read here is read again, and reported, where it
    // is wanted.
    for (StartUpFile& f : store.startUpFiles) {
        std::ifstream in(f.file, std::ios::binary);
        f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad() || f.bytes.empty())
            continue;
        f.decodeJob = store.startUpDecoder->add(f.bytes.data(), f.bytes.size());
    }
    store.startUpDecoder->start(layout, ImageDecoder::defaultThreads());
}

void CDraw::endStartUpDecoding()
{
    for (auto& [key, record] : store.records)
        record->decodeJob = -1;
    store.startUpDecoder.reset();
    for (StartUpFile& f : store.startUpFiles) {
        f.decodeJob = -1;
        f.bytes = {};
    }
}

void CDraw::clearImageNames()
{
    joinDecodingAhead();
    endStartUpDecoding();
    store.archive.reset();
    store.recordByName.clear();
    store.recordById.clear();
}

void CDraw::releaseImageStore()
{
    joinDecodingAhead();
    logMessage(LOG_DRAW, "Clearing image vector...\n");
    endStartUpDecoding();
    store.archive.reset();
    forgetBlitPlans();
    for (SDL_Surface* surface : store.table)
        SDL_FreeSurface(surface);
    store.table.clear();
    store.recordByName.clear();
    store.recordById.clear();
    store.records.clear();
}
