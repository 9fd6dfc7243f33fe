#pragma once

#include "support/GameRun.h"

#include <string>
#include <vector>

namespace corvelle_test {

// One stop of a tour through a screen's widgets in a whole-program run: the
// script lines that use one widget (and leave whatever it opened), and a
// text the program writes only when the widget did its work.
struct TourStop {
    std::string widget;   // names the stop in failure messages
    std::string commands; // script lines, each ending in a newline
    std::string effect;   // empty: nothing to look for
};

// The script of the stops in turn. Each stop begins with a one-frame wait,
// whose line the debug log channel (4) shows as the stop's beginning.
std::string tourScript(const std::vector<TourStop>& stops);

// Each stop's effect shows in the output after the stop began and before
// the next one began: a widget whose callback did nothing fails its stop,
// however the later stops go. firstLine: the script's line where the tour
// begins, when lines of the run's own come before it.
void expectTourEffects(const GameRunResult& result, const std::vector<TourStop>& stops, int firstLine = 1);

// Runs the program with the tour as its whole script and checks each stop.
GameRunResult runTour(GameRun run, const std::vector<TourStop>& stops);

} // namespace corvelle_test
