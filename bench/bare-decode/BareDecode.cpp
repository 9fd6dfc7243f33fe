// StartupBench's baseline as a program of its own: reads the image archive
// and decodes every picture in it with SDL_image (BaselineDecode.h), then
// prints one line and ends. It links only what that needs (SDL, SDL_image,
// the archive reader, the heap set-up), so that timed from exec to its line
// it pays what the game pays before its first picture (the loader mapping
// its libraries, SDL_image opening its codecs) and nothing the game does
// not: the game's start-up is timed from exec too.
//
//   BareDecode ARCHIVE THREADS kept|freed [HEAP_RESERVE HEAP_LARGEST]
//
// prints "decoded MS PIXEL_BYTES ARCHIVE_BYTES FAILED" (MS its own decode
// time). With the two heap sizes, it makes its heap as the game does.
#include "BaselineDecode.h"
#include "platform/HeapPages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 6) {
        fprintf(stderr, "usage: BareDecode ARCHIVE THREADS kept|freed [HEAP_RESERVE HEAP_LARGEST]\n");
        return 2;
    }
    if (argc == 6)
        useLargeHeapPages(strtoull(argv[4], nullptr, 10), strtoull(argv[5], nullptr, 10));
    const Held held = strcmp(argv[3], "freed") == 0 ? Held::FreedAtOnce : Held::Kept;
    BaselineDecode d = decodeImageArchive(argv[1], atoi(argv[2]), held);
    for (const std::string& name : d.failed)
        fprintf(stderr, "did not decode: %s\n", name.c_str());
    printf("decoded %.3f %.0f %.0f %zu\n", d.ms, d.pixelBytes, d.archiveBytes, d.failed.size());
    fflush(stdout);
    // The line is the moment measured; what the game does after loading
    // (freeing, shutting down) is not in its figure either.
    _exit(0);
}
