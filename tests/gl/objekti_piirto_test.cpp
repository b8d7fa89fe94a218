// Display lists and drawing of loaded models on a real GL: list numbering, corner normals, bones.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "objekti/objekti.h"
#include "testiymparisto.h"
#include "win32_testing.h"

#include "../unit/objekti_malliteksti.h"
#include "osmesa_context.h"

#include <GL/gl.h>

// Loads generated model texts and checks how they are drawn. Static models, loaded with EI_ANIM,
// get display lists numbered from the model's id; animated ones get none and are drawn by
// piirra_malli after AdvanceFrame has moved their bones. Positions are caught by palaute and
// compared in odota_pisteet, while normals and texture coordinates are judged from pixels. Both
// ways rely on the projection set in SetUp, which makes window and model coordinates equal.
static const float PII = 3.14159265f;
#define LEVEYS 64

class Piirto : public ::testing::Test {
protected:
    GL_TESTIKONTEKSTI gl = {};
    std::string kansio;
    // Zeroed in SetUp, because TearDown hands it to tuhoa_malli even when a test loads nothing
    // into it.
    MALLI m;

    void SetUp() override {
        aloita_ilman_nayttoa();
        ASSERT_TRUE(luo_testikonteksti(&gl, LEVEYS, LEVEYS));
        kansio = tee_testikansio();
        memset(&m, 0, sizeof m);
        // Window coordinates equal model x and y.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Depth becomes 0.5 - z / 200, which palaute turns back into model z.
        glOrtho(0, LEVEYS, 0, LEVEYS, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override {
        // Comes before the context is destroyed, since the model's display lists live in that
        // context.
        tuhoa_malli(&m);
        tuhoa_testikonteksti(&gl);
        poista_testikansio(kansio);
    }
    // Each call writes a new file, numbered by n. A null malli means the fixture's m; a test that
    // passes its own record has to destroy it as well.
    int lataa(const std::string &teksti, int flags, MALLI *malli = nullptr) {
        static int n = 0;
        std::string polku = kansio + "/malli" + std::to_string(n++) + ".m3d";
        EXPECT_TRUE(kirjoita_tiedosto(polku, teksti));
        int ok = lataa_malli_milkshape(malli ? malli : &m, polku.c_str(), flags);
        EXPECT_EQ(w32_box_count(), 0) << (w32_box_count() ? w32_box(0)->text : "");
        return ok;
    }
};

// Positions of every vertex drawn, in window coordinates, caught in GL feedback mode.
static std::vector<VERTEKSI> palaute(void (*piirra)(MALLI *), MALLI *m) {
    static GLfloat puskuri[4096];
    // The buffer must be set before feedback mode is entered. A triangle takes 11 floats, so about
    // 370 fit; on overflow glRenderMode returns -1, the loop does not run and the result is empty.
    glFeedbackBuffer(4096, GL_3D, puskuri);
    glRenderMode(GL_FEEDBACK);
    piirra(m);
    int n = glRenderMode(GL_RENDER);
    std::vector<VERTEKSI> pisteet;
    for (int i = 0; i < n;) {
        int merkki = (int)puskuri[i++];
        if (merkki != GL_POLYGON_TOKEN) continue;
        // The entry is the token, a corner count and then x, y and z for each corner. The count is
        // read rather than taken as 3, because clipping can add corners.
        int kulmia = (int)puskuri[i++];
        for (int c = 0; c < kulmia; c++, i += 3) {
            // Undoes the depth mapping of SetUp: depth 0.45 gives (0.5 - 0.45) * 200 = 10.
            VERTEKSI v = {puskuri[i], puskuri[i + 1], (0.5f - puskuri[i + 2]) * 200.0f, 0, 0, 0};
            pisteet.push_back(v);
        }
    }
    return pisteet;
}

static void piirra_listat(MALLI *m) {
    for (int i = 0; i < m->osia; i++) glCallList((GLuint)(m->id + i));
}

// Fits piirra_malli to the one-argument pointer palaute takes, with no offset and no turn.
static void piirra_paikallaan(MALLI *m) {
    piirra_malli(m, 0, 0, 0, 0, 0, 0);
}

static void odota_pisteet(const std::vector<VERTEKSI> &saatu, const std::vector<VERTEKSI> &odotettu) {
    // Stops here on a size mismatch, since the loop indexes both vectors by the size of saatu.
    ASSERT_EQ(saatu.size(), odotettu.size());
    for (size_t i = 0; i < saatu.size(); i++) {
        EXPECT_NEAR(saatu[i].x, odotettu[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(saatu[i].y, odotettu[i].y, 1e-3f) << "corner " << i;
        // Wider than for x and y, because palaute multiplies the depth, rounding error included,
        // by 200.
        EXPECT_NEAR(saatu[i].z, odotettu[i].z, 2e-2f) << "corner " << i;
    }
}

TEST_F(Piirto, StaticModelGetsOneListPerMeshNumberedFromId) {
    MALLIKUVAUS k;
    k.osia = 3;
    ASSERT_EQ(lataa(malliteksti(&k), EI_ANIM), 1);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(glIsList((GLuint)(m.id + i))) << i;
    EXPECT_FALSE(glIsList((GLuint)(m.id + 3)));
    MALLI toinen;
    memset(&toinen, 0, sizeof toinen);
    // The largest mesh count that still gets lists; the next test shows that 100 gets none.
    k.osia = 99;
    ASSERT_EQ(lataa(malliteksti(&k), EI_ANIM, &toinen), 1);
    // The second model's numbers must start after the first one's three lists, or it would
    // overwrite them.
    EXPECT_GE(toinen.id, m.id + 3);
    for (int i = 0; i < 99; i++) EXPECT_TRUE(glIsList((GLuint)(toinen.id + i))) << i;
    tuhoa_malli(&toinen);
}

TEST_F(Piirto, RecordOfAHundredMeshesGetsNoLists) {
    // Static storage starts zeroed. iso only borrows this array, so it is not passed to
    // tuhoa_malli.
    static MESH meshit[100];
    MALLI iso;
    memset(&iso, 0, sizeof iso);
    iso.osia = 100;
    iso.mesh = meshit;
    // A marker that tee_lista has to leave in place when it makes no lists.
    iso.id = -5;
    tee_lista(&iso);
    EXPECT_EQ(iso.id, -5);
    EXPECT_FALSE(glIsList(1));
}

TEST_F(Piirto, AnimatedModelGetsNoLists) {
    MALLIKUVAUS k;
    k.luut = {LUUKUVAUS()};
    // Set before the load to show that an animated model's id is left as it was.
    m.id = -7;
    ASSERT_EQ(lataa(malliteksti(&k), 0), 1);
    EXPECT_EQ(m.animoitu, 1);
    EXPECT_EQ(m.id, -7);
    EXPECT_FALSE(glIsList(1));
}

// One triangle over most of the window, lit from the viewer's side.
static MALLIKUVAUS iso_kolmio(VEKTORI na, VEKTORI nb, VEKTORI nc) {
    MALLIKUVAUS k;
    // The fourth and fifth values are texture coordinates: u is 0.25 at the first and third
    // corners and 0.75 at the second. The last value, -1, ties a corner to no bone.
    k.verteksit = {{4, 4, 0, 0.25f, 0.5f, -1}, {60, 4, 0, 0.75f, 0.5f, -1}, {4, 60, 0, 0.25f, 0.5f, -1}};
    k.normaalit = {na, nb, nc};
    k.kolmiot = {{0, 1, 2, 0, 1, 2}};
    return k;
}

// w = 0 makes the light directional. The GL turns the direction by the current modelview matrix,
// so that has to be the identity for x, y and z to mean window axes. All ambient light is black,
// so corners facing away stay dark. It also clears the window, so call it before drawing.
static void valaise(float x = 0, float y = 0, float z = 1) {
    const GLfloat suunta[] = {x, y, z, 0}, valkoinen[] = {1, 1, 1, 1}, musta[] = {0, 0, 0, 1};
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_POSITION, suunta);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, valkoinen);
    glLightfv(GL_LIGHT0, GL_AMBIENT, musta);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, musta);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, valkoinen);
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

TEST_F(Piirto, ListsAreLitByTheFilesCornerNormals) {
    const VEKTORI kohti = {0, 0, 1, 0}, poispain = {0, 0, -1, 0};
    struct {
        const char *nimi;
        VEKTORI na, nb, nc;
        int a_kirkas, b_kirkas;
    } rivit[] = {
        {"all towards the light", kohti, kohti, kohti, 1, 1},
        {"all away", poispain, poispain, poispain, 0, 0},
        {"only the first corner towards", kohti, poispain, poispain, 1, 0},
        {"only the second corner towards", poispain, kohti, poispain, 0, 1},
    };
    for (auto &r : rivit) {
        SCOPED_TRACE(r.nimi);
        MALLI malli;
        memset(&malli, 0, sizeof malli);
        MALLIKUVAUS k = iso_kolmio(r.na, r.nb, r.nc);
        ASSERT_EQ(lataa(malliteksti(&k), EI_ANIM, &malli), 1);
        // The face normal points at the light in every row, so differences in brightness can come
        // only from the corner normals.
        EXPECT_FLOAT_EQ(malli.mesh[0].polygoni[0].normaali.k, 1.0f)
            << "the face normal is not what lights it";
        valaise();
        glCallList((GLuint)malli.id);
        // Shading blends the corners. Pixel (6, 6) keeps about 91 percent of the first corner, so
        // with that one alone lit it reads about 232, above the limit of 200.
        const unsigned char *a = testipikseli(&gl, 6, 6);
        EXPECT_EQ(a[0] > 200, r.a_kirkas) << (int)a[0];
        EXPECT_EQ(a[0] < 30, !r.a_kirkas) << (int)a[0];
        const unsigned char *b = testipikseli(&gl, 56, 6);
        EXPECT_EQ(b[0] > 200, r.b_kirkas) << (int)b[0];
        EXPECT_EQ(b[0] < 30, !r.b_kirkas) << (int)b[0];
        tuhoa_malli(&malli);
    }
}

// Texture coordinates come before the position of each corner: corner b alone reads the green half.
TEST_F(Piirto, ListsCarryEachCornersTextureCoordinates) {
    // One red and one green texel, meeting at u = 0.5.
    const unsigned char tekseelit[] = {255, 0, 0, 0, 255, 0};
    glBindTexture(GL_TEXTURE_2D, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Nearest filtering keeps the two colours unmixed, and a filter without mipmaps is needed
    // because only level 0 exists.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, tekseelit);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const VEKTORI n = {0, 0, 1, 0};
    MALLIKUVAUS k = iso_kolmio(n, n, n);
    ASSERT_EQ(lataa(malliteksti(&k), EI_ANIM), 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glCallList((GLuint)m.id);
    // The interpolated u is about 0.27 at a, 0.73 at b and 0.26 at c, so only b falls in the green
    // half.
    const unsigned char *a = testipikseli(&gl, 6, 6), *b = testipikseli(&gl, 57, 5),
                        *c = testipikseli(&gl, 5, 57);
    EXPECT_EQ(a[0], 255);
    EXPECT_EQ(a[1], 0);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 255);
    EXPECT_EQ(c[0], 255);
}

TEST_F(Piirto, ListsKeepTheGeometryOfTheLoad) {
    const VEKTORI n = {0, 0, 1, 0};
    MALLIKUVAUS k = iso_kolmio(n, n, n);
    // Lifts one corner off the plane, so the depth is compared with something other than 0.
    k.verteksit[1].z = 10;
    ASSERT_EQ(lataa(malliteksti(&k), EI_ANIM), 1);
    std::vector<VERTEKSI> ladattu = {k.verteksit[0], k.verteksit[1], k.verteksit[2]};
    odota_pisteet(palaute(piirra_listat, &m), ladattu);
    // The lists exist since the load, so turning and scaling the model afterwards must not show in
    // them, nor in piirra_malli.
    pyorita_malli(&m, 0.5f, 0.2f, 1.0f);
    skaalaa_malli(&m, 0.5f);
    odota_pisteet(palaute(piirra_listat, &m), ladattu);
    odota_pisteet(palaute(piirra_paikallaan, &m), ladattu);
}

static void piirra_siirtaen(MALLI *m) {
    piirra_malli(m, 32, 30, 1, 0, 0, 90);
}

static void piirra_kaantaen(MALLI *m) {
    piirra_malli(m, 32, 32, 0, 90, 0, 90);
}

TEST_F(Piirto, DrawingPlacesTheModelTurnedAboutZThenYThenX) {
    MALLIKUVAUS k;
    k.verteksit = {{0, 0, 0, 0, 0, -1}, {10, 0, 0, 0, 0, -1}, {0, 5, 0, 0, 0, -1}};
    k.kolmiot = {{0, 1, 2, 0, 1, 2}};
    ASSERT_EQ(lataa(malliteksti(&k), EI_ANIM), 1);
    // The turn about z takes (10, 0) to (0, 10) and (0, 5) to (-5, 0); adding (32, 30) gives (32,
    // 40) and (27, 30).
    odota_pisteet(palaute(piirra_siirtaen, &m),
                  {{32, 30, 1, 0, 0, 0}, {32, 40, 1, 0, 0, 0}, {27, 30, 1, 0, 0, 0}});
    // About z first: (10, 0, 0) to (0, 10, 0), (0, 5, 0) to (-5, 0, 0); then about x: (0, 10, 0) to (0, 0,
    // 10).
    odota_pisteet(palaute(piirra_kaantaen, &m),
                  {{32, 32, 0, 0, 0, 0}, {32, 32, 10, 0, 0, 0}, {27, 32, 0, 0, 0, 0}});
    GLint syvyys = 0;
    // A depth of 1 means that only the base matrix is left on the stack.
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &syvyys);
    EXPECT_EQ(syvyys, 1) << "the matrix is restored";
}

// A bone at (30, 30) carries two corners; the third belongs to no bone.
static MALLIKUVAUS luullinen(void) {
    MALLIKUVAUS k;
    k.frame = "Frame: 0";
    k.frames = "Frames: 20";
    // The last value is the bone index. Relative to the bone at (30, 30) the first two corners lie
    // at (5, 0) and (0, 10).
    k.verteksit = {{35, 30, 0, 0, 0, 0}, {30, 40, 0, 0, 0, 0}, {20, 20, 0, 0, 0, -1}};
    k.kolmiot = {{0, 1, 2, 0, 1, 2}};
    LUUKUVAUS l;
    l.x = 30;
    l.y = 30;
    // Each key holds three values and then its time. Positions are offsets from the bone's own
    // place and rotations are in radians, so the keys at time 0 leave the model as the file has
    // it.
    l.paikat = {{0, 0, 0, 0}, {5, 0, 0, 10}};
    l.kierrot = {{0, 0, 0, 0}, {0, 0, PII / 2, 10}};
    k.luut = {l};
    return k;
}

TEST_F(Piirto, AnimatedModelReproducesTheFileBeforeAnyFrame) {
    MALLIKUVAUS k = luullinen();
    ASSERT_EQ(lataa(malliteksti(&k), 0), 1);
    ASSERT_EQ(m.animoitu, 1);
    odota_pisteet(palaute(piirra_paikallaan, &m), k.verteksit);
}

TEST_F(Piirto, AnimatedModelFollowsItsBones) {
    MALLIKUVAUS k = luullinen();
    ASSERT_EQ(lataa(malliteksti(&k), 0), 1);
    // The corner at (5, 0) from the bone turns to (0, 5) and the one at (0, 10) to (-10, 0). With
    // the bone now at (35, 30) they land on (35, 35) and (25, 30).
    AdvanceFrame(&m, 10);
    // The bone has stepped 5 along x and turned a quarter about z.
    odota_pisteet(palaute(piirra_paikallaan, &m),
                  {{35, 35, 0, 0, 0, 0}, {25, 30, 0, 0, 0, 0}, {20, 20, 0, 0, 0, 0}});
    // Steps back to time 5, halfway between the keys: the bone stands at (32.5, 30), turned by an
    // eighth. The first corner is then near (36.04, 33.54) and the second near (25.43, 37.07).
    AdvanceFrame(&m, -5);
    const float c = cosf(PII / 4) * 5, s = sinf(PII / 4) * 5;
    odota_pisteet(
        palaute(piirra_paikallaan, &m),
        {{32.5f + c, 30 + s, 0, 0, 0, 0}, {32.5f - 2 * s, 30 + 2 * c, 0, 0, 0, 0}, {20, 20, 0, 0, 0, 0}});
}

// Corners of an animated model keep the file's normals while their bones turn them: normals along x
// stay lit from x although the bone has turned a quarter about z.
TEST_F(Piirto, BonesMovePositionsOnly) {
    MALLIKUVAUS k = luullinen();
    k.normaalit = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    ASSERT_EQ(lataa(malliteksti(&k), 0), 1);
    AdvanceFrame(&m, 10);
    valaise(1, 0, 0);
    piirra_paikallaan(&m);
    // Had the normals turned with the bone, the two carried corners would face along y and go
    // dark, leaving this pixel only about a tenth of the light, from the third corner.
    EXPECT_GT(testipikseli(&gl, 27, 30)[0], 200);
}

TEST_F(Piirto, TextureStateFollowsTheLastMesh) {
    MALLIKUVAUS k;
    k.osia = 2;
    std::string teksti = malliteksti(&k);
    std::string env_ensin = teksti, env_viimeisena = teksti;
    // The first occurrence is replaced here and the last one below, so exactly one of the two
    // meshes is renamed in each text. Both quoted names are six characters long.
    env_ensin.replace(env_ensin.find("\"mesh\""), 6, "\"envi\"");
    env_viimeisena.replace(env_viimeisena.rfind("\"mesh\""), 6, "\"envi\"");
    struct {
        std::string *teksti;
        GLboolean generointi;
    } rivit[] = {{&env_ensin, GL_FALSE}, {&env_viimeisena, GL_TRUE}};
    for (auto &r : rivit) {
        MALLI malli;
        memset(&malli, 0, sizeof malli);
        ASSERT_EQ(lataa(*r.teksti, EI_ANIM, &malli), 1);
        // Switched on beforehand, so that finding it off shows the drawing did it.
        glEnable(GL_TEXTURE_2D);
        piirra_paikallaan(&malli);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_GEN_S), r.generointi);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_GEN_T), r.generointi);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "every load leaves the model uncoated";
        tuhoa_malli(&malli);
    }
}

TEST_F(Piirto, ZeroAreaTriangleLoadsAndDraws) {
    MALLIKUVAUS k;
    // The first triangle's corners lie on one line and the second uses one vertex three times, so
    // both have a cross product of zero. Dividing by that length would give NaN, which fails the
    // comparisons with 0 below.
    k.verteksit = {{10, 10, 0, 0, 0, -1}, {20, 20, 0, 0, 0, -1}, {30, 30, 0, 0, 0, -1}};
    k.kolmiot = {{0, 1, 2, 0, 1, 2}, {0, 0, 0, 0, 0, 0}};
    k.polygoneja = 2;
    ASSERT_EQ(lataa(malliteksti(&k), EI_ANIM), 1);
    for (int t = 0; t < 2; t++) {
        EXPECT_EQ(m.mesh[0].polygoni[t].normaali.i, 0.0f);
        EXPECT_EQ(m.mesh[0].polygoni[t].normaali.k, 0.0f);
    }
    valaise();
    piirra_paikallaan(&m);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
