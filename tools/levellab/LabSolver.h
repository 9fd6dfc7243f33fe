#pragma once

#include "LabPlay.h"

#include <vector>

// The moves a search may make at a decision point.
enum class LabMoveSet {
    Every,     // the four directions, the action key, each power-up held, a wait
    WalkRight, // right, up, down, the action key, each power-up held, a wait
    WalkLeft,  // the same with left
};

struct LabSearch {
    long maxStates = 20000; // distinct worlds the search may reach
    int maxMoves = 200;     // moves on one line, waits included
    LabMoveSet moveSet = LabMoveSet::Every;
    // Played from the level's start before the search begins (a trap's
    // moves): the search goes on from where they leave the level, and its
    // steps count theirs too.
    std::vector<LabMove> prefix;
    // When above 0, only lines of fewer steps are looked for: the search
    // ends once every line under it is ruled out.
    int fewerStepsThan = 0;
};

// The search for the fewest steps, the score's own count: a move costs the
// steps the professor takes during it, so turning, the action key, a
// power-up and waiting may cost none. Of the lines with the fewest steps it
// finds one with the fewest moves. A wait lasts until the board (as
// drawBoard draws it) next changes, so every wait leads somewhere new.
struct LabSolveResult {
    bool found = false;
    std::vector<LabMove> moves;
    int steps = 0;
    int frames = 0;           // the exit frame
    long statesExplored = 0;  // worlds reached, up to the first solution or the end
    bool limitReached = false;
    bool interrupted = false; // a stop was requested (requestStop)
    int stepsRuledOut = 0;    // every line with fewer steps was tried
    std::string startError;   // the prefix could not be played, or won the level
    // What the worlds cost: a move tried (a key or a wait) is played out
    // whether it leads to a new world or to one reached already, so the
    // moves a new world takes say how much of the work finds nothing new.
    long worldsExpanded = 0;
    long movesTried = 0;         // keys and waits played from expanded worlds
    long movesWithoutEffect = 0; // of them: a key not taken, a wait on a world at rest
    long movesToKnownWorlds = 0; // of them: to a world reached already, and not more cheaply
    long framesStepped = 0;      // by the moves tried and by putting worlds back
};
LabSolveResult solveLevel(CLevel& level, CProfile& profile, const LabSearch& search);
// The whole move set.
LabSolveResult solveLevel(CLevel& level, CProfile& profile, long maxStates, int maxMoves);

// Move segments of a line: runs of the same move, waits left out, so
// "R R wait 9 R U U A R" has four.
int countSegments(const std::vector<LabMove>& moves);

// A search in progress ends at its next state, as interrupted. Safe to call
// from a signal handler.
void requestStop();
bool isStopRequested();
// Worlds the search under way (or the last one) has reached so far. Safe to
// call when memory has run out.
long statesReached();
