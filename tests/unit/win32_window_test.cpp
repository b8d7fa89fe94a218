// Classes and headless windows: registration rules, the frame model, creation and show messages, handles.
#include <gtest/gtest.h>

#include "resources.h"
#include "win32.h"
#include "win32_testing.h"

#include <vector>

// Creates headless windows and checks what the window functions return and which messages they
// send. The window procedure stores the messages it gets in the shared list below, and the tests
// read that list after each call. SetUp empties the list and fills in a class description but does
// not register it, so a test can alter the description first and must register it before creating
// a window. Classes, windows and focus live in the library's global state, which is reset before
// and after each test.
static std::vector<MSG> sent;
static int min_size_asked_before_create;  // WM_GETMINMAXINFO is kept apart: creation asks it first

// Records a message and then hands it to the default procedure, whose answer lets WM_CREATE
// succeed. WM_GETMINMAXINFO is answered here and kept out of the list, so tests can count exact
// list sizes.
static LRESULT CALLBACK keeping_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    MSG m = {hwnd, msg, wparam, lparam, 0, {0, 0}};
    if (msg == WM_GETMINMAXINFO) {
        // Adds 1 only while the list is still empty, so a request that comes after WM_CREATE does
        // not count.
        min_size_asked_before_create += sent.empty();
        return 0;
    }
    sent.push_back(m);
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// An answer of -1 to WM_CREATE tells CreateWindowExA to give the window up and return NULL.
static LRESULT CALLBACK refusing_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return msg == WM_CREATE ? -1 : DefWindowProcA(hwnd, msg, wparam, lparam);
}

class Win32Window : public ::testing::Test {
protected:
    HINSTANCE instance = NULL;
    WNDCLASSA wc = {};
    void SetUp() override {
        w32_set_headless(1);
        w32_reset();
        sent.clear();
        min_size_asked_before_create = 0;
        instance = GetModuleHandleA(NULL);
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
        wc.lpfnWndProc = keeping_proc;
        wc.hInstance = instance;
        wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_QUINDO));
        wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
        wc.lpszMenuName = "VALIKKO";
        wc.lpszClassName = "OpenGL";
    }
    void TearDown() override { w32_reset(); }
    // Finds the class by its name, so it returns NULL until the test has registered wc. The width
    // and height are those of the whole window, frame included.
    HWND create(int width, int height, DWORD style = WS_OVERLAPPEDWINDOW) {
        return CreateWindowExA(WS_EX_APPWINDOW, "OpenGL", "QUINDO", style, 10, 20, width, height, NULL, NULL,
                               instance, NULL);
    }
};

TEST_F(Win32Window, ClassRegisteredTwiceFailsUntilUnregistered) {
    ASSERT_NE(RegisterClassA(&wc), 0);
    EXPECT_EQ(RegisterClassA(&wc), 0);
    WNDCLASSA other_case = wc;
    // Class names are compared without regard to case: OPENGL collides with OpenGL, and opengl
    // below removes it.
    other_case.lpszClassName = "OPENGL";
    EXPECT_EQ(RegisterClassA(&other_case), 0);
    EXPECT_TRUE(UnregisterClassA("opengl", instance));
    EXPECT_FALSE(UnregisterClassA("OpenGL", instance));
    EXPECT_NE(RegisterClassA(&wc), 0);
}

TEST_F(Win32Window, ClassesWithoutProcedureOrNameAreRefused) {
    // Each copy spoils a single field of a valid class, so a refusal can only come from that
    // field.
    WNDCLASSA no_proc = wc;
    no_proc.lpfnWndProc = NULL;
    WNDCLASSA no_name = wc;
    no_name.lpszClassName = NULL;
    WNDCLASSA empty_name = wc;
    empty_name.lpszClassName = "";
    EXPECT_EQ(RegisterClassA(&no_proc), 0);
    EXPECT_EQ(RegisterClassA(&no_name), 0);
    EXPECT_EQ(RegisterClassA(&empty_name), 0);
    EXPECT_EQ(RegisterClassA(NULL), 0);
}

TEST_F(Win32Window, ClassWithAWindowStaysRegistered) {
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND h = create(300, 200);
    ASSERT_NE(h, (HWND)NULL);
    EXPECT_FALSE(UnregisterClassA("OpenGL", instance));
    EXPECT_TRUE(DestroyWindow(h));
    EXPECT_TRUE(UnregisterClassA("OpenGL", instance));
}

TEST_F(Win32Window, StockAndProgramResourcesLoad) {
    EXPECT_NE(instance, (HINSTANCE)NULL);
    EXPECT_EQ(GetModuleHandleA("muu.dll"), (HINSTANCE)NULL);
    EXPECT_NE(wc.hIcon, (HICON)NULL);
    EXPECT_NE(wc.hCursor, (HCURSOR)NULL);
    EXPECT_NE(LoadIconA(NULL, IDI_APPLICATION), (HICON)NULL);
    EXPECT_EQ(LoadIconA(instance, MAKEINTRESOURCEA(2)), (HICON)NULL);
    EXPECT_EQ(LoadIconA(instance, "KUVAKE"), (HICON)NULL);
    // Stock cursors belong to the NULL instance, as in SetUp; asked of the program itself, the
    // same identifier finds nothing.
    EXPECT_EQ(LoadCursorA(instance, IDC_ARROW), (HCURSOR)NULL);
}

TEST_F(Win32Window, WindowOfAnUnknownClassOrWithAParentIsNotMade) {
    EXPECT_EQ(create(100, 100), (HWND)NULL);
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND h = create(100, 100);
    ASSERT_NE(h, (HWND)NULL);
    EXPECT_EQ(CreateWindowExA(0, "OpenGL", "lapsi", 0, 0, 0, 10, 10, h, NULL, instance, NULL), (HWND)NULL);
    // There is no parent this time, but the instance is NULL while the class was registered under
    // the program's own.
    EXPECT_EQ(CreateWindowExA(0, "OpenGL", "", 0, 0, 0, 10, 10, NULL, NULL, NULL, NULL), (HWND)NULL);
}

TEST_F(Win32Window, FrameModelGrowsTheClientRectangleByTheStyle) {
    struct Case {
        DWORD style;
        BOOL menu;
        RECT grown;
    };
    // The client area is 100..900 by 100..700. The overlapped style adds 4 on each side and 23 on
    // top (4 of frame and 19 of caption), and a menu 25 more: 100 - 23 - 25 = 52. A bare caption
    // has a border of 1, so its top is 100 - 1 - 19 = 80.
    const Case cases[] = {
        {WS_POPUP, FALSE, {100, 100, 900, 700}},
        {WS_OVERLAPPEDWINDOW, FALSE, {96, 77, 904, 704}},
        {WS_OVERLAPPEDWINDOW, TRUE, {96, 52, 904, 704}},
        {WS_CAPTION, FALSE, {99, 80, 901, 701}},
    };
    for (const Case &c : cases) {
        RECT r = {100, 100, 900, 700};
        ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, c.menu, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE));
        EXPECT_EQ(r.left, c.grown.left) << c.style;
        EXPECT_EQ(r.top, c.grown.top) << c.style;
        EXPECT_EQ(r.right, c.grown.right) << c.style;
        EXPECT_EQ(r.bottom, c.grown.bottom) << c.style;
    }
    EXPECT_FALSE(AdjustWindowRectEx(NULL, WS_POPUP, FALSE, 0));
}

// Grown without the menu, the window's client area loses the menu bar's height, as on Windows.
TEST_F(Win32Window, CreationSendsWmCreateAndFirstShowSendsTheClientSize) {
    struct Case {
        const char *menu;
        int client_height;
    };
    const Case cases[] = {{"VALIKKO", 600 - 25}, {NULL, 600}};
    for (const Case &c : cases) {
        // Each pass needs a fresh state, or the class would still be registered and the list would
        // hold old messages. It also puts VALIKKO back, so the menu name is set after it.
        SetUp();
        wc.lpszMenuName = c.menu;
        ASSERT_NE(RegisterClassA(&wc), 0);
        RECT r = {112, 84, 912, 684};
        // The 800 by 600 client area grows to 808 by 627. With a menu, the window's own frame
        // takes 25 more than was added here, which leaves 575.
        AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
        HWND h =
            CreateWindowExA(0, "OpenGL", "QUINDO", WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                            r.left, r.top, r.right - r.left, r.bottom - r.top, NULL, NULL, instance, NULL);
        ASSERT_NE(h, (HWND)NULL);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].message, (UINT)WM_CREATE);
        EXPECT_EQ(min_size_asked_before_create, 1);
        // ShowWindow returns whether the window was visible before, so the first call gives FALSE
        // and the second TRUE, and only the first sends WM_SIZE.
        EXPECT_FALSE(ShowWindow(h, SW_SHOW));
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1].message, (UINT)WM_SIZE);
        EXPECT_EQ(LOWORD(sent[1].lParam), 800);
        EXPECT_EQ(HIWORD(sent[1].lParam), c.client_height);
        EXPECT_TRUE(ShowWindow(h, SW_SHOW));
        EXPECT_EQ(sent.size(), 2u);
        MSG m;
        EXPECT_FALSE(PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) << "a headless window queues nothing";
    }
}

TEST_F(Win32Window, WindowThatRefusesCreationIsNotMade) {
    wc.lpfnWndProc = refusing_proc;
    ASSERT_NE(RegisterClassA(&wc), 0);
    EXPECT_EQ(create(100, 100), (HWND)NULL);
    EXPECT_TRUE(UnregisterClassA("OpenGL", instance)) << "no window of the class is left";
}

TEST_F(Win32Window, HandlesOfDestroyedWindowsAreNeverReused) {
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND first = create(100, 100);
    HDC first_dc = GetDC(first);
    ASSERT_TRUE(DestroyWindow(first));
    // Created right after the first is destroyed, when a freed handle would be the likeliest to
    // come back and let old handles reach the new window.
    HWND second = create(100, 100);
    EXPECT_NE(second, first);
    EXPECT_NE(GetDC(second), first_dc);
    EXPECT_EQ(ReleaseDC(first, first_dc), 0);
    EXPECT_FALSE(ShowWindow(first, SW_SHOW));
    EXPECT_FALSE(SetForegroundWindow(first));
}

TEST_F(Win32Window, DeviceContextBelongsToItsWindow) {
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND a = create(100, 100);
    HWND b = create(100, 100);
    HDC dc_a = GetDC(a);
    ASSERT_NE(dc_a, (HDC)NULL);
    EXPECT_EQ(GetDC(a), dc_a) << "a window has one device context of its own";
    EXPECT_EQ(ReleaseDC(b, dc_a), 0);
    EXPECT_EQ(ReleaseDC(a, dc_a), 1);
    // On Windows a NULL window means the whole screen; here it has no device context.
    EXPECT_EQ(GetDC(NULL), (HDC)NULL);
}

TEST_F(Win32Window, FocusReportsTheWindowThatHadIt) {
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND a = create(100, 100);
    HWND b = create(100, 100);
    EXPECT_EQ(SetFocus(a), (HWND)NULL);
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_TRUE(SetForegroundWindow(b));
    // Destroying the focused window must clear the focus, or the next call would return the handle
    // of a window that is gone.
    DestroyWindow(b);
    EXPECT_EQ(SetFocus(a), (HWND)NULL);
}
