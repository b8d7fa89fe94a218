// The viewport and projection that follow the client size, read back from a real GL.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <math.h>

#include "osmesa_context.h"
#include "win32_testing.h"

namespace {

// Checks that the viewport, the perspective projection and the modelview matrix follow the client
// size. Each Koko row drives two tests: one calls muuta_ikkunan_kokoa directly, the other sends
// WM_SIZE through WndProc. Both then read the GL state back in odota_koko, so a GL context has to
// be current before the resize.
struct Koko {
    int leveys, korkeus;
    int odotettu_korkeus;  // a height of 0 counts as 1
};

class KokoTest : public ::testing::TestWithParam<Koko> {
protected:
    GL_TESTIKONTEKSTI gl;
    void SetUp() override {
        // No row uses 64 x 64, so a viewport left at the context's own size fails.
        ASSERT_TRUE(luo_testikonteksti(&gl, 64, 64));
        w32_reset();
        w32_set_headless(1);
    }
    void TearDown() override { tuhoa_testikonteksti(&gl); }

    void odota_koko(const Koko &k) {
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        EXPECT_EQ(vp[0], 0);
        EXPECT_EQ(vp[1], 0);
        EXPECT_EQ(vp[2], k.leveys);
        EXPECT_EQ(vp[3], k.odotettu_korkeus);

        // gluPerspective(45, aspect, 2, 500) written out.
        double f = 1.0 / tan(22.5 * M_PI / 180.0);
        // The 1024 x 0 row gives aspect 1024 here; k.korkeus would divide by zero.
        double aspekti = (double)k.leveys / k.odotettu_korkeus;
        double lahi = 2.0, kauka = 500.0;
        GLdouble p[16];
        // GL returns columns one after another, so the -1 belongs at index 11 and the depth
        // offset, about -4.016, at 14.
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        // clang-format off
        const double odotettu[16] = {f / aspekti, 0, 0, 0, 0, f, 0, 0,
                                     0, 0, (kauka + lahi) / (lahi - kauka), -1,
                                     0, 0, 2 * kauka * lahi / (lahi - kauka), 0};
        // clang-format on
        for (int i = 0; i < 16; i++) EXPECT_NEAR(p[i], odotettu[i], 1e-5 * fabs(odotettu[i]) + 1e-9) << i;

        GLint tila;
        glGetIntegerv(GL_MATRIX_MODE, &tila);
        EXPECT_EQ(tila, GL_MODELVIEW);
        GLdouble m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        // Indices 0, 5, 10 and 15 are the diagonal of an identity matrix.
        for (int i = 0; i < 16; i++) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0) << i;
    }
};

TEST_P(KokoTest, SetsViewportAndProjection) {
    const Koko &k = GetParam();
    glMatrixMode(GL_MODELVIEW);
    // Spoils the modelview matrix, so the identity check fails unless the resize resets it.
    glTranslatef(3, 4, 5);
    muuta_ikkunan_kokoa(k.leveys, k.korkeus);
    odota_koko(k);
}

// The window procedure hands WM_SIZE's low and high words on.
TEST_P(KokoTest, FollowsWmSize) {
    const Koko &k = GetParam();
    EXPECT_EQ(WndProc(NULL, WM_SIZE, 0, MAKELPARAM(k.leveys, k.korkeus)), 0);
    odota_koko(k);
}

INSTANTIATE_TEST_SUITE_P(Koot, KokoTest,
                         ::testing::Values(Koko{800, 600, 600}, Koko{800, 575, 575}, Koko{1024, 0, 1},
                                           Koko{1, 1, 1}, Koko{640, 1, 1}));

}  // namespace
