// Whole frames of the game rendered under OSMesa from game states set through the globals, at 800x600
// and in other window shapes, read back pixel by pixel and compared with where the projection puts things.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fsound_testing.h"
#include "osmesa_context.h"
#include "pelin_piirto.h"
#include "ikkuna/valinnat.h"
#include "peli/peli.h"
#include "testiymparisto.h"
#include "win32_testing.h"

namespace {

const int LEVEYS = 800, KORKEUS = 600;
const GLdouble YKSIKKO[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Kuva {
    int leveys = 0, korkeus = 0;
    std::vector<unsigned char> rgba;  // row 0 at the bottom
};

struct Piste {
    double x, y;
};

class RenderoiTest : public ::testing::Test {
protected:
    static GL_TESTIKONTEKSTI gl;
    static int valmis;
    static GLdouble projektio[16];  // the 800 by 600 window's

    static void SetUpTestSuite() {
        valmis = aloita_pelin_piirto(&gl, LEVEYS, KORKEUS);
        glGetDoublev(GL_PROJECTION_MATRIX, projektio);
    }
    static void TearDownTestSuite() { lopeta_pelin_piirto(&gl, valmis); }

    void SetUp() override {
        ASSERT_TRUE(valmis) << "start-up failed in QUINDO_RUN_DIR";
        pelaajia = 3;
        hiirentila = 0;
        etaisyys = 50;
        alusta_peli();
        keppix = kiekko[0].x;
        keppiy = kiekko[0].y;
    }

    static Kuva piirra(void) {
        renderoi();
        glFinish();
        Kuva k;
        k.leveys = gl.width;
        k.korkeus = gl.height;
        k.rgba.assign(gl.pixels, gl.pixels + (size_t)gl.width * gl.height * 4);
        return k;
    }

    static const unsigned char *pikseli(const Kuva &k, int x, int y) {
        return &k.rgba[((size_t)y * k.leveys + x) * 4];
    }

    static int ero(const Kuva &a, const Kuva &b, int x, int y) {
        const unsigned char *p = pikseli(a, x, y), *q = pikseli(b, x, y);
        return abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]);
    }

    static int samat(const Kuva &a, const Kuva &b) {
        for (size_t i = 0; i < a.rgba.size(); i++)
            if ((i & 3) != 3 && a.rgba[i] != b.rgba[i]) return 0;
        return 1;
    }

    static Piste projisoi_matriiseilla(const GLdouble mv[16], const GLdouble p[16], const GLint vp[4],
                                       double x, double y, double z) {
        Piste s;
        double sz;
        gluProject(x, y, z, mv, p, vp, &s.x, &s.y, &sz);
        return s;
    }

    // Where a point lands under the model-view matrix mv and the current projection and viewport.
    static Piste projisoi(const GLdouble mv[16], double x, double y, double z) {
        GLdouble p[16];
        GLint vp[4];
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        glGetIntegerv(GL_VIEWPORT, vp);
        return projisoi_matriiseilla(mv, p, vp, x, y, z);
    }

    // Where a world point lands under the camera the last frame was drawn with.
    static Piste maailmasta(double x, double y, double z) {
        GLdouble mv[16];
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        aseta_kamera(&kam);
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glPopMatrix();
        return projisoi(mv, x, y, z);
    }

    // Where an eye-space point of the on-screen display lands.
    static Piste silmasta(double x, double y, double z) { return projisoi(YKSIKKO, x, y, z); }

    static int eroaa_pisteessa(const Kuva &a, const Kuva &b, Piste s) {
        return ero(a, b, (int)lround(s.x), (int)lround(s.y)) > 30;
    }
};

GL_TESTIKONTEKSTI RenderoiTest::gl;
int RenderoiTest::valmis = 0;
GLdouble RenderoiTest::projektio[16];

// The display keeps the size and the place it has in the 800 by 600 window: the badges from the
// window's top-left corner, the winner display from its middle, the bottom hints centred at the
// bottom edge. Each test draws the same state at 800x600 and in the window shape under test.
enum Ankkuri { VASEN_YLA, KESKELLA, ALHAALLA };

struct Muoto {
    int leveys, korkeus;
};

class MuotoTest : public RenderoiTest, public ::testing::WithParamInterface<Muoto> {
protected:
    void TearDown() override { koko(LEVEYS, KORKEUS); }

    static void koko(int leveys, int korkeus) {
        ASSERT_TRUE(vaihda_testikoko(&gl, leveys, korkeus));
        muuta_ikkunan_kokoa(leveys, korkeus);
    }
    static Kuva piirra_koossa(int leveys, int korkeus) {
        koko(leveys, korkeus);
        return piirra();
    }
    Kuva piirra_muodossa(void) { return piirra_koossa(GetParam().leveys, GetParam().korkeus); }

    // Where the 800 by 600 window puts an eye-space point of the display.
    static Piste naytossa(double x, double y, double z) {
        const GLint vp[4] = {0, 0, LEVEYS, KORKEUS};
        return projisoi_matriiseilla(YKSIKKO, projektio, vp, x, y, z);
    }
    // A point of the 800 by 600 window moved into a window of this size by its anchor.
    static Piste siirra(Piste p, Ankkuri a, int leveys, int korkeus) {
        if (a == VASEN_YLA) {
            p.y += korkeus - KORKEUS;
        } else {
            p.x += (leveys - LEVEYS) / 2;
            if (a == KESKELLA) p.y += (korkeus - KORKEUS) / 2;
        }
        return p;
    }
    Piste muodossa(Piste p, Ankkuri a) { return siirra(p, a, GetParam().leveys, GetParam().korkeus); }

    static int sisalla(const Kuva &k, Piste p) {
        return p.x >= 0 && p.y >= 0 && lround(p.x) < k.leveys && lround(p.y) < k.korkeus;
    }
    static int ero_kohdissa(const Kuva &a, Piste pa, const Kuva &b, Piste pb) {
        const unsigned char *p = pikseli(a, (int)lround(pa.x), (int)lround(pa.y));
        const unsigned char *q = pikseli(b, (int)lround(pb.x), (int)lround(pb.y));
        return abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]);
    }

    // Pip j of a seat: two rows of four 16-pixel pips 18 pixels apart, the first 8 pixels to the
    // right of the badge, the rows either side of the badge's middle.
    static Piste pipin_keskus(int paikka, int j) {
        Piste oikea = naytossa(-15, 9 - 4 * paikka, -35);
        return Piste{oikea.x + 16 + 18 * (j % 4), oikea.y + 9 - 18 * (j / 4)};
    }
};

const Muoto muodot[] = {{800, 600}, {1000, 400}, {1280, 1024}, {400, 700}};

std::string muodon_nimi(const ::testing::TestParamInfo<Muoto> &i) {
    return std::to_string(i.param.leveys) + "x" + std::to_string(i.param.korkeus);
}

// Inside the badges and at the centres of filled pips the display is opaque, so those pixels are
// the same as in the 800 by 600 window, moved with the top-left corner.
TEST_P(MuotoTest, BadgesAndPipsKeepTheirSizeAndPlaceFromTheTopLeft) {
    pelaajia = 4;
    alusta_peli();
    vuoronvaihe = JATANAPPI;
    for (int i = 0; i < 4; i++) pussissa[i] = (signed char)(8 - 2 * i);
    Kuva vertailu = piirra_koossa(LEVEYS, KORKEUS);
    Kuva k = piirra_muodossa();
    std::vector<Piste> kohdat;
    for (int i = 0; i < 4; i++) {
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++)
                kohdat.push_back(naytossa(-17 + 0.5 * dx, 9 - 4 * i + 0.5 * dy, -35));
        for (int j = 0; j < pussissa[i]; j++) kohdat.push_back(pipin_keskus(i, j));
    }
    int verrattu = 0;
    for (const Piste &p : kohdat) {
        Piste q = muodossa(p, VASEN_YLA);
        if (!sisalla(k, q)) continue;
        EXPECT_LE(ero_kohdissa(vertailu, p, k, q), 3) << p.x << "," << p.y;
        verrattu++;
    }
    EXPECT_GE(verrattu, 4 * 25);
}

// Moving the turn changes the picture only around the two badges concerned.
TEST_P(MuotoTest, TurnMarkerOutlinesTheBadgeOfTheSeatOnTurn) {
    pelaajia = 4;
    alusta_peli();
    vuoronvaihe = JATANAPPI;
    for (int v = 1; v < 4; v++) {
        SCOPED_TRACE(v);
        vuoro = 0;
        Kuva a = piirra_muodossa();
        vuoro = v;
        Kuva b = piirra_muodossa();
        int muualla = 0, reunalla[2] = {0, 0};
        for (int y = 0; y < a.korkeus; y++) {
            for (int x = 0; x < a.leveys; x++) {
                if (ero(a, b, x, y) <= 30) continue;
                int osui = 0;
                for (int j = 0; j < 2; j++) {
                    int seat = j == 0 ? 0 : v;
                    Piste yla = muodossa(naytossa(-19, 11 - 4 * seat, -35), VASEN_YLA);
                    Piste ala = muodossa(naytossa(-15, 7 - 4 * seat, -35), VASEN_YLA);
                    if (x >= yla.x - 3 && x <= ala.x + 3 && y <= yla.y + 3 && y >= ala.y - 3) {
                        reunalla[j]++;
                        osui = 1;
                    }
                }
                if (!osui) muualla++;
            }
        }
        EXPECT_EQ(muualla, 0);
        EXPECT_GT(reunalla[0], 20);
        EXPECT_GT(reunalla[1], 20);
    }
}

// Windows lower than 400 pixels shrink the badges and pips with them: the outline of seat 4, on turn, still
// lies whole inside the smallest window and the lowest, clear of the bottom edge.
TEST_F(MuotoTest, InLowWindowsTheSeatOnTurnStillShows) {
    pelaajia = 4;
    alusta_peli();
    vuoronvaihe = JATANAPPI;
    const Muoto matalat[] = {{320, 240}, {800, 399}, {1000, 300}};
    for (const Muoto &m : matalat) {
        SCOPED_TRACE(muodon_nimi(::testing::TestParamInfo<Muoto>(m, 0)));
        vuoro = 0;
        Kuva a = piirra_koossa(m.leveys, m.korkeus);
        vuoro = 3;
        Kuva b = piirra_koossa(m.leveys, m.korkeus);
        int alin = b.korkeus, eroja = 0;
        for (int y = 0; y < b.korkeus; y++)
            for (int x = 0; x < b.leveys; x++) {
                if (ero(a, b, x, y) <= 30) continue;
                eroja++;
                alin = std::min(alin, y);  // rows count up from the bottom
            }
        EXPECT_GT(eroja, 40);
        EXPECT_GE(alin, 3) << "the outline runs off the bottom";
    }
}

// Pucks pocketed by the game's own shots: each seat's filled pips, read back from the frame, are the
// first ones of its eight, as many as its pucks in pockets.
TEST_P(MuotoTest, PipsShowEachSeatsPocketedPucks) {
    pelaajia = 4;
    hiirentila = 1;
    alusta_peli();
    const int odotettu[4] = {3, 0, 7, 1};
    std::vector<int> pussiin;
    for (int s = 0; s < 4; s++)
        for (int n = 1; n <= odotettu[s]; n++) pussiin.push_back(9 * s + n);
    for (size_t alku = 0; alku < pussiin.size(); alku += 4) {
        // Up to four at rest on the pocket centres, captured by the first sub-step of a shot.
        for (size_t n = alku; n < alku + 4 && n < pussiin.size(); n++) {
            PALLO *p = &kiekko[pussiin[n]];
            p->x = pussit[n - alku].x;
            p->y = pussit[n - alku].y;
        }
        vuoronvaihe = TORMAILY;
        for (int t = 0; t < 40; t++) pelilogiikka();
        ASSERT_NE(vuoronvaihe, TORMAILY);
    }
    for (int s = 0; s < 4; s++) ASSERT_EQ(pussissa[s], odotettu[s]) << s;
    Kuva k = piirra_muodossa();
    for (int s = 0; s < 4; s++) {
        for (int j = 0; j < 8; j++) {
            Piste p = muodossa(pipin_keskus(s, j), VASEN_YLA);
            ASSERT_TRUE(sisalla(k, p));
            const unsigned char *c = pikseli(k, (int)lround(p.x), (int)lround(p.y));
            int valkoinen = c[0] > 220 && c[1] > 220 && c[2] > 220;
            EXPECT_EQ(valkoinen, j < odotettu[s]) << "seat " << s << " pip " << j;
        }
    }
}

// The winner's puck and banner change with the winner and nothing else does: the changed part of the
// frame is the same box as in the 800 by 600 window, moved with the window's middle.
TEST_P(MuotoTest, WinnerDisplayStaysInTheMiddle) {
    pelaajia = 4;
    alusta_peli();
    vuoronvaihe = VOITTAJA;
    int laatikot[2][4];
    for (int n = 0; n < 2; n++) {
        Kuva a, b;
        voittaja = 0;
        a = n == 0 ? piirra_koossa(LEVEYS, KORKEUS) : piirra_muodossa();
        voittaja = 1;
        b = n == 0 ? piirra_koossa(LEVEYS, KORKEUS) : piirra_muodossa();
        int *l = laatikot[n];
        l[0] = l[1] = 1 << 20;
        l[2] = l[3] = -1;
        for (int y = 0; y < a.korkeus; y++)
            for (int x = 0; x < a.leveys; x++) {
                if (ero(a, b, x, y) <= 30) continue;
                l[0] = std::min(l[0], x);
                l[1] = std::min(l[1], y);
                l[2] = std::max(l[2], x);
                l[3] = std::max(l[3], y);
            }
        ASSERT_GE(l[2], 0);
    }
    Piste vasen_ala = siirra(Piste{(double)laatikot[0][0], (double)laatikot[0][1]}, KESKELLA,
                             GetParam().leveys, GetParam().korkeus);
    EXPECT_NEAR(laatikot[1][0], vasen_ala.x, 1);
    EXPECT_NEAR(laatikot[1][1], vasen_ala.y, 1);
    EXPECT_NEAR(laatikot[1][2] - laatikot[1][0], laatikot[0][2] - laatikot[0][0], 1);
    EXPECT_NEAR(laatikot[1][3] - laatikot[1][1], laatikot[0][3] - laatikot[0][1], 1);
    // The banner is 10 units wide at 20 in front of the eye: some 360 pixels.
    EXPECT_GT(laatikot[0][2] - laatikot[0][0], 300);
}

// A bottom hint shows only with its state, in the band 16 to 48 pixels above the bottom edge, and
// never runs off the window's sides, however narrow.
TEST_P(MuotoTest, BottomHintsStayInsideTheWindow) {
    const int vaiheet[] = {LYO, JATANAPPI};
    for (int vaihe : vaiheet) {
        SCOPED_TRACE(vaihe);
        vuoronvaihe = vaihe;
        hiirentila = 0;
        Kuva vapaa = piirra_muodossa();
        hiirentila = 1;
        Kuva otettu = piirra_muodossa();
        int muuttuneita = 0, vaarassa = 0;
        for (int y = 0; y < vapaa.korkeus; y++)
            for (int x = 0; x < vapaa.leveys; x++) {
                if (ero(vapaa, otettu, x, y) <= 30) continue;
                muuttuneita++;
                if (y < 16 || y >= 48 || x < 2 || x >= vapaa.leveys - 2) vaarassa++;
            }
        EXPECT_GT(muuttuneita, 500);
        EXPECT_EQ(vaarassa, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Muodot, MuotoTest, ::testing::ValuesIn(muodot), muodon_nimi);

// A hint is its band of the hint atlas drawn texel for pixel: where the band is opaque the frame
// shows the texel itself. Windows at least as wide as the band show it whole.
class OhjeTest : public MuotoTest {
protected:
    static std::vector<unsigned char> atlas;

    static void SetUpTestSuite() {
        RenderoiTest::SetUpTestSuite();
        if (!valmis) return;
        glBindTexture(GL_TEXTURE_2D, 9);  // the hints' fixed texture name
        GLint rivit = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &rivit);
        ASSERT_EQ(rivit, 256);
        atlas.resize(512 * (size_t)rivit * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
    }

    // The share of band b's opaque texels that the frame shows as they are, with the band's
    // top-left texel at pixel (x0, y0) counted from the window's top-left corner.
    static double osuvuus(const Kuva &k, int b, int x0, int y0) {
        int opaakkeja = 0, osui = 0;
        for (int ty = 0; ty < 32; ty++)
            for (int tx = 0; tx < 512; tx++) {
                const unsigned char *t = &atlas[((size_t)(32 * b + ty) * 512 + tx) * 4];
                if (t[3] != 255) continue;
                opaakkeja++;
                int x = x0 + tx, y = k.korkeus - 1 - (y0 + ty);
                if (x < 0 || y < 0 || x >= k.leveys || y >= k.korkeus) continue;
                const unsigned char *p = pikseli(k, x, y);
                if (abs(p[0] - t[0]) <= 3 && abs(p[1] - t[1]) <= 3 && abs(p[2] - t[2]) <= 3) osui++;
            }
        EXPECT_GT(opaakkeja, 200) << b;
        return opaakkeja ? (double)osui / opaakkeja : 0;
    }
};

std::vector<unsigned char> OhjeTest::atlas;

struct Ohjetila {
    const char *nimi;
    int vaihe, hiiri, tauko;
    // The band shown: 0 "Press Space to play", 1 the placing hint, 2 the new-game hint, 4 the pause
    // hint; -1 none.
    int kaista;
};

TEST_P(OhjeTest, EachStateShowsItsHintAndNoOther) {
    const Ohjetila tilat[] = {
        {"aiming, mouse free", LYO, 0, 0, 0},
        {"aiming", LYO, 1, 0, -1},
        {"charging", VIRITTAA, 1, 0, -1},
        {"pucks moving, mouse free", TORMAILY, 0, 0, 0},
        {"pucks moving", TORMAILY, 1, 0, -1},
        {"placing a returned puck", JATANAPPI, 1, 0, 1},
        {"placing, mouse free", JATANAPPI, 0, 0, 0},
        {"won", VOITTAJA, 1, 0, 2},
        {"won, mouse free", VOITTAJA, 0, 0, 2},
        {"paused while aiming", LYO, 1, 1, 4},
        {"paused, mouse free", LYO, 0, 1, 4},
        {"paused while pucks move", TORMAILY, 1, 1, 4},
        {"paused after a win", VOITTAJA, 1, 1, 4},
    };
    int leveys = GetParam().leveys, korkeus = GetParam().korkeus;
    // Centred 512-texel bands: the bottom ones 48 pixels above the bottom edge, the new-game one
    // 462 pixels down from the top of the 800 by 600 display in the window's middle.
    int x0 = (leveys - LEVEYS) / 2 + 144;
    int y0[5] = {korkeus - 48, korkeus - 48, korkeus - ((korkeus - KORKEUS) / 2 + KORKEUS) + 462, 0,
                 korkeus - 48};
    pelaajia = 4;
    alusta_peli();
    voittaja = 2;
    for (const Ohjetila &t : tilat) {
        SCOPED_TRACE(t.nimi);
        vuoronvaihe = t.vaihe;
        hiirentila = t.hiiri;
        tauolla = t.tauko;
        Kuva k = piirra_muodossa();
        tauolla = 0;
        for (int b : {0, 1, 2, 4}) {
            double o = osuvuus(k, b, x0, y0[b]);
            if (b == t.kaista) {
                EXPECT_GT(o, 0.98) << b;
            } else {
                EXPECT_LT(o, 0.5) << b;
            }
        }
    }
}

const Muoto leveat[] = {{800, 600}, {1000, 400}, {1280, 1024}};

INSTANTIATE_TEST_SUITE_P(Muodot, OhjeTest, ::testing::ValuesIn(leveat), muodon_nimi);

TEST_F(RenderoiTest, OverheadViewHangsAboveTheMiddleOfTheBoard) {
    const int vaiheet[] = {JATANAPPI, VOITTAJA};
    for (int vaihe : vaiheet) {
        vuoronvaihe = vaihe;
        kam.kx = 40;
        kam.ky = 5;
        piirra();
        EXPECT_EQ(kam.x, 50.0f);
        EXPECT_EQ(kam.y, -50.0f);
        EXPECT_EQ(kam.z, 125.0f);
        EXPECT_EQ(kam.kx, 0.0f);
        EXPECT_EQ(kam.ky, 0.0f);
        EXPECT_EQ(kam.kz, 0.0f);
        Piste keski = maailmasta(50, -50, 0);
        EXPECT_NEAR(keski.x, LEVEYS / 2.0, 0.01);
        EXPECT_NEAR(keski.y, KORKEUS / 2.0, 0.01);
        // The board's corners lie symmetric about the centre, +y up the screen.
        Piste a = maailmasta(0, 0, 0), b = maailmasta(100, -100, 0);
        EXPECT_NEAR(a.x + b.x, LEVEYS, 0.01);
        EXPECT_NEAR(a.y + b.y, KORKEUS, 0.01);
        EXPECT_LT(a.x, b.x);
        EXPECT_GT(a.y, b.y);
    }
}

// A puck moved from B to A changes the picture at A's projection and not a few radii beside it;
// the changed pixels around A centre on it.
struct Paikka {
    const char *nimi;
    int vaihe;
    float kallistus, kulma, matka;
    float ax, ay, bx, by;
};

const Paikka paikat[] = {
    {"overhead_centre", JATANAPPI, 0, 180, 50, 50, -50, 75, -30},
    {"overhead_corner", JATANAPPI, 0, 180, 50, 22, -75, 70, -30},
    {"follow_straight_down", LYO, 0, 180, 60, 45, -70, 70, -30},
    {"follow_tilted", LYO, 35, 200, 60, 45, -55, 70, -25},
    {"follow_seat_view", VIRITTAA, 60, 150, 40, 55, -60, 30, -30},
};

class PaikkaTest : public RenderoiTest, public ::testing::WithParamInterface<Paikka> {};

TEST_P(PaikkaTest, PuckAppearsWhereTheProjectionPutsIt) {
    const Paikka &p = GetParam();
    vuoronvaihe = p.vaihe;
    kam.kx = p.kallistus;
    lyontikulma = p.kulma;
    etaisyys = p.matka;
    PALLO *k = &kiekko[10];  // a small puck of seat 1
    k->x = p.bx;
    k->y = p.by;
    Kuva ennen = piirra();
    k->x = p.ax;
    k->y = p.ay;
    Kuva jalkeen = piirra();

    Piste s = maailmasta(p.ax, p.ay, 0);
    Piste sivu = maailmasta(p.ax + 6 * k->r, p.ay, 0);
    double sade = hypot(sivu.x - s.x, sivu.y - s.y) / 6;  // the radius in pixels
    ASSERT_GT(sade, 3);
    EXPECT_TRUE(eroaa_pisteessa(ennen, jalkeen, s));
    EXPECT_FALSE(eroaa_pisteessa(ennen, jalkeen, sivu));
    double sx = 0, sy = 0;
    int n = 0;
    int ikkuna = (int)ceil(3 * sade);
    for (int y = (int)s.y - ikkuna; y <= (int)s.y + ikkuna; y++) {
        for (int x = (int)s.x - ikkuna; x <= (int)s.x + ikkuna; x++) {
            if (x < 0 || y < 0 || x >= LEVEYS || y >= KORKEUS) continue;
            if (ero(ennen, jalkeen, x, y) > 30) {
                sx += x;
                sy += y;
                n++;
            }
        }
    }
    ASSERT_GT(n, 10);
    EXPECT_NEAR(sx / n, s.x, sade / 2);
    EXPECT_NEAR(sy / n, s.y, sade / 2);
}

INSTANTIATE_TEST_SUITE_P(Paikat, PaikkaTest, ::testing::ValuesIn(paikat),
                         [](const ::testing::TestParamInfo<Paikka> &i) { return i.param.nimi; });

// The follow view looks straight at the pivot, with the shot direction up the screen.
struct Seuranta {
    float kallistus, kulma, matka, px, py;
};

class SeurantaTest : public RenderoiTest, public ::testing::WithParamInterface<Seuranta> {};

TEST_P(SeurantaTest, PivotInTheMiddleAndTheShotPointingUp) {
    const Seuranta &t = GetParam();
    vuoronvaihe = LYO;
    kam.kx = t.kallistus;
    kam.ky = 0;
    lyontikulma = t.kulma;
    etaisyys = t.matka;
    keppix = t.px;
    keppiy = t.py;
    piirra();
    EXPECT_EQ(kam.kx, t.kallistus);
    EXPECT_FLOAT_EQ(kam.kz, t.kulma + 180);
    EXPECT_NEAR(hypot(kam.x - t.px, hypot(kam.y - t.py, kam.z)), t.matka, 1e-3);
    Piste keski = maailmasta(t.px, t.py, 0);
    EXPECT_NEAR(keski.x, LEVEYS / 2.0, 0.05);
    EXPECT_NEAR(keski.y, KORKEUS / 2.0, 0.05);
    double b = t.kulma * M_PI / 180;
    Piste eteen = maailmasta(t.px + 5 * sin(b), t.py - 5 * cos(b), 0);
    EXPECT_NEAR(eteen.x, LEVEYS / 2.0, 0.05);
    EXPECT_GT(eteen.y, KORKEUS / 2.0 + 5);
}

INSTANTIATE_TEST_SUITE_P(Kulmat, SeurantaTest,
                         ::testing::Values(Seuranta{0, 180, 50, 50, -85}, Seuranta{30, 180, 50, 36.9f, -85},
                                           Seuranta{85, 90, 20, 15, -50}, Seuranta{45, 270, 100, 85, -50},
                                           Seuranta{10, -45, 70, 50, -15}));

TEST_F(RenderoiTest, PuckOnTheBoardIsDrawnAtHeightZeroAndOffItAtItsOwn) {
    vuoronvaihe = JATANAPPI;
    PALLO *k = &kiekko[12];
    k->x = 30;
    k->y = -30;
    k->z = 0;
    Kuva pohjalla = piirra();
    k->z = 40;
    EXPECT_TRUE(samat(pohjalla, piirra()));
    k->pussissa = 1;
    EXPECT_FALSE(samat(pohjalla, piirra()));
}

TEST_F(RenderoiTest, SeatsBeyondThePlayerCountAreNotDrawn) {
    vuoronvaihe = JATANAPPI;
    const struct {
        int pelaajat;
        int paikka;
        int piirretaan;
    } tapaukset[] = {{2, 0, 1}, {2, 1, 1}, {2, 2, 0}, {2, 3, 0}, {3, 2, 1}, {3, 3, 0}, {4, 3, 1}};
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.pelaajat * 10 + t.paikka);
        pelaajia = t.pelaajat;
        alusta_peli();
        vuoronvaihe = JATANAPPI;
        PALLO *k = &kiekko[9 * t.paikka + 4];
        k->x = 40;
        k->y = -60;
        Kuva a = piirra();
        k->x = 62;
        k->y = -40;
        EXPECT_EQ(!samat(a, piirra()), t.piirretaan);
    }
}

// Badge i sits at eye (-19..-15, 7-4i..11-4i, -35); only the seats in play get one.
TEST_F(RenderoiTest, OneBadgePerSeatDownTheLeftEdge) {
    vuoronvaihe = JATANAPPI;
    Kuva kuvat[5];
    for (int n = 2; n <= 4; n++) {
        pelaajia = n;
        alusta_peli();
        vuoronvaihe = JATANAPPI;
        kuvat[n] = piirra();
    }
    for (int n = 3; n <= 4; n++) {
        for (int i = 0; i < 4; i++) {
            SCOPED_TRACE(n * 10 + i);
            Piste keski = silmasta(-17, 9 - 4 * i, -35);
            EXPECT_LT(keski.x, LEVEYS * 0.1);
            // The seat added by the nth player gets a badge; nothing else changes there.
            EXPECT_EQ(eroaa_pisteessa(kuvat[n - 1], kuvat[n], keski), i == n - 1);
        }
    }
    // Each seat shows its own part of the atlas: compared beside the middle, off the seat number.
    for (int i = 1; i < 4; i++) {
        Piste a = silmasta(-18.2, 9, -35), b = silmasta(-18.2, 9 - 4 * i, -35);
        const unsigned char *p = pikseli(kuvat[4], (int)a.x, (int)a.y);
        const unsigned char *q = pikseli(kuvat[4], (int)b.x, (int)b.y);
        EXPECT_GT(abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]), 30) << i;
    }
}

// The banner multiplies its image by the winner's colour and blends it over the scene: a channel the
// colour lacks can only get darker under it.
TEST_F(RenderoiTest, BannerInTheWinnersColour) {
    const struct {
        int seat;
        int kanavat[3];
    } varit[] = {{0, {1, 0, 0}}, {1, {0, 0, 1}}, {2, {1, 1, 0}}, {3, {0, 0, 0}}};
    pelaajia = 4;
    alusta_peli();
    vuoronvaihe = JATANAPPI;
    Kuva pohja = piirra();
    Kuva kiekkokuvat[4];
    Piste vasen_yla = silmasta(-4.9, 0.3, -20), oikea_ala = silmasta(4.9, -4.4, -20);
    for (const auto &v : varit) {
        SCOPED_TRACE(v.seat);
        vuoronvaihe = VOITTAJA;
        voittaja = (signed char)v.seat;
        Kuva k = piirra();
        kiekkokuvat[v.seat] = k;
        int muuttuneita = 0, vaaria = 0;
        for (int y = (int)oikea_ala.y; y <= (int)vasen_yla.y; y++) {
            for (int x = (int)vasen_yla.x; x <= (int)oikea_ala.x; x++) {
                if (ero(pohja, k, x, y) > 30) muuttuneita++;
                for (int c = 0; c < 3; c++) {
                    if (!v.kanavat[c] && pikseli(k, x, y)[c] > pikseli(pohja, x, y)[c] + 2) vaaria++;
                }
            }
        }
        EXPECT_GT(muuttuneita, 500);
        EXPECT_EQ(vaaria, 0);
    }
    // The winner's puck above the banner wears the winner's colour texture.
    Piste kiekko_keski = silmasta(0, 3, -20);
    for (int s = 1; s < 4; s++) {
        EXPECT_TRUE(eroaa_pisteessa(kiekkokuvat[0], kiekkokuvat[s], kiekko_keski)) << s;
        EXPECT_TRUE(eroaa_pisteessa(pohja, kiekkokuvat[s], kiekko_keski)) << s;
    }
}

TEST_F(RenderoiTest, EveryFrameLeavesTheStateTheNextOneStartsFrom) {
    const struct {
        int vaihe;
        int voittaja_;
    } tapaukset[] = {{LYO, 0},      {VIRITTAA, 0}, {TORMAILY, 0}, {JATANAPPI, 0},
                     {VOITTAJA, 0}, {VOITTAJA, 1}, {VOITTAJA, 2}, {VOITTAJA, 3}};
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.vaihe * 10 + t.voittaja_);
        vuoronvaihe = t.vaihe;
        voittaja = (signed char)t.voittaja_;
        int vaihtoja = w32_call_count(W32_SWAPBUFFERS);
        piirra();
        EXPECT_EQ(w32_call_count(W32_SWAPBUFFERS), vaihtoja + 1);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        GLfloat vari[4];
        glGetFloatv(GL_CURRENT_COLOR, vari);
        for (int i = 0; i < 4; i++) EXPECT_EQ(vari[i], 1.0f) << i;
        GLint tila;
        glGetIntegerv(GL_MATRIX_MODE, &tila);
        EXPECT_EQ(tila, GL_MODELVIEW);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    }
}

// The stick is at the pivot in every phase and drawn back by the power while charging.
TEST_F(RenderoiTest, StickFollowsThePivotAndThePower) {
    vuoronvaihe = VIRITTAA;
    kam.kx = 40;
    voima = 0;
    Kuva lepo = piirra();
    voima = 0.5f;
    Kuva vedetty = piirra();
    EXPECT_FALSE(samat(lepo, vedetty));
    vuoronvaihe = JATANAPPI;
    keppix = 30;
    keppiy = -50;
    Kuva a = piirra();
    keppix = 70;
    EXPECT_FALSE(samat(a, piirra()));
}

}  // namespace
