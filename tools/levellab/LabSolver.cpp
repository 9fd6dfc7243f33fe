#include "LabSolver.h"

#include "LabBoard.h"
#include "world/ElementAIBot.h"
#include "world/ElementAIProfessor.h"
#include "world/ElementDeviceButton.h"
#include "world/ElementDeviceTrampoline.h"
#include "world/ElementLadder.h"
#include "world/SolutionKeys.h"

#include <algorithm>
#include <csignal>
#include <memory>
#include <queue>

namespace {

volatile std::sig_atomic_t stopRequested = 0;
long reachedSoFar = 0; // for statesReached

// Frames a wait may last; a world that has not changed by then is taken as
// one that will not.
constexpr int WAIT_LIMIT = 900;
// Dropped snapshots kept for use again.
constexpr size_t SPARE_SNAPSHOTS = 64;

constexpr int EVERY_KEYS[] = {SOLUTION_KEY_LEFT, SOLUTION_KEY_RIGHT, SOLUTION_KEY_UP, SOLUTION_KEY_DOWN,
                              SOLUTION_KEY_ACTION};

// The keys open to the professor at a decision point.
std::vector<int> candidateKeys(const CLevelRun& run, LabMoveSet moveSet)
{
    std::vector<int> keys;
    if (moveSet == LabMoveSet::Every)
        keys.assign(std::begin(EVERY_KEYS), std::end(EVERY_KEYS));
    else
        keys = {moveSet == LabMoveSet::WalkLeft ? SOLUTION_KEY_LEFT : SOLUTION_KEY_RIGHT, SOLUTION_KEY_UP,
                SOLUTION_KEY_DOWN, SOLUTION_KEY_ACTION};
    const CElementAIProfessor* professor = run.GetProfessor();
    for (int slot = 0; slot < SOLUTION_POWERUP_SLOTS; ++slot)
        if (professor->inventory[static_cast<size_t>(slot)] != 0)
            keys.push_back(SOLUTION_KEY_POWERUP_FIRST + slot);
    return keys;
}

class MotionHash
{
public:
    void add(int64_t v) { hash_ = (hash_ ^ static_cast<uint64_t>(v)) * 0x100000001b3ULL; }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// What moves in the world apart from the professor, who stands ready through
// a wait (his idle fidgets change nothing): places, motion, the animations
// the world waits on and the counters that lead to a change. Two frames
// alike mean the world is at rest and stays so.
uint64_t worldMotion()
{
    MotionHash h;
    for (const CElement* e : CElement::GetAllElements()) {
        if (e->IsProfessor() || e->type == ELEMENT_TUTORIAL || e->type == ELEMENT_LADDER)
            continue;
        for (int64_t v : {e->x, e->y, e->pixelX, e->pixelY, e->state, e->teleportProgress})
            h.add(v);
        for (bool flag : {e->moving, e->falling, e->sliding, e->pushing, e->landing, e->busy, e->frozen, e->thawing,
                          e->heated, e->burning, e->destroyed, e->empStunned, e->teleporting, e->onTrampoline})
            h.add(flag);
        for (const CSprite* s : {e->shownSprite, e->overlayExplosion.get(), e->overlaySteam.get(), e->overlayEmp.get()})
            if (s && !s->isLooping()) {
                h.add(s->getFrame());
                h.add(s->getDelayCounter());
                h.add(s->isFinished());
            }
        if (e->IsAI()) {
            const auto* actor = static_cast<const CElementAI*>(e);
            h.add(actor->stunTicks);
            if (e->IsBot())
                h.add(static_cast<const CElementAIBot*>(e)->empDazed);
        } else if (e->typeDevice == DEVICE_BUTTON) {
            h.add(static_cast<const CElementDeviceButton*>(e)->GetOccupancyCounter());
        } else if (e->typeDevice == DEVICE_TRAMPOLINE) {
            h.add(static_cast<const CElementDeviceTrampoline*>(e)->GetThrowCounter());
        }
    }
    return h.value();
}

// Waits, the professor being ready, until the board next changes: the frames
// that took, or 0 when it does not (the world at rest, or not changed within
// the limit).
int waitForChange(CLevelRun& run)
{
    static std::string before;
    static std::string now;
    drawBoard(before);
    uint64_t motion = worldMotion();
    for (int frames = 1; frames <= WAIT_LIMIT; ++frames) {
        run.Step();
        if (run.IsOver())
            return frames;
        drawBoard(now);
        if (now != before)
            return frames;
        const uint64_t moved = worldMotion();
        if (moved == motion)
            return 0;
        motion = moved;
    }
    return 0;
}

// Lines are ordered by steps, then by moves.
struct Cost {
    int steps = 0;
    int moves = 0;
    bool operator<(const Cost& other) const
    {
        return steps != other.steps ? steps < other.steps : moves < other.moves;
    }
};

// The search's record of one world reached: how, and at what cost. A
// million of them are held at once, so a wait's frames are not kept: they
// are the node's end frame less its parent's.
struct Node {
    int parent;
    int key;           // the move's key, 0 for a wait
    Cost cost;
    int endFrame;      // the frame the move itself ended (a wait counts its frames from here)
    int waiting = 0;   // children not yet expanded
    bool dead = false; // its world was reached more cheaply since
};

// World hash -> its cheapest node, by open addressing: a hash and a node
// index a slot, where a map of nodes took three times the bytes.
class WorldTable
{
public:
    // The world's node, or -1.
    int find(uint64_t world) const
    {
        if (nodes_.empty())
            return -1;
        for (size_t at = world & mask_;; at = (at + 1) & mask_) {
            if (nodes_[at] < 0 || keys_[at] == world)
                return nodes_[at];
        }
    }

    void set(uint64_t world, int node)
    {
        if ((size_ + 1) * 4 > nodes_.size() * 3)
            grow();
        size_t at = world & mask_;
        while (nodes_[at] >= 0 && keys_[at] != world)
            at = (at + 1) & mask_;
        size_ += nodes_[at] < 0;
        keys_[at] = world;
        nodes_[at] = node;
    }

    size_t size() const { return size_; }

private:
    void grow()
    {
        std::vector<uint64_t> keys = std::move(keys_);
        std::vector<int> nodes = std::move(nodes_);
        const size_t slots = std::max<size_t>(1024, nodes.size() * 2);
        keys_.assign(slots, 0);
        nodes_.assign(slots, -1);
        mask_ = slots - 1;
        size_ = 0;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i] >= 0)
                set(keys[i], nodes[i]);
    }

    std::vector<uint64_t> keys_; // world hashes (the hash is mixed well already)
    std::vector<int> nodes_;     // -1: a free slot
    size_t mask_ = 0;
    size_t size_ = 0;
};

// Dijkstra's search over the worlds at the professor's decision points. A
// world is kept as a snapshot only while it is being expanded or children
// of it wait to be: a child is made again from its parent's snapshot and its
// one move when its turn comes, which holds far fewer snapshots than keeping
// one for every world still to expand.
class Search
{
public:
    Search(CLevel& level, CProfile& profile, const LabSearch& limits)
        : run_(level, profile, false), limits_(limits)
    {
        run_.DropUndoSteps();
    }

    LabSolveResult solve()
    {
        if (!playPrefix())
            return result_;
        if (!stepUntilReady(run_)) {
            if (!limits_.prefix.empty() && run_.GetOutcome() == RunOutcome::Exited)
                result_.startError = "the moves win the level themselves, at frame " + std::to_string(run_.GetFrame());
            return result_;
        }
        addNode(-1, 0, Cost{run_.GetSteps(), 0}, 0, worldKey());
        snapshots_[0] = newSnapshot();
        run_.Save(*snapshots_[0]);
        while (!open_.empty()) {
            const Open top = open_.top();
            if (stopRequested) {
                result_.interrupted = true;
                return finish(top.cost);
            }
            if (exit_.parent >= 0 && !(top.cost < exit_.cost))
                return finish(top.cost);
            if (limits_.fewerStepsThan > 0 && top.cost.steps >= limits_.fewerStepsThan)
                return finish(top.cost);
            open_.pop();
            if (!nodes_[static_cast<size_t>(top.node)].dead && !expand(top.node))
                return finish(top.cost);
        }
        return finish(Cost{});
    }

private:
    // Of lines alike in cost, the one reached first goes first: nodes are
    // numbered in the order they were reached.
    struct Open {
        Cost cost;
        int node;
        bool operator<(const Open& other) const // for a heap that gives the least first
        {
            if (cost < other.cost || other.cost < cost)
                return other.cost < cost;
            return node > other.node;
        }
    };

    Node& node(int index) { return nodes_[static_cast<size_t>(index)]; }

    // Plays the search's prefix; false (with the reason) when it cannot be.
    bool playPrefix()
    {
        std::string error;
        if (playMoveList(run_, limits_.prefix, nullptr, error))
            return true;
        result_.startError = error;
        return false;
    }

    // Puts the node's world back, from its parent's snapshot and its move.
    void materialise(int index)
    {
        const Node& made = node(index);
        run_.Restore(*snapshots_[static_cast<size_t>(made.parent)]);
        const int from = run_.GetFrame();
        if (made.key != 0)
            takeMove(run_, made.key, nullptr);
        while (run_.GetFrame() < made.endFrame)
            run_.Step();
        stepUntilReady(run_);
        result_.framesStepped += run_.GetFrame() - from;
        childDone(made.parent);
    }

    // One child of the node less waits; its snapshot goes once none does.
    void childDone(int parent)
    {
        if (--node(parent).waiting == 0 && parent != 0)
            dropSnapshot(parent);
    }

    // Tries every move from the node; false when the state limit is reached.
    bool expand(int index)
    {
        if (index != 0)
            materialise(index);
        if (node(index).cost.moves >= limits_.maxMoves)
            return true;
        ++result_.worldsExpanded;
        auto& kept = snapshots_[static_cast<size_t>(index)];
        if (!kept) {
            kept = newSnapshot();
            run_.Save(*kept);
        }
        const CLevelRun::Snapshot* snapshot = kept.get(); // the list grows as children are added
        bool asKept = true; // the world stands as the snapshot keeps it until the first move
        const std::vector<int> keys = candidateKeys(run_, limits_.moveSet);
        for (size_t k = 0; k < keys.size(); ++k) {
            if (!asKept)
                run_.Restore(*snapshot);
            asKept = false;
            if (keys[k] == SOLUTION_KEY_UP && k + 1 < keys.size() && keys[k + 1] == SOLUTION_KEY_DOWN &&
                climbLooksShut()) {
                if (upAndDownInert()) {
                    ++k;
                    continue;
                }
                run_.Restore(*snapshot);
            }
            if (!tryMove(index, keys[k]))
                return false;
        }
        run_.Restore(*snapshot);
        if (!tryMove(index, 0))
            return false;
        if (node(index).waiting == 0 && index != 0)
            dropSnapshot(index);
        return true;
    }

    // No ladder where the professor stands or below him: up and down are
    // then most likely both without effect. Only a guess of which way to
    // try them first.
    bool climbLooksShut()
    {
        const CElementAIProfessor* professor = run_.GetProfessor();
        return !CElementLadder::IsLadderAt(professor->x, professor->y) &&
               !CElementLadder::IsLadderAt(professor->x, professor->y + 1);
    }

    // Up and down pressed together from the node's world as it stands: true
    // when that changes nothing, which then stands for each of them tried
    // alone. The professor reads the two keys only to climb, up before down
    // (a climb that fails changes nothing), and, as he reads any direction
    // key, to leave his idle pose; the undo step a press keeps plays no part
    // in the world. So while neither climbs, holding both plays out frame
    // for frame as holding either alone, and if neither takes, neither alone
    // does. When one takes, each is played out alone.
    bool upAndDownInert()
    {
        const int from = run_.GetFrame();
        const bool taken = takeMove(run_, {SOLUTION_KEY_UP, SOLUTION_KEY_DOWN});
        result_.framesStepped += run_.GetFrame() - from;
        if (!taken) {
            result_.movesTried += 2;
            result_.movesWithoutEffect += 2;
        }
        return !taken;
    }

    // Plays the key (0: a wait) from the node's world as it stands and
    // reaches what it leads to; false when that is one world too many.
    bool tryMove(int index, int key)
    {
        const int from = run_.GetFrame();
        ++result_.movesTried;
        bool more = true;
        if (key != 0 ? takeMove(run_, key, nullptr) : waitForChange(run_) > 0)
            more = reach(index, key, run_.GetFrame());
        else
            ++result_.movesWithoutEffect;
        result_.framesStepped += run_.GetFrame() - from;
        return more;
    }

    // The world the move led to, once the professor is ready again; false
    // when it is one too many.
    bool reach(int parent, int key, int endFrame)
    {
        // A lost line is dropped at once: the deeper the search, the more
        // bots are awake and the more lines end in a catch whose animation
        // would otherwise be played out frame by frame.
        const bool ready = stepUntilReady(run_, true);
        // Waits in a row make one wait of the line.
        const Node& from = node(parent);
        const bool longerWait = key == 0 && from.parent >= 0 && from.key == 0;
        const Cost cost{run_.GetSteps(), from.cost.moves + (longerWait ? 0 : 1)};
        if (run_.GetOutcome() == RunOutcome::Exited) {
            const bool wanted = limits_.fewerStepsThan <= 0 || cost.steps < limits_.fewerStepsThan;
            if (wanted && (exit_.parent < 0 || cost < exit_.cost)) {
                exit_ = {parent, key, cost, endFrame};
                exitFrame_ = run_.GetFrame();
            }
            return true;
        }
        if (!ready)
            return true;
        const uint64_t world = worldKey();
        const int seen = best_.find(world);
        if (seen < 0 && static_cast<long>(best_.size()) >= limits_.maxStates) {
            result_.limitReached = true;
            return false;
        }
        if (seen >= 0 && !(cost < node(seen).cost)) {
            ++result_.movesToKnownWorlds;
            return true;
        }
        // The new child counts before the one it replaces is let go: both
        // may be children of the node under expansion, whose snapshot must
        // outlive its expansion.
        ++node(parent).waiting;
        if (seen >= 0) {
            Node& reached = node(seen);
            reached.dead = true; // reached more cheaply now
            childDone(reached.parent);
        }
        addNode(parent, key, cost, endFrame, world);
        return true;
    }

    // Snapshots are used again: a search takes and drops them all the time,
    // and one used before has its buffers at their size already.
    std::unique_ptr<CLevelRun::Snapshot> newSnapshot()
    {
        if (spare_.empty())
            return std::make_unique<CLevelRun::Snapshot>();
        std::unique_ptr<CLevelRun::Snapshot> snapshot = std::move(spare_.back());
        spare_.pop_back();
        return snapshot;
    }

    void dropSnapshot(int index)
    {
        std::unique_ptr<CLevelRun::Snapshot>& snapshot = snapshots_[static_cast<size_t>(index)];
        if (spare_.size() < SPARE_SNAPSHOTS)
            spare_.push_back(std::move(snapshot));
        snapshot.reset();
    }

    // The world as the search tells worlds apart: the ticks the professor has
    // stood still are left out. They only count toward an idle fidget, which
    // a player never waits for, and keeping them would make every turn on
    // the spot and every wait lead to a world never seen before.
    uint64_t worldKey()
    {
        CElementAIProfessor* professor = run_.GetProfessor();
        const int idleTicks = professor->idleTicks;
        professor->idleTicks = 0;
        const uint64_t key = run_.HashWorld();
        professor->idleTicks = idleTicks;
        return key;
    }

    void addNode(int parent, int key, Cost cost, int endFrame, uint64_t world)
    {
        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back({parent, key, cost, endFrame});
        snapshots_.emplace_back();
        best_.set(world, index);
        reachedSoFar = static_cast<long>(best_.size());
        open_.push({cost, index});
    }

    // The move that led to the node.
    LabMove moveOf(const Node& made)
    {
        if (made.key != 0)
            return {made.key, 0};
        return {0, made.endFrame - node(made.parent).endFrame};
    }

    // The result once the search stops with the cheapest line still open at
    // `frontier`.
    LabSolveResult finish(Cost frontier)
    {
        result_.statesExplored = static_cast<long>(best_.size());
        if (exit_.parent < 0) {
            result_.stepsRuledOut = frontier.steps;
            return result_;
        }
        result_.found = true;
        result_.steps = exit_.cost.steps;
        const bool cutShort = result_.limitReached || result_.interrupted;
        result_.stepsRuledOut = cutShort ? std::min(frontier.steps, result_.steps) : result_.steps;
        result_.frames = exitFrame_;
        std::vector<LabMove> line{moveOf(exit_)};
        for (int n = exit_.parent; node(n).parent >= 0; n = node(n).parent)
            line.push_back(moveOf(node(n)));
        // Waits in a row wait on alike: one wait of all their frames.
        for (auto move = line.rbegin(); move != line.rend(); ++move) {
            if (move->key == 0 && !result_.moves.empty() && result_.moves.back().key == 0)
                result_.moves.back().frames += move->frames;
            else
                result_.moves.push_back(*move);
        }
        return result_;
    }

    CLevelRun run_;
    LabSearch limits_;
    LabSolveResult result_;
    std::vector<Node> nodes_;
    std::vector<std::unique_ptr<CLevelRun::Snapshot>> snapshots_; // of the nodes whose children wait
    std::vector<std::unique_ptr<CLevelRun::Snapshot>> spare_;     // dropped, for the next ones
    WorldTable best_; // world hash -> its cheapest node
    std::priority_queue<Open> open_;
    Node exit_{-1, 0, {}, 0};
    int exitFrame_ = 0;
};

} // namespace

LabSolveResult solveLevel(CLevel& level, CProfile& profile, const LabSearch& search)
{
    return Search(level, profile, search).solve();
}

LabSolveResult solveLevel(CLevel& level, CProfile& profile, long maxStates, int maxMoves)
{
    LabSearch search;
    search.maxStates = maxStates;
    search.maxMoves = maxMoves;
    return solveLevel(level, profile, search);
}

int countSegments(const std::vector<LabMove>& moves)
{
    int segments = 0;
    int last = 0;
    for (const LabMove& move : moves) {
        if (move.key == 0)
            continue;
        if (move.key != last)
            ++segments;
        last = move.key;
    }
    return segments;
}

void requestStop() { stopRequested = 1; }
long statesReached() { return reachedSoFar; }
bool isStopRequested() { return stopRequested != 0; }
