// VEKTORI operations: products, lengths, the cached pituus, angles, cross product and parallelism.
#include "vektori.h"

#include <gtest/gtest.h>

#include <cmath>

// Pins down the VEKTORI functions case by case, including what they do with zero vectors, NaN and
// rounding. Vectors come from the helper vektori, and kuvaus names the failing case in the table
// loops. The thread through the tests is pituus, a length stored beside the components:
// laske_pituus, normalisoi and ristitulo write it, while the scaling, adding, copying and rotating
// functions leave it as it was. Code that changes components therefore has to refresh pituus
// itself before relying on it.
static const float PII_F = 3.14159274f;
static const float PUOLI_PII_F = 1.57079637f;

// The default pituus of 7 has nothing to do with the components, so a function that reads or
// overwrites the stored length gives itself away.
static VEKTORI vektori(float i, float j, float k, float pituus = 7.0f) {
    VEKTORI v;
    v.i = i;
    v.j = j;
    v.k = k;
    v.pituus = pituus;
    return v;
}

static testing::Message kuvaus(const VEKTORI &v) {
    return testing::Message() << "(" << v.i << ", " << v.j << ", " << v.k << ")";
}

TEST(Vektori, DotProductsAndLengths) {
    const VEKTORI a = vektori(1, 2, 3), b = vektori(4, -5, 6);
    // 1 * 4 + 2 * -5 + 3 * 6 = 12; pistetulo2 gives the same product with its sign turned.
    EXPECT_EQ(12.0f, pistetulo(&a, &b));
    EXPECT_EQ(-12.0f, pistetulo2(&a, &b));

    const VEKTORI c = vektori(1, 2, 2, 7);
    // sqrt(1 + 4 + 4) = 3 comes from the components; the stored 7 is neither used nor updated.
    EXPECT_EQ(3.0f, anna_pituus(&c));
    EXPECT_EQ(9.0f, anna_pituus_p2(&c));
    EXPECT_EQ(7.0f, c.pituus);
}

TEST(Vektori, LaskePituusStoresTheLengthOnly) {
    VEKTORI v = vektori(1, 2, 2, 0);
    laske_pituus(&v);
    EXPECT_EQ(3.0f, v.pituus);
    EXPECT_EQ(1.0f, v.i);
    EXPECT_EQ(2.0f, v.j);
    EXPECT_EQ(2.0f, v.k);
}

TEST(Vektori, Normalisoi) {
    struct {
        VEKTORI v;
        // Here pituus is part of the expectation: 1 after normalising, but 0 for the zero vector,
        // which stays zero instead of turning into NaN by a division by 0.
        VEKTORI odotettu;
    } const tapaukset[] = {
        {vektori(3, 4, 0), vektori(0.6f, 0.8f, 0, 1)},
        {vektori(0, 0, -2), vektori(0, 0, -1, 1)},
        {vektori(0, 0, 0), vektori(0, 0, 0, 0)},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(kuvaus(t.v));
        VEKTORI v = t.v;
        normalisoi(&v);
        EXPECT_EQ(t.odotettu.i, v.i);
        EXPECT_EQ(t.odotettu.j, v.j);
        EXPECT_EQ(t.odotettu.k, v.k);
        EXPECT_EQ(t.odotettu.pituus, v.pituus);
    }
}

// The NaN length is stored in pituus, but j and k are not divided by it and keep their values.
TEST(Vektori, NormalisoiLeavesANanVectorAlone) {
    VEKTORI v = vektori(NAN, 1, 2);
    normalisoi(&v);
    EXPECT_TRUE(std::isnan(v.i));
    EXPECT_EQ(1.0f, v.j);
    EXPECT_EQ(2.0f, v.k);
    EXPECT_TRUE(std::isnan(v.pituus));
}

// The stored length stays at sqrt(14), about 3.74, although the doubled vector is about 7.48 long;
// laske_pituus has to be called to bring it up to date.
TEST(Vektori, KerroVektoriKeepsTheOldLength) {
    VEKTORI v = vektori(1, -2, 3, 3.7416575f);
    kerro_vektori(&v, 2);
    EXPECT_EQ(2.0f, v.i);
    EXPECT_EQ(-4.0f, v.j);
    EXPECT_EQ(6.0f, v.k);
    EXPECT_EQ(3.7416575f, v.pituus);
}

// Angles are in radians from 0 to pi and do not depend on the lengths. A zero vector has no
// direction and gives NaN, which callers must expect.
TEST(Vektori, LaskeKulma) {
    struct {
        VEKTORI v1, v2;
        float odotettu;  // NAN: not a number expected
    } const tapaukset[] = {
        {vektori(0.3f, -1.7f, 2.9f), vektori(0.3f, -1.7f, 2.9f), 0.0f},
        {vektori(1, 0, 0), vektori(0, 1, 0), 1.5707964f},
        {vektori(2, 0, 0), vektori(0, 0, 5), 1.5707964f},
        {vektori(1, 0, 0), vektori(-1, 0, 0), 3.1415927f},
        {vektori(0, 0, 0), vektori(1, 2, 3), NAN},
        {vektori(1, 2, 3), vektori(0, 0, 0), NAN},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(kuvaus(t.v1) << " and " << kuvaus(t.v2));
        const float kulma = laske_kulma(&t.v1, &t.v2);
        // NaN compares unequal even to itself, so EXPECT_EQ could not check these rows.
        if (std::isnan(t.odotettu))
            EXPECT_TRUE(std::isnan(kulma)) << kulma;
        else
            EXPECT_EQ(t.odotettu, kulma);
    }
}

TEST(Vektori, LaskeKulmaDoesNotClampARoundedQuotient) {
    // Nearly parallel vectors whose rounded dot product and squared lengths give a
    // quotient just above 1.
    const VEKTORI v1 = vektori(92.7142868f, 32.3846169f, 120.666664f);
    const VEKTORI v2 = vektori(236.0f, 82.4335709f, 307.151489f);
    const double q = pistetulo(&v1, &v2) / std::sqrt((double)anna_pituus_p2(&v2) * anna_pituus_p2(&v1));
    // Guards the premise: if the quotient were 1 or less, the NaN expected below would prove
    // nothing about clamping. The arc cosine of a value above 1 is NaN.
    ASSERT_GT(q, 1.0);
    EXPECT_TRUE(std::isnan(laske_kulma(&v1, &v2)));
}

// Opposite vectors give 0 and equal ones pi, the reverse of laske_kulma. A zero vector on either
// side gives 0 here, not NaN.
TEST(Vektori, LaskeKulma2MeasuresAgainstTheReversedSecondVector) {
    struct {
        VEKTORI v1, v2;
        float odotettu;
    } const tapaukset[] = {
        {vektori(1, 0, 0), vektori(-1, 0, 0), 0.0f},      {vektori(1, 0, 0), vektori(1, 0, 0), 3.1415927f},
        {vektori(1, 0, 0), vektori(0, 1, 0), 1.5707964f}, {vektori(3, 4, 0), vektori(0, 0, 0), 0.0f},
        {vektori(0, 0, 0), vektori(3, 4, 0), 0.0f},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(kuvaus(t.v1) << " and " << kuvaus(t.v2));
        EXPECT_EQ(t.odotettu, laske_kulma2(&t.v1, &t.v2));
    }
}

// The order of the operands sets the sign: i x j is +k and j x i is -k. (1, 1, 0) x (0, 0, 1) =
// (1, -1, 0), which divided by sqrt(2) gives 0.7071 and -0.7071. Parallel or zero operands have a
// zero product and no direction, hence NaN.
TEST(Vektori, RistituloIsAUnitVectorOrNan) {
    struct {
        VEKTORI v1, v2;
        float i, j, k;  // NAN: all three components NaN
    } const tapaukset[] = {
        {vektori(1, 0, 0), vektori(0, 2, 0), 0, 0, 1},
        {vektori(0, 3, 0), vektori(5, 0, 0), 0, 0, -1},
        {vektori(0, 0, 2), vektori(4, 0, 0), 0, 1, 0},
        {vektori(1, 1, 0), vektori(0, 0, 1), 0.70710677f, -0.70710677f, 0},
        {vektori(1, 0, 0), vektori(2, 0, 0), NAN, NAN, NAN},
        {vektori(0, 0, 0), vektori(1, 2, 3), NAN, NAN, NAN},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(kuvaus(t.v1) << " x " << kuvaus(t.v2));
        // Filled with 9 so that a component or pituus left unwritten shows up.
        VEKTORI tulos = vektori(9, 9, 9, 9);
        ristitulo(&t.v1, &t.v2, &tulos);
        // Holds for the NaN rows too, so pituus cannot tell a caller that the product failed; the
        // components must be tested.
        EXPECT_EQ(1.0f, tulos.pituus);
        if (std::isnan(t.i)) {
            EXPECT_TRUE(std::isnan(tulos.i) && std::isnan(tulos.j) && std::isnan(tulos.k)) << kuvaus(tulos);
        } else {
            EXPECT_EQ(t.i, tulos.i);
            EXPECT_EQ(t.j, tulos.j);
            EXPECT_EQ(t.k, tulos.k);
        }
    }
}

// The result is the second point minus the first: 4 - 1, 6 - 2, 8 - 3. pituus keeps its 7,
// although the real length is sqrt(50), about 7.07. tee_vektori2 does the same from plain
// coordinates.
TEST(Vektori, TeeVektoriPointsFromTheFirstToTheSecond) {
    VERTEKSI p1 = {}, p2 = {};
    p1.x = 1, p1.y = 2, p1.z = 3;
    p2.x = 4, p2.y = 6, p2.z = 8;
    VEKTORI v = vektori(0, 0, 0, 7);
    tee_vektori(&p1, &p2, &v);
    EXPECT_EQ(3.0f, v.i);
    EXPECT_EQ(4.0f, v.j);
    EXPECT_EQ(5.0f, v.k);
    EXPECT_EQ(7.0f, v.pituus);

    VEKTORI w = vektori(0, 0, 0, 7);
    tee_vektori2(1, 2, 3, 4, 6, 8, &w);
    EXPECT_EQ(3.0f, w.i);
    EXPECT_EQ(4.0f, w.j);
    EXPECT_EQ(5.0f, w.k);
    EXPECT_EQ(7.0f, w.pituus);
}

// Compares component by component, and all differences must be below 0.1 in size. It is no test of
// angle: (1, 0, 0) and (0.8, 0, 0) point the same way but differ by 0.2 and give 0, so vectors
// should have equal lengths beforehand. A NaN fails the comparison, even against another NaN.
TEST(Vektori, TestaaSuuntaisuusIsStrictPerComponent) {
    struct {
        VEKTORI v1, v2;
        int odotettu;
    } const tapaukset[] = {
        {vektori(1, 0, 0), vektori(0.95f, 0.05f, 0), 1},
        {vektori(1, 0, 0), vektori(0.8f, 0, 0), 0},
        {vektori(1, 0, 0), vektori(-1, 0, 0), 0},
        {vektori(0, 1, 0), vektori(0, 1, 0), 1},
        {vektori(0, 0, 0), vektori(0, 0, 0.099f), 1},
        {vektori(0, 0, 0), vektori(0, 0, 0.1f), 0},  // 0.1f lies just above 0.1
        {vektori(0, 0, 0), vektori(0, -0.5f, 0), 0},
        {vektori(0, 0, 1), vektori(0, 0, NAN), 0},
        {vektori(NAN, 0, 0), vektori(NAN, 0, 0), 0},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(kuvaus(t.v1) << " and " << kuvaus(t.v2));
        EXPECT_EQ(t.odotettu, testaa_suuntaisuus(&t.v1, &t.v2));
    }
}

TEST(Vektori, KopioiVektoriCopiesTheSourceIntoTheSecond) {
    const VEKTORI a = vektori(1, 2, 3, 4);
    VEKTORI b = vektori(0, 0, 0, 7);
    kopioi_vektori(&a, &b);
    EXPECT_EQ(1.0f, b.i);
    EXPECT_EQ(2.0f, b.j);
    EXPECT_EQ(3.0f, b.k);
    // The source's pituus of 4 is not carried over; the target keeps its own.
    EXPECT_EQ(7.0f, b.pituus);
    EXPECT_EQ(1.0f, a.i);
}

// A positive angle turns i towards j, about the k axis. A quarter turn of (1, 1) gives i = 0 - 1 =
// -1 and j = 1 + 0 = 1; were j computed from the new i, it would come out as -1.
TEST(Vektori, PyoritaVektoriTurnsIAndJFromTheirOldValues) {
    struct {
        VEKTORI v;
        float kulma;
        float i, j;
    } const tapaukset[] = {
        {vektori(1, 0, 5), PUOLI_PII_F, 0, 1},
        {vektori(1, 1, 5), PUOLI_PII_F, -1, 1},
        {vektori(1, 2, 5), PII_F, -1, -2},
        {vektori(0, 2, 5), -PUOLI_PII_F, 2, 0},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(kuvaus(t.v) << " by " << t.kulma);
        VEKTORI v = t.v;
        pyorita_vektori(&v, t.kulma);
        // The float constants are not exactly pi or half of it, so sine and cosine leave tiny
        // remainders; k is not touched and can be compared exactly.
        EXPECT_NEAR(t.i, v.i, 1e-6);
        EXPECT_NEAR(t.j, v.j, 1e-6);
        EXPECT_EQ(5.0f, v.k);
        EXPECT_EQ(7.0f, v.pituus);
    }
}

TEST(Vektori, SumsAndDifferencesWorkInPlaceAndKeepPituus) {
    // The shared signature lets both pairs of functions run through one loop; within a pair the
    // results must be the same.
    typedef void (*LASKU)(const VEKTORI *, const VEKTORI *, VEKTORI *);
    struct {
        const char *nimi;
        LASKU lasku;
        float i, j, k;
    } const tapaukset[] = {
        {"lisaa_vektori", lisaa_vektori, 5, -3, 9},
        {"ynnaa_vektorit", ynnaa_vektorit, 5, -3, 9},
        {"vahenna_vektori", vahenna_vektori, -3, 7, -3},
        {"miinusta_vektorit", miinusta_vektorit, -3, 7, -3},
    };
    const VEKTORI a = vektori(1, 2, 3, 1), b = vektori(4, -5, 6, 2);
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        VEKTORI c = vektori(0, 0, 0, 7);
        t.lasku(&a, &b, &c);
        EXPECT_EQ(t.i, c.i);
        EXPECT_EQ(t.j, c.j);
        EXPECT_EQ(t.k, c.k);
        EXPECT_EQ(7.0f, c.pituus);

        // The result may be written over the first operand: it reads the same as with a separate
        // target, and pituus stays at a's 1.
        VEKTORI sama = a;
        t.lasku(&sama, &b, &sama);
        EXPECT_EQ(t.i, sama.i);
        EXPECT_EQ(t.j, sama.j);
        EXPECT_EQ(t.k, sama.k);
        EXPECT_EQ(1.0f, sama.pituus);
    }
}
