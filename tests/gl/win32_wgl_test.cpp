// WGL on OSMesa: a headless window gets a real GL context whose presented frames can be read back.
#include <gtest/gtest.h>

#include "win32.h"
#include "win32_testing.h"

#include <GL/gl.h>
#include <GL/osmesa.h>
#include <dlfcn.h>
#include <string.h>

// Exercises the WGL calls against a real OSMesa context, reading results back as bytes rather than
// from a screen. The fixture registers a class, creates a headless window and leaves a context
// current, so each test body can call GL straight away. Pixels travel one way: GL draws into the
// context, SwapBuffers presents the frame, and w32_frame_pixels hands it back as four bytes a
// pixel. The later tests turn to handles and teardown, using a null glGetString as the sign that
// no context is current.
static LRESULT CALLBACK plain_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// clang-format off
static const PIXELFORMATDESCRIPTOR pfd = {
    40, 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 16, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 16, 0, 0, PFD_MAIN_PLANE, 0, 0, 0, 0};
// clang-format on

class Win32Wgl : public ::testing::Test {
protected:
    HWND window = NULL;
    HDC dc = NULL;
    HGLRC context = NULL;
    // The order matters: the class comes before its window, the pixel format before the context,
    // and the context before it is made current. A failed ASSERT here makes gtest skip the test
    // body, so no test runs with a half-built window.
    void SetUp() override {
        w32_set_headless(1);
        w32_reset();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = plain_proc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszMenuName = "VALIKKO";
        wc.lpszClassName = "OpenGL";
        ASSERT_NE(RegisterClassA(&wc), 0);
        // The rectangle starts as the wanted client area and grows by the window's frame. FALSE
        // says there is no menu, although the class names one, so the menu's 25 rows come out of
        // the 120 and leave a client area of 160 by 95.
        RECT r = {0, 0, 160, 120};
        AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
        window = CreateWindowExA(0, "OpenGL", "QUINDO", WS_OVERLAPPEDWINDOW, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, NULL, NULL, wc.hInstance, NULL);
        ASSERT_NE(window, (HWND)NULL);
        dc = GetDC(window);
        int format = ChoosePixelFormat(dc, &pfd);
        ASSERT_GT(format, 0);
        ASSERT_TRUE(SetPixelFormat(dc, format, &pfd));
        context = wglCreateContext(dc);
        ASSERT_NE(context, (HGLRC)NULL);
        ASSERT_TRUE(wglMakeCurrent(dc, context));
    }
    void TearDown() override { w32_reset(); }
};

static void clear_to(float r, float g, float b) {
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The library a GL call resolves to for the program and for GLU alike: the first in the loader's order.
static const char *library_of(const char *gl_call) {
    // The name returned belongs to the loader, so it outlives this local struct. A symbol that is
    // not found gives an empty string, which strstr can search and the failure message can print.
    Dl_info where;
    void *call = dlsym(RTLD_DEFAULT, gl_call);
    return call && dladdr(call, &where) ? where.dli_fname : "";
}

TEST_F(Win32Wgl, GlCallsReachOsmesaWhateverTheLinkOrder) {
    for (const char *call : {"glGetString", "glBegin", "glCallList", "glReadPixels"})
        EXPECT_NE(strstr(library_of(call), "libOSMesa"), nullptr) << call << " from " << library_of(call);
    EXPECT_NE(OSMesaGetCurrentContext(), nullptr);
    const char *renderer = (const char *)glGetString(GL_RENDERER);
    ASSERT_NE(renderer, nullptr) << "no GL behind the current context";
    EXPECT_GT(strlen(renderer), 0u);
}

TEST_F(Win32Wgl, PresentedFrameHasTheClientSizeAndTheClearedColour) {
    // Nothing has been swapped yet, so there is no frame to read.
    EXPECT_EQ(w32_frame_pixels(NULL, NULL), (const unsigned char *)NULL);
    clear_to(1.0f, 0.5f, 0.0f);
    ASSERT_TRUE(SwapBuffers(dc));
    int width = 0, height = 0;
    const unsigned char *pixels = w32_frame_pixels(&width, &height);
    ASSERT_NE(pixels, (const unsigned char *)NULL);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 120 - 25) << "the menu bar takes its height from the client area";
    // At 160 by 95 these are pixels 0, 7600 and 15199: the first, one in the middle row and the
    // last. Green is given a tolerance because 0.5 * 255 is 127.5, which may round either way.
    for (int i : {0, width * height / 2, width * height - 1}) {
        EXPECT_EQ(pixels[i * 4 + 0], 255);
        EXPECT_NEAR(pixels[i * 4 + 1], 128, 1);
        EXPECT_EQ(pixels[i * 4 + 2], 0);
    }
}

TEST_F(Win32Wgl, FrameStaysAsPresentedUntilTheNextSwap) {
    clear_to(0.0f, 0.0f, 1.0f);
    SwapBuffers(dc);
    // Green is drawn and finished but not swapped. A frame that merely pointed at the context's
    // own buffer would turn green here, so blue shows that the presented frame is separate.
    clear_to(0.0f, 1.0f, 0.0f);
    glFinish();
    const unsigned char *pixels = w32_frame_pixels(NULL, NULL);
    EXPECT_EQ(pixels[2], 255);
    EXPECT_EQ(pixels[1], 0);
    SwapBuffers(dc);
    pixels = w32_frame_pixels(NULL, NULL);
    EXPECT_EQ(pixels[1], 255);
    EXPECT_EQ(pixels[2], 0);
}

// Drawing with depth testing: a near quad must hide a far one drawn after it.
TEST_F(Win32Wgl, ContextHasADepthBufferOfAtLeast16Bits) {
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(depth, 16);
    clear_to(0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    // The matrices are still the identity, so z -0.5 lands at depth 0.25 and z 0.5 at 0.75. Red
    // goes first and green then fails the default "less" test; without a working depth buffer
    // green would cover it.
    const float quads[2][4] = {{-0.5f, 1.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 1.0f, 0.0f}};  // z, r, g, b
    for (const float *q : quads) {
        glColor3f(q[1], q[2], q[3]);
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, q[0]);
        glVertex3f(1, -1, q[0]);
        glVertex3f(1, 1, q[0]);
        glVertex3f(-1, 1, q[0]);
        glEnd();
    }
    SwapBuffers(dc);
    const unsigned char *pixels = w32_frame_pixels(NULL, NULL);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
}

TEST_F(Win32Wgl, PixelFormatsAndContextHandlesAreChecked) {
    EXPECT_EQ(SetPixelFormat(dc, 2, &pfd), FALSE) << "only format 1 exists";
    EXPECT_TRUE(SetPixelFormat(dc, 1, &pfd)) << "the same format again is harmless";
    PIXELFORMATDESCRIPTOR colour_index = pfd;
    // 1 is PFD_TYPE_COLORINDEX; ChoosePixelFormat reports failure as 0.
    colour_index.iPixelType = 1;
    EXPECT_EQ(ChoosePixelFormat(dc, &colour_index), 0);
    EXPECT_EQ(ChoosePixelFormat(dc, NULL), 0);
    EXPECT_EQ(wglMakeCurrent(dc, (HGLRC)(uintptr_t)0x999), FALSE);
}

TEST_F(Win32Wgl, DeletingTheCurrentContextLeavesNoneCurrent) {
    EXPECT_NE(glGetString(GL_VERSION), (const GLubyte *)NULL);
    ASSERT_TRUE(wglDeleteContext(context));
    EXPECT_EQ(glGetString(GL_VERSION), (const GLubyte *)NULL);
    // The handle is dead after the first delete, so both deleting it again and making it current
    // fail. Releasing with two nulls still succeeds when nothing is current.
    EXPECT_FALSE(wglDeleteContext(context));
    EXPECT_FALSE(wglMakeCurrent(dc, context));
    EXPECT_TRUE(wglMakeCurrent(NULL, NULL));
}

TEST_F(Win32Wgl, TeardownInTheGamesOrderSucceedsStepByStep) {
    // Each step frees something the next no longer needs: the context is released before it is
    // deleted, and the class goes last because a class with a living window cannot be
    // unregistered. The old dc must then be refused by SwapBuffers.
    EXPECT_TRUE(wglMakeCurrent(NULL, NULL));
    EXPECT_TRUE(wglDeleteContext(context));
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(UnregisterClassA("OpenGL", GetModuleHandleA(NULL)));
    EXPECT_FALSE(SwapBuffers(dc));
}

TEST_F(Win32Wgl, DestroyingTheWindowUnderTheCurrentContextReleasesIt) {
    clear_to(0.2f, 0.2f, 0.2f);
    SwapBuffers(dc);
    ASSERT_TRUE(DestroyWindow(window));
    // Losing the window only makes the context not current. The context itself lives on, which is
    // why deleting it below still succeeds.
    EXPECT_EQ(glGetString(GL_VERSION), (const GLubyte *)NULL);
    EXPECT_NE(w32_frame_pixels(NULL, NULL), (const unsigned char *)NULL) << "the last frame is kept";
    EXPECT_TRUE(wglDeleteContext(context));
}
