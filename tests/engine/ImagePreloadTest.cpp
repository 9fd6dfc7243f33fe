/*
 * Tests how the image preload turns a resource archive, or loose files in developer mode, into
 * images looked up by name through CDraw. Each test writes its sources under the fixture's dir_
 * and then calls CDraw::preloadImages; withStartUpImages adds the start-up pictures the preload
 * looks for, which an archive without them lacks, so it stops. Decoding begun ahead with
 * startDecodingAhead, or named with decodeFilesAtStartUp, must match a plain preload or read. A
 * damaged or missing source ends the process with exit code 1 and a logged error line, which is
 * why those cases run under EXPECT_EXIT.
 */
#include "engine/ByteOrder.h"
#include "engine/DisplayFixture.h"
#include "engine/ImageDecoder.h"
#include "engine/Log.h"
#include "engine/PreloadTable.h"
#include "support/ArchiveCases.h"

#include <cstdio>
#include <cstring>

using namespace corvelle_test;

namespace {

const Rgba kGreen{30, 200, 60, 255};
// An alpha of 128 checks that partial transparency survives decoding and lookup, not only full
// opacity.
const Rgba kYellow{240, 220, 20, 128};

using ImagePreloadTest = DisplayTest;

std::vector<ArchiveEntry> sampleEntries()
{
    // Two entries share the name green.tga at sizes 2x2 and 5x5, so the width seen later tells
    // which one the lookup kept.
    return {{"green.tga", tgaBytes(2, 2, kGreen)},
            {"yellow.tga", tgaBytes(1, 3, kYellow)},
            {"green.tga", tgaBytes(5, 5, kYellow)}};
}

} // namespace

TEST_F(ImagePreloadTest, ArchiveEntriesBecomeImagesByName)
{
    std::vector<unsigned char> archive = packResourceArchive(withStartUpImages(sampleEntries()));
    // Offsets in another order than the entries: each is found by its own.
    std::swap_ranges(archive.begin() + 4, archive.begin() + 8, archive.begin() + 8);
    writeArchive(archive);
    CDraw::preloadImages();

    int yellow = CDraw::getImage("yellow.tga");
    EXPECT_EQ(CDraw::getImageHeight(yellow), 3);
    EXPECT_EQ(pixelAt(CDraw::getImageSurface(yellow), 0, 2), kYellow);
    int green = CDraw::getImage("green.tga");
    EXPECT_EQ(CDraw::getImageWidth(green), 2); // the first of two entries wins
    EXPECT_EQ(pixelAt(CDraw::getImageSurface(green), 1, 1), kGreen);
    // The lookup is case-sensitive: a name differing only in case is not found, and getImage exits
    // with code 1.
    EXPECT_EXIT(CDraw::getImage("Green.tga"), testing::ExitedWithCode(1), "");
}

// Begun before the window or with it, the preload gives the same pictures;
// an archive that cannot be opened ahead is opened, and reported, by the
// preload as ever.
TEST_F(ImagePreloadTest, DecodingBegunAheadGivesTheSamePictures)
{
    writeArchive(packResourceArchive(withStartUpImages(sampleEntries())));
    // The decode started here runs before the preload, which then takes its results instead of
    // decoding again.
    CDraw::startDecodingAhead();
    CDraw::preloadImages();
    int yellow = CDraw::getImage("yellow.tga");
    EXPECT_EQ(pixelAt(CDraw::getImageSurface(yellow), 0, 2), kYellow);
    int green = CDraw::getImage("green.tga");
    EXPECT_EQ(CDraw::getImageWidth(green), 2);
    // Every held picture's size and first pixel.
    auto held = [] {
        std::vector<Uint32> out;
        for (const std::string& name : preload::startUpNames().held) {
            int id = CDraw::findImageId(name.c_str());
            EXPECT_NE(id, -1) << name;
            out.insert(out.end(), {static_cast<Uint32>(CDraw::getImageWidth(id)),
                                   static_cast<Uint32>(CDraw::getImageHeight(id)),
                                   CDraw::getPixel(CDraw::getImageSurface(id), 0, 0)});
        }
        return out;
    };
    // Taken after the preload that used the ahead decode; a second, plain preload must give the
    // same widths, heights and first pixels.
    std::vector<Uint32> ahead = held();
    CDraw::preloadImages();
    EXPECT_TRUE(ahead == held());

    // With the archive gone, the ahead start cannot open it, so the preload opens it itself and
    // fails with exit code 1.
    std::remove((dir_ + "/resource2.dat").c_str());
    CDraw::startDecodingAhead();
    EXPECT_EXIT(CDraw::preloadImages(), testing::ExitedWithCode(1), "");
}

TEST_F(ImagePreloadTest, MilestonesFollowThePreloadAndItsLists)
{
    // Resets the channels and enables only milestones, so the captured standard output holds just
    // those lines.
    initLogChannels(false);
    enableLogChannel(LOG_MILESTONE);
    testing::internal::CaptureStdout();
    preload({});
    std::string out = testing::internal::GetCapturedStdout();
    size_t at = 0;
    for (const char* line : {"ID_000a: INIT:     Images Preloaded\n", "ID_000b: INIT:     Main Menu Cached\n",
                             "ID_000c: INIT:     Map Cached\n", "ID_000d: INIT:     Game Cached\n",
                             "ID_000e: INIT:     Buttons Cached\n", "ID_000f: INIT:     Faded Cached\n"}) {
        // Each search starts at the previous match, so the lines must appear in this order; once
        // one is missing, at is npos and every later search fails too.
        at = out.find(line, at);
        EXPECT_NE(at, std::string::npos) << line;
    }
    // Resets the channels again so later tests print no milestones.
    initLogChannels(false);
}

TEST_F(ImagePreloadTest, EmptyArchiveStopsAtTheFirstStartUpImage)
{
    writeArchive(packResourceArchive({}));
    EXPECT_EXIT(CDraw::preloadImages(), testing::ExitedWithCode(1), "");
    // rfind with position 0 tests that the error line starts with this text; the image's name
    // follows it.
    EXPECT_EQ(lastErrorLogLine().rfind("Unable to find preloaded image: ", 0), 0u) << lastErrorLogLine();
}

TEST_F(ImagePreloadTest, BarOfNoImagesIsTheAllowance)
{
    CDraw::setLoadAllowance(23700);
    CDraw::loadProgressBar(0);
    watchDisplayUpdates();
    // With no images counted the total is the allowance alone, so 2370 of 23700 is one tenth, and
    // the bar is drawn in one update 40 pixels wide.
    CDraw::addLoadProgress(2370);
    ASSERT_EQ(updates_.size(), 1u);
    EXPECT_EQ(updates_[0].w, 40);
}

TEST_F(ImagePreloadTest, DeveloperModeReadsTheLooseFilesAgainWhenDecoding)
{
    std::string folder = dir_ + "/resource";
    std::filesystem::create_directories(folder + "/nested");
    std::vector<unsigned char> green = tgaBytes(2, 2, kGreen);
    writeFile(folder + "/green.tga", std::string(green.begin(), green.end()));
    writeFile(folder + "/nested/inner.tga", std::string(green.begin(), green.end()));
    // The start-up pictures are written as loose files too, since the preload still needs them in
    // developer mode.
    for (const ArchiveEntry& entry : withStartUpImages({}))
        writeFile(folder + "/" + entry.name, std::string(entry.data.begin(), entry.data.end()));
    CDraw::setDeveloperMode(true);
    CDraw::preloadImages();

    // The file changed after the preload: decoding reads it as it is now.
    std::vector<unsigned char> yellow = tgaBytes(1, 1, kYellow);
    writeFile(folder + "/green.tga", std::string(yellow.begin(), yellow.end()));
    int id = CDraw::getImage("green.tga");
    EXPECT_EQ(pixelAt(CDraw::getImageSurface(id), 0, 0), kYellow);
    // A folder, or a file inside it, is not an image name; only files directly in the resource
    // folder count.
    EXPECT_EXIT(CDraw::getImage("nested"), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(CDraw::getImage("inner.tga"), testing::ExitedWithCode(1), "");
    CDraw::setDeveloperMode(false);
}

TEST_F(ImagePreloadTest, MissingSourcesAreFatal)
{
    // No archive was written, so opening fails; the error line is generic, while the profile's
    // LOG.TXT holds the file's own reason.
    EXPECT_EXIT(CDraw::preloadImages(), testing::ExitedWithCode(1), "");
    EXPECT_EQ(lastErrorLogLine(), "Cannot load resource file!\n");
    EXPECT_NE(readFile(std::string(getProfileDirectory()) + "LOG.TXT").find("resource2.dat: cannot open resource2.dat\n"),
              std::string::npos);
    CDraw::setDeveloperMode(true);
    // In developer mode the missing resource folder fails instead, at opening its directory.
    EXPECT_EXIT(CDraw::preloadImages(), testing::ExitedWithCode(1), "");
    EXPECT_EQ(lastErrorLogLine(), "Unable to preload graphics: Directory stream pointer was not opened.\n");
    CDraw::setDeveloperMode(false);
}

TEST_F(ImagePreloadTest, EveryTruncatedArchiveIsFatal)
{
    // Small entries keep the number of prefixes (each a process) low; the
    // reader sees only the layout, not what the bytes hold. A plain fork per
    // prefix: the display fixture runs no threads, and running the whole
    // test program again for each prefix took minutes under the sanitizers.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // Fast style forks the test process for each EXPECT_EXIT instead of re-running the program.
    GTEST_FLAG_SET(death_test_style, "fast");
    std::vector<unsigned char> whole = packResourceArchive({{"a.png", {'A', 'B'}}, {"bb.jpg", {}}, {"c", {'x'}}});
    // Every prefix from zero bytes up to one byte short of the whole archive must be refused.
    for (size_t length = 0; length < whole.size(); ++length) {
        writeArchive(std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_EXIT(CDraw::preloadImages(), testing::ExitedWithCode(1), "") << length << " bytes";
        EXPECT_EQ(lastErrorLogLine(), "Cannot load resource file!\n") << length << " bytes";
    }
    // Puts back the style saved above so later tests run as configured.
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(ImagePreloadTest, HostileLengthsAreFatal)
{
    for (const ArchiveDamage& c : hostileArchiveFields()) {
        std::vector<unsigned char> archive = packResourceArchive(withStartUpImages(sampleEntries()));
        // Each case overwrites one 32-bit field at its position with a hostile value, leaving the
        // rest of the archive intact.
        ByteOrder::pokeU32(archive.data() + c.position, c.value);
        writeArchive(archive);
        EXPECT_EXIT(CDraw::preloadImages(), testing::ExitedWithCode(1), "") << c.what;
        EXPECT_EQ(lastErrorLogLine(), "Cannot load resource file!\n") << c.what;
    }
}

// Picture files named before the preload are decoded by its workers and
// come out as reading them for the screen gives, once each; any other file,
// or one asked for again, is read on the spot.
TEST_F(ImagePreloadTest, PictureFilesNamedAtStartUpComeOutAsReadForTheScreen)
{
    const std::vector<std::string> files = {"resource0.dat", "resource1.dat", "missing.dat"};
    // The files must be named before the preload starts its workers; missing.dat checks that a
    // failure comes back the same way as a plain read's.
    CDraw::decodeFilesAtStartUp(files);
    preload({});
    auto same = [](SDL_Surface* a, SDL_Surface* b) {
        if (!a || !b || a->w != b->w || a->h != b->h || a->flags != b->flags || a->format->Amask != b->format->Amask ||
            a->format->Rmask != b->format->Rmask || a->format->alpha != b->format->alpha)
            return false;
        for (int y = 0; y < a->h; ++y)
            if (memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                       static_cast<size_t>(a->w) * 4) != 0)
                return false;
        return true;
    };
    // The first round takes each worker's result; in the second the pictures were handed out
    // already, so they are read on the spot and must still match.
    for (int round = 0; round < 2; ++round)
        for (const std::string& file : files) {
            std::string failure;
            SDL_Surface* decoded = CDraw::readPictureFileForScreen(file, failure);
            DecodedPicture picture = readPictureFile(file, CDraw::getScreen()->format);
            SDL_Surface* read = picture.surface;
            EXPECT_EQ(failure, picture.failure) << file;
            EXPECT_EQ(decoded == nullptr, file == "missing.dat") << file;
            if (decoded) {
                EXPECT_TRUE(same(decoded, read)) << file << " round " << round;
            }
            SDL_FreeSurface(decoded);
            SDL_FreeSurface(read);
        }
    // Ends the start-up decoding once every result has been taken or read.
    CDraw::endStartUpDecoding();
}
