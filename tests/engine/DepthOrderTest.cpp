/*
 * Checks how sprites are put in depth order: first the pairwise comparisons (SortSprites,
 * compareForeground, compareCoarse, rightOf, leftOf), then DepthOrder::order, which turns a vector
 * of keys into a vector of sprite pointers. Two helpers build the keys on a grid of 24-pixel
 * tiles: at places a still sprite, and from adds the tiles it came from and one direction of
 * motion. Pair results read 1 as a in front of or after b, -1 as behind or before, and 0 as no
 * order. Scene tests give each key a distinct pointer value and read the output by position. The
 * backdrop is expected first and the pointer last, so a later index is further in front.
 */
#include "engine/DepthOrder.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A sprite of `type` standing on tile (column, row) and reaching up (terrain
// hangs down) `h` rows, `w` columns wide; its box covers exactly its tiles.
DepthKey at(int type, int column, int row, int w = 1, int h = 1)
{
    // Starts value-initialised, so fields not set below, such as the sprite pointer and the moving
    // flags, keep that state until from or the caller sets them.
    DepthKey k{};
    // Terrain hangs down from its row and everything else rises from it: at(KIND_TERRAIN, 3, 3, 1,
    // 3) covers rows 3 to 5, while a 3-row cloud at row 4 covers rows 2 to 4.
    int top = type == KIND_TERRAIN ? row : row - h + 1;
    int bottom = type == KIND_TERRAIN ? row + h - 1 : row;
    k.type = type;
    // Inclusive tile ranges, the columns and then the rows, so a 1x1 sprite at (4, 4) gets {4, 4,
    // 4, 4}.
    k.tiles = {column, column + w - 1, top, bottom};
    // Equal previous and current tiles mark a sprite that has not moved.
    k.prevTiles = k.tiles;
    // Pixel box as x, y, width, height at 24 pixels a tile; the terrain example above gives {72,
    // 72, 24, 72}.
    k.box = {column * 24, top * 24, w * 24, (bottom - top + 1) * 24};
    // The pixel row just under the box, 72 + 72 = 144 for that terrain; the foreground cases order
    // clouds by this value.
    k.lowerEdge = k.box.y + k.box.h;
    return k;
}

// The same sprite on its way from (column, row), moving in `direction`.
DepthKey from(DepthKey k, int column, int row, char direction)
{
    // These are spans minus one, not counts: a 1x1 sprite gives w = h = 0, so the previous range
    // built below has the same size as the current one.
    int w = k.tiles.right - k.tiles.left;
    int h = k.tiles.bottom - k.tiles.top;
    // Mirrors at: for non-terrain the given row is the bottom row, so a 2-row sprite coming from
    // row 5 gets previous rows 4 to 5.
    int top = k.type == KIND_TERRAIN ? row : row - h;
    // Only prevTiles moves; tiles, box and lowerEdge stay where at put them. For example,
    // at(KIND_TRAMPOLINE_BACK, 5, 0) taken from (2, 0, 'R') keeps column 5 and gets prevTiles {2,
    // 2, 0, 0}.
    k.prevTiles = {column, column + w, top, top + h};
    // Each call rewrites all four flags, so at most one is set. A letter other than L, R, U or D
    // clears them all while still changing prevTiles.
    k.movingLeft = direction == 'L';
    k.movingRight = direction == 'R';
    k.movingUp = direction == 'U';
    k.movingDown = direction == 'D';
    return k;
}

// One pair check: what labels a failure, force goes to SortSprites as its third argument, and
// expected is -1, 0 or 1.
struct PairCase {
    const char* what;
    DepthKey a, b;
    bool force;
    int expected;
};

// Checks each pair only in the order given, with SortSprites' fourth argument false and the fifth
// taken from editor.
void expectPairs(const std::vector<PairCase>& cases, bool editor = false)
{
    for (const PairCase& c : cases)
        EXPECT_EQ(SortSprites(c.a, c.b, c.force, false, editor), c.expected) << c.what;
}

} // namespace

TEST(DepthOrderTest, BackdropsBehindAndPointerInFront)
{
    // Each backdrop against each other kind must come out behind in both argument orders, with and
    // without the third and fourth flags, and in the coarse presort too.
    for (int backdrop : {KIND_BACKGROUND, KIND_BACKGROUND_GRID, KIND_SWAP_IMAGE})
        for (int other :
             {KIND_TERRAIN, KIND_TELEPORT_FRONT, KIND_TELEPORT_GLOW_RIGHT, KIND_POINTER, KIND_SCENE_CLOUD}) {
            // The backdrop spans 33 by 25 tiles from the corner, a box of 792 by 600 pixels, so it
            // overlaps the 1x1 sprite at (4, 4).
            DepthKey back = at(backdrop, 0, 0, 33, 25);
            DepthKey front = at(other, 4, 4);
            EXPECT_EQ(SortSprites(back, front, false, false, false), -1) << backdrop << " vs " << other;
            // With the arguments swapped and both flags set, the answer must still be the mirror
            // of the one above.
            EXPECT_EQ(SortSprites(front, back, true, true, false), 1) << other << " vs " << backdrop;
            EXPECT_EQ(compareCoarse(back, front), -1) << backdrop << " vs " << other;
            EXPECT_EQ(compareCoarse(front, back), 1) << other << " vs " << backdrop;
        }
    // Among the backdrops the swap picture is the farthest back.
    EXPECT_EQ(SortSprites(at(KIND_SWAP_IMAGE, 0, 0), at(KIND_BACKGROUND, 0, 0), false, false, false), -1);
    // The grid backdrop is expected in front of the plain background.
    EXPECT_EQ(SortSprites(at(KIND_BACKGROUND_GRID, 0, 0), at(KIND_BACKGROUND, 0, 0), false, false, false), 1);
    // The pointer must win against every listed kind on the same tile, whether that kind is
    // foreground or not.
    for (int other : {KIND_TERRAIN, KIND_TUBE_ARROW, KIND_TELEPORT_GLOW_RIGHT, KIND_FLASH, KIND_SCENE_CLOUD,
                      KIND_SCENE_PROFILE_PLATE})
        EXPECT_EQ(SortSprites(at(KIND_POINTER, 4, 4), at(other, 4, 4), false, false, false), 1) << other;
}

TEST(DepthOrderTest, ForegroundPrecedence)
{
    // compareForeground answers 1 to put a in front, -1 to put it behind, and 0 to leave the pair
    // to the other rules.
    struct Case {
        DepthKey a, b;
        int expected;
    } cases[] = {
        {at(KIND_POINTER, 0, 0), at(KIND_FLASH, 0, 0), 1},
        {at(KIND_COUNTER_FRAME, 0, 0), at(KIND_FLASH, 0, 0), -1},
        {at(KIND_SCENE_VOLCANO_GLOW, 0, 0), at(KIND_SCENE_PROFILE_PLATE, 0, 0), 1},
        {at(KIND_SCENE_CLOUD, 0, 0), at(KIND_PALETTE_SPARE_1303, 0, 0), 1},
        {at(KIND_TUBE_ARROW, 0, 0), at(KIND_POWERUP_HALO, 0, 0), -1},
        {at(KIND_BOARD_SPARE_55, 0, 0), at(KIND_TRAMPOLINE_BACK, 0, 0), 1}, // only one of them ranked
        {at(KIND_TRAMPOLINE_BACK, 0, 0), at(KIND_PALETTE_DIMMER, 0, 0), -1},
        {at(KIND_POINTER, 0, 0), at(KIND_POINTER, 0, 0), 1},          // the same rank: a in front
        {at(KIND_SCENE_CLOUD, 5, 3), at(KIND_SCENE_CLOUD, 0, 8), -1}, // the higher lower edge behind
        {at(KIND_SCENE_CLOUD, 0, 8), at(KIND_SCENE_CLOUD, 5, 3), 1},
        {at(KIND_TRAMPOLINE_BACK, 0, 0), at(KIND_TRAMPOLINE_FRONT, 0, 0), 0},
        {at(KIND_LADDER, 0, 0), at(KIND_GATE_LIGHTS, 0, 0), 0}, // foreground kinds without a rank
    };
    // In the cloud pairs the lower edges are 96 and 216 pixels, so the cloud ending at row 3 is
    // expected behind in either argument order.
    for (const Case& c : cases)
        EXPECT_EQ(compareForeground(c.a, c.b), c.expected) << c.a.type << " vs " << c.b.type;
}

// Overlapping clouds keep one order, whichever cell of the screen orders
// them and whatever else shares it, so translucent clouds show no seam
// along the rows of cells.
TEST(DepthOrderTest, OverlappingCloudsStandTheSameWayInEveryCell)
{
    // Distinct handles made from integers, multiples of 16 from 16 up; the test only compares
    // these pointer values.
    auto id = [](int n) { return reinterpret_cast<CSprite*>(static_cast<uintptr_t>(n) * 16); };
    // Traced through at: the first pair covers columns 4-9 rows 2-4 and columns 6-11 rows 3-5
    // (lower edges 120 and 144). The second pair shares rows 2-4 and the lower edge 120. In the
    // third, the 6-wide cloud on row 5 lies within rows 4-6 of the 3-wide one.
    const DepthKey pairs[][2] = {
        {at(KIND_SCENE_CLOUD, 4, 4, 6, 3), at(KIND_SCENE_CLOUD, 6, 5, 6, 3)}, // lower edges apart
        {at(KIND_SCENE_CLOUD, 6, 4, 6, 3), at(KIND_SCENE_CLOUD, 4, 4, 6, 3)}, // side by side
        {at(KIND_SCENE_CLOUD, 4, 6, 3, 3), at(KIND_SCENE_CLOUD, 3, 5, 6, 1)}, // one inside the other
    };
    // Other contents of the cell where the pair is ordered: nothing, a backdrop, a backdrop and a
    // third cloud on columns 5-8 rows 2-3, or a profile plate and the pointer.
    const std::vector<DepthKey> others[] = {
        {},
        {at(KIND_BACKGROUND, 0, 0, 33, 25)},
        {at(KIND_BACKGROUND, 0, 0, 33, 25), at(KIND_SCENE_CLOUD, 5, 3, 4, 2)},
        {at(KIND_SCENE_PROFILE_PLATE, 5, 6, 3, 2), at(KIND_POINTER, 6, 5)},
    };
    // Both are reused for every call, and the test expects order to replace the contents of sorted
    // each time.
    DepthOrder order;
    std::vector<CSprite*> sorted;
    for (const auto& pair : pairs) {
        // The pairwise answers must be antisymmetric, forced or not, before any scene is checked.
        for (bool force : {false, true})
            EXPECT_EQ(SortSprites(pair[0], pair[1], force, false, false),
                      -SortSprites(pair[1], pair[0], force, false, false));
        // Holds -1 until the first cell has been ordered, then 0 or 1. Every later cell and
        // argument order of this pair must agree with it.
        int firstInFront = -1;
        for (const auto& cell : others)
            for (bool reversed : {false, true}) {
                std::vector<DepthKey> keys = cell;
                keys.push_back(pair[reversed ? 1 : 0]);
                keys.push_back(pair[reversed ? 0 : 1]);
                // Handles are given after the pair is appended, so the same pair gets different
                // handles from one cell to the next.
                for (size_t i = 0; i < keys.size(); ++i)
                    keys[i].sprite = id(static_cast<int>(i) + 1);
                // first is always pair[0]'s sprite and second is pair[1]'s: with reversed, pair[0]
                // was pushed last, at index size - 1.
                const CSprite* first = keys[keys.size() - (reversed ? 1 : 2)].sprite;
                const CSprite* second = keys[keys.size() - (reversed ? 2 : 1)].sprite;
                order.order(keys, false, sorted);
                // A later index in sorted is further in front, so inFront tells whether pair[0]
                // ended up over pair[1].
                const bool inFront = std::find(sorted.begin(), sorted.end(), first) >
                                     std::find(sorted.begin(), sorted.end(), second);
                if (firstInFront < 0)
                    firstInFront = inFront;
                EXPECT_EQ(inFront, firstInFront == 1) << "with " << cell.size() << " others, reversed " << reversed;
            }
    }
}

TEST(DepthOrderTest, SidesWithTheProfessorsEdgeRule)
{
    struct Case {
        DepthKey a, b;
        // Expected answers of rightOf and leftOf with their third argument false.
        bool right, left;
    } cases[] = {
        {at(KIND_TRAMPOLINE_BACK, 5, 0), at(KIND_TRAMPOLINE_BACK, 3, 0), true, false},
        {at(KIND_TRAMPOLINE_BACK, 3, 0), at(KIND_TRAMPOLINE_BACK, 3, 0), false, false},
        {at(KIND_TRAMPOLINE_BACK, 3, 0), at(KIND_TRAMPOLINE_BACK, 1, 0, 3, 1), false,
         false}, // columns 1-3 share column 3
        {at(KIND_TELEPORT_FRONT, 3, 0), at(KIND_TRAMPOLINE_BACK, 1, 0, 3, 1), true,
         false}, // the teleport front: an edge column is enough
        {at(KIND_TELEPORT_FRONT, 3, 0), at(KIND_TELEPORT_PORTAL, 3, 0), false,
         false}, // between teleport parts it is not
        {at(KIND_TRAMPOLINE_BACK, 3, 0), at(KIND_TELEPORT_GLOW_LEFT, 3, 0), false, true},
    };
    for (const Case& c : cases) {
        // The cases expect no side when a column is shared. The exception is the teleport front
        // against a non-teleport sprite, where sharing an edge column is enough.
        EXPECT_EQ(rightOf(c.a, c.b, false), c.right) << c.a.type << " vs " << c.b.type;
        EXPECT_EQ(leftOf(c.a, c.b, false), c.left) << c.a.type << " vs " << c.b.type;
    }
    // This sprite moves right from column 2 to column 5: its current column lies right of column
    // 4, and its previous one lies left of it.
    DepthKey moving = from(at(KIND_TRAMPOLINE_BACK, 5, 0), 2, 0, 'R');
    EXPECT_TRUE(rightOf(moving, at(KIND_TRAMPOLINE_BACK, 4, 0), false));
    // With the third argument true, the test expects the answers for the previous tiles, so
    // rightOf turns false and leftOf true.
    EXPECT_FALSE(rightOf(moving, at(KIND_TRAMPOLINE_BACK, 4, 0), true));
    EXPECT_TRUE(leftOf(moving, at(KIND_TRAMPOLINE_BACK, 4, 0), true));
}

TEST(DepthOrderTest, CoarsePresortRules)
{
    struct Case {
        const char* what;
        DepthKey a, b;
        // compareCoarse answers -1 to put a earlier in the presort and 1 to put it later.
        int expected;
    } cases[] = {
        {"ladder before the ladder platform it", at(KIND_LADDER, 3, 4), at(KIND_LADDER_PLATFORM, 3, 5), -1},
        {"ladder platform after the ladder", at(KIND_LADDER_PLATFORM, 3, 5), at(KIND_LADDER, 3, 4), 1},
        {"ladder apart goes last", at(KIND_LADDER, 3, 4), at(KIND_LADDER_PLATFORM, 9, 9), 1},
        {"anything before a ladder", at(KIND_TRAMPOLINE_BACK, 9, 9), at(KIND_LADDER, 3, 4), -1},
        {"teleport front before a touching passage", at(KIND_TELEPORT_FRONT, 3, 5), at(KIND_TELEPORT_GHOST, 4, 5), -1},
        {"passage after a touching teleport front", at(KIND_TELEPORT_EMERGING, 4, 5), at(KIND_TELEPORT_FRONT, 3, 5), 1},
        {"teleport glow last", at(KIND_TELEPORT_GLOW_LEFT, 3, 5), at(KIND_TRAMPOLINE_BACK, 9, 9), 1},
        {"teleport front first on a shared tile", at(KIND_TELEPORT_FRONT, 3, 5), at(KIND_TRAMPOLINE_BACK, 3, 5), -1},
        {"trampoline front first on a shared tile", at(KIND_TRAMPOLINE_BACK, 3, 5), at(KIND_TRAMPOLINE_FRONT, 3, 5), 1},
        {"gate front first on a shared tile", at(KIND_GATE_FRONT, 3, 5), at(KIND_TRAMPOLINE_BACK, 3, 5), -1},
        {"gate back last on a shared tile", at(KIND_GATE_BACK, 3, 5), at(KIND_TRAMPOLINE_BACK, 3, 5), 1},
        {"button after what it touches", at(KIND_BUTTON, 3, 5), at(KIND_TRAMPOLINE_BACK, 4, 6), 1},
        {"right of it: first", at(KIND_TRAMPOLINE_BACK, 6, 5), at(KIND_TRAMPOLINE_BACK, 2, 5), -1},
        {"left of it: last", at(KIND_TRAMPOLINE_BACK, 2, 5), at(KIND_TRAMPOLINE_BACK, 6, 5), 1},
        {"teleport front beside on an edge column", at(KIND_TELEPORT_PORTAL, 3, 0),
         at(KIND_TRAMPOLINE_BACK, 2, 10, 2, 1), -1},
        {"other kinds on the same column by row", at(KIND_TRAMPOLINE_FRONT, 3, 0),
         at(KIND_TRAMPOLINE_BACK, 2, 10, 2, 1), 1},
        {"above: last", at(KIND_TRAMPOLINE_BACK, 3, 2), at(KIND_TRAMPOLINE_BACK, 3, 8), 1},
        {"below: first", at(KIND_TRAMPOLINE_BACK, 3, 8), at(KIND_TRAMPOLINE_BACK, 3, 2), -1},
        {"same tile, no rule: last", at(KIND_TRAMPOLINE_BACK, 3, 5), at(KIND_TRAMPOLINE_CANVAS_LEFT, 3, 5), 1},
    };
    // at(KIND_TRAMPOLINE_BACK, 2, 10, 2, 1) covers columns 2-3 on row 10, so a sprite on column 3
    // shares its right edge column. There the teleport portal is expected first, while the
    // trampoline front on row 0 above comes last.
    for (const Case& c : cases)
        EXPECT_EQ(compareCoarse(c.a, c.b), c.expected) << c.what;
}

// Without force, tiles far apart give no order; rows 2 and 8 of one column are expected to count
// as far apart.
TEST(DepthOrderTest, FarApartPairsAreOrderedOnlyWhenForced)
{
    DepthKey high = at(KIND_TRAMPOLINE_BACK, 4, 2);
    DepthKey low = at(KIND_TRAMPOLINE_BACK, 4, 8);
    EXPECT_EQ(SortSprites(high, low, false, false, false), 0);
    EXPECT_EQ(SortSprites(low, high, false, false, false), 0);
    EXPECT_EQ(SortSprites(low, high, true, false, false), -1); // the lower one behind
    EXPECT_EQ(SortSprites(high, low, true, false, false), 1);
    EXPECT_EQ(SortSprites(low, high, true, true, false), 0); // "behind" stays open in the foreground pass
    // A ranked kind answers even without force.
    EXPECT_EQ(SortSprites(at(KIND_POWERUP_ITEM, 0, 0), at(KIND_TRAMPOLINE_BACK, 10, 10), false, false, false), 1);
    // Forced pairs of one kind: a is expected behind only when it is below and left of b, or on
    // the same rows and left of it, and in front in every other listed placement.
    expectPairs({
        {"below and left: behind", at(KIND_TRAMPOLINE_BACK, 1, 10), at(KIND_TRAMPOLINE_BACK, 5, 2), true, -1},
        {"below and right: in front", at(KIND_TRAMPOLINE_BACK, 8, 10), at(KIND_TRAMPOLINE_BACK, 2, 2), true, 1},
        {"above and right: in front", at(KIND_TRAMPOLINE_BACK, 8, 2), at(KIND_TRAMPOLINE_BACK, 2, 10), true, 1},
        {"above and left: in front", at(KIND_TRAMPOLINE_BACK, 2, 2), at(KIND_TRAMPOLINE_BACK, 8, 10), true, 1},
        {"same rows, left: behind", at(KIND_TRAMPOLINE_BACK, 1, 5), at(KIND_TRAMPOLINE_BACK, 8, 5), true, -1},
        {"same rows, right: in front", at(KIND_TRAMPOLINE_BACK, 8, 5), at(KIND_TRAMPOLINE_BACK, 1, 5), true, 1},
    });
    // In the editor every pair is treated as close and always has an order.
    EXPECT_EQ(SortSprites(high, low, false, false, true), 1);
}

TEST(DepthOrderTest, CloseAndOverlappingPairRules)
{
    // These pairs touch or share a tile, so force stays false. Terrain at(3, 3, 1, 3) covers
    // column 3, rows 3-5: a teleport front on row 5 is under its foot, and one on row 6 is just
    // below it; both are expected in front. At width 2 (columns 3-4), the one on row 6 is expected
    // behind, and swapping the arguments flips each answer.
    expectPairs({
        {"ladder above the ladder platform it", at(KIND_LADDER, 2, 3), at(KIND_LADDER_PLATFORM, 2, 4), false, -1},
        {"ladder platform under the ladder", at(KIND_LADDER_PLATFORM, 2, 4), at(KIND_LADDER, 2, 3), false, 1},
        {"teleport front under a terrain's foot", at(KIND_TELEPORT_FRONT, 3, 5), at(KIND_TERRAIN, 3, 3, 1, 3), false,
         1},
        {"teleport front below a narrow terrain", at(KIND_TELEPORT_FRONT, 3, 6), at(KIND_TERRAIN, 3, 3, 1, 3), false,
         1},
        {"teleport front below a wide terrain", at(KIND_TELEPORT_FRONT, 3, 6), at(KIND_TERRAIN, 3, 3, 2, 3), false, -1},
        {"narrow terrain above the teleport front", at(KIND_TERRAIN, 3, 3, 1, 3), at(KIND_TELEPORT_FRONT, 3, 6), false,
         -1},
        {"wide terrain above the teleport front", at(KIND_TERRAIN, 3, 3, 2, 3), at(KIND_TELEPORT_FRONT, 3, 6), false,
         1},
        {"editor: teleport over terrain", at(KIND_EDITOR_TELEPORT, 2, 4), at(KIND_EDITOR_TERRAIN, 2, 4), false, 1},
        {"editor: ladder lowest", at(KIND_EDITOR_LADDER, 2, 4), at(KIND_EDITOR_ELEMENT, 2, 4), false, -1},
        {"editor: against a teleport on its column", at(KIND_EDITOR_ELEMENT, 2, 4), at(KIND_EDITOR_TELEPORT, 2, 4),
         false, -1},
        {"collapsing bridge left of it", at(KIND_BRIDGE_COLLAPSING, 3, 4), at(KIND_TRAMPOLINE_BACK, 4, 4), false, -1},
        {"collapsing bridge above it", at(KIND_BRIDGE_COLLAPSING, 3, 4), at(KIND_TRAMPOLINE_BACK, 3, 5), false, 1},
        {"collapsing bridge below it", at(KIND_BRIDGE_COLLAPSING, 3, 5), at(KIND_TRAMPOLINE_BACK, 3, 4), false, -1},
        {"right of a collapsing bridge", at(KIND_TRAMPOLINE_BACK, 4, 4), at(KIND_BRIDGE_COLLAPSING, 3, 4), false, 1},
        {"teleport half emerging right", from(at(KIND_TELEPORT_EMERGING, 5, 5), 4, 5, 'R'),
         at(KIND_TRAMPOLINE_BACK, 4, 5), false, 1},
        {"teleport half emerging, teleport front", from(at(KIND_TELEPORT_EMERGING, 5, 5), 4, 5, 'R'),
         at(KIND_TELEPORT_FRONT, 4, 5), false, -1},
        {"ladder above terrain", at(KIND_TERRAIN, 3, 2, 1, 3), at(KIND_LADDER, 3, 5), false, 1},
        {"ladder below terrain", at(KIND_LADDER, 3, 5), at(KIND_TERRAIN, 3, 2, 1, 3), false, -1},
        {"ladders side by side", at(KIND_LADDER, 5, 5), at(KIND_LADDER, 4, 5), false, 1},
        {"ladder before others", at(KIND_LADDER, 3, 5), at(KIND_TRAMPOLINE_BACK, 4, 5), false, -1},
        {"gate lights after others", at(KIND_GATE_LIGHTS, 3, 5), at(KIND_TRAMPOLINE_BACK, 4, 5), false, 1},
        {"gate front beside gate front", at(KIND_GATE_FRONT, 3, 5), at(KIND_GATE_FRONT, 4, 5), false, -1},
        {"gate front under gate front", at(KIND_GATE_FRONT, 3, 5), at(KIND_GATE_FRONT, 3, 4), false, -1},
        {"gate front over gate front", at(KIND_GATE_FRONT, 3, 4), at(KIND_GATE_FRONT, 3, 5), false, 1},
        {"gate back below terrain", at(KIND_GATE_BACK, 3, 6), at(KIND_TERRAIN, 3, 3, 1, 3), false, -1},
        {"gate front after others", at(KIND_GATE_FRONT, 3, 5), at(KIND_TRAMPOLINE_BACK, 4, 5), false, 1},
        {"gate backs stacked", at(KIND_GATE_BACK, 3, 4), at(KIND_GATE_BACK_CLOSING, 3, 5), false, 1},
        {"gate back up and right", at(KIND_GATE_BACK, 5, 3), at(KIND_TRAMPOLINE_BACK, 4, 4), false, 1},
        {"gate back otherwise behind", at(KIND_GATE_BACK, 3, 5), at(KIND_TRAMPOLINE_BACK, 4, 4), false, -1},
        {"teleport front right of it", at(KIND_TELEPORT_FRONT, 4, 5), at(KIND_TRAMPOLINE_BACK, 3, 5), false, 1},
        {"teleport front left of it", at(KIND_TELEPORT_FRONT, 3, 5), at(KIND_TRAMPOLINE_BACK, 4, 5), false, -1},
        {"teleport front under something sliding left", at(KIND_TELEPORT_FRONT, 3, 6),
         from(at(KIND_TRAMPOLINE_BACK, 3, 5), 4, 5, 'L'), false, -1},
        {"teleport right glow in front", at(KIND_TELEPORT_GLOW_RIGHT, 3, 5), at(KIND_TRAMPOLINE_BACK, 4, 5), false, 1},
        {"teleport portal right of it", at(KIND_TELEPORT_PORTAL, 4, 5), at(KIND_TRAMPOLINE_BACK, 3, 5), false, 1},
        {"teleport portal beside terrain", at(KIND_TELEPORT_PORTAL, 4, 5), at(KIND_TERRAIN, 3, 3, 1, 3), false, 1},
        {"teleport back, not a ladder", at(KIND_TELEPORT_BACK, 4, 5), at(KIND_TRAMPOLINE_BACK, 3, 5), false, -1},
        {"terrain below a teleport back on it", at(KIND_TERRAIN, 3, 6, 1, 3), at(KIND_TELEPORT_BACK, 3, 5), false, -1},
    });
}

TEST(DepthOrderTest, SameTileTables)
{
    // Most pairs share the current tile (3, 5). The teleport ghost instead meets the other sprite
    // on column 4, the tile it left, while its own tiles are on column 5.
    expectPairs({
        {"trampoline back before a teleport's right glow", at(KIND_TRAMPOLINE_BACK, 3, 5),
         at(KIND_TELEPORT_GLOW_RIGHT, 3, 5), false, -1},
        {"trampoline canvas before a ladder platform", at(KIND_TRAMPOLINE_CANVAS, 3, 5), at(KIND_LADDER_PLATFORM, 3, 5),
         false, -1},
        {"tube before a ladder platform", at(KIND_LADDER_PLATFORM, 3, 5), at(KIND_TUBE, 3, 5), false, 1},
        {"teleport portal after gate front", at(KIND_TELEPORT_PORTAL, 3, 5), at(KIND_GATE_FRONT, 3, 5), false, 1},
        {"closing gate back before gate back", at(KIND_GATE_BACK_CLOSING, 3, 5), at(KIND_GATE_BACK, 3, 5), false, -1},
        {"gate back after a closing gate back", at(KIND_GATE_BACK, 3, 5), at(KIND_GATE_BACK_CLOSING, 3, 5), false, 1},
        {"kinds without a same-tile rule go on", at(KIND_BUTTON, 3, 5), at(KIND_BUTTON, 3, 5), false, -1},
        {"trampoline back before a bot", at(KIND_TRAMPOLINE_BACK, 3, 5), at(KIND_BOT, 3, 5), false, -1},
        {"trampoline front after a bot", at(KIND_TRAMPOLINE_FRONT, 3, 5), at(KIND_BOT, 3, 5), false, 1},
        {"teleport front after a object moving left", at(KIND_TELEPORT_FRONT, 3, 5),
         from(at(KIND_OBJECT, 3, 5), 4, 5, 'L'), false, 1},
        {"teleport back before a object", at(KIND_TELEPORT_BACK, 3, 5), from(at(KIND_OBJECT, 3, 5), 2, 5, 'R'), false,
         -1},
        {"terrain before an shot", at(KIND_TERRAIN, 3, 5), at(KIND_SHOT, 3, 5), false, -1},
        {"terrain after a bot", at(KIND_TERRAIN, 3, 5), at(KIND_BOT, 3, 5), false, 1},
        {"shot after terrain", at(KIND_SHOT, 3, 5), at(KIND_TERRAIN, 3, 5), false, 1},
        {"bot before terrain", at(KIND_BOT, 3, 5), at(KIND_TERRAIN, 3, 5), false, -1},
        {"object moving left before the teleport front", from(at(KIND_OBJECT, 3, 5), 4, 5, 'L'),
         at(KIND_TELEPORT_FRONT, 3, 5), false, -1},
        {"bot after trampoline back", at(KIND_BOT, 3, 5), at(KIND_TRAMPOLINE_BACK, 3, 5), false, 1},
        {"teleport ghost by the tiles it left", from(at(KIND_TELEPORT_GHOST, 5, 5), 4, 5, 'R'),
         at(KIND_TRAMPOLINE_FRONT, 4, 5), false, -1},
    });
}

TEST(DepthOrderTest, MovementAndGeneralRules)
{
    // from(at(KIND_TRAMPOLINE_BACK, 4, 5), 3, 5, 'R') stands on column 4 having left column 3, so
    // a ladder platform at (3, 5) sits on the tile it left and is expected in front.
    expectPairs({
        {"ladder platform over the tile something left", at(KIND_LADDER_PLATFORM, 3, 5),
         from(at(KIND_TRAMPOLINE_BACK, 4, 5), 3, 5, 'R'), false, 1},
        {"terrain before one climbing past on its right", at(KIND_TERRAIN, 3, 3, 1, 3),
         from(at(KIND_TRAMPOLINE_BACK, 4, 5), 4, 6, 'U'), false, -1},
        {"device 40 behind one leaving its column to the left", at(KIND_TUBE, 3, 4),
         from(at(KIND_TRAMPOLINE_BACK, 2, 5), 3, 5, 'L'), false, -1},
        {"above the tile something leaves to the right", at(KIND_TRAMPOLINE_BACK, 3, 4),
         from(at(KIND_TRAMPOLINE_BACK, 4, 5), 3, 5, 'R'), false, 1},
        {"moving left from above it", from(at(KIND_TRAMPOLINE_BACK, 3, 4), 4, 4, 'L'), at(KIND_TRAMPOLINE_BACK, 4, 5),
         false, 1},
        {"still object below one moving sideways", at(KIND_OBJECT, 3, 6),
         from(at(KIND_TRAMPOLINE_BACK, 4, 5), 3, 5, 'R'), false, -1},
        {"general: terrain below, still neighbour", at(KIND_TERRAIN, 3, 6, 1, 2), at(KIND_TRAMPOLINE_BACK, 3, 5), false,
         -1},
        {"general: right of it, not above", at(KIND_TRAMPOLINE_BACK, 4, 5), at(KIND_TRAMPOLINE_BACK, 3, 5), false, 1},
        {"general: left of it, not above", at(KIND_TRAMPOLINE_BACK, 3, 5), at(KIND_TRAMPOLINE_BACK, 4, 5), false, -1},
        {"general: below it", at(KIND_TRAMPOLINE_BACK, 3, 6), at(KIND_TRAMPOLINE_BACK, 3, 5), false, -1},
        {"general: above it", at(KIND_TRAMPOLINE_BACK, 3, 4), at(KIND_TRAMPOLINE_BACK, 3, 5), false, 1},
    });
    // A bot that does not touch the other sprite (a wide box reaching over)
    // has no order of its own unless forced.
    DepthKey bot = at(KIND_BOT, 3, 5);
    // A box from x 24 to 424 and y 0 to 400 takes in the other sprite's box at (216, 216), while
    // the bot's tiles stay at (3, 5), far from (9, 9).
    bot.box = {24, 0, 400, 400};
    EXPECT_EQ(SortSprites(bot, at(KIND_TRAMPOLINE_BACK, 9, 9), false, false, false), 0);
    // Forced, the bot is expected behind.
    EXPECT_EQ(SortSprites(bot, at(KIND_TRAMPOLINE_BACK, 9, 9), true, false, false), -1);
}

TEST(DepthOrderTest, OrderingPlacesEverySpriteOnce)
{
    // Random scenes of mixed kinds, positions and moves: the insertion
    // passes always end, and nothing is lost or drawn twice.
    const int kinds[] = {KIND_TERRAIN,
                         KIND_BRIDGE_COLLAPSING,
                         KIND_LADDER,
                         KIND_LADDER_PLATFORM,
                         KIND_GATE_BACK,
                         KIND_GATE_FRONT,
                         KIND_GATE_LIGHTS,
                         KIND_BUTTON,
                         KIND_GATE_BACK_CLOSING,
                         KIND_TRAMPOLINE_BACK,
                         KIND_TRAMPOLINE_FRONT,
                         KIND_TRAMPOLINE_CANVAS,
                         KIND_TUBE,
                         KIND_TUBE_EXIT_LIGHTS,
                         KIND_TUBE_ARROW,
                         KIND_POWERUP_ITEM,
                         KIND_SHOT,
                         KIND_BOARD_SPARE_55,
                         KIND_TELEPORT_FRONT,
                         KIND_TELEPORT_PORTAL,
                         KIND_TELEPORT_BACK,
                         KIND_TELEPORT_GHOST,
                         KIND_TELEPORT_GLOW_LEFT,
                         KIND_TELEPORT_GLOW_RIGHT,
                         KIND_TELEPORT_EMERGING,
                         KIND_BOT,
                         KIND_PROFESSOR,
                         KIND_OBJECT,
                         KIND_BACKGROUND,
                         KIND_PALETTE_DIMMER,
                         KIND_POINTER,
                         KIND_EDITOR_TERRAIN,
                         KIND_EDITOR_TELEPORT,
                         KIND_SCENE_CLOUD};
    // ' ' leaves a sprite still; each other letter is the direction handed to from.
    const char directions[] = {' ', 'L', 'R', 'U', 'D'};
    // A fixed seed, so every run feeds the same sequence to the 400 scenes.
    gameSrand(7);
    DepthOrder order;
    std::vector<CSprite*> sorted;
    for (int scene = 0; scene < 400; ++scene) {
        std::vector<DepthKey> keys;
        // One to twelve sprites per scene.
        int count = 1 + gameRand() % 12;
        for (int i = 0; i < count; ++i) {
            int kind = kinds[gameRand() % (sizeof kinds / sizeof kinds[0])];
            int column = gameRand() % 6;
            int row = gameRand() % 6;
            // Columns and rows run 0 to 5 with sizes 1 or 2, so a 2-row sprite on row 0 reaches
            // row -1, and order receives such tiles as they are.
            DepthKey k = at(kind, column, row, 1 + gameRand() % 2, 1 + gameRand() % 2);
            char direction = directions[gameRand() % 5];
            if (direction != ' ')
                k = from(k, column + (gameRand() % 3) - 1, row + (gameRand() % 3) - 1, direction);
            // Handles 16, 32 and so on, unique within a scene.
            k.sprite = reinterpret_cast<CSprite*>(static_cast<uintptr_t>(i + 1) * 16);
            keys.push_back(k);
        }
        // Every fifth scene (0, 5, 10, ...) runs with the second argument set.
        order.order(keys, scene % 5 == 0, sorted);
        std::vector<CSprite*> expected;
        for (const DepthKey& k : keys)
            expected.push_back(k.sprite);
        std::vector<CSprite*> got = sorted;
        // Sorting both pointer lists compares them as multisets, so a sprite lost, added or placed
        // twice makes them differ; ASSERT stops at the first failing scene.
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << "scene " << scene;
    }
}

TEST(DepthOrderTest, OrderingOfAScene)
{
    auto id = [](int n) { return reinterpret_cast<CSprite*>(static_cast<uintptr_t>(n) * 16); };
    auto named = [&](DepthKey k, int n) {
        k.sprite = id(n);
        return k;
    };
    DepthOrder order;
    std::vector<CSprite*> sorted;

    // A lone sprite must come back alone.
    std::vector<DepthKey> single = {named(at(KIND_TRAMPOLINE_BACK, 3, 3), 1)};
    order.order(single, false, sorted);
    EXPECT_EQ(sorted, std::vector<CSprite*>{id(1)});

    // Only one sprite that is not foreground: the others are placed around
    // it by the foreground rules.
    std::vector<DepthKey> menu = {named(at(KIND_POINTER, 5, 5), 1), named(at(KIND_PALETTE_DIMMER, 5, 5), 2),
                                  named(at(KIND_BACKGROUND, 0, 0, 33, 25), 3)};
    // The whole of sorted is compared, so the single entry left by the previous call must be gone.
    order.order(menu, false, sorted);
    // Back to front: the backdrop, then the dimmer, then the pointer.
    EXPECT_EQ(sorted, (std::vector<CSprite*>{id(3), id(2), id(1)}));

    // Pointer over everything, background under everything; on one tile a
    // device before a teleport's right glow; a row of ground, left to right.
    std::vector<DepthKey> scene = {
        named(at(KIND_POINTER, 3, 5), 1),         named(at(KIND_TELEPORT_GLOW_RIGHT, 3, 5), 2),
        named(at(KIND_GATE_BACK, 4, 6), 3),       named(at(KIND_BACKGROUND, 0, 0, 33, 25), 4),
        named(at(KIND_TRAMPOLINE_BACK, 3, 5), 5), named(at(KIND_GATE_BACK, 3, 6), 6)};
    // The pointer, the glow and the trampoline back share tile (3, 5), the gate backs lie on row 6
    // at columns 3 and 4, and the backdrop covers them all.
    order.order(scene, false, sorted);
    // The size is checked first, so each position below is a real index and not 6 from a failed
    // find.
    ASSERT_EQ(sorted.size(), 6u);
    auto position = [&](int n) { return std::find(sorted.begin(), sorted.end(), id(n)) - sorted.begin(); };
    EXPECT_EQ(position(4), 0);
    EXPECT_EQ(position(1), 5);
    // On tile (3, 5) the trampoline back must come before the right glow, and on row 6 the gate
    // back at column 3 must come before the one at column 4.
    EXPECT_LT(position(5), position(2));
    EXPECT_LT(position(6), position(3));
}
