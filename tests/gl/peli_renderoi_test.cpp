// Whole frames of the game rendered at 800x600 under OSMesa from game states set through the globals,
// read back pixel by pixel and compared with where the projection puts things.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

#include "fsound_testing.h"
#include "osmesa_context.h"
#include "peli/peli.h"
#include "testiymparisto.h"
#include "win32_testing.h"

namespace {

const int LEVEYS = 800, KORKEUS = 600;

typedef std::vector<unsigned char> Kuva;

struct Piste {
    double x, y;
};

class RenderoiTest : public ::testing::Test {
protected:
    static GL_TESTIKONTEKSTI gl;
    static int valmis;

    static void SetUpTestSuite() {
        aloita_ilman_nayttoa();
        const char *ajo = getenv("QUINDO_RUN_DIR");
        if (!ajo || chdir(ajo) != 0) return;
        if (!luo_testikonteksti(&gl, LEVEYS, KORKEUS)) return;
        muuta_ikkunan_kokoa(LEVEYS, KORKEUS);
        valmis = alusta();
    }
    static void TearDownTestSuite() {
        if (valmis) vapauta_resurssit();
        fsound_test_shutdown();
        tuhoa_testikonteksti(&gl);
    }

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
        return Kuva(gl.pixels, gl.pixels + (size_t)LEVEYS * KORKEUS * 4);
    }

    static const unsigned char *pikseli(const Kuva &k, int x, int y) {
        return &k[((size_t)y * LEVEYS + x) * 4];
    }

    static int ero(const Kuva &a, const Kuva &b, int x, int y) {
        const unsigned char *p = pikseli(a, x, y), *q = pikseli(b, x, y);
        return abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]);
    }

    static int samat(const Kuva &a, const Kuva &b) {
        for (size_t i = 0; i < a.size(); i++)
            if ((i & 3) != 3 && a[i] != b[i]) return 0;
        return 1;
    }

    // Where a point lands under the model-view matrix mv and the current projection and viewport.
    static Piste projisoi(const GLdouble mv[16], double x, double y, double z) {
        GLdouble p[16];
        GLint vp[4];
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        glGetIntegerv(GL_VIEWPORT, vp);
        Piste s;
        double sz;
        gluProject(x, y, z, mv, p, vp, &s.x, &s.y, &sz);
        return s;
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
    static Piste silmasta(double x, double y, double z) {
        const GLdouble mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        return projisoi(mv, x, y, z);
    }

    static int eroaa_pisteessa(const Kuva &a, const Kuva &b, Piste s) {
        return ero(a, b, (int)lround(s.x), (int)lround(s.y)) > 30;
    }
};

GL_TESTIKONTEKSTI RenderoiTest::gl;
int RenderoiTest::valmis = 0;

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

// Moving the turn changes the picture only around the two badges concerned.
TEST_F(RenderoiTest, TurnMarkerOutlinesTheBadgeOfTheSeatOnTurn) {
    pelaajia = 4;
    alusta_peli();
    vuoronvaihe = JATANAPPI;
    for (int v = 1; v < 4; v++) {
        SCOPED_TRACE(v);
        vuoro = 0;
        Kuva a = piirra();
        vuoro = v;
        Kuva b = piirra();
        int muualla = 0, reunalla[2] = {0, 0};
        for (int y = 0; y < KORKEUS; y++) {
            for (int x = 0; x < LEVEYS; x++) {
                if (ero(a, b, x, y) <= 30) continue;
                int osui = 0;
                for (int j = 0; j < 2; j++) {
                    int seat = j == 0 ? 0 : v;
                    Piste yla = silmasta(-19, 11 - 4 * seat, -35), ala = silmasta(-15, 7 - 4 * seat, -35);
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
    } tapaukset[] = {{LYO, 0}, {VIRITTAA, 0}, {TORMAILY, 0}, {JATANAPPI, 0},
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
