/*
 * Checks that the font system draws text onto an image loaded into the display. SetUp starts the
 * font system on the resource folder and a text table, then loads a 240 x 80 opaque white surface
 * as an image whose handle image_ keeps. Each test draws into that image, and ink() scans it for
 * pixels that are no longer white, giving their bounding box and the darkest one. One scan can
 * therefore check placement, colour or the absence of any drawing. TearDown shuts the font system
 * down before the display fixture's own teardown.
 */
#include "engine/DisplayFixture.h"
#include "engine/FontSystem.h"
#include "engine/Log.h"
#include "text/TextIds.h"

using namespace corvelle_test;

namespace {

const Rgba kWhite{255, 255, 255, 255};
// An entry that no text table holds.
constexpr int MISSING_ENTRY = 987654;

class FontDrawingTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        CFontSystem::Init((resourceDir() + "/").c_str(), (resourceDir() + "/resource5.dat").c_str());
        SDL_Surface* white = SDL_CreateRGBSurface(SDL_SWSURFACE, 240, 80, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
        SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        image_ = CDraw::LoadSurface(white, "panel.png");
    }

    void TearDown() override
    {
        CFontSystem::Shutdown();
        DisplayTest::TearDown();
    }

    // The box around every pixel that is no longer white, and the darkest.
    struct Ink {
        // Each edge starts past the image, so the first changed pixel sets the box; a right of -1
        // after a scan means no pixel changed.
        int left = 1000, top = 1000, right = -1, bottom = -1;
        Rgba darkest = kWhite;
    };
    Ink ink() const
    {
        Ink found;
        SDL_Surface* surface = CDraw::getImageSurface(image_);
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                Rgba c = pixelAt(surface, x, y);
                if (c == kWhite)
                    continue;
                found.left = std::min(found.left, x);
                found.top = std::min(found.top, y);
                found.right = std::max(found.right, x);
                found.bottom = std::max(found.bottom, y);
                // Darkness is the plain sum of the three channels; on a tie the pixel found first
                // stays.
                if (c.r + c.g + c.b < found.darkest.r + found.darkest.g + found.darkest.b)
                    found.darkest = c;
            }
        }
        SDL_UnlockSurface(surface);
        return found;
    }

    int image_ = -1;
};

} // namespace

TEST_F(FontDrawingTest, AnEntryIsDrawnInItsBoxOntoTheImage)
{
    // The plain entry prints its one argument, here right-aligned in a
    // 150 x 30 box.
    CFontSystem::DrawString(TEXT_PLAIN, image_, ALIGN_RIGHT, 150, 30, 40, 20, "Corvelle");
    Ink drawn = ink();
    EXPECT_GE(drawn.left, 40);
    EXPECT_GE(drawn.top, 20);
    EXPECT_LE(drawn.right, 40 + 150 - 1);
    EXPECT_LE(drawn.bottom, 20 + 30 - 1);
    // Right-aligned ink must end in the box's last nine columns.
    EXPECT_GT(drawn.right, 40 + 150 - 10) << "right-aligned";
    // At least one pixel must sum darker than mid grey, so the text left real ink and not just a
    // faint blend.
    EXPECT_LT(drawn.darkest.r + drawn.darkest.g + drawn.darkest.b, 3 * 128);
}

TEST_F(FontDrawingTest, ALiteralIsDrawnInTheGamesDarkBlue)
{
    CFontSystem::DrawLiteral("Quite a long word", image_, ALIGN_LEFT, 240, 80, 0, 0);
    EXPECT_EQ(ink().darkest, (Rgba{24, 34, 83, 255}));
}

TEST_F(FontDrawingTest, NothingToDrawOrNowhereToDrawLeavesEverythingAsItWas)
{
    initLogChannels(false);
    CFontSystem::DrawString(TEXT_PLAIN, image_, ALIGN_LEFT, 100, 30, 0, 0, "");
    CFontSystem::DrawString(MISSING_ENTRY, image_, ALIGN_LEFT, 100, 30, 0, 0);
    CFontSystem::DrawLiteral("", image_, ALIGN_LEFT, 100, 30, 0, 0);
    // None of the three calls above may change any pixel: an empty argument, an entry no table
    // holds and an empty literal.
    EXPECT_EQ(ink().right, -1);
    // An image handle of -1 or one never loaded must just return; the test passes once these calls
    // come back.
    CFontSystem::DrawString(TEXT_PLAIN, -1, ALIGN_LEFT, 100, 30, 0, 0, "no image");
    CFontSystem::DrawLiteral("no image", 12345, ALIGN_LEFT, 100, 30, 0, 0);
}
