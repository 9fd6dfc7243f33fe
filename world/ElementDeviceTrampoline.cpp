/*
 * Keeps each trampoline working tick by tick and keeps the class-wide standsAt table in step with
 * where each one stands. Update takes one of three paths: a landed trampoline breaks, a moving one
 * carries its mark and its grid cell along, and one at rest reads the element in its cell,
 * stretching or releasing the canvas and, once that element has stopped, counting toward throwing
 * it back. Every path ends in updateSprites, which hands the three layers chosen in current (back,
 * front, canvas) to showCurrent against the ones shown. The undo record keeps the layers, the
 * stretch flags and the throw counter.
 */
#include "world/ElementDeviceTrampoline.h"

#include "engine/ImagesCached.h"
#include "engine/Log.h"
#include "engine/SoundObject.h"

// One byte per board cell, written only through mark and cleared by ResetAll; classState hands it
// over together with that reset.
std::array<uint8_t, BOARD_CELLS> CElementDeviceTrampoline::standsAt{};

namespace {

// The throw comes on the fourth tick at rest with the cell behind free.
constexpr int TICKS_BEFORE_THROW = 3;

} // namespace

CElementDeviceTrampoline::CElementDeviceTrampoline(int cellX, int cellY) : CElementDevice(cellX, cellY)
{
    // The mark is set from construction on; besides ResetAll, only followMove and breakOnLanding
    // change it afterwards.
    mark(x, y, 1);
    typeDevice = DEVICE_TRAMPOLINE;
    loadSprites();
    soundStretch = std::make_unique<SoundObject>("trampoline_stretch.ogg", false);
    soundRebound = std::make_unique<SoundObject>("trampoline_rebound.ogg", false);
    // Chosen and shown layers start out equal, as back, plain front and idle canvas, and stay
    // equal until a stretch or the break changes current.
    current = shown = {picture(BACK), picture(FRONT), picture(CANVAS_IDLE)};
    for (CSprite* s : {current.back, current.front, current.canvas})
        s->show(SPRITE_NO_LOCATION, SPRITE_NO_LOCATION);
}

void CElementDeviceTrampoline::loadSprites()
{
    // Whether the trampoline images are cached is asked once and passed to every sprite made
    // below.
    const bool shared = ::imagesCached(ImageClass::Trampolines);
    // The new sprite is owned by its slot in sprites; the lambda hands back a plain pointer for
    // adding frames.
    auto make = [&](Picture which, const char* name, int ox, int oy, int kind, int delay) {
        sprites[which] = makeSprite(name, ox, oy, kind, delay, shared);
        return sprites[which].get();
    };
    make(FRONT, "Trampoline Front", 11, 17, KIND_TRAMPOLINE_FRONT, 0)->addFrame("trampolinefront0.tga");
    // Only the right-hand stretch has its own front pictures; stretch and release toward the left
    // keep the plain FRONT.
    CSprite* s = make(FRONT_STRETCHED_RIGHT, "Trampoline Front - Stretched Right", 20, 17, KIND_TRAMPOLINE_FRONT, 2);
    s->addFrameRepeated("trampolinefrontright0.tga", 2);
    s->addFrames("trampolinefrontright", 1, 2, ".tga", 1);
    make(FRONT_UNSTRETCHED_RIGHT, "Trampoline Front - Unstretched Right", 20, 17, KIND_TRAMPOLINE_FRONT, 2)
        ->addFrames("trampolinefrontright", 2, 0, ".tga", 1);
    make(BACK, "Trampoline Back", -9, 17, KIND_TRAMPOLINE_BACK, 0)->addFrame("trampolineback0.tga");
    make(CANVAS_IDLE, "Trampoline Canvas - Idle", 3, 15, KIND_TRAMPOLINE_CANVAS, 0)->addFrame("trampoline0.tga");
    s = make(CANVAS_STRETCHED_LEFT, "Trampoline Canvas - Stretched Left", 3, 15, KIND_TRAMPOLINE_CANVAS_LEFT, 2);
    s->addFrame("trampoline0.tga");
    s->addFrames("trampolinestretchleft", 0, 1, ".tga", 1);
    s->addFrame("trampolinestretchleftfull.tga");
    s = make(CANVAS_UNSTRETCHED_LEFT, "Trampoline Canvas - Unstretched Left", 3, 15, KIND_TRAMPOLINE_CANVAS_LEFT, 2);
    s->addFrames("trampolinestretchleft", 1, 0, ".tga", 1);
    s->addFrame("trampoline0.tga");
    s->addFrames("trampolineunstretchleft", 0, 7, ".tga", 1);
    s = make(CANVAS_STRETCHED_RIGHT, "Trampoline Canvas - Stretched Right", 16, 15, KIND_TRAMPOLINE_CANVAS, 2);
    s->addFrames("trampolinestretchright", 0, 2, ".tga", 1);
    s->addFrame("trampolinestretchrightfull.tga");
    s = make(CANVAS_UNSTRETCHED_RIGHT, "Trampoline Canvas - Unstretched Right", 16, 15, KIND_TRAMPOLINE_CANVAS, 2);
    s->addFrames("trampolinestretchright", 2, 0, ".tga", 1);
    s->addFrames("trampolineunstretchright", 0, 8, ".tga", 1);
    make(BACK_BREAKING, "Trampoline Back Breaking", -9, 17, KIND_TRAMPOLINE_BACK, 1)
        ->addFrames("trampolinebackbreak", 0, 9, ".png", 1);
    make(FRONT_BREAKING, "Trampoline Front Breaking", 11, 17, KIND_TRAMPOLINE_FRONT, 1)
        ->addFrames("trampolinefrontbreak", 0, 9, ".png", 1);
    make(CANVAS_BREAKING, "Trampoline Canvas Breaking", 3, 15, KIND_TRAMPOLINE_CANVAS, 1)
        ->addFrames("trampolinerubberbreak", 0, 9, ".png", 1);
    // All twelve pictures are made above, so this loop places every one of them at the
    // trampoline's pixel position.
    for (auto& each : sprites)
        each->setLocation(pixelX, pixelY, false);
}

CElementDeviceTrampoline::~CElementDeviceTrampoline()
{
    logMessage(LOG_DESTRUCT, "CElementDeviceTrampoline:  Destroying trampoline element at (%d,%d)...\n", x, y);
}

void CElementDeviceTrampoline::mark(int cellX, int cellY, uint8_t value)
{
    // Cells off the board are ignored rather than written.
    if (isOnBoard(cellX, cellY))
        standsAt[cellIndex(cellX, cellY)] = value;
}

bool CElementDeviceTrampoline::IsTrampolineAt(int cellX, int cellY)
{
    return isOnBoard(cellX, cellY) && standsAt[cellIndex(cellX, cellY)] != 0;
}

void CElementDeviceTrampoline::Update()
{
    // The branches exclude one another and each needs !destroyed, so once broken the trampoline
    // only runs updateSprites, which plays and then hides the breaking pictures.
    if (landed && !destroyed) {
        breakOnLanding();
    } else if (!destroyed && IsMoving()) {
        followMove();
    } else if (!destroyed) {
        // The returned element is used without a null check; an empty cell is recognised through
        // IsNull.
        CElement* element = GetElementAt(x, y, true);
        // The direction is the element's last move: one that moved right came in from the left
        // side, and that side's canvas stretches.
        const bool cameFromLeft = element->WasMovingRight();
        const bool cameFromRight = element->WasMovingLeft();
        // At most one stretch or release happens per tick, in this order; each is guarded by its
        // flag, so it fires once, and a release needs the cell to be empty.
        if (cameFromLeft && !stretchedLeft)
            stretch(true);
        else if (element->IsNull() && stretchedLeft)
            release(true);
        else if (cameFromRight && !stretchedRight)
            stretch(false);
        else if (element->IsNull() && stretchedRight)
            release(false);
        // The throw is tried only after the element has stopped; cameFromLeft is passed as left,
        // so the push goes back toward the side it came from.
        if ((cameFromLeft || cameFromRight) && !element->IsMoving())
            throwBack(element, cameFromLeft);
    }
    updateSprites();
}

void CElementDeviceTrampoline::breakOnLanding()
{
    if (!soundBreaking->isPlaying())
        soundBreaking->play();
    mark(x, y, 0);
    destroyed = true;
    canFall = inGrid = false;
    // The cell is cleared only while the grid holds this trampoline there, so an element resting
    // on it keeps its place.
    if (GetElementAt(x, y, true) == this)
        ClearElementAt(x, y);
}

// Moved, it takes its mark along and from now on occupies cells; a stretch
// springs back.
void CElementDeviceTrampoline::followMove()
{
    // The mark moves from the origin cell to the current one; clearing first means that when both
    // are the same cell it ends up set.
    mark(originX, originY, 0);
    mark(x, y, 1);
    // Guarded by inGrid, so SetElementAt runs only while the flag is false.
    if (!inGrid) {
        inGrid = true;
        SetElementAt(x, y, this);
    }
    if (stretchedLeft)
        release(true);
    else if (stretchedRight)
        release(false);
}

void CElementDeviceTrampoline::stretch(bool left)
{
    (left ? stretchedLeft : stretchedRight) = true;
    current.canvas = picture(left ? CANVAS_STRETCHED_LEFT : CANVAS_STRETCHED_RIGHT);
    current.front = picture(left ? FRONT : FRONT_STRETCHED_RIGHT);
    // The sound plays once per stretch, since Update calls stretch only while that side's flag is
    // clear.
    soundStretch->play();
}

void CElementDeviceTrampoline::release(bool left)
{
    (left ? stretchedLeft : stretchedRight) = false;
    current.canvas = picture(left ? CANVAS_UNSTRETCHED_LEFT : CANVAS_UNSTRETCHED_RIGHT);
    current.front = picture(left ? FRONT : FRONT_UNSTRETCHED_RIGHT);
    soundRebound->play();
}

void CElementDeviceTrampoline::throwBack(CElement* element, bool left)
{
    // An element that cannot be pushed that way, still has slide in it, or is held by a magnet is
    // neither counted nor thrown, and the counter keeps its value.
    if (!(left ? element->mayBePushedLeft : element->mayBePushedRight) || element->GetSlideSum() > 0 ||
        element->IsMagnetHeld())
        return;
    const int column = GetNextColumn(left);
    const int row = GetNextRow(left);
    // An occupied cell behind restarts the count, so a throw needs consecutive free ticks: counts
    // 1, 2 and 3 return below, and at 4, greater than TICKS_BEFORE_THROW, the throw happens.
    throwCounter = IsOccupied(column, row, true) ? 0 : throwCounter + 1;
    // On every tick that gets this far, whatever the count, the element in the cell behind is
    // pushed the same way with both flags false.
    CElement* behind = GetElementAt(column, row, true);
    if (left)
        behind->PushLeft(false, false);
    else
        behind->PushRight(false, false);
    if (throwCounter <= TICKS_BEFORE_THROW)
        return;
    // Reset before the push, so the next element to arrive counts from 0.
    throwCounter = 0;
    logMessage(LOG_DEBUG,
               left ? "Trampoline pushing ptrElement '%s' to the left...\n"
                    : "Trampoline pushing ptrElement '%s' to the right...\n",
               element->GetTypeName());
    if (left)
        element->PushLeft(true, true);
    else
        element->PushRight(true, true);
}

void CElementDeviceTrampoline::updateSprites()
{
    // While destroyed, the breaking pictures are chosen on every tick; once the front one has
    // finished, all three are hidden.
    if (destroyed) {
        current = {picture(BACK_BREAKING), picture(FRONT_BREAKING), picture(CANVAS_BREAKING)};
        if (current.front->isFinished())
            for (CSprite* s : {current.back, current.front, current.canvas})
                s->hide();
    }
    // Each layer's shown and chosen sprite go to showCurrent with the previous pixel position;
    // only afterwards are the chosen sprites moved to the current one.
    showCurrent(shown.front, current.front, prevPixelX, prevPixelY);
    showCurrent(shown.back, current.back, prevPixelX, prevPixelY);
    showCurrent(shown.canvas, current.canvas, prevPixelX, prevPixelY);
    for (CSprite* s : {current.back, current.front, current.canvas})
        s->setLocation(pixelX, pixelY, false);
}

void CElementDeviceTrampoline::SaveState(ElementRecord& record) const
{
    CElementDevice::SaveState(record);
    SavePart(record, "ElementDeviceTrampoline", Saved{current, shown, stretchedLeft, stretchedRight, throwCounter});
}

void CElementDeviceTrampoline::RestoreState(const ElementRecord& record)
{
    CElementDevice::RestoreState(record);
    // The base part is restored first; with no trampoline part the fields here keep their present
    // values.
    const Saved* part = RestorePart<Saved>(record, "ElementDeviceTrampoline");
    if (!part)
        return;
    // Each layer goes through restoreSprite; shown is then set equal to current, so the saved
    // shown layers are not read.
    restoreSprite(current.front, part->current.front, false);
    restoreSprite(current.back, part->current.back, false);
    restoreSprite(current.canvas, part->current.canvas, false);
    shown = current;
    stretchedLeft = part->stretchedLeft;
    stretchedRight = part->stretchedRight;
    throwCounter = part->throwCounter;
}

void CElementDeviceTrampoline::DumpLine()
{
    dumpSprite(current.back);
    dumpSprite(current.front);
    dumpSprite(current.canvas);
}

void CElementDeviceTrampoline::ResetAll()
{
    // Clears every mark, including those of trampolines still standing.
    standsAt.fill(0);
}

ClassState CElementDeviceTrampoline::classState()
{
    return keptClassState("trampolines", &CElementDeviceTrampoline::ResetAll, standsAt);
}
