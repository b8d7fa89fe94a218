// Rays against single triangles and against hand-built models.
#include "tormays.h"

#include "objekti/objekti.h"

#include <gtest/gtest.h>

// Checks sade_ja_polygoni, which gives the distance along a ray to one triangle, and
// sade_ja_malli, which gives the nearest hit in a model; both return -1 for a miss. tee_kolmio
// builds a triangle and sade a ray, and the TormaysMalli fixture stacks such triangles at chosen
// heights and wraps them in meshes. Its tests set the levels with taso, choose a layout with
// yksi_mesh or mesh_kullekin, and then shoot the ray. Distances are compared exactly, not within a
// tolerance.
typedef struct {
    float x, y, z;
} PISTE;

// One triangle with its own corners; the face normal is given, not computed.
typedef struct {
    // p points into kulma and kulmanormaali of the same struct, so a copied KOLMIO, or a copied p,
    // still refers to the corners of the original.
    VERTEKSI kulma[3];
    VEKTORI kulmanormaali;
    POLYGONI p;
} KOLMIO;

static void tee_kolmio(KOLMIO *k, PISTE a, PISTE b, PISTE c, PISTE normaali) {
    const PISTE kulmat[3] = {a, b, c};
    for (int i = 0; i < 3; i++) {
        k->kulma[i] = VERTEKSI{kulmat[i].x, kulmat[i].y, kulmat[i].z, 0, 0, -1};
        k->p.verteksi[i] = &k->kulma[i];
        k->p.vektori[i] = &k->kulmanormaali;
    }
    k->kulmanormaali = VEKTORI{normaali.x, normaali.y, normaali.z, 0};
    k->p.normaali = VEKTORI{normaali.x, normaali.y, normaali.z, 0};
}

// d keeps the length it is given; it is not normalised here, and the distances depend on that.
static _SADE sade(PISTE o, PISTE d) {
    return _SADE{o.x, o.y, o.z, d.x, d.y, d.z};
}

static const PISTE ALAS = {0, 0, -1};
static const PISTE YLOS = {0, 0, 1};

TEST(Tormays, RayAndTriangle) {
    const PISTE o = {0, 0, 0}, x10 = {10, 0, 0}, y10 = {0, 10, 0};
    const PISTE n = {0, 0, 1}, n_alas = {0, 0, -1}, n_pitka = {0, 0, 4};
    // The long edge is x + y = 10, so (8, 8) with the sum 16 lies outside. A ray exactly through
    // an edge or a corner is a miss, while 0.01 inside the edge y = 0 is already a hit.
    struct {
        const char *nimi;
        PISTE a, b, c, normaali;
        PISTE alku, suunta;
        // Counted in lengths of suunta: 5 down with (0, 0, -2) gives 5 / 2 = 2.5. The slanted ray
        // reaches (0, 0, 5) + 2 * (1, 1, -2.5) = (2, 2, 0), so it gives 2.
        float odotettu;
    } const tapaukset[] = {
        {"straight down", o, x10, y10, n, {2, 2, 5}, ALAS, 5},
        {"direction of length 2", o, x10, y10, n, {2, 2, 5}, {0, 0, -2}, 2.5f},
        {"plane behind the origin", o, x10, y10, n, {2, 2, 5}, YLOS, -1},
        {"from below", o, x10, y10, n, {2, 2, -5}, YLOS, 5},
        {"slanted", o, x10, y10, n, {0, 0, 5}, {1, 1, -2.5f}, 2},
        {"normal not of unit length", o, x10, y10, n_pitka, {2, 2, 5}, ALAS, 5},
        {"outside beyond the long edge", o, x10, y10, n, {8, 8, 5}, ALAS, -1},
        {"outside beside an edge", o, x10, y10, n, {-1, 2, 5}, ALAS, -1},
        {"just inside an edge", o, x10, y10, n, {5, 0.01f, 5}, ALAS, 5},
        {"exactly on an edge", o, x10, y10, n, {5, 0, 5}, ALAS, -1},
        {"exactly on the long edge", o, x10, y10, n, {5, 5, 5}, ALAS, -1},
        {"through corner A", o, x10, y10, n, {0, 0, 5}, ALAS, -1},
        {"through corner B", o, x10, y10, n, {10, 0, 5}, ALAS, -1},
        {"through corner C", o, x10, y10, n, {0, 10, 5}, ALAS, -1},
        {"parallel to the plane", o, x10, y10, n, {2, 2, 5}, {1, 0, 0}, -1},
        {"parallel inside the plane", o, x10, y10, n, {2, 2, 0}, {1, 0, 0}, -1},
        {"parallel, plane ahead on the normal's side", o, x10, y10, n, {2, 2, -5}, {1, 1, 0}, -1},
        {"tilted, through the centre", {3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, 1},
        {"tilted, parallel", {3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {1, 1, 1}, {0, 0, 0}, {1, -2, 1}, -1},
        {"origin in the plane", o, x10, y10, n, {2, 2, 0}, ALAS, 0},
        {"other winding is not culled", o, y10, x10, n_alas, {2, 2, 5}, ALAS, 5},
        {"other winding, outside", o, y10, x10, n_alas, {8, 8, 5}, ALAS, -1},
        {"plane x = 3", {3, 0, 0}, {3, 10, 0}, {3, 0, 10}, {1, 0, 0}, {10, 2, 2}, {-1, 0, 0}, 7},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        KOLMIO k;
        tee_kolmio(&k, t.a, t.b, t.c, t.normaali);
        const _SADE s = sade(t.alku, t.suunta);
        EXPECT_EQ(t.odotettu, sade_ja_polygoni(&s, &k.p));
    }
}

// A model of one mesh per triangle level, or of all levels in one mesh.
class TormaysMalli : public testing::Test {
protected:
    // The triangle has legs of 10 along x and y, so a vertical ray at (2, 2) crosses it and one at
    // (8, 8) does not.
    void taso(int i, float korkeus) {
        tee_kolmio(&kolmio[i], PISTE{0, 0, korkeus}, PISTE{10, 0, korkeus}, PISTE{0, 10, korkeus},
                   PISTE{0, 0, 1});
        // A mesh takes its polygons as one array, hence the copy; its pointers still lead to
        // kolmio[i], which must stay alive as long as the model.
        polygonit[i] = kolmio[i].p;
    }

    // Stores the address of polygonit, not its contents, so the first kolmioita levels must be set
    // before the ray is shot.
    void yksi_mesh(int kolmioita) {
        mesh[0] = MESH{};
        mesh[0].polygoneja = kolmioita;
        mesh[0].polygoni = polygonit;
        malli = MALLI{};
        malli.osia = 1;
        malli.mesh = mesh;
    }

    void mesh_kullekin(int kolmioita) {
        for (int i = 0; i < kolmioita; i++) {
            mesh[i] = MESH{};
            mesh[i].polygoneja = 1;
            mesh[i].polygoni = &polygonit[i];
        }
        malli = MALLI{};
        malli.osia = kolmioita;
        malli.mesh = mesh;
    }

    KOLMIO kolmio[3];
    POLYGONI polygonit[3];
    MESH mesh[3];
    MALLI malli;
};

// From height 5 the levels 0 and 3 are 5 and 2 away. The answer must be 2 whichever comes first
// and whether or not they share a mesh.
TEST_F(TormaysMalli, StackedTrianglesGiveTheNearerInEitherOrder) {
    const _SADE s = sade(PISTE{2, 2, 5}, ALAS);
    const float jarjestykset[][2] = {{0, 3}, {3, 0}};
    for (const auto &korkeudet : jarjestykset) {
        SCOPED_TRACE(testing::Message() << "first at " << korkeudet[0]);
        taso(0, korkeudet[0]);
        taso(1, korkeudet[1]);
        yksi_mesh(2);
        EXPECT_EQ(2.0f, sade_ja_malli(&s, &malli));
        mesh_kullekin(2);
        EXPECT_EQ(2.0f, sade_ja_malli(&s, &malli));
    }
}

// Heights 10 and 20 lie above the start of a downward ray; their -1 must not win as the smallest
// distance over the real 5.
TEST_F(TormaysMalli, HitsBehindTheOriginAreIgnored) {
    const _SADE s = sade(PISTE{2, 2, 5}, ALAS);
    taso(0, 10);
    taso(1, 0);
    taso(2, 20);
    mesh_kullekin(3);
    EXPECT_EQ(5.0f, sade_ja_malli(&s, &malli));
}

TEST_F(TormaysMalli, AHitAtTheOriginIsNotCounted) {
    const _SADE s = sade(PISTE{2, 2, 0}, ALAS);
    taso(0, 0);
    yksi_mesh(1);
    // Proves that the triangle itself reports a hit at 0, so the -1 below comes from the model
    // search, which takes only distances above 0.
    ASSERT_EQ(0.0f, sade_ja_polygoni(&s, &polygonit[0]));
    EXPECT_EQ(-1.0f, sade_ja_malli(&s, &malli));
}

TEST_F(TormaysMalli, NoHitGivesMinusOne) {
    const _SADE ohi = sade(PISTE{8, 8, 5}, ALAS);
    taso(0, 0);
    taso(1, 3);
    yksi_mesh(2);
    EXPECT_EQ(-1.0f, sade_ja_malli(&ohi, &malli));

    const _SADE s = sade(PISTE{2, 2, 5}, ALAS);
    // Zeroed, so it has no parts and no mesh array; the search must end in -1 without a hit to
    // compare.
    const MALLI tyhja = {};
    EXPECT_EQ(-1.0f, sade_ja_malli(&s, &tyhja));
}
