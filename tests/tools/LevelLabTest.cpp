// The level lab: the whole-world snapshot, solution checks through the
// levellab program, recording and the solver on small levels whose answers
// are known by hand.

#include "LabJudge.h"
#include "LabPlay.h"
#include "LabSolver.h"
#include "engine/ResourceArchive.h"
#include "engine/Sprite.h"
#include "levels/LevelSource.h"
#include "levels/Profile.h"
#include "platform/Folders.h"
#include "support/GameRun.h"
#include "support/TestEnvironment.h"
#include "world/ElementAIProfessor.h"
#include "world/SolutionKeys.h"
#include "world/WorldSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <unordered_set>
#include <vector>

using namespace corvelle_test;

namespace {

// A level source from its bottom rows (the rows above are empty).
std::string source(const std::vector<std::string>& bottom, const std::string& extra = "")
{
    // Heading and grid marker take the first two lines, the 24 rows the next 24, so `extra` starts
    // at the source's 27th line, the line the error texts below name. The bottom rows fill the
    // last bottom.size() rows: with three rows, first is 21 and they land on rows 21 to 23, which
    // is why WALK's start row is row 21. bottom must hold at most 24 rows.
    std::string text = "heading \"Fixture\"\ngrid\n";
    for (size_t row = 0; row < 24; ++row) {
        const size_t first = 24 - bottom.size();
        std::string line = row < first ? "" : bottom[row - first];
        // Pads short rows with empty cells and cuts long ones to the 32 columns of a row.
        line.resize(32, '.');
        text += line + "\n";
    }
    return text + extra;
}

const std::string FLOOR = std::string(32, '#');

CLevel compile(const std::string& text)
{
    CLevel level;
    std::vector<std::string> errors, warnings;
    // A failed compile is recorded but the test goes on with whatever the level holds; only the
    // first error is shown.
    EXPECT_TRUE(compileLevelSource(text, "fixture.txt", level, errors, &warnings)) << (errors.empty() ? "" : errors[0]);
    return level;
}

std::string writeFixture(const std::string& name, const std::string& text)
{
    // Written under the temporary home so the levellab program can read and rewrite it by the
    // returned path.
    const std::string path = TemporaryHome::path() + "/" + name;
    writeFile(path, text);
    return path;
}

using Program = CommandRun;

// Arguments are joined with spaces and not quoted, so fixture paths must hold no spaces.
Program runLab(const std::string& arguments) { return runCommand(std::string(CORVELLE_LEVELLAB) + " " + arguments); }

class LevelLabTest : public testing::Test
{
protected:
    // One headless world serves every test of the suite, so each test builds its runs on the same
    // shared world.
    static void SetUpTestSuite() { prepareHeadlessWorld(); }
    static void TearDownTestSuite() { releaseHeadlessWorld(); }
    // A fresh in-memory profile for each test.
    CProfile profile_{CProfile::InMemory{}};
};

// ---- The snapshot: running on from a restored snapshot repeats the run.

// What a frame of the world shows: every element's place and state, and the
// outcome flags.
std::string boardSignature(const CLevelRun& run)
{
    // Outcome and step count come first, then each element, including pixel offsets and flags, so
    // two frames differ in the signature even mid-move.
    std::string signature = std::to_string(static_cast<int>(run.GetOutcome())) + ":" + std::to_string(run.GetSteps());
    for (const CElement* e : CElement::GetAllElements())
        signature += "|" + std::to_string(e->type) + "," + std::to_string(e->x) + "," + std::to_string(e->y) + "," +
                     std::to_string(e->pixelX) + "," + std::to_string(e->pixelY) + "," + std::to_string(e->state) +
                     (e->destroyed ? "d" : "") + (e->frozen ? "f" : "") + (e->heated ? "h" : "") +
                     (e->moving ? "m" : "");
    return signature;
}

// The keys of a restless player: right, then now and then up, left, the
// action key and the first power-up slot.
void restlessKeys(CLevelRun& run)
{
    const int frame = run.GetFrame();
    static const int keys[] = {SOLUTION_KEY_RIGHT, SOLUTION_KEY_UP, SOLUTION_KEY_RIGHT, SOLUTION_KEY_LEFT,
                               SOLUTION_KEY_POWERUP_FIRST, SOLUTION_KEY_RIGHT, SOLUTION_KEY_ACTION};
    // Each key gets a 30-frame slot: queued with false at the slot's start and with true 20 frames
    // later, then 10 idle frames. Frames 0 to 29 use right, 30 to 59 up, and the seven keys repeat
    // every 210 frames. Because the key depends only on the frame, a restored frame replays the
    // same keys.
    const int key = keys[(frame / 30) % 7];
    if (frame % 30 == 0)
        run.QueueKey(key, false);
    else if (frame % 30 == 20)
        run.QueueKey(key, true);
}

std::vector<std::string> runFrames(CLevelRun& run, int frames)
{
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        restlessKeys(run);
        run.Step();
        // Appending the world hash makes the comparison also catch state that boardSignature
        // leaves out.
        seen.push_back(boardSignature(run) + "#" + std::to_string(WorldSnapshot::HashWorld()));
    }
    return seen;
}

struct KindCase {
    const char* name;
    std::vector<std::string> rows;
    std::string extra;
};

class SnapshotTest : public LevelLabTest, public testing::WithParamInterface<KindCase>
{
};

TEST_P(SnapshotTest, RunningOnFromARestoredSnapshotRepeatsTheRun)
{
    // The snapshot is taken at frames 37, 134, 231, 328, 425 and 522. Each round runs 37 frames,
    // saves, records 60, restores and records 60 again, ending 97 frames past its start.
    CLevel level = compile(source(GetParam().rows, GetParam().extra));
    CLevelRun run(level, profile_, false);
    for (int at = 0; at < 6; ++at) {
        runFrames(run, 37);
        CLevelRun::Snapshot snapshot;
        run.Save(snapshot);
        const std::vector<std::string> first = runFrames(run, 60);
        run.Restore(snapshot);
        const std::vector<std::string> second = runFrames(run, 60);
        // Any difference in the 60 frames after a restore means Save missed part of the world.
        ASSERT_EQ(first, second) << "snapshot taken at frame " << snapshot.frame;
    }
}

// One case per kind of element; each name becomes a test name, so names must be unique and hold
// only identifier characters.
const KindCase KIND_CASES[] = {
    {"CratesAndBarrels", {"...S.c.C.o.O...E", FLOOR, FLOOR}, ""},
    {"Magnets", {"......<.........", "...S.c.....>.E", FLOOR, FLOOR}, ""},
    {"BotsChase", {"...S......]....E", FLOOR, FLOOR}, ""},
    {"HangingBot", {"........U.......", "........#.......", "...S...........E", FLOOR, FLOOR}, ""},
    {"ButtonsAndGates", {"...Sc.b..B.....E", FLOOR, FLOOR}, ""},
    {"Trampoline", {"...S..Z.........E", FLOOR, FLOOR}, ""},
    {"Teleports", {"...S.............E", FLOOR, FLOOR}, "teleport blue 5,21\nteleport blue 12,21\n"},
    {"PowerupsAndShots", {"...S1.5.c..6.C..E", FLOOR, FLOOR}, ""},
    {"IceSandBridgeLadder", {"..........E", "....H...####", "...SH~~::--...", FLOOR, FLOOR}, ""},
    {"FrozenAndHeated", {"...S.F.M......E", FLOOR, FLOOR},
     "legend F OBJECT_WCRATE frozen\nlegend M OBJECT_MCRATE heated\n"},
    {"TutorialMarker", {"...S.?.........E", FLOOR, FLOOR}, "tutorial 5,21 \"Walk on.\"\n"},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, SnapshotTest, testing::ValuesIn(KIND_CASES),
                         [](const testing::TestParamInfo<KindCase>& run) { return std::string(run.param.name); });

// What a search does all the time: back to a world from before a power-up,
// the power-up used again, and on to the world it made. The elements made on
// the way are set aside each time; their sprites must leave the list every
// frame walks, and the world that holds one must still run on as before.
TEST_F(LevelLabTest, ConjuringAgainAndAgainFromOneSnapshotNeitherGrowsTheSpriteListNorChangesTheRun)
{
    // The professor starts on column 3 with the power-up on column 4.
    CLevel level = compile(source({"...S1..........E", FLOOR, FLOOR}));
    CLevelRun run(level, profile_, false);
    ASSERT_TRUE(stepUntilReady(run));
    // One move right collects the power-up before the snapshot, so each conjuring below starts
    // from the same world.
    ASSERT_TRUE(takeMove(run, SOLUTION_KEY_RIGHT, nullptr));
    ASSERT_TRUE(stepUntilReady(run));
    CLevelRun::Snapshot before;
    run.Save(before);
    const size_t elementsBefore = CElement::GetAllElements().size();
    const auto conjure = [&run]() {
        EXPECT_TRUE(takeMove(run, SOLUTION_KEY_POWERUP_FIRST, nullptr));
        EXPECT_TRUE(stepUntilReady(run));
    };
    conjure();
    // Without new elements the loop below would test nothing.
    ASSERT_GT(CElement::GetAllElements().size(), elementsBefore) << "the power-up made nothing";
    CLevelRun::Snapshot after;
    run.Save(after);
    // The reference: 40 frames played on from the world of the first conjuring.
    const std::vector<std::string> firstRun = runFrames(run, 40);
    run.Restore(before);
    conjure();
    // The baseline is measured after one conjuring from `before`, so it already holds one set of
    // made elements. If set-aside elements kept their sprites, the 31 later conjurings would grow
    // this count.
    const size_t sprites = CSprite::getAllSprites().size();
    for (int again = 0; again < 30; ++again) {
        run.Restore(before);
        conjure();
        run.Restore(before);
    }
    run.Restore(before);
    conjure();
    EXPECT_EQ(CSprite::getAllSprites().size(), sprites);
    // `after` was saved before the repeated restores, so the world that holds a conjured element
    // must still play exactly as it first did.
    run.Restore(after);
    EXPECT_EQ(runFrames(run, 40), firstRun);
}

// A search drops a line the moment the professor is caught, before the
// catch is played out to the level's end; waiting plainly still ends it so.
TEST_F(LevelLabTest, ASearchStopsWaitingTheMomentTheProfessorIsCaught)
{
    // The bot stands five cells right of the professor.
    CLevel level = compile(source({"..S....]....E", FLOOR, FLOOR}));
    CLevelRun run(level, profile_, false);
    ASSERT_TRUE(stepUntilReady(run));
    int moves = 0;
    // The loop ends when a move cannot be taken or the wait stops because he was caught; 20 moves
    // bounds it.
    while (takeMove(run, SOLUTION_KEY_RIGHT, nullptr) && stepUntilReady(run, true))
        ASSERT_LT(++moves, 20) << "the bot never caught him";
    EXPECT_TRUE(CElement::IsProfessorCaught());
    EXPECT_FALSE(run.IsOver()) << "the catch was played out";
    // Waiting without the second argument plays the catch out and ends the level, so it returns
    // false and the outcome is Caught.
    EXPECT_FALSE(stepUntilReady(run));
    EXPECT_EQ(run.GetOutcome(), RunOutcome::Caught);
}

// ---- What a search leaves out: the undo steps, and a second play-out of
// up and down where together they change nothing.

// Without its undo steps a run plays on frame for frame alike; the next run
// keeps them again.
TEST_F(LevelLabTest, ARunWithoutUndoStepsPlaysAsOneWithThem)
{
    // A crate, a barrel and a bot give the undo list something to record in 300 frames.
    CLevel level = compile(source({"...S.c...o..]..E", FLOOR, FLOOR}));
    std::vector<std::string> kept;
    {
        CLevelRun run(level, profile_, false);
        kept = runFrames(run, 300);
        EXPECT_GT(CElement::GetUndoCount(), 1);
    }
    {
        CLevelRun run(level, profile_, false);
        // Dropping applies to this run only; the frames must still match the first run's exactly.
        run.DropUndoSteps();
        EXPECT_EQ(runFrames(run, 300), kept);
        EXPECT_EQ(CElement::GetUndoCount(), 0);
    }
    // A third run proves the drop did not carry over: undo steps are recorded again.
    CLevelRun run(level, profile_, false);
    runFrames(run, 100);
    EXPECT_GT(CElement::GetUndoCount(), 0);
}

// Calls `visit` in each of the first `limit` worlds that a breadth-first
// search of the level reaches by the solver's moves (each direction, the
// action key, the first power-up slot, a wait of ten frames), the professor
// ready in each.
template <class Visit> void everyWorld(CLevelRun& run, size_t limit, Visit visit)
{
    // Breadth-first: worlds is the queue and holds every stored world; `seen` holds their hashes
    // so a world reached twice is stored once.
    std::vector<CLevelRun::Snapshot> worlds(1);
    std::unordered_set<uint64_t> seen;
    ASSERT_TRUE(stepUntilReady(run));
    run.Save(worlds[0]);
    seen.insert(run.HashWorld());
    // Key 0 stands for the ten-frame wait.
    const int moves[] = {SOLUTION_KEY_LEFT, SOLUTION_KEY_RIGHT,        SOLUTION_KEY_UP, SOLUTION_KEY_DOWN,
                         SOLUTION_KEY_ACTION, SOLUTION_KEY_POWERUP_FIRST, 0};
    for (size_t at = 0; at < worlds.size(); ++at) {
        // A copy, since emplace_back below may move the vector's storage and leave a reference
        // dangling.
        const CLevelRun::Snapshot world = worlds[at]; // the list grows below
        run.Restore(world);
        visit(world);
        // Each move starts again from the same world, so the visit may leave the run anywhere.
        for (int key : moves) {
            run.Restore(world);
            bool moved = true;
            if (key != 0)
                moved = takeMove(run, key, nullptr);
            for (int frame = 0; key == 0 && frame < 10; ++frame)
                run.Step();
            // Once `limit` worlds are stored, the hash is no longer inserted and no world is
            // added, but the stored ones are still visited and their moves tried.
            if (moved && stepUntilReady(run, true) && worlds.size() < limit && seen.insert(run.HashWorld()).second) {
                worlds.emplace_back();
                run.Save(worlds.back());
            }
        }
    }
}

struct UpAndDownCase {
    const char* name;
    std::string level;
};

class UpAndDownTest : public LevelLabTest, public testing::WithParamInterface<UpAndDownCase>
{
};

// The search plays up and down together where neither looks able to climb,
// and takes a world where that changes nothing as one where each of them
// alone changes nothing. Here every world of a small search holds it to
// that, with bots awake, things falling and sliding, and ladders: together
// they take exactly where one of them alone takes.
TEST_P(UpAndDownTest, TogetherTheyTakeExactlyWhereOneAloneTakes)
{
    CLevel level = compile(GetParam().level);
    CLevelRun run(level, profile_, false);
    // The search plays without undo steps, so the check does too.
    run.DropUndoSteps();
    int inert = 0;
    everyWorld(run, 600, [&](const CLevelRun::Snapshot& world) {
        // Each of the three tries is made from the same restored world, so none sees what another
        // did.
        const bool together = takeMove(run, {SOLUTION_KEY_UP, SOLUTION_KEY_DOWN});
        run.Restore(world);
        const bool up = takeMove(run, SOLUTION_KEY_UP, nullptr);
        run.Restore(world);
        const bool down = takeMove(run, SOLUTION_KEY_DOWN, nullptr);
        EXPECT_EQ(together, up || down) << "up " << up << ", down " << down << " at frame " << world.frame;
        inert += !together;
    });
    // At least one world must have up and down together changing nothing, or the inert case was
    // never checked.
    EXPECT_GT(inert, 0);
}

std::string builtInSource(const std::string& path)
{
    // Built-in level sources are read from the source tree, so the cases follow the shipped
    // levels.
    return readFile(std::string(CORVELLE_SOURCE_DIR) + "/assets/levels/" + path);
}

// Each source is built when the array is initialised, before any test runs.
const UpAndDownCase UP_AND_DOWN_CASES[] = {
    {"BotsChase", source({"...S......]....E", FLOOR, FLOOR})},
    {"CrateOffTheLedge", source({"......c.....", "....####.....", "...S......]...E", FLOOR, FLOOR})},
    {"LaddersAndIce", source({"..........E", "....H...####", "...SH~~::--...", FLOOR, FLOOR})},
    {"Trampoline", source({"...S..Z.........E", FLOOR, FLOOR})},
    {"TwoSentries", builtInSource("regular/reg100.txt")},
    {"FallingBot", builtInSource("regular/reg074.txt")},
    {"LaddersAndBots", builtInSource("advanced/adv043.txt")},
};

INSTANTIATE_TEST_SUITE_P(Levels, UpAndDownTest, testing::ValuesIn(UP_AND_DOWN_CASES),
                         [](const testing::TestParamInfo<UpAndDownCase>& run) { return std::string(run.param.name); });

// ---- levellab check

const std::vector<std::string> WALK = {"..S...E", FLOOR, FLOOR};

TEST_F(LevelLabTest, CheckReportsEachLevelsOutcomeAndFailsOnlyOnBadSolutions)
{
    // Pressing right at frame 60 and holding it walks the four cells to the exit. The second level
    // carries no keys at all, and plain check still passes both.
    const std::string exits = writeFixture("exits.txt", source(WALK, "key 60 right press\n"));
    const std::string unsolved = writeFixture("unsolved.txt", source(WALK));
    Program ok = runLab("check " + exits + " " + unsolved);
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_NE(ok.output.find("exited"), std::string::npos) << ok.output;
    EXPECT_NE(ok.output.find("no solution"), std::string::npos) << ok.output;

    const std::string caught =
        writeFixture("caught.txt", source({"..S....]....E", FLOOR, FLOOR}, "key 60 right press\n"));
    // A solution that gets him caught is a bad one: status 1.
    Program bad = runLab("check " + caught);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("caught"), std::string::npos) << bad.output;

    // Released two frames after the press, the key moves him too little to reach the exit.
    const std::string shortOne =
        writeFixture("short.txt", source(WALK, "key 60 right press\nkey 62 right release\n"));
    Program stops = runLab("check " + shortOne);
    EXPECT_EQ(stops.status, 1);
    EXPECT_NE(stops.output.find(shortOne + ": FAIL: the solution stops short: still running at frame"),
              std::string::npos)
        << stops.output;
}

TEST_F(LevelLabTest, BuiltInLevelsWithoutASolutionFailOnlyInTheSetsThatRequireOne)
{
    const CLevel solved = compile(source(WALK, "key 60 right press\n"));
    const CLevel unsolved = compile(source(WALK));
    // An archive with a solved regular level and an unsolved kids level, under the names the
    // built-in check reads sets from.
    const std::vector<unsigned char> bytes =
        packResourceArchive({{"reg001.lvl", solved.ToBytes(0)}, {"kid001.lvl", unsolved.ToBytes(0)}});
    const std::string archive = writeFixture("resource4.dat", std::string(bytes.begin(), bytes.end()));

    const struct {
        const char* option;
        int status;
    } cases[] = {{"", 0}, {" --require-solutions regular,advanced", 0}, {" --require-solutions kids", 1},
                 {" --require-solutions regular,kids", 1}, {" --require-solutions toys", 2}};
    for (const auto& c : cases) {
        Program result = runLab("check --built-in " + archive + c.option);
        EXPECT_EQ(result.status, c.status) << c.option << "\n" << result.output;
        if (c.status == 1) {
            EXPECT_NE(result.output.find("kid001: FAIL: a built-in level of this set must carry a recorded solution"),
                      std::string::npos)
                << result.output;
        }
    }
}

TEST_F(LevelLabTest, DamagedLevelsGiveAClearErrorAndAFailure)
{
    // Nine bytes given with an explicit length, none of which make a level.
    const std::string garbage = writeFixture("garbage.lvl", std::string("\x01\x02garbage", 9));
    // The grid stops after one row.
    const std::string broken = writeFixture("broken.txt", "heading \"Broken\"\ngrid\n####\n");
    // Each of the three kinds of damage, the missing file included, must fail with status 1 and
    // name its path.
    for (const std::string& path : {garbage, broken, TemporaryHome::path() + "/missing.txt"}) {
        Program result = runLab("check " + path);
        EXPECT_EQ(result.status, 1) << path;
        EXPECT_NE(result.output.find(path), std::string::npos) << result.output;
    }
    EXPECT_EQ(runLab("solve").status, 2);
    EXPECT_EQ(runLab("solve " + broken).status, 1);
    EXPECT_EQ(runLab("record " + garbage + " R").status, 1);
}

// ---- record

TEST_F(LevelLabTest, RecordWritesKeysThatReplayToTheExit)
{
    const std::string path = writeFixture("record.txt", source(WALK));
    // Four rights walk from column 2 to the exit on column 6.
    Program recorded = runLab("record " + path + " R R R R");
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    const std::string text = readFile(path);
    EXPECT_NE(text.find("# moves: R R R R"), std::string::npos);
    EXPECT_NE(text.find("right press"), std::string::npos);
    Program checked = runLab("check " + path);
    EXPECT_EQ(checked.status, 0) << checked.output;
    // A move that cannot be made is refused and the source stays.
    Program refused = runLab("record " + path + " L L L L");
    EXPECT_EQ(refused.status, 1);
    // Compared in full, so even a partial rewrite of the source would fail here.
    EXPECT_EQ(readFile(path), text);
}

TEST_F(LevelLabTest, RecordOfAScriptThatMissesTheExitShowsWhereItStoppedAndKeepsTheSource)
{
    const std::string path = writeFixture("short.txt", source(WALK));
    const std::string before = readFile(path);
    // Two rights leave him on column 4. The board line keeps the start marker on column 2 and
    // shows him as '@', with 2 steps taken.
    Program recorded = runLab("record " + path + " R R");
    EXPECT_EQ(recorded.status, 1);
    EXPECT_NE(recorded.output.find("the moves do not reach the exit (running; last key at frame"), std::string::npos)
        << recorded.output;
    EXPECT_NE(recorded.output.find(", running, 2 steps\n"), std::string::npos) << recorded.output;
    EXPECT_NE(recorded.output.find("\n..S.@.E"), std::string::npos) << recorded.output;
    EXPECT_EQ(readFile(path), before);
}

TEST_F(LevelLabTest, ShowDrawsMagnetsByTheirFacingAndNoPowerupOnceCollected)
{
    // The power-up sits on column 3, the exit on column 6, and magnets facing left and right on
    // columns 8 and 12.
    const std::string path = writeFixture("show.txt", source({"..S1..E.<...>", FLOOR, FLOOR}));
    // Recording the walk over the power-up gives show a run to replay up to a late frame.
    ASSERT_EQ(runLab("record " + path + " R R R R").status, 0);
    Program start = runLab("show " + path);
    ASSERT_EQ(start.status, 0) << start.output;
    // At frame 0 the '@' covers the start cell, with the power-up still beside him.
    EXPECT_NE(start.output.find("\n..@1..E.<...>"), std::string::npos) << start.output;
    // A frame far past the run's end shows the last board.
    Program end = runLab("show " + path + " --frame 100000");
    ASSERT_EQ(end.status, 0) << end.output;
    // The search starts after the first newline so only board lines count; the collected power-up
    // must be gone.
    EXPECT_EQ(end.output.find('1', end.output.find('\n')), std::string::npos) << end.output;
    EXPECT_NE(end.output.find(".<...>"), std::string::npos) << end.output;
}

// ---- show: every state an element can be in has its own look.

struct StateCase {
    const char* name;
    std::vector<std::string> rows;
    const char* moves;
    const char* seen; // a board line (or condition line) seen at some frame of the run
};

class ShowStateTest : public LevelLabTest, public testing::WithParamInterface<StateCase>
{
};

TEST_P(ShowStateTest, TheBoardShowsTheStateAtSomeFrameOfTheRun)
{
    CLevel level = compile(source(GetParam().rows));
    std::vector<LabMove> moves;
    std::string error;
    // The moves go through the same parsing and play as the lab's record, giving the replay keys.
    ASSERT_TRUE(parseMoves(GetParam().moves, moves, error)) << error;
    std::vector<ReplayKey> keys;
    LabResult played;
    ASSERT_TRUE(playMoves(level, profile_, moves, keys, played, error)) << error;
    for (const ReplayKey& key : keys)
        level.AddReplayKey(key.frame, key.key, key.released);
    // Unlike the runs above, this one is built with true as its third argument.
    CLevelRun run(level, profile_, true);
    std::string boards;
    // keys.back() needs at least one key, which every case has; the run is watched for up to 300
    // frames past the last key.
    while (!run.IsOver() && run.GetFrame() < keys.back().frame + 300) {
        run.Step();
        // The leading newline lets a `seen` text that starts with a newline match the board's
        // first line too.
        const std::string board = "\n" + describeRun(run);
        if (board.find(GetParam().seen) != std::string::npos)
            return;
        // Kept only for the failure message.
        boards = board;
    }
    ADD_FAILURE() << "never seen: " << GetParam().seen << "\nlast board:" << boards;
}

// Cells count from column 0 and the fixtures' first row is row 21, so the crate on column 8 of the
// power-up rows is the cell "8,21" in the condition lines.
const StateCase STATE_CASES[] = {
    {"BridgeCollapsing", {"..S......E", "####--####", FLOOR}, "R R R R R R R", "\n####,-####"},
    {"GateOpen", {".b.cS...B.E", FLOOR, FLOOR}, "L L", "\n.c@.S...|.E"},
    {"FrostShotAndFrozenCrate", {"..S5....c...E", FLOOR, FLOOR}, "R 1", "\n..S@.*..c...E"},
    {"FrozenCrate", {"..S5....c...E", FLOOR, FLOOR}, "R 1", "\nfrozen: 8,21\n"},
    {"HeatShot", {"..S6....C...E", FLOOR, FLOOR}, "R 1", "\n..S@.^..C...E"},
    {"HeatedCrate", {"..S6....C...E", FLOOR, FLOOR}, "R 1", "\nheated: 8,21\n"},
    {"IceMeltedAway", {"..S6..~...E", FLOOR, FLOOR}, "R 1 wait 60 R", "\n..S.@.....E"},
    {"BotAwake", {"..S......[...E", FLOOR, FLOOR}, "R", "{"},
    {"InflatableCrate", {"..S1......E", FLOOR, FLOOR}, "R 1", "\n..S@n.....E"},
};

INSTANTIATE_TEST_SUITE_P(States, ShowStateTest, testing::ValuesIn(STATE_CASES),
                         [](const testing::TestParamInfo<StateCase>& run) { return std::string(run.param.name); });

TEST_F(LevelLabTest, SolvePrintsTheMovesOrNoSolution)
{
    const std::string walk = writeFixture("walk.txt", source(WALK));
    Program solved = runLab("solve " + walk);
    EXPECT_EQ(solved.status, 0);
    // WALK's four rights, and the steps equal the moves.
    EXPECT_NE(solved.output.find("moves: R R R R\n4 moves, 4 steps, "), std::string::npos) << solved.output;
    // Two states are too few to reach the exit, so the limit is named in the output.
    Program limited = runLab("solve " + walk + " --max-states 2");
    EXPECT_EQ(limited.status, 1);
    EXPECT_NE(limited.output.find("no solution within 2 states"), std::string::npos) << limited.output;
    // Rows 22 and 23 are open on columns 5 to 7: a three-cell gap no move crosses.
    const std::string gap =
        writeFixture("gap.txt", source({"..S.......E", "#####...########", "#####...########"}));
    Program none = runLab("solve " + gap);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.output.find("no solution"), std::string::npos) << none.output;
}

TEST_F(LevelLabTest, MoveScriptsReadAndWriteAlike)
{
    std::vector<LabMove> moves;
    std::string error;
    // Commas separate like spaces and a lower-case letter reads as its capital; formatMoves writes
    // the one canonical form.
    ASSERT_TRUE(parseMoves("R, r U wait 12 A 3", moves, error)) << error;
    EXPECT_EQ(formatMoves(moves), "R R U wait 12 A 3");
    moves.clear();
    EXPECT_FALSE(parseMoves("R jump", moves, error));
    EXPECT_NE(error.find("jump"), std::string::npos);
    // A wait without its frame count is an error.
    EXPECT_FALSE(parseMoves("wait", moves, error));
}

// ---- solve: the shortest solutions, known by hand.

struct SolveCase {
    const char* name;
    std::vector<std::string> rows;
    const char* moves; // null: no solution
    std::string extra;
    int steps = 0;
};

class SolveTest : public LevelLabTest, public testing::WithParamInterface<SolveCase>
{
};

TEST_P(SolveTest, FindsTheShortestSolutionOrNone)
{
    CLevel level = compile(source(GetParam().rows, GetParam().extra));
    // The limits passed here are large enough that every fixture below is settled without reaching
    // them.
    const LabSolveResult solved = solveLevel(level, profile_, 4000, 30);
    if (!GetParam().moves) {
        EXPECT_FALSE(solved.found) << formatMoves(solved.moves);
        // A cut-off search proves nothing, so a no-solution case must have explored every state.
        EXPECT_FALSE(solved.limitReached) << "every state of the small level is reached";
        return;
    }
    ASSERT_TRUE(solved.found) << solved.statesExplored << " states";
    EXPECT_EQ(formatMoves(solved.moves), GetParam().moves);
    // Steps are checked separately because a wait is a move but not a step.
    EXPECT_EQ(solved.steps, GetParam().steps);
}

// Each no-solution case leaves steps at its default of 0, which is never read.
const SolveCase SOLVE_CASES[] = {
    {"Walk", WALK, "R R R R", "", 4},
    // The crate must fill the hole before he can cross it.
    {"CrateIntoTheHole", {"...Sc....E", "######.#########", FLOOR}, "R R R R R R", "", 6},
    // The crate goes onto the button, twice pushed, and holds the gate open.
    {"CrateHoldsTheButton", {".b.cS...B.E", FLOOR, FLOOR}, "L L R R R R R R R R", "", 10},
    // Walking into the teleport at the gap's edge comes out beside the exit.
    {"ThroughTheTeleport", {"..S.........E", "#######...######", "#######...######"}, "R R R",
     "teleport blue 4,21\nteleport blue 11,21\n", 3},
    // The barrel rolls off the ledge, back from the trampoline and into the
    // hole by the exit: the fewest steps wait for it on the ledge.
    {"WaitForTheBarrel", {"..S.o......", "######.....", "...........", "E.......Z..", "##.########", FLOOR},
     "R R wait 40 R R L L L L L L", "", 10},
    {"NoWayAcross", {"..S.......E", "#####...########", "#####...########"}, nullptr, ""},
    // The bot on the way catches him: a lost line is no solution.
    {"CaughtOnTheWay", {"..S....]....E", FLOOR, FLOOR}, nullptr, ""},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, SolveTest, testing::ValuesIn(SOLVE_CASES),
                         [](const testing::TestParamInfo<SolveCase>& run) { return std::string(run.param.name); });

// ---- levellab judge

std::string judgeFixture(const std::string& name)
{
    // Judge fixtures are copies of levels kept beside this test in the source tree.
    return std::string(CORVELLE_SOURCE_DIR) + "/tests/tools/levellab/" + name;
}

// A level that needs its crate: it holds the button under the gate open.
std::string crateLevel(const std::string& needs = "# needs: crate 3,21\n")
{
    // Button on column 1, crate on column 3, start on 4, gate on 8, exit on 10. The default needs
    // line names the crate's cell and lands on the source's 27th line.
    return source({".b.cS...B.E", FLOOR, FLOOR}, needs);
}
// A crate to push right into the hole, and on to the exit: a walk.
std::string walkLevel() { return source({"...Sc....E", "######.#########", FLOOR}, "# needs: crate 4,21\n"); }
// The same, mirrored: a walk to the left.
std::string walkLeftLevel() { return source({"E....cS...", "###.############", FLOOR}, "# needs: crate 5,21\n"); }

// A plain substring search over the whole output.
bool has(const Program& program, const std::string& text) { return program.output.find(text) != std::string::npos; }

TEST_F(LevelLabTest, JudgeFailsLevelsThatDoNotNeedTheirIdeaOrAreWalksAndPassesOneThatNeedsItsCrate)
{
    const std::string walk = writeFixture("walk-right.txt", walkLevel());
    const std::string walkLeft = writeFixture("walk-left.txt", walkLeftLevel());
    // A single failing level makes the whole judge run fail with status 1.
    Program judged = runLab("judge --checks idea,walk --max-states 4000 " + judgeFixture("reg020.txt") + " " +
                            judgeFixture("reg089.txt") + " " + judgeFixture("kid060.txt") + " " +
                            judgeFixture("reg027.txt") + " " + walk + " " + walkLeft);
    EXPECT_EQ(judged.status, 1);
    // For each level the expected lines cover each check's verdict, a summary line, and, for some
    // levels, the check that failed.
    for (const char* line : {
             "reg020 idea: FAIL: the recorded solution still exits without sand 14,22, at frame 512 in 31 steps\n",
             "reg089 idea: FAIL: solvable without heat-gun 4,13: 29 steps: ",
             "reg089 walk: FAIL: solvable with right, up, down, action, power-ups and waits: 27 steps: ",
             "kid060 idea: FAIL: solvable without crate-power-up 19,16: 26 steps: ",
             // Climbing is no decision: a line of Right and Up alone is a walk.
             "reg027 walk: FAIL: solvable with right, up, down, action, power-ups and waits: 18 steps: ",
             "walk-right idea: ok: without crate 4,21, no solution at all",
             "walk-right walk: FAIL: solvable with right, up, down, action, power-ups and waits: 6 steps: "
             "R R R R R R\n",
             "walk-left idea: ok: without crate 5,21, no solution at all",
             "walk-left walk: FAIL: solvable with left, up, down, action, power-ups and waits: 6 steps: "
             "L L L L L L\n",
             "reg020: FAIL\n", "reg089: FAIL\n", "kid060: FAIL\n", "reg027: FAIL\n", "walk-right: FAIL\n",
             "walk-left: FAIL\n",
             "reg020: fails the idea check\n", "reg089: fails the walk check\n"})
        EXPECT_TRUE(has(judged, line)) << line << "\n" << judged.output;

    // The walk searches may have a limit of their own.
    Program capped = runLab("judge --checks walk --max-states 2 " + walk);
    // With two states the walk search finds nothing, so the walk passes.
    EXPECT_EQ(capped.status, 0) << capped.output;
    // --walk-states gives the walk searches their own limit, large enough to find the six-right
    // walk.
    Program walkLimit = runLab("judge --checks walk --max-states 2 --walk-states 4000 " + walk);
    EXPECT_EQ(walkLimit.status, 1) << walkLimit.output;

    const std::string crate = writeFixture("crate.txt", crateLevel());
    // The crate level is solved in 10 steps, needs its crate and is no walk in either direction,
    // so it passes every check.
    Program passed = runLab("judge --checks idea,walk,difficulty " + crate);
    EXPECT_EQ(passed.status, 0) << passed.output;
    for (const char* line : {"crate idea: ok: without crate 3,21, no solution at all",
                             "crate walk: ok: not by right, up, down, action, power-ups and waits: ",
                             "; nor by left, up, down, action, power-ups and waits: ",
                             "crate difficulty: ok: 10 steps, 2 segments, ", "crate: ok\n"})
        EXPECT_TRUE(has(passed, line)) << line << "\n" << passed.output;
}

TEST_F(LevelLabTest, JudgeExemptsTutorialsTheFirstLevelAndTheFirstKidsLevelsFromTheIdeaAndWalkChecks)
{
    const struct {
        const char* name;
        bool exempt;
    } cases[] = {{"reg001", true}, {"reg002", true}, {"reg003", false}, {"reg111", false}, {"kid001", true},
                 {"kid010", true}, {"kid011", false}, {"adv001", false}, {"mine", false}};
    for (const auto& c : cases) {
        const std::string path = writeFixture(std::string(c.name) + ".txt", source(WALK));
        Program judged = runLab("judge --checks idea,walk " + path);
        EXPECT_EQ(judged.status, c.exempt ? 0 : 1) << c.name << "\n" << judged.output;
        // An exempt level reports the walk check as exempt; any other must not.
        EXPECT_EQ(has(judged, std::string(c.name) + " walk: ok: exempt\n"), c.exempt) << judged.output;
    }
}

TEST_F(LevelLabTest, NeedsLinesThatCannotBeReadOrNameTheWrongThingFailWithTheirLine)
{
    const struct {
        const char* needs;
        const char* error;
    } cases[] = {
        {"# needs: crate\n", "fixture.txt:27: a need names at least one cell (COLUMN,ROW)"},
        {"# needs: lava 3,21\n", "fixture.txt:27: a need starts with what it names, one of: grass sand ice"},
        {"# needs: crate 3;21\n", "fixture.txt:27: '3;21' is not a cell (COLUMN,ROW)"},
        {"# needs: crate 3,21 4\n", "fixture.txt:27: '4' is not a cell (COLUMN,ROW)"},
    };
    for (const auto& c : cases) {
        std::vector<LevelNeed> needs;
        std::vector<std::string> errors;
        EXPECT_FALSE(readNeeds(crateLevel(c.needs), "fixture.txt", needs, errors)) << c.needs;
        ASSERT_FALSE(errors.empty()) << c.needs;
        // rfind from position 0 tests that the error starts with the expected text.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
    // A need whose cell holds something else is the level's fault, not a pass.
    const std::string wrong = writeFixture("wrong.txt", crateLevel("# needs: sand 3,21\n"));
    Program judged = runLab("judge --checks idea " + wrong);
    EXPECT_EQ(judged.status, 1);
    // The level keeps a crate at 3,21, so naming sand there is reported against the needs line.
    EXPECT_TRUE(has(judged, "wrong idea: FAIL: line 27: needs sand at 3,21, but the cell holds OBJECT_WCRATE\n"))
        << judged.output;
}

TEST_F(LevelLabTest, TakingANeedAwayLeavesTheLevelWithoutIt)
{
    // Row 21 holds sand on column 3, ice on 4, a bridge on 5, a crate power-up on 6 and 'C' on 7;
    // row 22 has ladder pieces on columns 3 and 4.
    CLevel level = compile(source({"..S:~-1C.E", "..#HH.....", FLOOR}, "legend F OBJECT_WCRATE frozen\n"));
    const struct {
        const char* need;
        int x, y;
        ElementCode tile;
    } cases[] = {{"sand 3,21", 3, 21, EC_TERRAIN_GRASS}, {"ice 4,21", 4, 21, EC_TERRAIN_GRASS},
                 {"bridge 5,21", 5, 21, EC_TERRAIN_GRASS}, {"crate-power-up 6,21", 6, 21, EC_NONE},
                 {"crate 7,21", 7, 21, EC_NONE}, {"grass 2,22", 2, 22, EC_NONE}};
    for (const auto& c : cases) {
        std::vector<LevelNeed> needs;
        std::vector<std::string> errors;
        ASSERT_TRUE(readNeeds(std::string("# needs: ") + c.need + "\n", "x", needs, errors)) << c.need;
        // Each need is taken from a fresh copy, so one case cannot affect the next.
        CLevel without = level;
        std::string error;
        ASSERT_TRUE(takeAway(without, needs[0], error)) << error;
        EXPECT_EQ(without.GetTile(c.x, c.y), c.tile) << c.need;
    }
    std::vector<LevelNeed> needs;
    std::vector<std::string> errors;
    // One need may name several cells, and a trailing comment after them is allowed.
    ASSERT_TRUE(readNeeds("# needs: ladder 3,22 4,22  # both pieces\n", "x", needs, errors));
    CLevel without = level;
    std::string error;
    ASSERT_TRUE(takeAway(without, needs[0], error)) << error;
    EXPECT_FALSE(without.IsLadder(3, 22) || without.IsLadder(4, 22));
}

TEST_F(LevelLabTest, AKnownFailuresListMustNameExactlyTheChecksThatFail)
{
    // reg050 is a walk and fails; reg051 needs its crate and passes.
    const std::string walk = writeFixture("reg050.txt", walkLevel());
    const std::string crate = writeFixture("reg051.txt", crateLevel());
    const struct {
        const char* listed;
        int status;
        const char* says;
    } cases[] = {
        {"reg050 walk  # a walk\n", 0, "reg051: ok\n"},
        {"# nothing fails\n", 1, "reg050: fails the walk check and is not listed for it in "},
        {"reg050 idea\n", 1, "reg050: fails the walk check and is not listed for it in "},
        {"reg050 walk,idea\n", 1, "reg050: passes the idea check now: take that listing out of "},
        {"reg050 walk\nreg051 idea\n", 1, "reg051: passes the idea check now: take that listing out of "},
        {"reg050\n", 1, ":1: a level is listed with the checks it fails"},
        {"reg050 walk\nlevel9 walk\n", 1, ":2: 'level9' is no built-in level"},
    };
    for (const auto& c : cases) {
        const std::string list = writeFixture("known.txt", c.listed);
        // Both levels are judged under their fixture names, which match the listed names.
        Program judged = runLab("judge --checks idea,walk --known-failures " + list + " " + walk + " " + crate);
        EXPECT_EQ(judged.status, c.status) << c.listed << judged.output;
        EXPECT_TRUE(has(judged, c.says)) << c.says << "\n" << judged.output;
    }
}

// ---- Traps, ideas and decoration

// The expected text with its "PATH" (if any) made the fixture's path.
std::string atPath(std::string text, const std::string& path)
{
    const size_t at = text.find("PATH");
    // Only the first "PATH" is replaced.
    return at == std::string::npos ? text : text.replace(at, 4, path);
}

TEST_F(LevelLabTest, JudgeFailsATrapAfterWhichTheLevelIsStillWonAndOneThatCannotBePlayed)
{
    // The crate must go onto the button; pushed on past it, into the
    // corner, it is lost there.
    const struct {
        const char* traps;
        int status;
        const char* says;
    } cases[] = {
        {"# trap: L L L  # past the button\n", 0, "traps trap: ok: after L L L, no solution at all ("},
        {"# trap: L L L\n# trap: L\n", 1,
         "traps trap: FAIL: PATH:29: the trap L does not lose the level: going on with L R R R R R R R R wins it, "
         "in 10 steps in all\n"},
        {"# trap: R R R R\n", 1, "traps trap: FAIL: PATH:28: the trap R R R R cannot be played: move 4 (R) has no "
                                  "effect at frame "},
        {"# trap: L L R R R R R R R R\n", 1, "cannot be played: the moves win the level themselves, at frame "},
        {"# trap: L jump\n", 1, "traps trap: FAIL: PATH:28: unknown move 'jump'"},
    };
    for (const auto& c : cases) {
        const std::string path = writeFixture("traps.txt", crateLevel(std::string("# needs: crate 3,21\n") + c.traps));
        Program judged = runLab("judge --checks trap " + path);
        const std::string says = atPath(c.says, path);
        EXPECT_EQ(judged.status, c.status) << c.traps << judged.output;
        EXPECT_TRUE(has(judged, says)) << says << "\n" << judged.output;
    }
}

TEST_F(LevelLabTest, AnIdeaLineMustBeThereAndReadable)
{
    const struct {
        const char* ideas;
        const char* says;
    } cases[] = {
        {"", "idea-line: FAIL: states no idea"},
        {"# idea: crate+gate: the crate holds the gate open from its button.\n",
         "idea-line: ok: crate+gate: the crate holds the gate open from its button.\n"},
        {"# idea: crate+lava: hot.\n", "idea-line: FAIL: PATH:27: 'lava' is no kind of the needs vocabulary: grass "},
        {"# idea: the crate holds the gate open.\n",
         "idea-line: FAIL: PATH:27: an idea line reads '# idea: KIND[+KIND...]: one sentence.'"},
        {"# idea: crate:\n", "idea-line: FAIL: PATH:27: an idea line reads '# idea: KIND[+KIND...]: one sentence.'"},
        {"# idea: crate: one.\n# idea: gate: two.\n",
         "idea-line: FAIL: PATH:28: a second idea line (the first is line 27)"},
    };
    for (const auto& c : cases) {
        const std::string path = writeFixture("ideas.txt", source({".b.cS...B.E", FLOOR, FLOOR}, c.ideas));
        Program judged = runLab("judge --checks idea-line " + path);
        const std::string says = atPath(c.says, path);
        // The expected status follows from the text: a ": ok: " verdict means 0, anything else 1.
        EXPECT_EQ(judged.status, std::string(c.says).find(": ok: ") == std::string::npos ? 1 : 0) << judged.output;
        EXPECT_TRUE(has(judged, says)) << says << "\n" << judged.output;
    }
}

TEST_F(LevelLabTest, JudgeReportsDecoration)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "two searches of 17,000 states each take minutes under the sanitizers";
#endif
    // The fixture's expected verdict needs the large limit to settle whether the sand at 20,21 can
    // go.
    Program judged = runLab("judge --checks decoration --max-states 30000 " + judgeFixture("reg014.txt"));
    EXPECT_EQ(judged.status, 1) << judged.output;
    EXPECT_TRUE(has(judged, "reg014 decoration: FAIL: 4 elements; decoration (the recorded 29 steps still exit "
                            "without it, and the fewest steps stay): sand 20,21\n"))
        << judged.output;
}

// A small limit leaves the sand undecided; listed, it is scenery whatever
// the searches find.
TEST_F(LevelLabTest, ASceneryLineCountsAnElementAndMustNameOneTheLevelDoesNotNeed)
{
    const std::string original = readFile(judgeFixture("reg014.txt"));
    const std::string listed =
        writeFixture("reg014.txt", original + "# scenery: sand 20,21  # the barrel's last resting place\n");
    // A limit of 2000 leaves the sand undecided, but the scenery line settles it and the check
    // passes.
    Program silenced = runLab("judge --checks decoration --max-states 2000 " + listed);
    EXPECT_EQ(silenced.status, 0) << silenced.output;
    EXPECT_TRUE(has(silenced, "reg014 decoration: ok: 4 elements; scenery: sand 20,21\n")) << silenced.output;

    // Scenery that is needed, or is not there, is the level's fault.
    const struct {
        const char* scenery;
        const char* says;
    } wrong[] = {
        {"# scenery: crate 9,20\n", "; listed as scenery but needed: crate 9,20"},
        {"# scenery: crate 3,3\n", "reg014 decoration: FAIL: PATH: no crate at 3,3 (the cell holds nothing)"},
        {"# scenery: ladder 6,15\n", "reg014 decoration: FAIL: PATH: a scenery line starts with what it names, "
                                     "one of: sand ice crate"},
    };
    // The appended scenery line's number is the fixture's newline count plus one, which assumes
    // the fixture ends with a newline.
    const std::string sceneryLine = std::to_string(std::count(original.begin(), original.end(), '\n') + 1);
    for (const auto& c : wrong) {
        const std::string path = writeFixture("reg014.txt", original + c.scenery);
        Program refused = runLab("judge --checks decoration --max-states 2000 " + path);
        // The expected text names the source and the scenery line as path:line.
        const std::string says = atPath(c.says, path + ":" + sceneryLine);
        EXPECT_EQ(refused.status, 1) << refused.output;
        EXPECT_TRUE(has(refused, says)) << says << "\n" << refused.output;
    }
}

TEST_F(LevelLabTest, TheElementsWeighedAreEachThingAndEachPatchOfSandOrIce)
{
    // Row 22 holds ice on columns 2 and 3 and sand on 5 to 7 and on 9; row 23 holds ice on column
    // 2.
    const std::string row22 = "##~~#:::#:" + std::string(22, '#');
    const std::string row23 = "##~" + std::string(29, '#');
    CLevel level = compile(source({"S.o.Z.c.1.......E", row22, row23}, "teleport blue 9,21\nteleport blue 13,21\n"));
    std::vector<std::string> texts;
    for (const LevelNeed& element : levelElements(level))
        texts.push_back(element.text);
    // The ice on 2,22, 3,22 and 2,23 joins into one patch of 3 cells. The sand on column 9 is cut
    // off from columns 5 to 7 by a wall and counts alone, and the two teleport ends count once,
    // under 9,21.
    EXPECT_EQ(texts, (std::vector<std::string>{"barrel 2,21", "ice 2,22 (3 cells)", "trampoline 4,21",
                                               "sand 5,22 (3 cells)", "crate 6,21", "crate-power-up 8,21",
                                               "sand 9,22", "teleport 9,21"}));
}

TEST_F(LevelLabTest, NearCopiesAreFoundUnderShiftsOfUpToFourColumnsAndSixRows)
{
    // Clear of the board's edges, so that no shift pushes a cell off it.
    const std::vector<std::string> rows = {"......S.c.H..b.B..E", "......####H#########", "........#.H....o...",
                                           "......##############"};
    const LevelShape original = shapeOf("a", compile(source(rows)));
    const struct {
        int dx, dy;
        bool found;
    } cases[] = {{0, 0, true}, {4, -6, true}, {-4, -3, true}, {2, 0, true}, {5, 0, false}, {0, -7, false}};
    for (const auto& c : cases) {
        // The rows sit at the bottom of the board, so adding -dy empty rows below lifts the shape
        // by -dy rows; dy must therefore be 0 or negative.
        std::vector<std::string> moved(rows.size() + static_cast<size_t>(-c.dy), std::string(32, '.'));
        for (size_t i = 0; i < rows.size(); ++i) {
            // A right shift prefixes dx empty cells; a left one drops the first -dx cells, which
            // all rows keep empty up to 6.
            std::string row = c.dx >= 0 ? std::string(static_cast<size_t>(c.dx), '.') + rows[i] : rows[i].substr(static_cast<size_t>(-c.dx));
            // Cut back to 32 cells, the width source() pads to.
            moved[i] = row.substr(0, 32);
        }
        const LevelShape shifted = shapeOf("b", compile(source(moved)));
        const ShapeMatch match = compareShapes(shifted, original);
        // Shifts up to 4 columns and 6 rows must be found, while 5 columns or 7 rows must not.
        EXPECT_EQ(match.differ < NEAR_COPY_SHARE, c.found) << c.dx << "," << c.dy << ": " << match.differ;
        if (c.found) {
            EXPECT_EQ(match.differ, 0.0) << c.dx << "," << c.dy;
            // A found copy also reports the shift it lies under.
            EXPECT_EQ(std::make_pair(match.dx, match.dy), std::make_pair(c.dx, c.dy));
        }
    }
}

TEST_F(LevelLabTest, JudgeComparesWithEveryBuiltInLevelButItself)
{
    const CLevel crate = compile(crateLevel());
    const CLevel other = compile(source({"..S.......E", "#####.##########", FLOOR}));
    const std::vector<unsigned char> bytes =
        packResourceArchive({{"reg051.lvl", crate.ToBytes(0)}, {"adv007.lvl", crate.ToBytes(0)},
                             {"kid003.lvl", other.ToBytes(0)}});
    const std::string archive = writeFixture("resource4.dat", std::string(bytes.begin(), bytes.end()));
    const std::string path = writeFixture("reg051.txt", crateLevel());
    Program judged = runLab("judge --checks copies --archive " + archive + " " + path);
    EXPECT_EQ(judged.status, 1) << judged.output;
    // With reg051 skipped, the nearest level is the identical adv007 at no shift.
    EXPECT_TRUE(has(judged, "reg051 copies: FAIL: closest adv007 shifted 0,0: 0 % of cells differ")) << judged.output;
}

// A level no search ends soon: barrels to roll between trampolines, so the
// world changes at every wait, and the exit walled in.
std::string endlessLevel()
{
    return source({"#E#", "###", "..........H", "..S.......H.......o........Z....", "###############################.",
                   "Z.o............................Z", FLOOR});
}

TEST_F(LevelLabTest, SolveAndJudgeStopOnSignalsWithTheBestLineSoFar)
{
    const std::string path = writeFixture("endless.txt", endlessLevel());
    const struct {
        const char* command;
        const char* signal;
        int status;
        const char* says;
    } cases[] = {
        {"solve PATH --max-states 100000000", "TERM", 143, "interrupted after "},
        {"solve PATH --max-states 100000000", "INT", 130, "interrupted after "},
        {"judge --checks walk,difficulty --max-states 100000000 PATH", "TERM", 143,
         "FAIL: interrupted after "},
    };
    for (const auto& c : cases) {
        std::string command = c.command;
        command.replace(command.find("PATH"), 4, path);
        // The signal goes once the lab has taken over SIGTERM (bit 15 of
        // SigCgt in /proc) and had two seconds to start searching: a fixed
        // delay from the start raced a slow start-up under the sanitizers.
        Program stopped = runCommand(std::string("bash -c '") + CORVELLE_LEVELLAB + " " + command +
                                     " & lab=$!; for i in $(seq 1200); do"
                                     " caught=$(awk \"/^SigCgt/{print \\$2}\" /proc/$lab/status);"
                                     " (( 0x${caught:-0} & 0x4000 )) && break; sleep 0.05; done;"
                                     " sleep 2; kill -s " + c.signal + " $lab; wait $lab'");
        // 143 and 130 are 128 plus SIGTERM's 15 and SIGINT's 2.
        EXPECT_EQ(stopped.status, c.status) << c.command << c.signal << "\n" << stopped.output;
        EXPECT_TRUE(has(stopped, c.says)) << c.says << "\n" << stopped.output;
    }
}

// A search of a level with bots awake grows for millions of states. Capped
// at a little more address space than it holds once started, it must run out
// and say so, with a status of its own, not die of a signal.
TEST_F(LevelLabTest, ASearchThatRunsOutOfMemoryEndsWithAClearLine)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers reserve more address space than any cap leaves";
#endif
    // A level whose search grows for millions of states.
    const std::string solve = std::string(CORVELLE_LEVELLAB) + " solve " + CORVELLE_SOURCE_DIR +
                              "/bench/levels/reg100.txt --max-states 100000000";
    // The size once the search runs, read from /proc; then the capped run.
    Program capped = runCommand("bash -c '" + solve +
                                " > /dev/null & lab=$!; for i in $(seq 1200); do"
                                " caught=$(awk \"/^SigCgt/{print \\$2}\" /proc/$lab/status);"
                                " (( 0x${caught:-0} & 0x4000 )) && break; sleep 0.05; done; sleep 1;"
                                " size=$(awk \"/^VmSize/{print \\$2}\" /proc/$lab/status); kill -KILL $lab; wait $lab;"
                                " ulimit -v $((size + 30000)); " + solve + "'");
    // Status 3 is the lab's own status for running out of memory, different from the signal
    // statuses above.
    EXPECT_EQ(capped.status, 3) << capped.output;
    EXPECT_TRUE(std::regex_search(capped.output, std::regex("out of memory after [1-9][0-9]* states")))
        << capped.output;
}

// ---- The lab and the game agree.

// The frame and step count of the game's "Level left" line; -1 when none.
std::pair<int, int> levelLeftLine(const std::string& output)
{
    std::smatch match;
    // Captures the frame and step count of the first such line.
    static const std::regex line("Level left at frame (\\d+) in (\\d+) steps");
    if (!std::regex_search(output, match, line))
        return {-1, -1};
    return {std::stoi(match[1]), std::stoi(match[2])};
}

TEST_F(LevelLabTest, TheGameReplaysALabSolutionToTheSameFrameAndSteps)
{
    initDirectories();
    // Pushing the crate into the hole, then walking over it to the exit.
    CLevel level = compile(source({"...Sc....E", "######.#########", FLOOR}));
    std::vector<LabMove> moves;
    std::string error;
    // Two rights push the crate from column 4 into the hole on column 6. After two action moves,
    // four rights walk from column 5 over it to the exit on column 9.
    ASSERT_TRUE(parseMoves("R R A A R R R R", moves, error));
    std::vector<ReplayKey> keys;
    LabResult played;
    ASSERT_TRUE(playMoves(level, profile_, moves, keys, played, error)) << error;
    for (const ReplayKey& key : keys)
        level.AddReplayKey(key.frame, key.key, key.released);
    // The replay of the keys added to the level must end at the frame that playMoves reached.
    const LabResult lab = replaySolution(level, profile_);
    ASSERT_EQ(lab.outcome, RunOutcome::Exited);
    EXPECT_EQ(lab.frame, played.frame);
    ASSERT_TRUE(level.SaveAs("lab agreement", "Lab Agreement"));

    GameRun run;
    run.program = probeProgramPath();
    run.logChannels = "4,32";
    // The game is told to play the saved level by name and to play its solution.
    run.environment = {{"CORVELLE_PLAY_LEVEL", "lab agreement"}, {"CORVELLE_PLAY_SOLUTION", "1"}};
    // The script waits 60 frames past the lab's exit frame before quitting, and maxFrames bounds
    // the run 300 frames past it.
    run.script = "wait " + std::to_string(lab.frame + 60) + "\nquit\n";
    run.maxFrames = lab.frame + 300;
    GameRunResult result = runGame(run);
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_TRUE(result.hasLine("*  --> Professor Successfully Exited                      *")) << result.output;
    // The game's own frame and step count must equal the lab's.
    EXPECT_EQ(levelLeftLine(result.output), std::make_pair(lab.frame, lab.steps)) << result.output;
}

} // namespace
