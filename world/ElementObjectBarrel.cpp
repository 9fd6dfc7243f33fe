/*
 * Builds and animates a barrel element in one of three looks (wooden, metal, inflatable), choosing
 * each tick among idle, falling, inflating and cooling sprites. LoadSprites fills the per-state
 * sprite slots from the kLooks table. LoadCoolingSprites builds one cooling sprite for each
 * starting roll picture and each of three motions. UpdateAnimation picks the sprite that fits the
 * barrel's flags, UpdateCooling may replace it with a cooling sprite while wasHeated is set, and
 * only then is the shown sprite switched. rollFrame_ and coolingState_ carry the roll position
 * across these switches and go into the undo record.
 */
#include "world/ElementObjectBarrel.h"

#include "engine/Log.h"
#include "world/ElementSprites.h"

#include <string>

namespace {

// Frames in each cooling sprite: every step shows one image of the cooling run.
constexpr int COOLING_STEPS = 7;

// Per-material image data for LoadSprites; originX/originY apply only to the plain idle and
// falling sprites, while frozen, heated and cooling sprites use fixed origins.
struct BarrelLook {
    const char* material; // in the sprite names
    const char* stem;     // of the images
    const char* suffix;
    int originX, originY; // of the plain pictures
};

// LoadSprites indexes this table directly with the clamped material value, so the row order must
// follow the material constants.
const BarrelLook kLooks[] = {
    {"Wooden", "barrel", ".tga", 19, 15},
    {"Metal", "metalbarrel", ".png", 19, 15},
    {"Inflated", "barrelinflatable", ".tga", 20, 16},
};

} // namespace

CElementObjectBarrel::CElementObjectBarrel(int cellX, int cellY, int material, int modifier, bool inflateLeft)
    : CElementObject(cellX, cellY)
{
    // The barrel enters the grid before its sprites exist; LoadSprites then sets the material
    // flags and the first picture shown.
    SetElementAt(cellX, cellY, this);
    LoadSprites(material, modifier, inflateLeft);
    LoadCoolingSprites();
    CreateOverlays(true, true, true, false);
    typeObject = OBJECT_BARREL;
}

CElementObjectBarrel::~CElementObjectBarrel()
{
    // Sprite slots and every cooling sprite are released before the overlays are freed.
    logMessage(LOG_DESTRUCT, "CElementObjectBarrel:  Destroying barrel element at (%d,%d)...\n", x, y);
    for (auto& slot : slots_)
        slot.reset();
    logMessage(LOG_DESTRUCT, "CElementObjectBarrel:  Destroying local cooling sprites...\n");
    for (auto& set : coolingRolls_)
        for (auto& roll : set)
            roll.reset();
    FreeOverlays(this);
}

void CElementObjectBarrel::SaveState(ElementRecord& record) const
{
    CElementObject::SaveState(record);
    // Beyond the base record only the roll picture and cooling state are kept, so a restored
    // barrel resumes a cooling run at the same roll position.
    SavePart(record, "ElementObjectBarrel", Saved{rollFrame_, coolingState_});
}

void CElementObjectBarrel::RestoreState(const ElementRecord& record)
{
    CElementObject::RestoreState(record);
    // With no barrel part in the record, the current roll picture and cooling state are left as
    // they are.
    if (const Saved* part = RestorePart<Saved>(record, "ElementObjectBarrel")) {
        rollFrame_ = part->rollFrame;
        coolingState_ = part->coolingState;
    }
}

// Worked values: frozen and not grabbed gives -2, frozen and grabbed or neither flag gives -1,
// grabbed but not frozen gives 0.
int CElementObjectBarrel::GetOwnSlide() const { return (frozen ? -1 : 0) - (grabbed ? 0 : 1); }

void CElementObjectBarrel::LoadSprites(int material, int modifier, bool inflateLeft)
{
    // An out-of-range material falls back to wooden, which also keeps the kLooks index in bounds.
    if (material < MATERIAL_WOODEN || material > MATERIAL_INFLATABLE)
        material = MATERIAL_WOODEN;
    SetMaterialFlags(material);
    const BarrelLook& look = kLooks[material];
    const std::string stem = look.stem;
    // Creates the sprite for one slot and names it from the material: "Metal" with ",Frozen) Idle"
    // gives "Barrel (Metal,Frozen) Idle". The returned reference lets the caller add frames at
    // once.
    auto make = [&](Slot slot, int spriteOriginX, int spriteOriginY, const std::string& name) -> CSprite& {
        slots_[slot] = makeElementSprite(ImageClass::Barrels, spriteOriginX, spriteOriginY, KIND_OBJECT, 2,
                                         internName("Barrel (" + std::string(look.material) + name));
        return *slots_[slot];
    };
    // The metal barrel's plain roll starts one frame on.
    auto roll = [&](CSprite& s, const std::string& prefix) {
        if (material == MATERIAL_METAL && (prefix == stem || prefix == stem + "heated")) {
            s.addFrames(prefix.c_str(), 1, 7, look.suffix, 1);
            s.addFrame((prefix + "0" + look.suffix).c_str());
        } else {
            s.addFrames(prefix.c_str(), 0, 7, look.suffix, 1);
        }
        s.setLooping(true);
    };
    // Only the wooden plain falling sprite is named without a direction.
    const bool wooden = material == MATERIAL_WOODEN;
    roll(make(IDLE, look.originX, look.originY, ") Idle"), stem);
    roll(make(FROZEN_IDLE, 21, 17, ",Frozen) Idle"), stem + "frozen");
    roll(make(HEATED_IDLE, 19, 15, ",Heated) Idle"), stem + "heated");
    roll(make(FALL, look.originX, look.originY, wooden ? ") Falling" : ") Falling Right"), stem + "fall");
    roll(make(FROZEN_FALL, 21, 17, ",Frozen) Falling Right"), stem + "fallfrozen");
    roll(make(HEATED_FALL, 19, 15, ",Heated) Falling Right"), stem + "fallheated");
    // Only metal barrels fill the two cooling slots from the metalbarrelcooling images. The
    // inflatable barrel instead gets a five-picture inflate sequence whose first image depends on
    // the inflation side.
    if (material == MATERIAL_METAL) {
        make(COOLING_IDLE_SLOT, 19, 15, ",Cooling) Idle").addFrames("metalbarrelcooling", 0, 6, ".png", 1);
        make(COOLING_FALL_SLOT, 19, 15, ",Cooling) Falling Right").addFrames("metalbarrelcooling", 0, 6, ".png", 1);
    } else if (material == MATERIAL_INFLATABLE) {
        slots_[INFLATING] = makeElementSprite(ImageClass::Barrels, 20, 16, KIND_OBJECT, 2,
                                              inflateLeft ? "Barrel Inflating Left" : "Barrel Inflating Right");
        CSprite& s = *slots_[INFLATING];
        s.addFrame(inflateLeft ? "barrelinflateleft0.tga" : "barrelinflateright0.tga");
        for (const char* image : {"barrelinflate1.tga", "barrelinflate2.tga", "barrelinflatable0.tga",
                                  "barrelinflate4.tga"})
            s.addFrame(image);
    }

    // For wooden and metal barrels the inflating slot is never filled here, so ShowFirstPicture
    // receives an empty pointer for it.
    ShowFirstPicture(slots_[INFLATING].get(), slots_[IDLE].get(), slots_[FROZEN_IDLE].get(), slots_[HEATED_IDLE].get(),
                     modifier);
}

void CElementObjectBarrel::LoadCoolingSprites()
{
    static const char* const names[] = {"Barrel (Metal,Cooling) Idle", "Barrel (Metal,Cooling) Left Roll",
                                        "Barrel (Metal,Cooling) Right Roll"};
    // Three sets (idle, left roll, right roll) of ROLL_FRAMES sprites each. Sprite r of a set
    // starts at roll picture r and, over its COOLING_STEPS frames, holds still, steps back or
    // steps forward. For the left set with r = 1, step 0 shows picture 1, step 1 shows 0, and step
    // 2 wraps to ROLL_FRAMES - 1, with image names like "metalbarrelcooling1-0.png".
    for (int set = 0; set < 3; ++set) {
        for (int r = 0; r < ROLL_FRAMES; ++r) {
            auto s = makeElementSprite(ImageClass::Barrels, 19, 15, KIND_OBJECT, 2, names[set]);
            for (int step = 0; step < COOLING_STEPS; ++step) {
                int shown = set == 0 ? r : set == 1 ? (r - step + ROLL_FRAMES) % ROLL_FRAMES : (r + step) % ROLL_FRAMES;
                s->addFrame(("metalbarrelcooling" + std::to_string(shown) + "-" + std::to_string(step) + ".png").c_str());
            }
            // Each cooling sprite is placed at the barrel's pixel position as it stands when
            // built.
            s->setLocation(pixelX, pixelY, false);
            coolingRolls_[set][r] = std::move(s);
        }
    }
}

// Returns the roll picture that cooling frame coolingFrame shows, by the same formula used to
// build the sets, so a plain roll sprite can carry on from it. The double modulo keeps left
// results non-negative: rollFrame_ 1 and coolingFrame 3 give ROLL_FRAMES - 2.
int CElementObjectBarrel::RollFrameOf(int coolingFrame, int cooling) const
{
    switch (cooling) {
    case COOLING_LEFT: return ((rollFrame_ - coolingFrame) % ROLL_FRAMES + ROLL_FRAMES) % ROLL_FRAMES;
    case COOLING_RIGHT: return (coolingFrame + rollFrame_) % ROLL_FRAMES;
    default: return rollFrame_;
    }
}

void CElementObjectBarrel::UpdateAnimation()
{
    if (destroyed)
        return;
    UpdateOverlays(this);
    // A finished sprite ends the inflation (busy) or, failing that, the cooling run (wasHeated).
    // The reset lets that sprite start from its first frame the next time it is used.
    if (sprite->isFinished()) {
        if (busy) {
            sprite->resetAnimation();
            busy = false;
        } else if (wasHeated) {
            sprite->resetAnimation();
            wasHeated = false;
        }
    }
    // While cooling, the cooling sprite stays chosen and UpdateCooling drives it, so no state
    // sprite is picked here.
    if (!wasHeated) {
        if (busy) {
            sprite = slots_[INFLATING].get();
        } else if (burning) {
            // A burning barrel keeps its current sprite, but hidden.
            sprite->hide();
        } else if (!falling || IsMagnetHeld()) {
            // Frozen takes precedence over heated. A barrel that is moving but not falling rolls
            // toward the side it faces. With neither grab flag it stops; otherwise grabFlagA sets
            // the direction.
            sprite = slots_[frozen ? FROZEN_IDLE : heated ? HEATED_IDLE : IDLE].get();
            if (moving && !falling) // a magnet-held barrel falling turns as the magnet grips it
                sprite->play(!facingLeft);
            else if (!grabFlagA && !grabFlagB)
                sprite->stopAnimation();
            else
                sprite->play(!grabFlagA);
        } else {
            sprite = slots_[frozen ? FROZEN_FALL : heated ? HEATED_FALL : FALL].get();
            sprite->play(!facingLeft);
        }
    }
    // UpdateCooling must run before the switch below, while shownSprite is still last tick's
    // sprite, because it reads that sprite's frame.
    UpdateCooling();
    // Switching hides and rewinds the old sprite and shows the new one at the previous pixel
    // position.
    if (sprite != shownSprite) {
        DumpLine();
        shownSprite->hide();
        shownSprite->reset();
        sprite->show(prevPixelX, prevPixelY);
        shownSprite = sprite;
    }
    placeElementSprites(*this);
}

void CElementObjectBarrel::UpdateCooling()
{
    // On leaving a cooling run, the newly chosen plain sprite continues at the roll picture the
    // cooling sprite had reached.
    if (!wasHeated) {
        if (coolingState_ != COOLING_NONE) {
            sprite->setFrame(RollFrameOf(shownSprite->getFrame(), coolingState_));
            coolingState_ = COOLING_NONE;
        }
        return;
    }
    // Entering a cooling run takes its roll picture from the plain sprite still selected.
    if (coolingState_ == COOLING_NONE)
        rollFrame_ = sprite->getFrame();
    // The cooling state depends only on motion: standing gives idle, and otherwise the facing side
    // picks the left or right roll.
    const int wanted = !moving ? COOLING_IDLE : facingLeft ? COOLING_LEFT : COOLING_RIGHT;
    if (coolingState_ != wanted) {
        const int old = coolingState_;
        if (old != COOLING_NONE)
            rollFrame_ = RollFrameOf(sprite->getFrame(), old);
        // Indexing by wanted - 1 needs COOLING_IDLE, COOLING_LEFT and COOLING_RIGHT to be
        // consecutive in that order, matching the sets built in LoadCoolingSprites. When one
        // cooling motion replaces another, the new sprite starts at the same step, so the run
        // keeps its length.
        sprite = coolingRolls_[wanted - 1][rollFrame_].get();
        if (old != COOLING_NONE)
            sprite->setFrame(shownSprite->getFrame());
        coolingState_ = wanted;
        static const char* const names[] = {"S_COOLING_IDLE", "S_COOLING_MOVING_LEFT", "S_COOLING_MOVING_RIGHT"};
        logMessage(LOG_DEBUG, "*** %s starting at frame %i\n", names[wanted - 1], rollFrame_);
    }
    // The cooling sprite always plays the same way; the rolling direction comes from the choice of
    // set.
    sprite->play(true);
}
