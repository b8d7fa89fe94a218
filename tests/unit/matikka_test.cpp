// Angle conversion, rotation, sign, absolute value and plane distances of matikka.
#include "matikka.h"

#include <gtest/gtest.h>

#include <cmath>

// Each test walks its own table, and SCOPED_TRACE names the row that failed. Conversions, signs
// and distances are compared exactly, so a change in a constant or in rounding shows. Rotations
// get a tolerance of 1e-6, because the cosine of PUOLI_PII_F is not exactly 0. The rotation
// functions take radians, and both constants here serve as their angles.
static const float PII_F = 3.14159274f;  // the float nearest pi
static const float PUOLI_PII_F = 1.57079637f;

TEST(Matikka, RadiaaniUsesTheShortDegreeFactor) {
    struct {
        float asteet;
        float odotettu;
    } const tapaukset[] = {
        {180.0f, 3.1415925f},  // just below the float nearest pi
        {90.0f, 1.5707963f},
        {-180.0f, -3.1415925f},
        {0.0f, 0.0f},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.asteet);
        EXPECT_EQ(t.odotettu, radiaani(t.asteet));
    }
    // A more exact degree factor would round to PII_F and fail here, so radiaani and aste are not
    // exact inverses at 180 degrees.
    EXPECT_NE(PII_F, radiaani(180.0f));
}

TEST(Matikka, AsteOfPiIsExactly180) {
    struct {
        float radiaanit;
        float odotettu;
    } const tapaukset[] = {
        {PII_F, 180.0f},
        {-PII_F, -180.0f},
        {0.0f, 0.0f},
        {1.0f, (float)57.29577951},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.radiaanit);
        EXPECT_EQ(t.odotettu, aste(t.radiaanit));
    }
}

TEST(Matikka, Pyorita3dTurnsAboutXThenYThenZ) {
    struct {
        float piste[3];
        float kulmat[3];
        float odotettu[3];
    } const tapaukset[] = {
        {{0, 1, 0}, {PUOLI_PII_F, 0, 0}, {0, 0, 1}},
        {{1, 0, 0}, {0, PUOLI_PII_F, 0}, {0, 0, -1}},
        {{1, 0, 0}, {0, 0, PUOLI_PII_F}, {0, 1, 0}},
        // The order shows: X then Y keeps (1,0,0) for Y to turn; Y then X would give (0,1,0).
        {{1, 0, 0}, {PUOLI_PII_F, PUOLI_PII_F, 0}, {0, 0, -1}},
        // X then Z: (0,1,0) goes up to (0,0,1) and Z leaves it; Z first would give (-1,0,0).
        {{0, 1, 0}, {PUOLI_PII_F, 0, PUOLI_PII_F}, {0, 0, 1}},
        {{1.5f, -2.25f, 3.125f}, {0, 0, 0}, {1.5f, -2.25f, 3.125f}},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(testing::Message() << t.piste[0] << "," << t.piste[1] << "," << t.piste[2]);
        // pyorita3d turns the point in place through the pointers, so it works on copies of the
        // row.
        float x = t.piste[0], y = t.piste[1], z = t.piste[2];
        pyorita3d(&x, &y, &z, t.kulmat[0], t.kulmat[1], t.kulmat[2]);
        EXPECT_NEAR(t.odotettu[0], x, 1e-6);
        EXPECT_NEAR(t.odotettu[1], y, 1e-6);
        EXPECT_NEAR(t.odotettu[2], z, 1e-6);
    }
}

TEST(Matikka, Pyorita2dIsCounterClockwiseAndMayWriteItsInputs) {
    struct {
        float x, y, kulma;
        float xx, yy;
    } const tapaukset[] = {
        {1, 0, PUOLI_PII_F, 0, 1},
        {0, 1, PUOLI_PII_F, -1, 0},
        {2, 3, PII_F, -2, -3},
        {1, 1, -PUOLI_PII_F, 1, -1},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(testing::Message() << t.x << "," << t.y << " by " << t.kulma);
        // Markers that no row expects, so an output left unwritten fails.
        float xx = 99, yy = 99;
        pyorita_2d(t.x, t.y, &xx, &yy, t.kulma);
        EXPECT_NEAR(t.xx, xx, 1e-6);
        EXPECT_NEAR(t.yy, yy, 1e-6);

        float x = t.x, y = t.y;
        // Here the outputs overwrite the inputs. The new y must still come from the old x, hence
        // the exact match with the separate call above.
        pyorita_2d(x, y, &x, &y, t.kulma);
        EXPECT_EQ(xx, x);
        EXPECT_EQ(yy, y);
    }
}

TEST(Matikka, ItAndMerkki) {
    struct {
        float a;
        float itseisarvo;
        // Zero of either sign counts as positive, so merkki gives 1 or -1 for these rows and not
        // 0.
        float etumerkki;
    } const tapaukset[] = {
        {-2.5f, 2.5f, -1.0f}, {2.5f, 2.5f, 1.0f},       {0.0f, 0.0f, 1.0f},
        {-0.0f, 0.0f, 1.0f},  {-0.001f, 0.001f, -1.0f}, {-INFINITY, INFINITY, -1.0f},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.a);
        // 0 and -0 compare equal, so the sign of a zero result is not tested.
        EXPECT_EQ(t.itseisarvo, it(t.a));
        EXPECT_EQ(t.etumerkki, merkki(t.a));
    }
}

TEST(Matikka, PlaneDistances) {
    struct {
        float x1, y1, x2, y2;
        // neliona is the squared distance: the 3, 4, 5 triangle gives 25, and 80 along y gives
        // 6400.
        float etaisyys, neliona;
    } const tapaukset[] = {
        {0, 0, 3, 4, 5, 25},        {3, 4, 0, 0, 5, 25},          {-1, -1, 2, 3, 5, 25},
        {7.5f, -2, 7.5f, -2, 0, 0}, {10, -10, 10, -90, 80, 6400},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(testing::Message() << t.x1 << "," << t.y1 << " to " << t.x2 << "," << t.y2);
        EXPECT_EQ(t.etaisyys, laske_etaisyys(t.x1, t.y1, t.x2, t.y2));
        EXPECT_EQ(t.neliona, laske_etaisyys_p2(t.x1, t.y1, t.x2, t.y2));
    }
}
