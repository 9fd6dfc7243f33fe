/*
 * Plays one level headless: the constructor swaps the world's frame clock for the run's own
 * counter, gives the elements the profile, builds the level through the game controller and
 * animates the lead-in frames, and the destructor undoes each of these. Step feeds the frame's due
 * solution records and then the queued keys to the professor, pumps the world and animates the
 * sprites. GetOutcome and IsProfessorReady read the program-wide element state, and Save and
 * Restore copy the world together with the run's frame, replay cursor and queue.
 */
#include "screens/LevelRun.h"

#include "engine/Render.h"
#include "engine/Sprite.h"
#include "levels/Level.h"
#include "levels/Profile.h"
#include "screens/ControllerGame.h"
#include "world/ElementAIProfessor.h"
#include "world/SolutionKeys.h"
#include "world/WorldLinks.h"

namespace {

// The run's own frame counter: the world stamps landings and teleport
// activity with it, as it does with the display's in the game.
uint32_t runFrameCounter = 0;
// A plain function, so it fits the world's currentFrame pointer; it reads the counter that
// animateSprites advances.
uint32_t runFrame() { return runFrameCounter; }

// The end of a frame as the renderer makes it for the world: the sprites'
// animations and fades step on (the world waits on their ends). The repaint
// bookkeeping is of no use without a screen, so only the sprites that
// animate are visited.
void animateSprites()
{
    CSprite::stepAnimations();
    CRender::Clear();
    // The counter moves on once per animated frame, the lead-in frames included, so each world
    // step reads a number one past the previous step's.
    ++runFrameCounter;
}

} // namespace

const char* runOutcomeName(RunOutcome outcome)
{
    switch (outcome) {
    case RunOutcome::Running: return "running";
    case RunOutcome::Exited: return "exited";
    case RunOutcome::Caught: return "caught";
    case RunOutcome::Singed: return "singed";
    case RunOutcome::Fallen: return "fallen";
    case RunOutcome::ExitDestroyed: return "exit destroyed";
    }
    // A value outside the enumeration is named as running.
    return "running";
}

CLevelRun::CLevelRun(CLevel& level, CProfile& profile, bool replay) : level_(level), profile_(profile)
{
    // The world's clock is kept before it is replaced, and the destructor puts it back; a second
    // run alive at once would keep the first run's clock instead of the game's.
    gameClock_ = worldLinks().currentFrame;
    worldLinks().currentFrame = &runFrame;
    // The profile is set before the world is built, so elements built below already find it.
    CElement::SetProfile(&profile_);
    CControllerGame::PrepareWorld(level_, false, replay);
    CControllerGame::BuildElements(level_);
    profile_.SetSteps(0);
    replaying_ = replay;
    // frame_ stays 0 during these lead-in frames; only Step counts frames.
    for (int i = 0; i < FRAMES_BEFORE_FIRST_STEP; ++i)
        animateSprites();
}

CLevelRun::~CLevelRun()
{
    // Undo steps are switched back on and the set-aside snapshot released before the elements go,
    // then the profile and the clock are restored, the reverse of the constructor.
    CElement::SetUndoKept(true);
    WorldSnapshot::ReleaseSetAside();
    CElement::UnloadElements();
    CElement::SetProfile(nullptr);
    worldLinks().currentFrame = gameClock_;
}

void CLevelRun::DropUndoSteps() { CElement::SetUndoKept(false); }

void CLevelRun::QueueKey(int key, bool released) { queued_.emplace_back(key, released); }

void CLevelRun::Step()
{
    // frame_ rises before the records are fed, so the first Step feeds the records of frame 1.
    ++frame_;
    CElementAIProfessor* professor = GetProfessor();
    // Once feedSolutionKeys returns false, replaying_ stays false and no later step feeds records;
    // without a professor the records are consumed but applied to nothing.
    if (replaying_)
        replaying_ = feedSolutionKeys(level_, frame_, [professor](const ReplayKey& key) {
            if (professor)
                applySolutionKey(*professor, key.released, key.key);
        });
    // Queued keys follow the solution's records of the same frame, and the queue is emptied even
    // when there is no professor to take them.
    for (const auto& [key, released] : queued_)
        if (professor)
            applySolutionKey(*professor, released, key);
    queued_.clear();
    CElement::PumpElements();
    animateSprites();
}

RunOutcome CLevelRun::GetOutcome() const
{
    // The checks run in this order and the first that holds wins: an exited level whose professor
    // was both caught and singed counts as Caught; Exited means none of the failures holds.
    if (!CElement::IsLevelExited())
        return RunOutcome::Running;
    if (CElement::IsProfessorCaught())
        return RunOutcome::Caught;
    if (CElement::IsProfessorSinged())
        return RunOutcome::Singed;
    if (CElement::IsProfessorFallen())
        return RunOutcome::Fallen;
    if (CElement::IsExitTubeDestroyed())
        return RunOutcome::ExitDestroyed;
    return RunOutcome::Exited;
}

int CLevelRun::GetSteps() const { return profile_.GetSteps(true); }

CElementAIProfessor* CLevelRun::GetProfessor() const
{
    return static_cast<CElementAIProfessor*>(CElement::GetProfessor());
}

bool CLevelRun::IsProfessorReady() const
{
    const CElementAIProfessor* p = GetProfessor();
    // Any of these world states rules readiness out even before the professor's own flags are
    // read.
    if (!p || CElement::IsLevelExited() || CElement::IsProfessorCaught() || CElement::IsProfessorLeaving())
        return false;
    return !p->arriving && !p->leaving && !p->usingPowerup && !p->moving && !p->falling && !p->sliding &&
           !p->frozen && !p->heated && !p->onTrampoline && !p->leftTrampoline && !p->recovering && !p->stunned &&
           !p->landing && !p->turning && !p->busy && !p->teleporting && !p->pushing && p->IsAligned();
}

void CLevelRun::Save(Snapshot& snapshot) const
{
    // The level's replay cursor is stored next to the world, so a restored run resumes the
    // solution at the record it had reached.
    snapshot.world.Take();
    snapshot.frame = frame_;
    snapshot.replayCursor = level_.GetReplayCursor();
    snapshot.replaying = replaying_;
    snapshot.queued = queued_;
}

void CLevelRun::Restore(const Snapshot& snapshot)
{
    snapshot.world.Restore();
    frame_ = snapshot.frame;
    level_.SetReplayCursor(snapshot.replayCursor);
    replaying_ = snapshot.replaying;
    queued_ = snapshot.queued;
}

uint64_t CLevelRun::HashWorld() const { return WorldSnapshot::HashWorld(); }
