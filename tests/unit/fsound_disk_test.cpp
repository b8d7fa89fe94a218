// What the sound layer really outputs, heard through SDL's disk driver: tones, mixes and silence.
#include <gtest/gtest.h>
#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <string>
#include <vector>

#include "fsound.h"
#include "fsound_testing.h"
#include "wav.h"

#define RATE 44100
#define FRAME_BYTES 4  // 16-bit stereo
#define FULL_SCALE 32767.0
#define WAIT_LIMIT_SECONDS 20.0
// Sound mixed before a call can still be on its way to the file for a buffer or two; a quarter second covers
// it.
#define WRITE_LAG_FRAMES (RATE / 4)

class DiskSoundTest : public ::testing::Test {
protected:
    std::string dir;
    std::string output;

    void SetUp() override {
        char pattern[] = "/tmp/fsound_disk_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        output = dir + "/heard.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        ASSERT_TRUE(FSOUND_Init(RATE, 32, 0));
    }

    void TearDown() override {
        fsound_test_shutdown();
        unsetenv("SDL_DISKAUDIOFILE");
        std::string command = "rm -rf '" + dir + "'";
        EXPECT_EQ(system(command.c_str()), 0);
    }

    FSOUND_SAMPLE *load_tone(const char *name, double hz, double amplitude, int frames) {
        std::string path = dir + "/" + name;
        EXPECT_TRUE(kirjoita_testi_wav(path.c_str(), hz, amplitude, frames));
        return FSOUND_Sample_Load(FSOUND_FREE, path.c_str(), FSOUND_2D, 0);
    }

    long frames_written() {
        struct stat st;
        return stat(output.c_str(), &st) == 0 ? (long)(st.st_size / FRAME_BYTES) : 0;
    }

    // The driver writes at the pace of a real device, so wait for the output to get this long.
    bool wait_for_frames(long frames) {
        struct timespec start, now, pause = {0, 5000000};
        clock_gettime(CLOCK_MONOTONIC, &start);
        do {
            if (frames_written() >= frames) return true;
            nanosleep(&pause, nullptr);
            clock_gettime(CLOCK_MONOTONIC, &now);
        } while (now.tv_sec - start.tv_sec < WAIT_LIMIT_SECONDS);
        return frames_written() >= frames;
    }

    // Closes the device, which flushes the file, and gives the left channel in full scale units.
    std::vector<double> heard_left() {
        fsound_test_shutdown();
        std::vector<double> left;
        FILE *f = fopen(output.c_str(), "rb");
        if (!f) return left;
        int16_t frame[2];
        while (fread(frame, sizeof frame, 1, f) == 1) left.push_back(frame[0] / FULL_SCALE);
        fclose(f);
        return left;
    }
};

static long first_sound(const std::vector<double> &s, long from) {
    for (long i = from; i < (long)s.size(); i++)
        if (s[i] != 0.0) return i;
    return -1;
}

static bool silent(const std::vector<double> &s, long from, long to) {
    for (long i = from; i < to && i < (long)s.size(); i++)
        if (s[i] != 0.0) return false;
    return true;
}

static double peak(const std::vector<double> &s, long from, long to) {
    double p = 0.0;
    for (long i = from; i < to; i++) p = fmax(p, fabs(s[i]));
    return p;
}

static double zero_crossing_hz(const std::vector<double> &s, long from, long to) {
    int crossings = 0;
    for (long i = from + 1; i < to; i++)
        if ((s[i - 1] < 0.0) != (s[i] < 0.0)) crossings++;
    return crossings / 2.0 * RATE / (double)(to - from);
}

// The amplitude of the part of s that is a sine at hz.
static double amplitude_at(const std::vector<double> &s, long from, long to, double hz) {
    double re = 0.0, im = 0.0;
    for (long i = from; i < to; i++) {
        re += s[i] * cos(2.0 * M_PI * hz * i / RATE);
        im += s[i] * sin(2.0 * M_PI * hz * i / RATE);
    }
    return 2.0 * sqrt(re * re + im * im) / (double)(to - from);
}

TEST_F(DiskSoundTest, PlayedToneIsHeardOnceAfterSilence) {
    const int tone_frames = RATE / 2;
    FSOUND_SAMPLE *tone = load_tone("a.wav", 440.0, 0.5, tone_frames);
    ASSERT_NE(tone, nullptr);
    ASSERT_TRUE(wait_for_frames(RATE / 10));
    long before = frames_written();
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, tone), 0);
    ASSERT_TRUE(wait_for_frames(before + tone_frames + RATE / 2));

    std::vector<double> heard = heard_left();
    EXPECT_TRUE(silent(heard, 0, before));
    // The tone starts on a zero sample, so it begins one frame before the first non-zero one.
    long onset = first_sound(heard, before) - 1;
    ASSERT_GE(onset, before - 1);
    ASSERT_LE(onset + tone_frames, (long)heard.size());
    EXPECT_NEAR(peak(heard, onset, onset + tone_frames), 0.5, 0.005);
    EXPECT_NEAR(zero_crossing_hz(heard, onset, onset + tone_frames), 440.0, 440.0 * 0.02);
    EXPECT_TRUE(silent(heard, onset + tone_frames, (long)heard.size()));
}

// The master volume scales everything played after it, down to silence.
TEST_F(DiskSoundTest, TheMasterVolumeScalesWhatIsPlayedAndZeroSilences) {
    const int tone_frames = RATE / 4;
    FSOUND_SAMPLE *tone = load_tone("v.wav", 440.0, 0.5, tone_frames);
    ASSERT_NE(tone, nullptr);
    ASSERT_TRUE(wait_for_frames(RATE / 10));
    FSOUND_SetSFXMasterVolume(255 / 2);
    long half = frames_written();
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, tone), 0);
    ASSERT_TRUE(wait_for_frames(half + tone_frames + RATE / 4));
    FSOUND_SetSFXMasterVolume(0);
    long none = frames_written();
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, tone), 0);
    ASSERT_TRUE(wait_for_frames(none + tone_frames + RATE / 4));
    FSOUND_SetSFXMasterVolume(255);

    std::vector<double> heard = heard_left();
    long onset = first_sound(heard, half);
    ASSERT_GE(onset, half);
    ASSERT_LT(onset, none);
    EXPECT_NEAR(peak(heard, onset, onset + tone_frames), 0.25, 0.01);
    EXPECT_TRUE(silent(heard, onset + tone_frames, (long)heard.size()));
}

TEST_F(DiskSoundTest, TwoTonesPlayedTogetherAreHeardTogether) {
    const int tone_frames = RATE / 2;
    FSOUND_SAMPLE *low = load_tone("low.wav", 440.0, 0.3, tone_frames);
    FSOUND_SAMPLE *high = load_tone("high.wav", 1250.0, 0.3, tone_frames);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    ASSERT_TRUE(wait_for_frames(RATE / 10));
    long before = frames_written();
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, low), 0);
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, high), 0);
    ASSERT_TRUE(wait_for_frames(before + tone_frames + RATE / 2));

    std::vector<double> heard = heard_left();
    long onset = first_sound(heard, before);
    ASSERT_GE(onset, before);
    // Leave out the edges, where one tone may have started a mixing buffer before the other.
    long from = onset + WRITE_LAG_FRAMES / 4, to = onset + tone_frames - WRITE_LAG_FRAMES / 4;
    ASSERT_LE(to, (long)heard.size());
    EXPECT_NEAR(amplitude_at(heard, from, to, 440.0), 0.3, 0.01);
    EXPECT_NEAR(amplitude_at(heard, from, to, 1250.0), 0.3, 0.01);
    EXPECT_LT(amplitude_at(heard, from, to, 800.0), 0.01);
    // Each tone alone peaks at 0.3; together their crests add up.
    EXPECT_GT(peak(heard, from, to), 0.5);
}

TEST_F(DiskSoundTest, FreedSampleFallsSilentAndStaysSilent) {
    const int tone_frames = 2 * RATE;
    FSOUND_SAMPLE *tone = load_tone("a.wav", 440.0, 0.5, tone_frames);
    ASSERT_NE(tone, nullptr);
    ASSERT_TRUE(wait_for_frames(RATE / 10));
    long before = frames_written();
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, tone), 0);
    ASSERT_TRUE(wait_for_frames(before + RATE / 2));
    FSOUND_Sample_Free(tone);
    long freed = frames_written();
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, tone), -1);
    ASSERT_TRUE(wait_for_frames(freed + RATE / 2));

    std::vector<double> heard = heard_left();
    long onset = first_sound(heard, before);
    ASSERT_GE(onset, before);
    ASSERT_LT(onset, freed);
    // Without the free the tone would still sound here.
    long quiet_from = freed + WRITE_LAG_FRAMES;
    ASSERT_LT(quiet_from, onset + tone_frames);
    EXPECT_TRUE(silent(heard, quiet_from, (long)heard.size()));
}
