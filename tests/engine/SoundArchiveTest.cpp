/*
 * Tests how CSound loads effects from the resource archive or from a developer folder, with a fake
 * sound library that records the decoded data, the calls and the open channels. The fixture's
 * tests call init before loadAll, because a test here shows that with sound left off, loading
 * reads nothing and loadSound returns -1. Helpers write archives and folders into temporary
 * directories, and the working directory points at them only while a load runs. A final test opens
 * the shipped archive, decodes every entry and compares its names with the game's list.
 */
#include "FakeSoundLibrary.h"

#include "engine/Log.h"
#include "engine/ResourceArchive.h"
#include "engine/Sound.h"
#include "engine/SoundNames.h"
#include "engine/SoundObject.h"
#include "platform/Folders.h"
#include "platform/SoundData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace corvelle_test;

class SoundArchiveTest : public SoundTest
{
protected:
    // Order matters: init turns sound on before loading, and setLoadFromDirectory(false) picks the
    // archive over the folder. The previous working directory comes back when inside goes out of
    // scope.
    void loadFrom(const std::string& dir)
    {
        CSound::init(false);
        ScopedWorkingDir inside(dir);
        CSound::setLoadFromDirectory(false);
        CSound::loadAll();
    }
};

TEST_F(SoundArchiveTest, EntriesLoadInOrderWithALogLineEach)
{
    std::vector<std::pair<std::string, std::string>> entries;
    // Eight entries a to h, so archive order gives indices 0 to 7 and the first and last log lines
    // can be checked.
    for (char c = 'a'; c <= 'h'; ++c)
        entries.push_back({std::string(1, c) + ".ogg", std::string("data ") + c});
    std::string dir = writeArchive(entries);
    // Resets the channels so that only PRELOAD writes to the captured output; the second call
    // after capture turns it off again.
    initLogChannels(false);
    enableLogChannel(LOG_PRELOAD);
    testing::internal::CaptureStdout();
    loadFrom(dir);
    std::string out = testing::internal::GetCapturedStdout();
    initLogChannels(false);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(CSound::findSoundIndex(entries[static_cast<size_t>(i)].first.c_str()), i);
    EXPECT_NE(out.find("PRELOAD: CSound::loadSound   #0     :   a.ogg  (DAT)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("PRELOAD: CSound::loadSound   #7     :   h.ogg  (DAT)\n"), std::string::npos) << out;
}

TEST_F(SoundArchiveTest, TheLoadingBarIsToldWhatTheSoundsWillAdd)
{
    std::string dir = writeArchive({{"a.ogg", "1"}, {"b.ogg", "2"}, {"c.ogg", "3"}});
    ScopedWorkingDir inside(dir);
    CSound::setLoadFromDirectory(false);
    EXPECT_EQ(CSound::loadProgressToCome(), 0) << "sound off loads nothing";
    CSound::init(false);
    // Three archive entries report 300 once sound is on.
    EXPECT_EQ(CSound::loadProgressToCome(), 300);
}

TEST_F(SoundArchiveTest, RepeatedNameKeepsItsFirstSoundAndBothAreLoaded)
{
    loadFrom(writeArchive({{"a.ogg", "first"}, {"a.ogg", "second"}, {"b.ogg", "third"}}));
    EXPECT_EQ(CSound::findSoundIndex("a.ogg"), 0);
    // The repeated a.ogg still takes slot 1, so b.ogg lands at 2 while lookup of a.ogg returns the
    // first slot.
    EXPECT_EQ(CSound::findSoundIndex("b.ogg"), 2);
    EXPECT_EQ(fake->soundData, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(SoundArchiveTest, FailedSoundKeepsItsOwnSilentSlot)
{
    testing::internal::CaptureStdout();
    loadFrom(writeArchive({{"broken.ogg", "BAD bytes"}, {"good.ogg", "fine"}}));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Sound library error: Unsupported or damaged sound data. \n"), std::string::npos) << out;
    EXPECT_NE(out.find("Sound 'broken.ogg' cannot be read (resource3.dat): it stays silent\n"), std::string::npos)
        << "the log names it: " << out;
    EXPECT_EQ(out.find("'good.ogg' cannot"), std::string::npos) << out;
    // The broken sound keeps slot 0, so good.ogg keeps index 1; playing it opens no channel,
    // leaving only good's.
    EXPECT_EQ(CSound::findSoundIndex("broken.ogg"), 0);
    EXPECT_EQ(CSound::findSoundIndex("good.ogg"), 1);
    SoundObject broken("broken.ogg", false), good("good.ogg", false);
    broken.play();
    good.play();
    EXPECT_EQ(fake->calls.back(), "play fine");
    EXPECT_EQ(fake->channels.size(), 1u);
    EXPECT_FALSE(broken.isPlaying());
}

TEST_F(SoundArchiveTest, UnknownOrMiscasedNameIsFatal)
{
    std::string dir = writeArchive({{"Gate.ogg", "gate"}});
    for (const char* name : {"gate.ogg", "missing.ogg"}) {
        // Lookup is case-sensitive, so "gate.ogg" misses "Gate.ogg" just as a missing name does;
        // each ends the process with code 1 and logs the name that was asked for.
        EXPECT_EXIT(
            {
                loadFrom(dir);
                SoundObject object(name, false);
            },
            testing::ExitedWithCode(1), "");
        EXPECT_NE(errorLog().find(std::string("Unable to find preloaded sound: ") + name + "\n"), std::string::npos);
    }
}

TEST_F(SoundArchiveTest, MissingOrDamagedArchiveIsFatal)
{
    std::vector<ArchiveEntry> entries = {{"a.ogg", {'x', 'y', 'z'}}, {"b.ogg", {'1', '2'}}};
    std::vector<unsigned char> whole = packResourceArchive(entries);
    std::string dir = makeTempDir("damaged");
    // The directory holds no archive yet, so this is the missing-file death; the four cut lengths
    // below add the other four of the five counted.
    EXPECT_EXIT(loadFrom(dir), testing::ExitedWithCode(1), "");
    // Cut inside the count, the offset table, an entry's header and its data.
    for (size_t length : {size_t(2), size_t(9), whole.size() - 8, whole.size() - 1}) {
        writeFile(dir + "/resource3.dat", std::string(whole.begin(), whole.begin() + static_cast<long>(length)));
        EXPECT_EXIT(loadFrom(dir), testing::ExitedWithCode(1), "") << length;
    }
    size_t deaths = 0;
    // Searching again from at + 1 counts each occurrence exactly once.
    for (size_t at = errorLog().find("Cannot load sound resource file!\n"); at != std::string::npos;
         at = errorLog().find("Cannot load sound resource file!\n", at + 1))
        ++deaths;
    EXPECT_EQ(deaths, 5u);
    // Each says beforehand which file failed and how.
    EXPECT_NE(errorLog().find("resource3.dat: cannot open resource3.dat\n"), std::string::npos);
    EXPECT_NE(errorLog().find("resource3.dat: archive too short for its entry count\n"), std::string::npos);
}

TEST_F(SoundArchiveTest, DeveloperFolderLoadsEveryPlainFile)
{
    // The nested folder holds no files; only the two plain files must load, and their data is
    // sorted because folder order is not fixed.
    std::string dir = makeTempDir("dev");
    makeFolders(dir + "/resource/sound/nested");
    writeFile(dir + "/resource/sound/one.ogg", "one");
    writeFile(dir + "/resource/sound/two.ogg", "two");
    CSound::init(false);
    ScopedWorkingDir inside(dir);
    CSound::setLoadFromDirectory(true);
    CSound::loadAll();
    std::vector<std::string> data = fake->soundData;
    std::sort(data.begin(), data.end());
    EXPECT_EQ(data, (std::vector<std::string>{"one", "two"}));
    EXPECT_GE(CSound::findSoundIndex("one.ogg"), 0);
    EXPECT_GE(CSound::findSoundIndex("two.ogg"), 0);
}

TEST_F(SoundArchiveTest, WithSoundOffNothingIsRead)
{
    // No init here, so sound stays off and every call below must leave the empty folder untouched.
    ScopedWorkingDir inside(makeTempDir("nothing"));
    CSound::setLoadFromDirectory(false);
    CSound::loadAll();
    CSound::createMusicTracks();
    CSound::playMainMusic();
    CSound::freeMusicTracks();
    EXPECT_EQ(CSound::loadSound("x", 1), -1);
}

// The built archive holds exactly the sounds the game asks for, each one a
// sound the library reads: short effects, and music that loops for 45 to
// 120 seconds.
TEST(BuiltSoundArchiveTest, HoldsEveryGameSoundAndNothingElse)
{
    ResourceArchive archive;
    ASSERT_TRUE(archive.open(resourceDir() + "/resource3.dat")) << archive.error();
    std::set<std::string> names;
    for (uint32_t i = 0; i < archive.count(); ++i) {
        ArchiveEntry entry;
        ASSERT_TRUE(archive.entry(i, entry)) << archive.error();
        // insert reports false for a name already seen, flagging duplicate entries.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        SoundData sound;
        std::string error;
        ASSERT_TRUE(decodeSound(entry.data.data(), entry.data.size(), STREAM_ABOVE_FRAMES, sound, error))
            << entry.name << ": " << error;
        // Length is frames over rate: 2,205,000 frames at 44,100 Hz give 50 seconds.
        double seconds = static_cast<double>(sound.frames) / sound.rate;
        // Music is told apart by its .oxm suffix; the length check keeps substr in range.
        bool music = entry.name.size() > 4 && entry.name.substr(entry.name.size() - 4) == ".oxm";
        if (music) {
            EXPECT_TRUE(sound.streamed()) << entry.name;
            EXPECT_EQ(sound.channels, 2) << entry.name;
            EXPECT_GE(seconds, 45.0) << entry.name;
            EXPECT_LE(seconds, 120.0) << entry.name;
        } else {
            EXPECT_LT(seconds, 3.0) << entry.name;
            int16_t peak = 0;
            for (int16_t s : sound.pcm)
                peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
            // A peak above 3000 means the effect is not nearly silent.
            EXPECT_GT(peak, 3000) << entry.name;
        }
    }
    const std::vector<std::string>& wanted = gameSoundNames();
    // Comparing sets fails on both a missing sound and an extra one.
    EXPECT_EQ(names, std::set<std::string>(wanted.begin(), wanted.end()));
}
