// The sound layer's calls on SDL's dummy driver: opening, loading, playing, freeing and their misuse.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "fsound.h"
#include "fsound_testing.h"
#include "wav.h"

// Drives the FSOUND calls on SDL drivers that need no sound hardware. The fixture gives each test
// a temporary folder for its tones and an empty play log, and shuts the layer down afterwards.
// Tests act through the FSOUND calls, then look at the outcome from outside: SDL and SDL_mixer
// tell what is open, the fsound_test_ helpers what is playing and which plays were asked for.
// Order matters: output choice, FSOUND_Init, load, play. Tones of 88200 frames, two seconds at
// 44100 Hz, are long enough to be still sounding when they are counted.
#define TWO_SECONDS 88200

class SoundTest : public ::testing::Test {
protected:
    std::string dir;

    void SetUp() override {
        // SDL reads this when its audio starts, so it must precede FSOUND_Init. The final 1
        // overwrites, which undoes the "nonexistent" or "disk" an earlier test in the same process
        // left behind.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fsound_test_clear();
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/fsound_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }

    void TearDown() override {
        // The device closes before the folder goes, as the disk driver may have its output file in
        // there.
        fsound_test_shutdown();
        std::string command = "rm -rf '" + dir + "'";
        EXPECT_EQ(system(command.c_str()), 0);
    }

    std::string tone(const char *name, double hz, int frames) {
        std::string path = dir + "/" + name;
        // EXPECT rather than ASSERT: gtest's fatal assertions return without a value and do not
        // compile in a function that returns a string.
        EXPECT_TRUE(kirjoita_testi_wav(path.c_str(), hz, 0.5, frames));
        return path;
    }

    FSOUND_SAMPLE *load_tone(const char *name, double hz, int frames) {
        // The string from tone lives until the end of the whole expression, so its c_str() stays
        // valid for the length of the load call.
        return FSOUND_Sample_Load(FSOUND_FREE, tone(name, hz, frames).c_str(), FSOUND_2D, 0);
    }
};

struct OutputCase {
    int type;
    signed char accepted;
};

TEST_F(SoundTest, SetOutputAcceptsTheKnownTypesOnlyAndOnlyBeforeInit) {
    const OutputCase cases[] = {
        {FSOUND_OUTPUT_NOSOUND, 1}, {FSOUND_OUTPUT_WINMM, 1}, {FSOUND_OUTPUT_DSOUND, 1}, {3, 0}, {-1, 0},
    };
    for (const OutputCase &c : cases) EXPECT_EQ(FSOUND_SetOutput(c.type), c.accepted) << c.type;
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    // The same table again, now expecting 0 throughout: with the device open, even the three types
    // accepted a moment ago are refused.
    for (const OutputCase &c : cases) EXPECT_EQ(FSOUND_SetOutput(c.type), 0) << c.type;
}

TEST_F(SoundTest, NoSoundOutputOpensTheSilentDriverWhateverTheEnvironmentSays) {
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    ASSERT_TRUE(FSOUND_SetOutput(FSOUND_OUTPUT_NOSOUND));
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    // A shutdown forgets the request: the environment rules again.
    fsound_test_shutdown();
    // SDL's disk driver writes to a file instead of a device. It opens without hardware and has a
    // name other than "dummy", so a silent-output request that outlived the shutdown would show.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir + "/out.raw").c_str(), 1);
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
}

struct OpenCase {
    int rate;
    int channels;
};

TEST_F(SoundTest, InitOpensSixteenBitStereoAtTheRequestedRateAndChannelCount) {
    const OpenCase cases[] = {{44100, 32}, {22050, 2}, {48000, 8}, {11025, 1}};
    for (const OpenCase &c : cases) {
        ASSERT_TRUE(FSOUND_Init(c.rate, c.channels, 0)) << c.rate;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        // This channels is the output's, 2 for stereo; c.channels is the number of sounds that can
        // be mixed at once, checked below.
        ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(format, AUDIO_S16SYS);
        EXPECT_EQ(channels, 2);
        // An argument of -1 reports the number of mixing channels without changing it.
        EXPECT_EQ(Mix_AllocateChannels(-1), c.channels);
        // Without this the next round's FSOUND_Init would keep the present device, and its rate
        // check would fail.
        fsound_test_shutdown();
    }
}

TEST_F(SoundTest, InitTwiceKeepsTheDeviceAsFirstOpened) {
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    // Loaded between the two starts, so that playing it at the end shows the second start left
    // loaded samples usable.
    FSOUND_SAMPLE *sample = load_tone("a.wav", 440, TWO_SECONDS);
    ASSERT_NE(sample, nullptr);
    // Success is reported although 22050 Hz and 4 channels are not applied: 44100 and 32 stay.
    EXPECT_TRUE(FSOUND_Init(22050, 4, 0));
    int rate = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, nullptr, nullptr));
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(Mix_AllocateChannels(-1), 32);
    EXPECT_GE(FSOUND_PlaySound(FSOUND_FREE, sample), 0);
}

// An output that cannot be opened is no reason not to play: the silent one opens instead, with one
// warning line that tells how to choose another.
TEST_F(SoundTest, InitWithoutAnyDeviceOpensTheSilentOutputAndSaysSo) {
    std::string path = tone("a.wav", 440, 4410);
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    ::testing::internal::CaptureStderr();
    signed char avattu = FSOUND_Init(44100, 32, 0);
    // Taken before the first assertion, as a fatal one would leave the test with standard error
    // still captured.
    std::string virheet = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(avattu);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    EXPECT_NE(FSOUND_Sample_Load(FSOUND_FREE, path.c_str(), FSOUND_2D, 0), nullptr);
    ASSERT_EQ(std::count(virheet.begin(), virheet.end(), '\n'), 1) << virheet;
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the program's name and the message.
    EXPECT_EQ(
        virheet.rfind(std::string(program_invocation_short_name) + ": no sound output could be opened", 0),
        0u)
        << virheet;
    EXPECT_NE(virheet.find("SDL_AUDIODRIVER"), std::string::npos) << virheet;
}

// A sound library that cannot start at all, not even silently, fails the start and says why.
TEST_F(SoundTest, InitFailsWhenTheLibraryCannotStartAtAll) {
    std::string path = tone("a.wav", 440, 4410);
    fsound_test_refuse_start(1);
    ::testing::internal::CaptureStderr();
    signed char avattu = FSOUND_Init(44100, 32, 0);
    std::string virheet = ::testing::internal::GetCapturedStderr();
    // Switched off before the checks, and so that the second FSOUND_Init below can show that a
    // failed start does not block a later one.
    fsound_test_refuse_start(0);
    EXPECT_EQ(avattu, 0);
    EXPECT_FALSE(Mix_QuerySpec(nullptr, nullptr, nullptr));
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, path.c_str(), FSOUND_2D, 0), nullptr);
    EXPECT_NE(virheet.find("the sound library cannot start: the sound library was made to fail\n"),
              std::string::npos)
        << virheet;

    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    EXPECT_NE(FSOUND_Sample_Load(FSOUND_FREE, path.c_str(), FSOUND_2D, 0), nullptr);
}

TEST_F(SoundTest, InitRefusesRatesAndChannelCountsThatCannotBe) {
    const OpenCase cases[] = {{0, 32}, {-44100, 32}, {44100, 0}, {44100, -1}};
    for (const OpenCase &c : cases) {
        EXPECT_EQ(FSOUND_Init(c.rate, c.channels, 0), 0) << c.rate << " Hz, " << c.channels;
        // Mix_QuerySpec gives 0 while no device is open. A refused start leaves nothing to close,
        // hence no shutdown between rounds.
        EXPECT_FALSE(Mix_QuerySpec(nullptr, nullptr, nullptr));
    }
}

TEST_F(SoundTest, SampleLoadBeforeInitGivesNull) {
    std::string path = tone("a.wav", 440, 4410);
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, path.c_str(), FSOUND_2D, 0), nullptr);
}

TEST_F(SoundTest, SampleLoadGivesNullForWhatIsNoReadableWav) {
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    std::string text = dir + "/text.wav";
    FILE *f = fopen(text.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("not a sound at all, only some words in a file", f);
    fclose(f);
    std::string too_long(8192, 'a');
    const std::string missing = dir + "/missing.wav";

    // The array holds bare pointers into the strings above, which must outlive the loop. The cases
    // are a missing file, a text file, a folder, an empty name, a name of 8192 letters and NULL.
    const char *names[] = {missing.c_str(), text.c_str(), dir.c_str(), "", too_long.c_str(), nullptr};
    for (const char *name : names)
        EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, name, FSOUND_2D, 0), nullptr) << (name ? name : "NULL");
    // A file that cannot be read is named on standard error with the reason.
    ::testing::internal::CaptureStderr();
    FSOUND_Sample_Load(FSOUND_FREE, missing.c_str(), FSOUND_2D, 0);
    std::string virheet = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(
        virheet.rfind(std::string(program_invocation_short_name) + ": cannot open " + missing + ": ", 0), 0u)
        << virheet;
    // The fixed text round the path takes 16 characters, so more than 24 must come from the
    // program's name, the reason and the line end.
    EXPECT_GT(virheet.size(), missing.size() + 40) << "with a reason";
}

TEST_F(SoundTest, SampleLoadTakesAGamePathWithBackslashesAndWindowsLetters) {
    std::string sounds = dir + "/sounds";
    ASSERT_EQ(mkdir(sounds.c_str(), 0755), 0);
    ASSERT_TRUE(kirjoita_testi_wav((sounds + "/\xC3\xA4\xC3\xA4ni.wav").c_str(), 440, 0.5, 4410));
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    // The file on disk has its two letters in UTF-8, C3 A4 each; the game's path has the single
    // Windows byte E4 for each. The load finds the file only if both the letters and the
    // backslashes are converted.
    std::string game_path = dir + "\\sounds\\\xE4\xE4ni.wav";
    FSOUND_SAMPLE *sample = FSOUND_Sample_Load(FSOUND_FREE, game_path.c_str(), FSOUND_2D, 0);
    ASSERT_NE(sample, nullptr);
    EXPECT_GE(FSOUND_PlaySound(FSOUND_FREE, sample), 0);
}

TEST_F(SoundTest, SamplesOverlapOnFreeChannelsUntilNoneIsLeft) {
    ASSERT_TRUE(FSOUND_Init(44100, 3, 0));
    FSOUND_SAMPLE *a = load_tone("a.wav", 440, TWO_SECONDS);
    FSOUND_SAMPLE *b = load_tone("b.wav", 660, TWO_SECONDS);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    int first = FSOUND_PlaySound(FSOUND_FREE, a);
    int second = FSOUND_PlaySound(FSOUND_FREE, b);
    // One sample may sound on two channels at once; this play takes the third and last.
    int again = FSOUND_PlaySound(FSOUND_FREE, a);
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_GE(again, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(first, again);
    EXPECT_NE(second, again);
    EXPECT_EQ(fsound_test_playing(), 3);
    // With 3 of 3 channels busy the play is refused; no sounding channel is cut off to make room.
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, b), -1);
    EXPECT_EQ(fsound_test_playing(), 3);
}

enum Misuse { NULL_SAMPLE, FREED_SAMPLE, NAMED_CHANNEL, CLOSED_DEVICE };

struct MisuseCase {
    Misuse misuse;
    const char *what;
};

TEST_F(SoundTest, PlaysThatCannotSoundPlayNothingAndSayMinusOne) {
    const MisuseCase cases[] = {
        {NULL_SAMPLE, "a NULL sample"},
        {FREED_SAMPLE, "a freed sample"},
        {NAMED_CHANNEL, "a channel other than FSOUND_FREE"},
        {CLOSED_DEVICE, "a sample after the device closed"},
    };
    for (const MisuseCase &c : cases) {
        ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
        FSOUND_SAMPLE *sample = load_tone("a.wav", 440, TWO_SECONDS);
        ASSERT_NE(sample, nullptr);
        // Kept apart from sample so that the log can be compared with exactly the pointer passed,
        // even once it is freed.
        FSOUND_SAMPLE *played = sample;
        int channel = FSOUND_FREE;
        if (c.misuse == NULL_SAMPLE) played = nullptr;
        if (c.misuse == FREED_SAMPLE) FSOUND_Sample_Free(sample);
        if (c.misuse == NAMED_CHANNEL) channel = 0;
        if (c.misuse == CLOSED_DEVICE) fsound_test_shutdown();
        // Cleared after the round's preparations, so the refused play is entry 0 and the count is
        // 1.
        fsound_test_clear();
        EXPECT_EQ(FSOUND_PlaySound(channel, played), -1) << c.what;
        EXPECT_EQ(fsound_test_playing(), 0) << c.what;
        ASSERT_EQ(fsound_test_play_count(), 1) << c.what;
        EXPECT_EQ(fsound_test_play(0), played) << c.what;
        EXPECT_EQ(fsound_test_play_channel(0), -1) << c.what;
        // In the CLOSED_DEVICE round this is a second shutdown in a row, and TearDown adds
        // another, so repeating it must do no harm.
        fsound_test_shutdown();
    }
}

TEST_F(SoundTest, PlayBeforeAnyInitIsSafe) {
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, nullptr), -1);
    EXPECT_EQ(fsound_test_playing(), 0);
    // The log counts the call though there was neither a device nor a sample.
    EXPECT_EQ(fsound_test_play_count(), 1);
}

TEST_F(SoundTest, FreeStopsOnlyThatSampleAndLeavesNullAndFreedHandlesAlone) {
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    FSOUND_SAMPLE *a = load_tone("a.wav", 440, TWO_SECONDS);
    FSOUND_SAMPLE *b = load_tone("b.wav", 660, TWO_SECONDS);
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, a), 0);
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, a), 0);
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, b), 0);
    ASSERT_EQ(fsound_test_playing(), 3);
    FSOUND_Sample_Free(a);
    // Freeing a silences both of its channels, 3 down to 1, and b plays on.
    EXPECT_EQ(fsound_test_playing(), 1);
    FSOUND_Sample_Free(a);
    FSOUND_Sample_Free(nullptr);
    EXPECT_EQ(fsound_test_playing(), 1);
    EXPECT_GE(FSOUND_PlaySound(FSOUND_FREE, b), 0);
    EXPECT_EQ(fsound_test_playing(), 2);
}

TEST_F(SoundTest, PlayLogKeepsEveryCallInOrderUntilCleared) {
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    FSOUND_SAMPLE *a = load_tone("a.wav", 440, TWO_SECONDS);
    FSOUND_SAMPLE *b = load_tone("b.wav", 660, TWO_SECONDS);
    // The NULL in the middle shows that a refused play keeps its place in the log, with channel
    // -1, and does not shift later entries.
    FSOUND_SAMPLE *order[] = {a, nullptr, b, a};
    int channels[4];
    for (int i = 0; i < 4; i++) channels[i] = FSOUND_PlaySound(FSOUND_FREE, order[i]);
    ASSERT_EQ(fsound_test_play_count(), 4);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(fsound_test_play(i), order[i]) << i;
        EXPECT_EQ(fsound_test_play_channel(i), channels[i]) << i;
    }
    EXPECT_EQ(fsound_test_play_channel(1), -1);
    // Out-of-range indexes give NULL, as entry 1 does for its NULL sample; only the count tells
    // the two apart.
    EXPECT_EQ(fsound_test_play(4), nullptr);
    EXPECT_EQ(fsound_test_play(-1), nullptr);
    fsound_test_clear();
    EXPECT_EQ(fsound_test_play_count(), 0);
    EXPECT_EQ(fsound_test_play(0), nullptr);
}

TEST_F(SoundTest, PlayLogCountsPastWhatItKeeps) {
    // NULL plays are logged without a device, so no FSOUND_Init is needed to fill the log.
    for (int i = 0; i < FSOUND_TEST_LOG_SIZE + 5; i++) FSOUND_PlaySound(FSOUND_FREE, nullptr);
    EXPECT_EQ(fsound_test_play_count(), FSOUND_TEST_LOG_SIZE + 5);
    EXPECT_EQ(fsound_test_play_channel(FSOUND_TEST_LOG_SIZE - 1), -1);
    EXPECT_EQ(fsound_test_play(FSOUND_TEST_LOG_SIZE), nullptr);
}

TEST_F(SoundTest, ShutdownStopsAndReleasesWhatIsStillLoaded) {
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    FSOUND_SAMPLE *a = load_tone("a.wav", 440, TWO_SECONDS);
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, a), 0);
    fsound_test_shutdown();
    EXPECT_EQ(fsound_test_playing(), 0);
    EXPECT_FALSE(Mix_QuerySpec(nullptr, nullptr, nullptr));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // The handle died with the shutdown; freeing or playing it afterwards must be ignored or
    // refused.
    FSOUND_Sample_Free(a);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, a), -1);
}

// Registered before FSOUND_Init registers the layer's own exit hook, so it runs after that hook.
static void exit_telling_whether_sound_closed(void) {
    // _exit because calling exit again from an exit handler is undefined. SDL_WasInit(0) gives
    // every subsystem still running, so 0 means all of SDL has closed.
    _exit(Mix_QuerySpec(nullptr, nullptr, nullptr) == 0 && SDL_WasInit(0) == 0 ? 0 : 1);
}

TEST_F(SoundTest, ExitClosesTheDeviceWithSamplesStillLoadedAndPlaying) {
    // A fresh process, in which no earlier test has registered the layer's exit hook yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's status names the failing step: 1 sound still open at exit, 2 no start, 3 folder
    // not removed, 4 no play. It ends with exit, not _exit, because only exit runs the registered
    // hooks.
    EXPECT_EXIT(
        {
            atexit(exit_telling_whether_sound_closed);
            if (!FSOUND_Init(44100, 32, 0)) _exit(2);
            FSOUND_SAMPLE *sample = load_tone("a.wav", 440, TWO_SECONDS);
            // This process never reaches TearDown.
            std::string command = "rm -rf '" + dir + "'";
            if (system(command.c_str()) != 0) _exit(3);
            if (FSOUND_PlaySound(FSOUND_FREE, sample) < 0) _exit(4);
            exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
