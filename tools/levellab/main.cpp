// levellab: replays, records, solves and shows levels headless, on the
// game's own world and level building. See README "Designing a level".
#include "LabJudge.h"
#include "LabPlay.h"
#include "LabSolver.h"

#include "levels/Level.h"
#include "levels/LevelSet.h"
#include "levels/LevelSource.h"
#include "levels/Profile.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Search limits for solve and judge when no --max-states or --max-moves is given; readSearchOption
// overwrites them field by field.
constexpr long DEFAULT_MAX_STATES = 20000;
constexpr int DEFAULT_MAX_MOVES = 200;

// Prints to stderr and returns 2, so a caller can return its value straight away as the exit
// status of a malformed command line; main's status also starts at 2.
int usage()
{
    std::cerr << "usage:\n"
                 "  levellab check FILES...            replay each level's solution (sources, .lvl files)\n"
                 "  levellab check --built-in [ARCHIVE] [--require-solutions SET,...]\n"
                 "                                     every level of the built-in archive (the build's by\n"
                 "                                     default); in the sets named (regular, advanced, kids), a\n"
                 "                                     level without a solution fails too\n"
                 "  levellab record SOURCE MOVES...    record a move script (L R U D A 1..9 'wait N') into SOURCE\n"
                 "  levellab solve LEVEL [--max-states N] [--max-moves M]\n"
                 "                                     the fewest steps, then the fewest moves\n"
                 "  levellab show LEVEL [--frame N]    the board at a frame of the solution\n"
                 "  levellab judge [--checks idea-line,idea,walk,trap,decoration,copies,difficulty]\n"
                 "                 [--max-states N] [--max-moves M] [--walk-states N] [--archive ARCHIVE]\n"
                 "                 [--known-failures FILE] LEVELS...\n"
                 "                                     whether each level states and needs its idea, is more\n"
                 "                                     than a walk, is lost after its traps, holds no\n"
                 "                                     decoration it does not list, is no near-copy of a\n"
                 "                                     built-in level, and how hard it is; with FILE, fails\n"
                 "                                     only on a check whose listing there is wrong\n";
    return 2;
}

bool endsWith(const std::string& s, const std::string& end)
{
    // The size test comes first so the subtraction cannot wrap for an ending longer than the
    // string; endsWith("a.lvl", ".lvl") compares from index 1.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A level's name from its path: no folder, no extension.
std::string levelName(const std::string& path)
{
    // With no '/' find_last_of gives npos, and npos + 1 wraps to 0, so a bare file name is kept
    // whole; "levels/ice.src" gives "ice.src" here.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    // With no '.' substr(0, npos) keeps the whole name, so "ice" stays "ice" while "ice.src"
    // becomes "ice".
    return file.substr(0, file.find_last_of('.'));
}

bool readFile(const std::string& path, std::string& text)
{
    // Binary mode keeps the bytes unchanged; false only when the file cannot be opened, and text
    // is left untouched then.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// A level source, or a level file when the name ends in ".lvl".
bool loadLevel(const std::string& path, CLevel& level, std::string& error)
{
    std::string text;
    if (!readFile(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    // A level file is handed to LoadBytes with its bare file name, without the folder; any other
    // path is compiled as a source.
    if (endsWith(path, ".lvl")) {
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (!level.LoadBytes(name.c_str(), reinterpret_cast<const unsigned char*>(text.data()), text.size())) {
            error = path + ": not a level file, or a damaged one";
            return false;
        }
        return true;
    }
    std::vector<std::string> errors, warnings;
    if (!compileLevelSource(text, path, level, errors, &warnings)) {
        // Cleared first so the newline separator is put only between errors; all errors come back
        // in one string for the caller to print.
        error.clear();
        for (const std::string& e : errors)
            error += (error.empty() ? "" : "\n") + e;
        return false;
    }
    // Warnings are printed but never fail the load.
    for (const std::string& w : warnings)
        std::cerr << "warning: " << w << '\n';
    return true;
}

// ---- check

struct CheckRow {
    std::string name;
    // runOutcomeName of the replay's outcome, or "-" when nothing was replayed.
    std::string outcome;
    // frame and steps stay 0 for a level without a solution or one that cannot be read.
    int frame = 0;
    int steps = 0;
    std::string verdict; // "ok", "no solution", "FAIL"
    // Explains a FAIL; printTable prints all notes after the whole table.
    std::string note;
};

// A level without a recorded solution is not replayed and gets "no solution"; otherwise the
// solution is replayed and only an Exited outcome is "ok".
CheckRow checkOne(const std::string& name, CLevel& level, CProfile& profile)
{
    CheckRow row;
    row.name = name;
    if (level.GetSolution().empty()) {
        row.outcome = "-";
        row.verdict = "no solution";
        return row;
    }
    const LabResult result = replaySolution(level, profile);
    row.outcome = runOutcomeName(result.outcome);
    row.frame = result.frame;
    row.steps = result.steps;
    if (result.outcome == RunOutcome::Exited) {
        row.verdict = "ok";
    } else {
        row.verdict = "FAIL";
        // Running means the keys ran out before the exit, so the note gives the last key's frame
        // too; any other outcome is named as the professor's state at that frame.
        row.note = result.outcome == RunOutcome::Running
                       ? "the solution stops short: still running at frame " + std::to_string(result.frame) +
                             " (last key at frame " + std::to_string(result.lastKeyFrame) + ")"
                       : std::string("the professor is ") + row.outcome + " at frame " + std::to_string(result.frame);
    }
    return row;
}

int printTable(const std::vector<CheckRow>& rows)
{
    int failed = 0, unsolved = 0, passed = 0;
    // printf pads but does not cut, so a name longer than 28 characters pushes its row out of line
    // instead of being shortened.
    std::printf("%-28s %-15s %8s %7s  %s\n", "level", "outcome", "frame", "steps", "result");
    for (const CheckRow& row : rows) {
        std::printf("%-28s %-15s %8d %7d  %s\n", row.name.c_str(), row.outcome.c_str(), row.frame, row.steps,
                    row.verdict.c_str());
        if (row.verdict == "FAIL")
            ++failed;
        else if (row.verdict == "no solution")
            ++unsolved;
        else if (row.verdict == "ok")
            ++passed;
    }
    for (const CheckRow& row : rows)
        if (!row.note.empty())
            std::printf("%s: %s: %s\n", row.name.c_str(), row.verdict.c_str(), row.note.c_str());
    std::printf("%d exited, %d without a solution, %d failed\n", passed, unsolved, failed);
    // Only FAIL rows make the status 1; levels without a solution are counted but do not fail the
    // check.
    return failed == 0 ? 0 : 1;
}

// The sets named in a comma-separated list ("regular,kids"); false on a
// name that is not a set's.
bool readSetNames(const std::string& list, bool (&named)[LEVEL_SET_COUNT])
{
    // A name's position in NAMES is the index it marks in named, so "advanced" sets named[1].
    static const char* const NAMES[LEVEL_SET_COUNT] = {"regular", "advanced", "kids"};
    std::istringstream in(list);
    // Splitting on ',': an empty word, as in "regular,,kids", matches no name and fails; an empty
    // list runs no iteration and returns true with nothing marked. named is never reset, so
    // repeated lists add up.
    for (std::string word; std::getline(in, word, ',');) {
        const auto found = std::find(std::begin(NAMES), std::end(NAMES), word);
        if (found == std::end(NAMES))
            return false;
        named[found - std::begin(NAMES)] = true;
    }
    return true;
}

// Reads the archive, checks every level of every set, and frees the sets before printing, so the
// rows must hold copies of everything the table needs.
int checkBuiltIn(const std::string& archive, const bool (&solutionRequired)[LEVEL_SET_COUNT], CProfile& profile)
{
    std::string error;
    if (!CLevelSet::readArchive(archive, error)) {
        std::cerr << archive << ": " << error << '\n';
        return 1;
    }
    std::vector<CheckRow> rows;
    for (int set = 0; set < LEVEL_SET_COUNT; ++set) {
        CLevelSet* levels = CLevelSet::getSet(set);
        // A set that getSet returns as null is skipped.
        for (int i = 0; levels && i < levels->getLevelCount(); ++i) {
            CLevel& level = *levels->selectLevel(i);
            rows.push_back(checkOne(level.GetFilename(), level, profile));
            // In a set whose solutions are required, "no solution" becomes FAIL so printTable
            // counts it among the failures.
            if (solutionRequired[set] && rows.back().verdict == "no solution") {
                rows.back().verdict = "FAIL";
                rows.back().note = "a built-in level of this set must carry a recorded solution";
            }
        }
    }
    CLevelSet::freeAll();
    return printTable(rows);
}

int check(const std::vector<std::string>& args, CProfile& profile)
{
    if (args.empty())
        return usage();
    if (args[0] == "--built-in") {
        // Any argument other than --require-solutions replaces the archive, so the last one given
        // wins.
        std::string archive = LEVELLAB_ARCHIVE;
        bool solutionRequired[LEVEL_SET_COUNT] = {};
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--require-solutions") {
                // ++i consumes the list that follows; a missing or unknown set name is a usage
                // error.
                if (++i >= args.size() || !readSetNames(args[i], solutionRequired))
                    return usage();
            } else {
                archive = args[i];
            }
        }
        return checkBuiltIn(archive, solutionRequired, profile);
    }
    std::vector<CheckRow> rows;
    bool unreadable = false;
    for (const std::string& path : args) {
        CLevel level;
        std::string error;
        if (!loadLevel(path, level, error)) {
            std::cerr << error << '\n';
            // An unreadable file still gets a FAIL row so it shows in the table, after its error
            // on stderr.
            rows.push_back({path, "-", 0, 0, "FAIL", "cannot be read"});
            unreadable = true;
            continue;
        }
        rows.push_back(checkOne(path, level, profile));
    }
    const int status = printTable(rows);
    return unreadable ? 1 : status;
}

// ---- record

// The source with its key lines replaced by the new ones, after a comment
// with the move script they came from.
std::string withSolution(const std::string& source, const std::string& moves, const std::vector<ReplayKey>& keys)
{
    std::istringstream in(source);
    std::string line, out;
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t");
        const std::string body = start == std::string::npos ? "" : line.substr(start);
        // Key lines and "# moves:" lines are dropped wherever they stand, even indented, so a new
        // recording replaces the old one instead of adding to it.
        if (body.rfind("key ", 0) == 0 || body.rfind("# moves:", 0) == 0)
            continue;
        out += line + '\n';
    }
    // Trailing blank lines are trimmed one character at a time: "...\n\n\n" ends as "...\n", so
    // the new block follows the last text directly.
    while (endsWith(out, "\n\n"))
        out.pop_back();
    out += "# moves: " + moves + '\n';
    // Each event becomes "key FRAME NAME press" or "release"; five key codes are written by name,
    // any other by its number.
    for (const ReplayKey& key : keys) {
        out += "key " + std::to_string(key.frame) + " ";
        switch (key.key) {
        case 273: out += "up"; break;
        case 274: out += "down"; break;
        case 275: out += "right"; break;
        case 276: out += "left"; break;
        case 102: out += "f"; break;
        default: out += std::to_string(key.key); break;
        }
        out += key.released ? " release\n" : " press\n";
    }
    return out;
}

int record(const std::vector<std::string>& args, CProfile& profile)
{
    if (args.size() < 2)
        return usage();
    const std::string& path = args[0];
    // Only a text source can be rewritten, so a level file is refused before anything is read.
    if (endsWith(path, ".lvl")) {
        std::cerr << path << ": record writes into a level source; decompile the file with levelc first\n";
        return 1;
    }
    std::string script;
    // Arguments are joined with single spaces, so "wait 5" may come as two arguments.
    for (size_t i = 1; i < args.size(); ++i)
        script += (i > 1 ? " " : "") + args[i];
    std::vector<LabMove> moves;
    std::string error, source;
    CLevel level;
    // Order matters: the script is parsed before the file is touched, the raw text is kept for
    // rewriting, then compiled; readFile sets no error, hence the fallback message.
    if (!parseMoves(script, moves, error) || !readFile(path, source) || !loadLevel(path, level, error)) {
        std::cerr << (error.empty() ? path + ": cannot be read" : error) << '\n';
        return 1;
    }
    std::vector<ReplayKey> keys;
    LabResult result;
    if (!playMoves(level, profile, moves, keys, result, error)) {
        std::cerr << path << ": " << error;
        return 1;
    }
    // A run that stops anywhere but the exit prints the board where it stopped, and nothing is
    // written.
    if (result.outcome != RunOutcome::Exited) {
        std::cerr << path << ": the moves do not reach the exit (" << runOutcomeName(result.outcome) << "; last key at frame "
                  << result.lastKeyFrame << "); where the run stopped:\n"
                  << result.board;
        return 1;
    }
    // The keys made are replayed as the game replays them before they are kept.
    level.ClearSolution();
    for (const ReplayKey& key : keys)
        level.AddReplayKey(key.frame, key.key, key.released);
    const LabResult replayed = replaySolution(level, profile);
    // The replay must exit at the very frame the play did; otherwise the keys do not reproduce the
    // run and the source stays unchanged.
    if (replayed.outcome != RunOutcome::Exited || replayed.frame != result.frame) {
        std::cerr << path << ": the recorded keys replay differently: " << runOutcomeName(replayed.outcome)
                  << " at frame " << replayed.frame << ", played " << runOutcomeName(result.outcome) << " at frame "
                  << result.frame << '\n';
        return 1;
    }
    const std::string updated = withSolution(source, formatMoves(moves), keys);
    // The file is truncated only after both runs agree; the flush is tested too so a failed write
    // is reported rather than left silent.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!(out << updated) || !out.flush()) {
        std::cerr << path << ": cannot be written\n";
        return 1;
    }
    std::printf("%s: recorded %zu key events; exit at frame %d in %d steps\n", path.c_str(), keys.size(),
                replayed.frame, replayed.steps);
    return 0;
}

// ---- solve and show

bool readNumber(const std::string& text, long& value)
{
    // Only up to nine plain digits: no sign, no spaces, so negatives are refused, std::stol cannot
    // throw, and 999999999 still fits the int casts done by callers.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stol(text);
    return true;
}

// The status of a command that a signal stopped, as a shell reports it.
volatile std::sig_atomic_t stopSignal = 0;

// Records which signal came and asks the running search to stop through requestStop; it does not
// exit, so the command can still print what it found.
void onStopSignal(int signal)
{
    stopSignal = signal;
    requestStop();
}

// 128 plus the signal, as a shell reports it: SIGINT (2) gives 130.
int stoppedStatus() { return 128 + stopSignal; }

// Reads "--max-states N" and "--max-moves M" at args[i]; false when args[i]
// is neither (or its number is bad). `i` moves past what was read.
bool readSearchOption(const std::vector<std::string>& args, size_t& i, LabSearch& search, bool& bad)
{
    long value = 0;
    const bool states = args[i] == "--max-states";
    if (!states && args[i] != "--max-moves")
        return false;
    // bad is set when no number follows or the number is refused; value is then 0 and is stored
    // anyway, so the caller must reject the options when bad is set.
    bad = i + 1 >= args.size() || !readNumber(args[i + 1], value);
    if (states)
        search.maxStates = value;
    else
        search.maxMoves = static_cast<int>(value);
    // i ends on the number, and the caller's own ++i steps past it: with {"L", "--max-states",
    // "500"} and i at 1, i becomes 2, and then 3.
    ++i;
    return true;
}

int solve(const std::vector<std::string>& args, CProfile& profile)
{
    if (args.empty())
        return usage();
    LabSearch search;
    search.maxStates = DEFAULT_MAX_STATES;
    search.maxMoves = DEFAULT_MAX_MOVES;
    // Options start at index 1 because args[0] is the level; any word that is not a search option
    // is a usage error.
    for (size_t i = 1; i < args.size(); ++i) {
        bool bad = false;
        if (!readSearchOption(args, i, search, bad) || bad)
            return usage();
    }
    CLevel level;
    std::string error;
    if (!loadLevel(args[0], level, error)) {
        std::cerr << error << '\n';
        return 1;
    }
    const LabSolveResult solved = solveLevel(level, profile, search);
    if (!solved.found) {
        // A search that found nothing reports one of three things: a signal stopped it, the state
        // limit ran out, or every reachable state was tried.
        if (solved.interrupted)
            std::printf("interrupted after %ld states: no solution under %d steps\n", solved.statesExplored,
                        solved.stepsRuledOut);
        else if (solved.limitReached)
            std::printf("no solution within %ld states (none under %d steps)\n", search.maxStates,
                        solved.stepsRuledOut);
        else
            std::printf("no solution: all %ld reachable states explored\n", solved.statesExplored);
        // An interrupted search exits with the signal's status, so a shell sees it was stopped; an
        // exhausted or limited one exits with 1.
        return solved.interrupted ? stoppedStatus() : 1;
    }
    std::printf("moves: %s\n", formatMoves(solved.moves).c_str());
    // A solution is printed even when the search was cut short, with a remark that its step count
    // is not proven the fewest.
    std::printf("%zu moves, %d steps, %d frames, %d segments, %ld states explored%s\n", solved.moves.size(),
                solved.steps, solved.frames, countSegments(solved.moves), solved.statesExplored,
                solved.interrupted     ? " (interrupted: the fewest steps not proven)"
                : solved.limitReached ? " (the state limit was reached: the fewest steps not proven)"
                                      : "");
    return solved.interrupted ? stoppedStatus() : 0;
}

// ---- judge

// A known-failures file: a built-in level's name and the checks it fails
// a line, "#" comments. False (with the reason) on a line that names no
// built-in level or no check.
using KnownFailures = std::map<std::string, std::vector<JudgeCheck>>;

bool readKnownFailures(const std::string& path, KnownFailures& listed, std::string& error)
{
    std::string text;
    if (!readFile(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Everything from '#' on is cut off before the words are read, so blank and comment-only
        // lines are skipped.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string name;
        if (!(words >> name))
            continue;
        // number counts every line, skipped ones too, so the message points at the file's own
        // line.
        const std::string where = path + ":" + std::to_string(number) + ": ";
        // A negative set from builtInPlaceOf means the name is no built-in level.
        if (builtInPlaceOf(name).set < 0) {
            error = where + "'" + name + "' is no built-in level";
            return false;
        }
        std::string checkNames;
        std::vector<JudgeCheck> checks;
        // The second word is a comma-separated list read by readCheckNames; any words after it are
        // ignored.
        if (!(words >> checkNames) || !readCheckNames(checkNames, checks)) {
            error = where + "a level is listed with the checks it fails (" + name + " walk,idea)";
            return false;
        }
        // Lines naming the same level add their checks together; duplicates are kept.
        std::vector<JudgeCheck>& known = listed[name];
        known.insert(known.end(), checks.begin(), checks.end());
    }
    return true;
}

// What the known-failures list gets wrong about the level's report: a
// failed check it does not list, a listed check that passed.
std::vector<std::string> listingErrors(const JudgeReport& report, const KnownFailures& listed,
                                       const std::string& listPath)
{
    const auto found = listed.find(report.name);
    std::vector<std::string> wrong;
    for (const JudgeVerdict& verdict : report.verdicts) {
        // known is true only when this level is listed together with this very check.
        const bool known = found != listed.end() &&
                           std::find(found->second.begin(), found->second.end(), verdict.check) != found->second.end();
        const std::string check = std::string("the ") + checkName(verdict.check) + " check";
        // A failed check nobody listed is always wrong; without a list file listed is empty, so
        // every failure is reported this way and the file part of the message is left out.
        if (!verdict.passed && !known)
            wrong.push_back(report.name + ": fails " + check +
                            (listPath.empty() ? "" : " and is not listed for it in " + listPath));
        else if (verdict.passed && known)
            wrong.push_back(report.name + ": passes " + check + " now: take that listing out of " + listPath);
    }
    return wrong;
}

// The built-in levels' shapes, for the near-copy check.
bool readShapes(const std::string& archive, std::vector<LevelShape>& shapes, std::string& error)
{
    if (!CLevelSet::readArchive(archive, error)) {
        error = archive + ": " + error;
        return false;
    }
    for (int set = 0; set < LEVEL_SET_COUNT; ++set) {
        CLevelSet* levels = CLevelSet::getSet(set);
        for (int i = 0; levels && i < levels->getLevelCount(); ++i) {
            const CLevel& level = *levels->selectLevel(i);
            // Shapes are named with levelName, the same form judge gives the levels it is judging.
            shapes.push_back(shapeOf(levelName(level.GetFilename()), level));
        }
    }
    CLevelSet::freeAll();
    return true;
}

void printReport(const JudgeReport& report)
{
    // One line per verdict and then a summary; interrupted is shown in place of FAIL or ok.
    for (const JudgeVerdict& verdict : report.verdicts)
        std::printf("%s %s: %s: %s\n", report.name.c_str(), checkName(verdict.check), verdict.passed ? "ok" : "FAIL",
                    verdict.detail.c_str());
    std::printf("%s: %s\n", report.name.c_str(),
                report.interrupted ? "interrupted" : report.Failed() ? "FAIL" : "ok");
    // Flushed so each level's report can be seen while the next level is still being judged.
    std::fflush(stdout);
}

int judge(const std::vector<std::string>& args, CProfile& profile)
{
    JudgeOptions options;
    options.search.maxStates = DEFAULT_MAX_STATES;
    options.search.maxMoves = DEFAULT_MAX_MOVES;
    // Every check by default; --checks hands its list to readCheckNames together with this vector.
    options.checks.assign(std::begin(ALL_CHECKS), std::end(ALL_CHECKS));
    std::string archive = LEVELLAB_ARCHIVE, knownFailures;
    std::vector<std::string> paths;
    // Options may stand anywhere among the level paths; any word that is not an option is taken as
    // a path.
    for (size_t i = 0; i < args.size(); ++i) {
        bool bad = false;
        if (readSearchOption(args, i, options.search, bad)) {
            if (bad)
                return usage();
        } else if (args[i] == "--walk-states") {
            if (i + 1 >= args.size() || !readNumber(args[++i], options.walkMaxStates))
                return usage();
        } else if (args[i] == "--checks" || args[i] == "--archive" || args[i] == "--known-failures") {
            // For --archive and --known-failures only the presence of a value is checked here; the
            // files are read after all options.
            if (i + 1 >= args.size() || (args[i] == "--checks" && !readCheckNames(args[i + 1], options.checks)))
                return usage();
            if (args[i] == "--archive")
                archive = args[i + 1];
            else if (args[i] == "--known-failures")
                knownFailures = args[i + 1];
            // Skips the value that belonged to the option.
            ++i;
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.empty())
        return usage();
    std::string error;
    KnownFailures listed;
    std::vector<LevelShape> shapes;
    // The built-in archive is read only when the copies check is among those chosen.
    const bool copies = std::find(options.checks.begin(), options.checks.end(), JudgeCheck::Copies) !=
                        options.checks.end();
    if ((!knownFailures.empty() && !readKnownFailures(knownFailures, listed, error)) ||
        (copies && !readShapes(archive, shapes, error))) {
        std::cerr << error << '\n';
        return 1;
    }
    // Points at the local shapes, which outlive every judgeLevel call in the loop below.
    options.builtIns = &shapes;
    std::vector<std::string> unexpected;
    for (const std::string& path : paths) {
        CLevel level;
        std::string source;
        // Unlike check, one unreadable level ends the whole judge with status 1.
        if (!loadLevel(path, level, error)) {
            std::cerr << error << '\n';
            return 1;
        }
        // Only a source has text to pass on; a level file is judged with an empty source.
        if (!endsWith(path, ".lvl"))
            readFile(path, source);
        const std::string name = levelName(path);
        const JudgeReport report = judgeLevel(name, level, source, path, profile, options);
        printReport(report);
        // An interrupted level ends the run at once, and the listing errors gathered so far are
        // not printed.
        if (report.interrupted)
            return stoppedStatus();
        const std::vector<std::string> wrong = listingErrors(report, listed, knownFailures);
        unexpected.insert(unexpected.end(), wrong.begin(), wrong.end());
    }
    for (const std::string& line : unexpected)
        std::printf("%s\n", line.c_str());
    // The status comes from the listing errors alone, so with a list file a failure that is listed
    // for its check does not fail the run.
    return unexpected.empty() ? 0 : 1;
}

int show(const std::vector<std::string>& args, CProfile& profile)
{
    if (args.empty())
        return usage();
    long frame = 0;
    // Only two forms are accepted, LEVEL and LEVEL --frame N; without --frame the board at frame 0
    // is shown.
    if (args.size() == 3 && args[1] == "--frame") {
        if (!readNumber(args[2], frame))
            return usage();
    } else if (args.size() != 1) {
        return usage();
    }
    CLevel level;
    std::string error;
    if (!loadLevel(args[0], level, error)) {
        std::cerr << error << '\n';
        return 1;
    }
    // readNumber allows at most nine digits, so the cast to int cannot overflow.
    std::fputs(showBoard(level, profile, static_cast<int>(frame)).c_str(), stdout);
    return 0;
}

// Exit status of a run that ran out of memory.
constexpr int OUT_OF_MEMORY_STATUS = 3;

// Memory ran out: a search of many states holds gigabytes. The run ends at
// once with what it printed so far and a clear line, without unwinding a
// world caught in the middle of a step.
void onOutOfMemory()
{
    std::fflush(stdout);
    // stdout was flushed first because std::_Exit does not flush streams; statesReached gives how
    // far the search got.
    std::fprintf(stderr, "levellab: out of memory after %ld states (try a lower --max-states)\n", statesReached());
    std::_Exit(OUT_OF_MEMORY_STATUS);
}

} // namespace

int main(int argc, char** argv)
{
    // Installed before anything else, so an allocation made while setting up also lands in
    // onOutOfMemory.
    std::set_new_handler(onOutOfMemory);
    if (argc < 2)
        return usage();
    const std::string command = argv[1];
    // The program name and the command are left out; each command reads its own arguments from
    // index 0.
    const std::vector<std::string> args(argv + 2, argv + argc);
    // Value-initialised, so no flags are set and no signals are blocked while the handler runs.
    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGINT, &stop, nullptr);
    // The headless world is prepared once before any command and released only after the profile
    // is gone.
    prepareHeadlessWorld();
    int status = 2;
    {
        // Kept in its own block so the profile is destroyed before releaseHeadlessWorld runs.
        CProfile profile{CProfile::InMemory{}};
        if (command == "check")
            status = check(args, profile);
        else if (command == "record")
            status = record(args, profile);
        else if (command == "solve")
            status = solve(args, profile);
        else if (command == "judge")
            status = judge(args, profile);
        else if (command == "show")
            status = show(args, profile);
        else
            usage();
    }
    releaseHeadlessWorld();
    return status;
}
