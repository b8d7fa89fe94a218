// The menu of a headless window through the Win32 calls: handles, check marks and radio marks.
#include <gtest/gtest.h>

#include "resources.h"
#include "win32.h"
#include "win32_testing.h"

// These tests drive the menu calls against a real window handle, since a menu exists here only as
// part of a window whose class names it. SetUp registers a class with the menu "VALIKKO", creates
// the window, then takes the bar from GetMenu and the four popups from GetSubMenu by position. The
// tests change items through one handle and often read them through another, by command or by
// position, to show that both reach the same item. The handles die with the window, so a test that
// destroys it must do so last.
#define NOT_FOUND ((DWORD)-1)

class Win32Menu : public ::testing::Test {
protected:
    HWND window = NULL;
    HMENU bar = NULL, game = NULL, players = NULL, options = NULL, help = NULL;
    void SetUp() override {
        w32_set_headless(1);
        w32_reset();
        HINSTANCE instance = GetModuleHandleA(NULL);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.lpszMenuName = "VALIKKO";
        wc.lpszClassName = "OpenGL";
        ASSERT_NE(RegisterClassA(&wc), 0);
        window = CreateWindowExA(0, "OpenGL", "QUINDO", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, NULL, NULL,
                                 instance, NULL);
        ASSERT_NE(window, (HWND)NULL);
        bar = GetMenu(window);
        game = GetSubMenu(bar, 0);
        players = GetSubMenu(bar, 1);
        options = GetSubMenu(bar, 2);
        help = GetSubMenu(bar, 3);
    }
    void TearDown() override { w32_reset(); }
    // The mark of an item, read back the Windows way: setting it to what it was returns what it was.
    DWORD mark(HMENU menu, UINT item, UINT by = MF_BYCOMMAND) {
        DWORD before = CheckMenuItem(menu, item, by | MF_UNCHECKED);
        if (before != NOT_FOUND) CheckMenuItem(menu, item, by | before);
        return before;
    }
};

TEST_F(Win32Menu, HandlesOfTheMenuBarAndItsFourPopups) {
    ASSERT_NE(bar, (HMENU)NULL);
    EXPECT_NE(game, (HMENU)NULL);
    EXPECT_NE(players, (HMENU)NULL);
    EXPECT_NE(help, (HMENU)NULL);
    EXPECT_NE(game, players);
    EXPECT_NE(players, options);
    EXPECT_NE(options, help);
    EXPECT_EQ(GetMenu(window), bar);
    // The popups sit at positions 0 to 3, so 4 is the first index past the end and -1 the one
    // before the start.
    EXPECT_EQ(GetSubMenu(bar, 4), (HMENU)NULL);
    EXPECT_EQ(GetSubMenu(bar, -1), (HMENU)NULL);
    EXPECT_EQ(GetSubMenu(players, 0), (HMENU)NULL) << "a popup's items are commands";
    EXPECT_EQ(GetMenu(NULL), (HMENU)NULL);
    EXPECT_EQ(GetMenu((HWND)(uintptr_t)0x1234), (HMENU)NULL);
    EXPECT_EQ(CheckMenuItem(NULL, IDM_EASY, MF_CHECKED), NOT_FOUND);
    // This comes after the other checks because it ends the life of the handles. `bar` still holds
    // its old non-null value afterwards, which is what the next call tries out.
    DestroyWindow(window);
    EXPECT_EQ(CheckMenuItem(bar, IDM_EASY, MF_CHECKED), NOT_FOUND) << "the handle went with its window";
}

TEST_F(Win32Menu, MarksAtStartAreThoseOfTheResource) {
    const struct {
        UINT id;
        DWORD mark;
    } items[] = {{IDM_2_PLAYERS, MF_UNCHECKED},
                 {IDM_3_PLAYERS, MF_CHECKED},
                 {IDM_4_PLAYERS, MF_UNCHECKED},
                 {IDM_EXIT, MF_UNCHECKED},
                 {IDM_COMPUTER_SEAT_1, MF_UNCHECKED},
                 {IDM_COMPUTER_SEAT_4, MF_UNCHECKED},
                 {IDM_EASY, MF_UNCHECKED},
                 {IDM_MEDIUM, MF_CHECKED},
                 {IDM_HARD, MF_UNCHECKED},
                 {IDM_AIM_GUIDE, MF_CHECKED},
                 {IDM_PAUSE, MF_UNCHECKED},
                 {IDM_SOUND, MF_CHECKED},
                 {IDM_ABOUT, MF_UNCHECKED}};
    // Searching from the bar reaches the items of all popups, so one handle serves the whole
    // table. As mark() puts back what it found, reading one item does not disturb the next.
    for (const auto &item : items) EXPECT_EQ(mark(bar, item.id), item.mark) << item.id;
}

// By command a menu bar finds the items of its popups, a popup only its own; by position each counts
// its own items, the separator included.
TEST_F(Win32Menu, CheckMenuItemReturnsThePreviousMarkOrMinusOne) {
    // Players holds four seats, a separator and three levels, so position 5 is Easy, 6 is Medium
    // (checked at the start) and 8 is past the end. Help has positions 0 to 2. Id 0 must not be
    // found by command, even though separators carry that id in the resource.
    const struct {
        HMENU *menu;
        UINT item, by;
        DWORD first;  // what checking it returns; NOT_FOUND for no such item
    } cases[] = {
        {&bar, IDM_COMPUTER_SEAT_2, MF_BYCOMMAND, MF_UNCHECKED},
        {&players, IDM_COMPUTER_SEAT_3, MF_BYCOMMAND, MF_UNCHECKED},
        {&game, IDM_COMPUTER_SEAT_3, MF_BYCOMMAND, NOT_FOUND},
        {&bar, 999, MF_BYCOMMAND, NOT_FOUND},
        {&bar, 0, MF_BYCOMMAND, NOT_FOUND},
        {&players, 5, MF_BYPOSITION, MF_UNCHECKED},
        {&players, 6, MF_BYPOSITION, MF_CHECKED},
        {&players, 8, MF_BYPOSITION, NOT_FOUND},
        {&game, 3, MF_BYPOSITION, MF_UNCHECKED},
        {&help, 3, MF_BYPOSITION, NOT_FOUND},
        {&options, 5, MF_BYPOSITION, MF_UNCHECKED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // Four calls walk through both states twice. For Medium, checked at the start, the answers
        // are checked, checked, checked, unchecked: each is the mark before the call, not the one
        // being set. Every item found is left unchecked.
        EXPECT_EQ(CheckMenuItem(*c.menu, c.item, c.by | MF_CHECKED), c.first);
        if (c.first == NOT_FOUND) continue;
        EXPECT_EQ(CheckMenuItem(*c.menu, c.item, c.by | MF_CHECKED), (DWORD)MF_CHECKED);
        EXPECT_EQ(CheckMenuItem(*c.menu, c.item, c.by | MF_UNCHECKED), (DWORD)MF_CHECKED);
        EXPECT_EQ(CheckMenuItem(*c.menu, c.item, c.by | MF_UNCHECKED), (DWORD)MF_UNCHECKED);
    }
    // Seat 2 by position in its popup is the item checked by command through the bar.
    CheckMenuItem(bar, IDM_COMPUTER_SEAT_2, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_EQ(mark(players, 1, MF_BYPOSITION), (DWORD)MF_CHECKED);
    EXPECT_EQ(mark(players, 0, MF_BYPOSITION), (DWORD)MF_UNCHECKED);
}

TEST_F(Win32Menu, CheckMenuRadioItemMarksOneOfTheRun) {
    // Medium carries the mark at the start, so this call has to move it to Hard. The three reads
    // cover the whole run, showing that exactly one item in it is marked.
    EXPECT_TRUE(CheckMenuRadioItem(bar, IDM_EASY, IDM_HARD, IDM_HARD, MF_BYCOMMAND));
    EXPECT_EQ(mark(bar, IDM_EASY), (DWORD)MF_UNCHECKED);
    EXPECT_EQ(mark(bar, IDM_MEDIUM), (DWORD)MF_UNCHECKED);
    EXPECT_EQ(mark(bar, IDM_HARD), (DWORD)MF_CHECKED);
    // The same run by position: 5 to 7 are Easy, Medium and Hard. The marks are then read by
    // command through the bar, so the two ways of addressing must agree.
    EXPECT_TRUE(CheckMenuRadioItem(players, 5, 7, 5, MF_BYPOSITION));
    EXPECT_EQ(mark(bar, IDM_EASY), (DWORD)MF_CHECKED);
    EXPECT_EQ(mark(bar, IDM_HARD), (DWORD)MF_UNCHECKED);
    // Outside the run, in another popup, or not there at all: nothing changes.
    const struct {
        HMENU *menu;
        UINT first, last, check, by;
    } refused[] = {
        {&bar, IDM_EASY, IDM_MEDIUM, IDM_HARD, MF_BYCOMMAND},
        {&bar, IDM_EXIT, IDM_HARD, IDM_HARD, MF_BYCOMMAND},
        {&bar, IDM_EASY, IDM_HARD, 999, MF_BYCOMMAND},
        {&game, IDM_EASY, IDM_HARD, IDM_HARD, MF_BYCOMMAND},
        {&players, 5, 9, 6, MF_BYPOSITION},
    };
    // Easy was marked just above and must stay so after each refusal. The second row fails because
    // its ends, Exit and Hard, lie in different popups. The last fails because position 9 is
    // beyond the final item at 7, although the item to check, 6, does exist.
    for (const auto &r : refused) {
        EXPECT_FALSE(CheckMenuRadioItem(*r.menu, r.first, r.last, r.check, r.by)) << r.check;
        EXPECT_EQ(mark(bar, IDM_EASY), (DWORD)MF_CHECKED) << r.check;
    }
    // A run may hold check items too: they lose their marks like the others.
    CheckMenuItem(bar, IDM_COMPUTER_SEAT_4, MF_CHECKED);
    // Positions 3 to 7 take in seat 4, the separator and the three levels. The separator inside
    // the run does not make the call fail.
    EXPECT_TRUE(CheckMenuRadioItem(players, 3, 7, 6, MF_BYPOSITION));
    EXPECT_EQ(mark(bar, IDM_COMPUTER_SEAT_4), (DWORD)MF_UNCHECKED);
    EXPECT_EQ(mark(bar, IDM_MEDIUM), (DWORD)MF_CHECKED);
    EXPECT_EQ(mark(bar, IDM_EASY), (DWORD)MF_UNCHECKED);
}

// Greyed or not, read back as Windows does it: setting a state returns the one before, -1 for no such item.
// Greying leaves the check mark alone.
TEST_F(Win32Menu, EnableMenuItemGreysAndReturnsThePreviousState) {
    // EnableMenuItem returns a signed BOOL, so a missing item is compared with -1 in that type and
    // not with the DWORD NOT_FOUND.
    const BOOL NO_ITEM = -1;
    const struct {
        HMENU *menu;
        UINT item, by;
        BOOL first;  // what greying it returns
    } cases[] = {
        {&bar, IDM_COMPUTER_SEAT_4, MF_BYCOMMAND, MF_ENABLED},
        {&players, IDM_COMPUTER_SEAT_3, MF_BYCOMMAND, MF_ENABLED},
        {&players, 2, MF_BYPOSITION, MF_ENABLED},
        {&game, IDM_COMPUTER_SEAT_3, MF_BYCOMMAND, NO_ITEM},
        {&bar, 999, MF_BYCOMMAND, NO_ITEM},
        {&help, 3, MF_BYPOSITION, NO_ITEM},
    };
    // Each round ends with the item enabled again, and later rows count on it: seat 3 by command
    // and position 2 in Players are the same item, yet both rows expect MF_ENABLED first.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(EnableMenuItem(*c.menu, c.item, c.by | MF_GRAYED), c.first);
        if (c.first == NO_ITEM) continue;
        EXPECT_EQ(EnableMenuItem(*c.menu, c.item, c.by | MF_GRAYED), (BOOL)MF_GRAYED);
        EXPECT_EQ(EnableMenuItem(*c.menu, c.item, c.by | MF_ENABLED), (BOOL)MF_GRAYED);
        EXPECT_EQ(EnableMenuItem(*c.menu, c.item, c.by | MF_ENABLED), (BOOL)MF_ENABLED);
    }
    CheckMenuItem(bar, IDM_COMPUTER_SEAT_2, MF_CHECKED);
    // Both flags are set together here, but the state read back two lines further on is MF_GRAYED
    // alone. In between, the check mark must have survived the greying.
    EXPECT_EQ(EnableMenuItem(bar, IDM_COMPUTER_SEAT_2, MF_DISABLED | MF_GRAYED), (BOOL)MF_ENABLED);
    EXPECT_EQ(mark(bar, IDM_COMPUTER_SEAT_2), (DWORD)MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(players, 1, MF_BYPOSITION | MF_ENABLED), (BOOL)MF_GRAYED);
    EXPECT_GE(w32_log_find("EnableMenuItem", 0), 0);
}

TEST_F(Win32Menu, TheCallsAreLogged) {
    // The nested calls run from the inside out: GetMenu, GetSubMenu, then CheckMenuItem.
    CheckMenuItem(GetSubMenu(GetMenu(window), 1), IDM_COMPUTER_SEAT_1, MF_CHECKED);
    CheckMenuRadioItem(bar, IDM_EASY, IDM_HARD, IDM_EASY, MF_BYCOMMAND);
    int at = w32_log_find("GetMenu", 0);
    ASSERT_GE(at, 0);
    // Each later call is compared only with the first GetMenu entry, which may be the one made by
    // SetUp. The order of these three among themselves is not asserted.
    EXPECT_GT(w32_log_find("GetSubMenu", at), at);
    EXPECT_GT(w32_log_find("CheckMenuItem", at), at);
    EXPECT_GT(w32_log_find("CheckMenuRadioItem", at), at);
}
