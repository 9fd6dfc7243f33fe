// The board, the element record, type names and the neighbour rule.
#include "WorldFixture.h"

using namespace world_test;

namespace {

using ElementBaseTest = WorldTest;

TEST_F(ElementBaseTest, CellsOffTheBoardReadAsTheNullElementAndIgnoreWrites)
{
    // crate() puts a real element at (0, 0), so any off-board write that wrapped onto the first
    // cell would show up in the check after the loop.
    CElement* c = crate(0, 0);
    // Column 32 and row 24 are the first values past a 32-column, 24-row board, and -1 is the
    // first before it, so a bounds check that is off by one lets these through.
    for (auto [x, y] : {std::pair{-1, 5}, {32, 0}, {0, 24}, {0, -1}, {-100, 1000}}) {
        SCOPED_TRACE(testing::Message() << "(" << x << "," << y << ")");
        // Each probe both writes and clears, so neither SetElementAt nor ClearElementAt may reach
        // a real cell.
        CElement::SetElementAt(x, y, c);
        CElement::ClearElementAt(x, y);
        // Passing true asks for shots too, so even the widest lookup must give the null element
        // off the board.
        EXPECT_EQ(CElement::GetElementAt(x, y, true), CElement::GetNullElement());
        EXPECT_FALSE(CElement::IsOccupied(x, y, true));
    }
    // The writes went nowhere: the board's edges are untouched.
    EXPECT_EQ(at(0, 0), c);
    EXPECT_FALSE(CElement::IsOccupied(31, 0));
    EXPECT_FALSE(CElement::IsOccupied(0, 23));
}

// A DEVICE_GUNSHOT element is hidden from the default lookups: GetElementAt and IsOccupied report
// it only when their third argument is true, and FindElementByCell never reports it.
TEST_F(ElementBaseTest, AShotInFlightReadsAsEmptyUnlessShotsAreAsked)
{
    auto* shot = new TestElement(4, 4, ELEMENT_DEVICE, DEVICE_GUNSHOT);
    CElement::SetElementAt(4, 4, shot);
    EXPECT_EQ(CElement::GetElementAt(4, 4), CElement::GetNullElement());
    EXPECT_FALSE(CElement::IsOccupied(4, 4));
    EXPECT_EQ(CElement::GetElementAt(4, 4, true), shot);
    EXPECT_TRUE(CElement::IsOccupied(4, 4, true));
    EXPECT_EQ(CElement::FindElementByCell(4, 4), CElement::GetNullElement());
}

TEST_F(ElementBaseTest, AFreshElementRestsInItsCellWithoutLinks)
{
    // Pixel coordinates are cell coordinates times 24, so column 7 gives 168 and row 3 gives 72.
    CElement* c = crate(7, 3);
    EXPECT_EQ(c->GetX(), 7);
    EXPECT_EQ(c->GetY(), 3);
    EXPECT_EQ(c->pixelX, 7 * 24);
    EXPECT_EQ(c->pixelY, 3 * 24);
    EXPECT_FALSE(c->IsMoving());
    // Unset holder links point at the null element rather than being null.
    EXPECT_EQ(c->holderA, CElement::GetNullElement());
    EXPECT_EQ(c->holderB, CElement::GetNullElement());
    EXPECT_FALSE(c->IsMagnetHeld());
    EXPECT_EQ(c->state, -1);
    EXPECT_EQ(c->landedFrame, -1);
    EXPECT_TRUE(c->mayBePushedLeft && c->mayBePushedRight);
    // The null element's own holders point back at itself, so following a holder from it stays on
    // the null element.
    CElement* null = CElement::GetNullElement();
    EXPECT_EQ(null->holderA, null);
    EXPECT_EQ(null->holderB, null);
}

// originX 11 against x 10 means the element leaves column 11 for column 10, and originY 9 against
// y 10 means it goes down a row. A fixed element hides all of this, and its GetX gives the stored
// 10 rather than the origin 11.
TEST_F(ElementBaseTest, MotionIsReportedByMobileElementsOnly)
{
    for (bool mobile : {true, false}) {
        SCOPED_TRACE(mobile ? "mobile" : "fixed");
        CElement* e = crate(10, 10);
        e->mobile = mobile;
        e->moving = true;
        e->wasMovingLeft = e->wasMovingRight = true;
        e->originX = 11; // moving left
        e->originY = 9;  // and down
        EXPECT_EQ(e->IsMoving(), mobile);
        EXPECT_EQ(e->IsMovingLeft(), mobile);
        // originX is above x, so neither the right flag nor up may show, even for a mobile
        // element.
        EXPECT_FALSE(e->IsMovingRight());
        EXPECT_FALSE(e->IsMovingUp());
        EXPECT_EQ(e->IsMovingDown(), mobile);
        EXPECT_EQ(e->WasMovingLeft(), mobile);
        EXPECT_EQ(e->WasMovingRight(), mobile);
        // A moving element reports the cell it leaves.
        EXPECT_EQ(e->GetX(), mobile ? 11 : 10);
    }
}

// A name joins the kind's word and the family's word, as TERRAIN_ICE under ELEMENT_TERRAIN gives
// "Ice Terrain". The null, tutorial and ladder families have no kind word.
TEST_F(ElementBaseTest, TypeNamesFollowTheFamilyAndKind)
{
    struct Case {
        int type, kind;
        const char* name;
    } cases[] = {
        {ELEMENT_NULL, 0, "Null Element"},          {ELEMENT_TERRAIN, TERRAIN_ICE, "Ice Terrain"},
        {ELEMENT_TERRAIN, TERRAIN_BRIDGE, "Bridge Terrain"},
        {ELEMENT_DEVICE, DEVICE_GUNSHOT, "Gunshot Device"}, {ELEMENT_DEVICE, DEVICE_POWERUP, "Powerup Device"},
        {ELEMENT_OBJECT, OBJECT_MAGNET, "Magnet Object"},   {ELEMENT_AI, AI_BOT, "Bot AI"},
        {ELEMENT_TUTORIAL, 0, "Tutorial"},                 {ELEMENT_LADDER, 0, "Ladder"},
    };
    for (const Case& c : cases) {
        auto* e = new TestElement(0, 0, c.type, c.kind);
        // The name of an AI element is read from typeAI, so the kind is copied there for
        // ELEMENT_AI and zeroed for every other family.
        e->typeAI = c.type == ELEMENT_AI ? c.kind : 0;
        EXPECT_STREQ(e->GetTypeName(), c.name) << c.type << "/" << c.kind;
    }
}

// Types 1, 7 and 9 are not among the named families, so the name falls back to "Unknown Element".
// A debug line then lists the type and each type field, and typeObject is set to 2 so that one
// field shows a value other than zero.
TEST_F(ElementBaseTest, AnUnknownTypeLogsItsNumbers)
{
    for (int type : {1, 7, 9}) {
        auto* e = new TestElement(0, 0, type);
        e->typeObject = 2;
        LogCapture log(LOG_DEBUG);
        EXPECT_STREQ(e->GetTypeName(), "Unknown Element");
        std::string expected = "Unknown Element:  type=" + std::to_string(type) +
                               "   typeObject=2   typeDevice=0   typeMagnet=0   typeAI=0   typeLadder=0\n";
        EXPECT_NE(log.text().find(expected), std::string::npos) << log.text();
    }
}

// The crate at (0, 1) rests on ground at (0, 2) and is pushed right. While it moves, the lookup
// finds it both in column 0, which it leaves, and in column 1, where it is going. Once it is
// marked destroyed, it is not found at all.
TEST_F(ElementBaseTest, FindElementByCellCountsAMovingElementInTheCellItLeaves)
{
    CElement* c = crate(0, 1);
    ground(0, 2);
    c->PushRight(true, false);
    ASSERT_TRUE(c->IsMoving());
    EXPECT_EQ(CElement::FindElementByCell(0, 1), c);
    EXPECT_EQ(CElement::FindElementByCell(1, 1), c);
    c->destroyed = true;
    EXPECT_EQ(CElement::FindElementByCell(1, 1), CElement::GetNullElement());
}

TEST_F(ElementBaseTest, FindElementByCellSeesTheElementInTheTopLeftCell)
{
    // The null element's record says (0, 0) too; it stands nowhere.
    CElement* c = crate(0, 0);
    // A lookup that matched coordinates alone could return the null element here; the crate must
    // win.
    EXPECT_EQ(CElement::FindElementByCell(0, 0), c);
}

// Each teleport covers two columns and the two rows 9 and 10. A step that leaves one column of a
// teleport towards its other column comes out beside the partner on the matching side, in the same
// row.
TEST_F(ElementBaseTest, TheNeighbourRuleFollowsTeleportPairs)
{
    // Blue pair: one at columns 5-6, the other at columns 20-21, both with
    // their lower row at 10.
    teleportPair(5, 10, 20, 10);
    struct Case {
        int x, y;
        bool left;
        int column, row;
    } cases[] = {
        {6, 10, true, 20, 10},   // leaves the right column leftwards: out at the partner's left column
        {5, 10, false, 21, 10},  // the left column rightwards: out at the partner's right column
        {20, 10, false, 6, 10},  // the pair works both ways
        {6, 10, false, 7, 10},   // walking away from the portal is a plain step
        {6, 9, true, 20, 9},     // the upper row comes out in the upper row
        {5, 10, true, 4, 10},    // leaving the other way is a plain step
        {12, 10, true, 11, 10},  // nowhere near a teleport
        {6, 11, true, 5, 11},    // below the teleport
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << "," << c.y << ") " << (c.left ? "left" : "right"));
        EXPECT_EQ(CElement::GetNextColumnAt(c.x, c.y, c.left, true), c.column);
        EXPECT_EQ(CElement::GetNextRowAt(c.x, c.y, c.left, true), c.row);
    }
    // With the last argument false, teleports are ignored: from column 6 a step goes to 5
    // leftwards and 7 rightwards.
    EXPECT_EQ(CElement::GetNextColumnAt(6, 10, true, false), 5);
    EXPECT_EQ(CElement::GetNextColumnAt(6, 10, false, false), 7);
}

// An element counts as supported by any element in the cell below it, a trampoline cell below, or
// a ladder platform below. The crate at (7, 5) has none of these, since nothing was placed at (7,
// 6).
TEST_F(ElementBaseTest, SupportCountsElementsTrampolinesAndLadderPlatforms)
{
    CElement* onCrate = crate(1, 5);
    crate(1, 6);
    CElement* onTramp = crate(3, 5);
    trampolineCells().push_back({3, 6});
    CElement* onPlatform = crate(5, 5);
    // The platform hook is replaced by one that answers true only for (5, 6), the cell under
    // onPlatform.
    worldLinks().isLadderPlatformAt = [](int x, int y) { return x == 5 && y == 6; };
    CElement* inAir = crate(7, 5);
    EXPECT_TRUE(onCrate->IsSupported(false));
    EXPECT_TRUE(onTramp->IsSupported(false));
    EXPECT_TRUE(onPlatform->IsSupported(false));
    EXPECT_FALSE(inAir->IsSupported(false));
}

// The sum adds the element's own slide to the slide of the surface below. Ice below gives -1, and
// on sand -1 plus +1 gives 0. A trampoline adds nothing, so the sum stays at -1. In the air the
// sum is 0 even with an own slide of -1.
TEST_F(ElementBaseTest, TheSlideSumAddsTheSurfaceBelow)
{
    CElement* onIce = crate(1, 5);
    ground(1, 6, -1);
    TestElement* onSand = crate(2, 5);
    onSand->ownSlide = -1;
    ground(2, 6, +1);
    TestElement* onTramp = crate(3, 5);
    onTramp->ownSlide = -1;
    trampolineCells().push_back({3, 6});
    TestElement* inAir = crate(4, 5);
    inAir->ownSlide = -1;
    EXPECT_EQ(onIce->GetSlideSum(), -1);
    EXPECT_EQ(onSand->GetSlideSum(), 0);
    EXPECT_EQ(onTramp->GetSlideSum(), -1);
    EXPECT_EQ(inAir->GetSlideSum(), 0);
    EXPECT_TRUE(onIce->IsOnSlipperyGround());
    // IsOnSand holds although this crate's sum is 0, so it judges the surface below, not the sum.
    EXPECT_TRUE(onSand->IsOnSand());
}

TEST_F(ElementBaseTest, AResetWithoutUnloadKeepsTheNullElementOwned)
{
    crate(3, 3);
    freshBoard();
    // ResetWorld is called without UnloadElements in between, and the element list must then hold
    // the null element and nothing else.
    CElement::ResetWorld();
    CElement* null = CElement::GetNullElement();
    ASSERT_EQ(CElement::GetAllElements().size(), 1u);
    EXPECT_EQ(CElement::GetAllElements().front(), null);
    // The crate placed before the reset is gone from its cell, which now reads as the null
    // element.
    EXPECT_EQ(CElement::GetElementAt(3, 3), null);
    // The unload of TearDown deletes it; the sanitizers see no leak.
}

TEST_F(ElementBaseTest, TheResetClearsTheOutcomeAndAsksForASnapshot)
{
    TestActor::setCaught(true);
    TestActor::setLevelExited(true);
    // The reset clears the caught and exited flags that were set just before.
    CElement::ResetWorld();
    EXPECT_FALSE(CElement::IsProfessorCaught());
    EXPECT_FALSE(CElement::IsLevelExited());
    CElement* c = crate(2, 2);
    // The crate is set moving from column 1 into column 2.
    c->originX = 1;
    c->moving = true;
    tick();
    // The first tick took the snapshot and moved nothing.
    EXPECT_EQ(CElement::GetUndoCount(), 1);
    // pixelX is still 48, that is 2 times 24, so the first tick after a reset did not advance the
    // crate's motion.
    EXPECT_EQ(c->pixelX, 2 * 24);
}

// UnloadElements logs a warning naming each sprite still alive, or a plain notice when none is
// left. A DrawnCrate's own sprites must not be listed. The world is reset before each later
// unload.
TEST_F(ElementBaseTest, TheUnloadReportsSpritesLeftAlive)
{
    new DrawnCrate(2, 2); // its sprites go with it
    {
        // The stray sprite lives on the stack until the closing brace, so it is alive during the
        // first unload and gone before the second.
        CSprite stray(29, 20, KIND_POWERUP_ITEM, 1, true, 1, 1);
        stray.setName("Stray");
        LogCapture log(LOG_ELEMENT);
        CElement::UnloadElements();
        EXPECT_NE(log.text().find("CElement::UnloadElements()  WARNING:  All sprites have not been properly "
                                  "unloaded:\n   Stray  (0,0)\n"),
                  std::string::npos)
            << log.text();
        EXPECT_EQ(log.text().find("Drawn Crate"), std::string::npos);
    }
    CElement::ResetWorld();
    LogCapture log(LOG_ELEMENT);
    CElement::UnloadElements();
    EXPECT_NE(log.text().find("CElement::UnloadElements()  All sprites have been properly unloaded\n"),
              std::string::npos);
    CElement::ResetWorld();
}

} // namespace
