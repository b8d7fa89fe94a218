// Face normals, vertex and model rotation, model scaling.
#include <gtest/gtest.h>
#include <math.h>

#include "objekti/objekti.h"

// Checks the geometry helpers on hand-worked values: single triangles and vertices first, then a
// whole model turned or scaled through its mesh. Polygons, mesh and model hold pointers into
// arrays that the tests own, so a change made through the model is read back straight from those
// arrays.
static const float PII = 3.14159265f;

// Stores the corner addresses, not copies, so the vertices must outlive the polygon and later
// moves of them show through it. All other fields start at zero.
static POLYGONI kolmio(VERTEKSI *a, VERTEKSI *b, VERTEKSI *c) {
    POLYGONI p = {};
    p.verteksi[0] = a;
    p.verteksi[1] = b;
    p.verteksi[2] = c;
    return p;
}

// The expected normal is (b-a) x (c-a) brought to length 1, so swapping b and c flips its sign. In
// the last row (1,0,0) x (0,1,1) = (0,-1,1), which divided by sqrt(2) gives 0.7071 components.
TEST(LaskeNormaali, FollowsTheWindingOfTheCorners) {
    struct {
        VERTEKSI a, b, c;
        float i, j, k;
    } rivit[] = {
        {{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, 0, 0, 1},
        {{0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, 0, 0, -1},
        {{0, 0, 0, 0, 0, 0}, {0, 5, 0, 0, 0, 0}, {0, 0, 5, 0, 0, 0}, 1, 0, 0},
        {{1, 1, 1, 0, 0, 0}, {3, 1, 1, 0, 0, 0}, {1, 1, 3, 0, 0, 0}, 0, -1, 0},
        {{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0}, 0, -0.70710678f, 0.70710678f},
    };
    for (auto &r : rivit) {
        POLYGONI p = kolmio(&r.a, &r.b, &r.c);
        // Neither the 0 left by kolmio nor a unit length of 1, so a write to the field would show.
        p.normaali.pituus = 7.0f;
        laske_normaali(&p);
        EXPECT_NEAR(p.normaali.i, r.i, 1e-6f);
        EXPECT_NEAR(p.normaali.j, r.j, 1e-6f);
        EXPECT_NEAR(p.normaali.k, r.k, 1e-6f);
        EXPECT_EQ(p.normaali.pituus, 7.0f) << "the cached length is left alone";
    }
}

TEST(LaskeNormaali, ZeroAreaTriangleGetsTheZeroNormal) {
    // Multiples 1, 2 and 3 of one point lie on a line, so the cross product is zero and dividing
    // by its length would give NaN.
    VERTEKSI a = {1, 2, 3, 0, 0, 0}, b = {2, 4, 6, 0, 0, 0}, c = {3, 6, 9, 0, 0, 0};
    POLYGONI viiva = kolmio(&a, &b, &c);
    POLYGONI piste = kolmio(&a, &a, &a);
    for (POLYGONI *p : {&viiva, &piste}) {
        // Stale values prove that the zeros are really written.
        p->normaali.i = p->normaali.j = p->normaali.k = 5.0f;
        laske_normaali(p);
        EXPECT_EQ(p->normaali.i, 0.0f);
        EXPECT_EQ(p->normaali.j, 0.0f);
        EXPECT_EQ(p->normaali.k, 0.0f);
    }
}

// The second row pins the order: X takes (0,1,0) to (0,0,1), then Y takes that to (1,0,0). With Y
// first the result would be (0,0,1).
TEST(PyoritaVerteksi, RotatesAboutXThenYThenZ) {
    struct {
        VERTEKSI v;
        float kx, ky, kz;
        float x, y, z;
    } rivit[] = {
        {{0, 1, 0, 0, 0, 0}, PII / 2, 0, 0, 0, 0, 1},
        {{0, 1, 0, 0, 0, 0}, PII / 2, PII / 2, 0, 1, 0, 0},
        {{1, 0, 0, 0, 0, 0}, 0, PII / 2, 0, 0, 0, -1},
        {{1, 0, 0, 0, 0, 0}, 0, 0, PII / 2, 0, 1, 0},
        {{1, 0, 0, 0, 0, 0}, 0, PII / 2, PII / 2, 0, 0, -1},
        {{2, 3, 4, 0, 0, 0}, 0, 0, 0, 2, 3, 4},
    };
    for (auto &r : rivit) {
        VERTEKSI v = r.v;
        v.tx = 0.25f;
        v.ty = 0.75f;
        v.bone_id = 9;
        pyorita_verteksi(&v, r.kx, r.ky, r.kz);
        EXPECT_NEAR(v.x, r.x, 1e-6f);
        EXPECT_NEAR(v.y, r.y, 1e-6f);
        EXPECT_NEAR(v.z, r.z, 1e-6f);
        EXPECT_EQ(v.tx, 0.25f);
        EXPECT_EQ(v.ty, 0.75f);
        EXPECT_EQ(v.bone_id, 9);
    }
}

// One mesh: a triangle in the xy plane with its file normals and face normal along +z.
class MalliMuunnos : public ::testing::Test {
protected:
    VERTEKSI verteksit[3] = {{0, 0, 0, 0.1f, 0.2f, -1}, {1, 0, 0, 0.3f, 0.4f, -1}, {0, 1, 0, 0.5f, 0.6f, 2}};
    // No polygon uses the second normal, yet it must stay in step with the mesh; lying on the x
    // axis, it is unchanged by a turn about X.
    VEKTORI normaalit[2] = {{0, 0, 1, 0}, {1, 0, 0, 0}};
    POLYGONI kolmiot[1];
    MESH mesh = {};
    MALLI m = {};

    void SetUp() override {
        kolmiot[0] = kolmio(&verteksit[0], &verteksit[1], &verteksit[2]);
        // All corners share one normal, so turning it once per corner would give j = +1 after
        // three quarter turns instead of -1.
        kolmiot[0].vektori[0] = kolmiot[0].vektori[1] = kolmiot[0].vektori[2] = &normaalit[0];
        laske_normaali(&kolmiot[0]);
        mesh.vertekseja = 3;
        mesh.vektoreita = 2;
        mesh.polygoneja = 1;
        mesh.verteksi = verteksit;
        mesh.vektori = normaalit;
        mesh.polygoni = kolmiot;
        m.osia = 1;
        m.mesh = &mesh;
    }
};

TEST_F(MalliMuunnos, RotatingTurnsVerticesFileNormalsAndFaceNormalsAlike) {
    pyorita_malli(&m, PII / 2, 0, 0);
    EXPECT_NEAR(verteksit[2].y, 0.0f, 1e-6f);
    EXPECT_NEAR(verteksit[2].z, 1.0f, 1e-6f);
    EXPECT_NEAR(normaalit[0].j, -1.0f, 1e-6f);
    EXPECT_NEAR(normaalit[0].k, 0.0f, 1e-6f);
    EXPECT_NEAR(normaalit[1].i, 1.0f, 1e-6f);
    EXPECT_NEAR(kolmiot[0].normaali.j, -1.0f, 1e-6f);
    EXPECT_EQ(verteksit[2].tx, 0.5f);
    EXPECT_EQ(verteksit[2].bone_id, 2);
}

TEST_F(MalliMuunnos, RotatedFaceNormalMatchesTheRotatedCorners) {
    pyorita_malli(&m, 0.3f, -1.1f, 2.0f);
    // Copied first, because laske_normaali overwrites the stored normal.
    VEKTORI tallessa = kolmiot[0].normaali;
    laske_normaali(&kolmiot[0]);
    EXPECT_NEAR(tallessa.i, kolmiot[0].normaali.i, 1e-5f);
    EXPECT_NEAR(tallessa.j, kolmiot[0].normaali.j, 1e-5f);
    EXPECT_NEAR(tallessa.k, kolmiot[0].normaali.k, 1e-5f);
}

// Negating both edges leaves their cross product's direction alone: (-2,0,0) x (0,-2,0) = (0,0,4),
// still +z.
TEST_F(MalliMuunnos, NegativeScaleSendsPositionsThroughTheOriginAndKeepsNormals) {
    skaalaa_malli(&m, -2.0f);
    EXPECT_EQ(verteksit[1].x, -2.0f);
    EXPECT_EQ(verteksit[2].y, -2.0f);
    EXPECT_EQ(verteksit[2].z, -0.0f);
    EXPECT_EQ(verteksit[1].tx, 0.3f);
    EXPECT_EQ(normaalit[0].k, 1.0f);
    EXPECT_EQ(kolmiot[0].normaali.k, 1.0f);
}

TEST_F(MalliMuunnos, ModelWithoutMeshesIsLeftAlone) {
    // The mesh pointer stays set, so the part count alone must stop the work.
    m.osia = 0;
    pyorita_malli(&m, 1, 1, 1);
    skaalaa_malli(&m, 3);
    EXPECT_EQ(verteksit[1].x, 1.0f);
}
