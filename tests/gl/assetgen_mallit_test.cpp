// The generated models and textures through the game's own loaders, and the facts of the board,
// pucks and stick that the game's numbers rely on.
#include "testiymparisto.h"
#include "win32_testing.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../unit/assetgen_testi.h"
#include "lataatek.h"
#include "objekti/objekti.h"
#include "osmesa_context.h"

namespace fs = std::filesystem;

namespace {

// Pocket centres in board coordinates, where x runs from 0 to 100 and y from 0 down to -100. Each
// lies 10 units in from two edges.
const double TASKUT[4][2] = {{10, -10}, {10, -90}, {90, -90}, {90, -10}};

// The suite enters the asset folder `kansio` once, and each test gets a fresh GL context. Tests
// load a model with `lataa`, measure its vertices and triangles with the free functions below, and
// must free it before TearDown destroys the context.
class MallitTest : public AineistoTesti {
protected:
    static fs::path vanha;
    GL_TESTIKONTEKSTI gl = {};

    static void SetUpTestSuite() {
        // A fatal failure in the base set-up stops here, before the working directory is changed.
        ASSERT_NO_FATAL_FAILURE(AineistoTesti::SetUpTestSuite());
        vanha = fs::current_path();
        fs::current_path(kansio);  // the game opens its assets relative to where it runs
    }
    static void TearDownTestSuite() {
        // The old directory is restored before the base class tears down, so the process is no
        // longer inside the asset folder at that point.
        fs::current_path(vanha);
        AineistoTesti::TearDownTestSuite();
    }

    void SetUp() override {
        aloita_ilman_nayttoa();
        ASSERT_EQ(luo_testikonteksti(&gl, 64, 64), 1);
    }
    void TearDown() override {
        // A message box counts as a failure in each test, even if all loads returned success. The
        // text of the first one is printed to show what was reported.
        EXPECT_EQ(w32_box_count(), 0) << (w32_box_count() ? w32_box(0)->text : "");
        tuhoa_testikonteksti(&gl);
    }

    // Returns void because gtest's ASSERT macros leave the function with a plain return. The
    // caller owns the loaded model and releases it with `tuhoa_malli`.
    void lataa(MALLI *m, const char *polku) {
        alusta_malli(m);
        ASSERT_EQ(lataa_malli_milkshape(m, polku, EI_ANIM), 1) << polku;
        ASSERT_EQ(m->animoitu, 0);
    }
};

fs::path MallitTest::vanha;

struct Rajat {
    double ala[3], yla[3];
    double vaakasade;  // largest distance from the z axis
};

Rajat rajat(const MESH *m) {
    // The bounds start inverted, so the first vertex replaces them all. A mesh without vertices
    // keeps them, and then fails the tests' range checks.
    Rajat r = {{1e9, 1e9, 1e9}, {-1e9, -1e9, -1e9}, 0};
    for (int i = 0; i < m->vertekseja; i++) {
        const VERTEKSI *v = &m->verteksi[i];
        double p[3] = {v->x, v->y, v->z};
        for (int k = 0; k < 3; k++) {
            r.ala[k] = fmin(r.ala[k], p[k]);
            r.yla[k] = fmax(r.yla[k], p[k]);
        }
        r.vaakasade = fmax(r.vaakasade, hypot(v->x, v->y));
    }
    return r;
}

// The signed area test of a point against a triangle seen from above.
double puoli(double ax, double ay, double bx, double by, double px, double py) {
    // Positive when the point is left of the line from a to b, negative when right, 0 on it. For a
    // (0,0), b (1,0) and the point (0,1) it is 1 * 1 - 0 * 0 = 1.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

int peittaa(const POLYGONI *p, double x, double y) {
    const VERTEKSI *a = p->verteksi[0], *b = p->verteksi[1], *c = p->verteksi[2];
    double d1 = puoli(a->x, a->y, b->x, b->y, x, y), d2 = puoli(b->x, b->y, c->x, c->y, x, y);
    double d3 = puoli(c->x, c->y, a->x, a->y, x, y);
    // Accepting either sign makes the test independent of the winding. Zero counts as inside, so a
    // point on the seam between two triangles is covered and not lost between them.
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// Projects the point on the segment and clamps to its ends. For (0,0) to (10,0) and the point
// (13,4), t is 1.3, cut to 1, and the distance is 5. A segment of zero length counts as its first
// point.
double etaisyys_janaan(double ax, double ay, double bx, double by, double px, double py) {
    double dx = bx - ax, dy = by - ay, l = dx * dx + dy * dy;
    double t = l > 0 ? ((px - ax) * dx + (py - ay) * dy) / l : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return hypot(ax + t * dx - px, ay + t * dy - py);
}

// How close a triangle, seen from above, comes to a point.
double etaisyys_kolmioon(const POLYGONI *p, double x, double y) {
    // A point inside has distance 0. Outside, the nearest place is on an edge, so the three edges
    // are enough.
    if (peittaa(p, x, y)) return 0;
    double d = 1e9;
    for (int k = 0; k < 3; k++) {
        const VERTEKSI *a = p->verteksi[k], *b = p->verteksi[(k + 1) % 3];
        d = fmin(d, etaisyys_janaan(a->x, a->y, b->x, b->y, x, y));
    }
    return d;
}

// A flat triangle at height z, facing up, that covers (x, y).
int peitetty_ylhaalta(const MESH *m, double x, double y, double z) {
    for (int i = 0; i < m->polygoneja; i++) {
        const POLYGONI *p = &m->polygoni[i];
        int tasossa = 1;
        // All three corners must lie within a thousandth of z, so a sloping triangle that only
        // crosses the height does not count.
        for (int k = 0; k < 3; k++) tasossa &= fabs(p->verteksi[k]->z - z) < 1e-3;
        if (tasossa && p->normaali.k > 0.99 && peittaa(p, x, y)) return 1;
    }
    return 0;
}

int kolmioita(const MALLI *m) {
    int n = 0;
    for (int i = 0; i < m->osia; i++) n += m->mesh[i].polygoneja;
    return n;
}

// Every triangle's winding agrees with its corners' normals, so what faces the camera is drawn.
void odota_kierto_normaalien_mukaan(const MALLI *m) {
    for (int i = 0; i < m->osia; i++)
        for (int j = 0; j < m->mesh[i].polygoneja; j++) {
            const POLYGONI *p = &m->mesh[i].polygoni[j];
            double s = 0;
            for (int k = 0; k < 3; k++)
                s += p->normaali.i * p->vektori[k]->i + p->normaali.j * p->vektori[k]->j +
                     p->normaali.k * p->vektori[k]->k;
            ASSERT_GT(s, 0) << "mesh " << i << " triangle " << j;
        }
}

struct Kiekko {
    const char *polku;
    double sade, paksuus_ala, paksuus_yla;
};

TEST_F(MallitTest, ThePucksStandOnTheirCentreWithTheCollisionRadii) {
    const Kiekko kiekot[] = {{"models\\bigpuck.m3d", 2.0, 0.5, 1.2}, {"models\\nappula.m3d", 1.5, 0.4, 1.0}};
    for (const Kiekko &k : kiekot) {
        MALLI m;
        lataa(&m, k.polku);
        ASSERT_GE(m.osia, 1);
        Rajat r = rajat(&m.mesh[0]);
        EXPECT_NEAR(r.vaakasade, k.sade, 1e-3) << k.polku;
        EXPECT_NEAR(r.ala[2], 0.0, 1e-4) << k.polku;
        EXPECT_GT(r.yla[2], k.paksuus_ala) << k.polku;
        EXPECT_LT(r.yla[2], k.paksuus_yla) << k.polku;
        // Lowest plus highest is zero only when the extent is even on both sides, such as -2 and
        // 2, so the puck is centred on its axis.
        EXPECT_NEAR(r.ala[0] + r.yla[0], 0, 1e-3);
        EXPECT_NEAR(r.ala[1] + r.yla[1], 0, 1e-3);
        // The top is looked for at the model's own highest z, which proves a flat cap at the
        // centre and not just a raised rim.
        EXPECT_TRUE(peitetty_ylhaalta(&m.mesh[0], 0, 0, r.yla[2])) << k.polku;
        odota_kierto_normaalien_mukaan(&m);
        EXPECT_EQ(tuhoa_malli(&m), 1);
    }
}

TEST_F(MallitTest, TheStickLiesAlongPlusYWithItsTipAtTheOrigin) {
    MALLI m;
    lataa(&m, "models\\keppi.m3d");
    Rajat r = rajat(&m.mesh[0]);
    EXPECT_NEAR(r.ala[1], 0, 1e-4);
    EXPECT_GT(r.yla[1], 55);
    EXPECT_LT(r.yla[1], 65);
    double karki = 0, tyvi = 0;
    for (int i = 0; i < m.mesh[0].vertekseja; i++) {
        const VERTEKSI *v = &m.mesh[0].verteksi[i];
        // The stick runs along y, so its thickness is measured in x and z. `vaakasade` is about
        // the z axis and is of no use here.
        double sade = hypot(v->x, v->z);
        if (v->y < 1e-4) {
            EXPECT_LT(sade, 1e-3);  // the very tip is a point on the axis
        }
        // The largest radius within the first unit is the tip's thickness, and that within the
        // last 3 units the butt's. Taking the maximum ignores the single point at the very end.
        if (v->y < 1.0) karki = fmax(karki, sade);
        if (v->y > r.yla[1] - 3) tyvi = fmax(tyvi, sade);
    }
    EXPECT_NEAR(karki, 0.35, 0.05);
    EXPECT_NEAR(tyvi, 0.8, 0.05);
    odota_kierto_normaalien_mukaan(&m);
    EXPECT_EQ(tuhoa_malli(&m), 1);
}

// Loads the board anew for each test. The order is nested: the context exists before the model is
// loaded, and the model is freed before the context goes.
class LautaTest : public MallitTest {
protected:
    MALLI m;
    void SetUp() override {
        MallitTest::SetUp();
        lataa(&m, "models\\quindo.m3d");
    }
    void TearDown() override {
        EXPECT_EQ(tuhoa_malli(&m), 1);
        MallitTest::TearDown();
    }
};

TEST_F(LautaTest, HasTheFiveMeshesInTheOrderTheGameBindsTheirTextures) {
    // Fatal, because the meshes up to index 4 are read below.
    ASSERT_GE(m.osia, 5);
    EXPECT_LE(m.osia, 99);
    EXPECT_LT(kolmioita(&m), 9999);
    // 0 the plywood top, 2 the floor below it, 3 the walls round it, 4 the rim round the board.
    Rajat vaneri = rajat(&m.mesh[0]), lattia = rajat(&m.mesh[2]), seinat = rajat(&m.mesh[3]),
          reuna = rajat(&m.mesh[4]);
    EXPECT_NEAR(vaneri.ala[0], 0, 1e-4);
    EXPECT_NEAR(vaneri.yla[0], 100, 1e-4);
    EXPECT_NEAR(vaneri.ala[1], -100, 1e-4);
    EXPECT_NEAR(vaneri.yla[1], 0, 1e-4);
    EXPECT_NEAR(vaneri.ala[2], 0, 1e-4);
    EXPECT_NEAR(vaneri.yla[2], 0, 1e-4);
    EXPECT_LT(lattia.yla[2], -30);
    // Lowest and highest z coincide, so the floor is flat. The walls must then reach down to it,
    // or a gap would show between them.
    EXPECT_NEAR(lattia.ala[2], lattia.yla[2], 1e-4);
    EXPECT_GT(lattia.yla[0] - lattia.ala[0], 300);
    EXPECT_LE(seinat.ala[2], lattia.ala[2] + 1e-3);
    EXPECT_GT(seinat.yla[2], 130);  // above the highest camera
    EXPECT_LT(reuna.ala[0], 0);
    EXPECT_GT(reuna.yla[0], 100);
    EXPECT_NEAR(reuna.yla[2], 2.4, 1e-3);
    odota_kierto_normaalien_mukaan(&m);
}

TEST_F(LautaTest, ThePlywoodHasHolesAtThePocketsAndCoversTheRest) {
    const MESH *vaneri = &m.mesh[0];
    // No triangle may come closer than 4.9 to a pocket's centre, so each hole has at least that
    // radius.
    for (int t = 0; t < 4; t++)
        for (int i = 0; i < vaneri->polygoneja; i++)
            ASSERT_GE(etaisyys_kolmioon(&vaneri->polygoni[i], TASKUT[t][0], TASKUT[t][1]), 4.9)
                << "pocket " << t << " triangle " << i;
    // The middle, points towards the edges and corners, and points beside the holes. (10,-16) and
    // (16,-90) are 6 units from a pocket's centre, so the holes must end before that in those
    // directions.
    const double kohdat[][2] = {{50, -50},   {50, -85},   {50, -15}, {85, -50}, {15, -50},
                                {0.5, -0.5}, {99.5, -50}, {10, -16}, {16, -90}, {36.9, -85}};
    for (const auto &k : kohdat) EXPECT_TRUE(peitetty_ylhaalta(vaneri, k[0], k[1], 0)) << k[0] << "," << k[1];
}

TEST_F(LautaTest, UnderEachHoleACupIsDeepEnoughForThePile) {
    const MESH *kupit = &m.mesh[1];
    for (int t = 0; t < 4; t++) {
        int pohja = 0;
        for (int i = 0; i < kupit->polygoneja && !pohja; i++) {
            const POLYGONI *p = &kupit->polygoni[i];
            // Looks for an upward-facing bottom triangle deeper than 7.5 at a point 2.5 beside the
            // pocket's centre. One corner's height is enough, as the normal already shows the
            // triangle to be almost level.
            if (p->verteksi[0]->z < -7.5 && p->normaali.k > 0.99 &&
                peittaa(p, TASKUT[t][0] + 2.5, TASKUT[t][1]))
                pohja = 1;
        }
        EXPECT_TRUE(pohja) << "pocket " << t;
    }
}

TEST_F(LautaTest, TheRimTopHoldsTheParkedStrikers) {
    for (int s = 0; s < 4; s++) {
        // The strikers stand 5 apart, at x = 2, 7, 12 and 17. The height 2.4 is the rim's top, as
        // the mesh order test also expects.
        double x = 5 * s + 2;
        EXPECT_TRUE(peitetty_ylhaalta(&m.mesh[4], x, 1.25, 2.4)) << s;
        EXPECT_TRUE(peitetty_ylhaalta(&m.mesh[4], x, 3.25, 2.4)) << s;  // the striker's far edge
    }
}

struct Tekstuuri {
    const char *polku;
    int id;
};

TEST_F(MallitTest, EveryTextureLoadsThroughTheGamesLoader) {
    // \xE4 is the letter ä as one Windows-1252 byte, so this name also tests how the loader
    // handles names outside ASCII.
    const Tekstuuri tekstuurit[] = {
        {"textures\\vari1.tga", 1},  {"textures\\vari2.tga", 2},  {"textures\\vari3.tga", 3},
        {"textures\\vari4.tga", 4},  {"textures\\vari5.tga", 5},  {"textures\\sein\xE4.tga", 6},
        {"textures\\lattia.tga", 7}, {"textures\\napit.tga", 8},  {"textures\\vaneri.tga", 20},
        {"textures\\reuna.tga", 21}, {"textures\\keppi.tga", 22}, {"textures\\won.tga", 23},
        {"textures\\ohjeet.tga", 9},
    };
    for (const Tekstuuri &t : tekstuurit) {
        ASSERT_EQ(loadTGA(t.polku, t.id), 1) << t.polku;
        GLint leveys = 0;
        glBindTexture(GL_TEXTURE_2D, (GLuint)t.id);
        // Reads the width back from GL, which shows that the image was stored under the id asked
        // for. A texture without an image would give 0.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &leveys);
        EXPECT_GE(leveys, 64) << t.polku;
    }
    // GL keeps an error until it is read, so this one check after the loop covers all the loads.
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

}  // namespace
