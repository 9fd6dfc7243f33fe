/*
 * Reads the game's parameter text, one key and value per line, into file-level settings that the
 * getters return. Two keys store text and three store flags. A line that neither recognises is
 * counted through a CappedErrorLog and summarised once the text ends. LoadParameters reads
 * resource8.dat whole and ends the program when no MOREGAMES_URL line was found, which also
 * happens when the file is empty or unreadable.
 */
#include "engine/Parameters.h"

#include "engine/Log.h"
#include "engine/Strings.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::optional<std::string> g_moreGamesUrl;
std::optional<std::string> g_vendorId;
// The flags default to on; ResetParametersForTesting restores these defaults.
bool g_useBlink = true;
bool g_useMoreGames = true;
bool g_useMoreLevels = true;

struct FlagKey {
    const char* key;
    bool* flag;
};

bool applyTextKey(const std::string& key, const std::string& value)
{
    if (key == "MOREGAMES_URL") {
        g_moreGamesUrl = value;
        logMessage(LOG_DEBUG, "PARAMETER DEFINITION:  MOREGAMES_URL = '%s'\n", value.c_str());
        return true;
    }
    if (key == "VENDOR_ID") {
        g_vendorId = value;
        logMessage(LOG_DEBUG, "PARAMETER DEFINITION:  VENDOR_ID SET:  '%s'\n", value.c_str());
        return true;
    }
    return false;
}

bool applyFlagKey(const std::string& key, const std::string& value)
{
    const FlagKey flags[] = {
        {"USE_VG_BLINK", &g_useBlink},
        {"USE_MOREGAMES", &g_useMoreGames},
        {"USE_MORELEVELS", &g_useMoreLevels},
    };
    // Only the exact value "1" sets a flag; "0", "true" or "yes" all clear it. For every key, a
    // later line overrides an earlier one.
    for (const FlagKey& flag : flags) {
        if (key != flag.key)
            continue;
        *flag.flag = value == "1";
        logMessage(LOG_DEBUG, "PARAMETER DEFINITION:  %s SET:  '%i'\n", flag.key, *flag.flag ? 1 : 0);
        return true;
    }
    return false;
}

// A damaged file can hold any number of bad lines: the first few are
// logged in full, the rest only counted.
constexpr int BAD_LINES_SHOWN = 5;

void applyLine(const std::string& line, CappedErrorLog& badLines)
{
    std::vector<std::string> words;
    splitString(line, words, " ");
    // Only a line that splits into exactly two words is tried; one word or three go to the
    // bad-line log, as does an unknown key.
    if (words.size() == 2 && (applyTextKey(words[0], words[1]) || applyFlagKey(words[0], words[1])))
        return;
    badLines.report("Invalid parameter specified:  '%s'\n", logReadable(line).c_str());
}

} // namespace

void ReadParameters(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    CappedErrorLog badLines(BAD_LINES_SHOWN);
    while (std::getline(lines, line)) {
        // A file written on another system ends its lines with CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        applyLine(line, badLines);
    }
    badLines.summarize("invalid parameter lines");
}

void LoadParameters()
{
    std::ifstream file("resource8.dat", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    ReadParameters(text.str());
    if (!g_moreGamesUrl)
        logError(true, "'MoreGames' URL has not been defined.\n");
}

// Null while the key is unset; the pointer comes from the stored string, so it follows any later
// change to the setting.
const char* GetMoreGamesURL() { return g_moreGamesUrl ? g_moreGamesUrl->c_str() : nullptr; }
const char* GetVendorID() { return g_vendorId ? g_vendorId->c_str() : nullptr; }
bool UseVGBlink() { return g_useBlink; }
bool UseMoreGames() { return g_useMoreGames; }
bool UseMoreLevels() { return g_useMoreLevels; }

void ResetParametersForTesting()
{
    g_moreGamesUrl.reset();
    g_vendorId.reset();
    g_useBlink = g_useMoreGames = g_useMoreLevels = true;
}
