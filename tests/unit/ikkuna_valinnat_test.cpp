// The options through the window procedure: the keys and menu items of pause, sound, volume and full
// screen, their menu marks, the smallest window, and the pointer's centre on the screen.
#include <gtest/gtest.h>

#include "ikkuna/ikkuna.h"
#include "ikkuna/valinnat.h"
#include "peli/peli.h"
#include "pelin_ikkuna.h"
#include "resources.h"
#include "tapausnimi.h"
#include "testiymparisto.h"
#include "win32_testing.h"

namespace {

const LPARAM YLOS = (LPARAM)0xC0000001u;

struct Valinta {
    const char *nimi;
    UINT msg;
    WPARAM wparam;
    int alku[3];   // tauolla, aanet_paalla, aanenvoimakkuus before
    int loppu[3];  // and after
};

// clang-format off
const Valinta valinnat_[] = {
    {"P pauses", WM_KEYUP, 'P', {0, 1, 4}, {1, 1, 4}},
    {"P plays on", WM_KEYUP, 'P', {1, 1, 4}, {0, 1, 4}},
    {"P pressed only", WM_KEYDOWN, 'P', {0, 1, 4}, {0, 1, 4}},
    {"Options > Pause", WM_COMMAND, IDM_PAUSE, {0, 1, 4}, {1, 1, 4}},
    {"M silences", WM_KEYUP, 'M', {0, 1, 4}, {0, 0, 4}},
    {"M sounds again", WM_KEYUP, 'M', {0, 0, 2}, {0, 1, 2}},
    {"Options > Sound", WM_COMMAND, IDM_SOUND, {0, 1, 4}, {0, 0, 4}},
    {"minus", WM_KEYUP, VK_OEM_MINUS, {0, 1, 4}, {0, 1, 3}},
    {"keypad minus", WM_KEYUP, VK_SUBTRACT, {0, 1, 1}, {0, 1, 0}},
    {"minus at silence", WM_KEYUP, VK_OEM_MINUS, {0, 1, 0}, {0, 1, 0}},
    {"plus", WM_KEYUP, VK_OEM_PLUS, {0, 1, 2}, {0, 1, 3}},
    {"keypad plus", WM_KEYUP, VK_ADD, {0, 0, 3}, {0, 0, 4}},
    {"plus at full", WM_KEYUP, VK_OEM_PLUS, {0, 1, 4}, {0, 1, 4}},
};
// clang-format on

class ValinnatTest : public ::testing::Test {
protected:
    void SetUp() override {
        aloita_ilman_nayttoa();
        tauolla = 0;
        aanet_paalla = 1;
        aanenvoimakkuus = VOIMAKKUUDEN_ASKELIA;
        koko_ruutu = 0;
        hiirentila = 0;
        hwnd = luo_pelin_ikkuna(WndProc);
        ASSERT_NE(hwnd, (HWND)NULL);
    }
    void TearDown() override {
        tauolla = 0;
        koko_ruutu = 0;
        DestroyWindow(hwnd);
        hwnd = NULL;
    }

    // The mark the menu shows: CheckMenuItem answers with the mark it had.
    static int merkitty(UINT id) {
        HMENU m = GetMenu(hwnd);
        DWORD ennen = CheckMenuItem(m, id, MF_BYCOMMAND | MF_CHECKED);
        CheckMenuItem(m, id, MF_BYCOMMAND | ennen);
        return ennen == MF_CHECKED;
    }

    static RECT asiakas(void) {
        RECT r;
        EXPECT_TRUE(GetClientRect(hwnd, &r));
        return r;
    }
};

class ValintaTest : public ValinnatTest, public ::testing::WithParamInterface<Valinta> {};

TEST_P(ValintaTest, EachKeyAndItemDoesWhatTheTableSaysAndMarksTheMenu) {
    const Valinta &v = GetParam();
    tauolla = v.alku[0];
    aanet_paalla = v.alku[1];
    aanenvoimakkuus = v.alku[2];
    merkitse_valinnat(hwnd);
    EXPECT_EQ(WndProc(hwnd, v.msg, v.wparam, v.msg == WM_KEYUP ? YLOS : 1), 0);
    EXPECT_EQ(tauolla, v.loppu[0]);
    EXPECT_EQ(aanet_paalla, v.loppu[1]);
    EXPECT_EQ(aanenvoimakkuus, v.loppu[2]);
    EXPECT_EQ(tauko_paalla(), v.loppu[0]);
    EXPECT_EQ(merkitty(IDM_PAUSE), v.loppu[0]);
    EXPECT_EQ(merkitty(IDM_SOUND), v.loppu[1]);
    EXPECT_EQ(hiirentila, 0) << "no option key is a mouse-mode key";
}

INSTANTIATE_TEST_SUITE_P(Valinnat, ValintaTest, ::testing::ValuesIn(valinnat_),
                         [](const ::testing::TestParamInfo<Valinta> &i) {
                             return tapauksen_nimi(i.param.nimi);
                         });

// F11, Alt+Enter and the menu item each cover the screen, the frame gone and the menu kept, with the mark
// on; again, the window's rectangle and mark come back. Alt+Enter's Enter is no mouse-mode key.
TEST_F(ValinnatTest, FullScreenEveryWayAndBack) {
    WINDOWPLACEMENT alku;
    alku.length = sizeof alku;
    ASSERT_TRUE(GetWindowPlacement(hwnd, &alku));
    struct Tapa {
        UINT alas, ylos;
        WPARAM nappain;
    };
    const Tapa tavat[] = {{WM_KEYDOWN, WM_KEYUP, VK_F11},
                          {WM_SYSKEYDOWN, WM_SYSKEYUP, VK_RETURN},
                          {WM_SYSKEYDOWN, WM_KEYUP, VK_RETURN},
                          {WM_COMMAND, 0, IDM_FULL_SCREEN}};
    for (const Tapa &t : tavat) {
        for (int paalle = 1; paalle >= 0; paalle--) {
            SCOPED_TRACE(::testing::Message() << t.nappain << (paalle ? " on" : " off"));
            WndProc(hwnd, t.alas, t.nappain, 1);
            if (t.ylos) WndProc(hwnd, t.ylos, t.nappain, YLOS);
            EXPECT_EQ(koko_ruutu, paalle);
            EXPECT_EQ(merkitty(IDM_FULL_SCREEN), paalle);
            EXPECT_EQ(hiirentila, 0);
            RECT r = asiakas();
            if (paalle) {
                EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
                EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN) - 25) << "the menu bar stays";
                EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION, 0);
            } else {
                WINDOWPLACEMENT nyt;
                nyt.length = sizeof nyt;
                ASSERT_TRUE(GetWindowPlacement(hwnd, &nyt));
                EXPECT_EQ(memcmp(&nyt.rcNormalPosition, &alku.rcNormalPosition, sizeof(RECT)), 0);
                EXPECT_EQ(r.right, 800);
                EXPECT_EQ((DWORD)GetWindowLongA(hwnd, GWL_STYLE) & WS_OVERLAPPEDWINDOW,
                          (DWORD)WS_OVERLAPPEDWINDOW);
            }
        }
    }
    // Other keys with Alt go on to the default procedure, as Alt+F4 must.
    EXPECT_EQ(WndProc(hwnd, WM_SYSKEYDOWN, 'X', 1), 0);
    EXPECT_EQ(koko_ruutu, 0);
}

// The window procedure asks for a client area of at least 320 by 240, with the frame and menu bar round it.
TEST_F(ValinnatTest, TheSmallestWindowHoldsA320By240ClientArea) {
    MINMAXINFO m = {};
    EXPECT_EQ(WndProc(hwnd, WM_GETMINMAXINFO, 0, (LPARAM)&m), 0);
    RECT r = {0, 0, 320, 240};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, TRUE, 0);
    EXPECT_EQ(m.ptMinTrackSize.x, r.right - r.left);
    EXPECT_EQ(m.ptMinTrackSize.y, r.bottom - r.top);
}

// Wherever the window goes, the centre the mouse is put back to is its client area's, on the screen.
TEST_F(ValinnatTest, TheCentreFollowsTheWindow) {
    SetWindowPos(hwnd, NULL, 0, 0, 328, 292, SWP_NOZORDER);
    WndProc(hwnd, WM_MOVE, 0, 0);
    RECT r = asiakas();
    POINT p = {0, 0};
    ClientToScreen(hwnd, &p);
    EXPECT_EQ(keskusx, p.x + r.right / 2);
    EXPECT_EQ(keskusy, p.y + r.bottom / 2);
    EXPECT_LT(keskusx, GetSystemMetrics(SM_CXSCREEN) / 2);
    EXPECT_LT(keskusy, GetSystemMetrics(SM_CYSCREEN) / 2);
}

}  // namespace
