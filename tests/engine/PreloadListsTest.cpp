/*
 * Exercises the image preload lists run at start-up. It checks which names each list holds or
 * makes, how far each list moves the loading bar, and what each logs. It also checks which images
 * are drawn from the text table and which are alpha-shifted copies of other images. Most tests
 * call the fixture's preload, often with no archive entries, then read the image table, the load
 * progress, or stdout captured from one log channel. One bar step is 100 progress units, so the
 * lists' 141 steps come to 14100.
 */
#include "engine/DisplayFixture.h"
#include "engine/ImagesCached.h"
#include "engine/Log.h"
#include "text/TextIds.h"

using namespace corvelle_test;

namespace {

using PreloadListsTest = DisplayTest;

// The five lists' steps: 6 + 4 + 64 + 2 + 65 = 141.
constexpr int kStartUpBarSteps = 141;

// Channels are reset before and after, so only the requested channel prints and later code starts
// from the defaults.
std::string captureLog(int channel, const std::function<void()>& run)
{
    initLogChannels(false);
    enableLogChannel(channel);
    testing::internal::CaptureStdout();
    run();
    std::string out = testing::internal::GetCapturedStdout();
    initLogChannels(false);
    return out;
}

// The references a dump line shows for a name ("DEBUG:   name  (ID=5   R=2
// S=...)"); 0 when the dump leaves it out.
int dumpedReferences(const std::string& dump, const std::string& name)
{
    // The leading space and the two spaces before "(ID=" stop a name from matching the tail of a
    // longer one. For "R=2 ", stoi reads 2 and stops at the space.
    size_t at = dump.find(" " + name + "  (ID=");
    if (at == std::string::npos)
        return 0;
    size_t r = dump.find("R=", at);
    return std::stoi(dump.substr(r + 2));
}

std::string countLine(size_t count) { return "COUNT:  " + std::to_string(count) + "\n"; }

// The progress added by running one list.
int64_t progressOf(void (*list)())
{
    int64_t before = CDraw::getLoadProgress();
    list();
    return CDraw::getLoadProgress() - before;
}

} // namespace

TEST_F(PreloadListsTest, StartUpHoldsEveryListedImageAndMarksTheClassesCached)
{
    // No image class is marked cached before preload.
    for (int c = 0; c < static_cast<int>(ImageClass::Count); ++c)
        EXPECT_FALSE(imagesCached(static_cast<ImageClass>(c)));
    // preloadListProgress is the lists' total, so the allowance matches what the lists will add.
    CDraw::setLoadAllowance(preloadListProgress()); // as start-up does, less the sounds and levels
    preload({});

    preload::Names names = preload::startUpNames();
    // One unit for each archived name, plus 100 for each bar step.
    EXPECT_EQ(CDraw::getLoadProgress(), static_cast<int64_t>(names.archived.size()) + kStartUpBarSteps * 100);
    for (int c = 0; c < static_cast<int>(ImageClass::Count); ++c)
        EXPECT_TRUE(imagesCached(static_cast<ImageClass>(c))) << c;
    for (const std::string& name : names.held)
        EXPECT_NE(CDraw::findImageId(name.c_str()), -1) << name;
    for (const std::string& name : names.made)
        EXPECT_NE(CDraw::findImageId(name.c_str()), -1) << name;
    // A copy's source that no list holds is decoded for the copy only.
    EXPECT_EQ(CDraw::findImageId("editorerase.png"), -1);
    EXPECT_EQ(CDraw::findImageId("made-by-no-list.png"), -1);

    // Held images are dumped by default; made images with their one
    // reference only with all.
    std::string held = captureLog(LOG_DEBUG, [] { CDraw::dumpImageBuffers(false); });
    // On failure the last 200 characters show the dump's tail, where the count line is.
    EXPECT_NE(held.find(countLine(names.held.size())), std::string::npos) << held.substr(held.size() - 200);
    std::string all = captureLog(LOG_DEBUG, [] { CDraw::dumpImageBuffers(true); });
    EXPECT_NE(all.find(countLine(names.held.size() + names.made.size())), std::string::npos);
    // Names listed twice hold two references.
    struct Refs {
        const char* name;
        int references;
    } refs[] = {{"heatedobjectglow5.png", 2}, {"heatgunimpact0.png", 2}, {"heatedobjectglow3.png", 1},
                {"bothang.png", 1},           {"grass1.png", 1},         {"cursorbot.png", 0}};
    // dumpedReferences gives 0 when a name is missing from the default dump, as cursorbot.png is.
    for (const Refs& r : refs)
        EXPECT_EQ(dumpedReferences(held, r.name), r.references) << r.name;
}

TEST_F(PreloadListsTest, EachListLogsItsGroupsAndAdvancesTheBar)
{
    preload({});
    // Room on the bar to run every list a second time.
    CDraw::loadProgressBar(1000000);
    enableLogChannel(LOG_TICKS);

    const std::vector<std::string> mainGroups = {"Background", "Clouds", "Volcano", "Professor", "Buttons"};
    const std::vector<std::string> gameGroups = {
        "Faded Counter", "Tutorial Bubbles", "Game Overlays", "Game Backgrounds",
        // The element groups follow, each under its own heading.
        "cacheGameBot()", "Bots", "cacheGameButton()", "Buttons", "cacheGameGunshot()", "Gunshots", "cacheGameGate()",
        "Gates", "cacheGamePowerup()", "Powerups", "cacheGameTramp()", "Trampolines", "cacheGameTerrain()", "Grass",
        "Sand", "Ice", "Bridges", "Ladders", "cacheGameBarrels()", "Wooden Barrels", "Inflatable Barrels",
        "Metal Barrels", "Cooling Metal Barrels", "cacheGameMagnets()", "Left Magnet, Inflatable",
        "Right Magnet, Inflatable", "Left Magnet, Normal", "Right Magnet, Normal", "cacheGameCrates()", "Wooden Crate",
        "Inflatable Crate", "Metal Crate", "cacheGameTubes()", "Tube Images", "cacheGameProf()", "Professor",
        "Powerup Icons", "cacheGameTeleports()", "Inflatables", "Frames", "Spirals"};
    const std::vector<std::string> fadedGroups = {"Text Entry Fading Text",
                                                  "Faded Cursor Icons",
                                                  "Faded Question Marks",
                                                  "Faded Breaking Buttons",
                                                  "Faded Breaking Trampolines",
                                                  "Faded Breaking Teleports",
                                                  "Faded Breaking Inflatable Teleports",
                                                  "Faded Teleport Portals",
                                                  "Faded Teleport Glows"};
    struct Case {
        void (*list)();
        const char* title;
        const char* heading;
        int steps;
        std::vector<std::string> groups;
    } cases[] = {
        {cacheMain, "cacheMain()", "Caching images for main menu", 6, mainGroups},
        {cacheMap, "cacheMap()", "Caching images for map", 4, {"Background"}},
        {cacheGame, "cacheGame()", "Caching images for game", 64, gameGroups},
        {cacheButtons, "cacheButtons()", "Caching images for buttons", 2, {"Parchment Buttons"}},
        {cacheFadedImages, "cacheFadedImages()", "Caching Faded images", 65, fadedGroups},
    };
    int total = 0;
    for (const Case& c : cases) {
        int64_t steps = 0;
        // LOG_TICKS is captured while one list runs, and its progress is measured inside the
        // capture.
        std::string log = captureLog(LOG_TICKS, [&] { steps = progressOf(c.list); });
        EXPECT_EQ(steps, c.steps * 100) << c.title;
        total += c.steps;

        char heading[80];
        // A heading is the title padded to 20 columns, three spaces, and then the text.
        snprintf(heading, sizeof heading, "%-20s   %s\n", c.title, c.heading);
        size_t at = log.find(heading);
        ASSERT_NE(at, std::string::npos) << heading << log;
        std::string title = c.title;
        for (const std::string& group : c.groups) {
            char line[120];
            // A group ending in ")" is a nested list. It is found as its own heading line and
            // becomes the title for the Loaded lines after it; for example, "Bots" is searched
            // under "cacheGameBot()".
            if (group.back() == ')') {
                snprintf(line, sizeof line, "%-20s   Caching images for game\n", group.c_str());
                title = group;
            } else {
                snprintf(line, sizeof line, "%-20s      Loaded:  %s\n", title.c_str(), group.c_str());
            }
            // Each search starts at the last match, so the groups must appear in this order.
            at = log.find(line, at);
            EXPECT_NE(at, std::string::npos) << line << log;
        }
        // The stamp of channel 30 leads every line.
        EXPECT_EQ(log.rfind("*** T=", 0), 0u);
    }
    // Together the five lists make up the whole start-up bar.
    EXPECT_EQ(total, kStartUpBarSteps);
    EXPECT_EQ(preloadListProgress(), kStartUpBarSteps * 100) << "what the loading bar is told to expect";
}

TEST_F(PreloadListsTest, TextImagesAreRenderedFromTheTextTable)
{
    struct Rendered {
        int width, height;
    };
    std::map<int, Rendered> rendered;
    // The stub records the requested size for each string number; a later request for the same
    // number replaces the earlier one.
    setTextBoxRendererForTesting([&](int width, int height, int stringNumber) -> SDL_Surface* {
        rendered[stringNumber] = {width, height};
        // Cancel renders nothing: an empty box of the size stands in.
        if (stringNumber == TEXT_CAPTION_CANCEL)
            return nullptr;
        // A 32-bit surface with an alpha mask, filled opaque, so alpha 255 at the corner shows the
        // rendered text was used.
        SDL_Surface* text = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
        SDL_FillRect(text, nullptr, SDL_MapRGBA(text->format, 250, 240, 200, 255));
        return text;
    });
    // With the stub installed, every text render during preload goes through it; the stub is
    // removed right after.
    preload({});
    setTextBoxRendererForTesting(nullptr);

    // Width and height are those requested of the renderer, and alpha is read at the bottom-right
    // pixel.
    struct Case {
        const char* name;
        int stringNumber;
        int width, height;
        Uint8 alpha;
    } cases[] = {
        {"krvl_button_maintext.png", TEXT_CAPTION_MAIN_MENU, 186, 29, 255},
        {"krvl_button_overalltext.png", TEXT_CAPTION_OVERALL_SCORES, 186, 29, 255},
        {"krvl_button_backmenutext.png", TEXT_CAPTION_BACK, 186, 29, 255},
        {"krvl_button_undotextB.png", TEXT_CAPTION_UNDO_LAST_STEP, 186, 29, 255},
        {"krvl_button_canceltext.png", TEXT_CAPTION_CANCEL, 186, 29, 0},
        {"krvl_button_class0text.png", TEXT_HOWTO_TOPIC_CAPTIONS, 186, 29, 255},
        {"krvl_button_class17text.png", TEXT_HOWTO_TOPIC_CAPTIONS + 17, 186, 29, 255},
        {"scoreboard_user_invalid.png", TEXT_NAME_REFUSED_SHORT, 300, 30, 255},
        {"password_invalid.png", TEXT_PASSWORD_WRONG, 300, 30, 255},
        {"options_password_invalid.png", TEXT_PASSWORD_WRONG_SHORT, 136, 30, 255},
        // The fading messages fade out in six steps of 45.
        {"password_invalid5.png", TEXT_PASSWORD_WRONG, 300, 30, 210},
        {"options_password_invalid0.png", TEXT_PASSWORD_WRONG_SHORT, 136, 30, 0},
    };
    for (const Case& c : cases) {
        int id = CDraw::findImageId(c.name);
        ASSERT_NE(id, -1) << c.name;
        EXPECT_EQ(CDraw::getImageWidth(id), c.width) << c.name;
        EXPECT_EQ(CDraw::getImageHeight(id), c.height) << c.name;
        EXPECT_EQ(pixelAt(CDraw::getImageSurface(id), c.width - 1, c.height - 1).a, c.alpha) << c.name;
        ASSERT_TRUE(rendered.count(c.stringNumber)) << c.stringNumber;
        EXPECT_EQ(rendered[c.stringNumber].width, c.width) << c.stringNumber;
        EXPECT_EQ(rendered[c.stringNumber].height, c.height) << c.stringNumber;
    }
    // The keys are string numbers, so a string rendered for several images counts once.
    EXPECT_EQ(rendered.size(), 22u + 18u + 3u);
}

TEST_F(PreloadListsTest, DerivedImagesAreTheirSourcesWithAlphaShifted)
{
    // The sources are opaque, so a made image's alpha is 255 plus its shift, for example 205 for a
    // shift of -50.
    const Rgba opaque{200, 100, 50, 255};
    struct Case {
        const char* source;
        const char* made;
        int alpha;
    } cases[] = {
        {"counterdigitsA.png", "counterdigitsA_faded.png", 205},
        {"grass1.png", "cursorgrass.png", 155},
        {"qmarkrotate4.tga", "qmarkrotate_fading14.tga", 205},
        {"qmarkrotate4.tga", "qmarkrotate_fading34.tga", 125},
        {"buttonred_break4.png", "buttonred_break5.png", 220},
        {"buttonred_break4.png", "buttonred_break10.png", 25},
        {"trampolinerubberbreak3.png", "trampolinerubberbreak9.png", 25},
        {"teleport_framebackbreak6.png", "teleport_framebackbreak8.png", 185},
        {"inflatableteleport_yellowfrontbreak6.png", "inflatableteleport_yellowfrontbreak11.png", 65},
        {"transporttube_break5.png", "transporttube_break6.png", 220},
        {"transporttubeB_break5.png", "transporttubeB_break11.png", 25},
        {"tubearrow0.png", "tubearrowfade0.png", 230},
        {"tubearrow0.png", "tubearrowfade6.png", 25},
        {"teleport_spiralblue0.png", "teleport_spiralblue_enable0.png", 20},
        {"teleport_spiralblue0.png", "teleport_spiralblue_enable7.png", 160},
        {"teleport_spiralyellow7.png", "teleport_spiralyellow_idle7.png", 170},
        {"teleport_spiralyellow7.png",
         "teleport_spiralyellow_70"
         "7.png",
         185},
        {"teleport_spiralyellow7.png",
         "teleport_spiralyellow_50"
         "7.png",
         215},
        {"teleport_spiralyellow7.png",
         "teleport_spiralyellow_10"
         "7.png",
         245},
        {"teleport_spiralredturnon6.png", "teleport_spiralredturnon6_faded.png", 190},
        {"teleport_glowred.png", "teleport_glowred0.png", 235},
        {"teleport_glowred.png", "teleport_glowred5.png", 242},
        {"teleport_glowred.png", "teleport_glowred12.png", 156},
    };
    std::vector<ArchiveEntry> sources;
    for (const Case& c : cases) {
        std::string name = c.source;
        // A suffix test; every source name here is longer than four characters. Each source is
        // encoded as its suffix names.
        bool tga = name.compare(name.size() - 4, 4, ".tga") == 0;
        sources.push_back({name, tga ? tgaBytes(2, 2, opaque) : pngBytes(2, 2, opaque)});
    }
    // Preloading these sources runs the lists, which make the derived images from them.
    preload(sources);
    for (const Case& c : cases) {
        int id = CDraw::findImageId(c.made);
        ASSERT_NE(id, -1) << c.made;
        // Only alpha differs; the colour is kept from the source.
        EXPECT_EQ(pixelAt(CDraw::getImageSurface(id), 1, 1), (Rgba{200, 100, 50, static_cast<Uint8>(c.alpha)}))
            << c.made;
    }
}
