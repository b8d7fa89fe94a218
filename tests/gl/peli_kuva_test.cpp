// The picture kept: each view rendered at 800x600 and compared, as 8x8-pixel block means, with reference
// thumbnails made from the game's earlier drawing. The world is compared without the on-screen display;
// of the winner's display only its puck and banner are compared.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fsound_testing.h"
#include "osmesa_context.h"
#include "pelin_piirto.h"
#include "peli/opas.h"
#include "peli/peli.h"
#include "peli/peli_sisainen.h"
#include "testiymparisto.h"
#include "win32_testing.h"

namespace {

const int LEVEYS = 800, KORKEUS = 600;
const int LOHKO = 8;  // block side in pixels
const int PL = LEVEYS / LOHKO, PK = KORKEUS / LOHKO;

// Allowed: the mean over all blocks of the block's largest channel difference, and that difference
// in any one block (channels 0 to 255).
const double KESKIERO_RAJA = 2.0;
const int SUURIN_ERO_RAJA = 48;

// Block means, RGB, row 0 at the bottom as GL reads it.
typedef std::vector<unsigned char> Pienoiskuva;

struct Nakyma {
    const char *nimi;
    int pelaajat;
    int vaihe;
    float kallistus, kulma, matka, px, py, voima_;
    int koko_kuva;  // 1: the whole frame with the winner's display, compared only under it
};

const Nakyma nakymat[] = {
    {"aim", 3, LYO, 40, 180, 50, 36.9f, -85, 0, 0},
    {"aim_low_far", 4, VIRITTAA, 85, 135, 100, 50, -85, 0.3f, 0},
    {"aim_seat2_close", 4, LYO, 60, 300, 25, 85, -50, 0, 0},
    {"aim_down", 2, LYO, 0, 0, 20, 50, -15, 0, 0},
    {"overhead", 4, JATANAPPI, 0, 0, 50, 50, -50, 0, 0},
    {"winner_display", 4, VOITTAJA, 0, 0, 50, 50, -50, 0, 1},
};

class KuvaTest : public ::testing::TestWithParam<Nakyma> {
protected:
    static GL_TESTIKONTEKSTI gl;
    static int valmis;

    static void SetUpTestSuite() { valmis = aloita_pelin_piirto(&gl, LEVEYS, KORKEUS); }
    static void TearDownTestSuite() { lopeta_pelin_piirto(&gl, valmis); }
};

GL_TESTIKONTEKSTI KuvaTest::gl;
int KuvaTest::valmis = 0;

// A game in progress: some pucks lie in the pockets' piles, one striker waits on the rim, pucks
// stand spread over the board. The aids beyond the design are off.
void aseta_tila(const Nakyma &n) {
    tahtaysapu = 0;
    pelaajia = n.pelaajat;
    hiirentila = 0;
    alusta_peli();
    for (int i = 1; i < 9 * pelaajia; i += 4) {
        PALLO *k = &kiekko[i];
        if (i % 3 == 0) {
            k->pussissa = 1;
            k->x = pussit[i % 4].x + 1.5f;
            k->y = pussit[i % 4].y - 1.0f;
            k->z = -7.5f;
        } else {
            k->x = 20.0f + (float)((i * 37) % 60);
            k->y = -20.0f - (float)((i * 53) % 60);
        }
    }
    vuoronvaihe = n.vaihe;
    voittaja = 2;
    kam.kx = n.kallistus;
    lyontikulma = n.kulma;
    etaisyys = n.matka;
    keppix = n.px;
    keppiy = n.py;
    voima = n.voima_;
}

Pienoiskuva pienenna(const unsigned char *rgba) {
    Pienoiskuva p((size_t)PL * PK * 3);
    for (int by = 0; by < PK; by++)
        for (int bx = 0; bx < PL; bx++)
            for (int c = 0; c < 3; c++) {
                int summa = 0;
                for (int y = 0; y < LOHKO; y++)
                    for (int x = 0; x < LOHKO; x++)
                        summa += rgba[((size_t)(by * LOHKO + y) * LEVEYS + bx * LOHKO + x) * 4 + c];
                p[((size_t)by * PL + bx) * 3 + c] =
                    (unsigned char)((summa + LOHKO * LOHKO / 2) / (LOHKO * LOHKO));
            }
    return p;
}

std::string viitteen_polku(const char *nimi) {
    const char *lahde = getenv("QUINDO_SOURCE_DIR");
    return std::string(lahde ? lahde : ".") + "/tests/gl/kuvat/" + nimi + ".ppm";
}

int kirjoita_ppm(const std::string &polku, const Pienoiskuva &p) {
    FILE *f = fopen(polku.c_str(), "wb");
    if (!f) return 0;
    fprintf(f, "P6\n%d %d\n255\n", PL, PK);
    int ok = fwrite(p.data(), 1, p.size(), f) == p.size();
    return fclose(f) == 0 && ok;
}

Pienoiskuva lue_ppm(const std::string &polku) {
    Pienoiskuva p;
    FILE *f = fopen(polku.c_str(), "rb");
    if (!f) return p;
    int l = 0, k = 0, m = 0;
    if (fscanf(f, "P6 %d %d %d", &l, &k, &m) == 3 && l == PL && k == PK && m == 255 && fgetc(f) == '\n') {
        p.resize((size_t)PL * PK * 3);
        if (fread(p.data(), 1, p.size(), f) != p.size()) p.clear();
    }
    fclose(f);
    return p;
}

// The blocks under the winner's puck and banner, eye x -5..5 and y -4.5..5.5 at depth 20.
int winnerin_alla(int bx, int by) {
    GLdouble p[16];
    GLint vp[4];
    const GLdouble mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, vp);
    double x0, y0, x1, y1, z;
    gluProject(-5, -4.5, -20, mv, p, vp, &x0, &y0, &z);
    gluProject(5, 5.5, -20, mv, p, vp, &x1, &y1, &z);
    return bx * LOHKO >= x0 && (bx + 1) * LOHKO <= x1 && by * LOHKO >= y0 && (by + 1) * LOHKO <= y1;
}

TEST_P(KuvaTest, ViewMatchesThePictureOfTheReference) {
    ASSERT_TRUE(valmis) << "start-up failed in QUINDO_RUN_DIR";
    const Nakyma &n = GetParam();
    aseta_tila(n);
    if (n.koko_kuva)
        renderoi();
    else
        piirra_maailma();
    glFinish();
    Pienoiskuva kuva = pienenna(gl.pixels);
    std::string polku = viitteen_polku(n.nimi);
    const char *tallenna = getenv("QUINDO_RECORD_PICTURES");
    if (tallenna && strcmp(tallenna, "1") == 0) {
        ASSERT_TRUE(kirjoita_ppm(polku, kuva)) << polku;
        return;
    }
    Pienoiskuva viite = lue_ppm(polku);
    ASSERT_EQ(viite.size(), kuva.size()) << polku;
    double summa = 0;
    int lohkoja = 0, suurin = 0;
    for (int by = 0; by < PK; by++)
        for (int bx = 0; bx < PL; bx++) {
            if (n.koko_kuva && !winnerin_alla(bx, by)) continue;
            int ero = 0;
            for (int c = 0; c < 3; c++) {
                size_t i = ((size_t)by * PL + bx) * 3 + c;
                ero = std::max(ero, abs(kuva[i] - viite[i]));
            }
            summa += ero;
            suurin = std::max(suurin, ero);
            lohkoja++;
        }
    ASSERT_GT(lohkoja, 100);
    double keski = summa / lohkoja;
    printf("%s: mean block difference %.2f, largest %d, over %d blocks\n", n.nimi, keski, suurin, lohkoja);
    EXPECT_LE(keski, KESKIERO_RAJA);
    EXPECT_LE(suurin, SUURIN_ERO_RAJA);
}

INSTANTIATE_TEST_SUITE_P(Nakymat, KuvaTest, ::testing::ValuesIn(nakymat),
                         [](const ::testing::TestParamInfo<Nakyma> &i) { return i.param.nimi; });

}  // namespace
