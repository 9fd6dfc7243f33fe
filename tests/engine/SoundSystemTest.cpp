/*
 * Tests the sound setup through a fake sound library that records each call as text in
 * fake->calls. The console prompt is fed through a memory stream, and the test checks which output
 * and driver it sets and what it saves to the settings file in the profile folder. Other tests
 * check that CSound::init applies a saved setting before the library starts, and how refused or
 * failing library calls are reported. One test runs the real library on SDL's disk driver and
 * measures the samples it writes. The last tests run the built game as a child process. The
 * settings file and CSound's static state are shared across all of these, so each case removes the
 * file and resets CSound before the next one runs.
 */
#include "FakeSoundLibrary.h"

#include "engine/Sound.h"
#include "engine/SoundObject.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvelle_test;

namespace {

// initDirectories runs first so that the profile directory is set before it is read. Tests and
// TearDown delete the file at this path to start clean.
std::string settingsPath()
{
    initDirectories();
    return std::string(getProfileDirectory()) + "SOUNDv3.DAT";
}

// Builds raw bytes from small ints. The settings file holds the output and then the driver, four
// bytes each with the low byte first, so {7,0,0,0,2,0,0,0} is output 7 and driver 2.
std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// Runs the built game in the resource folder with the given input and mask.
int runGame(const std::string& mask, const std::string& input, const std::string& environment = "")
{
    std::string dir = makeTempDir("run");
    writeFile(dir + "/input.txt", input);
    // The environment assignments come before the program path, so they apply to the game alone.
    // CORVELLE_MAX_FRAMES=3 ends the run after a few frames. The game's stdout and stderr both go
    // to out.txt, which keeps the prompt text out of the test's own output.
    std::string command = "cd '" + resourceDir() + "' && " + environment + " CORVELLE_MAX_FRAMES=3 '" +
                          programPath() + "' " + mask + " < '" + dir + "/input.txt' > '" + dir + "/out.txt' 2>&1";
    int status = system(command.c_str());
    // Returns -1 when the game did not exit normally, for example when a signal ended it, so that
    // case can never match an expected exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

class SoundSystemTest : public SoundTest
{
protected:
    // Removes the saved answers before the base teardown, so the next test's init does not pick
    // them up.
    void TearDown() override
    {
        remove(settingsPath().c_str());
        SoundTest::TearDown();
    }

    // init comes first because the fake is set up inside it and driverCount must be set
    // afterwards. The call log is cleared so that only the prompt's own calls are compared.
    void answerPrompt(const std::string& input, int drivers)
    {
        CSound::init(false);
        fake->driverCount = drivers;
        fake->calls.clear();
        // fmemopen turns the answer text into a FILE* for the prompt. The cast only satisfies its
        // non-const parameter, since the "r" mode never writes to the buffer.
        FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
        CSound::promptSoundSystem(in);
        fclose(in);
    }

    // Returns everything the prompt printed, for tests that compare the exact wording.
    std::string prompt(const std::string& input, int drivers)
    {
        testing::internal::CaptureStdout();
        answerPrompt(input, drivers);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(SoundSystemTest, PromptSavesTheAnsweredOutputAndDriver)
{
    // Each case gives the typed input, the number of drivers the fake reports, the calls expected
    // on the library and the expected bytes of the settings file.
    struct Case {
        const char* input;
        int drivers;
        std::vector<std::string> calls;
        std::string file; // empty: no file written
    } cases[] = {
        {"x4 0\n2\n4\n3\n", 3, {"setOutput 7", "setDriver 2"}, bytes({7, 0, 0, 0, 2, 0, 0, 0})},
        {"1\n1\n", 3, {"setOutput 6", "setDriver 0"}, bytes({6, 0, 0, 0, 0, 0, 0, 0})},
        {"3:", 10, {"setOutput 8", "setDriver 9"}, bytes({8, 0, 0, 0, 9, 0, 0, 0})},
        {"", 3, {}, ""},
        {"9\nabc", 3, {}, ""},
        {"2\n", 3, {"setOutput 7"}, ""},
        {"2\n1\n", 0, {"setOutput 7"}, ""},
    };
    // In the first case, the line "x4 0" and the driver answer 4 out of 3 are not accepted, and
    // reading continues to the next line. System answers 1, 2 and 3 give outputs 6, 7 and 8.
    // Driver answers count from one, so 3 selects driver 2. When input ends before both answers
    // are accepted, or when there are no drivers, at most the output is set and no file is
    // written.
    for (const Case& c : cases) {
        prompt(c.input, c.drivers);
        EXPECT_EQ(fake->calls, c.calls) << c.input;
        EXPECT_EQ(readFile(settingsPath()), c.file) << c.input;
        remove(settingsPath().c_str());
        // Each case starts from a fresh CSound, because answerPrompt calls init again.
        CSound::resetForTesting();
    }
}

TEST_F(SoundSystemTest, PromptNamesOutputsAndDrivers)
{
    std::string out = prompt("1\n2\n", 2);
    EXPECT_EQ(out, "\nPROFESSOR DUNWODDY - SOUND INITIALIZATION\n\n"
                   "****** PLEASE SELECT DESIRED SOUND SYSTEM ****** \n"
                   "1 - PulseAudio\n2 - ALSA\n3 - OSS\n"
                   "\nInput the number corresponding to the desired sound system and press ENTER: "
                   "\n\n****** PLEASE SELECT DESIRED SOUND DRIVER ****** \n"
                   "1 : Device A\n2 : Device B\n"
                   "\nInput the number corresponding to the desired sound driver and press ENTER: ");
}

TEST_F(SoundSystemTest, PromptThatCannotSaveIsFatal)
{
    // The block runs in a child process. Only an exit with code 1 passes, which is the fatal path
    // of the prompt.
    EXPECT_EXIT(
        {
            AtomicFile::failAfterBytesForTesting(0);
            // Not captured: the capture's file would outlive a process that
            // ends inside the prompt.
            if (!freopen("/dev/null", "w", stdout))
                _exit(2);
            answerPrompt("1\n1\n", 1);
        },
        testing::ExitedWithCode(1), "");
    // This check runs in the parent after the child has ended, so the message must have been
    // written where errorLog() reads it.
    EXPECT_NE(errorLog().find("Cannot save sound data: " + settingsPath() + "\n"), std::string::npos);
}

TEST_F(SoundSystemTest, SavedSettingIsAppliedAtEveryStart)
{
    writeFile(settingsPath(), bytes({8, 0, 0, 0, 1, 0, 0, 0}));
    testing::internal::CaptureStdout();
    CSound::init(false);
    std::string out = testing::internal::GetCapturedStdout();
    // The saved output and driver are set before the library's init. The order matters because
    // init comes last in the expected calls.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"setOutput 8", "setDriver 1", "init 128"}));
    EXPECT_EQ(out, "\nSound settings loaded from file.  To alter settings in the future, run the game with a "
                   "command line parameter of 4\n");
}

TEST_F(SoundSystemTest, RefusedOutputStillSetsTheDriver)
{
    writeFile(settingsPath(), bytes({9, 0, 0, 0, 0, 0, 0, 0}));
    // The factory builds the fake whose setOutput fails. fake is pointed at the new fake because
    // the fixture reads the calls through that pointer.
    CSound::setLibraryFactoryForTesting([this](std::unique_ptr<SoundLibrary>* library) {
        auto made = std::make_unique<FakeSoundLibrary>();
        made->failures["setOutput"] = SOUND_ERR_INVALID_PARAM;
        fake = made.get();
        *library = std::move(made);
        return SOUND_OK;
    });
    testing::internal::CaptureStdout();
    CSound::init(false);
    std::string out = testing::internal::GetCapturedStdout();
    // A refused output only prints the library's error text. The driver is still set, init still
    // runs, and sound stays on.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"setOutput 9", "setDriver 0", "init 128"}));
    EXPECT_NE(out.find("Sound library error: An invalid parameter was passed. \n"), std::string::npos) << out;
    EXPECT_TRUE(CSound::isEnabled());
}

TEST_F(SoundSystemTest, MissingOrShortSettingFileLeavesTheDefaults)
{
    // The empty case writes no file, relying on earlier cleanup. The three-byte case is shorter
    // than the first four-byte field. Neither one changes the output or the driver.
    for (const std::string& content : {std::string(), bytes({7, 0, 0})}) {
        if (!content.empty())
            writeFile(settingsPath(), content);
        testing::internal::CaptureStdout();
        CSound::init(false);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(fake->calls, std::vector<std::string>{"init 128"});
        EXPECT_EQ(out.find("Sound settings loaded"), std::string::npos);
        CSound::resetForTesting();
    }
}

TEST_F(SoundSystemTest, DeviceThatCannotOpenLeavesSoundOff)
{
    // Only the library's init fails here, so the whole setup reaches the point of opening the
    // device.
    CSound::setLibraryFactoryForTesting([](std::unique_ptr<SoundLibrary>* library) {
        auto made = std::make_unique<FakeSoundLibrary>();
        made->failures["init"] = SOUND_ERR_OUTPUT_INIT;
        *library = std::move(made);
        return SOUND_OK;
    });
    testing::internal::CaptureStdout();
    CSound::init(false);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(CSound::isEnabled());
    EXPECT_EQ(out, "Sound library error: Error initializing output device. \n");
    // A result code with no text of its own gets the fallback text.
    EXPECT_STREQ(soundResultText(79), "Unknown error.");
    EXPECT_STREQ(soundResultText(SOUND_ERR_FILE_NOT_FOUND), "File not found. ");
}

// The real library on SDL's disk audio driver: a played effect reaches the
// device as sound, not silence.
TEST(SdlSoundTest, PlayedEffectReachesTheAudioDevice)
{
    std::string file = makeTempDir("disk") + "/audio.raw";
    // The disk driver writes the mixed audio to the given file instead of a sound card.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "10", 1);
    // Resets CSound so that init opens the device with these variables.
    CSound::resetForTesting();
    CSound::init(false);
    ASSERT_TRUE(CSound::isEnabled());
    {
        // loadAll reads the sound files relative to the working directory, which ScopedWorkingDir
        // changes only for this block.
        ScopedWorkingDir inside(resourceDir());
        CSound::setLoadFromDirectory(false);
        CSound::loadAll();
    }
    CSound::createMusicTracks();
    SoundObject victory("victory.ogg", false);
    victory.play();
    CSound::playMainMusic();
    // Forty updates, 20 ms apart, give the effect and the music about 0.8 s to be mixed.
    for (int frame = 0; frame < 40; ++frame) {
        CSound::update();
        SDL_Delay(20);
    }
    CSound::resetForTesting();
    // Later tests use the silent dummy driver instead of writing to disk.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string audio = readFile(file);
    // More than 44100 bytes must have been written before the level is measured.
    ASSERT_GT(audio.size(), 44100u);
    // The file is read as signed 16-bit samples, two bytes each.
    const int16_t* samples = reinterpret_cast<const int16_t*>(audio.data());
    size_t count = audio.size() / 2;
    double energy = 0.0;
    int peak = 0;
    for (size_t i = 0; i < count; ++i) {
        energy += double(samples[i]) * samples[i];
        peak = std::max(peak, std::abs(int(samples[i])));
    }
    // A peak above 4000 and a root mean square level above 300 tell sound from silence. The level
    // is sqrt(energy / count), where energy is the sum of the squared samples.
    EXPECT_GT(peak, 4000);
    EXPECT_GT(std::sqrt(energy / count), 300.0);
}

TEST(SoundProgramTest, AnswersPipedToTheGameAreSaved)
{
    remove(settingsPath().c_str());
    // With mask 5, the piped answers 2 and 1 are saved as output 7 and driver 0.
    EXPECT_EQ(runGame("5", "2\n1\n"), 0);
    EXPECT_EQ(readFile(settingsPath()), bytes({7, 0, 0, 0, 0, 0, 0, 0}));
    remove(settingsPath().c_str());
    // With mask 4 and no input, the game still exits with 0 and no settings file is written.
    EXPECT_EQ(runGame("4", ""), 0);
    EXPECT_EQ(readFile(settingsPath()), "");
}

TEST(SoundProgramTest, MaskTwoRunsSilent)
{
    std::string file = makeTempDir("silent") + "/audio.raw";
    // The disk driver variables go before the program path, so any sound the game plays would land
    // in the file.
    EXPECT_EQ(runGame("6", "1\n1\n", "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + file + "'"), 0);
    // Nothing reaches the audio file, and the piped answers are not saved.
    EXPECT_EQ(readFile(file), "");
    EXPECT_EQ(readFile(settingsPath()), "");
}
