// Every call that can fail on Windows fails here on demand, the Win32 way, once; the log names the calls.
#include <gtest/gtest.h>

#include "win32.h"
#include "win32_testing.h"

// Makes Win32 and WGL calls fail on request and checks that they recover. The fixture builds a
// window with a DC, pixel format and current context, and each row of failure_cases pairs an
// injectable call with a try_ function that performs it and returns nonzero on success. The
// parameterised tests arm failures with w32_fail_next and run the attempt until it works again.
// Further tests check that the table is complete and that the log keeps names in order.
static LRESULT CALLBACK quiet_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// clang-format off
static const PIXELFORMATDESCRIPTOR pfd = {
    40, 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 16, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 16, 0, 0, PFD_MAIN_PLANE, 0, 0, 0, 0};
// clang-format on

// What the calls under test need: a class, a window with its DC and pixel format, a context.
static HINSTANCE instance;
static HWND window;
static HDC dc;
static HGLRC context;
// Has a name of its own, so registering and unregistering it does not disturb the class the main
// window uses.
static WNDCLASSA spare_class;

// A second window of the class registered in SetUp, so destroying it leaves window, dc and context
// usable.
static HWND spare_window(void) {
    return CreateWindowExA(0, "OpenGL", "toinen", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, NULL, NULL, instance,
                           NULL);
}

static int try_register(void) {
    ATOM a = RegisterClassA(&spare_class);
    // Undone at once, since a name that is still registered could not be registered by the next
    // attempt.
    if (a) UnregisterClassA("Kokeilu", instance);
    return a != 0;
}
static int try_unregister(void) {
    // The result is ignored on purpose: after a failed unregister the class is still there, this
    // call is refused, and the next line then removes the old registration.
    RegisterClassA(&spare_class);
    return UnregisterClassA("Kokeilu", instance);
}
static int try_display(void) {
    return ChangeDisplaySettingsA(NULL, 0) == DISP_CHANGE_SUCCESSFUL;
}
static int try_create(void) {
    HWND h = spare_window();
    if (h) DestroyWindow(h);
    return h != NULL;
}
// A window or context whose destruction failed is tried again by the next attempt.
static HWND undestroyed_window;
static HGLRC undeleted_context;

static int try_destroy(void) {
    // Creates a window only if none is left over, so after two armed failures the third attempt
    // destroys the same one.
    if (!undestroyed_window) undestroyed_window = spare_window();
    BOOL ok = DestroyWindow(undestroyed_window);
    if (ok) undestroyed_window = NULL;
    return ok;
}
static int try_get_dc(void) {
    // Repeated calls for this window must return the handle SetUp got; a failure gives NULL, which
    // SetUp has ruled out for dc.
    return GetDC(window) == dc;
}
static int try_release_dc(void) {
    // Takes its own reference first, so that the release is paired with it and not with the GetDC
    // in SetUp.
    GetDC(window);
    return ReleaseDC(window, dc) == 1;
}
static int try_choose(void) {
    // Format indices start at 1, and 0 means failure.
    return ChoosePixelFormat(dc, &pfd) > 0;
}
static int try_set(void) {
    // SetUp has already set a format on dc, so this relies on setting one again being accepted.
    return SetPixelFormat(dc, 1, &pfd);
}
static int try_create_context(void) {
    HGLRC r = wglCreateContext(dc);
    if (r) wglDeleteContext(r);
    return r != NULL;
}
static int try_make_current(void) {
    return wglMakeCurrent(dc, context);
}
static int try_delete_context(void) {
    // Kept separate from context, which must stay current for the other calls.
    if (!undeleted_context) undeleted_context = wglCreateContext(dc);
    BOOL ok = wglDeleteContext(undeleted_context);
    if (ok) undeleted_context = NULL;
    return ok;
}
static int try_swap(void) {
    return SwapBuffers(dc);
}

// name must match the log entry and also serves as the test's name, so it may hold only letters,
// digits and underscores. attempt must be repeatable and make the call under test once; a second
// call would use up another armed failure.
struct FailureCase {
    W32_CALL call;
    const char *name;
    int (*attempt)(void);
};

static const FailureCase failure_cases[] = {
    {W32_REGISTERCLASS, "RegisterClassA", try_register},
    {W32_UNREGISTERCLASS, "UnregisterClassA", try_unregister},
    {W32_CHANGEDISPLAYSETTINGS, "ChangeDisplaySettingsA", try_display},
    {W32_CREATEWINDOW, "CreateWindowExA", try_create},
    {W32_DESTROYWINDOW, "DestroyWindow", try_destroy},
    {W32_GETDC, "GetDC", try_get_dc},
    {W32_RELEASEDC, "ReleaseDC", try_release_dc},
    {W32_CHOOSEPIXELFORMAT, "ChoosePixelFormat", try_choose},
    {W32_SETPIXELFORMAT, "SetPixelFormat", try_set},
    {W32_WGLCREATECONTEXT, "wglCreateContext", try_create_context},
    {W32_WGLMAKECURRENT, "wglMakeCurrent", try_make_current},
    {W32_WGLDELETECONTEXT, "wglDeleteContext", try_delete_context},
    {W32_SWAPBUFFERS, "SwapBuffers", try_swap},
};

class Win32Failures : public ::testing::TestWithParam<FailureCase> {
protected:
    void SetUp() override {
        w32_set_headless(1);
        w32_reset();
        // These statics outlive a test; a handle from before the reset would otherwise be reused
        // by the next attempt.
        undestroyed_window = NULL;
        undeleted_context = NULL;
        instance = GetModuleHandleA(NULL);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = quiet_proc;
        wc.hInstance = instance;
        wc.lpszClassName = "OpenGL";
        ASSERT_NE(RegisterClassA(&wc), 0);
        // Copied after the registration, so the spare class differs only in its name.
        spare_class = wc;
        spare_class.lpszClassName = "Kokeilu";
        window = CreateWindowExA(0, "OpenGL", "QUINDO", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, NULL, NULL,
                                 instance, NULL);
        ASSERT_NE(window, (HWND)NULL);
        dc = GetDC(window);
        ASSERT_NE(dc, (HDC)NULL);
        // A DC needs its pixel format before wglCreateContext can make a context for it.
        ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd));
        context = wglCreateContext(dc);
        ASSERT_NE(context, (HGLRC)NULL);
        ASSERT_TRUE(wglMakeCurrent(dc, context));
    }
    void TearDown() override { w32_reset(); }
};

TEST_P(Win32Failures, FailsOnceWhenArmedThenSucceedsAgain) {
    const FailureCase &c = GetParam();
    // Taken after SetUp, which has already made many of these calls itself.
    int calls_before = w32_call_count(c.call);
    EXPECT_TRUE(c.attempt()) << "works unarmed";
    w32_fail_next(c.call);
    EXPECT_FALSE(c.attempt()) << "fails when armed";
    EXPECT_TRUE(c.attempt()) << "works again";
    // The armed attempt counts too: works, fails, works makes 3.
    EXPECT_GE(w32_call_count(c.call), calls_before + 3);
    EXPECT_GE(w32_log_find(c.name, 0), 0);
}

// Arming adds up instead of setting a flag: two requests fail two calls, and the third goes
// through.
TEST_P(Win32Failures, TwoArmedFailuresFailTwoCalls) {
    const FailureCase &c = GetParam();
    w32_fail_next(c.call);
    w32_fail_next(c.call);
    EXPECT_FALSE(c.attempt());
    EXPECT_FALSE(c.attempt());
    EXPECT_TRUE(c.attempt());
}

static std::string case_name(const ::testing::TestParamInfo<FailureCase> &p) {
    return p.param.name;
}

INSTANTIATE_TEST_SUITE_P(EveryCall, Win32Failures, ::testing::ValuesIn(failure_cases), case_name);

TEST(Win32FailureTable, CoversEveryInjectableCall) {
    int seen[W32_CALL_COUNT] = {0};
    for (const FailureCase &c : failure_cases) seen[c.call]++;
    // 0 means a call without a row, 2 a duplicate. A new W32_CALL value needs a row in
    // failure_cases to pass.
    for (int i = 0; i < W32_CALL_COUNT; i++) EXPECT_EQ(seen[i], 1) << i;
}

TEST(Win32CallLog, RecordsCallsByNameInOrderAndResetClearsIt) {
    w32_set_headless(1);
    w32_reset();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = quiet_proc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "OpenGL";
    RegisterClassA(&wc);
    HWND h = CreateWindowExA(0, "OpenGL", "", 0, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
    DestroyWindow(h);
    UnregisterClassA("OpenGL", wc.hInstance);
    int reg = w32_log_find("RegisterClassA", 0);
    // Each search starts from the previous hit, so the rising indices prove the order; other
    // entries may lie between them.
    int create = w32_log_find("CreateWindowExA", reg);
    int destroy = w32_log_find("DestroyWindow", create);
    int unreg = w32_log_find("UnregisterClassA", destroy);
    EXPECT_GE(reg, 0);
    EXPECT_GT(create, reg);
    EXPECT_GT(destroy, create);
    EXPECT_GT(unreg, destroy);
    EXPECT_STREQ(w32_log_entry(unreg), "UnregisterClassA");
    EXPECT_EQ(w32_log_find("RegisterClassA", reg + 1), -1);
    // An index equal to the count is one past the last entry and gives NULL.
    EXPECT_EQ(w32_log_entry(w32_log_count()), (const char *)NULL);
    EXPECT_EQ(w32_call_count(W32_CREATEWINDOW), 1);
    w32_reset();
    EXPECT_EQ(w32_log_count(), 0);
    EXPECT_EQ(w32_call_count(W32_CREATEWINDOW), 0);
}
