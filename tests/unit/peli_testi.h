// Shared set-up of the game tests: a headless Win32 layer, sound on SDL's dummy driver with five short
// samples, and helpers that drive the game through the mouse and the tick steps as the program does.
#ifndef QUINDO_PELI_TESTI_H
#define QUINDO_PELI_TESTI_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "fsound_testing.h"
#include "ikkuna/ikkuna.h"
#include "peli/peli.h"
#include "wav.h"
#include "win32_testing.h"

#define TESTI_SIEMEN 20240u

// Writes five distinct tones to a scratch folder and loads them as the game's samples.
static inline void lataa_testiaanet(void) {
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 0), 0);
    ASSERT_NE(FSOUND_Init(44100, 32, 0), 0);
    char kansio[] = "/tmp/quindo_peli_XXXXXX";
    ASSERT_NE(mkdtemp(kansio), nullptr);
    FSOUND_SAMPLE **aanet[5] = {&aani1, &aani2, &aani3, &aani4, &aani5};
    for (int n = 0; n < 5; n++) {
        std::string polku = std::string(kansio) + "/aani" + std::to_string(n + 1) + ".wav";
        ASSERT_EQ(kirjoita_testi_wav(polku.c_str(), 220.0 * (n + 1), 0.3, 441), 1);
        *aanet[n] = FSOUND_Sample_Load(FSOUND_FREE, polku.c_str(), FSOUND_2D, 0);
        ASSERT_NE(*aanet[n], nullptr);
        remove(polku.c_str());
    }
    rmdir(kansio);
}

static inline void vapauta_testiaanet(void) {
    FSOUND_SAMPLE **aanet[5] = {&aani1, &aani2, &aani3, &aani4, &aani5};
    for (int n = 0; n < 5; n++) {
        if (*aanet[n]) FSOUND_Sample_Free(*aanet[n]);
        *aanet[n] = NULL;
    }
    fsound_test_shutdown();
}

// How many times the sample was played since the log was last cleared.
static inline int soittoja(const FSOUND_SAMPLE *aani) {
    int n = 0;
    for (int i = 0; i < fsound_test_play_count(); i++) {
        if (fsound_test_play(i) == aani) n++;
    }
    return n;
}

// Moves the mouse as the player does: right and down in pixels from the screen centre.
static inline void siirra_hiirta(int oikealle, int alas) {
    SetCursorPos(keskusx + oikealle, keskusy + alas);
}

static inline POINT kursori(void) {
    POINT p;
    GetCursorPos(&p);
    return p;
}

static inline int kursori_keskella(void) {
    POINT p = kursori();
    return p.x == keskusx && p.y == keskusy;
}

static inline void napit(int vasen, int oikea) {
    hiirennappi[0] = vasen;
    hiirennappi[1] = oikea;
}

// A tick as the live loop runs it, what it reported carried out after it.
static inline void tikki(void) {
    syote();
    pelilogiikka();
    toteuta_tapahtumat();
}

static inline void tikit(int n) {
    for (int i = 0; i < n; i++) tikki();
}

// A right click seen by one tick only: a shot with no power, which ends in the tick of its release
// when nothing else moves.
static inline void lyo_ilman_voimaa(void) {
    napit(0, 1);
    tikki();
    napit(0, 0);
    tikki();
}

// A new game for n players with the mouse on, as the menu starts one.
static inline void uusi_peli(int n) {
    pelaajia = n;
    hiirentila = 1;
    alusta_peli();
    fsound_test_clear();
}

// Takes every puck off the board, far away and at rest, so that a test can put back only those it needs.
static inline void tyhjenna_lauta(void) {
    for (int i = 0; i < 36; i++) {
        PALLO *p = &kiekko[i];
        p->pussissa = 1;
        p->zl = 0;
        p->z = 0;
        p->x = 500.0f + 10.0f * i;
        p->y = 500.0f;
        p->liike.i = p->liike.j = 0;
    }
}

static inline void aseta_kiekko(int i, float x, float y, float vi, float vj) {
    PALLO *p = &kiekko[i];
    p->pussissa = 0;
    p->x = x;
    p->y = y;
    p->liike.i = vi;
    p->liike.j = vj;
}

static inline int kiekkoja_laudalla_liikkeessa(void) {
    int n = 0;
    for (int i = 0; i < kiekkoja; i++) {
        if (kiekko[i].pussissa == 0 && (kiekko[i].liike.i != 0 || kiekko[i].liike.j != 0)) n++;
    }
    return n;
}

// A striker waiting on its spot on the rim, at rest.
static inline void odota_parkissa(int seat) {
    const PALLO *s = &kiekko[9 * seat];
    EXPECT_EQ(s->pussissa, 1);
    EXPECT_EQ(s->x, 5.0f * seat + 2);
    EXPECT_EQ(s->y, 1.25f);
    EXPECT_EQ(s->z, 2.4f);
    EXPECT_EQ(s->zl, 0.0f);
    EXPECT_EQ(s->liike.i, 0.0f);
    EXPECT_EQ(s->liike.j, 0.0f);
}

class PeliTesti : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        lataa_testiaanet();
        kytke_ohjaimet(1);
    }

    static void TearDownTestSuite() { vapauta_testiaanet(); }

    void SetUp() override {
        w32_set_headless(1);
        w32_reset();
        w32_set_screen_size(2048, 1536);
        keskusx = GetSystemMetrics(SM_CXSCREEN) / 2;
        keskusy = GetSystemMetrics(SM_CYSCREEN) / 2;
        srand(TESTI_SIEMEN);  // for the tests' own choices
        kylva_arpa(&peli.arpa, TESTI_SIEMEN);
        peli.tapahtumat.maara = 0;
        pelaajia = 3;
        hiirentila = 1;
        napit(0, 0);
        etaisyys = 50;
        alusta_peli();
        fsound_test_clear();
    }
};

#endif
