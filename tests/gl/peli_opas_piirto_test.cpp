// The aids in whole frames under OSMesa, in several window shapes: the aim guide's line, ring and the
// struck puck's line where the guide's geometry projects, nothing changed elsewhere; with the aids off
// the design's frame pixel for pixel; the power meter's fill growing with the charge and its mark; Tab's
// overhead view and the follow view coming back exactly.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "kehys.h"
#include "osmesa_context.h"
#include "pelin_piirto.h"
#include "peli/opas.h"
#include "peli/peli.h"
#include "peli/peli_sisainen.h"

namespace {

struct Muoto {
    int leveys, korkeus;
};

struct Piste {
    double x, y;
};

// The meter as the game lays it, in window pixels: 240 wide (less in a narrow window), centred, its
// bottom 60 pixels above the window's.
const int MITTARI_L = 240, MITTARI_K = 14, MITTARI_Y = 60;

class OpasPiirtoTest : public ::testing::TestWithParam<Muoto> {
protected:
    static GL_TESTIKONTEKSTI gl;
    static int valmis;
    static void SetUpTestSuite() { valmis = aloita_pelin_piirto(&gl, 800, 600); }
    static void TearDownTestSuite() { lopeta_pelin_piirto(&gl, valmis); }

    // Seat 0 on turn at (50, -85) with the mouse taken, one small puck of seat 1 ahead at (52, -68),
    // the other pucks in their rows.
    void SetUp() override {
        ASSERT_TRUE(valmis) << "start-up failed in QUINDO_RUN_DIR";
        ASSERT_TRUE(vaihda_testikoko(&gl, GetParam().leveys, GetParam().korkeus));
        muuta_ikkunan_kokoa(GetParam().leveys, GetParam().korkeus);
        tahtaysapu = 1;
        yleiskuva = 0;
        sarkain = 0;
        pelaajia = 4;
        hiirentila = 1;
        etaisyys = 60;
        alusta_peli();
        kiekko[0].x = 50;
        kiekko[10].x = 52;
        kiekko[10].y = -68;
        lyontikulma = 180;
        kam.kx = 30;
        pelilogiikka();  // the cue's anchor on the striker
    }
    void TearDown() override {
        tahtaysapu = 1;
        yleiskuva = 0;
        sarkain = 0;
    }

    static Kuva piirra(void) {
        renderoi();
        return lue_kuva(&gl);
    }
    // Where a world point lands under the camera `k`.
    static Piste maailmasta(const _KAMERA *k, double x, double y, double z) {
        GLdouble mv[16], p[16];
        GLint vp[4];
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        aseta_kamera(k);
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glPopMatrix();
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        glGetIntegerv(GL_VIEWPORT, vp);
        Piste s;
        double sz;
        gluProject(x, y, z, mv, p, vp, &s.x, &s.y, &sz);
        return s;
    }
    static double etaisyys_janasta(Piste p, Piste a, Piste b) {
        double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
        t = fmax(0, fmin(1, t));
        return hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
    }
    static int mittarin_vasen(int leveys) {
        int l = leveys - 12 < MITTARI_L ? leveys - 12 : MITTARI_L;
        return (leveys - l) / 2;
    }
    static int mittarin_leveys(int leveys) { return leveys - 12 < MITTARI_L ? leveys - 12 : MITTARI_L; }
    static int mittarissa(const Kuva &k, int x, int y) {
        int x0 = mittarin_vasen(k.leveys);
        return x >= x0 - 8 && x <= x0 + mittarin_leveys(k.leveys) + 8 && y >= MITTARI_Y - 8 &&
               y <= MITTARI_Y + MITTARI_K + 8;
    }
};

GL_TESTIKONTEKSTI OpasPiirtoTest::gl;
int OpasPiirtoTest::valmis = 0;

// A projected polyline and the changed pixels found near it.
struct Murtoviiva {
    std::vector<Piste> pisteet;
    int osumia = 0;
    double pituus(void) const {
        double l = 0;
        for (size_t i = 1; i < pisteet.size(); i++)
            l += hypot(pisteet[i].x - pisteet[i - 1].x, pisteet[i].y - pisteet[i - 1].y);
        return l;
    }
};

// Seen from above (Tab held) and in the follow view, every pixel the aids change lies on the guide's
// projected line, its ring, the struck puck's line or the meter; each of those shows along much of its
// length (the pucks, drawn after it, hide some of it in the follow view).
TEST_P(OpasPiirtoTest, GuideLinesAndRingWhereTheGeometrySays) {
    OPAS o;
    laske_opas(&o);
    ASSERT_EQ(o.osia, 1);
    ASSERT_EQ(o.osa[0].mihin, OPAS_KIEKKO);
    ASSERT_EQ(o.kiekko, 10);
    for (int ylhaalta = 1; ylhaalta >= 0; ylhaalta--) {
        SCOPED_TRACE(ylhaalta ? "from above" : "follow view");
        sarkain = ylhaalta;
        tahtaysapu = 1;
        Kuva paalla = piirra();
        tahtaysapu = 0;
        Kuva pois = piirra();
        _KAMERA kamera = kam;
        if (ylhaalta) {
            kamera = _KAMERA{};
            kamera.x = 50;
            kamera.y = -50;
            kamera.z = 125;
        }
        const float h = 0.08f;
        const PALLO *k = &kiekko[10];
        Murtoviiva viiva, rengas, lahto;
        viiva.pisteet.push_back(maailmasta(&kamera, o.alku_x, o.alku_y, h));
        viiva.pisteet.push_back(maailmasta(&kamera, o.osa[0].x, o.osa[0].y, h));
        for (int n = 0; n <= 40; n++) {
            double a = 2 * M_PI * n / 40;
            rengas.pisteet.push_back(
                maailmasta(&kamera, o.osa[0].x + o.r * cos(a), o.osa[0].y + o.r * sin(a), h));
        }
        lahto.pisteet.push_back(maailmasta(&kamera, k->x, k->y, h));
        lahto.pisteet.push_back(maailmasta(&kamera, k->x + 14 * o.lahto_i, k->y + 14 * o.lahto_j, h));
        Murtoviiva *osat[] = {&viiva, &rengas, &lahto};
        int muualla = 0;
        for (int y = 0; y < paalla.korkeus; y++)
            for (int x = 0; x < paalla.leveys; x++) {
                if (ero(paalla, pois, x, y) <= 30) continue;
                Piste p = {(double)x, (double)y};
                int osui = mittarissa(paalla, x, y);
                for (Murtoviiva *m : osat) {
                    for (size_t i = 1; i < m->pisteet.size(); i++) {
                        if (etaisyys_janasta(p, m->pisteet[i - 1], m->pisteet[i]) > 3) continue;
                        m->osumia++;
                        osui = 1;
                        break;
                    }
                }
                if (!osui) muualla++;
            }
        EXPECT_EQ(muualla, 0);
        EXPECT_GT(viiva.osumia, viiva.pituus() * (ylhaalta ? 0.8 : 0.5)) << "the line along its length";
        EXPECT_GT(rengas.osumia, rengas.pituus() * (ylhaalta ? 0.8 : 0.3)) << "the ring round the contact";
        EXPECT_GT(lahto.osumia, lahto.pituus() * 0.5)
            << "the struck puck's way out " << lahto.pisteet[0].x << "," << lahto.pisteet[0].y << " "
            << lahto.pisteet[1].x << "," << lahto.pisteet[1].y;
        // Half way along the line the guide is there, bright over the wood.
        Piste puoli = {(viiva.pisteet[0].x + viiva.pisteet[1].x) / 2,
                       (viiva.pisteet[0].y + viiva.pisteet[1].y) / 2};
        const unsigned char *c = pikseli(paalla, (int)lround(puoli.x), (int)lround(puoli.y));
        EXPECT_GT(c[0] + c[1] + c[2], 3 * 200);
    }
}

// With the aids off, aiming and charging draw what the design draws: the frame of the same scene while
// the pucks move, which shows no aid, pixel for pixel. With them on, the frame differs, also while the
// computer plays the seat, so that those watching see its shot coming.
TEST_P(OpasPiirtoTest, AidsOffDrawTheDesignsFrame) {
    const struct {
        int vaihe;
        float voima_;
        int kuka;
    } tilat[] = {{LYO, 0, IHMINEN}, {VIRITTAA, 0.3f, IHMINEN}, {LYO, 0, KONE}, {VIRITTAA, 0.3f, KONE}};
    for (const auto &t : tilat) {
        SCOPED_TRACE(t.vaihe);
        SCOPED_TRACE(t.kuka);
        ohjaaja[0] = t.kuka;
        voima = t.voima_;
        vuoronvaihe = TORMAILY;
        Kuva liikkeessa = piirra();
        vuoronvaihe = t.vaihe;
        tahtaysapu = 0;
        EXPECT_TRUE(samat(piirra(), liikkeessa));
        tahtaysapu = 1;
        EXPECT_FALSE(samat(piirra(), liikkeessa));
    }
    ohjaaja[0] = IHMINEN;
}

// The fill reaches from the meter's left end a share of its length that is the charge's share of the cap;
// the mark of the last release stands where that power would fill to.
TEST_P(OpasPiirtoTest, MeterFillsWithTheChargeAndMarksTheLastRelease) {
    int x0 = mittarin_vasen(GetParam().leveys), l = mittarin_leveys(GetParam().leveys);
    int y = MITTARI_Y + MITTARI_K / 2;
    vuoronvaihe = VIRITTAA;
    int edellinen = -1;
    const float tehot[] = {0.05f, 0.2f, 0.35f, 0.5f};
    for (float teho : tehot) {
        SCOPED_TRACE(teho);
        voima = teho;
        Kuva k = piirra();
        int taytetty = 0;
        for (int x = x0; x < x0 + l; x++) {
            const unsigned char *c = pikseli(k, x, y);
            if (c[0] + c[1] > 200 && c[2] < 80) taytetty++;
        }
        EXPECT_NEAR(taytetty, l * teho / TAYSI_VOIMA, 3);
        EXPECT_GT(taytetty, edellinen);
        edellinen = taytetty;
    }
    voima = 0.1f;
    viime_laukaisu[0] = 0.4f;
    Kuva k = piirra();
    int merkki = x0 + (int)lround(l * 0.4 / TAYSI_VOIMA);
    for (int d = -1; d <= 0; d++) {
        const unsigned char *c = pikseli(k, merkki + d, MITTARI_Y + MITTARI_K + 2);
        EXPECT_GT(c[0] + c[1] + c[2], 3 * 240) << "the mark reaches above the bar";
    }
    const unsigned char *c = pikseli(k, merkki + 10, MITTARI_Y + MITTARI_K + 2);
    EXPECT_LT(c[0] + c[1] + c[2], 3 * 240);
}

// Tab held shows the board as the design's overhead view does; released, the follow view is back as it
// was, the camera record too.
TEST_P(OpasPiirtoTest, TabShowsTheOverheadViewAndRestoresTheFollowView) {
    tahtaysapu = 0;
    Kuva seuraava = piirra();
    _KAMERA ennen = kam;
    sarkain = 1;
    Kuva ylhaalta = piirra();
    sarkain = 0;
    Kuva takaisin = piirra();
    EXPECT_TRUE(samat(takaisin, seuraava));
    EXPECT_EQ(memcmp(&ennen, &kam, sizeof kam), 0);
    EXPECT_FALSE(samat(ylhaalta, seuraava));
    // The design's overhead view of the same board, the world only (the hints differ by phase).
    sarkain = 1;
    piirra_maailma();
    glFinish();
    std::vector<unsigned char> tab(gl.pixels, gl.pixels + (size_t)gl.width * gl.height * 4);
    sarkain = 0;
    vuoronvaihe = JATANAPPI;
    piirra_maailma();
    glFinish();
    EXPECT_EQ(memcmp(tab.data(), gl.pixels, tab.size()), 0);
    // The Overview item does the same, and also while the shot runs.
    const int vaiheet[] = {LYO, VIRITTAA, TORMAILY};
    for (int v : vaiheet) {
        vuoronvaihe = v;
        kam = ennen;
        yleiskuva = 1;
        piirra_maailma();
        glFinish();
        EXPECT_EQ(memcmp(tab.data(), gl.pixels, tab.size()), 0) << v;
        yleiskuva = 0;
    }
}

const Muoto muodot[] = {{800, 600}, {1000, 400}, {1280, 1024}, {400, 700}};

INSTANTIATE_TEST_SUITE_P(Muodot, OpasPiirtoTest, ::testing::ValuesIn(muodot),
                         [](const ::testing::TestParamInfo<Muoto> &i) {
                             return std::to_string(i.param.leveys) + "x" + std::to_string(i.param.korkeus);
                         });

}  // namespace
