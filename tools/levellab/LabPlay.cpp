/*
 * Runs a level without a window and drives it with short move scripts. parseMoves and formatMoves
 * convert between script text and LabMove lists. playMoveList plays each key move by calling
 * stepUntilReady and then holdKeys, which presses the key, steps until the world reacts and queues
 * the release, optionally recording ReplayKeys. prepareHeadlessWorld sets up SDL's dummy video and
 * the tutorial box pictures, and releaseHeadlessWorld gives them back. replaySolution, playMoves
 * and showBoard each build a fresh CLevelRun and step it until the level ends or a frame bound is
 * reached.
 */
#include "LabPlay.h"

#include "LabBoard.h"

#include "engine/Draw.h"
#include "engine/ImagesCached.h"
#include "engine/Log.h"
#include "levels/Profile.h"
#include "world/ElementAIProfessor.h"
#include "world/SolutionKeys.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

// Frames the lab waits for the professor to be ready for input again.
constexpr int READY_WAIT_LIMIT = 900;
// The tutorial markers' box pictures.
constexpr const char* TUTORIAL_BOXES[] = {"tutorial_small.png", "tutorial_big.png", "parchment_kids.png"};

// Frames a key is held for the world to take the move; a move that changes
// nothing in that time has no effect.
constexpr int TAKE_LIMIT = 8;

// Maps script letters to solution key codes; both parseMoves and formatMoves read this table, so a
// letter added here is both accepted and written.
struct MoveWord {
    const char* word;
    int key;
};
constexpr MoveWord MOVE_WORDS[] = {
    {"L", SOLUTION_KEY_LEFT}, {"R", SOLUTION_KEY_RIGHT}, {"U", SOLUTION_KEY_UP},
    {"D", SOLUTION_KEY_DOWN}, {"A", SOLUTION_KEY_ACTION},
};

// Returns nullptr for keys outside the table, such as power-up keys, which formatMoves then writes
// as a digit.
const char* wordOf(int key)
{
    for (const MoveWord& m : MOVE_WORDS)
        if (m.key == key)
            return m.word;
    return nullptr;
}

// Returns 0 for an empty solution, so replaySolution then runs only LAB_FRAMES_AFTER_KEYS frames.
int lastKeyFrame(const CLevel& level)
{
    int last = 0;
    for (const ReplayKey& key : level.GetSolution())
        last = std::max(last, static_cast<int>(key.frame));
    return last;
}

LabResult resultOf(const CLevelRun& run)
{
    LabResult result;
    result.outcome = run.GetOutcome();
    result.frame = run.GetFrame();
    result.steps = run.GetSteps();
    return result;
}

// Presses the keys (the professor being ready), holds them until the world
// has taken the move and queues their release. Holding them longer would
// start the next move of the same kind in the tick the first one ends. False
// when the move changed nothing.
bool holdKeys(CLevelRun& run, const int* pressed, size_t count, std::vector<ReplayKey>* keys)
{
    // The facing direction and the count of non-empty inventory slots are captured before the
    // press; a change in either counts as the move being taken.
    const CElementAIProfessor* professor = run.GetProfessor();
    const bool facing = professor->facingLeft;
    const int inventoryBefore = std::count_if(professor->inventory.begin(), professor->inventory.end(),
                                              [](int type) { return type != 0; });
    for (const int* key = pressed; key != pressed + count; ++key) {
        run.QueueKey(*key, false);
        if (keys)
            keys->push_back({run.GetFrame() + 1, *key, false});
    }
    bool taken = false;
    // Example: a move that makes the professor not ready at the third step ends the loop after
    // three steps; a move that changes none of the four signals runs all TAKE_LIMIT steps and
    // returns false.
    for (int i = 0; i < TAKE_LIMIT && !taken; ++i) {
        run.Step();
        const int inventory = std::count_if(professor->inventory.begin(), professor->inventory.end(),
                                            [](int type) { return type != 0; });
        taken = run.IsOver() || !run.IsProfessorReady() || professor->facingLeft != facing ||
                inventory != inventoryBefore;
    }
    // The releases are only queued, not stepped, so the caller's next Step plays them.
    for (const int* key = pressed; key != pressed + count; ++key) {
        run.QueueKey(*key, true);
        if (keys)
            keys->push_back({run.GetFrame() + 1, *key, true});
    }
    return taken;
}

} // namespace

bool parseMoves(const std::string& script, std::vector<LabMove>& moves, std::string& error)
{
    std::string text = script;
    // Commas become spaces, so "L,R" and "L R" parse alike.
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word == "wait") {
            std::string count;
            // Digits only and at most six of them keep stoi from overflowing; "wait 0" and a
            // trailing "wait" with no number are rejected.
            if (!(in >> count) || count.find_first_not_of("0123456789") != std::string::npos || count.size() > 6 ||
                std::stoi(count) < 1) {
                error = "'wait' needs a number of frames (1 to 999999)";
                return false;
            }
            moves.push_back({0, std::stoi(count)});
            continue;
        }
        std::string upper = word;
        // Letters match in any case, but "wait" is checked before this and only in lower case, so
        // "WAIT" is reported as an unknown move.
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        const MoveWord* found = nullptr;
        for (const MoveWord& m : MOVE_WORDS)
            if (upper == m.word)
                found = &m;
        if (found) {
            moves.push_back({found->key, 0});
        } else if (word.size() == 1 && word[0] >= '1' && word[0] <= '9') {
            // Digits pick power-up slots from one: "3" becomes SOLUTION_KEY_POWERUP_FIRST + 2.
            moves.push_back({SOLUTION_KEY_POWERUP_FIRST + (word[0] - '1'), 0});
        } else {
            error = "unknown move '" + word + "' (moves are L R U D A 1..9 and 'wait N')";
            return false;
        }
    }
    return true;
}

std::string formatMoves(const std::vector<LabMove>& moves)
{
    std::string text;
    for (const LabMove& move : moves) {
        if (!text.empty())
            text += ' ';
        // Inverse of parseMoves: a key of 0 becomes "wait N", and a power-up key becomes its
        // one-based digit again.
        if (move.key == 0)
            text += "wait " + std::to_string(move.frames);
        else if (const char* word = wordOf(move.key))
            text += word;
        else
            text += std::to_string(move.key - SOLUTION_KEY_POWERUP_FIRST + 1);
    }
    return text;
}

void prepareHeadlessWorld()
{
    initLogChannels(false);
    CElement::SetImagesCached(true);
    markImagesCached();
    // A tutorial marker copies its box picture when it is built; blank
    // stand-ins do (the lab draws no text). Pictures need a video mode:
    // SDL's dummy driver gives one without a window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The video mode is set only when SDL_Init succeeds; the box pictures are created either way.
    if (SDL_Init(SDL_INIT_VIDEO) == 0)
        SDL_SetVideoMode(8, 8, 32, SDL_SWSURFACE);
    for (const char* box : TUTORIAL_BOXES)
        CDraw::createImage(8, 8, box);
}

void releaseHeadlessWorld()
{
    // Releases the same three pictures that prepareHeadlessWorld created, then shuts SDL down.
    for (const char* box : TUTORIAL_BOXES)
        CDraw::releaseImage(box);
    SDL_Quit();
}

// Steps until the professor is ready for input; false when the level ends
// first or he never is.
bool stepUntilReady(CLevelRun& run, bool stopWhenLost)
{
    // Readiness is checked before each step, so a run that is already ready returns true without
    // stepping.
    for (int i = 0; i < READY_WAIT_LIMIT; ++i) {
        if (run.IsOver() || (stopWhenLost && (CElement::IsProfessorCaught() || CElement::IsProfessorSinged())))
            return false;
        if (run.IsProfessorReady())
            return true;
        run.Step();
    }
    return run.IsProfessorReady() && !run.IsOver();
}

// The single key is passed as a one-element array by taking its parameter's address.
bool takeMove(CLevelRun& run, int key, std::vector<ReplayKey>* keys) { return holdKeys(run, &key, 1, keys); }

bool takeMove(CLevelRun& run, const std::vector<int>& together)
{
    return holdKeys(run, together.data(), together.size(), nullptr);
}

LabResult replaySolution(CLevel& level, CProfile& profile)
{
    CLevelRun run(level, profile, true);
    const int last = lastKeyFrame(level);
    // Example: with the last key at frame 400, a run that never ends stops at frame 2200.
    while (!run.IsOver() && run.GetFrame() < last + LAB_FRAMES_AFTER_KEYS)
        run.Step();
    LabResult result = resultOf(run);
    result.lastKeyFrame = last;
    return result;
}

bool playMoveList(CLevelRun& run, const std::vector<LabMove>& moves, std::vector<ReplayKey>* keys, std::string& error)
{
    for (size_t i = 0; i < moves.size(); ++i) {
        const LabMove& move = moves[i];
        // Builds a label such as "move 3 (R)" for error messages.
        const std::string which = "move " + std::to_string(i + 1) + " (" + formatMoves({move}) + ")";
        if (move.key == 0) {
            // A wait needs no readiness; it stops early when the level ends, without an error.
            for (int f = 0; f < move.frames && !run.IsOver(); ++f)
                run.Step();
            continue;
        }
        if (!stepUntilReady(run)) {
            error = which + ": " +
                    (run.IsOver() ? std::string("the level is already over (") + runOutcomeName(run.GetOutcome()) + ")"
                                  : "the professor is not ready for input") +
                    " at frame " + std::to_string(run.GetFrame());
            return false;
        }
        if (!takeMove(run, move.key, keys)) {
            error = which + " has no effect at frame " + std::to_string(run.GetFrame());
            return false;
        }
    }
    return true;
}

bool playMoves(CLevel& level, CProfile& profile, const std::vector<LabMove>& moves, std::vector<ReplayKey>& keys,
               LabResult& result, std::string& error)
{
    CLevelRun run(level, profile, false);
    // Cleared so that the vector holds only this run's key records.
    keys.clear();
    if (!playMoveList(run, moves, &keys, error)) {
        error += "\n" + describeRun(run);
        return false;
    }
    // holdKeys pushes the releases last, so the final record gives the frame of the last release.
    const int last = keys.empty() ? 0 : keys.back().frame;
    while (!run.IsOver() && run.GetFrame() < last + LAB_FRAMES_AFTER_KEYS)
        run.Step();
    result = resultOf(run);
    result.lastKeyFrame = last;
    result.board = describeRun(run);
    return true;
}

std::string showBoard(CLevel& level, CProfile& profile, int frame)
{
    CLevelRun run(level, profile, true);
    while (run.GetFrame() < frame && !run.IsOver())
        run.Step();
    return describeRun(run);
}

std::string describeRun(const CLevelRun& run)
{
    // Produces a first line such as "frame 120, <outcome>, 7 steps", followed by the board as
    // drawBoard draws it.
    return "frame " + std::to_string(run.GetFrame()) + ", " + runOutcomeName(run.GetOutcome()) + ", " +
           std::to_string(run.GetSteps()) + " steps\n" + drawBoard();
}
