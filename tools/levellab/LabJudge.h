#pragma once

#include "LabNotes.h"
#include "LabSolver.h"

#include <array>
#include <string>
#include <vector>

// Where a built-in level belongs, from its name ("reg020": the regular set,
// index 19); set -1 for any other name.
struct BuiltInPlace {
    int set = -1;
    int index = -1;
};
BuiltInPlace builtInPlaceOf(const std::string& name);
// Tutorials, the game's first level (its one lesson: the exit may lie
// behind you) and the first ten kids levels need not hold an idea of their
// own and may be walked.
bool isExemptFromIdeaAndWalk(const BuiltInPlace& place);

// A level's cells as the near-copy check compares them (tile, ladder and
// modifier in one number, 0 for an empty cell).
struct LevelShape {
    std::string name;
    std::array<int64_t, BOARD_CELLS> cells{};
};
LevelShape shapeOf(const std::string& name, const CLevel& level);
// The other level's cells shifted by up to 4 columns and 6 rows against
// this one's: the least share of cells, of those filled in either, that
// differ, and the shift that gives it.
struct ShapeMatch {
    double differ = 1.0;
    int dx = 0;
    int dy = 0;
};
ShapeMatch compareShapes(const LevelShape& a, const LevelShape& b);
// Levels closer than this are near-copies.
constexpr double NEAR_COPY_SHARE = 0.25;

// ---- The judge.

enum class JudgeCheck { IdeaLine, Idea, Walk, Trap, Decoration, Copies, Difficulty };
// Every check, in the order the judge makes them by default.
constexpr JudgeCheck ALL_CHECKS[] = {JudgeCheck::IdeaLine, JudgeCheck::Idea,   JudgeCheck::Walk,
                                     JudgeCheck::Trap,     JudgeCheck::Decoration, JudgeCheck::Copies,
                                     JudgeCheck::Difficulty};

struct JudgeOptions {
    LabSearch search;                        // the limits of each search
    long walkMaxStates = 0;                  // the walk searches' own limit, when above 0
    std::vector<JudgeCheck> checks;          // in this order
    const std::vector<LevelShape>* builtIns; // for near-copies
};

struct JudgeVerdict {
    JudgeCheck check;
    bool passed = true;
    std::string detail;
};

struct JudgeReport {
    std::string name;
    std::vector<JudgeVerdict> verdicts; // one per check made
    bool interrupted = false;           // a stop was requested during the checks
    bool Failed() const;
};

const char* checkName(JudgeCheck check);
// "idea,walk" and the like; false on a name that is not a check's.
bool readCheckNames(const std::string& list, std::vector<JudgeCheck>& checks);

// Judges one level: its name (the file's, without folder and extension),
// the level and its source text ("" for a level file, which has no needs).
JudgeReport judgeLevel(const std::string& name, const CLevel& level, const std::string& source,
                       const std::string& fileName, CProfile& profile, const JudgeOptions& options);
