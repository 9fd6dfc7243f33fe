/*
 * Runs the transport tubes: entrance tubes, and an exit tube that also records its cell as the
 * level's exit and shows a bobbing arrow and lights above it. Each tick the base landing check
 * comes first, then the exit's arrow moves up and down and fades after a few bounces, then the
 * body switches to its breaking picture while destroyed. When an exit tube's break animation
 * finishes, it sets the exitTubeDestroyed outcome and levelExited. The exit cell lives in
 * file-level variables that IsExitAt reads and ResetAll clears, while body, lights and arrow state
 * goes into each tube's undo record.
 */
#include "world/ElementDeviceTube.h"

#include "engine/ImagesCached.h"
#include "engine/Log.h"

namespace {

// No exit tube in the level: no cell answers as the exit.
constexpr int NO_EXIT = -1;
// Written by the exit tube's constructor; with several exit tubes, the last one built is the one
// IsExitAt answers for.
int exitX = NO_EXIT;
int exitY = NO_EXIT;

// The arrow bobs between 2 and 26 pixels above the tube, and fades after
// its fourth bounce.
constexpr int ARROW_STEP = 3;
// With arrowMovingDown set, a height of 23 steps to 26, passes ARROW_TOP and turns; without it, 5
// steps to 2, falls below ARROW_BOTTOM, counts a bounce and turns.
constexpr int ARROW_TOP = 23;
constexpr int ARROW_BOTTOM = 5;
constexpr int ARROW_BOUNCES = 3;

} // namespace

// Every kind other than TUBE_EXIT is an entrance, and only the exit starts with its arrow active;
// arrowActive reads entrance, so entrance must be declared before it in the class.
CElementDeviceTube::CElementDeviceTube(int cellX, int cellY, int tubeKind)
    : CElementDevice(cellX, cellY), kind(tubeKind), entrance(tubeKind != TUBE_EXIT), arrowActive(!entrance)
{
    typeDevice = DEVICE_TUBE;
    const bool images = ::imagesCached(ImageClass::Tubes);
    bodySprite = makeSprite("Tube", 16, 39, KIND_TUBE, 0, images);
    bodySprite->addFrame("tubeentrance0.png");
    // Only the exit gets the arrow, fading arrow and lights sprites, so for an entrance those
    // pointers stay empty, and later code checks lightsSprite and sprite before use.
    if (entrance) {
        breakingSprite = makeSprite("Tube Entrance Breaking", 16, -5, KIND_TUBE, 1, images);
        breakingSprite->addFrames("transporttube_break", 0, 11, ".png", 1);
    } else {
        // The exit clears the outcome flag that its finished break sets later.
        outcome.exitTubeDestroyed = false;
        exitX = cellX;
        exitY = cellY;
        arrowSprite = makeSprite("Tube Arrow", 16, 39, KIND_TUBE_ARROW, 0, images);
        arrowSprite->addFrame("tubearrow0.png");
        arrowFadingSprite = makeSprite("Tube Arrow Fading", 16, 39, KIND_TUBE_ARROW, 2, images);
        arrowFadingSprite->addFrames("tubearrowfade", 0, 6, ".png", 1);
        lightsSprite = makeSprite("Tube Exit Lights", 12, -16, KIND_TUBE_EXIT_LIGHTS, 0, images);
        lightsSprite->addFrame("tubeexitlights0.png");
        breakingSprite = makeSprite("Tube Exit Breaking", 16, -5, KIND_TUBE, 1, images);
        breakingSprite->addFrames("transporttubeB_break", 0, 11, ".png", 1);
    }
    currentBody = shownBody = bodySprite.get();
    bodySprite->setLocation(pixelX, pixelY, false);
    bodySprite->show(SPRITE_NO_LOCATION, SPRITE_NO_LOCATION);
    if (!entrance) {
        shownLights = lightsSprite.get();
        lightsSprite->setLocation(pixelX, pixelY, false);
        lightsSprite->show(SPRITE_NO_LOCATION, SPRITE_NO_LOCATION);
        // The arrow uses the base class's sprite and shownSprite pair and is drawn arrowHeight
        // pixels above the tube's position.
        sprite = shownSprite = arrowSprite.get();
        arrowSprite->setLocation(pixelX, pixelY - arrowHeight, false);
        arrowSprite->show(SPRITE_NO_LOCATION, SPRITE_NO_LOCATION);
    }
}

CElementDeviceTube::~CElementDeviceTube()
{
    logMessage(LOG_DESTRUCT, "CElementDeviceTube:  Destroying tube element at (%d,%d)...\n", x, y);
}

bool CElementDeviceTube::IsExitAt(int cellX, int cellY) { return cellX == exitX && cellY == exitY; }

void CElementDeviceTube::ResetAll() { exitX = exitY = NO_EXIT; }

// Only the name and ResetAll are given; the exit cell is not handed over as class data.
ClassState CElementDeviceTube::classState() { return {"tube", &CElementDeviceTube::ResetAll, nullptr, nullptr, nullptr}; }

// ---- Undo.

void CElementDeviceTube::SaveState(ElementRecord& record) const
{
    CElementDevice::SaveState(record);
    SavePart(record, "ElementDeviceTube",
             Saved{currentBody, shownBody, shownLights, entrance, arrowActive, arrowHeight, bounceCount,
                   arrowMovingDown});
}

void CElementDeviceTube::RestoreState(const ElementRecord& record)
{
    // The tube part is read before the base restore, so with no tube part the function returns and
    // the base state is not restored either.
    const Saved* part = RestorePart<Saved>(record, "ElementDeviceTube");
    if (!part)
        return;
    if (currentBody != part->currentBody) {
        // Rewound: a later break is judged finished by this sprite before
        // it is shown again.
        currentBody->hide();
        currentBody->resetAnimation();
    }
    currentBody = part->currentBody;
    shownBody = part->shownBody;
    shownLights = part->shownLights;
    entrance = part->entrance;
    arrowActive = part->arrowActive;
    arrowHeight = part->arrowHeight;
    bounceCount = part->bounceCount;
    arrowMovingDown = part->arrowMovingDown;
    // The base restore runs before the destroyed test below, so that test sees the restored base
    // fields.
    CElementDevice::RestoreState(record);
    // An undo stops the arrow at once.
    arrowActive = false;
    // Only the exit's constructor sets sprite here, hence the check.
    if (sprite)
        sprite->hide();
    // A destroyed tube stays hidden after the rewind; otherwise the body and, for the exit, the
    // lights are shown again.
    if (!destroyed) {
        currentBody->show(SPRITE_NO_LOCATION, SPRITE_NO_LOCATION);
        if (lightsSprite)
            lightsSprite->show(SPRITE_NO_LOCATION, SPRITE_NO_LOCATION);
    }
}

// ---- The tick.

void CElementDeviceTube::Update()
{
    breakWhenLanded();
    if (arrowActive) {
        BobArrow();
        UpdateArrowSprite();
    }
    UpdateBodySprite();
}

void CElementDeviceTube::BobArrow()
{
    if (arrowMovingDown) {
        arrowHeight += ARROW_STEP;
        if (arrowHeight > ARROW_TOP)
            arrowMovingDown = false;
    } else {
        arrowHeight -= ARROW_STEP;
        if (arrowHeight < ARROW_BOTTOM) {
            // Bounces are counted only at the lower turn.
            ++bounceCount;
            arrowMovingDown = true;
        }
    }
}

void CElementDeviceTube::UpdateArrowSprite()
{
    // Past ARROW_BOUNCES the fading sprite replaces the arrow; when it finishes, arrowActive goes
    // false and Update stops calling BobArrow and this method.
    if (bounceCount > ARROW_BOUNCES) {
        sprite = arrowFadingSprite.get();
        if (sprite->isFinished()) {
            arrowActive = false;
            sprite->hide();
        }
    }
    // The arrow is handed to showCurrent without a location, then placed at the bobbed height.
    showCurrent(shownSprite, sprite, SPRITE_NO_LOCATION, SPRITE_NO_LOCATION);
    sprite->setLocation(pixelX, pixelY - arrowHeight, false);
}

void CElementDeviceTube::UpdateBodySprite()
{
    if (destroyed) {
        if (lightsSprite)
            lightsSprite->hide();
        currentBody = breakingSprite.get();
        // When the breaking sprite has finished it is hidden, and for the exit tube the
        // exitTubeDestroyed outcome and levelExited are set.
        if (currentBody->isFinished()) {
            currentBody->hide();
            if (!entrance) {
                outcome.exitTubeDestroyed = true;
                levelExited = true;
            }
        }
    }
    showCurrent(shownBody, currentBody, prevPixelX, prevPixelY);
    currentBody->setLocation(pixelX, pixelY, false);
    if (lightsSprite)
        lightsSprite->setLocation(pixelX, pixelY, false);
}

void CElementDeviceTube::DumpLine()
{
    dumpSprite(currentBody);
    dumpSprite(sprite);
}
