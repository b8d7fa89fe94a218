// The view transform aseta_kamera leaves in a real GL's modelview matrix.
#include "kamera.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "osmesa_context.h"

// Compares the modelview matrix left by aseta_kamera with one computed in doubles. lue_nakyma
// turns the GL's columns into rows, while odotettu_nakyma builds the expected matrix with yksikko,
// kierto and kerro. The tests go from exact cases, through a tilt judged by where points land, to
// general angles compared within a tolerance.
typedef double MATRIISI[4][4];  // [row][column]

class KameraGL : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(1, luo_testikonteksti(&konteksti, 8, 8));
        glMatrixMode(GL_MODELVIEW);
    }
    void TearDown() override { tuhoa_testikonteksti(&konteksti); }

    // The GL hands its matrix back column by column.
    void lue_nakyma(MATRIISI m) {
        // Element (r, c) sits at c * 4 + r, so the x translation m[0][3] comes from gl[12].
        GLfloat gl[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, gl);
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 4; c++) m[r][c] = gl[c * 4 + r];
    }

    GL_TESTIKONTEKSTI konteksti = {};
};

static _KAMERA kamera(float x, float y, float z, float kx, float ky, float kz) {
    _KAMERA k = {};
    k.x = x, k.y = y, k.z = z;
    k.kx = kx, k.ky = ky, k.kz = kz;
    return k;
}

static void yksikko(MATRIISI m) {
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) m[r][c] = r == c;
}

// tulos is written while a and b are still being read, so it must be a separate array from both.
static void kerro(const MATRIISI a, const MATRIISI b, MATRIISI tulos) {
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            tulos[r][c] = 0;
            for (int i = 0; i < 4; i++) tulos[r][c] += a[r][i] * b[i][c];
        }
}

// Right-handed rotation by kulma degrees about coordinate axis akseli (0 = x, 1 = y, 2 = z).
static void kierto(int akseli, double kulma, MATRIISI m) {
    const double s = std::sin(kulma * M_PI / 180), c = std::cos(kulma * M_PI / 180);
    // Taking the other two axes in cyclic order keeps the rotation right-handed. For akseli 1, a =
    // 2 and b = 0, so m[2][0] = -s and m[0][2] = s.
    const int a = (akseli + 1) % 3, b = (akseli + 2) % 3;
    yksikko(m);
    m[a][a] = c;
    m[a][b] = -s;
    m[b][a] = s;
    m[b][b] = c;
}

// A view is the inverse of the camera's placement, so angles and coordinates enter negated. The
// translation is the rightmost factor and acts on a point first, followed by rz, ry and rx.
static void odotettu_nakyma(const _KAMERA *k, MATRIISI tulos) {
    MATRIISI rx, ry, rz, t, rxy, rxyz;
    kierto(0, -k->kx, rx);
    kierto(1, -k->ky, ry);
    kierto(2, -k->kz, rz);
    yksikko(t);
    t[0][3] = -k->x;
    t[1][3] = -k->y;
    t[2][3] = -k->z;
    kerro(rx, ry, rxy);
    kerro(rxy, rz, rxyz);
    kerro(rxyz, t, tulos);
}

// Takes p as a point with w = 1, so the translation column is added whole.
static void muunna(const MATRIISI m, const double p[3], double tulos[3]) {
    for (int r = 0; r < 3; r++) tulos[r] = m[r][0] * p[0] + m[r][1] * p[1] + m[r][2] * p[2] + m[r][3];
}

TEST_F(KameraGL, AllZeroCameraLeavesTheIdentity) {
    const _KAMERA k = {};
    glTranslatef(3, 4, 5);  // whatever was there is replaced
    aseta_kamera(&k);
    MATRIISI m, odotettu;
    lue_nakyma(m);
    yksikko(odotettu);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) EXPECT_EQ(odotettu[r][c], m[r][c]) << r << "," << c;
}

TEST_F(KameraGL, UnturnedCameraIsAPureTranslation) {
    const _KAMERA k = kamera(50, -50, 125, 0, 0, 0);
    // A leftover rotation, which would show if the camera were multiplied onto the current matrix.
    glRotatef(30, 1, 1, 0);
    aseta_kamera(&k);
    MATRIISI m, odotettu;
    lue_nakyma(m);
    yksikko(odotettu);
    odotettu[0][3] = -50;
    odotettu[1][3] = 50;
    odotettu[2][3] = -125;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) EXPECT_EQ(odotettu[r][c], m[r][c]) << r << "," << c;

    // A top-down view: the board point under the camera lies straight ahead, 125 away.
    const double kohde[3] = {50, -50, 0};
    double silmassa[3];
    // 50 - 50 = 0, -50 + 50 = 0 and 0 - 125 = -125.
    muunna(m, kohde, silmassa);
    EXPECT_EQ(0.0, silmassa[0]);
    EXPECT_EQ(0.0, silmassa[1]);
    EXPECT_EQ(-125.0, silmassa[2]);
}

TEST_F(KameraGL, TiltOf90LooksAlongPlusYWithPlusZUp) {
    // The expected view is a turn of -90 about x, which takes (x, y, z) to (x, z, -y): (0, 10, 0)
    // lands on (0, 0, -10) and (0, 0, 10) on (0, 10, 0).
    const _KAMERA k = kamera(0, 0, 0, 90, 0, 0);
    aseta_kamera(&k);
    MATRIISI m;
    lue_nakyma(m);

    const double edessa[3] = {0, 10, 0}, ylhaalla[3] = {0, 0, 10};
    double e[3], y[3];
    muunna(m, edessa, e);
    muunna(m, ylhaalla, y);
    // The camera looks down its own -Z with its +Y up.
    EXPECT_NEAR(0, e[0], 1e-5);
    EXPECT_NEAR(0, e[1], 1e-5);
    EXPECT_NEAR(-10, e[2], 1e-5);
    EXPECT_NEAR(0, y[0], 1e-5);
    EXPECT_NEAR(10, y[1], 1e-5);
    EXPECT_NEAR(0, y[2], 1e-5);
}

TEST_F(KameraGL, GeneralCameraIsRxRyRzThenTranslation) {
    // The first and last rows turn about all three axes, where a wrong order of rotations shows.
    const _KAMERA kamerat[] = {
        kamera(12.5f, -37, 40, 35, -20, 217),
        kamera(-3, 8, 1, 85, 0, 180),
        kamera(50, -50, 125, 0, 45, 0),
        kamera(1, 2, 3, -10, 100, -250),
    };
    for (const auto &k : kamerat) {
        SCOPED_TRACE(testing::Message() << "kx " << k.kx << " ky " << k.ky << " kz " << k.kz);
        // Nothing resets the matrix between rows, so each call has to replace the previous view.
        aseta_kamera(&k);
        MATRIISI m, odotettu;
        lue_nakyma(m);
        odotettu_nakyma(&k, odotettu);
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 4; c++) {
                // Column 3 sums rotation entries times coordinates as large as 125, so its float
                // rounding error is larger than that of the entries themselves.
                const double toleranssi = c == 3 ? 1e-4 : 1e-6;
                EXPECT_NEAR(odotettu[r][c], m[r][c], toleranssi) << r << "," << c;
            }
    }
}
