/*
 * Keeps the editor's sprites in step with a CLevel: every placement and erase changes the level
 * and makes or deletes sprites in three grids of raw pointers, tiles_ and ladders_ per cell and
 * teleports_ per cell border and row. placeCursorType hands a palette code to a rule that checks
 * where the element may stand, createElementSprite clears the covered cells and makes the sprite,
 * and any change by hand sets dirty_ so updateDynamics re-checks the whole board once and removes
 * what lost its footing. loadLevelSprites rebuilds the sprites from a level with loading set, then
 * drops level entries that got none.
 */
#include "editor/EditorBoard.h"

#include "editor/EditorPictures.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "text/TextIds.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Bit masks telling eraseCell which of a cell's two sprite slots to clear.
constexpr int LAYER_TILE = 1;
constexpr int LAYER_LADDER = 2;
constexpr int LAYER_BOTH = LAYER_TILE | LAYER_LADDER;
// Teleports stand on the borders between columns: border b lies between columns b - 1 and b, so
// there is one more border than columns; teleports_ is indexed border * LEVEL_HEIGHT + row.
constexpr int BORDERS = LEVEL_WIDTH + 1;

const char* const TILE_SPRITE_NAME = "Editor Tile Sprite";

// Returns a new shown sprite that the caller stores and later deletes; cells are 24 pixels square
// on screen.
CSprite* makeBoardSprite(const EditorPicture& picture, int kind, int tileW, int tileH, int x, int y)
{
    CSprite* sprite = new CSprite(picture.originX, picture.originY, kind, 0, false, tileW, tileH);
    sprite->addFrame(picture.image);
    sprite->setName(TILE_SPRITE_NAME);
    sprite->setLocation(x * 24, y * 24, false);
    sprite->show(SPRITE_NO_LOCATION, SPRITE_NO_LOCATION);
    return sprite;
}

bool isTerrainRunCode(ElementCode code) { return code == EC_TERRAIN_GRASS || code == EC_TERRAIN_SAND; }

// Buttons, the trampoline and the tubes stand on terrain.
bool needsGround(ElementCode code)
{
    return isButtonCode(code) || code == EC_DEVICE_TRAMPOLINE || isTubeCode(code);
}

} // namespace

CEditorBoard::CEditorBoard(CLevel& level, EditorBoardHost& host) : level_(level), host_(host) {}

CEditorBoard::~CEditorBoard() { deleteGridSprites(); }

// Off-board coordinates give nullptr, so callers can probe neighbours without range checks.
CSprite* CEditorBoard::tileSprite(int x, int y) const { return inside(x, y) ? tiles_[cell(x, y)] : nullptr; }

CSprite* CEditorBoard::ladderSprite(int x, int y) const { return inside(x, y) ? ladders_[cell(x, y)] : nullptr; }

CSprite* CEditorBoard::teleportSprite(int border, int y) const
{
    if (border < 0 || border >= BORDERS || y < 0 || y >= LEVEL_HEIGHT)
        return nullptr;
    return teleports_[border * LEVEL_HEIGHT + y];
}

// ---- placement ------------------------------------------------------------

void CEditorBoard::placeCursorType(ElementCode code, int x, int y, bool loading)
{
    switch (code) {
    case EC_NONE:
        // Erasing also removes teleports on the cell's left border x and right border x + 1, in
        // this row and the row below.
        eraseCell(x, y, LAYER_BOTH);
        // A teleport on either border of the cell, standing in this row or
        // the one below (it reaches up into this cell), goes too.
        eraseTeleportHelper(x + 1, y);
        eraseTeleportHelper(x, y);
        eraseTeleportHelper(x, y + 1);
        eraseTeleportHelper(x + 1, y + 1);
        dirty_ = true;
        break;
    case EC_FREEZE_MODE:
        placeModifier(x, y, MODIFIER_FROZEN, loading);
        break;
    case EC_HEAT_MODE:
        placeModifier(x, y, MODIFIER_HEATED, loading);
        break;
    case EC_TUTORIAL:
        // While loading only the marker is drawn; by hand the host is asked for the text, and the
        // marker comes later through placeTutorialMarker.
        if (loading)
            createElementSprite(EC_TUTORIAL, x, y, 1, 1, true);
        else
            host_.openTutorialEntry(x, y, level_.GetTutorialText(x, y));
        break;
    case EC_DEVICE_TUBE_START:
    case EC_DEVICE_TUBE_END:
        placeTube(code, x, y, loading);
        break;
    case EC_DEVICE_BUTTON_B:
    case EC_DEVICE_BUTTON_Y:
    case EC_DEVICE_BUTTON_R:
    case EC_DEVICE_TRAMPOLINE:
        // Refused without a message when there is no terrain directly below.
        if (level_.IsTerrain(x, y + 1))
            createElementSprite(code, x, y, 1, 1, loading);
        break;
    case EC_PALETTE_BOT: {
        ElementCode bot = EC_BOT_HANG;
        // On terrain a bot stands: placed on a cell that already holds a left-facing bot it turns
        // right, otherwise it faces left. Without terrain below it hangs.
        if (level_.IsTerrain(x, y + 1))
            bot = level_.GetTile(x, y) == EC_BOT_LEFT ? EC_BOT_RIGHT : EC_BOT_LEFT;
        createElementSprite(bot, x, y, 1, 1, loading);
        break;
    }
    case EC_POWERUP_TELEPORT:
        // By hand, more than two teleport colours and teleport powerups together are refused;
        // while loading the powerup is always placed.
        if (!loading && level_.CountTeleportColours() + level_.GetTeleportPowerupCount() > 2)
            host_.showMessage(TEXT_TELEPORTS_TITLE, TEXT_TOO_MANY_COLOURS_BODY, false);
        else
            createElementSprite(code, x, y, 1, 1, loading);
        break;
    case EC_TERRAIN_GRASS:
    case EC_TERRAIN_SAND:
        placeTerrainRun(code, x, y, loading);
        break;
    case EC_LADDER:
        placeLadder(x, y, loading);
        break;
    case EC_DEVICE_LTELEPORT_B:
    case EC_DEVICE_LTELEPORT_Y:
    case EC_DEVICE_LTELEPORT_R:
        placeTeleport(code, x, y, loading);
        break;
    case EC_PLATFORM:
        // A loaded platform needs only its sprite, since its tile is already in the level; placed
        // by hand it takes the general rule below.
        if (loading) {
            createPlatformSprite(x, y);
            break;
        }
        [[fallthrough]];
    default:
        // Codes without an editor picture, and ones that need ground but have no rule above, are
        // only logged.
        if (editorElementPicture(code) && !needsGround(code))
            createElementSprite(code, x, y, 1, 1, loading);
        else
            logMessage(LOG_EDITOR, "WARNING:  Select cursor type (%i) has not been defined!!!\n", code);
        break;
    }
    // A change by hand is followed by one full re-check, after the whole placement has run.
    if (dirty_) {
        updateDynamics();
        dirty_ = false;
    }
}

void CEditorBoard::placeTutorialMarker(int x, int y, const char* text)
{
    // The sprite comes first: placing clears the cell, and clearing a tutorial cell removes its
    // text, so text set before would be lost.
    createElementSprite(EC_TUTORIAL, x, y, 1, 1, false);
    level_.SetTutorialText(x, y, text);
    if (dirty_) {
        updateDynamics();
        dirty_ = false;
    }
}

void CEditorBoard::placeModifier(int x, int y, int32_t modifier, bool loading)
{
    ElementCode tile = level_.GetTile(x, y);
    bool applies = modifier == MODIFIER_FROZEN ? isFreezable(tile) : isHeatable(tile);
    // Only a freezable or heatable tile that has a sprite takes the modifier; the sprite is then
    // made again so its picture shows the modifier.
    if (!applies || !tileSprite(x, y))
        return;
    logMessage(LOG_EDITOR, modifier == MODIFIER_FROZEN ? "CControllerEditor::freezeElement(%i,%i,%i)\n"
                                                       : "CControllerEditor::heatElement(%i,%i,%i)\n",
               x, y, loading);
    deleteTileSprite(tileSprite(x, y));
    level_.SetModifier(modifier, x, y);
    createElementSprite(tile, x, y, 1, 1, loading);
}

void CEditorBoard::placeTube(ElementCode code, int x, int y, bool loading)
{
    if (!level_.IsTerrain(x, y + 1))
        return;
    // There is one start and one end tube: placing one moves it, erasing the old one first.
    EditorCell& tube = code == EC_DEVICE_TUBE_START ? tubeStart_ : tubeEnd_;
    if (tube.exists())
        eraseCell(tube.x, tube.y, LAYER_TILE);
    tube = {x, y};
    // The area reaches one row up: by hand a tube at (4, 10) clears (4, 9) and (4, 10), while the
    // tube's tile is written only at (4, 10).
    createElementSprite(code, x, y - 1, 1, 2, loading);
}

bool CEditorBoard::teleportColourLimitReached(ElementCode code) const
{
    // A new colour is refused once colours plus powerups exceed two; a colour already present can
    // always be placed. Two colours and one powerup give 3 > 2, which blocks a third colour.
    return level_.CountTeleportColours() + level_.GetTeleportPowerupCount() > 2 && !level_.HasTeleports(code);
}

void CEditorBoard::placeTeleport(ElementCode code, int x, int y, bool loading)
{
    if (teleportColourLimitReached(code)) {
        if (!loading)
            host_.showMessage(TEXT_TELEPORTS_TITLE, TEXT_TOO_MANY_COLOURS_BODY, false);
        return;
    }
    // Terrain under either of the two columns the teleport spans is enough.
    if (!level_.IsTerrain(x, y + 1) && !level_.IsTerrain(x + 1, y + 1))
        return;
    // The area starts a row up and spans two columns, so by hand cells x and x + 1 in rows y - 1
    // and y are cleared; the teleport itself goes on border x + 1 in row y.
    createElementSprite(code, x, y - 1, 2, 2, loading);
}

void CEditorBoard::placeTerrainRun(ElementCode code, int x, int y, bool loading)
{
    if (!loading) {
        // Placing the same terrain again changes nothing.
        if (level_.GetTile(x, y) == code)
            return;
        eraseCell(x, y, LAYER_BOTH);
    }
    // The run is always written back, also while loading: a level whose
    // cells were stored one by one comes out as whole runs.
    CellRun run = level_.GetTileRun(code, x, y);
    createElementSprite(code, run.x, y, run.width, 1, false);
}

void CEditorBoard::placeLadder(int x, int y, bool loading)
{
    if (!loading) {
        if (level_.GetLadder(x, y) != EC_NONE)
            return;
        // A small element can share its cell with a ladder; anything else there is cleared.
        if (!isSmallElement(level_.GetTile(x, y)))
            eraseCell(x, y, LAYER_TILE);
    }
    // The new piece joins the ladders above and below: the whole ladder is
    // made again with one top and one bottom piece.
    CellRun run = level_.GetLadderRun(x, y);
    // Rebuilt with loading false, so the run's ladder layer is cleared and written into the level
    // again.
    createElementSprite(EC_LADDER, x, run.y, 1, run.height, false);
}

// ---- sprites --------------------------------------------------------------

void CEditorBoard::createElementSprite(ElementCode code, int x, int y, int width, int height, bool loading)
{
    logMessage(LOG_EDITOR, "CControllerEditor::createElementSprite(%i,%i,%i,%i,%i,%i)\n", code, x, y, width, height,
               loading);
    if (!loading) {
        // A ladder clears only the ladder layer, a small element only the tile layer, anything
        // else both; columns off the board are skipped here and rows off it in eraseCell.
        int layers = code == EC_LADDER ? LAYER_LADDER : isSmallElement(code) ? LAYER_TILE : LAYER_BOTH;
        for (int column = x; column < x + width; ++column)
            for (int row = y; row < y + height; ++row)
                if (column >= 0 && column < LEVEL_WIDTH)
                    eraseCell(column, row, layers);
        dirty_ = true;
    }
    // Tubes and teleports are given an area that starts a row above, so their sprite is made one
    // row lower, at the cell they stand in.
    if (isTubeCode(code))
        createTileSprite(code, x, y + 1, 1, 1, loading);
    else if (code == EC_LADDER)
        createLadderPieces(x, y, height, loading);
    else if (teleportColourOfCode(code) >= 0)
        createTeleportSprite(code, x, y + 1, loading);
    else
        createTileSprite(code, x, y, width, height, loading);
}

void CEditorBoard::createTileSprite(ElementCode code, int x, int y, int width, int height, bool loading)
{
    const EditorElementPicture* element = editorElementPicture(code);
    CSprite* sprite = nullptr;
    // One sprite serves every cell of the area; a terrain run draws width tiles across, anything
    // else one. With no picture or an off-board origin no slot is touched, though the level is
    // still written.
    if (element && inside(x, y)) {
        std::string nameStore;
        EditorPicture picture = editorPictureFor(*element, level_.GetModifier(x, y), width, nameStore);
        int tileW = isTerrainRunCode(code) ? width : 1;
        sprite = makeBoardSprite(picture, element->kind, tileW, 1, x, y);
    }
    for (int column = x; column < x + width; ++column)
        for (int row = y; row < y + height; ++row) {
            if (!inside(column, row))
                continue;
            if (sprite)
                tiles_[cell(column, row)] = sprite;
            if (!loading)
                level_.SetTile(code, column, row);
        }
}

void CEditorBoard::createLadderPieces(int x, int y, int height, bool loading)
{
    for (int index = 0; index < height; ++index) {
        int row = y + index;
        // Off-board rows are skipped, but the piece index still counts them.
        if (!inside(x, row))
            continue;
        ladders_[cell(x, row)] = makeBoardSprite(editorLadderPiece(index, height), KIND_EDITOR_LADDER, 1, 1, x, row);
        if (!loading)
            level_.SetLadder(EC_LADDER, x, row);
    }
}

void CEditorBoard::createPlatformSprite(int x, int y)
{
    if (inside(x, y))
        tiles_[cell(x, y)] = makeBoardSprite(editorPlatformPicture(), KIND_LADDER_PLATFORM, 1, 1, x, y);
}

void CEditorBoard::createTeleportSprite(ElementCode code, int x, int y, bool loading)
{
    logMessage(LOG_EDITOR, "CControllerEditor::createTeleportSprite(%i,%i,%i,%i)\n", code, x, y, loading);
    // Called with the row below the teleport, so old teleports on this border in that row and in
    // the teleport's own row go first.
    replaceTeleports(code, x, y + 1);
    int colour = teleportColourOfCode(code);
    // The level stores a teleport by its left cell x; the sprite grid and the colour lists use its
    // border x + 1, and eraseTeleportHelper turns border - 1 back into x. A teleport at cell (3,
    // 7) fills border 4, row 7.
    int border = x + 1;
    CSprite* sprite = makeBoardSprite(editorTeleportPicture(colour), KIND_EDITOR_TELEPORT, 1, 2, x, y);
    logMessage(LOG_EDITOR, "CControllerEditor::createTeleportSprite()   Appending new teleport location at (%i,%i)\n",
               border, y);
    teleportLists_[colour].push_back({border, y});
    // The log line keeps its 32-bit form: the sprite's address, its low half.
    logMessage(LOG_EDITOR, "CControllerEditor::createTeleportSprite()   Appending new teleport sprite at (%i,%i) -> ptr=%x\n",
               border, y, static_cast<unsigned>(reinterpret_cast<uintptr_t>(sprite)));
    teleports_[border * LEVEL_HEIGHT + y] = sprite;
    if (!loading)
        level_.SetTeleport(code, x, y);
}

void CEditorBoard::replaceTeleports(ElementCode code, int x, int y)
{
    eraseTeleportHelper(x + 1, y);
    if (y > 0)
        eraseTeleportHelper(x + 1, y - 1);
    // A colour pairs two teleports: a third takes the place of the second.
    std::vector<EditorCell>& list = teleportLists_[teleportColourOfCode(code)];
    // With [A, B] listed, placing C erases B, and the push that follows leaves [A, C].
    if (list.size() > 1) {
        EditorCell second = list[1];
        logMessage(LOG_EDITOR, "CControllerEditor::replaceTeleports()   Deleting last teleport at (%i,%i)\n",
                   second.x, second.y);
        eraseTeleportHelper(second.x, second.y);
    }
}

void CEditorBoard::eraseTeleportHelper(int border, int y)
{
    logMessage(LOG_EDITOR, "CControllerEditor::eraseTeleportHelper()   Checking for teleport at (%i,%i)\n", border, y);
    CSprite* sprite = teleportSprite(border, y);
    // No sprite on that border means no change to the level or the lists either.
    if (!sprite)
        return;
    logMessage(LOG_EDITOR, "CControllerEditor::eraseTeleportHelper()   * Erasing teleport sprite at (%i,%i)\n",
               border, y);
    delete sprite;
    teleports_[border * LEVEL_HEIGHT + y] = nullptr;
    level_.EraseTeleport(border - 1, y);
    // Only the first matching spot is removed, from whichever colour list holds it.
    for (int colour = 0; colour < TELEPORT_COLOURS; ++colour) {
        std::vector<EditorCell>& list = teleportLists_[colour];
        auto found = std::find_if(list.begin(), list.end(),
                                  [&](const EditorCell& spot) { return spot.x == border && spot.y == y; });
        if (found != list.end()) {
            logMessage(LOG_EDITOR, "CControllerEditor::eraseTeleportHelper()   * Erasing teleport location of type %i\n",
                       colour);
            list.erase(found);
            return;
        }
    }
}

// ---- erasing --------------------------------------------------------------

void CEditorBoard::deleteTileSprite(CSprite* sprite)
{
    // One sprite can fill several slots, as a terrain run does, so every slot holding it is
    // cleared before the single delete; deleting nullptr does nothing.
    for (CSprite*& slot : tiles_)
        if (slot == sprite)
            slot = nullptr;
    delete sprite;
}

void CEditorBoard::eraseCell(int x, int y, int layers)
{
    if (!inside(x, y))
        return;
    // The tile and ladder layers are independent: erasing one leaves the other.
    if ((layers & LAYER_TILE) && tiles_[cell(x, y)])
        eraseTileSprite(x, y);
    CSprite*& ladder = ladders_[cell(x, y)];
    if ((layers & LAYER_LADDER) && ladder) {
        delete ladder;
        ladder = nullptr;
        level_.SetLadder(EC_NONE, x, y);
    }
}

void CEditorBoard::eraseTileSprite(int x, int y)
{
    CSprite* sprite = tiles_[cell(x, y)];
    ElementCode code = level_.GetTile(x, y);
    // Erasing a tube frees its tracker so it can be placed again; a tutorial marker takes its text
    // with it.
    if (code == EC_DEVICE_TUBE_START)
        tubeStart_ = {};
    else if (code == EC_DEVICE_TUBE_END)
        tubeEnd_ = {};
    else if (code == EC_TUTORIAL)
        level_.RemoveTutorialText(x, y);
    if (isTerrainRunCode(code)) {
        // Cutting a run leaves the pieces on either side as runs of their own.
        deleteTileSprite(sprite);
        level_.SetModifier(MODIFIER_NONE, x, y);
        level_.SetTile(EC_NONE, x, y);
        // A grass run over columns 2 to 6 cut at 4: sides 3 and 5 still hold grass without a
        // sprite and are rebuilt as runs 2 to 3 and 5 to 6.
        for (int side : {x - 1, x + 1})
            if (level_.GetTile(side, y) == code && !tileSprite(side, y)) {
                CellRun run = level_.GetTileRun(code, side, y);
                createElementSprite(code, run.x, y, run.width, 1, false);
            }
        return;
    }
    // Any other sprite may also span several cells, so the whole board is searched, and each
    // covered cell loses its tile and modifier.
    for (int column = 0; column < LEVEL_WIDTH; ++column)
        for (int row = 0; row < LEVEL_HEIGHT; ++row)
            if (tiles_[cell(column, row)] == sprite) {
                tiles_[cell(column, row)] = nullptr;
                level_.SetTile(EC_NONE, column, row);
                level_.SetModifier(MODIFIER_NONE, column, row);
            }
    delete sprite;
}

// ---- the terrain rules ----------------------------------------------------

void CEditorBoard::updateDynamics()
{
    // One pass, row by row: each cell is checked for footing and platform, then its left border
    // for a teleport; the extra call covers the border at the right edge.
    for (int y = 0; y < LEVEL_HEIGHT; ++y) {
        for (int x = 0; x < LEVEL_WIDTH; ++x) {
            updateCell(x, y);
            updatePlatform(x, y);
            updateTeleport(x, y);
        }
        updateTeleport(LEVEL_WIDTH, y);
    }
}

void CEditorBoard::updateCell(int x, int y)
{
    ElementCode tile = level_.GetTile(x, y);
    const char* what = nullptr;
    // A button at (5, 3) goes when (5, 4) is not terrain; a hanging bot needs terrain above; a
    // tube needs an empty cell above it.
    if (needsGround(tile) && !level_.IsTerrain(x, y + 1))
        what = "terrain-dependent tile";
    else if (tile == EC_BOT_HANG && !level_.IsTerrain(x, y - 1))
        what = "terrain-dependent hanging bot";
    else if ((tile == EC_BOT_LEFT || tile == EC_BOT_RIGHT) && !level_.IsTerrain(x, y + 1))
        what = "terrain-dependent grounded bot";
    else if (isTubeCode(tile) && level_.GetTile(x, y - 1) != EC_NONE)
        what = "height-restricted tile";
    // Only cells with a sprite are removed, so entries refused while loading stay in the level for
    // dropGhosts.
    if (what && tileSprite(x, y)) {
        logMessage(LOG_EDITOR, "CControllerEditor::updateDynamics()      * Erasing %s (%s)\n", what,
                   CLevel::GetElementName(tile));
        eraseCell(x, y, LAYER_TILE);
    }
}

void CEditorBoard::updatePlatform(int x, int y)
{
    // A ladder cell beside terrain on either side gets a platform tile, replacing whatever tile
    // stood there; a ladder cell that loses that terrain loses its platform.
    bool wanted = level_.IsLadder(x, y) && (level_.IsTerrain(x - 1, y) || level_.IsTerrain(x + 1, y));
    bool present = level_.GetTile(x, y) == EC_PLATFORM;
    if (wanted && !present) {
        logMessage(LOG_EDITOR, "   * Place Platform at (%i,%i)\n", x, y);
        eraseCell(x, y, LAYER_TILE);
        level_.SetTile(EC_PLATFORM, x, y);
        createPlatformSprite(x, y);
    } else if (!wanted && present) {
        logMessage(LOG_EDITOR, "   * Remove existing platform at (%i,%i)\n", x, y);
        level_.SetTile(EC_NONE, x, y);
        deleteTileSprite(tileSprite(x, y));
    }
}

bool CEditorBoard::teleportBlocked(int border, int y) const
{
    int left = border - 1, right = border;
    auto terrain = [this](int x, int row) { return level_.IsTerrain(x, row); };
    // At the right edge only the left cell counts: blocked by terrain in the row that is not a
    // bridge, or by no terrain under it.
    if (border == LEVEL_WIDTH)
        return (terrain(left, y) && !level_.IsBridge(left, y)) || !terrain(left, y + 1);
    // Inside the board, terrain across both sides in the row or the row above blocks.
    if (terrain(left, y) && terrain(right, y))
        return true;
    if (terrain(left, y - 1) && terrain(right, y - 1))
        return true;
    // So does a step: one side has terrain under it and is itself terrain other than a bridge,
    // while the other side has nothing below.
    if (terrain(left, y + 1) && terrain(left, y) && !level_.IsBridge(left, y) && !terrain(right, y + 1))
        return true;
    if (terrain(right, y + 1) && terrain(right, y) && !level_.IsBridge(right, y) && !terrain(left, y + 1))
        return true;
    // Otherwise a teleport needs terrain under at least one side.
    return !terrain(left, y + 1) && !terrain(right, y + 1);
}

void CEditorBoard::updateTeleport(int border, int y)
{
    if (!teleportSprite(border, y) || !teleportBlocked(border, y))
        return;
    logMessage(LOG_EDITOR, "   * Removing teleport at (%i,%i) due to terrain blocking or lack of terrain support\n",
               border, y);
    eraseTeleportHelper(border, y);
}

// ---- the whole board ------------------------------------------------------

void CEditorBoard::loadLevelSprites()
{
    // Trackers start empty so every tube and teleport read from the level is recorded afresh.
    tubeStart_ = {};
    tubeEnd_ = {};
    for (std::vector<EditorCell>& list : teleportLists_)
        list.clear();
    // Column by column: ladders first, then the tile unless an earlier call already gave the cell
    // a sprite, as a terrain run does for all its cells.
    for (int x = 0; x < LEVEL_WIDTH; ++x)
        for (int y = 0; y < LEVEL_HEIGHT; ++y) {
            if (level_.IsLadder(x, y)) {
                logMessage(LOG_EDITOR, "CControllerEditor::loadLevelSprites()      (%i,%i)  Creating ladder sprite\n",
                           x, y);
                placeCursorType(EC_LADDER, x, y, true);
            }
            ElementCode tile = level_.GetTile(x, y);
            if (!tileSprite(x, y) && tile != EC_NONE) {
                logMessage(LOG_EDITOR,
                           "CControllerEditor::loadLevelSprites()      (%i,%i)  Creating tile sprite (type=%s)\n", x,
                           y, CLevel::GetElementName(tile));
                placeCursorType(tile, x, y, true);
            }
        }
    for (int colour = 0; colour < TELEPORT_COLOURS; ++colour) {
        // A copy: a third teleport of a colour replaces the second in the
        // level's own list while this runs.
        std::vector<TeleportSpot> spots = level_.GetTeleports(colour);
        for (const TeleportSpot& spot : spots) {
            logMessage(LOG_EDITOR, "CControllerEditor::loadLevelSprites()      (%i,%i)  Creating teleport (type=%i)\n",
                       spot.x, spot.y, teleportCodeOfColour(colour));
            placeCursorType(teleportCodeOfColour(colour), spot.x, spot.y, true);
        }
    }
    // A final re-check, then whatever still has no sprite leaves the level.
    updateDynamics();
    dropGhosts();
}

// What a placement rule refused while loading has no sprite; left in the
// level it could be neither seen nor erased, and a second tube of a kind
// would give the level two professors. It goes.
void CEditorBoard::dropGhosts()
{
    for (int x = 0; x < LEVEL_WIDTH; ++x)
        for (int y = 0; y < LEVEL_HEIGHT; ++y) {
            ElementCode tile = level_.GetTile(x, y);
            if (tile == EC_NONE || tileSprite(x, y))
                continue;
            logMessage(LOG_EDITOR, "CControllerEditor::loadLevelSprites()      (%i,%i)  Dropping %s: it cannot stand there\n",
                       x, y, CLevel::GetElementName(tile));
            // The level entry goes with its modifier and any tutorial text.
            level_.SetTile(EC_NONE, x, y);
            level_.SetModifier(MODIFIER_NONE, x, y);
            level_.RemoveTutorialText(x, y);
        }
    for (int colour = 0; colour < TELEPORT_COLOURS; ++colour) {
        // A copy again, since EraseTeleport changes the level's list.
        std::vector<TeleportSpot> spots = level_.GetTeleports(colour);
        for (const TeleportSpot& spot : spots)
            if (!teleportSprite(spot.x + 1, spot.y)) {
                logMessage(LOG_EDITOR,
                           "CControllerEditor::loadLevelSprites()      (%i,%i)  Dropping teleport: it cannot stand there\n",
                           spot.x, spot.y);
                level_.EraseTeleport(spot.x, spot.y);
            }
    }
}

void CEditorBoard::clearBoard()
{
    // Erasing through eraseCell empties the level too; a terrain run is cut cell by cell, each cut
    // rebuilding the rest, until none is left.
    for (int x = 0; x < LEVEL_WIDTH; ++x)
        for (int y = 0; y < LEVEL_HEIGHT; ++y)
            eraseCell(x, y, LAYER_BOTH);
    for (int border = 0; border < BORDERS; ++border)
        for (int y = 0; y < LEVEL_HEIGHT; ++y)
            eraseTeleportHelper(border, y);
    tubeStart_ = {};
    tubeEnd_ = {};
    for (std::vector<EditorCell>& list : teleportLists_)
        list.clear();
    // The rebuilds while cutting runs set dirty_; it is dropped without a re-check since the board
    // is now empty.
    dirty_ = false;
}

void CEditorBoard::deleteGridSprites()
{
    // Each slot is read as the loop reaches it, and deleteTileSprite clears every slot of a shared
    // sprite, so a run's sprite is deleted once and its later slots read nullptr.
    for (CSprite* sprite : tiles_)
        if (sprite)
            deleteTileSprite(sprite);
    // Only sprites are freed here; the level is left as it is.
    for (CSprite*& sprite : ladders_) {
        delete sprite;
        sprite = nullptr;
    }
    for (CSprite*& sprite : teleports_) {
        delete sprite;
        sprite = nullptr;
    }
}
