/*
 * Turns a list of tour stops into one input script, with each stop opened by a one-line wait, and
 * checks a finished run against it. The log line that names a stop's first script line marks where
 * that stop began in the output, and each stop's effect text must appear between its own mark and
 * the next one. stopLines must count lines exactly as tourScript lays them out.
 */
#include "support/WidgetTour.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvelle_test {

namespace {

const char* const STOP_MARK = "wait 1\n";

// The script's line numbers where the stops begin (counted from 1).
std::vector<int> stopLines(const std::vector<TourStop>& stops, int line)
{
    std::vector<int> lines;
    for (const TourStop& stop : stops) {
        lines.push_back(line);
        line += 1 + static_cast<int>(std::count(stop.commands.begin(), stop.commands.end(), '\n'));
    }
    return lines;
}

size_t stopBegins(const GameRunResult& result, int line)
{
    return result.output.find("InputScript:  line " + std::to_string(line) + "\n");
}

} // namespace

std::string tourScript(const std::vector<TourStop>& stops)
{
    std::string script;
    for (const TourStop& stop : stops)
        script += STOP_MARK + stop.commands;
    return script;
}

void expectTourEffects(const GameRunResult& result, const std::vector<TourStop>& stops, int firstLine)
{
    const std::vector<int> lines = stopLines(stops, firstLine);
    for (size_t i = 0; i < stops.size(); ++i) {
        const TourStop& stop = stops[i];
        size_t begin = stopBegins(result, lines[i]);
        if (begin == std::string::npos) {
            // Later stops cannot have begun either, so this reports one failure instead of one per
            // stop.
            ADD_FAILURE() << "the run ended before " << stop.widget << "\n" << result.output;
            return;
        }
        if (stop.effect.empty())
            continue;
        size_t end = i + 1 < stops.size() ? stopBegins(result, lines[i + 1]) : std::string::npos;
        size_t found = result.output.find(stop.effect, begin);
        EXPECT_TRUE(found != std::string::npos && found < end)
            << stop.widget << " did not lead to \"" << stop.effect << "\"\n"
            << result.output.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    }
}

GameRunResult runTour(GameRun run, const std::vector<TourStop>& stops)
{
    run.script = tourScript(stops);
    GameRunResult result = runGame(run);
    expectTourEffects(result, stops);
    return result;
}

} // namespace corvelle_test
