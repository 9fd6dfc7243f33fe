/*
 * Judges a built level by a list of checks, each giving a JudgeVerdict that passes or fails with a
 * line of detail. judgeLevel runs the requested checks in order, hands each one the same profile
 * and search limits, and stops with an interrupted verdict once a stop is requested. The idea,
 * trap and decoration checks read annotation lines from the level source, then replay the recorded
 * solution or search a copy of the level with something taken away or some moves played first. The
 * walk check searches with one-direction move sets, copies compares packed cell shapes with the
 * built-in levels over small shifts, and difficulty reports the shortest line a search finds.
 */
#include "LabJudge.h"

#include "levels/ElementCodes.h"
#include "levels/LevelSet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// compareShapes tries every shift from -4 to 4 columns and from -6 to 6 rows, so 9 × 13 = 117
// offsets.
constexpr int MAX_SHIFT_COLUMNS = 4;
constexpr int MAX_SHIFT_ROWS = 6;
// Kids-set indices 0 to 9 are exempt from the idea and walk checks.
constexpr int KIDS_WALK_EXEMPT = 10; // the first kids levels

// ---- The checks.

std::string describeSearch(const LabSolveResult& solved, const LabSearch& search)
{
    // stepsRuledOut is the count below which the search has shown that no line exists.
    if (solved.interrupted)
        return "interrupted after " + std::to_string(solved.statesExplored) + " states, no line under " +
               std::to_string(solved.stepsRuledOut) + " steps";
    // The search stopped at search.maxStates without a line.
    if (solved.limitReached)
        return "no solution within " + std::to_string(search.maxStates) + " states (none under " +
               std::to_string(solved.stepsRuledOut) + " steps)";
    // The search covered every state it could reach and found no line to the exit.
    return "no solution at all (" + std::to_string(solved.statesExplored) + " states)";
}

std::string describeLine(const LabSolveResult& solved)
{
    return std::to_string(solved.steps) + " steps: " + formatMoves(solved.moves);
}

// Always fails; a search cut short proves nothing either way.
JudgeVerdict interruptedVerdict(JudgeCheck check, const LabSolveResult& solved, const LabSearch& search)
{
    return {check, false, describeSearch(solved, search)};
}

// Each need is taken away from a fresh copy of the level. The check fails if the recorded solution
// still exits without it, or if a search finds any line. A search that stops at maxStates without
// a line counts as passing, and its detail says so.
JudgeVerdict checkIdea(const CLevel& level, const std::string& source, const std::string& fileName,
                       const BuiltInPlace& place, CProfile& profile, const LabSearch& search)
{
    std::vector<LevelNeed> needs;
    std::vector<std::string> errors;
    // Only the first reading error is reported.
    if (!readNeeds(source, fileName, needs, errors))
        return {JudgeCheck::Idea, false, errors.front()};
    // A level that names no need fails unless its built-in place is exempt.
    if (needs.empty()) {
        if (isExemptFromIdeaAndWalk(place))
            return {JudgeCheck::Idea, true, "exempt, and names no need"};
        return {JudgeCheck::Idea, false, "names nothing its idea needs (a \"# needs:\" line)"};
    }
    std::string passed;
    for (const LevelNeed& need : needs) {
        CLevel without = level;
        std::string error;
        if (!takeAway(without, need, error))
            return {JudgeCheck::Idea, false, error};
        // The replay runs before the search and only when a solution is recorded.
        if (!without.GetSolution().empty()) {
            const LabResult replayed = replaySolution(without, profile);
            if (replayed.outcome == RunOutcome::Exited)
                return {JudgeCheck::Idea, false,
                        "the recorded solution still exits without " + need.text + ", at frame " +
                            std::to_string(replayed.frame) + " in " + std::to_string(replayed.steps) + " steps"};
        }
        const LabSolveResult solved = solveLevel(without, profile, search);
        if (solved.interrupted)
            return interruptedVerdict(JudgeCheck::Idea, solved, search);
        if (solved.found)
            return {JudgeCheck::Idea, false, "solvable without " + need.text + ": " + describeLine(solved)};
        passed += (passed.empty() ? "" : "; ") + std::string("without ") + need.text + ", " +
                  describeSearch(solved, search);
    }
    return {JudgeCheck::Idea, true, passed};
}

// search is taken by value so that moveSet can be set for each direction without changing the
// caller's limits.
JudgeVerdict checkWalk(const CLevel& level, const BuiltInPlace& place, CProfile& profile, LabSearch search)
{
    if (isExemptFromIdeaAndWalk(place))
        return {JudgeCheck::Walk, true, "exempt"};
    // A walk is a walk whichever way it goes, and climbing is no decision:
    // the level is walked right, then left, each with the ladders up and down.
    std::string passed;
    const std::pair<LabMoveSet, const char*> ways[] = {{LabMoveSet::WalkRight, "right"},
                                                       {LabMoveSet::WalkLeft, "left"}};
    for (const auto& [moveSet, way] : ways) {
        // Each pass of the loop overwrites the move set before searching.
        search.moveSet = moveSet;
        CLevel copy = level;
        const LabSolveResult solved = solveLevel(copy, profile, search);
        if (solved.interrupted)
            return interruptedVerdict(JudgeCheck::Walk, solved, search);
        const std::string keys = std::string(way) + ", up, down, action, power-ups and waits";
        if (solved.found)
            return {JudgeCheck::Walk, false, "solvable with " + keys + ": " + describeLine(solved)};
        // The detail reads "not by right...; nor by left...", one clause per direction searched.
        passed += (passed.empty() ? "not by " : "; nor by ") + keys + ": " + describeSearch(solved, search);
    }
    return {JudgeCheck::Walk, true, passed};
}

// idea.line of 0 means that no idea line was read. The kinds are joined with '+', so kinds heat
// and ice with sentence S give "heat+ice: S".
JudgeVerdict checkIdeaLine(const std::string& source, const std::string& fileName)
{
    LevelIdea idea;
    std::string error;
    if (!readIdea(source, fileName, idea, error))
        return {JudgeCheck::IdeaLine, false, error};
    if (idea.line == 0)
        return {JudgeCheck::IdeaLine, false, "states no idea (a \"# idea: KIND[+KIND...]: one sentence.\" line)"};
    std::string kinds;
    for (const std::string& kind : idea.kinds)
        kinds += (kinds.empty() ? "" : "+") + kind;
    return {JudgeCheck::IdeaLine, true, kinds + ": " + idea.sentence};
}

// Each trap's moves are played from the start; the level must then be lost
// for good: a search from where they leave it finds no way to the exit.
JudgeVerdict checkTrap(const CLevel& level, const std::string& source, const std::string& fileName,
                       CProfile& profile, LabSearch search)
{
    // search is taken by value, and each trap's moves become its prefix in turn.
    std::vector<LevelTrap> traps;
    std::vector<std::string> errors;
    if (!readTraps(source, fileName, traps, errors))
        return {JudgeCheck::Trap, false, errors.front()};
    if (traps.empty())
        return {JudgeCheck::Trap, true, "names no trap"};
    std::string passed;
    for (const LevelTrap& trap : traps) {
        search.prefix = trap.moves;
        CLevel copy = level;
        const LabSolveResult solved = solveLevel(copy, profile, search);
        const std::string which = fileName + ":" + std::to_string(trap.line) + ": the trap " + trap.text;
        // startError is set when the trap's moves cannot be played from the start; this is checked
        // before any search result.
        if (!solved.startError.empty())
            return {JudgeCheck::Trap, false, which + " cannot be played: " + solved.startError};
        if (solved.interrupted)
            return interruptedVerdict(JudgeCheck::Trap, solved, search);
        if (solved.found)
            return {JudgeCheck::Trap, false, which + " does not lose the level: going on with " +
                                                 formatMoves(solved.moves) + " wins it, in " +
                                                 std::to_string(solved.steps) + " steps in all"};
        passed += (passed.empty() ? "after " : "; after ") + trap.text + ", " + describeSearch(solved, search);
    }
    return {JudgeCheck::Trap, true, passed};
}

// ---- Decoration: an element the level is as good without.

// The fewest steps lie between low and high.
struct StepRange {
    // low is the step count below which lines are ruled out, and high is the step count of the
    // shortest line known.
    int low = 0;
    int high = 0;
};

// The fewest steps of a level whose recorded solution exits in `recorded`
// steps, from a search for lines of fewer; with `interrupted` set when a
// stop cut it short.
StepRange fewestSteps(const CLevel& level, CProfile& profile, LabSearch search, int recorded, bool& interrupted)
{
    // Only lines shorter than the recording are sought, so the recording itself bounds high.
    search.fewerStepsThan = recorded;
    CLevel copy = level;
    const LabSolveResult solved = solveLevel(copy, profile, search);
    interrupted = solved.interrupted;
    // Recorded 40: a 35-step line found, with lines under 33 ruled out, gives {33, 35}.
    if (solved.found)
        return {solved.stepsRuledOut, solved.steps};
    // Recorded 40 with lines under 30 ruled out before the limit gives {30, 40}; min keeps low
    // from passing the recording.
    if (solved.limitReached || solved.interrupted)
        return {std::min(solved.stepsRuledOut, recorded), recorded};
    return {recorded, recorded}; // every line under the recorded one ruled out
}

std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : ", ") + word;
    return text;
}

// Interrupted means that a stop cut a search short, and the whole decoration check then ends.
enum class Weight { Needed, Decoration, Undecided, Interrupted };

// Weighs elements of a level: taken away as its need would be, an element
// must cost the recorded solution its exit in its steps or change the
// level's fewest steps. Where the replay still exits alike, a search for a
// line of fewer steps than the recording decides, in the level (once) and
// in the level without the element; an element whose fewest steps the
// searches cannot pin down is undecided.
class DecorationScale
{
public:
    // Holds references, so the level, profile and search must outlive the scale.
    DecorationScale(const CLevel& level, CProfile& profile, const LabSearch& search, int recordedSteps)
        : level_(level), profile_(profile), search_(search), recordedSteps_(recordedSteps)
    {
    }

    Weight weigh(const LevelNeed& element)
    {
        // The result of takeAway is not checked, and its error text is not used.
        CLevel without = level_;
        std::string error;
        takeAway(without, element, error);
        const LabResult replay = replaySolution(without, profile_);
        // An element whose absence breaks the replay, or changes its step count, is needed without
        // any search.
        if (replay.outcome != RunOutcome::Exited || replay.steps != recordedSteps_)
            return Weight::Needed;
        bool interrupted = false;
        // The level's own range is searched lazily, only for the first element whose replay
        // survives, and then it is kept; a low of -1 marks it as not yet searched.
        if (original_.low < 0)
            original_ = fewestSteps(level_, profile_, search_, recordedSteps_, interrupted);
        // If the level's own search was interrupted, the second search is skipped and Interrupted
        // is returned.
        const StepRange after =
            interrupted ? StepRange{} : fewestSteps(without, profile_, search_, recordedSteps_, interrupted);
        if (interrupted)
            return Weight::Interrupted;
        // Disjoint ranges show that the fewest steps changed: original {40,40} and after {30,35}
        // give 35 < 40, so the element is needed.
        if (after.high < original_.low || original_.high < after.low)
            return Weight::Needed;
        // Decoration requires both ranges to be single values and equal. Overlapping but loose
        // ranges, such as {38,40} twice, stay undecided.
        const bool pinned = original_.low == original_.high && after.low == after.high;
        return pinned && after.low == original_.low ? Weight::Decoration : Weight::Undecided;
    }

private:
    const CLevel& level_;
    CProfile& profile_;
    const LabSearch& search_;
    int recordedSteps_;
    // The sentinel -1 is the state before the first search.
    StepRange original_{-1, -1}; // the level's own fewest steps, once searched
};

// Every element of the level is weighed. Scenery lines from the source say which elements the
// author considers decoration, and namedBy matches an element to such a line.
JudgeVerdict checkDecoration(const CLevel& level, const std::string& source, const std::string& fileName,
                             CProfile& profile, const LabSearch& search)
{
    std::vector<LevelNeed> scenery;
    std::vector<std::string> errors;
    if (!readScenery(source, fileName, level, scenery, errors))
        return {JudgeCheck::Decoration, false, errors.front()};
    CLevel replayed = level;
    // An empty recorded solution gives a default LabResult instead of a replay.
    const LabResult recorded = level.GetSolution().empty() ? LabResult{} : replaySolution(replayed, profile);
    if (recorded.outcome != RunOutcome::Exited)
        return {JudgeCheck::Decoration, false, "needs a recorded solution that reaches the exit"};
    DecorationScale scale(level, profile, search, recorded.steps);
    const std::vector<LevelNeed> elements = levelElements(level);
    std::vector<std::string> decoration, listed, wronglyListed, undecided;
    for (const LevelNeed& element : elements) {
        const Weight weight = scale.weigh(element);
        if (weight == Weight::Interrupted)
            return {JudgeCheck::Decoration, false, "interrupted while weighing " + element.text};
        const bool isListed = std::any_of(scenery.begin(), scenery.end(),
                                          [&element](const LevelNeed& line) { return namedBy(element, line); });
        // A listed element that turns out to be needed is wrongly listed. A listed element that is
        // decoration or undecided counts as scenery. An unlisted needed element is not reported.
        if (isListed)
            (weight == Weight::Needed ? wronglyListed : listed).push_back(element.text);
        else if (weight != Weight::Needed)
            (weight == Weight::Decoration ? decoration : undecided).push_back(element.text);
    }
    std::string detail = std::to_string(elements.size()) + (elements.size() == 1 ? " element" : " elements");
    if (!decoration.empty())
        detail += "; decoration (the recorded " + std::to_string(recorded.steps) +
                  " steps still exit without it, and the fewest steps stay): " + joined(decoration);
    if (!wronglyListed.empty())
        detail += "; listed as scenery but needed: " + joined(wronglyListed);
    if (!listed.empty())
        detail += "; scenery: " + joined(listed);
    if (!undecided.empty())
        detail += "; undecided (lines under " + std::to_string(recorded.steps) + " steps not ruled out within " +
                  std::to_string(search.maxStates) + " states): " + joined(undecided);
    // Undecided elements appear in the detail but never fail the check. Only unlisted decoration
    // or wrongly listed scenery fails it.
    return {JudgeCheck::Decoration, decoration.empty() && wronglyListed.empty(), detail};
}

// Fails when no built-ins are given. The level's own name is skipped, so a built-in is not
// compared with itself. It passes when even the closest shape differs by at least NEAR_COPY_SHARE.
JudgeVerdict checkCopies(const std::string& name, const CLevel& level, const std::vector<LevelShape>* builtIns)
{
    if (!builtIns || builtIns->empty())
        return {JudgeCheck::Copies, false, "no built-in levels to compare with"};
    const LevelShape shape = shapeOf(name, level);
    ShapeMatch closest;
    std::string closestName;
    for (const LevelShape& other : *builtIns) {
        if (other.name == name)
            continue;
        const ShapeMatch match = compareShapes(shape, other);
        if (match.differ < closest.differ) {
            closest = match;
            closestName = other.name;
        }
    }
    // snprintf cuts the text at 159 characters if the closest name is long.
    char text[160];
    // A differ of 0.25 prints as "25 %".
    std::snprintf(text, sizeof text, "closest %s shifted %d,%d: %.0f %% of cells differ", closestName.c_str(),
                  closest.dx, closest.dy, 100 * closest.differ);
    return {JudgeCheck::Copies, closest.differ >= NEAR_COPY_SHARE, text};
}

// With no line found, it passes only when the search reached its limit without being interrupted.
// A search that covers every state without finding a line fails.
JudgeVerdict checkDifficulty(const CLevel& level, CProfile& profile, const LabSearch& search)
{
    CLevel copy = level;
    const LabSolveResult solved = solveLevel(copy, profile, search);
    if (solved.interrupted || !solved.found)
        return {JudgeCheck::Difficulty, !solved.interrupted && solved.limitReached, describeSearch(solved, search)};
    std::string detail = std::to_string(solved.steps) + " steps, " + std::to_string(countSegments(solved.moves)) +
                         " segments, " + std::to_string(solved.statesExplored) + " states, " +
                         std::to_string(solved.moves.size()) + " moves, " + std::to_string(solved.frames) +
                         " frames: " + formatMoves(solved.moves);
    // found together with limitReached means that a line exists but shorter ones were not all
    // ruled out.
    if (solved.limitReached)
        detail += " (the fewest steps not proven within " + std::to_string(search.maxStates) + " states)";
    return {JudgeCheck::Difficulty, true, detail};
}

} // namespace

// Accepts exactly six characters: a prefix from PREFIXES followed by three digits. "adv012" gives
// set 1 (the prefix's position) and index 11, if 12 is within that set's size. Anything else,
// including number 000, returns a default BuiltInPlace.
BuiltInPlace builtInPlaceOf(const std::string& name)
{
    static const char* const PREFIXES[LEVEL_SET_COUNT] = {"reg", "adv", "kid"};
    BuiltInPlace place;
    // Checking that the last three characters are digits lets stoi read them without failing.
    if (name.size() != 6 || name.find_first_not_of("0123456789", 3) != std::string::npos)
        return place;
    for (int set = 0; set < LEVEL_SET_COUNT; ++set) {
        const int number = std::stoi(name.substr(3));
        if (name.compare(0, 3, PREFIXES[set]) == 0 && number >= 1 && number <= LEVEL_SET_SIZES[set])
            return {set, number - 1};
    }
    return place;
}

// Exempt are tutorial levels, the first regular level and the first ten kids levels.
bool isExemptFromIdeaAndWalk(const BuiltInPlace& place)
{
    return CLevelSet::isTutorialLevel(place.set, place.index) || (place.set == LEVELSET_REGULAR && place.index == 0) ||
           (place.set == LEVELSET_KIDS && place.index < KIDS_WALK_EXEMPT);
}

// Each occupied cell packs its tile into the upper 32 bits, its ladder into the next 16 bits, and
// its modifier below that. A cell with neither tile nor ladder stays 0, so any modifier on it is
// ignored, and compareShapes treats 0 as empty.
LevelShape shapeOf(const std::string& name, const CLevel& level)
{
    LevelShape shape;
    shape.name = name;
    for (int x = 0; x < BOARD_COLUMNS; ++x)
        for (int y = 0; y < BOARD_ROWS; ++y) {
            const ElementCode tile = level.GetTile(x, y);
            const ElementCode ladder = level.GetLadder(x, y);
            if (tile == EC_NONE && ladder == EC_NONE)
                continue;
            shape.cells[static_cast<size_t>(cellIndex(x, y))] =
                (static_cast<int64_t>(tile) << 32) | (static_cast<int64_t>(ladder) << 16) | level.GetModifier(x, y);
        }
    return shape;
}

// differ is the share of the union of filled cells that do not match exactly under a shift. The
// lowest share over all shifts is kept.
ShapeMatch compareShapes(const LevelShape& a, const LevelShape& b)
{
    std::vector<int> filledA, filledB;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (a.cells[static_cast<size_t>(i)])
            filledA.push_back(i);
        if (b.cells[static_cast<size_t>(i)])
            filledB.push_back(i);
    }
    ShapeMatch best;
    for (int dx = -MAX_SHIFT_COLUMNS; dx <= MAX_SHIFT_COLUMNS; ++dx)
        for (int dy = -MAX_SHIFT_ROWS; dy <= MAX_SHIFT_ROWS; ++dy) {
            // b's cell (x, y) is compared with a's cell (x + dx, y + dy).
            int same = 0, overlap = 0; // cells filled in both: alike, and alike or not
            for (int i : filledB) {
                // The index is split into a column and a row as i / BOARD_ROWS and i % BOARD_ROWS,
                // then shifted.
                const int x = i / BOARD_ROWS + dx, y = i % BOARD_ROWS + dy;
                // Cells shifted off the board count as empty in a.
                const int64_t there = isOnBoard(x, y) ? a.cells[static_cast<size_t>(cellIndex(x, y))] : 0;
                overlap += there != 0;
                // A match needs equal packed values, and b's cell is never 0, so only cells filled
                // in both shapes can match.
                same += there == b.cells[static_cast<size_t>(i)];
            }
            // Example: 10 filled in a, 8 in b, 6 overlapping and 5 of them alike gives a union of
            // 12 and a differ of 7/12, about 0.58.
            const int unionSize = static_cast<int>(filledA.size() + filledB.size()) - overlap;
            // Two empty shapes leave best at its default.
            if (unionSize == 0)
                continue;
            const double differ = static_cast<double>(unionSize - same) / unionSize;
            // Ties go to the smaller shift in columns plus rows. Among equal distances the first
            // one tried is kept, because the comparison is strict.
            if (differ < best.differ || (differ == best.differ && std::abs(dx) + std::abs(dy) <
                                                                        std::abs(best.dx) + std::abs(best.dy)))
                best = {differ, dx, dy};
        }
    return best;
}

bool JudgeReport::Failed() const
{
    // Any failing verdict or an interruption makes the report fail.
    return interrupted || std::any_of(verdicts.begin(), verdicts.end(), [](const JudgeVerdict& v) { return !v.passed; });
}

const char* checkName(JudgeCheck check)
{
    switch (check) {
    case JudgeCheck::Idea: return "idea";
    case JudgeCheck::IdeaLine: return "idea-line";
    case JudgeCheck::Walk: return "walk";
    case JudgeCheck::Trap: return "trap";
    case JudgeCheck::Decoration: return "decoration";
    case JudgeCheck::Copies: return "copies";
    case JudgeCheck::Difficulty: return "difficulty";
    }
    // Reached only for a value that is not one of the cases above.
    return "";
}

// Names are split at commas and must match exactly, so "idea, walk" fails on " walk". An empty
// name between commas fails, and so does an empty list. Repeated names are kept, so that check
// runs twice.
bool readCheckNames(const std::string& list, std::vector<JudgeCheck>& checks)
{
    checks.clear();
    std::istringstream in(list);
    for (std::string word; std::getline(in, word, ',');) {
        bool known = false;
        for (JudgeCheck check : ALL_CHECKS)
            if (word == checkName(check)) {
                checks.push_back(check);
                known = true;
            }
        if (!known)
            return false;
    }
    return !checks.empty();
}

// The walk check gets its own state limit when walkMaxStates is positive; every other check uses
// options.search.
JudgeReport judgeLevel(const std::string& name, const CLevel& level, const std::string& source,
                       const std::string& fileName, CProfile& profile, const JudgeOptions& options)
{
    JudgeReport report;
    report.name = name;
    const BuiltInPlace place = builtInPlaceOf(name);
    LabSearch walkSearch = options.search;
    if (options.walkMaxStates > 0)
        walkSearch.maxStates = options.walkMaxStates;
    for (JudgeCheck check : options.checks) {
        // The stop is checked before each check starts.
        if (isStopRequested()) {
            // The check the stop came before is reported as a search cut
            // short at once, so the report always says where it stopped.
            LabSolveResult notStarted;
            notStarted.interrupted = true;
            report.verdicts.push_back(interruptedVerdict(check, notStarted, options.search));
            report.interrupted = true;
            break;
        }
        switch (check) {
        case JudgeCheck::Idea:
            report.verdicts.push_back(checkIdea(level, source, fileName, place, profile, options.search));
            break;
        case JudgeCheck::IdeaLine: report.verdicts.push_back(checkIdeaLine(source, fileName)); break;
        case JudgeCheck::Walk: report.verdicts.push_back(checkWalk(level, place, profile, walkSearch)); break;
        case JudgeCheck::Trap:
            report.verdicts.push_back(checkTrap(level, source, fileName, profile, options.search));
            break;
        case JudgeCheck::Decoration:
            report.verdicts.push_back(checkDecoration(level, source, fileName, profile, options.search));
            break;
        case JudgeCheck::Copies: report.verdicts.push_back(checkCopies(name, level, options.builtIns)); break;
        case JudgeCheck::Difficulty: report.verdicts.push_back(checkDifficulty(level, profile, options.search)); break;
        }
        // A stop that arrives during a check keeps that check's verdict. The next pass of the loop
        // then adds a not-started verdict and breaks.
        report.interrupted = report.interrupted || isStopRequested();
    }
    return report;
}
