// The professor: key-driven moves, the step counter and its undo, the
// inventory and the use of power-ups, the click target and the outcome flags.
#include "WorldFixture.h"

#include "levels/Profile.h"
#include "world/ElementAIProfessor.h"
#include "world/ElementTerrainBridge.h"

using namespace world_test;

using P = CElementAIProfessor;

namespace {

// A power-up of type `type` lying at cell (x, y), as the powerupAt hook reports it.
struct Placed {
    int x, y, type;
};

// What the stand-in classes hold and were asked to make.
struct StandIns {
    // Power-ups lying on the board; the hooks read and remove entries here.
    std::vector<Placed> powerups;
    // Cells where isExitAt answers true.
    std::vector<std::pair<int, int>> exits;
    // Cells passed to makeTeleport, in the order they were asked for.
    std::vector<std::pair<int, int>> teleportsMade;
    // Elements built by the crate, barrel, magnet and bridge hooks, in the order they were made.
    std::vector<CElement*> made;
    // Counts of calls to activateEmp, stunAllBots and wakeAllBots.
    int emp = 0, stuns = 0, wakes = 0;
    // The answer teleportHasRoomAt gives for every cell.
    bool teleportRoom = true;
};

// The hooks are lambdas with no captures, so they reach this shared state through a function-local
// static. SetUp resets it for each test.
StandIns& standIns()
{
    static StandIns s;
    return s;
}

// The unnamed arguments are ignored: crates, barrels and magnets all become a plain TestElement at
// the cell, so the tests can check only where and how many were made.
CElement* makeCrateStandIn(int x, int y, int, int, bool)
{
    CElement* made = new TestElement(x, y);
    standIns().made.push_back(made);
    return made;
}

CElement* makeBridgeStandIn(int x, int y, int, int, bool)
{
    CElement* made = new TestElement(x, y, ELEMENT_TERRAIN, TERRAIN_BRIDGE);
    standIns().made.push_back(made);
    return made;
}

class ProfessorTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Assigning a fresh StandIns empties the lists and restores teleportRoom to true before
        // the hooks are installed.
        standIns() = StandIns();
        WorldLinks& links = worldLinks();
        // Gives the type of the first power-up listed at the cell, or 0 when none lies there.
        links.powerupAt = [](int x, int y) {
            for (const Placed& p : standIns().powerups)
                if (p.x == x && p.y == y)
                    return p.type;
            return 0;
        };
        // Removes every listed power-up at the cell, so a collected one no longer answers
        // powerupAt.
        links.collectPowerupAt = [](int x, int y) {
            auto& list = standIns().powerups;
            list.erase(std::remove_if(list.begin(), list.end(), [=](const Placed& p) { return p.x == x && p.y == y; }),
                       list.end());
        };
        links.isExitAt = [](int x, int y) { return contains(standIns().exits, x, y); };
        links.teleportHasRoomAt = [](int, int, bool) { return standIns().teleportRoom; };
        links.makeCrate = links.makeBarrel = links.makeMagnet = &makeCrateStandIn;
        links.makeBridge = &makeBridgeStandIn;
        // Records the cell and returns nullptr, so no teleport element joins the world. Every
        // teleport asked for in these tests must have colour 0.
        links.makeTeleport = [](int x, int y, int colour, int) -> CElement* {
            standIns().teleportsMade.emplace_back(x, y);
            EXPECT_EQ(colour, 0);
            return nullptr;
        };
        links.activateEmp = [] { ++standIns().emp; };
        links.stunAllBots = [] { ++standIns().stuns; };
        links.wakeAllBots = [] { ++standIns().wakes; };
        // A profile starting at zero steps is installed so the professor's step counter can be
        // read through steps().
        profile_ = std::make_unique<CProfile>();
        profile_->SetSteps(0);
        CElement::SetProfile(profile_.get());
    }

    void TearDown() override
    {
        // The profile pointer is cleared only after the base teardown, and before profile_ is
        // freed along with the fixture.
        WorldTest::TearDown();
        CElement::SetProfile(nullptr);
    }

    // The professor on the board, out of his entrance tube.
    CElementAIProfessor* arrive(int x, int y)
    {
        // start() begins the world. Finishing the sprite ends the entrance animation, and one tick
        // then lets him leave the arriving state.
        auto* prof = new CElementAIProfessor(x, y);
        start();
        prof->sprite->finish();
        tick();
        EXPECT_FALSE(prof->arriving);
        return prof;
    }

    // A key pressed, held until the move has started, and let go.
    void tap(CElementAIProfessor* prof, void (CElementAIProfessor::*key)(bool))
    {
        (prof->*key)(false);
        tick();
        (prof->*key)(true);
        settle();
    }

    // Out of the tube on a floor, carrying the power-ups.
    CElementAIProfessor* armed(std::initializer_list<int> types)
    {
        // Row 6 is floor from column 0 to 10. The power-ups are added in order, so they fill the
        // slots from slot 0.
        groundRow(6, 0, 10);
        CElementAIProfessor* prof = arrive(5, 5);
        for (int type : types)
            prof->addPowerup(type);
        return prof;
    }

    int steps() const { return profile_->GetSteps(true); }

    // Game frames with the sprites' animations running, as the renderer
    // runs them after each pump.
    void play(int count = 1)
    {
        // tick() alone does not advance sprite animations; CSprite::updateAll after each tick
        // does. Tests that wait for an animation use play().
        for (int i = 0; i < count; ++i) {
            tick();
            CSprite::updateAll();
        }
    }

    // Owned by the fixture and registered with CElement for the length of each test.
    std::unique_ptr<CProfile> profile_;
};

// Held keys are tried in the order up, down, left, right, and the first that can move wins. For
// example, up and left held with no ladder: up fails, so he goes left to (4, 5). Every case counts
// exactly one step.
TEST_F(ProfessorTest, HeldKeysAreTriedUpDownLeftRight)
{
    struct Case {
        const char* name;
        bool up, down, left, right;
        bool ladder; // at his cell and the cells above and below
        int toX, toY;
    } cases[] = {
        {"up wins over left on a ladder", true, false, true, false, true, 5, 4},
        {"no ladder: up fails, left goes", true, false, true, false, false, 4, 5},
        {"down wins over right on a ladder", false, true, false, true, true, 5, 6},
        {"left wins over right", false, false, true, true, false, 4, 5},
        {"right alone", false, false, false, true, false, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the board, the ladders and the step count are reset for
        // each.
        freshBoard();
        ladderCells().clear();
        profile_->SetSteps(0);
        groundRow(6, 0, 10);
        if (c.ladder) {
            // The floor under him is removed so that down has somewhere to go on the ladder.
            CElement::ClearElementAt(5, 6);
            ladderCells() = {{5, 4}, {5, 5}, {5, 6}};
        }
        CElementAIProfessor* prof = arrive(5, 5);
        // Passing !c.up presses the key exactly when the case holds it.
        prof->onKeyUp(!c.up);
        prof->onKeyDown(!c.down);
        prof->onKeyLeft(!c.left);
        prof->onKeyRight(!c.right);
        tick();
        EXPECT_EQ(prof->x, c.toX);
        EXPECT_EQ(prof->y, c.toY);
        EXPECT_EQ(steps(), 1);
    }
}

// One tap right from (5, 5). A plain walk ends at 6. Ice from column 6 carries him to 9, where the
// crate at (10, 5) stops him. Where the floor ends at column 5 he falls from (6, 5) onto row 10
// and stops at row 9. Each counts one step only.
TEST_F(ProfessorTest, StepsCountWalksButNotFallsOrSlides)
{
    struct Case {
        const char* name;
        int iceFrom; // ice from this column on, grass before it
        bool hole;   // the floor ends right of his cell
        int endX, endY;
    } cases[] = {
        {"a walk of one cell", 99, false, 6, 5},
        {"a step onto ice slides on", 6, false, 9, 5},
        {"a step over the edge falls", 99, true, 6, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshBoard();
        profile_->SetSteps(0);
        groundRow(6, 0, c.hole ? 5 : 10);
        for (int x = c.iceFrom; x <= 9; ++x)
            static_cast<TestElement*>(at(x, 6))->surfaceSlide = -1;
        groundRow(10, 0, 12);
        // The crate is the wall that ends the slide on the ice.
        crate(10, 5);
        CElementAIProfessor* prof = arrive(5, 5);
        tap(prof, &CElementAIProfessor::onKeyRight);
        EXPECT_EQ(prof->x, c.endX);
        EXPECT_EQ(prof->y, c.endY);
        EXPECT_EQ(steps(), 1);
    }
}

// Three taps take him from column 2 to 5. Each LoadUndoStep then takes back one move and one step
// together, so after the undo with 1 step left he is back at column 3, in that cell of the grid,
// and movable again.
TEST_F(ProfessorTest, UndoTakesBackTheStepsWithTheMoves)
{
    groundRow(6, 0, 10);
    CElementAIProfessor* prof = arrive(2, 5);
    for (int i = 0; i < 3; ++i)
        tap(prof, &CElementAIProfessor::onKeyRight);
    ASSERT_EQ(prof->x, 5);
    ASSERT_EQ(steps(), 3);
    for (int expected : {2, 1, 0}) {
        CElement::LoadUndoStep(false);
        EXPECT_EQ(steps(), expected);
        EXPECT_EQ(prof->x, 2 + expected);
        EXPECT_EQ(at(2 + expected, 5), prof);
        EXPECT_TRUE(prof->movable);
        // The tick between undos lets the world run again after each load.
        tick();
    }
}

// Slots fill from the left in the order added, and a tenth add is refused. Removing slot 2 shifts
// the later entries one slot left and leaves 0 at the end. A later add then lands in the first
// empty slot, which is slot 7 here.
TEST_F(ProfessorTest, TheInventoryFillsFromTheLeftUpToNineAndClosesGaps)
{
    groundRow(6, 0, 10);
    CElementAIProfessor* prof = arrive(5, 5);
    for (int type = 1; type <= 9; ++type)
        EXPECT_TRUE(prof->addPowerup(type));
    EXPECT_FALSE(prof->addPowerup(4));
    EXPECT_EQ(prof->inventory, (std::array<int, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    prof->removePowerup(8); // a two-teleport entry keeps one teleport
    EXPECT_EQ(prof->inventory[8], 10);
    prof->removePowerup(2);
    EXPECT_EQ(prof->inventory, (std::array<int, 9>{1, 2, 4, 5, 6, 7, 8, 10, 0}));
    prof->removePowerup(7);
    EXPECT_EQ(prof->inventory, (std::array<int, 9>{1, 2, 4, 5, 6, 7, 8, 0, 0}));
    EXPECT_TRUE(prof->addPowerup(11));
    EXPECT_EQ(prof->inventory[7], 11);
}

// He collects the power-up by stepping onto (6, 5). With all nine slots already holding 1, the
// power-up stays on the board and slot 8 still holds 1.
TEST_F(ProfessorTest, WalkingOverAPowerupCollectsItUnlessTheInventoryIsFull)
{
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "room");
        freshBoard();
        // A power-up of type 4 lies at (6, 5), the cell his tap leads to.
        standIns().powerups = {{6, 5, 4}};
        groundRow(6, 0, 10);
        CElementAIProfessor* prof = arrive(5, 5);
        if (full)
            prof->inventory.fill(1);
        tap(prof, &CElementAIProfessor::onKeyRight);
        EXPECT_EQ(prof->x, 6);
        EXPECT_EQ(prof->inventory[full ? 8 : 0], full ? 1 : 4);
        EXPECT_EQ(standIns().powerups.size(), full ? 1u : 0u);
    }
}

TEST_F(ProfessorTest, AnInflatedCrateAppearsAheadAndGoesAgainWithTheUndo)
{
    groundRow(6, 0, 10);
    CElementAIProfessor* prof = arrive(4, 5);
    prof->addPowerup(CElementAIProfessor::POWERUP_CRATE);
    // The undo keeps the start; a first move changes nothing it needs.
    tap(prof, &CElementAIProfessor::onKeyRight);
    // He stands at (5, 5) facing right, so the crate's cell is (6, 5). The slot empties at once,
    // but the crate is made only on the eighth tick.
    prof->usePowerup(0);
    EXPECT_EQ(prof->inventory[0], 0);
    EXPECT_TRUE(prof->usingPowerup);
    EXPECT_EQ(at(6, 5), prof); // the cell is kept for the crate
    tick(7);
    EXPECT_TRUE(standIns().made.empty());
    tick();
    ASSERT_EQ(standIns().made.size(), 1u);
    CElement* made = standIns().made[0];
    EXPECT_EQ(at(6, 5), made);
    // The made element is flagged as spawned.
    EXPECT_TRUE(made->spawned);

    // The undo restores the crate power-up to its slot. It also empties the cell and takes the
    // made crate out of the element list.
    CElement::LoadUndoStep(false);
    EXPECT_EQ(prof->inventory[0], CElementAIProfessor::POWERUP_CRATE);
    EXPECT_TRUE(at(6, 5)->IsNull());
    const auto& all = CElement::GetAllElements();
    EXPECT_EQ(std::find(all.begin(), all.end(), made), all.end());
}

// Three refusals: a wall in the crate's cell, a teleport with no room, and a block at (5, 4) on
// his head. Each logs the slot number, keeps the slot's type and starts no power-up.
TEST_F(ProfessorTest, RefusedPowerupsChangeNothing)
{
    struct Case {
        const char* name;
        int type;
        bool wallAhead, onIceBlock, noRoom;
    } cases[] = {
        {"crate against a wall", CElementAIProfessor::POWERUP_CRATE, true, false, false},
        {"teleport without room", CElementAIProfessor::POWERUP_TELEPORT_BLUE2, false, false, true},
        {"something on his head", CElementAIProfessor::POWERUP_EMP, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshBoard();
        groundRow(6, 0, 10);
        standIns().teleportRoom = !c.noRoom;
        CElementAIProfessor* prof = arrive(5, 5);
        if (c.wallAhead)
            ground(6, 5);
        if (c.onIceBlock)
            ground(5, 4);
        prof->addPowerup(c.type);
        LogCapture log(LOG_DEBUG);
        prof->usePowerup(0);
        EXPECT_NE(log.text().find("Cannot create powerup 0"), std::string::npos);
        EXPECT_EQ(prof->inventory[0], c.type);
        EXPECT_FALSE(prof->usingPowerup);
        EXPECT_EQ(prof->activePowerup, 0);
    }
    // An empty slot is refused too.
    LogCapture log(LOG_DEBUG);
    // This is the last case's professor, and slot 3 is empty because only slot 0 was ever filled.
    static_cast<CElementAIProfessor*>(CElement::GetProfessor())->usePowerup(3);
    EXPECT_NE(log.text().find("Cannot create powerup 3"), std::string::npos);
}

TEST_F(ProfessorTest, ATeleportPairIsUsedOneTeleportAtATime)
{
    CElementAIProfessor* prof = armed({P::POWERUP_TELEPORT_BLUE2, P::POWERUP_EMP});
    // Using a two-teleport entry makes one teleport and leaves the one-teleport type in the same
    // slot.
    prof->usePowerup(0);
    EXPECT_EQ(prof->inventory[0], CElementAIProfessor::POWERUP_TELEPORT_BLUE1);
    settle();
    // Settling and playing 40 frames lets the animation end, so the second use is not refused as
    // busy.
    play(40); // the animation plays out
    ASSERT_FALSE(prof->usingPowerup);
    prof->usePowerup(0);
    // The second use empties slot 0, and the EMP shifts left into it.
    EXPECT_EQ(prof->inventory[0], CElementAIProfessor::POWERUP_EMP);
    play(40);
    // Facing right, each teleport takes his own cell.
    EXPECT_EQ(standIns().teleportsMade, (std::vector<std::pair<int, int>>{{5, 5}, {5, 5}}));
}

// He stands at (5, 5) and reserves (6, 6) for the bridge. The first piece comes on the eighth tick
// and one more on each later tick, in columns 6 to 9, until the crate at column 10 blocks it. The
// power-up then ends and no more pieces are made.
TEST_F(ProfessorTest, ABridgeGrowsOnePiecePerTickUntilBlocked)
{
    // A chasm from column 6 to 12 below his row; a crate stands in row 6 at
    // column 10.
    groundRow(6, 0, 5);
    groundRow(6, 13, 20);
    crate(10, 6);
    ground(10, 7);
    CElementAIProfessor* prof = arrive(5, 5);
    prof->addPowerup(CElementAIProfessor::POWERUP_BRIDGE);
    prof->usePowerup(0);
    EXPECT_EQ(at(6, 6), prof);
    tick(8);
    EXPECT_EQ(standIns().made.size(), 1u);
    tick(3);
    ASSERT_EQ(standIns().made.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(standIns().made[i]->x, 6 + i);
    EXPECT_EQ(prof->activePowerup, 0);
    EXPECT_FALSE(prof->busy);
    tick(5);
    EXPECT_EQ(standIns().made.size(), 4u);
}

TEST_F(ProfessorTest, ThePulseAndTheWhistleReachTheirTargetsMidAnimation)
{
    CElementAIProfessor* prof = armed({P::POWERUP_EMP, P::POWERUP_WHISTLE});
    prof->usePowerup(0);
    // The pulse takes effect on the eighteenth animated frame: none after 17 frames, and one EMP
    // and one stun after the next.
    play(17);
    EXPECT_EQ(standIns().emp, 0);
    play();
    EXPECT_EQ(standIns().emp, 1);
    EXPECT_EQ(standIns().stuns, 1);
    EXPECT_TRUE(prof->usingPowerup); // until he has turned back
    // While the animation still runs, a second use is ignored, and the whistle stays in slot 0.
    prof->usePowerup(0);
    EXPECT_EQ(prof->inventory[0], CElementAIProfessor::POWERUP_WHISTLE);

    // A key pressed meanwhile only defers the snapshot, taken when he moves.
    int undoBefore = CElement::GetUndoCount();
    prof->onKeyRight(false);
    prof->onKeyRight(true);
    // The undo count is unchanged right after the press and release.
    EXPECT_EQ(CElement::GetUndoCount(), undoBefore);
    play(60);
    EXPECT_FALSE(prof->usingPowerup);
    prof->usePowerup(0);
    // Here the whistle wakes the bots within 18 plain ticks, without play().
    tick(18);
    EXPECT_EQ(standIns().wakes, 1);
}

// A click maps pixels to a cell, but not by plain division by 24: (39, 38) gives column 1 and row
// 0. Clicks past an edge clamp to the last column or row, so (799, 599) gives (31, 23) and (-50,
// 1000) gives (0, 23).
TEST_F(ProfessorTest, AClickAimsAtACellAndHeWalksThere)
{
    struct Case {
        int px, py, cellX, cellY;
    } cases[] = {{14, 14, 0, 0}, {15, 15, 0, 0}, {39, 38, 1, 0}, {799, 599, 31, 23}, {-50, 1000, 0, 23}};
    groundRow(6, 0, 10);
    CElementAIProfessor* prof = arrive(5, 5);
    for (const Case& c : cases) {
        prof->onMouseClick(c.px, c.py, false);
        EXPECT_EQ(prof->mouseTargetX, c.cellX) << c.px;
        EXPECT_EQ(prof->mouseTargetY, c.cellY) << c.py;
        prof->cancelMouseTarget();
    }
    // Pressing and releasing on (8, 5) sends him three cells right. Arriving clears the target and
    // the right key it drove, and counts 3 steps.
    prof->onMouseClick(8 * 24 + 15, 5 * 24 + 15, false);
    prof->onMouseClick(8 * 24 + 15, 5 * 24 + 15, true);
    tick(60);
    EXPECT_EQ(prof->x, 8);
    EXPECT_FALSE(prof->mouseTargetActive);
    EXPECT_FALSE(prof->keyRight);
    EXPECT_EQ(steps(), 3);
}

// An undo shows the bar as the inventory was, each icon as it stands: none
// pops in again as a power-up just picked up does.
TEST_F(ProfessorTest, AnUndoBringsThePowerupIconsBackWithoutAPopIn)
{
    // Two power-ups give two type icons, each with its number sprite.
    CElementAIProfessor* prof = armed({P::POWERUP_CRATE, P::POWERUP_EMP});
    // Playing 40 frames lets the pop-in of both icons end before the undo step is taken.
    play(40); // the icons pop in
    tap(prof, &CElementAIProfessor::onKeyRight); // the undo step to go back to
    prof->usePowerup(0);
    play(40);
    ASSERT_EQ(prof->inventory[0], P::POWERUP_EMP);
    CElement::LoadUndoStep(false);
    ASSERT_EQ(prof->inventory[0], P::POWERUP_CRATE);
    int shown = 0;
    // Only visible sprites whose names begin with "Powerup Icon" are counted. Each must already be
    // finished, not replaying a pop-in.
    for (const CSprite* sprite : CSprite::getAllSprites()) {
        if (std::string(sprite->getName()).rfind("Powerup Icon", 0) != 0 || sprite->isHidden())
            continue;
        ++shown;
        EXPECT_TRUE(sprite->isFinished()) << sprite->getName();
    }
    EXPECT_EQ(shown, 4) << "two type icons and their numbers";
}

TEST_F(ProfessorTest, AClickOnAnIconUsesItsSlotInsteadOfAimingThere)
{
    CElementAIProfessor* prof = armed({P::POWERUP_FROSTGUN, P::POWERUP_EMP});
    // The hover position is passed in pixels. At x 54, y 10 the pointer is over slot 1.
    prof->updatePowerupIcons(14 + 40, 10); // the second slot's icon
    EXPECT_EQ(prof->getHoveredSlot(), 1);
    // A click on a hovered icon uses that slot: the EMP starts and slot 1 empties, and no walk
    // target is set. The frostgun in slot 0 is left alone.
    prof->onMouseClick(14 + 40, 10, false);
    EXPECT_FALSE(prof->mouseTargetActive);
    EXPECT_EQ(prof->activePowerup, CElementAIProfessor::POWERUP_EMP);
    EXPECT_EQ(prof->inventory[1], 0);
    prof->updatePowerupIcons(14 + 80, 10); // an empty slot
    EXPECT_EQ(prof->getHoveredSlot(), -1);
}

// He stands on a barrel at (5, 6) over the floor in row 7. A click left of him sets the barrel
// rolling on the first tick, and releasing the button clears both the target and the left key it
// drove.
TEST_F(ProfessorTest, LettingTheButtonGoStopsABarrelRide)
{
    groundRow(7, 0, 10);
    barrel(5, 6);
    CElementAIProfessor* prof = arrive(5, 5);
    prof->onMouseClick(2 * 24 + 15, 5 * 24 + 15, false);
    tick();
    ASSERT_TRUE(prof->barrelRolled);
    prof->onMouseClick(2 * 24 + 15, 5 * 24 + 15, true);
    EXPECT_FALSE(prof->mouseTargetActive);
    EXPECT_FALSE(prof->keyLeft);
}

// With right held, after 8 ticks he reaches 6 and after 4 more he reaches the exit at 7, still
// moving. He starts leaving only after the key is released and he has come to rest. The level
// counts as exited only when the leaving animation has finished.
TEST_F(ProfessorTest, TheExitIsTakenAtRestAndEndsTheLevelAfterItsAnimation)
{
    groundRow(6, 0, 10);
    standIns().exits = {{7, 5}};
    CElementAIProfessor* prof = arrive(5, 5);
    prof->onKeyRight(false);
    tick(8);
    EXPECT_EQ(prof->x, 6);
    EXPECT_FALSE(prof->leaving);
    tick(4);
    EXPECT_EQ(prof->x, 7);
    EXPECT_TRUE(prof->moving);
    EXPECT_FALSE(prof->leaving); // still on the way in
    prof->onKeyRight(true);
    settle();
    tick();
    EXPECT_TRUE(prof->leaving);
    EXPECT_TRUE(CElement::IsProfessorLeaving());
    EXPECT_FALSE(CElement::IsLevelExited());
    prof->sprite->finish();
    tick();
    EXPECT_TRUE(CElement::IsLevelExited());
}

// A bot beside him at (6, 5), or the heated flag, ends his run on the next tick. The caught case
// also takes him out of the grid. Five more ticks do not end the level; finishing his sprite does.
TEST_F(ProfessorTest, SingedAndCaughtEndTheLevelWhenTheirAnimationEnds)
{
    for (bool caught : {false, true}) {
        SCOPED_TRACE(caught ? "caught" : "singed");
        freshBoard();
        groundRow(6, 0, 10);
        CElementAIProfessor* prof = arrive(5, 5);
        if (caught)
            botAt(6, 5);
        else
            prof->heated = true;
        tick();
        EXPECT_EQ(CElement::IsProfessorSinged(), !caught);
        EXPECT_EQ(CElement::IsProfessorCaught(), caught);
        if (caught) {
            EXPECT_NE(at(5, 5), prof); // out of the grid
        }
        tick(5);
        EXPECT_FALSE(CElement::IsLevelExited());
        prof->sprite->finish();
        tick();
        EXPECT_TRUE(CElement::IsLevelExited());
    }
}

// Row 23, the bottom row, is floor only up to column 5. One step right takes him past it, and he
// falls off the board. The fallen flag stays clear until the level exits, at which point he stands
// at row 26. The loop gives up after 200 ticks.
TEST_F(ProfessorTest, FallingOffTheBoardEndsTheLevelOnceAtRest)
{
    groundRow(23, 0, 5);
    CElementAIProfessor* prof = arrive(5, 22);
    prof->onKeyRight(false);
    tick();
    prof->onKeyRight(true);
    for (int i = 0; i < 200 && !CElement::IsLevelExited(); ++i) {
        EXPECT_FALSE(CElement::IsProfessorFallen());
        tick();
    }
    EXPECT_TRUE(CElement::IsProfessorFallen());
    EXPECT_TRUE(CElement::IsLevelExited());
    EXPECT_EQ(prof->y, 26);
    // The fall adds nothing to the single step that began it.
    EXPECT_EQ(steps(), 1);
}

TEST_F(ProfessorTest, StandingStillPlaysTheIdlesInTurn)
{
    groundRow(6, 0, 10);
    CElementAIProfessor* prof = arrive(5, 5);
    tap(prof, &CElementAIProfessor::onKeyRight); // out of the start pose
    // Starting at index 8, the next idle is 9 and the one after wraps to 0.
    prof->idleIndex = 8;
    for (int expected : {9, 0}) {
        int ticks = 0;
        for (; !prof->idling && ticks < 1000; ++ticks)
            tick();
        // Idling starts after exactly IDLE_AFTER_TICKS ticks at rest, and the state is IDLE_STATE
        // plus the idle's index.
        EXPECT_EQ(ticks, CElementAIProfessor::IDLE_AFTER_TICKS);
        EXPECT_EQ(prof->idleIndex, expected);
        EXPECT_EQ(prof->state, CElementAIProfessor::IDLE_STATE + expected);
        // The turn back needs its own finish and tick before he stops turning.
        prof->sprite->finish(); // the idle ends and he turns back
        tick();
        EXPECT_TRUE(prof->turning);
        prof->sprite->finish();
        tick();
        EXPECT_FALSE(prof->turning);
    }
}

} // namespace

namespace {

// Each power-up would land in a cell past an edge: the crate or teleport beside him in columns 31
// or 0, or the bridge below the bottom row. Each is refused with a log line, and the slot is kept.
// Even after 20 frames, nothing is made.
TEST_F(ProfessorTest, PowerupsAimedPastTheBoardsEdgeAreRefusedAndKeepTheirSlot)
{
    struct Case {
        const char* name;
        int type, x, y;
        bool facingLeft;
    } cases[] = {
        {"crate past the right edge", P::POWERUP_CRATE, 31, 5, false},
        {"crate past the left edge", P::POWERUP_CRATE, 0, 5, true},
        {"teleport past the left edge", P::POWERUP_TELEPORT_BLUE2, 0, 5, true},
        {"teleport past the right edge", P::POWERUP_TELEPORT_RED2, 31, 5, false},
        {"bridge below the bottom row", P::POWERUP_BRIDGE, 5, BOARD_ROWS - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshBoard();
        // No floor is laid when his row is the bottom row, since the row below lies off the board.
        if (c.y + 1 < BOARD_ROWS)
            groundRow(c.y + 1, 0, BOARD_COLUMNS - 1);
        CElementAIProfessor* prof = arrive(c.x, c.y);
        prof->facingLeft = c.facingLeft;
        prof->addPowerup(c.type);
        LogCapture log(LOG_DEBUG);
        prof->usePowerup(0);
        EXPECT_NE(log.text().find("Cannot create powerup 0"), std::string::npos);
        EXPECT_EQ(prof->inventory[0], c.type);
        EXPECT_FALSE(prof->usingPowerup);
        play(20);
        EXPECT_TRUE(standIns().made.empty());
        EXPECT_TRUE(standIns().teleportsMade.empty());
    }
}

// Holding right from column 30 for 40 ticks, he reaches column 31, stays there at rest and holds
// that cell.
TEST_F(ProfessorTest, AtColumn31HeStopsAtTheBoardsEdge)
{
    groundRow(6, 0, BOARD_COLUMNS - 1);
    CElementAIProfessor* prof = arrive(30, 5);
    prof->onKeyRight(false); // held on against the edge
    tick(40);
    EXPECT_EQ(prof->x, 31);
    EXPECT_FALSE(prof->moving);
    EXPECT_EQ(at(31, 5), prof);
    EXPECT_TRUE(at(0, 5)->IsNull()) << "nothing was written past the edge";
    prof->onKeyRight(true);
}

// A wooden bridge at (5, 6) spans the gap between floors ending at column 4 and starting at column
// 6. It holds while he stands on it. Once he steps to column 6 it collapses, and its cell reads as
// empty after the tap.
TEST_F(ProfessorTest, TheBridgeHeStepsOffCollapsesBehindHim)
{
    groundRow(6, 0, 4);
    groundRow(6, 6, 10);
    auto* bridge = new CElementTerrainBridge(5, 6, CElementTerrainBridge::WOODEN, 0, true);
    CElementAIProfessor* prof = arrive(5, 5);
    EXPECT_FALSE(bridge->IsCollapsing()) << "standing on it holds";
    tap(prof, &CElementAIProfessor::onKeyRight);
    EXPECT_EQ(prof->x, 6);
    EXPECT_TRUE(bridge->IsCollapsing());
    EXPECT_TRUE(at(5, 6)->IsNull());
}

} // namespace
