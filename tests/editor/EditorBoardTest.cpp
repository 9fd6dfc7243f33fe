// The editor's placement rules, case by case from a text fixture
// (placement_cases.txt): a board before, placements, the board after.

#include "editor/EditorBoard.h"
#include "editor/EditorPictures.h"
#include "engine/DisplayFixture.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "levels/LevelSet.h"
#include "platform/Folders.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace corvelle_test;

namespace {

// Each fixture character stands for one element code; fillBoard reads cells through this map and
// describe writes them back through it, printing '!' for a code with no character.
const std::map<char, ElementCode> TILE_CHARS = {
    {'.', EC_NONE},
    {'G', EC_TERRAIN_GRASS},
    {'S', EC_TERRAIN_SAND},
    {'I', EC_TERRAIN_ICE},
    {'=', EC_TERRAIN_BRIDGE},
    {'s', EC_DEVICE_TUBE_START},
    {'e', EC_DEVICE_TUBE_END},
    {'b', EC_DEVICE_BUTTON_B},
    {'y', EC_DEVICE_BUTTON_Y},
    {'r', EC_DEVICE_BUTTON_R},
    {'B', EC_DEVICE_GATE_B},
    {'Y', EC_DEVICE_GATE_Y},
    {'R', EC_DEVICE_GATE_R},
    {'T', EC_DEVICE_TRAMPOLINE},
    {'h', EC_BOT_HANG},
    {'<', EC_BOT_LEFT},
    {'>', EC_BOT_RIGHT},
    {'?', EC_TUTORIAL},
    {'c', EC_OBJECT_WCRATE},
    {'C', EC_OBJECT_MCRATE},
    {'k', EC_OBJECT_WBARREL},
    {'K', EC_OBJECT_MBARREL},
    {'l', EC_OBJECT_LMAGNET},
    {'m', EC_OBJECT_RMAGNET},
    {'#', EC_PLATFORM},
    {'1', EC_POWERUP_FROSTGUN},
    {'2', EC_POWERUP_HEATGUN},
    {'3', EC_POWERUP_WHISTLE},
    {'4', EC_POWERUP_TELEPORT},
    {'5', EC_POWERUP_BRIDGE},
    {'6', EC_POWERUP_EMP},
    {'7', EC_POWERUP_CRATE},
    {'8', EC_POWERUP_BARREL},
    {'9', EC_POWERUP_MAGNET},
};

// The index n of a colour here is the number passed to teleportCodeOfColour, GetTeleports and
// teleportList.
const char* const COLOURS[] = {"blue", "yellow", "red"};

// A step is the word before the colon, the text after ": ", and the lines without a keyword that
// follow it, such as a board's rows.
struct Step {
    std::string keyword;
    std::string argument;
    std::vector<std::string> rows;
};

struct Case {
    std::string name;
    std::vector<Step> steps;
};

// A line is a row when it has no colon or the text before its first colon holds a space; rows join
// the last step of the last case and are dropped before any step. For "place: EC_NONE 3 4" the
// keyword is "place" and the argument "EC_NONE 3 4"; "case: name" starts a new case, and steps
// before the first case are dropped.
std::vector<Case> readCases(const std::string& path)
{
    std::ifstream in(path);
    std::vector<Case> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        size_t colon = line.find(':');
        std::string keyword = colon == std::string::npos ? "" : line.substr(0, colon);
        bool isRow = keyword.empty() || keyword.find(' ') != std::string::npos;
        if (isRow) {
            if (!cases.empty() && !cases.back().steps.empty())
                cases.back().steps.back().rows.push_back(line);
            continue;
        }
        // The argument starts two characters after the colon, past the ": "; a line ending at the
        // colon has an empty argument.
        std::string argument = colon + 1 < line.size() ? line.substr(colon + 2) : "";
        if (keyword == "case")
            cases.push_back({argument, {}});
        else if (!cases.empty())
            cases.back().steps.push_back({keyword, argument, {}});
    }
    return cases;
}

// A name is tried first, then a number; a word that is neither makes std::stoi throw.
ElementCode codeOf(const std::string& word)
{
    ElementCode code = 0;
    if (elementCodeFromName(word, code))
        return code;
    return std::stoi(word);
}

// The board as two characters a cell, as the fixture writes it.
std::string describe(CLevel& level, int rows, int columns)
{
    // Each cell gives its tile character and a mark, a ladder winning over a modifier: a grass
    // cell with a ladder reads "GH", a frozen ice cell "If", an empty cell "..".
    std::string out;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            char tile = '!';
            for (const auto& [c, code] : TILE_CHARS)
                if (code == level.GetTile(x, y))
                    tile = c;
            char mark = '.';
            if (level.IsLadder(x, y))
                mark = 'H';
            else if (level.GetModifier(x, y) == MODIFIER_FROZEN)
                mark = 'f';
            else if (level.GetModifier(x, y) == MODIFIER_HEATED)
                mark = 'w';
            out += tile;
            out += mark;
        }
        out += '\n';
    }
    return out;
}

// "-" stands for no sprite and "?" for a frame whose surface has no image name.
std::string frameName(const CSprite* sprite)
{
    if (!sprite)
        return "-";
    const char* name = CDraw::getImageName(sprite->getFrameSurface(0));
    return name ? name : "?";
}

// Records the host calls the board makes, in order; the text and the flag passed with them are
// ignored.
class RecordingHost : public EditorBoardHost
{
public:
    void openTutorialEntry(int x, int y, const char*) override { entries.push_back({x, y}); }
    void showMessage(int title, int body, bool) override { messages.push_back({title, body}); }

    std::vector<std::pair<int, int>> entries;
    std::vector<std::pair<int, int>> messages;
};

class EditorBoardTest : public DisplayTest
{
protected:
    // Every picture the board uses is made as a 4 by 4 image unless one of that name exists;
    // TearDown releases each name it finds.
    void SetUp() override
    {
        DisplayTest::SetUp();
        initLogChannels(false);
        for (const std::string& name : editorBoardPictureNames())
            if (CDraw::findImageId(name.c_str()) < 0)
                CDraw::createImage(4, 4, name.c_str());
    }

    void TearDown() override
    {
        for (const std::string& name : editorBoardPictureNames())
            if (CDraw::findImageId(name.c_str()) >= 0)
                CDraw::releaseImage(name.c_str());
        DisplayTest::TearDown();
    }

    void runCase(const Case& c);
};

// Cells are read two characters at a time while both exist, so a trailing odd character is
// ignored; an unknown tile character fails the assertion and ends the filling there.
void fillBoard(CLevel& level, const std::vector<std::string>& rows)
{
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; 2 * x + 1 < static_cast<int>(rows[y].size()); ++x) {
            auto tile = TILE_CHARS.find(rows[y][2 * x]);
            ASSERT_NE(tile, TILE_CHARS.end()) << rows[y];
            level.SetTile(tile->second, x, y);
            char mark = rows[y][2 * x + 1];
            if (mark == 'H')
                level.SetLadder(EC_LADDER, x, y);
            else if (mark == 'f')
                level.SetModifier(MODIFIER_FROZEN, x, y);
            else if (mark == 'w')
                level.SetModifier(MODIFIER_HEATED, x, y);
            // Each marker cell gets the text "loaded", so a loaded board has a note behind every
            // marker.
            if (tile->second == EC_TUTORIAL)
                level.SetTutorialText(x, y, "loaded");
        }
}

void EditorBoardTest::runCase(const Case& c)
{
    SCOPED_TRACE(c.name);
    CLevel level;
    RecordingHost host;
    CEditorBoard board(level, host);
    bool built = false;
    int rows = 0, columns = 0;
    for (const Step& step : c.steps) {
        std::istringstream args(step.argument);
        if (step.keyword == "board") {
            fillBoard(level, step.rows);
            rows = static_cast<int>(step.rows.size());
            // The width comes from the first row alone: a row of 20 characters gives 10 columns.
            columns = step.rows.empty() ? 0 : static_cast<int>(step.rows[0].size() / 2);
            continue;
        }
        if (step.keyword == "teleport") {
            std::string colour;
            int x, y;
            args >> colour >> x >> y;
            // A colour not in COLOURS sets no teleport.
            for (int n = 0; n < 3; ++n)
                if (colour == COLOURS[n])
                    level.SetTeleport(teleportCodeOfColour(n), x, y);
            continue;
        }
        // Board and teleport steps edit the level directly; the first other step builds the
        // sprites from it once and clears the modified flag, so "modified" reports only what the
        // later steps changed.
        if (!built) {
            board.loadLevelSprites();
            level.SetModified(false);
            built = true;
        }
        int x = 0, y = 0;
        if (step.keyword == "place") {
            std::string code;
            args >> code >> x >> y;
            board.placeCursorType(codeOf(code), x, y, false);
        } else if (step.keyword == "marker") {
            args >> x >> y;
            std::string text;
            // The note text is the rest of the line after the coordinates, its leading blanks
            // skipped.
            std::getline(args >> std::ws, text);
            board.placeTutorialMarker(x, y, text.c_str());
        } else if (step.keyword == "expect") {
            std::string wanted;
            for (const std::string& row : step.rows)
                wanted += row + "\n";
            // The board is compared only within the rows and columns the fixture gave; the loops
            // below require every cell outside that window to be empty.
            EXPECT_EQ(describe(level, rows, columns), wanted);
            // Nothing outside the window the fixture shows.
            for (int cx = 0; cx < LEVEL_WIDTH; ++cx)
                for (int cy = 0; cy < LEVEL_HEIGHT; ++cy)
                    if (cx >= columns || cy >= rows) {
                        EXPECT_EQ(level.GetTile(cx, cy), EC_NONE) << cx << "," << cy;
                    }
        } else if (step.keyword == "sprite" || step.keyword == "ladder") {
            std::string name;
            args >> x >> y >> name;
            CSprite* sprite = step.keyword == "sprite" ? board.tileSprite(x, y) : board.ladderSprite(x, y);
            EXPECT_EQ(frameName(sprite), name) << step.keyword << " " << step.argument;
        } else if (step.keyword == "teleports") {
            std::string colour, spot;
            args >> colour;
            std::string wanted, found;
            // Each expected spot, such as "3,9", is followed by a space, as found is built, so the
            // level's list order must match the fixture's.
            while (args >> spot)
                wanted += spot + " ";
            for (int n = 0; n < 3; ++n)
                if (colour == COLOURS[n]) {
                    for (const TeleportSpot& t : level.GetTeleports(n))
                        found += std::to_string(t.x) + "," + std::to_string(t.y) + " ";
                    // The board's own list of each colour must hold as many teleports as the
                    // level's.
                    EXPECT_EQ(board.teleportList(n).size(), level.GetTeleports(n).size()) << colour;
                }
            EXPECT_EQ(found, wanted) << colour;
        } else if (step.keyword == "modified") {
            // Any argument other than "yes" expects an unmodified level.
            EXPECT_EQ(level.IsModified(), step.argument == "yes");
        } else if (step.keyword == "message") {
            std::vector<std::pair<int, int>> wanted;
            int title, body;
            while (args >> title >> body)
                wanted.push_back({title, body});
            // The messages shown are compared whole and in order; an empty argument expects none
            // at all.
            EXPECT_EQ(host.messages, wanted);
        } else if (step.keyword == "entry") {
            args >> x >> y;
            EXPECT_EQ(host.entries, (std::vector<std::pair<int, int>>{{x, y}}));
        } else if (step.keyword == "text") {
            args >> x >> y;
            std::string text;
            std::getline(args >> std::ws, text);
            const char* stored = level.GetTutorialText(x, y);
            // "(none)" stands for a cell without a stored note.
            EXPECT_EQ(stored ? stored : "(none)", text);
        } else {
            ADD_FAILURE() << "unknown step " << step.keyword;
        }
    }
}

} // namespace

TEST_F(EditorBoardTest, PlacementRulesFromTheFixture)
{
    std::vector<Case> cases = readCases(std::string(CORVELLE_SOURCE_DIR) + "/tests/editor/placement_cases.txt");
    // More than 20 cases must be read, so a missing or emptied fixture fails instead of passing
    // with nothing run.
    ASSERT_GT(cases.size(), 20u);
    for (const Case& c : cases)
        runCase(c);
}

// Six sand cells placed one by one form one run; erasing them all must remove exactly one sprite
// from the global list.
TEST_F(EditorBoardTest, EveryCellOfARunSharesOneSpriteAndErasingLeavesNoSprite)
{
    CLevel level;
    RecordingHost host;
    CEditorBoard board(level, host);
    for (int x = 3; x < 9; ++x)
        board.placeCursorType(EC_TERRAIN_SAND, x, 5, false);
    for (int x = 3; x < 9; ++x)
        EXPECT_EQ(board.tileSprite(x, 5), board.tileSprite(3, 5));
    size_t alive = CSprite::getAllSprites().size();
    for (int x = 3; x < 9; ++x)
        board.placeCursorType(EC_NONE, x, 5, false);
    EXPECT_EQ(CSprite::getAllSprites().size(), alive - 1);
    for (int x = 3; x < 9; ++x)
        EXPECT_EQ(board.tileSprite(x, 5), nullptr);
}

// Freezing the bridge gives the cell a new sprite, and the board must no longer hold the replaced
// one.
TEST_F(EditorBoardTest, FreezingABridgeLeavesNoSlotOnTheOldSprite)
{
    CLevel level;
    RecordingHost host;
    CEditorBoard board(level, host);
    board.placeCursorType(EC_TERRAIN_BRIDGE, 4, 4, false);
    board.placeCursorType(EC_FREEZE_MODE, 4, 4, false);
    EXPECT_NE(board.tileSprite(4, 4), nullptr);
    // Erasing after the freeze must delete the new sprite, never the old.
    board.placeCursorType(EC_NONE, 4, 4, false);
    EXPECT_EQ(board.tileSprite(4, 4), nullptr);
}

// After clearBoard the sprite count is back to its starting value and the teleport list is empty;
// the grass placed afterwards must go with the board at the end of the block.
TEST_F(EditorBoardTest, ClearingTheBoardLeavesNoSpriteAndNoTube)
{
    CLevel level;
    RecordingHost host;
    size_t alive = CSprite::getAllSprites().size();
    {
        CEditorBoard board(level, host);
        for (int x = 0; x < 6; ++x)
            board.placeCursorType(EC_TERRAIN_GRASS, x, 10, false);
        board.placeCursorType(EC_DEVICE_TUBE_START, 1, 9, false);
        board.placeCursorType(EC_LADDER, 7, 9, false);
        board.placeCursorType(EC_DEVICE_LTELEPORT_B, 3, 9, false);
        EXPECT_TRUE(board.tubeStart().exists());
        board.clearBoard();
        EXPECT_FALSE(board.tubeStart().exists());
        EXPECT_EQ(CSprite::getAllSprites().size(), alive);
        EXPECT_TRUE(level.GetTeleports(0).empty());
        board.placeCursorType(EC_TERRAIN_GRASS, 0, 0, false);
    }
    EXPECT_EQ(CSprite::getAllSprites().size(), alive);
}

TEST_F(EditorBoardTest, ASavedLevelComesBackIdenticalAlsoAfterTheBoardIsBuiltFromIt)
{
    initDirectories();
    CLevel level;
    RecordingHost host;
    {
        CEditorBoard board(level, host);
        for (int x = 0; x < 14; ++x)
            board.placeCursorType(x < 7 ? EC_TERRAIN_GRASS : EC_TERRAIN_SAND, x, 10, false);
        board.placeCursorType(EC_DEVICE_TUBE_START, 1, 9, false);
        board.placeCursorType(EC_DEVICE_TUBE_END, 12, 9, false);
        // Columns 3 and 5 get yellow teleports and 8 and 10 blue ones, so list 0, blue, holds two
        // after loading.
        for (int x : {3, 8, 5, 10})
            board.placeCursorType(x < 6 ? EC_DEVICE_LTELEPORT_Y : EC_DEVICE_LTELEPORT_B, x, 9, false);
        board.placeCursorType(EC_LADDER, 7, 9, false);
        board.placeCursorType(EC_LADDER, 7, 8, false);
        board.placeCursorType(EC_OBJECT_MCRATE, 2, 9, false);
        board.placeCursorType(EC_HEAT_MODE, 2, 9, false);
        board.placeTutorialMarker(6, 9, "Two lines%nof help");
    }
    level.SetBackground(6);
    level.AddReplayKey(3, 275, false);
    level.AddReplayKey(40, 275, true);
    level.SetSolutionRecorded();
    ASSERT_TRUE(level.SaveAs("roundtrip", "Round Trip"));

    CLevel loaded;
    ASSERT_TRUE(loaded.LoadFile("roundtrip"));
    // The loaded level's bytes must equal the saved level's, then stay equal after a board is
    // built from it.
    EXPECT_EQ(loaded.ToBytes(0), level.ToBytes(0));
    EXPECT_STREQ(loaded.GetTutorialText(6, 9), "Two lines%nof help");
    EXPECT_EQ(loaded.GetTeleports(0).size(), 2u);
    {
        CEditorBoard board(loaded, host);
        board.loadLevelSprites();
    }
    EXPECT_EQ(loaded.ToBytes(0), level.ToBytes(0)) << "building the board changed nothing";
}

// The level compiler's layout rules and the editor's placement rules are
// two codes: every built-in level the compiler let through must open in the
// editor as it is, nothing moved, dropped or added.
TEST_F(EditorBoardTest, EveryBuiltInLevelOpensInTheEditorUnchanged)
{
    std::string error;
    // Every level of every built-in set is opened in a board and compared byte for byte; the host
    // must show no message for any of them.
    ASSERT_TRUE(CLevelSet::readArchive(resourceDir() + "/" + LEVEL_ARCHIVE_NAME, error)) << error;
    RecordingHost host;
    for (int set = 0; set < LEVEL_SET_COUNT; ++set)
        for (int i = 0; i < CLevelSet::getSet(set)->getLevelCount(); ++i) {
            CLevel& level = *CLevelSet::getSet(set)->selectLevel(i);
            const std::vector<uint8_t> before = level.ToBytes(0);
            {
                CEditorBoard board(level, host);
                board.loadLevelSprites();
            }
            EXPECT_EQ(level.ToBytes(0), before) << "set " << set << ", level " << i + 1;
        }
    EXPECT_TRUE(host.messages.empty());
    // The sets read from the archive are freed once all levels have been opened.
    CLevelSet::freeAll();
}
