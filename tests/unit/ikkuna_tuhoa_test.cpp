// Tearing the window down: every step runs even after one of them fails, each failure with its box.
#include <gtest/gtest.h>

#include "ikkuna/ikkuna.h"
#include "testiymparisto.h"
#include "win32_testing.h"

namespace {

const char *const VAIHEET[] = {"wglMakeCurrent", "wglDeleteContext", "ReleaseDC", "DestroyWindow",
                               "UnregisterClassA"};

struct Vika {
    W32_CALL kutsu;  // W32_CALL_COUNT: nothing fails
    int laatikoita;
};

// The window and context as luo_ikkuna leaves them, made here through the same calls.
class TuhoaPohja : public ::testing::Test {
protected:
    void SetUp() override {
        aloita_ilman_nayttoa();
        fullscreen = 0;
        hinstance = GetModuleHandleA(NULL);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = hinstance;
        wc.lpszClassName = "OpenGL";
        ASSERT_NE(RegisterClassA(&wc), 0);
        hwnd = CreateWindowExA(0, "OpenGL", "QUINDO", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, NULL, NULL,
                               hinstance, NULL);
        ASSERT_NE(hwnd, nullptr);
        hdc = GetDC(hwnd);
        ASSERT_NE(hdc, nullptr);
        PIXELFORMATDESCRIPTOR pfd = {};
        pfd.nSize = sizeof pfd;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.cColorBits = 16;
        pfd.cDepthBits = 16;
        int muoto = ChoosePixelFormat(hdc, &pfd);
        ASSERT_TRUE(SetPixelFormat(hdc, muoto, &pfd));
        hrc = wglCreateContext(hdc);
        ASSERT_NE(hrc, nullptr);
        ASSERT_TRUE(wglMakeCurrent(hdc, hrc));
    }
};

class TuhoaTest : public TuhoaPohja, public ::testing::WithParamInterface<Vika> {};

TEST_P(TuhoaTest, EveryStepRunsAndEachFailingOneShowsABox) {
    const Vika &v = GetParam();
    if (v.kutsu != W32_CALL_COUNT) w32_fail_next(v.kutsu);
    int alku = w32_log_count();

    tuhoa_ikkuna();

    int edellinen = alku - 1;
    for (const char *vaihe : VAIHEET) {
        int i = w32_log_find(vaihe, edellinen + 1);
        EXPECT_GT(i, edellinen) << vaihe;
        edellinen = i;
    }
    ASSERT_EQ(w32_box_count(), v.laatikoita);
    for (int i = 0; i < v.laatikoita; i++) {
        EXPECT_STREQ(w32_box(i)->text, "Vapautus ep\xE4onnistui.");
        EXPECT_STREQ(w32_box(i)->caption, "Virhe sammutuksessa!");
        EXPECT_EQ(w32_box(i)->flags, (UINT)MB_ICONINFORMATION);
    }
    // Windowed: neither the display mode nor the cursor is touched.
    EXPECT_EQ(w32_log_find("ChangeDisplaySettingsA", alku), -1);
    EXPECT_EQ(w32_cursor_counter(), 0);
    // No released handle stays behind for the renderer or a second teardown.
    EXPECT_EQ(hrc, nullptr);
    EXPECT_EQ(hdc, nullptr);
    EXPECT_EQ(hwnd, nullptr);
}

// A window that outlives DestroyWindow keeps its class registered, so that failure shows two boxes.
INSTANTIATE_TEST_SUITE_P(Vaiheet, TuhoaTest,
                         ::testing::Values(Vika{W32_CALL_COUNT, 0}, Vika{W32_WGLMAKECURRENT, 1},
                                           Vika{W32_WGLDELETECONTEXT, 1}, Vika{W32_RELEASEDC, 1},
                                           Vika{W32_DESTROYWINDOW, 2}, Vika{W32_UNREGISTERCLASS, 1}));

TEST_F(TuhoaPohja, FailedUnregisterForgetsTheInstance) {
    w32_fail_next(W32_UNREGISTERCLASS);
    tuhoa_ikkuna();
    EXPECT_EQ(hinstance, nullptr);
}

TEST_F(TuhoaPohja, SecondTeardownReleasesNothingTwice) {
    tuhoa_ikkuna();
    int alku = w32_log_count();
    w32_record_boxes(1);
    tuhoa_ikkuna();
    EXPECT_EQ(w32_log_find("wglDeleteContext", alku), -1);
    EXPECT_EQ(w32_log_find("ReleaseDC", alku), -1);
    EXPECT_EQ(w32_log_find("DestroyWindow", alku), -1);
}

}  // namespace
