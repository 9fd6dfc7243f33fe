#pragma once

#include "LabPlay.h"

#include <string>
#include <utility>
#include <vector>

// What the judge reads from a level source's notes, the comment lines that
// the game and levelc skip. Errors read "file:line: reason".

// What a level's idea rests on, named by a "# needs:" line of its source:
//   # needs: KIND COLUMN,ROW [COLUMN,ROW...]
// The judge takes the cells' KIND away together (sand and ice become
// grass, a bridge grass, frozen and heated cells plain, anything else is
// removed; a teleport takes its partner along), and the level must then
// have no solution. The kinds are listed in assets/levels/README.md. A
// "# scenery:" line names elements the same way.
struct LevelNeed {
    int line = 0; // in the source
    std::string kind;
    std::vector<std::pair<int, int>> cells;
    std::string text; // "sand 14,22", for the reports
};

// Every "# needs:" line of a source; false (with errors) on a line that
// cannot be read.
bool readNeeds(const std::string& source, const std::string& fileName, std::vector<LevelNeed>& needs,
               std::vector<std::string>& errors);

// Takes what the need names out of the level; false (with the reason) when
// a cell does not hold that kind.
bool takeAway(CLevel& level, const LevelNeed& need, std::string& error);

// The one "# idea: KIND[+KIND...]: one sentence." line: the kinds (of the
// needs vocabulary) the trick rests on, most important first, and the
// sentence that says it.
struct LevelIdea {
    int line = 0; // 0: the source states none
    std::vector<std::string> kinds;
    std::string sentence;
};
// False (with the reason) on an idea line that cannot be read and on a
// second one.
bool readIdea(const std::string& source, const std::string& fileName, LevelIdea& idea, std::string& error);

// A "# trap: MOVES [# comment]" line: the moves (a move script as levellab
// record takes it) after which the level can no longer be won.
struct LevelTrap {
    int line = 0;
    std::vector<LabMove> moves;
    std::string text; // the moves as written back, for the reports
};
bool readTraps(const std::string& source, const std::string& fileName, std::vector<LevelTrap>& traps,
               std::vector<std::string>& errors);

// The elements the decoration check weighs, each as the need that takes it
// away: a sand or an ice patch (cells of the terrain that touch side by
// side or one above the other), each crate, barrel, magnet, trampoline,
// power-up, bot and gate, and each teleport pair, named by its first
// teleport. In board order, column by column.
std::vector<LevelNeed> levelElements(const CLevel& level);

// "# scenery: KIND COLUMN,ROW [COLUMN,ROW...] [# reason]" lines: elements
// the level keeps for the look, of the kinds levelElements finds. A cell
// names the element that holds it. False (with errors) on a line that
// cannot be read or names a cell where no such element stands.
bool readScenery(const std::string& source, const std::string& fileName, const CLevel& level,
                 std::vector<LevelNeed>& scenery, std::vector<std::string>& errors);
// Whether the element holds one of the cells that a scenery line names.
bool namedBy(const LevelNeed& element, const LevelNeed& line);
