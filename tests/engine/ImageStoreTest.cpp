/*
 * Checks the image store behind CDraw. Names preloaded as archive bytes are decoded only on the
 * first getImage. Each getImage, addImageRef or named create adds a reference, and releaseImage or
 * unloadImage takes one away. A slot emptied at zero references keeps its id, while later images
 * get new ids at the end. The tests also cover made, copied and unnamed images, drawing onto
 * images and onto the screen, and the fatal exits for names that cannot be decoded or were never
 * preloaded.
 */
#include "engine/DisplayFixture.h"

using namespace corvelle_test;

namespace {

// Red is not fully opaque (alpha 200), so the CopyImage cases can move its alpha both up and down
// and show clamping at either end.
const Rgba kRed{220, 40, 30, 200};
// Blue is fully opaque, so it still compares equal when read back from a BMP, which stores no
// alpha.
const Rgba kBlue{20, 60, 230, 255};

class ImageStoreTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // Entries are only registered here. broken.png holds seven bytes that no reader accepts,
        // for the fatal-decode test.
        preload({{"red.tga", tgaBytes(3, 2, kRed)},
                 {"blue.bmp", bmpBytes(2, 2, kBlue)},
                 {"broken.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'}}});
    }

    // Reads one pixel of the image with this id through the fixture's pixelAt helper.
    static Rgba pixelOf(int id, int x, int y) { return pixelAt(CDraw::getImageSurface(id), x, y); }
};

} // namespace

TEST_F(ImageStoreTest, PreloadedImageIsDecodedOnRequestAndCounted)
{
    EXPECT_EQ(CDraw::findImageId("red.tga"), -1); // preloaded, not decoded
    int id = CDraw::getImage("red.tga");
    ASSERT_GE(id, 0);
    EXPECT_EQ(CDraw::getImageWidth(id), 3);
    EXPECT_EQ(CDraw::getImageHeight(id), 2);
    EXPECT_EQ(pixelOf(id, 2, 1), kRed);
    EXPECT_STREQ(CDraw::getImageName(id), "red.tga");
    // A second getImage of a decoded name returns the same id and adds a reference, which is why
    // two releases are needed below.
    EXPECT_EQ(CDraw::getImage("red.tga"), id);
    EXPECT_EQ(CDraw::findImageId("red.tga"), id);

    CDraw::releaseImage("red.tga");
    EXPECT_EQ(CDraw::findImageId("red.tga"), id); // one reference left
    CDraw::releaseImage("red.tga");
    EXPECT_EQ(CDraw::findImageId("red.tga"), -1);
    // At zero references the slot is emptied but not removed, so surface and name read as null for
    // the old id.
    EXPECT_EQ(CDraw::getImageSurface(id), nullptr);
    EXPECT_EQ(CDraw::getImageName(id), nullptr);

    // Decoded again: a new id one past every id so far; the old slot stays empty.
    int again = CDraw::getImage("red.tga");
    // getImageCount counts empty slots too, so the newest id here is count - 1 and the freed id is
    // not reused.
    EXPECT_EQ(again, CDraw::getImageCount() - 1);
    EXPECT_GT(again, id);
    EXPECT_EQ(CDraw::getImageSurface(id), nullptr);
    EXPECT_EQ(pixelOf(again, 0, 0), kRed);
}

TEST_F(ImageStoreTest, ReleasingWhatIsNotHeldChangesNothing)
{
    // None of the calls below may touch the table, so this count must still hold at the end.
    int count = CDraw::getImageCount();
    CDraw::releaseImage("red.tga");     // preloaded, not decoded
    CDraw::releaseImage("unknown.png"); // never registered
    CDraw::unloadImage(-1);
    CDraw::unloadImage(count + 5);
    EXPECT_EQ(CDraw::getImageCount(), count);
    EXPECT_EQ(CDraw::findImageId("red.tga"), -1);
    EXPECT_EQ(CDraw::getImageName(-1), nullptr);
    EXPECT_EQ(CDraw::getImageSurface(count + 5), nullptr);
    // addImageRef reports an id outside the table with -1.
    EXPECT_EQ(CDraw::addImageRef(-1), -1);
    int id = CDraw::getImage("red.tga");
    CDraw::releaseImage("red.tga");
    EXPECT_EQ(CDraw::findImageId("red.tga"), -1);
    // Unloading an already emptied slot does nothing. The count stays one above the start because
    // red.tga's slot remains.
    CDraw::unloadImage(id); // an empty slot
    EXPECT_EQ(CDraw::getImageCount(), count + 1);
}

TEST_F(ImageStoreTest, MadeImagesAreForgottenWithTheirLastReference)
{
    // A made image starts fully transparent and is bound to its name at once.
    int canvas = CDraw::createImage(5, 4, "canvas");
    EXPECT_EQ(CDraw::getImageWidth(canvas), 5);
    EXPECT_EQ(CDraw::getImageHeight(canvas), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(pixelOf(canvas, x, y).a, 0);
    // getImage on the made name returns it and adds a second reference, and addImageRef adds a
    // third. So the image survives two unloads and goes on the third.
    EXPECT_EQ(CDraw::getImage("canvas"), canvas);
    EXPECT_EQ(CDraw::addImageRef(canvas), canvas);
    CDraw::unloadImage(canvas);
    CDraw::unloadImage(canvas);
    EXPECT_EQ(CDraw::findImageId("canvas"), canvas);
    CDraw::unloadImage(canvas);
    EXPECT_EQ(CDraw::findImageId("canvas"), -1);
    // Once forgotten, the name is not in the archive, so getImage ends the process with code 1
    // rather than remaking the image.
    EXPECT_EXIT(CDraw::getImage("canvas"), testing::ExitedWithCode(1), "");
    EXPECT_EQ(lastErrorLogLine(), "Unable to find preloaded image: canvas\n");
}

TEST_F(ImageStoreTest, UnnamedImagesGoOnTheFirstUnload)
{
    // Each case makes an image that has a surface but no name record.
    struct Case {
        const char* what;
        int (*make)();
    } cases[] = {
        {"addSurface", [] { return CDraw::addSurface(SDL_CreateRGBSurface(0, 4, 4, 32, 0, 0, 0, 0)); }},
        {"LoadSurface", [] { return CDraw::LoadSurface(SDL_CreateRGBSurface(0, 4, 4, 32, 0, 0, 0, 0), nullptr); }},
        {"copyScreen", [] { return CDraw::copyScreen(nullptr); }},
        {"loadImageFile", [] { return CDraw::loadImageFile("plain.bmp"); }},
    };
    // plain.bmp is not among the preloaded entries, so it is written as a file under the fixture's
    // dir_ for loadImageFile to read.
    std::filesystem::create_directory(dir_ + "/resource");
    std::vector<unsigned char> bmp = bmpBytes(1, 1, kBlue);
    writeFile(dir_ + "/resource/plain.bmp", std::string(bmp.begin(), bmp.end()));
    for (const Case& c : cases) {
        int id = c.make();
        ASSERT_NE(CDraw::getImageSurface(id), nullptr) << c.what;
        EXPECT_EQ(CDraw::getImageName(id), nullptr) << c.what;
        // With no record the extra reference is not counted, so the next unload frees the surface
        // at once.
        CDraw::addImageRef(id); // ignored: no record to count on
        CDraw::unloadImage(id);
        EXPECT_EQ(CDraw::getImageSurface(id), nullptr) << c.what;
        // A second unload of the emptied slot must do nothing.
        CDraw::unloadImage(id);
    }
}

// Creating under a name that is still bound gives a separate image carrying that name, while
// lookups keep finding the first. Unloading the second leaves the binding intact.
TEST_F(ImageStoreTest, SecondImageUnderALiveNameDoesNotUnbindTheFirst)
{
    int first = CDraw::createImage(1, 1, "twin");
    int second = CDraw::createImage(2, 2, "twin");
    EXPECT_EQ(CDraw::findImageId("twin"), first);
    EXPECT_STREQ(CDraw::getImageName(second), "twin");
    CDraw::unloadImage(second);
    EXPECT_EQ(CDraw::getImageSurface(second), nullptr);
    EXPECT_EQ(CDraw::findImageId("twin"), first);
    EXPECT_EQ(CDraw::getImage("twin"), first);
}

TEST_F(ImageStoreTest, CopyImageShiftsAlphaClampedAndGivesTheSourceBack)
{
    // Alpha is shifted by dA and clamped to 0..255. From kRed's 200, -50 gives 150, -255 gives -55
    // and clamps to 0, and +255 gives 455 and clamps to 255.
    struct Case {
        const char* source;
        int dA;
        Rgba expected;
    } cases[] = {
        {"red.tga", 0, kRed},
        {"red.tga", -50, {kRed.r, kRed.g, kRed.b, 150}},
        {"red.tga", -255, {kRed.r, kRed.g, kRed.b, 0}},
        {"red.tga", 255, {kRed.r, kRed.g, kRed.b, 255}},
        {"blue.bmp", -100, kBlue}, // no alpha channel: left as it is
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case uses a new name, so every copy is a fresh registration rather than a further
        // reference.
        std::string name = "copy" + std::to_string(n++) + ".png";
        int id = CDraw::CopyImage(c.source, name.c_str(), c.dA);
        EXPECT_EQ(CDraw::findImageId(name.c_str()), id);
        for (int y = 0; y < CDraw::getImageHeight(id); ++y)
            for (int x = 0; x < CDraw::getImageWidth(id); ++x)
                ASSERT_EQ(pixelOf(id, x, y), c.expected) << c.source << " " << c.dA;
        // The source was decoded for the copy only and is released afterwards.
        EXPECT_EQ(CDraw::findImageId(c.source), -1) << c.source;
    }
}

TEST_F(ImageStoreTest, ImagesAreDrawnOntoImagesAndTheScreen)
{
    int board = CDraw::createImage(4, 4, "board");
    // At (1,1), blue.bmp's 2x2 pixels cover (1,1) to (2,2) of the board, so (0,0) stays
    // transparent.
    CDraw::drawImageOnto("blue.bmp", board, 1, 1);
    EXPECT_EQ(CDraw::findImageId("blue.bmp"), -1); // borrowed for the draw only
    EXPECT_EQ(pixelOf(board, 0, 0).a, 0);
    Rgba inside = pixelOf(board, 2, 2);
    EXPECT_EQ(inside.b, kBlue.b);
    EXPECT_EQ(inside.r, kBlue.r);

    // A part reaching past the image draws only what the image has.
    int blue = CDraw::getImage("blue.bmp");
    SDL_Surface* screen = CDraw::getScreen();
    Rgba beside = pixelAt(screen, 11, 10);
    Rgba below = pixelAt(screen, 10, 12);
    // The part starts at (1,0) with size 5x5, but blue.bmp is 2x2. Only its column x=1, two pixels
    // high, is drawn, landing on (10,10) and (10,11); (11,10) and (10,12) keep what the screen
    // had.
    CDraw::drawImagePart(blue, 10, 10, 1, 0, 5, 5);
    EXPECT_EQ(pixelAt(screen, 10, 10), kBlue);
    EXPECT_EQ(pixelAt(screen, 10, 11), kBlue);
    EXPECT_EQ(pixelAt(screen, 11, 10), beside);
    EXPECT_EQ(pixelAt(screen, 10, 12), below);
    // At (798,598) the 2x2 image reaches (799,599) with its bottom-right pixel.
    CDraw::drawImage(blue, 798, 598); // cut at the screen's edge
    EXPECT_EQ(pixelAt(screen, 799, 599), kBlue);
    // Ids below zero or past the table draw nothing.
    CDraw::drawImage(-1, 0, 0);
    CDraw::drawImage(12345, 0, 0);

    // A named copy of the whole screen, which matches the screen at the points checked.
    int shot = CDraw::copyScreen("shot");
    EXPECT_EQ(pixelOf(shot, 10, 10), kBlue);
    EXPECT_EQ(pixelOf(shot, 400, 300), pixelAt(screen, 400, 300));
}

TEST_F(ImageStoreTest, ImageThatCannotBeDecodedIsFatal)
{
    EXPECT_EXIT(CDraw::getImage("broken.png"), testing::ExitedWithCode(1), "");
    // rfind from position 0 is a prefix test; the text after the prefix comes from the reader.
    EXPECT_EQ(lastErrorLogLine().rfind("Could not load image:  ", 0), 0u);
}

TEST_F(ImageStoreTest, NameNeverPreloadedIsFatal)
{
    // Lookup is case-sensitive: Red.tga was never preloaded, although red.tga was.
    EXPECT_EXIT(CDraw::getImage("Red.tga"), testing::ExitedWithCode(1), "");
    EXPECT_EQ(lastErrorLogLine(), "Unable to find preloaded image: Red.tga\n");
}

// A picture is read by what it holds, whatever its name says, and only by
// our own readers: a damaged PNG under a JPEG's or a BMP's name is refused
// at once, with its name and the reason in the error log.
TEST_F(ImageStoreTest, EveryPictureIsReadByWhatItHoldsWhateverItsName)
{
    // The bytes come from a stored regression input and are used as they are.
    const std::string spoilt =
        readFile(sourceDir() + "/tests/fuzz-regressions/picture/png-bkgd-crc-error-cut-short");
    // Each name's suffix belongs to a format other than the one its bytes hold.
    preload({{"tga named.png", tgaBytes(3, 2, kRed)},
             {"png named.bmp", pngBytes(2, 1, kRed)},
             {"bmp named.tga", bmpBytes(1, 2, kBlue)},
             {"damaged.jpg", std::vector<unsigned char>(spoilt.begin(), spoilt.end())},
             {"damaged.bmp", std::vector<unsigned char>(spoilt.begin(), spoilt.end())}});
    const struct {
        const char* name;
        int width;
        Rgba colour;
    } pictures[] = {{"tga named.png", 3, kRed}, {"png named.bmp", 2, kRed}, {"bmp named.tga", 1, kBlue}};
    for (const auto& p : pictures) {
        int id = CDraw::getImage(p.name);
        EXPECT_EQ(CDraw::getImageWidth(id), p.width) << p.name;
        EXPECT_EQ(pixelOf(id, 0, 0), p.colour) << p.name;
    }
    // Both entries hold the same damaged PNG, so the JPEG or BMP suffix does not change which
    // reader runs. Each expected line gives the image's name and the libpng reason.
    for (const char* name : {"damaged.jpg", "damaged.bmp"}) {
        EXPECT_EXIT(CDraw::getImage(name), testing::ExitedWithCode(1), "") << name;
        EXPECT_EQ(lastErrorLogLine(),
                  std::string("Could not load image:  ") + name + " (resource2.dat): libpng: the file ends early\n");
    }
}
