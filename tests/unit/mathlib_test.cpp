// mathlib: vectors, bounds, Euler-angle matrices, transform chaining, quaternions and angle helpers.
#include "mathlib.h"

#include <gtest/gtest.h>

#include <cmath>

// Known inputs go through each mathlib function and the results are compared with values worked
// out by hand or with a second route to the same answer. Matrices are 3 by 4, with the rotation in
// columns 0 to 2 and the translation in column 3. The later tests build on the earlier ones:
// AngleMatrix is first checked on single points, then serves as the reference for its inverse, for
// transform chaining and for quaternions. Several functions write into the caller's arrays, so
// tests pass copies or prefill outputs with a marker.
static void odota_vektori(const vec3_t odotettu, const vec3_t v, double toleranssi) {
    // A tolerance of 0 demands equal values, but -0 still passes for 0 because their difference is
    // 0.
    for (int i = 0; i < 3; i++) EXPECT_NEAR(odotettu[i], v[i], toleranssi) << "component " << i;
}

// Column 3 is left out on purpose; callers check the translation themselves, since its expected
// content differs between them.
static void odota_kierto(const float odotettu[3][4], const float m[3][4], double toleranssi) {
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(odotettu[r][c], m[r][c], toleranssi) << "row " << r << " column " << c;
}

// An identity rotation with (x, y, z) in column 3, so transforming a point just adds the offset.
static void siirto(float x, float y, float z, float m[3][4]) {
    const float t[3] = {x, y, z};
    for (int r = 0; r < 3; r++) {
        for (int c = 0; c < 3; c++) m[r][c] = r == c ? 1.0f : 0.0f;
        m[r][3] = t[r];
    }
}

TEST(Mathlib, VectorLengthSumsInDouble) {
    const vec3_t v = {1, 2, 2};
    EXPECT_EQ(3.0, VectorLength(v));
    // The squares overflow a float but not a double.
    const vec3_t suuri = {3e20f, 4e20f, 0};
    // Floats of this size lie about 3.5e13 apart, so 1e14 leaves room for the rounding of the two
    // inputs.
    EXPECT_NEAR(5e20, VectorLength(suuri), 1e14);
}

TEST(Mathlib, VectorCompareTolerance) {
    struct {
        // The limit lies between a difference of about 0.0005, still equal, and 0.002, which makes
        // the vectors differ even in a single component.
        vec3_t v2;
        int odotettu;
    } const tapaukset[] = {
        {{1, 2, 3}, 1},      {{1.0005f, 2, 3}, 1}, {{1, 2, 2.9995f}, 1},
        {{1.002f, 2, 3}, 0}, {{1, 2.002f, 3}, 0},  {{1, 2, 2.998f}, 0},
    };
    const vec3_t v1 = {1, 2, 3};
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(testing::Message() << t.v2[0] << "," << t.v2[1] << "," << t.v2[2]);
        EXPECT_EQ(t.odotettu, VectorCompare(v1, t.v2));
    }
}

TEST(Mathlib, QRintRoundsHalvesUpwards) {
    struct {
        // The expected values are floor(x + 0.5): -2.5 gives floor(-2) = -2 and -0.6 gives
        // floor(-0.1) = -1. Rounding halves away from zero would turn -2.5 into -3.
        float sisaan, ulos;
    } const tapaukset[] = {
        {1.5f, 2}, {2.5f, 3}, {-1.5f, -1}, {-2.5f, -2}, {1.49f, 1}, {-0.6f, -1}, {0, 0},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.sisaan);
        EXPECT_EQ(t.ulos, Q_rint(t.sisaan));
    }
}

TEST(Mathlib, VectorArithmetic) {
    const vec3_t a = {1, 2, 3}, b = {4, -5, 6};
    vec3_t ulos;

    VectorMA(a, 2.0, b, ulos);
    // a + 2b, component by component: 1 + 8, 2 - 10, 3 + 12.
    const vec3_t ma = {9, -8, 15};
    odota_vektori(ma, ulos, 0);

    CrossProduct(a, b, ulos);
    // 2*6 - 3*(-5) = 27, 3*4 - 1*6 = 6 and 1*(-5) - 2*4 = -13.
    const vec3_t risti = {27, 6, -13};
    odota_vektori(risti, ulos, 0);

    EXPECT_EQ(12.0f, _DotProduct(a, b));

    _VectorSubtract(a, b, ulos);
    const vec3_t erotus = {-3, 7, -3};
    odota_vektori(erotus, ulos, 0);

    _VectorAdd(a, b, ulos);
    const vec3_t summa = {5, -3, 9};
    odota_vektori(summa, ulos, 0);

    _VectorCopy(b, ulos);
    odota_vektori(b, ulos, 0);

    _VectorScale(a, -0.5f, ulos);
    const vec3_t skaalattu = {-0.5f, -1, -1.5f};
    odota_vektori(skaalattu, ulos, 0);

    // VectorInverse negates in place, so it gets a vector of its own rather than the const inputs.
    vec3_t vastakkainen = {1, -2, 0};
    VectorInverse(vastakkainen);
    const vec3_t kaannetty = {-1, 2, 0};
    odota_vektori(kaannetty, vastakkainen, 0);
}

TEST(Mathlib, CrossProductOfTheAxes) {
    const vec3_t x = {1, 0, 0}, y = {0, 1, 0}, z = {0, 0, 1}, miinus_z = {0, 0, -1};
    vec3_t ulos;
    CrossProduct(x, y, ulos);
    odota_vektori(z, ulos, 0);
    CrossProduct(y, x, ulos);
    odota_vektori(miinus_z, ulos, 0);
}

TEST(Mathlib, VectorNormalize) {
    vec3_t v = {3, 4, 0};
    EXPECT_EQ(5.0f, VectorNormalize(v));
    const vec3_t yksikko = {0.6f, 0.8f, 0};
    odota_vektori(yksikko, v, 0);

    // Length 0 cannot be divided by; the vector must stay zero and the returned length tells the
    // caller.
    vec3_t nolla = {0, 0, 0};
    EXPECT_EQ(0.0f, VectorNormalize(nolla));
    const vec3_t nollat = {0, 0, 0};
    odota_vektori(nollat, nolla, 0);
}

TEST(Mathlib, Bounds) {
    vec3_t mins, maxs;
    ClearBounds(mins, maxs);
    // The cleared box is inside out, minimum above maximum, so that a first point within ±99999
    // replaces both ends.
    const vec3_t auki_min = {99999, 99999, 99999}, auki_max = {-99999, -99999, -99999};
    odota_vektori(auki_min, mins, 0);
    odota_vektori(auki_max, maxs, 0);

    // The first point is both the new minimum and the new maximum.
    const vec3_t p1 = {1, 2, 3};
    AddPointToBounds(p1, mins, maxs);
    odota_vektori(p1, mins, 0);
    odota_vektori(p1, maxs, 0);

    // Each component tests another case: x lowers the minimum, y raises the maximum, and z equals
    // both and changes neither.
    const vec3_t p2 = {-1, 5, 3};
    AddPointToBounds(p2, mins, maxs);
    const vec3_t uusi_min = {-1, 2, 3}, uusi_max = {1, 5, 3};
    odota_vektori(uusi_min, mins, 0);
    odota_vektori(uusi_max, maxs, 0);
}

TEST(Mathlib, AngleMatrixTurnsXThenYThenZ) {
    struct {
        vec3_t kulmat;  // degrees
        // The last row fixes X before Y: X leaves (1, 0, 0) alone and Y takes it to (0, 0, -1),
        // while Y first would end at (0, 1, 0).
        vec3_t piste, odotettu;
    } const tapaukset[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 90}, {0, 1, 0}, {0, 0, 1}},  // Z first would give (-1, 0, 0)
        {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(testing::Message() << t.kulmat[0] << "," << t.kulmat[1] << "," << t.kulmat[2]);
        float m[3][4];
        // Prefilled so that a cell AngleMatrix fails to write shows up, column 3 included.
        for (auto &rivi : m)
            for (float &arvo : rivi) arvo = 42;
        AngleMatrix(t.kulmat, m);
        vec3_t ulos;
        VectorTransform(t.piste, m, ulos);
        odota_vektori(t.odotettu, ulos, 1e-6);
        for (int r = 0; r < 3; r++) EXPECT_EQ(0.0f, m[r][3]);
    }
}

TEST(Mathlib, AngleIMatrixIsTheTranspose) {
    const vec3_t kulmat = {30, -45, 60};
    float m[3][4], im[3][4];
    AngleMatrix(kulmat, m);
    AngleIMatrix(kulmat, im);
    for (int r = 0; r < 3; r++) {
        // No tolerance here: both functions must arrive at the very same floats, with rows and
        // columns swapped.
        for (int c = 0; c < 3; c++) EXPECT_EQ(m[c][r], im[r][c]);
        EXPECT_EQ(0.0f, im[r][3]);
    }

    const vec3_t piste = {1, 2, 3};
    vec3_t kierretty, takaisin;
    VectorRotate(piste, m, kierretty);
    // The transpose of a rotation is its inverse, so this must bring the point back.
    VectorRotate(kierretty, im, takaisin);
    odota_vektori(piste, takaisin, 1e-5);
}

TEST(Mathlib, RotateIRotateAndTransformUseRowsOrColumns) {
    // Not a rotation, so that rows and columns give different sums. With (1, 0, -1) the first row
    // gives 1 - 3 = -2 and the first column 1 - 7 = -6.
    const float m[3][4] = {{1, 2, 3, 10}, {4, 5, 6, 20}, {7, 8, 9, 30}};
    const vec3_t sisaan = {1, 0, -1};
    vec3_t ulos;

    VectorRotate(sisaan, m, ulos);
    const vec3_t riveittain = {-2, -2, -2};
    odota_vektori(riveittain, ulos, 0);

    VectorIRotate(sisaan, m, ulos);
    const vec3_t sarakkeittain = {-6, -6, -6};
    odota_vektori(sarakkeittain, ulos, 0);

    VectorTransform(sisaan, m, ulos);
    // The row result -2 plus column 3: 10, 20 and 30.
    const vec3_t siirretty = {8, 18, 28};
    odota_vektori(siirretty, ulos, 0);
}

TEST(Mathlib, ConcatTransformsAppliesTheSecondFirst) {
    const vec3_t kulmat = {0, 0, 90};
    float kierto[3][4], siirtyma[3][4], ulos[3][4];
    AngleMatrix(kulmat, kierto);
    siirto(1, 2, 3, siirtyma);

    // Translation after the rotation: the rotation is kept, the translation added as is.
    R_ConcatTransforms(siirtyma, kierto, ulos);
    odota_kierto(kierto, ulos, 0);
    const vec3_t suoraan = {1, 2, 3};
    const vec3_t sarake3 = {ulos[0][3], ulos[1][3], ulos[2][3]};
    odota_vektori(suoraan, sarake3, 0);

    // Rotation after the translation: the translation is rotated too.
    R_ConcatTransforms(kierto, siirtyma, ulos);
    odota_kierto(kierto, ulos, 1e-6);
    // A quarter turn about Z takes (x, y) to (-y, x), so (1, 2, 3) becomes (-2, 1, 3).
    const vec3_t kierretty = {-2, 1, 3};
    const vec3_t sarake3b = {ulos[0][3], ulos[1][3], ulos[2][3]};
    odota_vektori(kierretty, sarake3b, 1e-6);
}

TEST(Mathlib, ConcatTransformsComposes) {
    const vec3_t kulmat1 = {10, 20, 30}, kulmat2 = {-40, 50, 70};
    float a[3][4], b[3][4], ab[3][4];
    AngleMatrix(kulmat1, a);
    AngleMatrix(kulmat2, b);
    // Set after AngleMatrix, which writes zeros to column 3 and would wipe the translations.
    a[0][3] = 1, a[1][3] = -2, a[2][3] = 3;
    b[0][3] = -4, b[1][3] = 5, b[2][3] = 0.5f;
    R_ConcatTransforms(a, b, ab);

    const vec3_t p = {0.25f, -1.5f, 2};
    vec3_t b_ensin, molemmat, yhdessa;
    VectorTransform(p, b, b_ensin);
    // b is applied first, then a; the product ab must do the same in one step.
    VectorTransform(b_ensin, a, molemmat);
    VectorTransform(p, ab, yhdessa);
    odota_vektori(molemmat, yhdessa, 1e-5);
}

TEST(Mathlib, AngleQuaternionMatchesAngleMatrix) {
    const vec3_t tapaukset[] = {{0, 0, 90}, {90, 0, 0}, {0, -90, 0}, {30, -45, 60}, {170, 20, -100}};
    for (const auto &asteet : tapaukset) {
        SCOPED_TRACE(testing::Message() << asteet[0] << "," << asteet[1] << "," << asteet[2]);
        vec3_t radiaanit;
        // AngleQuaternion takes radians, AngleMatrix degrees; the axis order is the same.
        for (int i = 0; i < 3; i++) radiaanit[i] = (float)(asteet[i] * M_PI / 180);
        vec4_t q;
        AngleQuaternion(radiaanit, q);
        EXPECT_NEAR(1.0, (double)q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1e-6);

        float kvaternionista[3][4], kulmista[3][4];
        kvaternionista[0][3] = kvaternionista[1][3] = kvaternionista[2][3] = 42;
        QuaternionMatrix(q, kvaternionista);
        AngleMatrix(asteet, kulmista);
        odota_kierto(kulmista, kvaternionista, 1e-6);
        // Column 3 belongs to the caller.
        for (int r = 0; r < 3; r++) EXPECT_EQ(42.0f, kvaternionista[r][3]);
    }
}

TEST(Mathlib, SlerpToTheNegatedQuaternionReturnsItAndFlipsTheCallersArray) {
    const vec4_t p = {0.5f, -0.5f, 0.5f, 0.5f};
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(t);
        // Rebuilt for each t, because the call negates q in place. p and -p are the same rotation,
        // so after the flip both ends are equal and every t must return p.
        vec4_t q = {-p[0], -p[1], -p[2], -p[3]};
        vec4_t qt;
        QuaternionSlerp(p, q, t, qt);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(p[i], qt[i]);
            EXPECT_EQ(p[i], q[i]);
        }
    }
}

TEST(Mathlib, SlerpOfEqualQuaternionsUsesLinearWeights) {
    const vec4_t p = {0, 0, 0, 1};
    vec4_t q = {0, 0, 0, 1}, qt;
    // The angle between equal quaternions is 0, and arc weights would divide by its sine. Linear
    // weights 0.7 and 0.3 add up to 1 and keep p.
    QuaternionSlerp(p, q, 0.3f, qt);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(p[i], qt[i]);
        EXPECT_EQ(p[i], q[i]);
    }
}

TEST(Mathlib, SlerpFollowsTheArc) {
    // A quaternion holds half the angle, so these describe a 90 degree turn about Z; halfway
    // along, at 45 degrees, the half angle is pi/8.
    const float s45 = (float)std::sin(M_PI / 4), c45 = (float)std::cos(M_PI / 4);
    const vec4_t p = {0, 0, 0, 1};
    struct {
        vec4_t q;
        float t;
        vec4_t odotettu;
        // Whether the caller's q must come back negated.
        int kaannetty;
    } const tapaukset[] = {
        {{0, 0, s45, c45}, 0.0f, {0, 0, 0, 1}, 0},
        {{0, 0, s45, c45}, 1.0f, {0, 0, s45, c45}, 0},
        {{0, 0, s45, c45}, 0.5f, {0, 0, (float)std::sin(M_PI / 8), (float)std::cos(M_PI / 8)}, 0},
        // The same rotation given as -q: turned round to take the short way.
        {{0, 0, -s45, -c45}, 0.5f, {0, 0, (float)std::sin(M_PI / 8), (float)std::cos(M_PI / 8)}, 1},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(testing::Message() << "t " << t.t << " q.w " << t.q[3]);
        // A copy, since the call may flip it and the row's original is needed for the comparison
        // below.
        vec4_t q = {t.q[0], t.q[1], t.q[2], t.q[3]}, qt;
        QuaternionSlerp(p, q, t.t, qt);
        for (int i = 0; i < 4; i++) {
            EXPECT_NEAR(t.odotettu[i], qt[i], 1e-6);
            EXPECT_EQ(t.kaannetty ? -t.q[i] : t.q[i], q[i]);
        }
    }
}

TEST(Mathlib, VecToAngles) {
    struct {
        vec3_t suunta;
        // The first angle is the elevation brought into 0 to 360 and then negated: (0, 2, -2) has
        // elevation -45, so 315, so -315. The zero vector gets the same result as straight down.
        vec3_t odotettu;
        double toleranssi;
    } const tapaukset[] = {
        {{0, 0, 1}, {-90, 0, 0}, 0},    {{0, 0, -1}, {-270, 0, 0}, 0},     {{0, 0, 0}, {-270, 0, 0}, 0},
        {{-1, 0, 0}, {0, 180, 0}, 0},   {{0, -1, 0}, {0, 270, 0}, 0},      {{0, 1, 0}, {0, 90, 0}, 0},
        {{1, 0, 0}, {0, 0, 0}, 0},      {{1, 1, 0}, {0, 45, 0}, 1e-5},     {{1, -1, 0}, {0, 315, 0}, 1e-4},
        {{1, 0, 1}, {-45, 0, 0}, 1e-5}, {{0, 2, -2}, {-315, 90, 0}, 1e-4},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(testing::Message() << t.suunta[0] << "," << t.suunta[1] << "," << t.suunta[2]);
        // Prefilled with 7, so the third angle must really be written as 0.
        vec3_t kulmat = {7, 7, 7};
        VecToAngles(t.suunta, kulmat);
        odota_vektori(t.odotettu, kulmat, t.toleranssi);
    }
}

TEST(Mathlib, AngleNormalize360) {
    struct {
        // The angle is turned into steps of 360/65536 and masked to 16 bits: -90 is -16384 steps,
        // masked to 49152, which is 270. The value 23593050 is 65536 turns plus 90 degrees, 2^32 +
        // 16384 steps, more than 32 bits can hold.
        float kulma, odotettu;
    } const tapaukset[] = {
        {-90, 270},
        {360, 0},
        {0, 0},
        {90, 90},
        {-360, 0},
        {765, 45},
        {1, 0.999755859375f},  // on the grid of 360/65536 degree, truncated
        // Far beyond one turn of the integer grid, the low 16 bits still decide.
        {23593050, 90},
        {-23593050, 270},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.kulma);
        EXPECT_EQ(t.odotettu, AngleNormalize360(t.kulma));
    }
    // isnan is needed because NaN compares unequal even to itself.
    EXPECT_TRUE(std::isnan(AngleNormalize360(NAN)));
    EXPECT_TRUE(std::isnan(AngleNormalize360(INFINITY)));
}
