// The generated sound effects: 16-bit mono PCM at 44100 Hz, sensible lengths, peaks near -1 dBFS
// without clipping, soft ends, each with its own character, and loadable by the game's sound layer.
#include <gtest/gtest.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assetgen_testi.h"
#include "fsound.h"
#include "fsound_testing.h"

namespace fs = std::filesystem;

namespace {

// Parses each generated WAV by hand and measures its samples. The fixture's loader checks the
// 44-byte header and fills a struct with the format fields and samples; helpers for peak and zero
// crossings, with a table of allowed lengths, then let the tests judge level, ends, brightness and
// the shape of the applause. The last test hands the files to the game's sound layer instead,
// starting it and shutting it down itself.
struct Wav {
    int muoto = 0, kanavia = 0, taajuus = 0, bitteja = 0;
    std::vector<int16_t> naytteet;
    double kesto() const { return (double)naytteet.size() / taajuus; }
};

// Little-endian on any host: 44 AC 00 00 gives 68 + 172 * 256 = 44100. The top byte is made
// unsigned before its shift, as 128 or more would not fit an int.
uint32_t luku32(const unsigned char *p) {
    return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24;
}
uint16_t luku16(const unsigned char *p) {
    return (uint16_t)(p[0] | p[1] << 8);
}

class AanetTest : public AineistoTesti {
protected:
    // A file that cannot be opened gives an empty Wav; its duration is then 0.0 / 0, not a number,
    // so both length checks fail too.
    static Wav lue(const char *nimi) {
        Wav w;
        FILE *f = avaa("sounds", nimi);
        if (!f) return w;
        std::vector<unsigned char> d;
        unsigned char puskuri[4096];
        size_t n;
        while ((n = fread(puskuri, 1, sizeof puskuri, f)) > 0) d.insert(d.end(), puskuri, puskuri + n);
        fclose(f);
        EXPECT_GE(d.size(), 44u);
        if (d.size() < 44) return w;
        EXPECT_EQ(memcmp(d.data(), "RIFF", 4), 0);
        EXPECT_EQ(memcmp(d.data() + 8, "WAVEfmt ", 8), 0);
        // The RIFF size leaves out the tag and the size field itself, hence 8 less than the file.
        EXPECT_EQ(luku32(&d[4]), d.size() - 8);
        w.muoto = luku16(&d[20]);
        w.kanavia = luku16(&d[22]);
        w.taajuus = (int)luku32(&d[24]);
        w.bitteja = luku16(&d[34]);
        EXPECT_EQ(memcmp(d.data() + 36, "data", 4), 0);
        uint32_t tavuja = luku32(&d[40]);
        EXPECT_EQ(44 + tavuja, d.size());
        // The cast brings the sign back: FF FF is read as 65535 and becomes -1.
        for (size_t i = 44; i + 1 < d.size(); i += 2) w.naytteet.push_back((int16_t)luku16(&d[i]));
        return w;
    }
};

struct Aani {
    const char *nimi;
    double lyhin, pisin;  // seconds
};

const Aani AANET[] = {
    {"reuna.wav", 0.1, 0.6},  {"kjak.wav", 0.05, 0.3}, {"pussi.wav", 0.3, 1.2},
    {"keppi.wav", 0.08, 0.4}, {"tapu.wav", 1.5, 3.0},
};

int huippu(const Wav &w) {
    int h = 0;
    // The sample is widened to int before abs, so -32768 counts as 32768 instead of overflowing.
    for (int16_t x : w.naytteet) h = abs(x) > h ? abs(x) : h;
    return h;
}

// Sign changes per second: how bright a short sound is.
double nollakohdat(const Wav &w) {
    // Zero counts as positive here. A steady tone crosses twice a period, so 1000 Hz scores about
    // 2000.
    int n = 0;
    for (size_t i = 1; i < w.naytteet.size(); i++)
        if ((w.naytteet[i - 1] < 0) != (w.naytteet[i] < 0)) n++;
    return n / w.kesto();
}

TEST_F(AanetTest, EverySoundIsShortMonoPcmNormalisedJustBelowFullScale) {
    for (const Aani &a : AANET) {
        Wav w = lue(a.nimi);
        EXPECT_EQ(w.muoto, 1) << a.nimi;
        EXPECT_EQ(w.kanavia, 1) << a.nimi;
        EXPECT_EQ(w.taajuus, 44100) << a.nimi;
        EXPECT_EQ(w.bitteja, 16) << a.nimi;
        EXPECT_GE(w.kesto(), a.lyhin) << a.nimi;
        EXPECT_LE(w.kesto(), a.pisin) << a.nimi;
        int h = huippu(w);
        EXPECT_LT(h, 32767) << a.nimi;                              // nothing clipped
        // The peak must lie above 27570 and at most at about 30934, half a decibel either side of
        // -1 dBFS.
        EXPECT_GT(h, (int)(32767 * pow(10, -1.5 / 20))) << a.nimi;  // about -1 dBFS
        EXPECT_LE(h, (int)(32767 * pow(10, -0.5 / 20))) << a.nimi;
    }
}

TEST_F(AanetTest, EverySoundStartsAndEndsInSilenceSoNothingClicks) {
    for (const Aani &a : AANET) {
        Wav w = lue(a.nimi);
        ASSERT_GT(w.naytteet.size(), 100u) << a.nimi;
        EXPECT_LT(abs(w.naytteet.front()), 50) << a.nimi;
        EXPECT_LT(abs(w.naytteet.back()), 50) << a.nimi;
        // The last hundredth of a second has died down to almost nothing.
        int loppu = 0;
        // 441 samples are 10 ms at 44100 Hz.
        for (size_t i = w.naytteet.size() - 441; i < w.naytteet.size(); i++)
            loppu = abs(w.naytteet[i]) > loppu ? abs(w.naytteet[i]) : loppu;
        EXPECT_LT(loppu, huippu(w) / 10) << a.nimi;
    }
}

TEST_F(AanetTest, TheClickIsBrighterThanTheStrikeAndTheStrikeBrighterThanTheCushionThud) {
    double kjak = nollakohdat(lue("kjak.wav")), keppi = nollakohdat(lue("keppi.wav"));
    double reuna = nollakohdat(lue("reuna.wav"));
    EXPECT_GT(kjak, 1.5 * keppi);
    EXPECT_GT(keppi, 2 * reuna);
}

TEST_F(AanetTest, TheApplauseIsManyClapsNotOneBurst) {
    // Hundredths of a second with a loud clap in them: a crowd keeps nearly all of them busy
    // for a good second after it has swelled, then dies away.
    Wav w = lue("tapu.wav");
    int h = huippu(w), jaksoja = (int)(w.naytteet.size() / 441);
    std::vector<int> kova;
    for (int j = 0; j < jaksoja; j++) {
        int m = 0;
        for (int i = j * 441; i < (j + 1) * 441; i++)
            m = abs(w.naytteet[(size_t)i]) > m ? abs(w.naytteet[(size_t)i]) : m;
        // Loudness is relative: a window counts when its peak passes a fifth of the whole
        // recording's, so the test does not depend on the overall level.
        kova.push_back(m > h / 5);
    }
    int alussa = 0, lopussa = 0;
    // Windows 20 to 139 cover 0.2 s to 1.4 s, so the recording must hold at least 140 of them.
    // More than 90 of these 120 must be loud, but fewer than 10 of the last 20.
    for (int j = 20; j < 140; j++) alussa += kova[(size_t)j];
    for (int j = jaksoja - 20; j < jaksoja; j++) lopussa += kova[(size_t)j];
    EXPECT_GT(alussa, 120 * 3 / 4);
    EXPECT_LT(lopussa, 20 / 2);
}

TEST_F(AanetTest, TheGamesSoundLayerLoadsEverySample) {
    ASSERT_NE(FSOUND_Init(44100, 32, 0), 0);
    for (const Aani &a : AANET) {
        std::string polku = (kansio / "sounds" / a.nimi).string();
        FSOUND_SAMPLE *s = FSOUND_Sample_Load(FSOUND_FREE, polku.c_str(), FSOUND_2D, 0);
        EXPECT_NE(s, nullptr) << a.nimi;
        if (s) FSOUND_Sample_Free(s);
    }
    fsound_test_shutdown();
}

}  // namespace
