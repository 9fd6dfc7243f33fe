/*
 * Turns a recorded solution back into professor input, frame by frame. feedSolutionKeys reads the
 * record under the level's replay cursor and passes every record stamped with the current frame to
 * the caller's handler, moving the cursor on after each one. applySolutionKey maps one record's
 * key code and released flag onto the professor's handlers.
 */
#include "world/SolutionKeys.h"

#include "engine/Log.h"
#include "levels/Level.h"
#include "world/ElementAIProfessor.h"

void applySolutionKey(CElementAIProfessor& professor, bool released, int key)
{
    // Codes 49 to 57 pick power-up slots 0 to 8, so key 51 uses slot 2. A release in this range
    // does nothing, and the return keeps these codes out of the switch.
    if (key >= SOLUTION_KEY_POWERUP_FIRST && key < SOLUTION_KEY_POWERUP_FIRST + SOLUTION_POWERUP_SLOTS) {
        if (!released)
            professor.usePowerup(key - SOLUTION_KEY_POWERUP_FIRST);
        return;
    }
    switch (key) {
    case SOLUTION_KEY_UP: professor.onKeyUp(released); break;
    case SOLUTION_KEY_DOWN: professor.onKeyDown(released); break;
    case SOLUTION_KEY_RIGHT: professor.onKeyRight(released); break;
    case SOLUTION_KEY_LEFT: professor.onKeyLeft(released); break;
    case SOLUTION_KEY_ACTION: professor.onKeyAction(released); break;
    default: break;
    }
}

bool feedSolutionKeys(CLevel& level, int elapsed, const std::function<void(const ReplayKey&)>& handle)
{
    ReplayKey record = level.GetReplayKey();
    // A record before this frame ends playback. A record after it returns true without handling
    // anything, so playback waits for that frame.
    if (record.frame < elapsed) {
        logMessage(LOG_DEBUG, "CControllerGame::Pump()   Playback completed at frame %i\n", elapsed);
        return false;
    }
    while (record.frame == elapsed) {
        logMessage(LOG_DEBUG, "CControllerGame::Pump()   Frame %i:  Using replay key %i  (released = %i)\n", elapsed,
                   record.key, record.released ? 1 : 0);
        handle(record);
        // A false from AdvanceReplay ends the loop before GetReplayKey is read again.
        if (!level.AdvanceReplay())
            break;
        record = level.GetReplayKey();
    }
    return true;
}
