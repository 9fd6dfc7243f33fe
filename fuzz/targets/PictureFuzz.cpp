// The game's one picture path: every picture of the image archive, the
// loading screen's, the intro's and the icon, whatever its name, is decoded
// by decodePicture from what its bytes hold, as the image store does it
// (for the display's layout) and as start-up does before the screen is
// open (for none); a picture file of the working folder (a splash file) is
// read through readPictureFile on top.

#include "engine/ImageDecoder.h"
#include "fuzz/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzSetUp();
    for (const SDL_PixelFormat* display : {&directPictureLayout(), static_cast<const SDL_PixelFormat*>(nullptr)})
        SDL_FreeSurface(decodePicture(data, size, display).surface);
    const std::string file = fuzzScratch() + "resource9.dat";
    fuzzWriteFile(file, data, size);
    SDL_FreeSurface(readPictureFile(file, &directPictureLayout()).surface);
    return 0;
}
