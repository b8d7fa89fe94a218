// The cursor counter and visibility, the virtual pointer, screen metrics and the display mode, headless.
#include <gtest/gtest.h>

#include "win32.h"
#include "win32_testing.h"

class Win32Cursor : public ::testing::Test {
protected:
    void SetUp() override {
        w32_set_headless(1);
        w32_reset();
    }
    void TearDown() override { w32_reset(); }
};

TEST_F(Win32Cursor, CounterGoesDownAndUpAndTheCursorShowsWhileItIsNotNegative) {
    struct Step {
        BOOL show;
        int counter;
        int visible;
    };
    // Hiding twice takes two shows to undo: -1, -2, -1, 0. The last hide goes from 1 to 0 and
    // leaves the cursor visible.
    const Step steps[] = {{FALSE, -1, 0}, {FALSE, -2, 0}, {TRUE, -1, 0},
                          {TRUE, 0, 1},   {TRUE, 1, 1},   {FALSE, 0, 1}};
    EXPECT_EQ(w32_cursor_counter(), 0);
    EXPECT_TRUE(w32_cursor_visible());
    for (const Step &s : steps) {
        EXPECT_EQ(ShowCursor(s.show), s.counter);
        EXPECT_EQ(w32_cursor_counter(), s.counter);
        EXPECT_EQ(w32_cursor_visible(), s.visible) << s.counter;
    }
    w32_reset();
    EXPECT_EQ(w32_cursor_counter(), 0);
}

TEST_F(Win32Cursor, PointerGoesWhereItIsPutAndStaysOnTheScreen) {
    w32_set_screen_size(800, 600);
    struct Case {
        int x, y, seen_x, seen_y;
    };
    // Positions are clamped, not refused: at 800 by 600 the last pixel is (799, 599), so (900,
    // 700) ends there and SetCursorPos still returns TRUE.
    const Case cases[] = {{400, 300, 400, 300}, {0, 0, 0, 0}, {-5, 10, 0, 10}, {900, 700, 799, 599}};
    for (const Case &c : cases) {
        EXPECT_TRUE(SetCursorPos(c.x, c.y));
        // Starts outside the range of valid positions, so a call that wrote nothing would be
        // noticed.
        POINT p = {-1, -1};
        ASSERT_TRUE(GetCursorPos(&p));
        EXPECT_EQ(p.x, c.seen_x);
        EXPECT_EQ(p.y, c.seen_y);
    }
    EXPECT_FALSE(GetCursorPos(NULL));
}

TEST_F(Win32Cursor, ScreenSizeIsTheHeadlessScreen) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    w32_set_screen_size(1280, 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(99), 0);
}

// A request succeeds only if it matches the current screen size; 800 by 600 on a 1024 by 768
// screen is refused. NULL, which asks for the default mode, succeeds.
TEST_F(Win32Cursor, DisplayModeIsNeverSwitched) {
    w32_set_screen_size(1024, 768);
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmBitsPerPel = 16;
    mode.dmPelsWidth = 800;
    mode.dmPelsHeight = 600;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_FAILED);
    mode.dmPelsWidth = 1024;
    mode.dmPelsHeight = 768;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(ChangeDisplaySettingsA(NULL, 0), DISP_CHANGE_SUCCESSFUL);
}
