// The level lab's speed: built-in levels run headless against the game's
// real time (33 ms a frame), and the solver's states per second at two
// depths of its search, on levels where things are conjured (reg047), where
// nothing is (reg074) and with bots awake (reg100, adv049). The solver's
// levels are copies in bench/levels/ of the built-in ones as they stood when
// this was written, so that redesigning a level moves none of the figures.
// Usage: LevelLabBench [ARCHIVE] (default: the build's resource4.dat)
#include "LabSolver.h"

#include "levels/Level.h"
#include "levels/LevelSet.h"
#include "levels/LevelSource.h"
#include "levels/Profile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double FRAME_SECONDS = 0.033;
constexpr int FRAMES_WITHOUT_SOLUTION = 900; // a level without one runs idle this long

constexpr const char* SOLVER_LEVELS[] = {"reg047", "reg074", "reg100", "adv049"};
constexpr long DEPTHS[] = {1000, 8000};
constexpr double GOAL_STATES_PER_SECOND = 8000;
constexpr double GOAL_DEEP_RATIO = 0.8; // the deep rate against the shallow one
// Each search runs this many times and its least processor time counts: a
// search of 60 ms is easily slowed by other work on the machine (a
// neighbour on the same core's caches), never sped up by it.
constexpr int SOLVER_RUNS = 5;

// Wall-clock and processor seconds since a start: on a machine shared with
// other work the processor time is the one core's own figure.
struct Clock {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    std::clock_t cpu = std::clock();
    double wallSeconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    }
    double cpuSeconds() const { return static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC; }
};

// The machine's load average over the last minute, as /proc/loadavg gives
// it; empty where there is none.
std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string minute;
    in >> minute;
    return minute;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool loadSource(const std::string& name, CLevel& level)
{
    const std::string path = std::string(CORVELLE_BENCH_LEVELS) + "/" + name + ".txt";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    if (in && compileLevelSource(text.str(), path, level, errors))
        return true;
    std::fprintf(stderr, "%s: %s\n", path.c_str(), errors.empty() ? "cannot be read" : errors.front().c_str());
    return false;
}

void benchReplay(CProfile& profile)
{
    long frames = 0;
    int levels = 0;
    const Clock clock;
    for (int set = 0; set < LEVEL_SET_COUNT; ++set)
        for (int i = 0; i < CLevelSet::getSet(set)->getLevelCount(); ++i) {
            CLevel& level = *CLevelSet::getSet(set)->selectLevel(i);
            CLevelRun run(level, profile, true);
            const int limit = level.GetSolution().empty() ? FRAMES_WITHOUT_SOLUTION
                                                          : level.GetSolution().back().frame + LAB_FRAMES_AFTER_KEYS;
            while (!run.IsOver() && run.GetFrame() < limit)
                run.Step();
            frames += run.GetFrame();
            ++levels;
        }
    std::printf("replay: %d levels, %ld frames in %.2f s (%.2f s processor): %.0fx real time\n", levels, frames,
                clock.wallSeconds(), clock.cpuSeconds(), frames * FRAME_SECONDS / clock.cpuSeconds());
}

// What a state cost the search, counted rather than timed so that the load
// does not blur it: a rate that falls with depth while the frames a move
// hold steady is the search finding fewer new worlds a move, not the world
// growing dearer. Of the moves tried, those that lead to a world reached
// already (and not more cheaply) are played out as far as those that find a
// new one: the search learns it only from the world they end in. Those
// without effect (a key the world does not take, a wait on a world at rest)
// add no state either.
struct Costs {
    double newStatesAWorld = 0; // of the worlds expanded
    double framesAMove = 0;     // of the moves tried
};

Costs printCosts(const LabSolveResult& solved)
{
    const auto per = [](long part, long whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; };
    const Costs costs{per(solved.statesExplored, solved.worldsExpanded), per(solved.framesStepped, solved.movesTried)};
    std::printf("    %ld worlds expanded, %.2f moves tried a world, %.2f new states a world, %.1f frames a move; "
                "of the moves %.0f %% to a world reached already, %.0f %% without effect\n",
                solved.worldsExpanded, per(solved.movesTried, solved.worldsExpanded), costs.newStatesAWorld,
                costs.framesAMove, 100 * per(solved.movesToKnownWorlds, solved.movesTried),
                100 * per(solved.movesWithoutEffect, solved.movesTried));
    return costs;
}

// The solver's rates, a row per level and depth; false when a level is
// missing.
bool benchSolver(CProfile& profile)
{
    std::vector<double> rates[std::size(DEPTHS)];
    std::vector<double> ratios;
    std::vector<Costs> costRatios; // deep against shallow, a level each
    for (const char* name : SOLVER_LEVELS) {
        CLevel level;
        if (!loadSource(name, level))
            return false;
        // The depths take turns, run by run, so that a spell of other work
        // on the machine slows both alike rather than one of them.
        LabSolveResult solved[std::size(DEPTHS)];
        double best[std::size(DEPTHS)] = {}, worst[std::size(DEPTHS)] = {};
        for (int run = 0; run < SOLVER_RUNS; ++run)
            for (size_t d = 0; d < std::size(DEPTHS); ++d) {
                const Clock clock;
                solved[d] = solveLevel(level, profile, DEPTHS[d], 200);
                const double seconds = clock.cpuSeconds();
                best[d] = run == 0 ? seconds : std::min(best[d], seconds);
                worst[d] = std::max(worst[d], seconds);
            }
        double rate[std::size(DEPTHS)];
        Costs costs[std::size(DEPTHS)];
        for (size_t d = 0; d < std::size(DEPTHS); ++d) {
            rate[d] = solved[d].statesExplored / best[d];
            rates[d].push_back(rate[d]);
            std::printf("solve %s to %ld states: %s, %ld states in %.3f s processor at best of %d (%.3f s at worst): "
                        "%.0f states/s\n",
                        name, DEPTHS[d], solved[d].found ? "solved" : "not solved", solved[d].statesExplored, best[d],
                        SOLVER_RUNS, worst[d], rate[d]);
            costs[d] = printCosts(solved[d]);
        }
        const size_t deep = std::size(DEPTHS) - 1;
        ratios.push_back(rate[deep] / rate[0]);
        costRatios.push_back({costs[deep].newStatesAWorld / costs[0].newStatesAWorld,
                              costs[deep].framesAMove / costs[0].framesAMove});
    }
    bool met = true;
    double medians[std::size(DEPTHS)];
    for (size_t d = 0; d < std::size(DEPTHS); ++d) {
        medians[d] = median(rates[d]);
        met = met && medians[d] >= GOAL_STATES_PER_SECOND;
        std::printf("median at %ld states: %.0f states/s (goal >= %.0f: %s)\n", DEPTHS[d], medians[d],
                    GOAL_STATES_PER_SECOND, medians[d] >= GOAL_STATES_PER_SECOND ? "met" : "not met");
    }
    // The deep rate against the shallow one, of the medians and of each
    // level: the medians alone could hide one level slowing down.
    const size_t deep = std::size(DEPTHS) - 1;
    const double ofMedians = medians[deep] / medians[0];
    std::printf("median at %ld states against %ld: %.0f %% (goal >= %.0f %%: %s)\n", DEPTHS[deep], DEPTHS[0],
                ofMedians * 100, GOAL_DEEP_RATIO * 100, ofMedians >= GOAL_DEEP_RATIO ? "met" : "not met");
    const size_t at = static_cast<size_t>(std::min_element(ratios.begin(), ratios.end()) - ratios.begin());
    const double worst = ratios[at];
    std::printf("rate at %ld states against %ld, level by level: %.0f %% at worst (goal >= %.0f %%: %s), on %s, where "
                "the new states a world expanded are %.0f %% and the frames a move %.0f %% of those at %ld\n",
                DEPTHS[deep], DEPTHS[0], worst * 100, GOAL_DEEP_RATIO * 100,
                worst >= GOAL_DEEP_RATIO ? "met" : "not met", SOLVER_LEVELS[at],
                costRatios[at].newStatesAWorld * 100, costRatios[at].framesAMove * 100, DEPTHS[0]);
    const char* verdict = "not met";
    if (met && worst >= GOAL_DEEP_RATIO)
        verdict = "met, on the medians and level by level";
    else if (met && ofMedians >= GOAL_DEEP_RATIO)
        verdict = "met on the medians, not level by level";
    std::printf("goal: %s (load average %s)\n", verdict, loadAverage().c_str());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string archive = argc > 1 ? argv[1] : std::string(CORVELLE_GAME_DIR) + "/resource4.dat";
    prepareHeadlessWorld();
    CProfile profile{CProfile::InMemory{}};
    std::string error;
    if (!CLevelSet::readArchive(archive, error)) {
        std::fprintf(stderr, "%s: %s\n", archive.c_str(), error.c_str());
        return 1;
    }
    benchReplay(profile);
    const bool solved = benchSolver(profile);
    CLevelSet::freeAll();
    releaseHeadlessWorld();
    return solved ? 0 : 1;
}
