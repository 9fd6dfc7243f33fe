// The professor's key and mouse operations, his inventory with its icon bar,
// and the use of each power-up.
#include "world/ElementAIProfessor.h"

#include "engine/Log.h"
#include "world/ProfessorSounds.h"
#include "world/WorldLinks.h"

#include <algorithm>

namespace {

// Ticks between the start of a power-up and its effect: the middle of its
// animation.
constexpr int POWERUP_DELAY = 7;
// startPowerup gives this delay to POWERUP_EMP and POWERUP_WHISTLE, which take no cell.
constexpr int POWERUP_DELAY_FRONT = 17; // the pulse and the whistle

// Where a click lands: the cell under the professor's feet at that pixel.
constexpr int CLICK_OFFSET = 15;

// Subtracts the offset before dividing, then clamps to 0..last so clicks on the margins pick the
// edge cell. A pixel of CLICK_OFFSET + 3 * CELL_SIZE gives cell 3.
int clickedCell(int pixel, int last) { return std::clamp((pixel - CLICK_OFFSET) / CELL_SIZE, 0, last); }

// Relies on the teleport types lying contiguously between POWERUP_TELEPORT_BLUE2 and
// POWERUP_TELEPORT_RED1.
bool isTeleportType(int type)
{
    return type >= CElementAIProfessor::POWERUP_TELEPORT_BLUE2 && type <= CElementAIProfessor::POWERUP_TELEPORT_RED1;
}

bool isInflatableType(int type)
{
    return type == CElementAIProfessor::POWERUP_CRATE || type == CElementAIProfessor::POWERUP_BARREL ||
           type == CElementAIProfessor::POWERUP_MAGNET;
}

// Log names indexed by type value; any value outside the table gives "Unknown".
const char* powerupName(int type)
{
    static const char* const names[] = {"None",     "Inflatable Crate", "Inflatable Barrel", "Inflatable Magnet",
                                        "EMP",      "Frostgun",         "Heatgun",           "Bridge",
                                        "WHISTLE",  "Teleport (Blue)",  "Teleport (Blue)",   "Teleport (Yellow)",
                                        "Teleport (Yellow)", "Teleport (Red)", "Teleport (Red)"};
    return type >= 0 && type < static_cast<int>(std::size(names)) ? names[type] : "Unknown";
}

void logHandled(const char* what) { logMessage(LOG_DEBUG, "CElementAIProfessor::handlePowerup:  %s", what); }

} // namespace

// ---- Keys.

bool CElementAIProfessor::isAtRest() const
{
    // At rest means no direction key held, not moving or falling, and not frozen. Only then does a
    // key press or click save an undo step.
    return !keyLeft && !keyRight && !keyUp && !keyDown && !moving && !falling && !frozen;
}

// A key release never saves, and neither does a press while he is not at rest; forced saves skip
// both checks. During a power-up the save is deferred through undoDeferred.
void CElementAIProfessor::takeUndoSnapshot(bool released, bool forced)
{
    if (!forced && (released || !isAtRest()))
        return;
    if (usingPowerup)
        undoDeferred = true; // taken when he next moves
    else
        SaveUndoStep();
}

// The snapshot comes before the key is recorded, so it holds the position
// before the move.
void CElementAIProfessor::setKey(bool& key, bool released)
{
    cancelMouseTarget();
    takeUndoSnapshot(released, false);
    key = !released;
}

void CElementAIProfessor::onKeyLeft(bool released) { setKey(keyLeft, released); }
void CElementAIProfessor::onKeyRight(bool released) { setKey(keyRight, released); }
void CElementAIProfessor::onKeyUp(bool released) { setKey(keyUp, released); }
void CElementAIProfessor::onKeyDown(bool released) { setKey(keyDown, released); }

// The action key turns him round on press only; a release just clears keyAction. No turn happens
// while a power-up is in use, while stunned or while on a trampoline.
void CElementAIProfessor::onKeyAction(bool released)
{
    keyAction = !released;
    if (released || usingPowerup || stunned || onTrampoline)
        return;
    facingLeft = !facingLeft;
    hotStep = hotPush = false;
    if (state >= 0 && state <= 2)
        turning = true;
}

// ---- The click target: he walks toward it by the keys' move order, with no
// path search.

void CElementAIProfessor::cancelMouseTarget()
{
    if (!mouseTargetActive)
        return;
    // Steering set these keys, so dropping the target releases them all.
    keyLeft = keyRight = keyUp = keyDown = keyAction = false;
    mouseTargetActive = false;
}

// Holds one key per axis toward the target each tick: at (3,5) with target (6,2), both right and
// up are held. On arrival the target is dropped, and all four direction keys are already false by
// then.
void CElementAIProfessor::steerToMouseTarget()
{
    if (!mouseTargetActive)
        return;
    keyLeft = mouseTargetX < x;
    keyRight = x < mouseTargetX;
    keyUp = mouseTargetY < y;
    keyDown = y < mouseTargetY;
    if (mouseTargetX == x && mouseTargetY == y) {
        keyAction = false;
        mouseTargetActive = false;
    }
}

// A click on a hovered icon uses that slot's power-up on press and ignores the release. Other
// releases matter only during a barrel ride.
void CElementAIProfessor::onMouseClick(int pixelXClicked, int pixelYClicked, bool released)
{
    if (hoveredSlot != -1) {
        if (!released)
            usePowerup(hoveredSlot);
        return;
    }
    if (released) {
        // A barrel ride stops when the button is let go.
        if (barrelRolled)
            cancelMouseTarget();
        return;
    }
    // The undo step comes before the target is set, and only if he is at rest.
    takeUndoSnapshot(false, false);
    mouseTargetActive = true;
    mouseTargetX = clickedCell(pixelXClicked, BOARD_COLUMNS - 1);
    mouseTargetY = clickedCell(pixelYClicked, BOARD_ROWS - 1);
}

// ---- The icon bar.

CSprite* CElementAIProfessor::typeIcon(int slot, int kind) const
{
    // Kind 0 is the slot's number icon and is out of range here, so an empty slot gives null.
    if (slot < 0 || slot >= INVENTORY_SLOTS || kind < 1 || kind > POWERUP_TYPES)
        return nullptr;
    return icons_[slot][kind].get();
}

namespace {

// An icon that comes new to the bar pops in from its first frame.
void popIn(CSprite* icon)
{
    icon->resetAnimation();
    icon->play(true);
    icon->show(SPRITE_NO_LOCATION, SPRITE_NO_LOCATION);
}

} // namespace

// Icons as the inventory holds: a type icon and its number for each filled
// slot, nothing for an empty one. They are shown as they stand: an undo
// brings a power-up back without a pop-in.
void CElementAIProfessor::syncIcons()
{
    // Hides every type icon except the slot's own kind. A filled slot then has its number and type
    // icons shown, with no pop-in.
    for (int slot = 0; slot < INVENTORY_SLOTS; ++slot) {
        for (int kind = 1; kind <= POWERUP_TYPES; ++kind)
            if (kind != inventory[slot])
                icons_[slot][kind]->hide();
        if (inventory[slot] == POWERUP_NONE) {
            icons_[slot][0]->hide();
            continue;
        }
        icons_[slot][0]->show(SPRITE_NO_LOCATION, SPRITE_NO_LOCATION);
        icons_[slot][inventory[slot]]->show(SPRITE_NO_LOCATION, SPRITE_NO_LOCATION);
    }
}

void CElementAIProfessor::updatePowerupIcons(int mouseX, int mouseY)
{
    // hoveredSlot ends as the last filled slot under the mouse, or -1. A hovered icon that has
    // stopped is set to frame 4, and a stopped icon no longer hovered is finished.
    hoveredSlot = -1;
    for (int slot = 0; slot < INVENTORY_SLOTS; ++slot) {
        CSprite* icon = typeIcon(slot, inventory[slot]);
        if (!icon)
            continue;
        if (icon->isOnScreenNear(mouseX, mouseY, 0, 0)) {
            if (icon->isStopped())
                icon->setFrame(4);
            hoveredSlot = slot;
        } else if (icon->isStopped()) {
            icon->finish();
        }
    }
}

// ---- Inventory.

bool CElementAIProfessor::addPowerup(int kind)
{
    // Takes the first empty slot, so the inventory stays packed from slot 0. A full inventory or a
    // kind outside 1..POWERUP_TYPES adds nothing and returns false.
    auto free = std::find(inventory.begin(), inventory.end(), POWERUP_NONE);
    if (free == inventory.end() || kind < 1 || kind > POWERUP_TYPES)
        return false;
    int slot = static_cast<int>(free - inventory.begin());
    *free = kind;
    logMessage(LOG_DEBUG, "CElementAIProfessor::addPowerup()   Adding powerup %i to position %i\n", kind, slot);
    logMessage(LOG_DEBUG, "CElementAIProfessor::addPowerup()   Displaying powerup icon number '%s'\n",
               icons_[slot][0]->getName());
    logMessage(LOG_DEBUG, "CElementAIProfessor::addPowerup()   Displaying powerup icon '%s'\n",
               icons_[slot][kind]->getName());
    // Both the number icon and the type icon pop in.
    popIn(icons_[slot][0].get());
    popIn(icons_[slot][kind].get());
    return true;
}

void CElementAIProfessor::removePowerup(int slot)
{
    if (slot < 0 || slot >= INVENTORY_SLOTS)
        return;
    int kind = inventory[slot];
    // An odd teleport type is the first of its pair. It becomes the next type up and keeps the
    // slot, which relies on each partner being the following value.
    if (isTeleportType(kind) && kind % 2 == 1) {
        // The second teleport of the pair stays.
        icons_[slot][kind]->hide();
        inventory[slot] = kind + 1;
        popIn(icons_[slot][kind + 1].get());
        return;
    }
    // Shifts every later slot left by one and stops at the first empty slot. With A, B, C and the
    // rest empty, removing slot 0 leaves B, C, empty: B and C are shown in slots 0 and 1 and the
    // number icon at slot 2 is hidden. Number icons of slots still filled stay shown.
    for (int i = slot; i < INVENTORY_SLOTS; ++i) {
        logMessage(LOG_DEBUG, "elementDynamicAIProfessor::removePowerup()   Hiding old powerup icon at position %i\n", i);
        if (CSprite* old = typeIcon(i, inventory[i]))
            old->hide();
        if (i + 1 < INVENTORY_SLOTS) {
            logMessage(LOG_DEBUG, "elementDynamicAIProfessor::removePowerup()   Shift in powerup from right (%i <- %i)\n",
                       i, i + 1);
            inventory[i] = inventory[i + 1];
        } else {
            logMessage(LOG_DEBUG, "elementDynamicAIProfessor::removePowerup()   Shift in EMPTY powerup at position %i\n",
                       i);
            inventory[i] = POWERUP_NONE;
        }
        if (inventory[i] == POWERUP_NONE) {
            logMessage(LOG_DEBUG, "elementDynamicAIProfessor::removePowerup()   Hiding powerup number at position %i\n",
                       i);
            icons_[i][0]->hide();
            break;
        }
        logMessage(LOG_DEBUG, "elementDynamicAIProfessor::removePowerup()   Unhiding new powerup icon at position %i\n",
                   i);
        icons_[i][inventory[i]]->show(SPRITE_NO_LOCATION, SPRITE_NO_LOCATION);
    }
}

// Blue teleports, and any other type, give colour 0.
int CElementAIProfessor::teleportColourOf(int type)
{
    switch (type) {
    case POWERUP_TELEPORT_YELLOW2:
    case POWERUP_TELEPORT_YELLOW1: return 1;
    case POWERUP_TELEPORT_RED2:
    case POWERUP_TELEPORT_RED1: return 2;
    default: return 0;
    }
}

void CElementAIProfessor::dumpPowerups()
{
    logMessage(LOG_DEBUG, "--------------------------------------\n");
    logMessage(LOG_DEBUG, "List of Powerups\n");
    for (int slot = 0; slot < INVENTORY_SLOTS; ++slot)
        logMessage(LOG_DEBUG, "   %d:  %s\n", slot, powerupName(inventory[slot]));
    logMessage(LOG_DEBUG, "usingPowerup       = %d\n", usingPowerup);
    logMessage(LOG_DEBUG, "activePowerup      = %d\n", activePowerup);
    logMessage(LOG_DEBUG, "activePowerupDelay = %d\n", activePowerupDelay);
    logMessage(LOG_DEBUG, "--------------------------------------\n");
}

// ---- Using a power-up.

bool CElementAIProfessor::refusesPowerup(int slot) const
{
    // A power-up is refused for an empty or invalid slot. It is also refused while he is busy in
    // any of these ways, moving, frozen or heated, not supported, standing on something that
    // moves, or has something above him.
    if (slot < 0 || slot >= INVENTORY_SLOTS || inventory[slot] == POWERUP_NONE)
        return true;
    return arriving || leaving || outcome.professorCaught || onTrampoline || leftTrampoline || recovering ||
           moving || usingPowerup || frozen || heated || !IsSupported(false) ||
           GetElementAt(x, y + 1)->IsMoving() || IsOccupiedAbove(false);
}

// The target cell is kept for the thing being made, with the professor
// himself standing in for it until it is there.
bool CElementAIProfessor::reserveCell(int cellX, int cellY, bool refuseLadder)
{
    // Off the board there is nothing to stand on and no cell to keep.
    if (!isOnBoard(cellX, cellY) || IsOccupied(cellX, cellY) || IsTrampolineAt(cellX, cellY) || (refuseLadder && IsLadderAt(cellX, cellY)))
        return false;
    // The professor's own pointer holds the target cell, so nothing else can take it during the
    // delay; handlePowerup clears it before spawning.
    SetElementAt(cellX, cellY, this);
    usingPowerup = busy = true;
    activePowerupDelay = POWERUP_DELAY;
    return true;
}

bool CElementAIProfessor::startPowerup(int kind)
{
    const WorldLinks& links = worldLinks();
    // Crate, barrel and magnet reserve the faced cell that usePowerup set.
    if (isInflatableType(kind))
        return reserveCell(powerupX, powerupY, false);
    switch (kind) {
    case POWERUP_EMP:
    case POWERUP_WHISTLE:
        usingPowerup = true;
        activePowerupDelay = POWERUP_DELAY_FRONT;
        return true;
    case POWERUP_FROSTGUN:
    case POWERUP_HEATGUN:
        usingPowerup = true;
        activePowerupDelay = POWERUP_DELAY;
        return true;
    case POWERUP_BRIDGE:
        // The bridge starts one row below the faced cell and may not start on a ladder.
        ++powerupY;
        if (!reserveCell(powerupX, powerupY, true))
            return false;
        if (links.isTeleportAt)
            links.isTeleportAt(x, y, facingLeft, true, true);
        return true;
    default:
        break;
    }
    // A teleport takes his column and the one he faces: both on the board.
    if (!isTeleportType(kind) || !isOnBoard(facingLeft ? x - 1 : x + 1, y) || !links.teleportHasRoomAt ||
        !links.teleportHasRoomAt(x, y, facingLeft))
        return false;
    // From here on the power-up is a teleport with room on both columns.
    usingPowerup = busy = true;
    activePowerupDelay = POWERUP_DELAY;
    // Facing right, the teleport's position is his own cell; facing left it stays at the faced
    // cell set in usePowerup.
    if (!facingLeft) {
        powerupX = x;
        powerupY = y;
    }
    return true;
}

void CElementAIProfessor::usePowerup(int slot)
{
    // The fail sound starts before any check and is stopped only after a successful start, so a
    // refusal leaves it playing.
    sounds_->fail.play();
    bool accepted = !refusesPowerup(slot);
    int kind = accepted ? inventory[slot] : POWERUP_NONE;
    if (accepted) {
        // The undo step comes before the faced cell is read and before any cell is reserved.
        takeUndoSnapshot(false, false);
        powerupX = GetNextColumnFacing();
        powerupY = GetNextRowFacing();
        powerupFacingLeft = facingLeft;
        accepted = startPowerup(kind);
    }
    if (!accepted) {
        logMessage(LOG_DEBUG, "CElementAIProfessor:  Cannot create powerup %d...\n", slot);
        return;
    }
    // Only made things (inflatables, bridge, teleports) get the inflate sound; EMP, whistle and
    // guns play their own sounds in handlePowerup.
    if (kind != POWERUP_EMP && kind != POWERUP_WHISTLE && kind != POWERUP_FROSTGUN && kind != POWERUP_HEATGUN)
        sounds_->inflate.play();
    logMessage(LOG_DEBUG, "CElementAIProfessor:  Using powerup %d...\n", slot);
    activePowerup = kind;
    logMessage(LOG_DEBUG, "CElementAIProfessor:  Removing powerup %d from inventory...\n", slot);
    // The inventory slot is emptied only once the power-up has started.
    removePowerup(slot);
    sounds_->fail.stop();
}

// A spawned thing joins the undo's list of things made during play.
void CElementAIProfessor::spawned(CElement* element)
{
    // A null result from a missing or failed maker is ignored, and an element is registered only
    // once.
    if (element && !element->spawned)
        RegisterSpawned(element);
}

// One piece of the bridge per tick, on along the row until something is in
// the way.
void CElementAIProfessor::buildBridgePiece()
{
    const WorldLinks& links = worldLinks();
    logMessage(LOG_DEBUG, "CElementAIProfessor::handlePowerup:  Bridge building at (%i,%i)!\n", powerupX, powerupY);
    // The first piece takes the cell reserved in startPowerup.
    if (GetElementAt(powerupX, powerupY) == this)
        ClearElementAt(powerupX, powerupY);
    if (links.makeBridge)
        spawned(links.makeBridge(powerupX, powerupY, 1, 0, powerupFacingLeft));
    if (links.isTeleportAt)
        links.isTeleportAt(powerupX, powerupY, powerupFacingLeft, true, true);
    // The next piece's cell follows the facing side from the current piece. Building ends once
    // that cell is off the columns, occupied, a trampoline or a ladder.
    int nextX = GetNextColumnAt(powerupX, powerupY, powerupFacingLeft, true);
    int nextY = GetNextRowAt(powerupX, powerupY, powerupFacingLeft, true);
    bool free = nextX >= 0 && nextX < BOARD_COLUMNS && !IsOccupied(nextX, nextY) && !IsTrampolineAt(nextX, nextY) &&
                !IsLadderAt(nextX, nextY);
    if (free) {
        powerupX = nextX;
        powerupY = nextY;
    } else {
        activePowerup = POWERUP_NONE;
        busy = false;
    }
}

void CElementAIProfessor::handlePowerup()
{
    if (activePowerup == POWERUP_NONE)
        return;
    // Each call counts the delay down, so with POWERUP_DELAY the effect fires on the eighth call
    // after the start.
    if (activePowerupDelay != 0) {
        logMessage(LOG_DEBUG, "DEBUG.  handlePowerup():  Waiting for powerup delay...%d\n", activePowerupDelay);
        --activePowerupDelay;
        return;
    }
    const WorldLinks& links = worldLinks();
    // The reserved cell is handed to what is made there.
    if (isInflatableType(activePowerup) && GetElementAt(powerupX, powerupY) == this)
        ClearElementAt(powerupX, powerupY);
    switch (activePowerup) {
    case POWERUP_CRATE:
    case POWERUP_BARREL:
    case POWERUP_MAGNET: {
        static const char* const done[] = {"Crate inflated!\n", "Barrel inflated!\n", "Magnet inflated!\n"};
        // Indexing by activePowerup - POWERUP_CRATE needs crate, barrel and magnet to be
        // consecutive in that order.
        logHandled(done[activePowerup - POWERUP_CRATE]);
        WorldLinks::SpawnObject make = activePowerup == POWERUP_CRATE    ? links.makeCrate
                                       : activePowerup == POWERUP_BARREL ? links.makeBarrel
                                                                         : links.makeMagnet;
        int material = activePowerup == POWERUP_MAGNET ? 1 : 2;
        if (make)
            spawned(make(powerupX, powerupY, material, 0, facingLeft));
        if (links.isTeleportAt)
            links.isTeleportAt(x, y, facingLeft, true, true);
        break;
    }
    case POWERUP_EMP:
        logHandled("EMP Activated!\n");
        if (links.activateEmp)
            links.activateEmp();
        if (links.stunAllBots)
            links.stunAllBots();
        sounds_->emp.play();
        sounds_->empElectricity.play();
        break;
    case POWERUP_FROSTGUN:
    case POWERUP_HEATGUN: {
        bool heat = activePowerup == POWERUP_HEATGUN;
        logHandled(heat ? "Heatgun fired!\n" : "Frostgun fired!\n");
        if (links.makeGunshot)
            spawned(links.makeGunshot(powerupX, powerupY, heat ? 1 : 0, facingLeft));
        if (links.isTeleportAt)
            links.isTeleportAt(x, y, facingLeft, true, true);
        (heat ? sounds_->heatgun : sounds_->frostgun).play();
        break;
    }
    case POWERUP_BRIDGE: buildBridgePiece(); break;
    case POWERUP_WHISTLE:
        logHandled("Whistle Activated!\n");
        if (links.wakeAllBots)
            links.wakeAllBots();
        sounds_->whistle.play();
        break;
    // Any type that reaches here is a teleport, because startPowerup refuses other types it does
    // not list; teleportColourOf picks the colour.
    default:
        logMessage(LOG_DEBUG, "CElementAIProfessor::handlePowerup:  Teleport (type %i) inflated!\n", activePowerup);
        if (links.makeTeleport)
            spawned(links.makeTeleport(powerupX, powerupY, teleportColourOf(activePowerup), 1));
        break;
    }
    // The bridge stays active, so later calls lay further pieces until buildBridgePiece ends it.
    if (activePowerup != POWERUP_BRIDGE)
        activePowerup = POWERUP_NONE;
}
