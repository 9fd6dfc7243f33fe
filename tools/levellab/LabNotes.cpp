/*
 * Reads the note lines of a level source ("# needs:", "# idea:", "# trap:", "# scenery:") and
 * applies needs to a level. A table of need kinds gives each word its layer, the codes a cell
 * holds and what removal leaves, and findKind, holds and remove all work from it. forEachNote
 * finds the lines under a mark, and readKindLines parses the needs and scenery lines.
 * levelElements collects the elements the decoration check weighs: terrain patches found by flood
 * fill, single tiles and teleport colours. readScenery checks each named cell against those
 * elements through namedBy. Each reader adds errors to the caller's vector and reports success by
 * comparing its size before and after.
 */
#include "LabNotes.h"

#include "levels/ElementCodes.h"
#include "world/ElementTypes.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

namespace {

// ---- What a need may name, and what taking it away leaves.

enum class Layer { Tile, Modifier, Teleport };

// The layer decides how holds and remove treat a cell. A Tile kind with no codes stands for the
// ladder layer, and a Modifier kind compares only codes[0].
struct NeedKind {
    const char* word;
    Layer layer;
    std::vector<int> codes; // what the cell holds (tile codes, or the modifier)
    int leaves;             // what it holds once taken away
    // Only kinds with this set can appear on a scenery line or among levelElements.
    bool element;           // one the decoration check weighs
};

// Built once as a function-local static and never changed, so the pointers findKind returns stay
// valid. The order here is the order kindWords lists kinds and the order levelElements tries them
// on each cell.
const std::vector<NeedKind>& needKinds()
{
    static const std::vector<NeedKind> kinds = {
        {"grass", Layer::Tile, {EC_TERRAIN_GRASS}, EC_NONE, false},
        {"sand", Layer::Tile, {EC_TERRAIN_SAND}, EC_TERRAIN_GRASS, true},
        {"ice", Layer::Tile, {EC_TERRAIN_ICE}, EC_TERRAIN_GRASS, true},
        {"bridge", Layer::Tile, {EC_TERRAIN_BRIDGE}, EC_TERRAIN_GRASS, false},
        {"ladder", Layer::Tile, {}, EC_NONE, false}, // the ladder layer, below
        {"crate", Layer::Tile, {EC_OBJECT_WCRATE, EC_OBJECT_MCRATE}, EC_NONE, true},
        {"barrel", Layer::Tile, {EC_OBJECT_WBARREL, EC_OBJECT_MBARREL}, EC_NONE, true},
        {"magnet", Layer::Tile, {EC_OBJECT_LMAGNET, EC_OBJECT_RMAGNET}, EC_NONE, true},
        {"gate", Layer::Tile, {EC_DEVICE_GATE_B, EC_DEVICE_GATE_Y, EC_DEVICE_GATE_R}, EC_NONE, true},
        {"button", Layer::Tile, {EC_DEVICE_BUTTON_B, EC_DEVICE_BUTTON_Y, EC_DEVICE_BUTTON_R}, EC_NONE, false},
        {"trampoline", Layer::Tile, {EC_DEVICE_TRAMPOLINE}, EC_NONE, true},
        {"bot", Layer::Tile, {EC_BOT_HANG, EC_BOT_LEFT, EC_BOT_RIGHT}, EC_NONE, true},
        {"crate-power-up", Layer::Tile, {EC_POWERUP_CRATE}, EC_NONE, true},
        {"barrel-power-up", Layer::Tile, {EC_POWERUP_BARREL}, EC_NONE, true},
        {"magnet-power-up", Layer::Tile, {EC_POWERUP_MAGNET}, EC_NONE, true},
        {"emp", Layer::Tile, {EC_POWERUP_EMP}, EC_NONE, true},
        {"frost-gun", Layer::Tile, {EC_POWERUP_FROSTGUN}, EC_NONE, true},
        {"heat-gun", Layer::Tile, {EC_POWERUP_HEATGUN}, EC_NONE, true},
        {"bridge-power-up", Layer::Tile, {EC_POWERUP_BRIDGE}, EC_NONE, true},
        {"whistle", Layer::Tile, {EC_POWERUP_WHISTLE}, EC_NONE, true},
        {"teleport-power-up", Layer::Tile, {EC_POWERUP_TELEPORT}, EC_NONE, true},
        {"frozen", Layer::Modifier, {MODIFIER_FROZEN}, MODIFIER_NONE, false},
        {"heated", Layer::Modifier, {MODIFIER_HEATED}, MODIFIER_NONE, false},
        {"teleport", Layer::Teleport, {}, 0, true},
    };
    return kinds;
}

// Returns nullptr for an unknown word, including the empty string.
const NeedKind* findKind(const std::string& word)
{
    for (const NeedKind& kind : needKinds())
        if (word == kind.word)
            return &kind;
    return nullptr;
}

// Returns the words joined by single spaces. With elementsOnly set it starts "sand ice crate" and
// leaves out grass, bridge, ladder, button, frozen and heated.
std::string kindWords(bool elementsOnly)
{
    std::string known;
    for (const NeedKind& kind : needKinds())
        if (kind.element || !elementsOnly)
            known += std::string(known.empty() ? "" : " ") + kind.word;
    return known;
}

std::string cellText(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// sscanf returns 3 only when a number, one character and a number are read with nothing after
// them. "3,4" passes, "3,4x" returns 4 and fails, and "3;4" fails the comma test. The cell is not
// checked against the board here.
bool readCell(const std::string& word, std::pair<int, int>& cell)
{
    int x = 0, y = 0;
    char comma = 0, extra = 0;
    if (std::sscanf(word.c_str(), "%d%c%d%c", &x, &comma, &y, &extra) != 3 || comma != ',')
        return false;
    cell = {x, y};
    return true;
}

// Whether the cell holds the kind, and taking it away.
bool holds(const CLevel& level, const NeedKind& kind, int x, int y)
{
    // Teleports match on any colour, and a modifier is read only for cells on the board.
    switch (kind.layer) {
    case Layer::Teleport: return level.FindTeleport(x, y) >= 0;
    case Layer::Modifier: return isOnBoard(x, y) && level.GetModifier(x, y) == kind.codes[0];
    case Layer::Tile: break;
    }
    if (kind.codes.empty())
        return level.IsLadder(x, y);
    return std::find(kind.codes.begin(), kind.codes.end(), level.GetTile(x, y)) != kind.codes.end();
}

// Callers are expected to have checked holds first. For a teleport, FindTeleport at a cell without
// one would give a negative colour.
void remove(CLevel& level, const NeedKind& kind, int x, int y)
{
    switch (kind.layer) {
    case Layer::Teleport: {
        const int colour = level.FindTeleport(x, y);
        // A copy of the colour's spots is taken by value, so erasing them does not disturb the
        // loop. Every teleport of that colour goes, which removes the partner too.
        const std::vector<TeleportSpot> pair = level.GetTeleports(colour);
        for (const TeleportSpot& spot : pair)
            level.EraseTeleport(spot.x, spot.y);
        return;
    }
    case Layer::Modifier: level.SetModifier(kind.leaves, x, y); return;
    case Layer::Tile: break;
    }
    // Ladder removal also clears a platform tile under the ladder.
    if (kind.codes.empty()) {
        level.SetLadder(EC_NONE, x, y);
        if (level.GetTile(x, y) == EC_PLATFORM)
            level.SetTile(EC_NONE, x, y);
        return;
    }
    // Sand, ice and a bridge become grass and keep their modifier. Anything removed outright also
    // loses its modifier, so no frozen or heated mark is left on an empty cell.
    level.SetTile(kind.leaves, x, y);
    if (kind.leaves == EC_NONE)
        level.SetModifier(MODIFIER_NONE, x, y);
}

// Calls `read` with the line number and the text after the mark of every
// note line "# MARK: ..." of the source.
void forEachNote(const std::string& source, const std::string& mark,
                 const std::function<void(int, const std::string&)>& read)
{
    // Mark "needs" gives "# needs:". Leading spaces and tabs are allowed, every line is counted
    // from 1, and the text handed on starts right after the colon.
    const std::string prefix = "# " + mark + ":";
    std::istringstream in(source);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line.compare(start, prefix.size(), prefix) == 0)
            read(number, line.substr(start + prefix.size()));
    }
}

// Strips spaces, tabs and carriage returns; a blank text gives "".
std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "KIND COLUMN,ROW [COLUMN,ROW...] [# note]" lines under the mark, their
// kinds among those `elementsOnly` allows; `noun` names such a line in the
// errors.
bool readKindLines(const std::string& source, const std::string& fileName, const std::string& mark,
                   const std::string& noun, bool elementsOnly, std::vector<LevelNeed>& lines,
                   std::vector<std::string>& errors)
{
    // The vector may already hold earlier errors, so success means this call added none.
    const size_t errorsBefore = errors.size();
    forEachNote(source, mark, [&](int number, const std::string& body) {
        // Everything after the first '#' is a free note and is dropped.
        std::istringstream words(body.substr(0, body.find('#'))); // a note may follow
        LevelNeed need;
        need.line = number;
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        // An empty body reads no word, leaves kind null and takes the error path.
        const NeedKind* kind = (words >> need.kind) ? findKind(need.kind) : nullptr;
        if (!kind || (elementsOnly && !kind->element)) {
            errors.push_back(where + noun + " starts with what it names, one of: " +
                             kindWords(elementsOnly));
            return;
        }
        need.text = need.kind;
        // Reading stops at the first bad cell. The cells read before it stay in the need.
        for (std::string word; words >> word;) {
            std::pair<int, int> cell;
            if (!readCell(word, cell)) {
                errors.push_back(where + "'" + word + "' is not a cell (COLUMN,ROW)");
                break;
            }
            need.cells.push_back(cell);
            need.text += " " + word;
        }
        if (need.cells.empty())
            errors.push_back(where + noun + " names at least one cell (COLUMN,ROW)");
        // The line is stored even when it produced an error, so the stored lines can be partial.
        // Only the return value tells whether they are sound.
        lines.push_back(need);
    });
    return errors.size() == errorsBefore;
}

// The patch of the terrain that holds the cell: the cells of the same
// terrain reached side by side or one above the other. Each is marked seen.
std::vector<std::pair<int, int>> patchAt(const CLevel& level, int x, int y, std::vector<bool>& seen)
{
    // Breadth-first search that uses the patch vector as its queue. Cells are marked seen when
    // they are queued, so none is added twice.
    const ElementCode terrain = level.GetTile(x, y);
    std::vector<std::pair<int, int>> patch = {{x, y}};
    seen[static_cast<size_t>(cellIndex(x, y))] = true;
    for (size_t at = 0; at < patch.size(); ++at) {
        const auto [px, py] = patch[at];
        for (const auto& [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
            if (!isOnBoard(nx, ny) || seen[static_cast<size_t>(cellIndex(nx, ny))] || level.GetTile(nx, ny) != terrain)
                continue;
            seen[static_cast<size_t>(cellIndex(nx, ny))] = true;
            patch.push_back({nx, ny});
        }
    }
    // Sorting puts the lowest column, then row, first, which elementNeed names. Sand at 4,5, 3,5
    // and 4,6 becomes "sand 3,5 (3 cells)".
    std::sort(patch.begin(), patch.end());
    return patch;
}

LevelNeed elementNeed(const char* kind, const std::vector<std::pair<int, int>>& cells)
{
    LevelNeed need;
    need.kind = kind;
    need.cells = cells;
    need.text = need.kind + " " + cellText(cells.front().first, cells.front().second);
    // A teleport pair of two shows no count. Any other kind with two or more cells, or a teleport
    // colour with three spots, shows "(N cells)".
    if (cells.size() > 2 || (cells.size() == 2 && need.kind != "teleport"))
        need.text += " (" + std::to_string(cells.size()) + " cells)";
    return need;
}

} // namespace

bool readNeeds(const std::string& source, const std::string& fileName, std::vector<LevelNeed>& needs,
               std::vector<std::string>& errors)
{
    return readKindLines(source, fileName, "needs", "a need", false, needs, errors);
}

bool takeAway(CLevel& level, const LevelNeed& need, std::string& error)
{
    // Every cell is checked before any is removed, so a failing need leaves the level untouched. A
    // need with no cells returns true and changes nothing.
    const NeedKind* kind = findKind(need.kind);
    for (const auto& [x, y] : need.cells)
        if (!kind || !holds(level, *kind, x, y)) {
            const ElementCode code = level.GetTile(x, y);
            error = "line " + std::to_string(need.line) + ": needs " + need.kind + " at " + cellText(x, y) +
                    ", but the cell holds " + (code == EC_NONE ? "nothing" : elementCodeName(code));
            return false;
        }
    for (const auto& [x, y] : need.cells)
        remove(level, *kind, x, y);
    return true;
}

bool readIdea(const std::string& source, const std::string& fileName, LevelIdea& idea, std::string& error)
{
    idea = LevelIdea{};
    // Once the error is set, the remaining idea lines are ignored. An error that is already
    // non-empty on entry therefore makes every line ignored and the call return false.
    forEachNote(source, "idea", [&](int number, const std::string& body) {
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        if (!error.empty())
            return;
        if (idea.line != 0) {
            error = where + "a second idea line (the first is line " + std::to_string(idea.line) + ")";
            return;
        }
        idea.line = number;
        // Only the first colon splits, so the sentence may hold colons. "sand+ice: slide across."
        // gives the kinds sand and ice and the sentence "slide across.".
        const size_t colon = body.find(':');
        idea.sentence = colon == std::string::npos ? "" : trimmed(body.substr(colon + 1));
        std::istringstream kinds(colon == std::string::npos ? "" : body.substr(0, colon));
        for (std::string kind; std::getline(kinds, kind, '+');) {
            idea.kinds.push_back(trimmed(kind));
            // An empty piece, as in "sand++ice", trims to "" and is rejected here.
            if (!findKind(idea.kinds.back())) {
                error = where + "'" + idea.kinds.back() + "' is no kind of the needs vocabulary: " + kindWords(false);
                return;
            }
        }
        if (idea.kinds.empty() || idea.sentence.empty())
            error = where + "an idea line reads '# idea: KIND[+KIND...]: one sentence.'";
    });
    return error.empty();
}

bool readTraps(const std::string& source, const std::string& fileName, std::vector<LevelTrap>& traps,
               std::vector<std::string>& errors)
{
    const size_t errorsBefore = errors.size();
    forEachNote(source, "trap", [&](int number, const std::string& body) {
        LevelTrap trap;
        trap.line = number;
        std::string error;
        // Text after '#' is a comment. A move list that parses but is empty also fails, with the
        // generic message used when parseMoves gives none.
        if (!parseMoves(body.substr(0, body.find('#')), trap.moves, error) || trap.moves.empty()) {
            errors.push_back(fileName + ":" + std::to_string(number) + ": " +
                             (error.empty() ? "a trap line names the moves that lose the level" : error));
            return;
        }
        trap.text = formatMoves(trap.moves);
        traps.push_back(trap);
    });
    return errors.size() == errorsBefore;
}

std::vector<LevelNeed> levelElements(const CLevel& level)
{
    std::vector<LevelNeed> elements;
    // Only patchAt marks cells seen, so each sand or ice patch is listed once, from its first cell
    // in column order.
    std::vector<bool> seen(BOARD_CELLS, false);
    for (int x = 0; x < BOARD_COLUMNS; ++x)
        for (int y = 0; y < BOARD_ROWS; ++y) {
            if (seen[static_cast<size_t>(cellIndex(x, y))])
                continue;
            for (const NeedKind& kind : needKinds()) {
                // Teleports are not Tile-layer kinds and are gathered per colour below. Kinds that
                // leave grass (sand, ice) become patches, and every other element is a single
                // cell.
                if (!kind.element || kind.layer != Layer::Tile || !holds(level, kind, x, y))
                    continue;
                const bool terrain = kind.leaves != EC_NONE;
                elements.push_back(elementNeed(kind.word, terrain ? patchAt(level, x, y, seen)
                                                                  : std::vector<std::pair<int, int>>{{x, y}}));
            }
        }
    // One element per colour that has any spots, holding all of that colour's spots.
    for (int colour = 0; colour < TELEPORT_COLOURS; ++colour) {
        std::vector<std::pair<int, int>> spots;
        for (const TeleportSpot& spot : level.GetTeleports(colour))
            spots.push_back({spot.x, spot.y});
        if (!spots.empty())
            elements.push_back(elementNeed("teleport", spots));
    }
    return elements;
}

bool readScenery(const std::string& source, const std::string& fileName, const CLevel& level,
                 std::vector<LevelNeed>& scenery, std::vector<std::string>& errors)
{
    const size_t errorsBefore = errors.size();
    // Unreadable lines end the call before any cell is compared.
    if (!readKindLines(source, fileName, "scenery", "a scenery line", true, scenery, errors))
        return false;
    const std::vector<LevelNeed> elements = levelElements(level);
    for (const LevelNeed& line : scenery)
        for (const auto& [x, y] : line.cells) {
            // Each cell is checked on its own, so the error names the exact cell that holds no
            // such element.
            LevelNeed one = line;
            one.cells = {{x, y}};
            if (std::none_of(elements.begin(), elements.end(),
                             [&one](const LevelNeed& element) { return namedBy(element, one); })) {
                const ElementCode code = level.GetTile(x, y);
                errors.push_back(fileName + ":" + std::to_string(line.line) + ": no " + line.kind + " at " +
                                 cellText(x, y) + " (the cell holds " +
                                 (code == EC_NONE ? "nothing" : elementCodeName(code)) + ")");
            }
        }
    return errors.size() == errorsBefore;
}

bool namedBy(const LevelNeed& element, const LevelNeed& line)
{
    // Naming any one cell of a patch or a teleport pair names the whole element. For example,
    // "sand 3,5" names the three-cell patch starting at 3,5.
    return element.kind == line.kind && std::any_of(line.cells.begin(), line.cells.end(), [&element](const auto& cell) {
               return std::find(element.cells.begin(), element.cells.end(), cell) != element.cells.end();
           });
}
