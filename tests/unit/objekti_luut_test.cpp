// Skeleton set-up and keyframe animation on models read from files.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include "objekti/objekti.h"
#include "objekti_malliteksti.h"
#include "testiymparisto.h"
#include "win32_testing.h"

// Loads small skeleton models from files and checks the bone matrices, the stored vertices and the
// clock against values worked out by hand. A test first edits the description k, then calls
// lataa(), which writes and loads it with animation; changes to k after that have no effect.
// AdvanceFrame moves m.kehys and rebuilds each bone's mFinal, and odota_paikka applies that matrix
// to a vertex to get its place in the model.
static const float PII = 3.14159265f;

static KEHYS avain(float aika, float x, float y, float z) {
    KEHYS a = {x, y, z, aika};
    return a;
}

// Only the turn about z can be given, in radians; kx and ky stay 0, so the expected values can be
// worked out in the xy plane.
static LUUKUVAUS luu(const char *nimi, const char *vanhempi, float x, float y, float z, float kz) {
    LUUKUVAUS l;
    l.nimi = nimi;
    l.vanhempi = vanhempi;
    l.x = x;
    l.y = y;
    l.z = z;
    l.kz = kz;
    return l;
}

// Each row holds three rotation factors and, in column 3, the shift: out = rotation * v + shift.
static void muunna(const float m[3][4], const VERTEKSI *v, float out[3]) {
    for (int r = 0; r < 3; r++) out[r] = m[r][0] * v->x + m[r][1] * v->y + m[r][2] * v->z + m[r][3];
}

class Luuranko : public ::testing::Test {
protected:
    std::string kansio;
    MALLI m;
    MALLIKUVAUS k;

    void SetUp() override {
        aloita_ilman_nayttoa();
        kansio = tee_testikansio();
        memset(&m, 0, sizeof m);
        // A bone at (10, 0, 0) turned a quarter about z, its child 5 along the parent's y.
        k.frame = "Frame: 0";
        // Must equal the length of verteksit, which the writer indexes without a check. The last
        // number of each vertex is its bone: 0 and 1 exist, -1 means none, and 2 is one past the
        // last bone.
        k.vertekseja = 5;
        k.verteksit = {{12, 0, 0, 0, 0, 0},
                       {5, 1, 0, 0, 0, 1},
                       {3, 4, 5, 0, 0, -1},
                       {7, 7, 7, 0, 0, 2},
                       {1, 1, 1, 0, 0, 0}};
        k.luut = {luu("\"a\"", "\"\"", 10, 0, 0, PII / 2), luu("\"b\"", "\"a\"", 0, 5, 0, 0)};
    }
    void TearDown() override {
        tuhoa_malli(&m);
        poista_testikansio(kansio);
    }
    void lataa(void) {
        std::string polku = kansio + "/luut.m3d";
        ASSERT_TRUE(kirjoita_tiedosto(polku, malliteksti(&k)));
        ASSERT_EQ(lataa_malli_milkshape(&m, polku.c_str(), 0), 1)
            << (w32_box_count() ? w32_box(0)->text : "");
        ASSERT_EQ(m.animoitu, 1);
        ASSERT_NE(m.m_pBones, nullptr);
    }
    void odota_paikka(int v, float x, float y, float z) {
        const VERTEKSI *p = &m.mesh[0].verteksi[v];
        float out[3] = {p->x, p->y, p->z};
        // A vertex without a valid bone is compared as stored, since it has no matrix and its
        // coordinates are already in model space.
        if (p->bone_id >= 0 && p->bone_id < m.luita) muunna(m.m_pBones[p->bone_id].mFinal, p, out);
        EXPECT_NEAR(out[0], x, 1e-4f) << "vertex " << v;
        EXPECT_NEAR(out[1], y, 1e-4f) << "vertex " << v;
        EXPECT_NEAR(out[2], z, 1e-4f) << "vertex " << v;
    }
};

TEST_F(Luuranko, RestPoseChainsTheBonesAndReproducesTheFile) {
    lataa();
    const Bone_t *b = &m.m_pBones[1];
    // The parent's quarter turn takes the child's offset (0, 5, 0) to (-5, 0, 0); adding the
    // parent's place (10, 0, 0) gives (5, 0, 0).
    EXPECT_NEAR(b->mAbsolute[0][3], 5.0f, 1e-5f);
    EXPECT_NEAR(b->mAbsolute[1][3], 0.0f, 1e-5f);
    EXPECT_NEAR(b->mAbsolute[1][0], 1.0f, 1e-6f);
    // Loading alone must leave a usable pose: no AdvanceFrame has run yet, and mFinal already
    // equals the rest matrix.
    EXPECT_EQ(memcmp(b->mFinal, b->mAbsolute, sizeof b->mFinal), 0);
    // Stored in the bone's frame now: 2 along model x from bone a is 2 against the bone's own y.
    EXPECT_NEAR(m.mesh[0].verteksi[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(m.mesh[0].verteksi[0].y, -2.0f, 1e-5f);
    odota_paikka(0, 12, 0, 0);
    odota_paikka(1, 5, 1, 0);
    odota_paikka(4, 1, 1, 1);
}

TEST_F(Luuranko, VerticesOfNoBoneStayInModelSpace) {
    lataa();
    const VERTEKSI *ei_luuta = &m.mesh[0].verteksi[2], *liian_suuri = &m.mesh[0].verteksi[3];
    EXPECT_EQ(ei_luuta->x, 3.0f);
    EXPECT_EQ(ei_luuta->z, 5.0f);
    EXPECT_EQ(liian_suuri->x, 7.0f);
    // The bones have no keys here, but the pose is still rebuilt; these two vertices must come
    // through it unchanged.
    AdvanceFrame(&m, 1);
    EXPECT_EQ(ei_luuta->y, 4.0f);
    EXPECT_EQ(liian_suuri->y, 7.0f);
}

TEST_F(Luuranko, ClockRestartsOnlyPastTheLastFrame) {
    lataa();
    struct {
        float alku, dt, loppu;
    } rivit[] = {{0, 0, 0}, {1, 29, 30}, {29.5f, 0.5f, 30}, {30, 0.5f, 0}, {10, 25, 0}, {3, NAN, 0}};
    for (auto &r : rivit) {
        m.kehys = r.alku;
        AdvanceFrame(&m, r.dt);
        EXPECT_EQ(m.kehys, r.loppu) << r.alku << " + " << r.dt;
    }
}

TEST_F(Luuranko, PositionKeysInterpolateAndHoldAtTheEnds) {
    // Raised from 30 so that the clock can stand at 60, well past the last key at 20, without
    // restarting.
    k.frames = "Frames: 100";
    k.luut = {luu("\"a\"", "\"\"", 0, 0, 0, 0)};
    k.luut[0].paikat = {avain(0, 0, 0, 0), avain(10, 10, 0, 0), avain(20, 10, 10, 0)};
    k.vertekseja = 3;
    k.verteksit = {{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}};
    lataa();
    struct {
        float kehys, x, y;
    } rivit[] = {{-5, 0, 0},        {0, 0, 0},    {5, 5, 0},   {10, 10, 0},
                 {12.5f, 10, 2.5f}, {20, 10, 10}, {60, 10, 10}};
    for (auto &r : rivit) {
        m.kehys = r.kehys;
        // A step of 0 keeps the clock where the row put it and only rebuilds the pose.
        AdvanceFrame(&m, 0);
        const float(*f)[4] = m.m_pBones[0].mFinal;
        EXPECT_NEAR(f[0][3], r.x, 1e-5f) << r.kehys;
        EXPECT_NEAR(f[1][3], r.y, 1e-5f) << r.kehys;
        EXPECT_NEAR(f[0][0], 1.0f, 1e-6f) << "no rotation keys: the rest rotation stays";
    }
}

TEST_F(Luuranko, RotationKeysSlerpAndASingleKeyIsUsedAsItStands) {
    k.luut = {luu("\"a\"", "\"\"", 0, 0, 0, 0)};
    k.luut[0].kierrot = {avain(0, 0, 0, 0), avain(10, 0, 0, PII / 2)};
    lataa();
    struct {
        float kehys, kulma;
    } rivit[] = {{0, 0}, {5, PII / 4}, {2.5f, PII / 8}, {10, PII / 2}, {20, PII / 2}};
    for (auto &r : rivit) {
        m.kehys = r.kehys;
        AdvanceFrame(&m, 0);
        const float(*f)[4] = m.m_pBones[0].mFinal;
        EXPECT_NEAR(f[0][0], cosf(r.kulma), 1e-5f) << r.kehys;
        EXPECT_NEAR(f[1][0], sinf(r.kulma), 1e-5f) << r.kehys;
        EXPECT_NEAR(f[0][3], 0.0f, 1e-6f) << "no position keys: the rest position stays";
    }
}

TEST_F(Luuranko, KeysActInTheBoneFrameAndChildrenFollow) {
    k.frames = "Frames: 10";
    k.luut[0].kierrot = {avain(0, 0, 0, 0), avain(10, 0, 0, PII / 2)};
    k.luut[0].paikat = {avain(0, 0, 0, 0), avain(10, 1, 0, 0)};
    // This key adds no movement but is needed: a bone without keys stays in its rest pose and
    // would not follow bone a.
    k.luut[1].paikat = {avain(0, 0, 0, 0)};
    lataa();
    AdvanceFrame(&m, 10);
    ASSERT_EQ(m.kehys, 10.0f);
    // Bone a: its rest turn and the key's quarter turn make half a turn; the key's step along the
    // bone's own x (model +y at rest) lands it at (10, 1, 0).
    const float(*a)[4] = m.m_pBones[0].mFinal;
    EXPECT_NEAR(a[0][3], 10.0f, 1e-5f);
    EXPECT_NEAR(a[1][3], 1.0f, 1e-5f);
    EXPECT_NEAR(a[0][0], -1.0f, 1e-5f);
    // The vertex is stored as (0, -2, 0) in bone a's frame; half a turn makes it (0, 2, 0), and
    // the bone's place (10, 1, 0) brings it to (10, 3, 0).
    odota_paikka(0, 10, 3, 0);
    // Bone b, 5 along a's y, follows it half a turn round.
    odota_paikka(1, 9, -4, 0);
    EXPECT_NEAR(m.m_pBones[1].mFinal[0][3], 10.0f, 1e-4f);
    EXPECT_NEAR(m.m_pBones[1].mFinal[1][3], -4.0f, 1e-4f);
}

TEST_F(Luuranko, BoneWithoutKeysKeepsItsRestPoseUnderAMovingParent) {
    k.luut[0].kierrot = {avain(0, 0, 0, 0), avain(10, 0, 0, PII / 2)};
    lataa();
    AdvanceFrame(&m, 10);
    // Bone b has no keys, so its matrix is the rest matrix itself and not one rebuilt from the
    // parent, which has turned by now.
    EXPECT_EQ(memcmp(m.m_pBones[1].mFinal, m.m_pBones[1].mAbsolute, sizeof(float[3][4])), 0);
    odota_paikka(1, 5, 1, 0);
}

TEST_F(Luuranko, StaticModelOnlyMovesTheClock) {
    std::string polku = kansio + "/staattinen.m3d";
    ASSERT_TRUE(kirjoita_tiedosto(polku, malliteksti(&k)));
    // Loads directly, because lataa() insists on an animated model.
    ASSERT_EQ(lataa_malli_milkshape(&m, polku.c_str(), EI_ANIM), 1);
    AdvanceFrame(&m, 2.5f);
    EXPECT_EQ(m.kehys, 2.5f);
    // The vertex keeps the 12 of the file: without bones being read, it is not moved into a bone's
    // frame.
    EXPECT_EQ(m.mesh[0].verteksi[0].x, 12.0f);
}
