#pragma once

#include "engine/ResourceArchive.h"

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The largest picture the game takes, on either side. The screen is
// 800 x 600 and no picture of the game comes near; a file that declares
// more is damaged or hostile, and is refused before anything is allocated
// for it.
constexpr int PICTURE_SIDE_MAX = 4096;

// The 32-bit RGB layout of the usual display (x8r8g8b8). A picture decoded
// for a screen laid out otherwise, or before there is a screen, comes out in
// it for the caller to convert.
const SDL_PixelFormat& directPictureLayout();

// What decoding a picture file gave.
struct DecodedPicture {
    SDL_Surface* surface = nullptr; // the caller's to free
    // The surface is in the display's format already; else it is as
    // decoded, for the caller to convert.
    bool displayFormat = false;
    // The decoding library's warnings, in order.
    std::vector<std::string> warnings;
    // Why there is no picture; empty when there is one.
    std::string failure;
};

// Decodes a picture file by what it holds, whatever its name says: a PNG,
// a JPEG, a BMP (by their first bytes) or a TGA (by a header that can be
// one's). Each is read by our own code over libpng, libjpeg or plain
// bytes, never by SDL_image, so that every picture is held to the same
// limits (PICTURE_SIDE_MAX before anything is allocated, libpng's
// allocations capped, a JPEG stopped where its data ends) and every warning
// and failure reaches the caller (and the game's log) instead of standard
// output. Anything else is refused, and so are the kinds of TGA and BMP the
// game's tools never write (compressed, colour-mapped, under 24 bits).
//
// A picture comes out straight in the display's format, row by row, so it
// is written once instead of decoded and then converted in a second pass;
// the surface is the same, pixel for pixel and flag for flag, as
// converting with CDraw::toDisplayFormat gives. PNGs the direct route does
// not take (palette, grey, 16-bit, transparency chunks) and every picture
// for a screen of another layout come out in 32-bit RGB or ARGB for the
// caller to convert.
//
// `display` is the screen's pixel format; null before there is a screen
// (no direct route). Safe on any thread: it touches no state of SDL but the
// surface it makes.
DecodedPicture decodePicture(const unsigned char* bytes, size_t size, const SDL_PixelFormat* display);

// A whole picture file (the loading screen's, the intro's, the icon), read
// and decoded the same way, and not converted; with the screen's format
// `display`, a picture the direct route takes comes out in that format
// instead.
DecodedPicture readPictureFile(const std::string& path, const SDL_PixelFormat* display = nullptr);

// The surface of a picture read from a file, for the main thread: its
// decoder's warnings go to the log, naming the file. Null, with the reason
// in `failure`, when there is no picture.
SDL_Surface* takeFilePicture(DecodedPicture picture, const std::string& file, std::string& failure);

// The direct route alone: a surface in the display's format, or null for
// anything else.
SDL_Surface* decodeToDisplayFormat(const unsigned char* bytes, size_t size, const SDL_PixelFormat& display);

// Decodes a list of pictures on worker threads, in the order given, while
// the main thread goes on with start-up; take() hands out a picture when its
// turn comes, decoding it on the spot when no worker has begun it yet, and
// decoding the pictures after it while a worker finishes it. The
// bytes (or the archive) must stay alive until the decoder is finished.
class ImageDecoder
{
public:
    ImageDecoder() = default;
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Queues one picture (before start); returns its job number. A picture
    // of an archive is read from it by the worker that decodes it.
    int add(const unsigned char* bytes, size_t size);
    int add(const ArchiveFile& archive, uint32_t index);
    // Starts up to `threads` workers for the display format.
    void start(const SDL_PixelFormat& display, int threads);
    // The picture of a job, once (see decodePicture); a job taken already,
    // or no such job, gives no surface and no failure.
    DecodedPicture take(int job);
    // Stops the workers and frees every picture never taken.
    void finish();

    // Workers for this machine: one fewer than its cores, at least one.
    static int defaultThreads();

private:
    enum class State { Waiting, Decoding, Done, Taken };
    struct Job {
        const unsigned char* bytes;
        size_t size;
        const ArchiveFile* archive;
        uint32_t index;
        State state = State::Waiting;
        DecodedPicture picture;
    };

    void work();
    // Claims the next waiting job; -1 when none is left.
    int claim(std::unique_lock<std::mutex>& lock);
    // Decodes a job; `bytes` is the calling thread's buffer for the file.
    void run(int job, std::unique_lock<std::mutex>& lock, std::vector<unsigned char>& bytes);

    std::vector<Job> jobs_;
    SDL_PixelFormat display_{};
    size_t next_ = 0;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<std::thread> workers_;
};
