/*
 * Builds the one table of hooks through which world code reaches the element classes: position
 * queries on teleports, trampolines, power-ups, the tube exit and ladders, makers for elements
 * spawned during play, and actions on all bots or magnets at once. worldLinks builds it on its
 * first call and hands out that same object after that. Its classStates list gives each class's
 * reset and, for some, save and restore of class-wide state. Snapshots keep and restore those
 * states by their index in that list, and an entry without a save function is skipped on both take
 * and restore.
 */
#include "world/WorldLinks.h"

#include "engine/Draw.h"
#include "world/ElementAIBot.h"
#include "world/ElementAIProfessor.h"
#include "world/ElementDeviceButton.h"
#include "world/ElementDeviceGate.h"
#include "world/ElementDeviceGunshot.h"
#include "world/ElementDevicePowerup.h"
#include "world/ElementDeviceTeleport.h"
#include "world/ElementDeviceTrampoline.h"
#include "world/ElementDeviceTube.h"
#include "world/ElementLadder.h"
#include "world/ElementObjectBarrel.h"
#include "world/ElementObjectCrate.h"
#include "world/ElementObjectMagnet.h"
#include "world/ElementTerrainBridge.h"
#include "world/ElementTutorial.h"

namespace {

// A power-up found on the board goes into the professor's inventory by its
// number: the two lists of kinds must agree.
using Carried = CElementAIProfessor;
static_assert(+Carried::POWERUP_CRATE == +POWERUP_CRATE && +Carried::POWERUP_WHISTLE == +POWERUP_WHISTLE &&
                  +Carried::POWERUP_TELEPORT_BLUE2 == +POWERUP_TELEPORT_BLUE &&
                  +Carried::POWERUP_TELEPORT_BLUE1 == +POWERUP_TELEPORT_BLUE_ONE &&
                  +Carried::POWERUP_TELEPORT_YELLOW2 == +POWERUP_TELEPORT_YELLOW &&
                  +Carried::POWERUP_TELEPORT_YELLOW1 == +POWERUP_TELEPORT_YELLOW_ONE &&
                  +Carried::POWERUP_TELEPORT_RED2 == +POWERUP_TELEPORT_RED &&
                  +Carried::POWERUP_TELEPORT_RED1 == +POWERUP_TELEPORT_RED_ONE &&
                  +Carried::POWERUP_TYPES == +POWERUP_TELEPORT_RED_ONE,
              "the professor's power-up kinds follow the board's");

// What the power-ups make during play: (x, y, material, level modifier,
// facing or building to the left).
template <class Made>
CElement* spawn(int x, int y, int material, int modifier, bool left)
{
    // A single template serves the four classes whose constructors take this same shape.
    // &spawn<Made> is a plain function pointer that returns the new element as a CElement*.
    return new Made(x, y, material, modifier, left);
}

// Each element class enters its queries and its class-wide state here when it
// joins the world. The class states go in this order: bots, buttons, gates,
// power-ups, teleports, trampolines, the tube, magnets, ladders, tutorial
// markers.
WorldLinks makeLinks()
{
    WorldLinks links;
    links.currentFrame = &CDraw::getFrame;
    links.findTeleportPartner = &CElementDeviceTeleport::FindPartner;
    links.isTeleportAt = &CElementDeviceTeleport::IsTeleportAt;
    // Reports a top if IsTopAt finds one with either value of its flag.
    links.isTeleportTopAt = [](int x, int y) {
        return CElementDeviceTeleport::IsTopAt(x, y, false) || CElementDeviceTeleport::IsTopAt(x, y, true);
    };
    links.teleportHasRoomAt = &CElementDeviceTeleport::HasRoomAt;
    // Any nonzero inflatable value counts as true.
    links.makeTeleport = [](int x, int y, int colour, int inflatable) -> CElement* {
        return new CElementDeviceTeleport(x, y, colour, inflatable != 0);
    };
    links.isTrampolineAt = &CElementDeviceTrampoline::IsTrampolineAt;
    links.powerupAt = &CElementDevicePowerup::GetTypeAt;
    links.collectPowerupAt = &CElementDevicePowerup::RemoveAt;
    links.isExitAt = &CElementDeviceTube::IsExitAt;
    links.makeGunshot = [](int x, int y, int kind, bool facingLeft) -> CElement* {
        return new CElementDeviceGunshot(x, y, kind, facingLeft);
    };
    links.stunAllBots = &CElementAIBot::StunAll;
    links.wakeAllBots = &CElementAIBot::WakeAll;
    // The hook's bool argument is dropped, and HandleTutorial receives only the position.
    links.handleTutorial = [](int x, int y, bool) { CElementTutorial::HandleTutorial(x, y); };
    links.isLadderAt = &CElementLadder::IsLadderAt;
    links.isLadderPlatformAt = &CElementLadder::IsLadderPlatformAt;
    links.attractMagnets = &CElementObjectMagnet::AttractAll;
    links.makeCrate = &spawn<CElementObjectCrate>;
    links.makeBarrel = &spawn<CElementObjectBarrel>;
    links.makeMagnet = &spawn<CElementObjectMagnet>;
    links.makeBridge = &spawn<CElementTerrainBridge>;
    links.activateEmp = &CElementObjectMagnet::ActivateEMP;
    // These entries give only a name and a reset function. With no save, snapshots neither keep
    // nor restore any state for them.
    links.classStates.push_back({"bots", &CElementAIBot::ResetList, nullptr, nullptr, nullptr});
    links.classStates.push_back(CElementDeviceButton::classState());
    links.classStates.push_back({"gates", &CElementDeviceGate::ResetAll, nullptr, nullptr, nullptr});
    links.classStates.push_back(CElementDevicePowerup::classState());
    links.classStates.push_back(CElementDeviceTeleport::classState());
    links.classStates.push_back(CElementDeviceTrampoline::classState());
    links.classStates.push_back(CElementDeviceTube::classState());
    links.classStates.push_back(CElementObjectMagnet::classState());
    links.classStates.push_back({"ladders", &CElementLadder::ClearLadderGrid, nullptr, nullptr, nullptr});
    links.classStates.push_back(CElementTutorial::classState());
    return links;
}

} // namespace

WorldLinks& worldLinks()
{
    // This function-local static is built once, on the first call, and C++ makes that first build
    // safe across threads. The returned reference can be written to, so any change made through it
    // is seen by every later caller.
    static WorldLinks links = makeLinks();
    return links;
}
