// The message queue: order, filters, WM_QUIT, dispatch to the class's procedure and the default procedure.
#include <gtest/gtest.h>

#include "win32.h"
#include "win32_testing.h"

#include <vector>

// Messages are posted by hand, taken out with PeekMessageA and sometimes passed to
// DispatchMessageA, which calls the window's class procedure. That procedure, recording_proc,
// appends what it receives to `seen`, so a test can tell what was delivered from what was merely
// queued. Posting and peeking leave `seen` alone; dispatching and destroying a window can add to
// it. Both statics outlive a test, so SetUp puts them back to their starting values.
typedef struct {
    HWND hwnd;
    UINT msg;
    WPARAM wparam;
    LPARAM lparam;
} SEEN;

// This has file scope because a window procedure is a plain function and has no access to the
// fixture object.
static std::vector<SEEN> seen;
static LRESULT answer_to_command = 0;

static LRESULT CALLBACK recording_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // The message is recorded before it is handled, so anything the default procedure sends in
    // turn comes later in the list.
    seen.push_back({hwnd, msg, wparam, lparam});
    if (msg == WM_COMMAND) return answer_to_command;
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

class Win32Queue : public ::testing::Test {
protected:
    HWND window = NULL;
    void SetUp() override {
        w32_set_headless(1);
        w32_reset();
        seen.clear();
        answer_to_command = 0;
        WNDCLASSA wc = {};
        wc.lpfnWndProc = recording_proc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "Jono";
        ASSERT_NE(RegisterClassA(&wc), 0);
        window = CreateWindowExA(0, "Jono", "jono", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, NULL, NULL,
                                 wc.hInstance, NULL);
        ASSERT_NE(window, (HWND)NULL);
        // The list is cleared a second time so that messages sent during window creation do not
        // count in the tests.
        seen.clear();
    }
    void TearDown() override { w32_reset(); }
};

TEST_F(Win32Queue, MessagesComeOutInTheOrderTheyWentIn) {
    // Two mouse moves in a row check that neighbours of the same kind are not merged. The index
    // goes into both parameters to tell them apart: the second move carries 2 and 102.
    const UINT posted[] = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_MOUSEMOVE, WM_LBUTTONUP, WM_KEYUP, WM_COMMAND};
    for (unsigned i = 0; i < sizeof posted / sizeof posted[0]; i++) {
        w32_post_message(window, posted[i], i, (LPARAM)(100 + i));
    }
    MSG msg;
    for (unsigned i = 0; i < sizeof posted / sizeof posted[0]; i++) {
        ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) << i;
        EXPECT_EQ(msg.hwnd, window);
        EXPECT_EQ(msg.message, posted[i]);
        EXPECT_EQ(msg.wParam, (WPARAM)i);
        EXPECT_EQ(msg.lParam, (LPARAM)(100 + i));
    }
    EXPECT_FALSE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
}

TEST_F(Win32Queue, PeekWithoutRemoveLeavesTheMessage) {
    w32_post_message(window, WM_KEYUP, VK_SPACE, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE));
    // The same message is still there to be taken, and the last peek finds nothing, so looking at
    // it neither removed nor copied it.
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, (WPARAM)VK_SPACE);
    EXPECT_FALSE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
}

TEST_F(Win32Queue, FiltersPickMatchingMessagesAndLeaveTheRest) {
    w32_post_message(window, WM_KEYUP, VK_SPACE, 0);
    w32_post_message(window, WM_LBUTTONDOWN, 0, 0);
    MSG msg;
    // The key message is older but lies outside the range from WM_MOUSEMOVE to WM_MBUTTONUP, so it
    // is passed over and stays queued. A range of 0 to 0, as below, means no limit on the message.
    ASSERT_TRUE(PeekMessageA(&msg, NULL, WM_MOUSEMOVE, WM_MBUTTONUP, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_LBUTTONDOWN);
    HWND other = (HWND)(uintptr_t)0x1234;
    EXPECT_FALSE(PeekMessageA(&msg, other, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_KEYUP);
}

TEST_F(Win32Queue, PostQuitMessageGivesWmQuitWithTheExitCodeAfterPostedMessages) {
    // The quit request is made first but comes out last: WM_QUIT waits until the posted messages
    // are gone. It belongs to no window, carries the exit code in wParam and is handed out once.
    PostQuitMessage(42);
    w32_post_message(window, WM_LBUTTONUP, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_LBUTTONUP);
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    EXPECT_EQ(msg.hwnd, (HWND)NULL);
    EXPECT_EQ((int)msg.wParam, 42);
    EXPECT_FALSE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
}

TEST_F(Win32Queue, WmQuitIsNotHandedOutForOneWindow) {
    PostQuitMessage(0);
    MSG msg;
    // A peek limited to one window must not consume the pending quit, since the unlimited peek
    // after it still has to find it.
    EXPECT_FALSE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
}

TEST_F(Win32Queue, DispatchReachesTheClassProcedureAndReturnsItsResult) {
    answer_to_command = 77;
    w32_post_message(window, WM_COMMAND, 101, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    // WM_COMMAND is no key message, so there is nothing to translate.
    EXPECT_TRUE(TranslateMessage(&msg) == FALSE);
    EXPECT_EQ(DispatchMessageA(&msg), 77);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].hwnd, window);
    EXPECT_EQ(seen[0].msg, (UINT)WM_COMMAND);
    EXPECT_EQ(seen[0].wparam, (WPARAM)101);
}

TEST_F(Win32Queue, DispatchOfWmQuitOrAStaleWindowReachesNoProcedure) {
    MSG quit = {NULL, WM_QUIT, 0, 0, 0, {0, 0}};
    EXPECT_EQ(DispatchMessageA(&quit), 0);
    MSG stale = {window, WM_COMMAND, 101, 0, 0, {0, 0}};
    ASSERT_TRUE(DestroyWindow(window));
    // Destroying the window has just recorded a WM_DESTROY. Without this clear the list would not
    // be empty, whatever the stale dispatch did.
    seen.clear();
    EXPECT_EQ(DispatchMessageA(&stale), 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(DispatchMessageA(NULL), 0);
}

TEST_F(Win32Queue, DestroyingAWindowSendsWmDestroyAndDropsItsQueuedMessages) {
    w32_post_message(window, WM_LBUTTONDOWN, 0, 0);
    w32_post_message(NULL, WM_COMMAND, 1, 0);
    ASSERT_TRUE(DestroyWindow(window));
    // Exactly one record shows that the queued button press was dropped and not delivered on the
    // way out. The message posted to no window survives and is taken out below.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].msg, (UINT)WM_DESTROY);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, (HWND)NULL);
    EXPECT_FALSE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_FALSE(DestroyWindow(window));
}

struct DefaultCase {
    UINT msg;
    WPARAM wparam;
    // 1 or 0, used directly as the number of messages that should reach the procedure afterwards.
    int window_remains;
};

// The default procedure answers 0; a close request destroys the window, as it does on Windows.
TEST_F(Win32Queue, DefaultProcedureAnswersZeroAndClosesOnlyOnRequest) {
    const DefaultCase cases[] = {
        {WM_MOUSEMOVE, 0, 1},   {WM_KEYDOWN, VK_SPACE, 1},
        {WM_MBUTTONDOWN, 0, 1}, {WM_SYSCOMMAND, SC_SCREENSAVE, 1},
        {WM_CLOSE, 0, 0},       {WM_SYSCOMMAND, SC_CLOSE, 0},
    };
    for (const DefaultCase &c : cases) {
        // Some cases destroy the window, so every case starts again with a new one.
        SetUp();
        EXPECT_EQ(DefWindowProcA(window, c.msg, c.wparam, 0), 0) << c.msg;
        // The probe for a living window: a WM_COMMAND dispatched to it is recorded once if the
        // window exists and not at all if it is gone. The list is cleared first because closing
        // records a WM_DESTROY.
        MSG msg = {window, WM_COMMAND, 1, 0, 0, {0, 0}};
        seen.clear();
        DispatchMessageA(&msg);
        EXPECT_EQ(seen.size(), (size_t)c.window_remains) << c.msg << " " << c.wparam;
    }
}
