// Sound objects, the group volumes, the per-frame update and the effects'
// pause around child screens.
#include "engine/SoundObject.h"

#include "engine/Log.h"
#include "engine/Sound.h"
#include "engine/SoundState.h"

#include <algorithm>

using CSound::activeLibrary;
using CSound::checked;
using CSound::soundState;

// While sound is off, the object stays unregistered with its default volume and sound index.
// Otherwise it takes the group volume and its sound index by name, so it must be made after the
// sounds are loaded, and it joins the list that update() steps every frame.
SoundObject::SoundObject(const char* name, bool isMusic) : isMusic_(isMusic), name_(name)
{
    if (!CSound::isEnabled())
        return;
    volume_ = groupVolume();
    soundIndex_ = CSound::findSoundIndex(name);
    soundState().soundObjects.push_back(this);
    registered_ = true;
}

// Only registered objects are in the list. The current-music pointer is cleared so that it never
// points at a destroyed object.
SoundObject::~SoundObject()
{
    if (!registered_)
        return;
    if (SoundLibrary* library = activeLibrary(); library && isPlaying())
        library->stop(channel_);
    std::vector<SoundObject*>& objects = soundState().soundObjects;
    auto self = std::find(objects.begin(), objects.end(), this);
    if (self != objects.end())
        objects.erase(self);
    CSound::SoundState& s = soundState();
    if (s.currentMusic == this)
        s.currentMusic = nullptr;
}

// A sound that cannot be played (a damaged file) fails the same way every
// time it is asked for, a click sound at every click: its first failure is
// logged with its name, the later ones are not.
void SoundObject::reportFailedPlay(int result) const
{
    // The set is keyed by sound index, so objects sharing one sound log its failure only once
    // between them.
    if (soundState().failedSounds.insert(soundIndex_).second)
        logError(false, "Sound library error: %s(sound '%s', which stays silent)\n", soundResultText(result), name_);
}

float SoundObject::groupVolume() const
{
    return isMusic_ ? soundState().musicVolume : soundState().effectsVolume;
}

void SoundObject::play(bool loop, int delayFrames, float frequencyFactor)
{
    SoundLibrary* library = activeLibrary();
    if (!library)
        return;
    logMessage(LOG_SOUND, "Attempting to play sound '%s'\n", name_);
    // A silent group skips one-shot sounds but still starts loops, so a loop is already running
    // when the volume is raised later.
    if (groupVolume() == 0.0f && !loop)
        return;
    // The arguments are stored; countDownStart plays them with no delay once the count reaches
    // zero, so delayFrames 3 starts on the third update.
    if (delayFrames != 0) {
        startDelay_ = delayFrames;
        delayedLoop_ = loop;
        delayedFrequencyFactor_ = frequencyFactor;
        return;
    }
    SoundId sound = CSound::getSoundIdAt(soundIndex_);
    if (sound == 0)
        return; // the sound could not be loaded: it stays silent
    // A looping playback is stopped before the channel handle is replaced; a one-shot's earlier
    // channel is left to finish.
    if (looping_)
        stopChannel();
    // The channel starts paused, so the loop count, volume and frequency are set before anything
    // is heard; it is unpaused near the end.
    if (int result = library->playSound(sound, true, &channel_); result != SOUND_OK) {
        reportFailedPlay(result);
        return;
    }
    // The loop belongs to this playback only, not to the sound.
    if (loop)
        checked(library->setLoopCount(channel_, -1));
    setVolume(volume_);
    // A factor of 0 keeps the sound's rate; any other value scales the channel's current
    // frequency, so 1.5 on 44100 Hz gives 66150 Hz.
    if (frequencyFactor != 0.0f) {
        float rate = 1.0f;
        checked(library->getFrequency(channel_, &rate));
        checked(library->setFrequency(channel_, frequencyFactor * rate));
    }
    library->setPaused(channel_, false);
    looping_ = loop;
}

void SoundObject::stopChannel()
{
    // isPlaying also confirms that the channel still plays this object's sound, so a channel the
    // library handed to another sound is left alone.
    if (SoundLibrary* library = activeLibrary(); library && channel_ != 0 && isPlaying())
        checked(library->stop(channel_));
}

void SoundObject::stop()
{
    // Clearing the delay also cancels a start that is still waiting.
    startDelay_ = 0;
    stopChannel();
}

void SoundObject::setVolume(float volume)
{
    SoundLibrary* library = activeLibrary();
    // Without a channel the call returns before volume_ is stored, so a volume set before the
    // first playback is not kept.
    if (!library || channel_ == 0)
        return;
    volume_ = volume;
    if (isPlaying())
        checked(library->setVolume(channel_, volume));
}

float SoundObject::getVolume() const { return CSound::isEnabled() ? volume_ : 0.0f; }

void SoundObject::fadeIn(int steps)
{
    if (!CSound::isEnabled())
        return;
    // A fade-in that interrupts a fade-out starts from the current volume rather than jumping to
    // silence; a fade-out likewise starts from the current volume of a fade-in.
    if (!isFadingOut())
        volume_ = 0.0f;
    fadeOutSteps_ = -1;
    fadeInSteps_ = steps;
}

void SoundObject::fadeOut(int steps)
{
    if (!CSound::isEnabled())
        return;
    if (!isFadingIn())
        volume_ = groupVolume();
    fadeInSteps_ = -1;
    fadeOutSteps_ = steps;
}

bool SoundObject::isPlaying() const
{
    SoundLibrary* library = activeLibrary();
    if (!library || channel_ == 0)
        return false;
    SoundId current = 0;
    // The library may reuse a channel for another sound, so the channel's current sound must match
    // this object's sound.
    if (library->getCurrentSound(channel_, &current) != SOUND_OK || current != CSound::getSoundIdAt(soundIndex_))
        return false;
    bool playing = false;
    return library->isPlaying(channel_, &playing) == SOUND_OK && playing;
}

// Each step moves by 1/k of the remaining distance with k counting down, which gives a straight
// line: fadeOut(10) from 1.0 goes 0.9, 0.8, … and reaches 0 when k is 1. At 0, music and one-shots
// are stopped and set back to the group volume for their next play, while looping effects keep
// playing silently so they can be faded in again. A fade-in reads the group volume on each step,
// so a group change during the fade is followed.
void SoundObject::stepFade()
{
    const float group = groupVolume();
    if (fadeOutSteps_ >= 0) {
        const int k = fadeOutSteps_;
        volume_ = k > 0 ? volume_ - volume_ / static_cast<float>(k) : 0.0f;
        setVolume(volume_);
        if (volume_ == 0.0f && (isMusic_ || !looping_)) {
            stopChannel();
            setVolume(group);
        }
        --fadeOutSteps_;
    } else if (fadeInSteps_ >= 0) {
        const int k = fadeInSteps_;
        volume_ = k > 0 ? volume_ + (group - volume_) / static_cast<float>(k) : group;
        setVolume(volume_);
        --fadeInSteps_;
    }
}

void SoundObject::countDownStart()
{
    // The count is taken down only while a start is waiting.
    if (startDelay_ > 0 && --startDelay_ == 0)
        play(delayedLoop_, 0, delayedFrequencyFactor_);
}

void SoundObject::tick()
{
    if (!CSound::isEnabled())
        return;
    stepFade();
    countDownStart();
}

namespace CSound {

namespace {

// Runs an operation on every registered effect (music tracks are left out).
template <typename Operation>
void forEachEffect(Operation operation)
{
    // Used by the effect-only operations below.
    for (SoundObject* object : soundState().soundObjects)
        if (!object->isMusic())
            operation(*object);
}

void applyGroupVolume(bool music, float volume)
{
    // Fading objects are skipped: a fade-in already aims at the group volume, and a fade-out would
    // be undone.
    for (SoundObject* object : soundState().soundObjects)
        if (object->isMusic() == music && !object->isFadingIn() && !object->isFadingOut())
            object->setVolume(volume);
}

} // namespace

void update()
{
    SoundLibrary* library = activeLibrary();
    if (!library)
        return;
    std::vector<SoundObject*>& objects = soundState().soundObjects;
    for (size_t i = 0; i < objects.size(); ++i) {
        objects[i]->stepFade();
        objects[i]->countDownStart();
    }
    // The library's own update runs after every object has set its volume for this frame.
    library->update();
}

void setMusicVolume(float volume)
{
    if (!isEnabled())
        return;
    soundState().musicVolume = volume;
    applyGroupVolume(true, volume);
}

void setEffectsVolume(float volume)
{
    if (!isEnabled())
        return;
    soundState().effectsVolume = volume;
    applyGroupVolume(false, volume);
}

float getEffectsVolume() { return soundState().effectsVolume; }

// Step 5 gives about 0.455 for effects; step 11 gives 1.
float effectsVolumeForStep(int step) { return static_cast<float>(step / 11.0); }

float musicVolumeForStep(int step)
{
    // The square makes low music steps quieter: step 5 gives about 0.207.
    double fraction = step / 11.0;
    return static_cast<float>(fraction * fraction);
}

void stopAllEffects()
{
    if (!isEnabled())
        return;
    forEachEffect([](SoundObject& effect) {
        // Effects waiting on a delayed start are stopped too, so none start under the child
        // screen.
        if (effect.isPlaying() || effect.isStartDelayed())
            effect.stop();
    });
}

void suspendEffects()
{
    if (!isEnabled())
        return;
    const float effects = soundState().effectsVolume;
    forEachEffect([effects](SoundObject& effect) {
        // Silent effects and effects already fading out are stopped at once and set back to the
        // group volume. Playing loops fade out over 10 frames but keep their channel at volume 0,
        // so resumeEffects can bring them back.
        if (effect.getVolume() == 0.0f || effect.isFadingOut()) {
            effect.stop();
            effect.setVolume(effects);
        } else if (effect.isLooping() && effect.isPlaying()) {
            effect.fadeOut(10);
        }
    });
}

void resumeEffects()
{
    if (!isEnabled())
        return;
    forEachEffect([](SoundObject& effect) {
        // Only loops that are still on their channel are faded back; a loop still fading out
        // resumes from its current volume.
        if (effect.isLooping() && effect.isPlaying())
            effect.fadeIn(10);
    });
}

} // namespace CSound
