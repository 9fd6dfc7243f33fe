#include "engine/ImageDecoder.h"

#include "engine/Log.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csetjmp>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <cstdint>

namespace {

// The direct route writes 32-bit pixels with red, green and blue from the
// high byte down; a screen laid out otherwise goes the long way.
bool displayTakesDirectRoute(const SDL_PixelFormat& display)
{
    return display.BytesPerPixel == 4 && display.Rmask == 0x00FF0000 && display.Gmask == 0x0000FF00 &&
           display.Bmask == 0x000000FF;
}

// What the display format of a picture is: with an alpha channel it keeps
// one (alpha in the high byte, blended when drawn); without, it takes the
// screen's own format, whose spare byte stays 0.
SDL_Surface* makeSurface(int width, int height, bool alpha, const SDL_PixelFormat& display)
{
    if (alpha) {
        SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, width, height, 32, 0x00FF0000,
                                                    0x0000FF00, 0x000000FF, 0xFF000000);
        // The conversion leaves a per-pixel alpha surface's own alpha at 0.
        if (surface)
            SDL_SetAlpha(surface, SDL_SRCALPHA, 0);
        return surface;
    }
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, display.Rmask, display.Gmask, display.Bmask,
                                display.Amask);
}

std::string sizeText(long width, long height)
{
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// Empty when a picture of that size can be taken; else why not.
std::string refusedSize(long width, long height)
{
    if (width <= 0 || height <= 0)
        return "it declares " + sizeText(width, height);
    if (width > PICTURE_SIDE_MAX || height > PICTURE_SIDE_MAX)
        return "it declares " + sizeText(width, height) + ", more than the " +
               sizeText(PICTURE_SIDE_MAX, PICTURE_SIDE_MAX) + " the game takes";
    return "";
}

} // namespace

const SDL_PixelFormat& directPictureLayout()
{
    static const SDL_PixelFormat layout = [] {
        SDL_PixelFormat format{};
        format.BitsPerPixel = 32;
        format.BytesPerPixel = 4;
        format.Rmask = 0x00FF0000;
        format.Gmask = 0x0000FF00;
        format.Bmask = 0x000000FF;
        return format;
    }();
    return layout;
}

namespace {

// ---- PNG ---------------------------------------------------------------

constexpr size_t PNG_SIGNATURE = 8;
// The most libpng may allocate at once. A chunk declares its own length,
// up to 2 GiB, and libpng allocates that much for a text chunk before it
// finds the file far shorter; rows of the largest picture taken and the
// game's own chunks need a small part of this.
constexpr png_alloc_size_t PNG_ALLOCATION_MAX = 4 << 20;

png_voidp pngAllocate(png_structp, png_alloc_size_t size)
{
    return size <= PNG_ALLOCATION_MAX ? malloc(size) : nullptr;
}

void pngFree(png_structp, png_voidp memory) { free(memory); }

bool isPng(const unsigned char* bytes, size_t size)
{
    return size >= PNG_SIGNATURE && png_sig_cmp(bytes, 0, PNG_SIGNATURE) == 0;
}

struct PngInput {
    const unsigned char* bytes;
    size_t size;
    size_t position;
    DecodedPicture* out;
};

void readPng(png_structp png, png_bytep out, png_size_t length)
{
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (length > input->size - input->position)
        png_error(png, "the file ends early");
    memcpy(out, input->bytes + input->position, length);
    input->position += length;
}

// libpng's words go to the picture's report, never to standard output. A
// message may hold bytes of a damaged chunk's name: only printable ones are
// kept.
std::string printable(png_const_charp message)
{
    std::string text;
    for (const char* c = message; c && *c; ++c)
        text += (*c >= 0x20 && *c < 0x7F) ? *c : '?';
    return text;
}

void pngFailed(png_structp png, png_const_charp message)
{
    static_cast<PngInput*>(png_get_io_ptr(png))->out->failure = "libpng: " + printable(message);
    png_longjmp(png, 1);
}

void pngWarning(png_structp png, png_const_charp message)
{
    // A warning from before the input is set has nowhere to go.
    if (auto* input = static_cast<PngInput*>(png_get_io_ptr(png)))
        input->out->warnings.push_back("libpng: " + printable(message));
}

// The game's own pictures, 8-bit RGB and RGBA without a transparency chunk,
// come out in the display's format; every other PNG is expanded to 8-bit
// RGB or RGBA in the same layout, for the caller to convert when the screen
// is not laid out that way.
void decodePng(const unsigned char* bytes, size_t size, const SDL_PixelFormat* display, DecodedPicture& out)
{
    PngInput input{bytes, size, 0, &out};
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &input, pngFailed, pngWarning, nullptr,
                                               pngAllocate, pngFree);
    if (!png) {
        out.failure = "libpng could not start";
        return;
    }
    png_infop info = png_create_info_struct(png);
    SDL_Surface* volatile surface = nullptr;
    std::vector<png_bytep>* volatile rows = new std::vector<png_bytep>;
    if (!info || setjmp(png_jmpbuf(png))) {
        SDL_FreeSurface(surface);
        delete rows;
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (out.failure.empty())
            out.failure = "libpng could not read it";
        return;
    }
    png_set_read_fn(png, &input, readPng);
    png_read_info(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    out.failure = refusedSize(width, height);
    if (!out.failure.empty())
        png_longjmp(png, 1);
    const bool alpha =
        (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (!alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const bool direct = display && displayTakesDirectRoute(*display);
    surface = makeSurface(width, height, alpha, direct ? *display : directPictureLayout());
    if (!surface) {
        out.failure = "no memory for " + sizeText(width, height);
        png_longjmp(png, 1);
    }
    rows->resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        (*rows)[static_cast<size_t>(y)] = static_cast<png_bytep>(surface->pixels) + y * surface->pitch;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    delete rows;
    png_destroy_read_struct(&png, &info, nullptr);
    out.surface = surface;
    out.displayFormat = direct;
}

// ---- JPEG --------------------------------------------------------------

bool isJpeg(const unsigned char* bytes, size_t size)
{
    return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// A progressive JPEG may hold any number of scans, each going over the
// whole picture again; the game's have a handful.
constexpr int JPEG_SCANS_MAX = 100;

struct JpegErrors {
    jpeg_error_mgr manager;
    jpeg_progress_mgr progress;
    jmp_buf jump;
    const char* refusal = nullptr; // why the decoding was stopped, when it was not libjpeg's error
};

void jpegFailed(j_common_ptr info) { longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }
void jpegMessage(j_common_ptr) {}

// A JPEG whose data ends before its last row, at the end of the file or at a
// marker in the middle of the data, is damaged. libjpeg would warn, fill
// the rest with grey and go on through every row the header claims, so a
// file of a hundred bytes could keep a worker busy: the decoding stops where
// the data does.
void jpegNotice(j_common_ptr info, int level)
{
    if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER))
        jpegFailed(info);
}

void jpegProgress(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > JPEG_SCANS_MAX) {
        errors->refusal = "the JPEG file has more scans than a picture needs";
        longjmp(errors->jump, 1);
    }
}

std::string jpegFailure(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX] = {};
    info->err->format_message(info, text);
    return std::string("libjpeg: ") + text;
}

// Adobe's CMYK (stored inverted, as every CMYK JPEG in use is) to the
// layout's blue, green and red, one row.
void cmykToBgrx(const JSAMPLE* cmyk, Uint32* out, int width)
{
    for (int x = 0; x < width; ++x, cmyk += 4) {
        const unsigned k = cmyk[3];
        const Uint32 r = cmyk[0] * k / 255, g = cmyk[1] * k / 255, b = cmyk[2] * k / 255;
        out[x] = r << 16 | g << 8 | b;
    }
}

// Every JPEG, each row written in the layout's order as it comes: grey and
// colour ones by libjpeg's own conversion, CMYK ones here.
void decodeJpeg(const unsigned char* bytes, size_t size, const SDL_PixelFormat& layout, DecodedPicture& out)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.output_message = jpegMessage;
    errors.manager.emit_message = jpegNotice;
    SDL_Surface* volatile surface = nullptr;
    std::vector<JSAMPLE>* volatile cmykRow = new std::vector<JSAMPLE>;
    if (setjmp(errors.jump)) {
        SDL_FreeSurface(surface);
        delete cmykRow;
        if (errors.refusal)
            out.failure = errors.refusal;
        else if (out.failure.empty())
            out.failure = jpegFailure(reinterpret_cast<j_common_ptr>(&info));
        jpeg_destroy_decompress(&info);
        return;
    }
    jpeg_create_decompress(&info);
    errors.progress.progress_monitor = jpegProgress;
    info.progress = &errors.progress;
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    out.failure = refusedSize(info.image_width, info.image_height);
    if (!out.failure.empty())
        longjmp(errors.jump, 1);
    const bool cmyk = info.num_components == 4;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    info.quantize_colors = FALSE;
    jpeg_start_decompress(&info);
    surface = makeSurface(static_cast<int>(info.output_width), static_cast<int>(info.output_height), false, layout);
    if (!surface) {
        out.failure = "no memory for " + sizeText(info.output_width, info.output_height);
        longjmp(errors.jump, 1);
    }
    cmykRow->resize(cmyk ? static_cast<size_t>(info.output_width) * 4 : 0);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        Uint32* pixels = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        JSAMPROW row = cmyk ? cmykRow->data() : reinterpret_cast<JSAMPROW>(pixels);
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            cmykToBgrx(row, pixels, surface->w);
        // The decoder fills the spare byte; the display format keeps it 0.
        for (int x = 0; x < surface->w; ++x)
            pixels[x] &= 0x00FFFFFF;
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    delete cmykRow;
    out.surface = surface;
}

// ---- TGA ---------------------------------------------------------------

constexpr size_t TGA_HEADER = 18;

// A TGA has no signature: a header whose fields all hold values a TGA can
// have is taken for one.
bool looksLikeTga(const unsigned char* bytes, size_t size)
{
    if (size < TGA_HEADER)
        return false;
    const int colourMap = bytes[1], imageType = bytes[2], bits = bytes[16];
    const bool knownType = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 ||
                           imageType == 10 || imageType == 11;
    const bool knownDepth = bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
    return colourMap <= 1 && knownType && knownDepth;
}

// Uncompressed true-colour TGAs of 24 or 32 bits (blue, green, red and
// alpha in that order, as the layout has them), rows from the bottom up
// unless the header says otherwise: what the game's tools write. Other
// kinds are refused.
void decodeTga(const unsigned char* bytes, size_t size, const SDL_PixelFormat& layout, DecodedPicture& out)
{
    const int idLength = bytes[0], colourMap = bytes[1], imageType = bytes[2], bits = bytes[16], flags = bytes[17];
    const int width = bytes[12] | bytes[13] << 8, height = bytes[14] | bytes[15] << 8;
    constexpr int kUncompressedTrueColour = 2, kFromTheTop = 0x20, kRightToLeftOrInterleaved = 0xD0;
    out.failure = refusedSize(width, height);
    if (!out.failure.empty())
        return;
    if (colourMap != 0 || imageType != kUncompressedTrueColour || (bits != 24 && bits != 32) ||
        (flags & kRightToLeftOrInterleaved)) {
        out.failure = "a kind of TGA the game does not read (type " + std::to_string(imageType) + ", " +
                      std::to_string(bits) + " bits)";
        return;
    }
    const size_t pixelBytes = static_cast<size_t>(bits / 8);
    const size_t rowBytes = static_cast<size_t>(width) * pixelBytes;
    const unsigned char* pixels = bytes + TGA_HEADER + idLength;
    if (size < TGA_HEADER + idLength + rowBytes * static_cast<size_t>(height)) {
        out.failure = "the TGA file ends early";
        return;
    }
    SDL_Surface* surface = makeSurface(width, height, bits == 32, layout);
    if (!surface) {
        out.failure = "no memory for " + sizeText(width, height);
        return;
    }
    for (int y = 0; y < height; ++y) {
        const unsigned char* source = pixels + rowBytes * static_cast<size_t>(y);
        const int row = (flags & kFromTheTop) ? y : height - 1 - y;
        Uint8* target = static_cast<Uint8*>(surface->pixels) + row * surface->pitch;
        if (bits == 32) {
            memcpy(target, source, rowBytes);
            continue;
        }
        Uint32* outRow = reinterpret_cast<Uint32*>(target);
        for (int x = 0; x < width; ++x, source += 3)
            outRow[x] = static_cast<Uint32>(source[0]) | static_cast<Uint32>(source[1]) << 8 |
                        static_cast<Uint32>(source[2]) << 16;
    }
    out.surface = surface;
}

// ---- BMP ---------------------------------------------------------------

constexpr size_t BMP_HEADERS = 26; // the file header and the oldest picture header

uint32_t littleEndian32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
int littleEndian16(const unsigned char* p) { return p[0] | p[1] << 8; }

bool isBmp(const unsigned char* bytes, size_t size) { return size >= BMP_HEADERS && bytes[0] == 'B' && bytes[1] == 'M'; }

// Uncompressed BMPs of 24 or 32 bits, as the game's icon is; other kinds
// are refused.
void decodeBmp(const unsigned char* bytes, size_t size, const SDL_PixelFormat& layout, DecodedPicture& out)
{
    const uint32_t pixelsAt = littleEndian32(bytes + 10);
    const uint32_t headerSize = littleEndian32(bytes + 14);
    const bool core = headerSize == 12; // the oldest header, of 16-bit sizes
    if (!core && (headerSize < 40 || size < 14 + 40)) {
        out.failure = "the BMP file's header is damaged";
        return;
    }
    const long width = core ? littleEndian16(bytes + 18) : static_cast<int32_t>(littleEndian32(bytes + 18));
    const long declaredHeight = core ? littleEndian16(bytes + 20) : static_cast<int32_t>(littleEndian32(bytes + 22));
    const long height = declaredHeight < 0 ? -declaredHeight : declaredHeight; // a negative height runs from the top
    const int bits = littleEndian16(bytes + (core ? 24 : 28));
    const uint32_t compression = core ? 0 : littleEndian32(bytes + 30);
    out.failure = refusedSize(width, height);
    if (!out.failure.empty())
        return;
    if (compression != 0 || (bits != 24 && bits != 32)) {
        out.failure = "a kind of BMP the game does not read (" + std::to_string(bits) + " bits, compression " +
                      std::to_string(compression) + ")";
        return;
    }
    const size_t pixelBytes = static_cast<size_t>(bits / 8);
    const size_t rowBytes = (static_cast<size_t>(width) * pixelBytes + 3) & ~size_t{3};
    if (pixelsAt > size || size - pixelsAt < rowBytes * static_cast<size_t>(height)) {
        out.failure = "the BMP file ends early";
        return;
    }
    SDL_Surface* surface = makeSurface(static_cast<int>(width), static_cast<int>(height), false, layout);
    if (!surface) {
        out.failure = "no memory for " + sizeText(width, height);
        return;
    }
    for (long y = 0; y < height; ++y) {
        const unsigned char* source = bytes + pixelsAt + rowBytes * static_cast<size_t>(y);
        const long row = declaredHeight < 0 ? y : height - 1 - y;
        Uint32* target = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + row * surface->pitch);
        for (long x = 0; x < width; ++x, source += pixelBytes)
            target[x] = static_cast<Uint32>(source[0]) | static_cast<Uint32>(source[1]) << 8 |
                        static_cast<Uint32>(source[2]) << 16;
    }
    out.surface = surface;
}

} // namespace

DecodedPicture decodePicture(const unsigned char* bytes, size_t size, const SDL_PixelFormat* display)
{
    DecodedPicture out;
    if (!bytes || size == 0) {
        out.failure = "the file is empty";
        return out;
    }
    const bool direct = display && displayTakesDirectRoute(*display);
    const SDL_PixelFormat& layout = direct ? *display : directPictureLayout();
    if (isPng(bytes, size)) {
        decodePng(bytes, size, display, out);
        return out;
    }
    if (isJpeg(bytes, size))
        decodeJpeg(bytes, size, layout, out);
    else if (isBmp(bytes, size))
        decodeBmp(bytes, size, layout, out);
    else if (looksLikeTga(bytes, size))
        decodeTga(bytes, size, layout, out);
    else
        out.failure = "it is not a PNG, JPEG, TGA or BMP picture";
    out.displayFormat = out.surface && direct;
    return out;
}

DecodedPicture readPictureFile(const std::string& path, const SDL_PixelFormat* display)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        DecodedPicture missing;
        missing.failure = "the file cannot be read";
        return missing;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return decodePicture(bytes.data(), bytes.size(), display);
}

SDL_Surface* takeFilePicture(DecodedPicture picture, const std::string& file, std::string& failure)
{
    for (const std::string& warning : picture.warnings)
        logMessage(LOG_WARNING, "Picture '%s':  %s\n", file.c_str(), warning.c_str());
    failure = picture.failure;
    return picture.surface;
}

SDL_Surface* decodeToDisplayFormat(const unsigned char* bytes, size_t size, const SDL_PixelFormat& display)
{
    DecodedPicture picture = decodePicture(bytes, size, &display);
    if (picture.surface && !picture.displayFormat) {
        SDL_FreeSurface(picture.surface);
        return nullptr;
    }
    return picture.surface;
}
// ---- the decoder's workers -----------------------------------------------

ImageDecoder::~ImageDecoder() { finish(); }

int ImageDecoder::add(const unsigned char* bytes, size_t size)
{
    jobs_.push_back(Job{bytes, size, nullptr, 0, State::Waiting, {}});
    return static_cast<int>(jobs_.size()) - 1;
}

int ImageDecoder::add(const ArchiveFile& archive, uint32_t index)
{
    jobs_.push_back(Job{nullptr, 0, &archive, index, State::Waiting, {}});
    return static_cast<int>(jobs_.size()) - 1;
}

void ImageDecoder::start(const SDL_PixelFormat& display, int threads)
{
    display_ = display;
    display_.palette = nullptr;
    const int count = std::min<int>(threads, static_cast<int>(jobs_.size()));
    for (int i = 0; i < count; ++i)
        workers_.emplace_back(&ImageDecoder::work, this);
}

int ImageDecoder::defaultThreads()
{
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, cores - 1);
}

int ImageDecoder::claim(std::unique_lock<std::mutex>&)
{
    while (next_ < jobs_.size() && jobs_[next_].state != State::Waiting)
        ++next_;
    if (stopping_ || next_ >= jobs_.size())
        return -1;
    return static_cast<int>(next_++);
}

// Decodes with the lock released; the job's own fields are the only state
// touched outside it.
void ImageDecoder::run(int job, std::unique_lock<std::mutex>& lock, std::vector<unsigned char>& bytes)
{
    Job& j = jobs_[static_cast<size_t>(job)];
    j.state = State::Decoding;
    lock.unlock();
    // A picture the archive cannot give is left for the main thread to
    // read again and report.
    DecodedPicture picture;
    if (!j.archive)
        picture = decodePicture(j.bytes, j.size, &display_);
    else if (j.archive->read(j.index, bytes))
        picture = decodePicture(bytes.data(), bytes.size(), &display_);
    lock.lock();
    j.picture = std::move(picture);
    j.state = State::Done;
    done_.notify_all();
}

void ImageDecoder::work()
{
    // One file buffer for all of a worker's pictures: it grows to the
    // largest file and is not cleared and refilled for every one.
    std::vector<unsigned char> bytes;
    std::unique_lock<std::mutex> lock(mutex_);
    for (int job = claim(lock); job >= 0; job = claim(lock))
        run(job, lock, bytes);
}

DecodedPicture ImageDecoder::take(int job)
{
    if (job < 0 || job >= static_cast<int>(jobs_.size()))
        return {};
    std::unique_lock<std::mutex> lock(mutex_);
    Job& j = jobs_[static_cast<size_t>(job)];
    std::vector<unsigned char> bytes;
    if (j.state == State::Waiting)
        run(job, lock, bytes);
    // While a worker finishes this one, the caller decodes the next waiting
    // picture instead of sleeping: on a busy machine the workers get few
    // turns, and every waiting picture is wanted soon.
    while (j.state == State::Decoding) {
        int next = claim(lock);
        if (next < 0)
            break;
        run(next, lock, bytes);
    }
    done_.wait(lock, [&] { return j.state == State::Done || j.state == State::Taken; });
    DecodedPicture picture = std::move(j.picture);
    j.picture = DecodedPicture();
    j.state = State::Taken;
    return picture;
}

void ImageDecoder::finish()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
    for (Job& job : jobs_)
        SDL_FreeSurface(job.picture.surface);
    jobs_.clear();
    next_ = 0;
    stopping_ = false;
}
