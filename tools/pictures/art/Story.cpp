// The story between the chapters: the professor's adventure on the island
// of the map, from the landing (story 0, two pages) through ten journal
// pages (stories 1 to 10, three pinned snapshots each) to the end (story 11,
// two pages). The words are part of the pictures.
#include "../Registry.h"
#include "Lettering.h"
#include "ArtKit.h"
#include "Scenery.h"
#include "StoryKit.h"

#include <cmath>
#include <string>

namespace {

using namespace story;
namespace pr = professor;

// ---- poses ------------------------------------------------------------------

pr::Pose prof(double turn = 1)
{
    // The plain standing pose. The other professor poses below start from pr::standing or
    // pr::walking and change only the fields they set.
    return pr::standing(turn);
}

pr::Pose profWalking(double phase) { return pr::walking(phase, 1); }

pr::Pose profSurprised(double turn = 1)
{
    // The arms get mirrored angles (armA negative, armB positive), and the elbows get mirrored
    // bends.
    pr::Pose p = pr::standing(turn);
    p.eyes = pr::Eyes::Wide;
    p.mouth = pr::Mouth::Open;
    p.brows = 1;
    p.hairLift = 0.5;
    p.armA = -0.9;
    p.armB = 0.9;
    p.elbowA = -0.8;
    p.elbowB = 0.8;
    return p;
}

pr::Pose profHappy(double turn = 1)
{
    pr::Pose p = pr::standing(turn);
    p.eyes = pr::Eyes::Happy;
    p.mouth = pr::Mouth::Grin;
    p.brows = 0.5;
    return p;
}

pr::Pose profCheering()
{
    // Built on profHappy with turn 0 instead of the default 1. Its mirrored arm angles of ±2.6 are
    // much larger than profSurprised's ±0.9.
    pr::Pose p = profHappy(0);
    p.armA = -2.6;
    p.armB = 2.6;
    p.elbowA = 0.2;
    p.elbowB = -0.2;
    return p;
}

pr::Pose profPointing()
{
    // Only the B arm is changed, so one arm points while the other keeps the standing value.
    pr::Pose p = pr::standing(1);
    p.armB = 1.7;
    p.elbowB = 0.1;
    p.mouth = pr::Mouth::Open;
    p.brows = 0.6;
    return p;
}

pr::Pose profHolding(pr::Prop prop, double value = 0.5)
{
    // The B arm carries the prop. propValue defaults to 0.5, and the calls below pass 0.6 or 0.8
    // for some props.
    pr::Pose p = pr::standing(1);
    p.armB = 1.2;
    p.elbowB = 0.5;
    p.prop = prop;
    p.propValue = value;
    p.brows = 0.3;
    return p;
}

pr::Pose profRunning(double phase)
{
    // profRunning and profPushing both start from the walking pose, then lean forward (0.3 and
    // 0.45) and override the face.
    pr::Pose p = pr::walking(phase, 1);
    p.lean = 0.3;
    p.eyes = pr::Eyes::Wide;
    p.mouth = pr::Mouth::Shout;
    p.coatFlare = 0.7;
    p.hairLift = 0.4;
    return p;
}

pr::Pose profPushing()
{
    pr::Pose p = pr::walking(0.25, 1);
    p.lean = 0.45;
    p.armA = 1.4;
    p.armB = 1.5;
    p.elbowA = 0.3;
    p.elbowB = 0.3;
    p.mouth = pr::Mouth::Puffed;
    p.eyes = pr::Eyes::Squint;
    return p;
}

bot::Pose botAwake() { return bot::standing(); }

bot::Pose botAngry()
{
    // The angry bot is the running pose at phase 0.2 with wide eyes, full glow and lifted ears.
    bot::Pose p = bot::running(0.2);
    p.eye = bot::Eye::Wide;
    p.glow = 1;
    p.earLift = 0.6;
    return p;
}

bot::Pose botHappy()
{
    bot::Pose p = bot::standing();
    p.eye = bot::Eye::Happy;
    p.earLift = 0.5;
    p.armA = -2.4;
    p.armB = 2.4;
    return p;
}

bot::Pose botSleeping()
{
    // Sleeping means closed eyes, wrap 1 and glow 0. hangingBot draws this pose upside down.
    bot::Pose p = bot::standing();
    p.eye = bot::Eye::Closed;
    p.wrap = 1;
    p.glow = 0;
    return p;
}

bot::Pose botStunned()
{
    bot::Pose p = bot::standing();
    p.eye = bot::Eye::Spiral;
    p.earLift = -0.6;
    p.glow = 0.1;
    return p;
}

// A bot hanging asleep from the ceiling at (x, top).
void hangingBot(cairo_t* cr, double x, double top, double scale)
{
    cairo_save(cr);
    // After rotating by π about (x, top), drawBotAt is given the local origin as its ground point.
    // The bot's feet therefore meet the ceiling line at top and its body hangs below it.
    cairo_translate(cr, x, top);
    cairo_rotate(cr, M_PI);
    drawBotAt(cr, 0, 0, scale, botSleeping(), 1);
    cairo_restore(cr);
}

// ---- stock scenes ---------------------------------------------------------

constexpr Color daySkyTop{0.42, 0.70, 0.94};
constexpr Color daySkyLow{0.84, 0.93, 0.98};
constexpr Color sandColor{0.93, 0.81, 0.52};
constexpr Color grassColor{0.36, 0.66, 0.28};

void beach(cairo_t* cr, double w, double h, double shore)
{
    // A day beach: sky, a sea line at 45 % of the height, and sand from the shore line down.
    fillSky(cr, w, h, daySkyTop, daySkyLow);
    drawSea(cr, w, h, h * 0.45);
    drawGround(cr, w, h, shore, sandColor, darker(sandColor, 0.15));
}

void jungle(cairo_t* cr, double w, double h, double floor)
{
    // The backdrop is scaled by the larger of w/800 and h/600, times 1.4. For the 215 × 220 panel
    // that is max(0.27, 0.37) × 1.4 ≈ 0.51. The other stock scenes use the same rule with their
    // own factor.
    drawBackdrop(cr, w, h, "background1.jpg", std::max(w / 800, h / 600) * 1.4, 400, 330);
    // The two palms stand on the floor line near the left and right edges and lean slightly
    // inwards, reaching 70 % and 65 % of the panel's height.
    drawPalm(cr, w * 0.1, floor, w * 0.16, floor - h * 0.7, h * 0.3, 11);
    drawPalm(cr, w * 0.92, floor, w * 0.84, floor - h * 0.65, h * 0.28, 12);
    drawGround(cr, w, h, floor, grassColor, darker(grassColor, 0.3));
}

void cave(cairo_t* cr, double w, double h, double floor)
{
    drawCaveMouth(cr, w, h);
    drawGround(cr, w, h, floor, Color{0.40, 0.34, 0.30}, Color{0.28, 0.23, 0.20});
}

void volcanoInside(cairo_t* cr, double w, double h, double floor)
{
    drawBackdrop(cr, w, h, "background4.jpg", std::max(w / 800, h / 600) * 1.3, 400, 320);
    drawGround(cr, w, h, floor, Color{0.36, 0.26, 0.24}, Color{0.95, 0.45, 0.12});
}

void workshop(cairo_t* cr, double w, double h, double floor)
{
    drawBackdrop(cr, w, h, "background6.jpg", std::max(w / 800, h / 600) * 1.3, 400, 320);
    drawGround(cr, w, h, floor, Color{0.50, 0.46, 0.42}, Color{0.32, 0.30, 0.28});
}

void islandView(cairo_t* cr, double w, double h, double zoom)
{
    drawBackdrop(cr, w, h, "mainmenu_background.jpg", zoom, 470, 260);
}

// The big machine inside the volcano that builds the bots.
void drawMachine(cairo_t* cr, double cx, double floor, double scale, bool friendly)
{
    // The machine is drawn in its own frame: origin at (cx, floor), scaled, with y negative
    // upwards. Every shape below is placed relative to the floor.
    cairo_save(cr);
    cairo_translate(cr, cx, floor);
    cairo_scale(cr, scale, scale);
    roundedRect(cr, -60, -110, 120, 110, 10);
    fillAndOutline(cr, palette::metalDark, -110, 0, 2);
    roundedRect(cr, -44, -96, 88, 40, 6);
    fillAndOutline(cr, palette::metal, -96, -56, 1.5);
    for (int i = 0; i < 3; ++i) {
        double x = -26 + i * 26;
        // friendly chooses blue lamps over the bot-eye colour. The three lamps sit 26 units apart
        // on the upper window, each with a soft glow behind it.
        Color lamp = friendly ? palette::blue : palette::botEye;
        drawSoftGlow(cr, x, -76, 12, withAlpha(lamp, 0.6));
        ellipsePath(cr, x, -76, 7, 7);
        fillAndOutline(cr, lamp, -83, -69, 1.2);
    }
    for (double x : {-40.0, 40.0}) {
        ellipsePath(cr, x, -30, 12, 12);
        fillAndOutline(cr, palette::metal, -42, -18, 1.5);
        drawBolt(cr, x, -30, 4);
    }
    // The chute the new bots come out of.
    roundedRect(cr, -16, -40, 32, 40, 4);
    // The chute's bottom edge is the floor line (y 0), so a bot drawn at the machine's cx and
    // floor stands at its mouth.
    fillAndOutline(cr, Color{0.20, 0.20, 0.22}, -40, 0, 1.5);
    // Pipes to the ceiling.
    for (double x : {-50.0, 50.0}) {
        // The pipes run from y -170 to -108, overlapping the body's top at -110 by 2 units so no
        // gap shows. At scale 0.62 they reach about 105 pixels above the floor.
        cairo_rectangle(cr, x - 5, -170, 10, 62);
        fillAndOutline(cr, palette::metal, -170, -108, 1.3);
    }
    cairo_restore(cr);
}

void drawLever(cairo_t* cr, double x, double floor, double scale, double angle, bool play)
{
    cairo_save(cr);
    cairo_translate(cr, x, floor);
    cairo_scale(cr, scale, scale);
    roundedRect(cr, -22, -30, 44, 30, 4);
    fillAndOutline(cr, palette::metalDark, -30, 0, 1.4);
    Lettering label;
    label.size = 7;
    label.outlineWidth = 0;
    label.fill = play ? Color{0.5, 1.0, 0.5} : Color{1.0, 0.5, 0.4};
    drawCenteredText(cr, play ? "PLAY" : "CHASE", -20, -12, 40, 10, label);
    // The inner save isolates the handle's pivot and rotation, so the outer restore returns to the
    // frame the caller had.
    cairo_save(cr);
    cairo_translate(cr, 0, -24);
    // The handle pivots 24 units above the floor. The ending passes -0.5 for CHASE and +0.5 for
    // PLAY, tipping it to opposite sides. In cairo a positive angle turns clockwise on screen.
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, -2, -34, 4, 34);
    fillAndOutline(cr, palette::metal, -34, 0, 1.2);
    ellipsePath(cr, 0, -36, 6, 6);
    fillAndOutline(cr, palette::red, -42, -30, 1.2);
    cairo_restore(cr);
    cairo_restore(cr);
}

// ---- story 0: the landing --------------------------------------------------

void registerLanding(Registry& r, const char* family)
{
    // Story 0 is two pages: story_A1_a and story_A2_a are the page backgrounds, and the other A1
    // and A2 pictures are the panels and notes placed on them. Each panel gets a scene lambda and
    // its caption.
    addPicture(r, family, "story_A1_a.tga", 680, 490, [](cairo_t* cr) { drawPage(cr, 680, 490, 101, ""); });
    addPicture(r, family, "story_A1_d.png", 330, 44, [](cairo_t* cr) { drawRibbon(cr, 330, 44, "The Landing"); });
    addPicture(r, family, "story_A1_b.jpg", 380, 236, [](cairo_t* page) {
        drawPanel(page, 380, 236, [](cairo_t* cr, double w, double h) {
            fillSky(cr, w, h, Color{0.30, 0.34, 0.52}, Color{0.78, 0.70, 0.70});
            drawCloud(cr, 10, 30, 150, 50, 5, 0.8);
            drawSea(cr, w, h, h * 0.62);
            cairo_save(cr);
            // The volcano is drawn in a frame moved to the sea line at 62 % of the height.
            cairo_translate(cr, w * 0.72, h * 0.62);
            drawVolcano(cr, 0, -46, 46);
            cairo_restore(cr);
            drawBoat(cr, w * 0.3, h * 0.86, 1.1);
            // The professor is drawn 14 pixels left of and 8 above the boat's anchor point, so he
            // stands in the boat. The last ending panel repeats this offset.
            drawProf(cr, w * 0.3 - 14, h * 0.86 - 8, 1.7, profPointing(), 1);
        }, "A storm blew the professor's little boat far off course, towards an island no chart had ever shown.");
    });
    addPicture(r, family, "story_A1_c.jpg", 405, 175, [](cairo_t* page) {
        drawPanel(page, 405, 175, [](cairo_t* cr, double w, double h) {
            beach(cr, w, h, h * 0.72);
            drawBoat(cr, w * 0.22, h * 0.76, 0.9);
            drawPalm(cr, w * 0.86, h * 0.74, w * 0.8, h * 0.1, 50, 3);
            drawProf(cr, w * 0.52, h * 0.92, 2.3, profWalking(0.3), 1);
        }, "At dawn he waded ashore with his bag of gadgets.");
    });
    addPicture(r, family, "story_A1_e.jpg", 205, 222, [](cairo_t* page) {
        drawPanel(page, 205, 222, [](cairo_t* cr, double w, double h) {
            cairo_rectangle(cr, 0, 0, w, h);
            setColor(cr, sandColor);
            cairo_fill(cr);
            drawFootprints(cr, 10, h - 10, w - 20, 20, 9);
            drawProf(cr, w * 0.3, h * 0.98, 2.2, profHolding(pr::Prop::Magnifier), 1);
        }, "Odd tracks crossed the sand: little metal feet!");
    });
    addPicture(r, family, "story_A1_f.jpg", 215, 220, [](cairo_t* page) {
        drawPanel(page, 215, 220, [](cairo_t* cr, double w, double h) {
            jungle(cr, w, h, h * 0.85);
            drawProp(cr, "tubeexit0.png", w * 0.6, h * 0.87, h * 0.62);
            drawProf(cr, w * 0.25, h * 0.9, 2.0, profSurprised(1), 1);
        }, "Old brass tubes stood among the palms, humming softly.");
    });

    addPicture(r, family, "story_A2_a.tga", 782, 490, [](cairo_t* cr) { drawPage(cr, 782, 490, 102, ""); });
    addPicture(r, family, "story_A2_b.jpg", 440, 215, [](cairo_t* page) {
        drawPanel(page, 440, 215, [](cairo_t* cr, double w, double h) {
            beach(cr, w, h, h * 0.75);
            drawHut(cr, w * 0.68, h * 0.8, 1.5);
            drawProp(cr, "cratestill0.tga", w * 0.42, h * 0.86, 34);
            drawProp(cr, "cratestill0.tga", w * 0.9, h * 0.86, 30);
            drawProf(cr, w * 0.5, h * 0.9, 2.0, profPushing(), 1);
        }, "From driftwood and washed-up crates he built a little laboratory by the beach.");
    });
    addPicture(r, family, "story_A2_d.jpg", 140, 105, [](cairo_t* page) {
        drawPanel(page, 140, 105, [](cairo_t* cr, double w, double h) {
            fillSky(cr, w, h, Color{0.05, 0.08, 0.16}, Color{0.10, 0.16, 0.20});
            drawStars(cr, w, h * 0.4, 9);
            drawFrond(cr, -10, h * 0.3, 0.3, 90, 26, 0.4, darker(grassColor, 0.5));
            drawFrond(cr, w + 10, h * 0.5, M_PI - 0.3, 90, 26, 0.4, darker(grassColor, 0.55));
            drawSoftGlow(cr, w * 0.55, h * 0.55, 16, withAlpha(palette::botEye, 0.7));
            ellipsePath(cr, w * 0.55, h * 0.55, 5, 5);
            setColor(cr, palette::botEye);
            cairo_fill(cr);
        }, "Someone was watching...");
    });
    addPicture(r, family, "story_A2_c.jpg", 180, 180, [](cairo_t* page) {
        drawPanel(page, 180, 180, [](cairo_t* cr, double w, double h) {
            cave(cr, w, h, h * 0.9);
            // Three sleeping bots hang from slightly different heights (12, 8 and 14) and scales,
            // so they do not line up.
            hangingBot(cr, w * 0.3, 12, 1.6);
            hangingBot(cr, w * 0.62, 8, 1.8);
            hangingBot(cr, w * 0.86, 14, 1.4);
        }, "In a cave hung round metal bots, asleep like bats.");
    });
    addPicture(r, family, "story_A2_f.png", 200, 64,
               [](cairo_t* cr) { drawNote(cr, 200, 64, -0.05, "Note to self: do NOT wake them."); });
    addPicture(r, family, "story_A2_e.jpg", 250, 462, [](cairo_t* page) {
        drawPanel(page, 250, 462, [](cairo_t* cr, double w, double h) {
            // The top part is a cave with its floor at 55 % of the height. The angry bot stands on
            // that floor, with a speech bubble whose tail points down at it.
            cave(cr, w, h, h * 0.55);
            drawBotAt(cr, w * 0.32, h * 0.55, 2.6, botAngry(), 1);
            drawSpeech(cr, w * 0.44, 40, 110, 44, w * 0.45, 100, "BEEP?!");
            // Below: the chase to the tube.
            cairo_rectangle(cr, 0, h * 0.58, w, h * 0.42);
            setColor(cr, Color{0.36, 0.66, 0.28});
            cairo_fill(cr);
            drawBackdrop(cr, w, h * 0.42 * 2 + h * 0.58 * 2, "background1.jpg", 0.55, 400, 300);
            cairo_save(cr);
            // The jungle is drawn at the whole panel's size, but this clip limits it to the lower
            // 42 %. Its floor at 96 % keeps the chase near the bottom.
            cairo_rectangle(cr, 0, h * 0.58, w, h * 0.42);
            cairo_clip(cr);
            jungle(cr, w, h, h * 0.96);
            drawProp(cr, "tubeexit0.png", w * 0.85, h * 0.97, h * 0.2);
            drawProf(cr, w * 0.5, h * 0.97, 2.0, profRunning(0.2), 1);
            drawBotAt(cr, w * 0.14, h * 0.97, 1.8, botAngry(), 1);
            cairo_restore(cr);
            // A dark 3-pixel line at 58 % separates the two scenes.
            cairo_move_to(cr, 0, h * 0.58);
            cairo_line_to(cr, w, h * 0.58);
            setColor(cr, Color{0.34, 0.21, 0.10});
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }, "One opened a red eye... and the chase was on! The humming tubes were the only way out.");
    });
    addPicture(r, family, "story_A2_g.jpg", 225, 205, [](cairo_t* page) {
        drawPanel(page, 225, 205, [](cairo_t* cr, double w, double h) {
            islandView(cr, w, h, 0.5);
        }, "Every trail led on across the island, towards the smoking volcano.");
    });
}

// ---- stories 1 to 10: journal pages ----------------------------------------

struct Snapshot {
    // heading is the card's heading text. scene draws the snapshot into a w × h area, and words is
    // its caption.
    std::string heading;
    story::Scene scene;
    std::string words;
};

struct Chapter {
    // The three snapshots of one journal page, in the order a, b, c.
    Snapshot a, b, c;
};

// Card sizes of the two page designs, in the order a, b, c.
struct CardSize {
    int w, h;
    double tilt;
};
// Odd stories use ODD_CARDS and even stories use EVEN_CARDS. Each entry gives a card's width,
// height and tilt, for cards a, b and c.
constexpr CardSize ODD_CARDS[3] = {{200, 208, -0.04}, {204, 222, 0.03}, {202, 216, -0.02}};
constexpr CardSize EVEN_CARDS[3] = {{212, 232, 0.03}, {206, 206, -0.03}, {202, 226, 0.04}};

std::string chapterHeading(int storyNumber)
{
    // Indexed by story number, so story 1 is headed "Chapter Two" and story 10 "Chapter Eleven".
    // The empty entry at 0 is never used by the journal loop. Numbers above 10 would index past
    // the array.
    const char* names[] = {"", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Eleven"};
    return std::string("Chapter ") + names[storyNumber];
}

Chapter chapter(int n)
{
    // Cases 1 to 9 are listed. Story 10, the only other number the journal loop passes, takes the
    // default.
    switch (n) {
    case 1:
        return {{"", [](cairo_t* cr, double w, double h) {
                     beach(cr, w, h, h * 0.8);
                     drawProp(cr, "cratestill0.tga", w * 0.65, h * 0.84, h * 0.34);
                     drawProf(cr, w * 0.4, h * 0.88, 1.9, profPushing(), 1);
                 }, "Cargo crates lay all along the beach."},
                {"", [](cairo_t* cr, double w, double h) {
                     beach(cr, w, h, h * 0.8);
                     // A dark pit as wide as the crate, centred, from the shore line at 0.8 down
                     // to the panel's bottom edge.
                     cairo_rectangle(cr, w * 0.5 - h * 0.19, h * 0.8, h * 0.38, h * 0.2);
                     setColor(cr, darker(sandColor, 0.45));
                     cairo_fill(cr);
                     // drawProp's y is the prop's bottom and its last argument its height. A crate
                     // with its bottom at 1.13h and a height of 0.34h has its top at 0.79h, just
                     // level with the shore. It fills the pit and reaches below the panel's edge.
                     drawProp(cr, "cratestill0.tga", w * 0.5, h * 1.13, h * 0.34);
                     drawProf(cr, w * 0.2, h * 0.88, 1.8, profHappy(1), 1);
                 }, "A crate in the right place fills a hole."},
                {"", [](cairo_t* cr, double w, double h) {
                     beach(cr, w, h, h * 0.86);
                     drawProp(cr, "cratestill0.tga", w * 0.5, h * 0.9, h * 0.28);
                     // Stacking uses the same rule: the lower crate spans 0.62h to 0.9h, this one
                     // sits on it from 0.34h to 0.62h, and the professor stands on its top at
                     // 0.34h.
                     drawProp(cr, "cratestill0.tga", w * 0.5, h * 0.62, h * 0.28);
                     drawProf(cr, w * 0.5, h * 0.34, 1.5, profCheering(), 1);
                 }, "Stacked up, crates make fine steps too!"}};
    case 2:
        return {{"", [](cairo_t* cr, double w, double h) {
                     jungle(cr, w, h, h * 0.82);
                     drawProp(cr, "barrel0.tga", w * 0.6, h * 0.84, h * 0.3);
                     figure::motionLines(cr, w * 0.4, h * 0.7, 20, 3, 6, 0.8);
                     drawProf(cr, w * 0.22, h * 0.88, 1.8, profPointing(), 1);
                 }, "Barrels roll on until something stops them."},
                {"", [](cairo_t* cr, double w, double h) {
                     workshop(cr, w, h, h * 0.82);
                     drawProp(cr, "buttonblue0.tga", w * 0.3, h * 0.84, h * 0.12);
                     drawProp(cr, "buttonyellow0.tga", w * 0.7, h * 0.84, h * 0.12);
                 }, "Blue and yellow buttons open the gates of their colour."},
                {"", [](cairo_t* cr, double w, double h) {
                     workshop(cr, w, h, h * 0.84);
                     drawProp(cr, "buttonblue0.tga", w * 0.3, h * 0.86, h * 0.12);
                     drawProp(cr, "barrel0.tga", w * 0.3, h * 0.8, h * 0.3);
                     // He faces the other way (-1) from the barrel and button at the left.
                     drawProf(cr, w * 0.7, h * 0.88, 1.7, profHappy(0), -1);
                 }, "A barrel on a button holds its gate open."}};
    case 3:
        return {{"", [](cairo_t* cr, double w, double h) {
                     workshop(cr, w, h, h * 0.82);
                     drawProp(cr, "magnetleftstill0.tga", w * 0.3, h * 0.84, h * 0.34);
                     drawProp(cr, "metalcratestill0.tga", w * 0.72, h * 0.84, h * 0.3);
                 }, "In a ruined workshop: magnets, still strong after all these years."},
                {"", [](cairo_t* cr, double w, double h) {
                     workshop(cr, w, h, h * 0.82);
                     drawProp(cr, "magnetleftstill0.tga", w * 0.25, h * 0.84, h * 0.34);
                     bot::Pose pulled = botStunned();
                     // A stunned pose with spin -0.4, drawn facing left (-1) towards the magnet,
                     // with motion lines behind it.
                     pulled.spin = -0.4;
                     drawBotAt(cr, w * 0.6, h * 0.8, 1.6, pulled, -1);
                     figure::motionLines(cr, w * 0.75, h * 0.6, 18, 3, 6, 0.8);
                 }, "They pull metal things... bots included!"},
                {"", [](cairo_t* cr, double w, double h) {
                     workshop(cr, w, h, h * 0.84);
                     drawProf(cr, w * 0.5, h * 0.9, 1.9, profHolding(pr::Prop::Magnifier), 1);
                     drawSpeech(cr, w * 0.55, 6, w * 0.4, 30, w * 0.56, 40, "Who?");
                 }, "Someone built all this long ago. But who?"}};
    case 4:
        return {{"", [](cairo_t* cr, double w, double h) {
                     jungle(cr, w, h, h * 0.82);
                     // A blue rectangle from 0.78h, just above the floor at 0.82h, to beyond the
                     // bottom, cutting a gap 0.3w wide into the path.
                     cairo_rectangle(cr, w * 0.35, h * 0.78, w * 0.3, h * 0.3);
                     setColor(cr, Color{0.20, 0.44, 0.66});
                     cairo_fill(cr);
                     drawProf(cr, w * 0.22, h * 0.86, 1.7, profSurprised(1), 1);
                 }, "Deep in the jungle the paths were broken..."},
                {"", [](cairo_t* cr, double w, double h) {
                     jungle(cr, w, h, h * 0.86);
                     drawProp(cr, "editortrampoline.tga", w * 0.3, h * 0.88, h * 0.3);
                     drawProp(cr, "barrel0.tga", w * 0.64, h * 0.62, h * 0.26);
                     figure::motionLines(cr, w * 0.42, h * 0.5, 16, 3, 6, 0.8);
                     drawProf(cr, w * 0.14, h * 0.9, 1.5, profPointing(), 1);
                 }, "...but springy trampolines threw barrels back."},
                {"", [](cairo_t* cr, double w, double h) {
                     jungle(cr, w, h, h * 0.84);
                     drawBotAt(cr, w * 0.25, h * 0.88, 1.5, botAngry(), 1);
                     drawBotAt(cr, w * 0.5, h * 0.88, 1.6, bot::running(0.6), 1);
                     drawBotAt(cr, w * 0.78, h * 0.88, 1.4, botAwake(), -1);
                 }, "All over the island, the bots were waking up."}};
    case 5:
        return {{"", [](cairo_t* cr, double w, double h) {
                     jungle(cr, w, h, h * 0.86);
                     drawProp(cr, "teleport_frameyellow0.png", w * 0.3, h * 0.88, h * 0.5);
                     drawProp(cr, "teleport_framered0.png", w * 0.7, h * 0.88, h * 0.5);
                 }, "Teleports, in pairs: yellow and red."},
                {"", [](cairo_t* cr, double w, double h) {
                     jungle(cr, w, h, h * 0.86);
                     // The spiral is drawn before its frame at the same x, so the frame lies over
                     // it. Only the left teleport gets a spiral. The professor stands at the
                     // right-hand twin.
                     drawProp(cr, "teleport_spiralyellow0.png", w * 0.28, h * 0.8, h * 0.5);
                     drawProp(cr, "teleport_frameyellow0.png", w * 0.28, h * 0.88, h * 0.5);
                     drawProp(cr, "teleport_frameyellow0.png", w * 0.74, h * 0.88, h * 0.5);
                     drawProf(cr, w * 0.74, h * 0.86, 1.5, profHappy(0), 1);
                 }, "Step into one, step out of its twin."},
                {"", [](cairo_t* cr, double w, double h) { islandView(cr, w, h, 0.45); },
                 "They all pointed towards the volcano."}};
    case 6:
        return {{"", [](cairo_t* cr, double w, double h) {
                     workshop(cr, w, h, h * 0.84);
                     drawProf(cr, w * 0.4, h * 0.9, 1.9, profHolding(pr::Prop::Inflator, 0.6), 1);
                 }, "In a storeroom he found an inflator..."},
                {"", [](cairo_t* cr, double w, double h) {
                     jungle(cr, w, h, h * 0.84);
                     drawProp(cr, "crateinflatablestill0.tga", w * 0.3, h * 0.86, h * 0.34);
                     drawProp(cr, "barrelinflatable0.tga", w * 0.72, h * 0.86, h * 0.3);
                 }, "...which blows up crates, barrels and bridges out of thin air."},
                {"", [](cairo_t* cr, double w, double h) {
                     jungle(cr, w, h, h * 0.84);
                     drawProp(cr, "crateinflatablestill0.tga", w * 0.55, h * 0.86, h * 0.34);
                     bot::Pose puzzled = botAwake();
                     puzzled.eye = bot::Eye::Wide;
                     puzzled.earLift = 0.8;
                     drawBotAt(cr, w * 0.25, h * 0.88, 1.6, puzzled, 1);
                     drawSpeech(cr, w * 0.05, 4, 46, 28, w * 0.22, 40, "?");
                 }, "The bots had never seen anything like it."}};
    case 7:
        return {{"", [](cairo_t* cr, double w, double h) {
                     drawBackdrop(cr, w, h, "background3.jpg", 0.5, 400, 300);
                     drawProp(cr, "botfrozen.png", w * 0.65, h * 0.86, h * 0.45);
                     drawProf(cr, w * 0.25, h * 0.88, 1.7, profHolding(pr::Prop::FrostGun, 0.6), 1);
                 }, "The frost gun locks a bot in a block of ice."},
                {"", [](cairo_t* cr, double w, double h) {
                     volcanoInside(cr, w, h, h * 0.84);
                     drawProp(cr, "metalcrateheated.png", w * 0.7, h * 0.86, h * 0.32);
                     drawProf(cr, w * 0.25, h * 0.88, 1.7, profHolding(pr::Prop::HeatGun, 0.6), 1);
                 }, "The heat gun melts ice and makes metal glow."},
                {"", [](cairo_t* cr, double w, double h) {
                     drawBackdrop(cr, w, h, "background3.jpg", 0.5, 400, 300);
                     pr::Pose slip = profSurprised(1);
                     slip.spin = -0.4;
                     drawProf(cr, w * 0.5, h * 0.86, 1.8, slip, 1);
                     figure::sweatDrop(cr, w * 0.66, h * 0.3, 4);
                 }, "Hot metal, frozen bots, slippery ice: take care!"}};
    case 8:
        return {{"", [](cairo_t* cr, double w, double h) {
                     islandView(cr, w, h, 1.2);
                     drawProf(cr, w * 0.2, h * 0.96, 1.3, profWalking(0.6), 1);
                 }, "The trail climbed the volcano's steep slope."},
                {"", [](cairo_t* cr, double w, double h) {
                     volcanoInside(cr, w, h, h * 0.9);
                     drawMachine(cr, w * 0.5, h * 0.9, 0.62, false);
                     // The bot stands at the machine's own x and floor, right at the mouth of its
                     // chute.
                     drawBotAt(cr, w * 0.5, h * 0.9, 0.9, botAwake(), 1);
                 }, "Inside, a huge machine was building bots!"},
                {"", [](cairo_t* cr, double w, double h) {
                     volcanoInside(cr, w, h, h * 0.86);
                     drawProf(cr, w * 0.5, h * 0.92, 1.9, profSurprised(0), 1);
                 }, "So that is where they all come from..."}};
    case 9:
        return {{"", [](cairo_t* cr, double w, double h) {
                     workshop(cr, w, h, h * 0.84);
                     drawProf(cr, w * 0.35, h * 0.9, 1.9, profHolding(pr::Prop::EmpDevice, 0.8), 1);
                 }, "From spare parts he built an EMP..."},
                {"", [](cairo_t* cr, double w, double h) {
                     volcanoInside(cr, w, h, h * 0.84);
                     drawBotAt(cr, w * 0.3, h * 0.88, 1.5, botStunned(), 1);
                     drawBotAt(cr, w * 0.7, h * 0.88, 1.5, botStunned(), -1);
                     figure::zigzag(cr, w * 0.45, h * 0.3, w * 0.55, h * 0.55, 4, 5, palette::yellow, 2);
                 }, "...one pulse, and nearby bots stop dead for a while."},
                {"", [](cairo_t* cr, double w, double h) {
                     jungle(cr, w, h, h * 0.84);
                     pr::Pose whistling = prof(1);
                     whistling.prop = pr::Prop::Whistle;
                     whistling.mouth = pr::Mouth::Whistle;
                     drawProf(cr, w * 0.3, h * 0.9, 1.8, whistling, 1);
                     drawBotAt(cr, w * 0.75, h * 0.88, 1.5, botAwake(), -1);
                 }, "And a whistle calls them wherever he likes."}};
    default:
        return {{"", [](cairo_t* cr, double w, double h) {
                     volcanoInside(cr, w, h, h * 0.84);
                     drawProp(cr, "bridgeA0_trimmed.png", w * 0.5, h * 0.72, h * 0.16);
                     drawProf(cr, w * 0.5, h * 0.64, 1.5, profWalking(0.1), 1);
                 }, "Planks over the deep pits..."},
                {"", [](cairo_t* cr, double w, double h) {
                     volcanoInside(cr, w, h, h * 0.86);
                     // Five bots from x 0.12w to 0.88w in steps of 0.19. Odd ones stand 0.04h
                     // lower and are 0.2 larger. The first three face 1 and the last two face -1.
                     for (int i = 0; i < 5; ++i)
                         drawBotAt(cr, w * (0.12 + i * 0.19), h * (0.88 + (i % 2) * 0.04), 1.2 + (i % 2) * 0.2,
                                   botAngry(), i < 3 ? 1 : -1);
                 }, "Every bot on the island stood in his way."},
                {"", [](cairo_t* cr, double w, double h) {
                     volcanoInside(cr, w, h, h * 0.86);
                     pr::Pose brave = profPointing();
                     brave.armB = 2.6;
                     drawProf(cr, w * 0.45, h * 0.92, 1.9, brave, 1);
                 }, "One last climb, up to the control room!"}};
    }
}

// Passes the card's size and tilt, the given heading, and the snapshot's scene and words to
// drawCard. The heading argument is drawn rather than shot.heading.
void drawCardFor(cairo_t* cr, const CardSize& size, const std::string& heading, const Snapshot& shot)
{
    drawCard(cr, size.w, size.h, size.tilt, heading, shot.scene, shot.words);
}

void registerJournal(Registry& r, const char* family)
{
    // The two journal page backgrounds: B1 for odd stories and B2 for even ones, each with the
    // same title placed differently.
    addPicture(r, family, "story_B1_a.tga", 678, 320, [](cairo_t* cr) {
        drawPage(cr, 678, 320, 103, "");
        drawWrapped(cr, "From the professor's journal", 24, 14, 200, 30, 16, Color{0.50, 0.28, 0.12}, true, false);
    });
    addPicture(r, family, "story_B2_a.tga", 712, 334, [](cairo_t* cr) {
        drawPage(cr, 712, 334, 104, "");
        drawWrapped(cr, "From the professor's journal", 260, 10, 210, 44, 16, Color{0.50, 0.28, 0.12}, true);
    });
    // Wide header panels without captions, one for each page design.
    addPicture(r, family, "story_B1_b.jpg", 618, 190, [](cairo_t* page) {
        drawPanel(page, 618, 190, [](cairo_t* cr, double w, double h) { islandView(cr, w, h, 0.9); }, "");
    });
    addPicture(r, family, "story_B2_b.jpg", 660, 190, [](cairo_t* page) {
        drawPanel(page, 660, 190, [](cairo_t* cr, double w, double h) {
            drawBackdrop(cr, w, h, "background1.jpg", 0.85, 400, 330);
        }, "");
    });
    for (int n = 1; n <= 10; ++n) {
        bool odd = n % 2 == 1;
        std::string prefix = odd ? "story_B1_text_" : "story_B2_text_";
        // Odd and even stories share variant numbers 1 to 5. Story 1 gives story_B1_text_a1.png,
        // story 2 gives story_B2_text_a1.png, and story 7 gives story_B1_text_a4.png.
        std::string variant = std::to_string(odd ? (n + 1) / 2 : n / 2) + ".png";
        const CardSize* sizes = odd ? ODD_CARDS : EVEN_CARDS;
        const char letters[] = {'a', 'b', 'c'};
        for (int k = 0; k < 3; ++k) {
            const CardSize size = sizes[k];
            // Only card a carries the chapter heading. Cards b and c get an empty one.
            std::string heading = k == 0 ? chapterHeading(n) : "";
            // Everything is captured by value, so the lambda outlives this loop. chapter(n) is
            // rebuilt each time a card is drawn, and k picks which of its three snapshots to use.
            addPicture(r, family, prefix + letters[k] + variant, size.w, size.h, [n, k, size, heading](cairo_t* cr) {
                Chapter c = chapter(n);
                const Snapshot& shot = k == 0 ? c.a : k == 1 ? c.b : c.c;
                drawCardFor(cr, size, heading, shot);
            });
        }
    }
}

// ---- story 11: the end ------------------------------------------------------

void registerEnding(Registry& r, const char* family)
{
    // Story 11 is two pages: C1 with the control room and the lever, and C2 with the party and the
    // voyage home.
    addPicture(r, family, "story_C1_a.tga", 700, 492, [](cairo_t* cr) { drawPage(cr, 700, 492, 105, ""); });
    addPicture(r, family, "story_C1_b.jpg", 230, 228, [](cairo_t* page) {
        drawPanel(page, 230, 228, [](cairo_t* cr, double w, double h) {
            volcanoInside(cr, w, h, h * 0.86);
            // The lever with the CHASE label and the handle tipped to -0.5.
            drawLever(cr, w * 0.68, h * 0.88, 1.6, -0.5, false);
            drawProf(cr, w * 0.3, h * 0.9, 1.9, profPointing(), 1);
        }, "At the heart of the volcano: the control room.");
    });
    addPicture(r, family, "story_C1_d.jpg", 280, 232, [](cairo_t* page) {
        drawPanel(page, 280, 232, [](cairo_t* cr, double w, double h) {
            volcanoInside(cr, w, h, h * 0.94);
            drawMachine(cr, w * 0.5, h * 0.94, 0.85, false);
        }, "The machine had run for a hundred years with no one to tell its bots what to do.");
    });
    addPicture(r, family, "story_C1_e.png", 150, 215, [](cairo_t* cr) {
        drawNote(cr, 150, 215, 0.03, "They were never wicked. Only lonely, and very, very bored.");
    });
    addPicture(r, family, "story_C1_c.jpg", 520, 180, [](cairo_t* page) {
        drawPanel(page, 520, 180, [](cairo_t* cr, double w, double h) {
            volcanoInside(cr, w, h, h * 0.9);
            // The same lever, now labelled PLAY with the handle tipped to +0.5. The professor is
            // in the pushing pose with a grimace.
            drawLever(cr, w * 0.62, h * 0.92, 1.5, 0.5, true);
            pr::Pose pull = profPushing();
            pull.mouth = pr::Mouth::Grimace;
            drawProf(cr, w * 0.5, h * 0.94, 1.7, pull, 1);
            figure::star(cr, w * 0.7, h * 0.25, 8, 0.3, palette::yellow);
            figure::star(cr, w * 0.76, h * 0.4, 6, 0.1, palette::flame);
        }, "With all his strength he heaved the great lever from CHASE to PLAY.");
    });
    addPicture(r, family, "story_C1_f.png", 170, 60,
               [](cairo_t* cr) { drawNote(cr, 170, 60, -0.06, "CLUNK!"); });
    addPicture(r, family, "story_C1_g.jpg", 120, 198, [](cairo_t* page) {
        drawPanel(page, 120, 198, [](cairo_t* cr, double w, double h) {
            volcanoInside(cr, w, h, h * 0.86);
            drawBotAt(cr, w * 0.5, h * 0.9, 2.0, botHappy(), 1);
        }, "Every eye turned happy.");
    });

    addPicture(r, family, "story_C2_a.tga", 746, 500, [](cairo_t* cr) { drawPage(cr, 746, 500, 106, ""); });
    addPicture(r, family, "story_C2_b.jpg", 82, 232, [](cairo_t* page) {
        drawPanel(page, 82, 232, [](cairo_t* cr, double w, double h) {
            fillSky(cr, w, h, Color{0.98, 0.62, 0.40}, Color{0.99, 0.88, 0.62});
            drawPalm(cr, w * 0.5, h, w * 0.4, h * 0.2, 40, 21);
        }, "");
    });
    addPicture(r, family, "story_C2_d.jpg", 528, 236, [](cairo_t* page) {
        drawPanel(page, 528, 236, [](cairo_t* cr, double w, double h) {
            fillSky(cr, w, h, Color{0.98, 0.62, 0.40}, Color{0.99, 0.88, 0.62});
            drawSea(cr, w, h, h * 0.5);
            drawGround(cr, w, h, h * 0.76, sandColor, darker(sandColor, 0.15));
            drawPalm(cr, w * 0.08, h * 0.8, w * 0.12, h * 0.1, 60, 31);
            // Five happy bots from x 0.18w to 0.82w in steps of 0.16. Their height alternates by
            // 0.04h, and odd ones face -1.
            for (int i = 0; i < 5; ++i)
                drawBotAt(cr, w * (0.18 + i * 0.16), h * (0.92 - (i % 2) * 0.04), 1.5, botHappy(), i % 2 ? -1 : 1);
            // The professor is drawn last at 0.5w, where the middle bot also stands, so he appears
            // in front of it.
            drawProf(cr, w * 0.5, h * 0.95, 1.9, profCheering(), 1);
        }, "The bots threw him the biggest beach party the island had ever seen.");
    });
    addPicture(r, family, "story_C2_e.jpg", 100, 250, [](cairo_t* page) {
        drawPanel(page, 100, 250, [](cairo_t* cr, double w, double h) {
            fillSky(cr, w, h, Color{0.98, 0.62, 0.40}, Color{0.99, 0.88, 0.62});
            drawVolcano(cr, w * 0.5, h * 0.5, h * 0.5);
            art::drawPuff(cr, w * 0.5, h * 0.42, 10, Color{1, 1, 1, 0.7});
        }, "");
    });
    addPicture(r, family, "story_C2_c.jpg", 252, 180, [](cairo_t* page) {
        drawPanel(page, 252, 180, [](cairo_t* cr, double w, double h) {
            fillSky(cr, w, h, Color{0.05, 0.08, 0.18}, Color{0.16, 0.20, 0.34});
            drawStars(cr, w, h * 0.5, 41);
            drawGround(cr, w, h, h * 0.8, darker(sandColor, 0.4), darker(sandColor, 0.5));
            drawBoat(cr, w * 0.5, h * 0.82, 1.1);
            drawBotAt(cr, w * 0.2, h * 0.92, 1.4, botHappy(), 1);
            drawBotAt(cr, w * 0.82, h * 0.92, 1.4, botAwake(), -1);
        }, "In one night they built him a brand new boat.");
    });
    addPicture(r, family, "story_C2_f.jpg", 212, 204, [](cairo_t* page) {
        drawPanel(page, 212, 204, [](cairo_t* cr, double w, double h) {
            fillSky(cr, w, h, daySkyTop, daySkyLow);
            drawSea(cr, w, h, h * 0.55);
            drawBoat(cr, w * 0.45, h * 0.8, 1.2);
            drawProf(cr, w * 0.45 - 14, h * 0.8 - 8, 1.6, profCheering(), 1);
        }, "He sailed home with a head full of new ideas...");
    });
    addPicture(r, family, "story_C2_g.jpg", 215, 216, [](cairo_t* page) {
        drawPanel(page, 215, 216, [](cairo_t* cr, double w, double h) {
            workshop(cr, w, h, h * 0.86);
            // Peeking out of a crate of the professor's luggage.
            bot::Pose peek = bot::standing();
            peek.eye = bot::Eye::Happy;
            peek.earLift = 0.8;
            peek.turn = 0.2;
            // The bot is drawn first, with its ground at 0.62h. The crate then covers 0.46h to
            // 0.88h and hides the bot's lower part, so only its top shows above the crate.
            drawBotAt(cr, w * 0.5, h * 0.62, 2.2, peek, 1);
            drawProp(cr, "cratestill0.tga", w * 0.5, h * 0.88, h * 0.42);
        }, "...and one small stowaway. The End.");
    });
}

// ---- the buttons under the pages -------------------------------------------

constexpr int buttonWidth = 100, buttonHeight = 36;

void drawStoryButton(cairo_t* cr, const char* word, bool lifted)
{
    // A wooden pill with a highlight near its top. The lifted state lightens the wood by 0.12 and
    // adds a yellow ring.
    roundedRect(cr, 2, 2, buttonWidth - 4, buttonHeight - 4, 12);
    Color wood{0.80, 0.58, 0.33};
    fillAndOutline(cr, lifted ? lighter(wood, 0.12) : wood, 2, buttonHeight - 2, 2);
    drawHighlight(cr, buttonWidth / 2.0, 9, buttonWidth * 0.36, 3, 0.35);
    if (lifted) {
        // The ring is one pixel outside the button's edge with a radius one larger, so it traces
        // around the face.
        roundedRect(cr, 1, 1, buttonWidth - 2, buttonHeight - 2, 13);
        setColor(cr, Color{1.0, 0.88, 0.35, 0.8});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Caption lettering at size 19 with a heavier 3.5-pixel outline, centred 8 pixels in from each
    // side.
    Lettering style = captionLettering(19);
    style.outlineWidth = 3.5;
    drawCenteredText(cr, word, 8, 2, buttonWidth - 16, buttonHeight - 4, style);
}

void registerButtons(Registry& r, const char* family)
{
    struct Word {
        const char* key;
        const char* word;
    };
    // Each entry gives the name key and the word on the button, for example
    // story_buttonprevbase.png with "Back". Every key gets base, rollover and shadow pictures.
    for (const Word& w : {Word{"prev", "Back"}, Word{"next", "Next"}, Word{"done", "Done"}}) {
        std::string base = std::string("story_button") + w.key;
        // The words are string literals, which last for the whole program, so the pointer each
        // lambda captures remains valid after the loop.
        const char* word = w.word;
        addPicture(r, family, base + "base.png", buttonWidth, buttonHeight,
                   [word](cairo_t* cr) { drawStoryButton(cr, word, false); });
        addPicture(r, family, base + "rollover.png", buttonWidth, buttonHeight,
                   [word](cairo_t* cr) { drawStoryButton(cr, word, true); });
        addPicture(r, family, base + "shadow.png", buttonWidth, buttonHeight, [](cairo_t* cr) {
            // The shadow uses the button's exact shape with no offset, filled in a dark
            // translucent brown.
            roundedRect(cr, 2, 2, buttonWidth - 4, buttonHeight - 4, 12);
            setColor(cr, Color{0.1, 0.05, 0.0, 0.4});
            cairo_fill(cr);
        });
    }
}

void registerStory(Registry& r, const char* family)
{
    // The landing, the journal, the ending and the page buttons are registered in that order, all
    // under the same family.
    registerLanding(r, family);
    registerJournal(r, family);
    registerEnding(r, family);
    registerButtons(r, family);
}

// Pairs the family name "story" with registerStory.
FamilyRegistration storyFamily("story", registerStory);

} // namespace
