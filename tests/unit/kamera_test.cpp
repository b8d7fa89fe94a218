// Camera field operations; the view transform itself is checked against a real GL in tests/gl.
#include "kamera.h"

#include <gtest/gtest.h>

class Kamera : public testing::Test {
protected:
    // Every field distinct, so a write to the wrong one shows.
    _KAMERA k = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
};

TEST_F(Kamera, AlustaClearsPositionAndAnglesOnly) {
    k.kohdex = 7;
    k.sini = 0.5f;
    alusta_kamera(&k);
    EXPECT_EQ(0.0f, k.x);
    EXPECT_EQ(0.0f, k.y);
    EXPECT_EQ(0.0f, k.z);
    EXPECT_EQ(0.0f, k.kx);
    EXPECT_EQ(0.0f, k.ky);
    EXPECT_EQ(0.0f, k.kz);
    EXPECT_EQ(7.0f, k.kohdex);
    EXPECT_EQ(8.0f, k.kohdey);
    EXPECT_EQ(9.0f, k.kohdez);
    EXPECT_EQ(10.0f, k.rky);
    EXPECT_EQ(0.5f, k.sini);
    EXPECT_EQ(12.0f, k.cosini);
}

TEST_F(Kamera, SijoitaLiikutaPyoritaAndKohdista) {
    sijoita_kamera(&k, 50, -50, 125);
    EXPECT_EQ(50.0f, k.x);
    EXPECT_EQ(-50.0f, k.y);
    EXPECT_EQ(125.0f, k.z);
    EXPECT_EQ(4.0f, k.kx);

    liikuta_kamera(&k, 1, 2, -3);
    EXPECT_EQ(51.0f, k.x);
    EXPECT_EQ(-48.0f, k.y);
    EXPECT_EQ(122.0f, k.z);

    pyorita_kamera(&k, 10, -20, 400);
    EXPECT_EQ(14.0f, k.kx);
    EXPECT_EQ(-15.0f, k.ky);
    EXPECT_EQ(406.0f, k.kz);  // nothing wraps it

    kohdista_kamera(&k, -1, -2, -3);
    EXPECT_EQ(-1.0f, k.kohdex);
    EXPECT_EQ(-2.0f, k.kohdey);
    EXPECT_EQ(-3.0f, k.kohdez);
    EXPECT_EQ(51.0f, k.x);
    EXPECT_EQ(14.0f, k.kx);
}

TEST_F(Kamera, AjaMovesForwardInTheXZPlane) {
    struct {
        float ky, matka;
        float dx, dz;
        double toleranssi;
    } const tapaukset[] = {
        {0, 10, 0, -10, 0},     {90, 10, -10, 0, 1e-4},  // 57.2957 is not quite 180/pi
        {180, 10, 0, 10, 1e-4}, {-90, 5, 5, 0, 1e-4},   {0, -3, 0, 3, 0},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(testing::Message() << "ky " << t.ky << " matka " << t.matka);
        alusta_kamera(&k);
        sijoita_kamera(&k, 20, 30, 40);
        k.ky = t.ky;
        k.kx = 33;
        k.kz = 44;
        aja_kamera(&k, t.matka);
        EXPECT_NEAR(20 + t.dx, k.x, t.toleranssi);
        EXPECT_EQ(30.0f, k.y);
        EXPECT_NEAR(40 + t.dz, k.z, t.toleranssi);
        EXPECT_EQ(33.0f, k.kx);
        EXPECT_EQ(t.ky, k.ky);
        EXPECT_EQ(44.0f, k.kz);
    }
}

TEST_F(Kamera, AjaUsesTheDivisor572957) {
    // 90 / 57.2957 is 2.18e-6 past a right angle, so a long step of 1e4 drifts z by
    // +0.0218; with exact radians the drift would stay below 0.001.
    alusta_kamera(&k);
    k.ky = 90;
    aja_kamera(&k, 10000);
    EXPECT_NEAR(-10000.0, k.x, 1e-2);
    EXPECT_NEAR(0.0218, k.z, 0.0005);
}
