// The window procedure: every message and command it handles, and what it passes on.
#include <gtest/gtest.h>
#include <string.h>

#include "ikkuna/ikkuna.h"
#include "ohjaimet.h"
#include "peli/opas.h"
#include "peli/peli.h"
#include "resources.h"
#include "tapausnimi.h"
#include "testiymparisto.h"
#include "win32_testing.h"

namespace {

const char OHJE[] =
    "Shoot the big puck with your stick. Try get the small pucks into the pokets.\n"
    "If you poket all 8 you win the game. If you poket the big puck the next\n"
    "player takes 1 of your pucks back from a poket and places it in the center of the table.\n"
    "If you fail to poket a puck you lose your turn.";

struct Rivi {
    const char *nimi;
    UINT msg;
    WPARAM wparam;
    LPARAM lparam;
    int alku_napit[2];  // hiirennappi before
    int alku_tila;      // hiirentila before, with the cursor counter matching it
    // Expected afterwards:
    int napit[2];
    int tila;
    int pelaajat;          // pelaajia; the fixture starts at 3
    int lopetus;           // done
    int lopetusviesti;     // a WM_QUIT is queued
    int kohdistin;         // the cursor counter
    const char *laatikko;  // text of the one box shown, or NULL for none
};

// clang-format off
const Rivi rivit[] = {
    {"size", WM_SIZE, 0, MAKELPARAM(640, 480), {0, 0}, 0, {0, 0}, 0, 3, 0, 0, 0, NULL},
    {"close", WM_CLOSE, 0, 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 1, 0, NULL},
    {"space up, off", WM_KEYUP, VK_SPACE, 0, {0, 0}, 0, {0, 0}, 1, 3, 0, 0, -1, NULL},
    {"enter up, off", WM_KEYUP, VK_RETURN, 0, {0, 0}, 0, {0, 0}, 1, 3, 0, 0, -1, NULL},
    {"esc up, off", WM_KEYUP, VK_ESCAPE, 0, {0, 0}, 0, {0, 0}, 1, 3, 0, 0, -1, NULL},
    {"space up, on", WM_KEYUP, VK_SPACE, 0, {0, 0}, 1, {0, 0}, 0, 3, 0, 0, 0, NULL},
    {"esc up, on", WM_KEYUP, VK_ESCAPE, 0, {0, 0}, 1, {0, 0}, 0, 3, 0, 0, 0, NULL},
    {"other key up", WM_KEYUP, 'A', 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 0, 0, NULL},
    {"space down", WM_KEYDOWN, VK_SPACE, 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 0, 0, NULL},
    {"esc down", WM_KEYDOWN, VK_ESCAPE, 0, {0, 0}, 1, {0, 0}, 1, 3, 0, 0, -1, NULL},
    {"2 players", WM_COMMAND, IDM_2_PLAYERS, 0, {0, 0}, 0, {0, 0}, 1, 2, 0, 0, -1, NULL},
    {"3 players", WM_COMMAND, IDM_3_PLAYERS, 0, {0, 0}, 0, {0, 0}, 1, 3, 0, 0, -1, NULL},
    {"4 players", WM_COMMAND, IDM_4_PLAYERS, 0, {0, 0}, 0, {0, 0}, 1, 4, 0, 0, -1, NULL},
    {"4 players, on", WM_COMMAND, IDM_4_PLAYERS, 0, {0, 0}, 1, {0, 0}, 1, 4, 0, 0, -1, NULL},
    {"exit", WM_COMMAND, IDM_EXIT, 0, {0, 0}, 0, {0, 0}, 0, 3, 1, 0, 0, NULL},
    {"how to play", WM_COMMAND, IDM_HOW_TO_PLAY, 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 0, 0, OHJE},
    {"about", WM_COMMAND, IDM_ABOUT, 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 0, 0, ""},
    {"controls", WM_COMMAND, IDM_CONTROLS, 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 0, 0, OHJAIMET},
    {"controls, on", WM_COMMAND, IDM_CONTROLS, 0, {0, 0}, 1, {0, 0}, 1, 3, 0, 0, -1, OHJAIMET},
    {"G up", WM_KEYUP, 'G', 0, {0, 0}, 1, {0, 0}, 1, 3, 0, 0, -1, NULL},
    {"tab down", WM_KEYDOWN, VK_TAB, 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 0, 0, NULL},
    {"wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 0, 0, NULL},
    {"unknown command", WM_COMMAND, 105, 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 0, 0, NULL},
    {"command with a notification code", WM_COMMAND, (1u << 16) | IDM_EXIT, 0, {0, 0}, 0,
     {0, 0}, 0, 3, 0, 0, 0, NULL},
    {"screen saver", WM_SYSCOMMAND, SC_SCREENSAVE, 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 0, 0, NULL},
    {"monitor power", WM_SYSCOMMAND, SC_MONITORPOWER, 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 0, 0, NULL},
    {"screen saver with low bits", WM_SYSCOMMAND, SC_SCREENSAVE | 2, 0, {0, 0}, 0, {0, 0}, 0, 3,
     0, 0, 0, NULL},
    // The default answers the system menu's Close with WM_CLOSE, which ends the program.
    {"other syscommand", WM_SYSCOMMAND, SC_CLOSE, 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 1, 0, NULL},
    {"left down", WM_LBUTTONDOWN, 0, 0, {0, 0}, 0, {1, 0}, 0, 3, 0, 0, 0, NULL},
    {"left up", WM_LBUTTONUP, 0, 0, {1, 1}, 0, {0, 1}, 0, 3, 0, 0, 0, NULL},
    {"right down", WM_RBUTTONDOWN, 0, 0, {0, 0}, 0, {0, 1}, 0, 3, 0, 0, 0, NULL},
    {"right up", WM_RBUTTONUP, 0, 0, {1, 1}, 0, {1, 0}, 0, 3, 0, 0, 0, NULL},
    {"left double click", WM_LBUTTONDBLCLK, 0, 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 0, 0, NULL},
    {"middle down", WM_MBUTTONDOWN, 0, 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 0, 0, NULL},
    {"mouse move", WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), {1, 0}, 0, {1, 0}, 0, 3, 0, 0, 0, NULL},
    {"paint", WM_PAINT, 0, 0, {0, 0}, 0, {0, 0}, 0, 3, 0, 0, 0, NULL},
};
// clang-format on

// A real window of the game's class, so that what is passed on reaches the default procedure.
class WndProcPeliTest : public ::testing::Test {
protected:
    const char *valikko = NULL;  // the class's menu
    void SetUp() override {
        aloita_ilman_nayttoa();
        pelaajia = 3;
        done = 0;
        hiirentila = 0;
        hiirennappi[0] = hiirennappi[1] = 0;
        syote();  // a tick has seen every press so far
        alusta_peli();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "OpenGL";
        wc.lpszMenuName = valikko;
        ASSERT_NE(RegisterClassA(&wc), 0);
        ikkuna = CreateWindowExA(0, "OpenGL", "QUINDO", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, NULL, NULL,
                                 wc.hInstance, NULL);
        ASSERT_NE(ikkuna, nullptr);
    }
    HWND ikkuna;
};

class WndProcTest : public WndProcPeliTest, public ::testing::WithParamInterface<Rivi> {};

int jonossa_lopetus(void) {
    MSG m;
    while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) return 1;
    }
    return 0;
}

TEST_P(WndProcTest, DoesWhatTheTableSays) {
    const Rivi &r = GetParam();
    hiirennappi[0] = r.alku_napit[0];
    hiirennappi[1] = r.alku_napit[1];
    hiirentila = r.alku_tila;
    if (r.alku_tila) ShowCursor(FALSE);
    int alku = w32_log_count();

    EXPECT_EQ(WndProc(ikkuna, r.msg, r.wparam, r.lparam), 0);

    // The window is never destroyed here, not even on close.
    EXPECT_EQ(w32_log_find("DestroyWindow", alku), -1);
    EXPECT_EQ(hiirennappi[0], r.napit[0]);
    EXPECT_EQ(hiirennappi[1], r.napit[1]);
    EXPECT_EQ(hiirentila, r.tila);
    EXPECT_EQ(pelaajia, r.pelaajat);
    EXPECT_EQ(done, r.lopetus);
    EXPECT_EQ(w32_cursor_counter(), r.kohdistin);
    if (r.laatikko) {
        ASSERT_EQ(w32_box_count(), 1);
        const W32_BOX *b = w32_box(0);
        if (r.laatikko[0]) {
            EXPECT_STREQ(b->text, r.laatikko);
        }
        EXPECT_STREQ(b->caption, "QUINDO");
        EXPECT_EQ(b->flags, (UINT)MB_OK);
    } else {
        EXPECT_EQ(w32_box_count(), 0);
    }
    EXPECT_EQ(jonossa_lopetus(), r.lopetusviesti);
}

INSTANTIATE_TEST_SUITE_P(Viestit, WndProcTest, ::testing::ValuesIn(rivit),
                         [](const ::testing::TestParamInfo<Rivi> &i) {
                             return tapauksen_nimi(i.param.nimi);
                         });

// A player count from the menu throws away the game in progress, also in the middle of a shot.
TEST_F(WndProcPeliTest, PlayerCountRestartsAtOnce) {
    const struct {
        WPARAM komento;
        int pelaajat;
    } tapaukset[] = {{IDM_2_PLAYERS, 2}, {IDM_3_PLAYERS, 3}, {IDM_4_PLAYERS, 4}};
    for (const auto &t : tapaukset) {
        vuoronvaihe = TORMAILY;
        vuoro = 1;
        kiekko[0].x = 70;
        kiekko[0].liike.i = 0.3f;
        pussissa[2] = 5;
        WndProc(ikkuna, WM_COMMAND, t.komento, 0);
        EXPECT_EQ(kiekkoja, 9 * t.pelaajat);
        EXPECT_EQ(vuoronvaihe, LYO);
        EXPECT_EQ(vuoro, 0);
        EXPECT_FLOAT_EQ(kiekko[0].x, 36.9f);
        EXPECT_EQ(kiekko[0].liike.i, 0.0f);
        EXPECT_EQ(pussissa[2], 0);
    }
}

// What a network game puts into the live game, counted.
static int isannoitu, liityttiin, uusia_peleja, saa_aloittaa;
static int laske_aloittaminen(void) {
    return saa_aloittaa;
}

// The network's items reach their hooks; a player in another's game starts no game of its own, and a
// game the host starts is handed on.
TEST_F(WndProcPeliTest, NetworkItemsReachTheNetworkAndAJoinedPlayerStartsNoGame) {
    isannoitu = liityttiin = uusia_peleja = 0;
    verkkokoukut = {};
    verkkokoukut.isannoi = [] { isannoitu++; };
    verkkokoukut.liity = [] { liityttiin++; };
    verkkokoukut.uusi_peli = [] { uusia_peleja++; };
    verkkokoukut.saa_aloittaa = laske_aloittaminen;
    WndProc(ikkuna, WM_COMMAND, IDM_HOST_GAME, 0);
    WndProc(ikkuna, WM_COMMAND, IDM_JOIN_GAME, 0);
    EXPECT_EQ(isannoitu, 1);
    EXPECT_EQ(liityttiin, 1);
    saa_aloittaa = 0;
    vuoro = 1;
    WndProc(ikkuna, WM_COMMAND, IDM_2_PLAYERS, 0);
    EXPECT_EQ(pelaajia, 3);
    EXPECT_EQ(vuoro, 1);
    EXPECT_EQ(uusia_peleja, 0);
    saa_aloittaa = 1;
    WndProc(ikkuna, WM_COMMAND, IDM_2_PLAYERS, 0);
    EXPECT_EQ(pelaajia, 2);
    EXPECT_EQ(vuoro, 0);
    EXPECT_EQ(uusia_peleja, 1);
    verkkokoukut = {};
}

TEST_F(WndProcPeliTest, AboutNamesTheGameACreditAndAContact) {
    WndProc(ikkuna, WM_COMMAND, IDM_ABOUT, 0);
    ASSERT_EQ(w32_box_count(), 1);
    const char *teksti = w32_box(0)->text;
    EXPECT_EQ(strncmp(teksti, "QUINDO\n", 7), 0);
    const char *rivi2 = strchr(teksti, '\n') + 1;
    const char *rivi3 = strchr(rivi2, '\n');
    ASSERT_NE(rivi3, nullptr);
    EXPECT_GT(rivi3 - rivi2, 10);
    EXPECT_NE(strstr(rivi3, "@example.com"), nullptr);
}

// The toggle acts on release: a held key repeats key-down messages, which change nothing.
TEST_F(WndProcPeliTest, HeldSpaceTogglesOnceOnRelease) {
    for (int i = 0; i < 5; i++) WndProc(ikkuna, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(hiirentila, 0);
    WndProc(ikkuna, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(hiirentila, 1);
    EXPECT_EQ(w32_cursor_counter(), -1);
}

// A click that falls between two ticks: the next tick sees the left button held once, then released;
// the right button is not held back, so a quick right click still shoots nothing.
TEST_F(WndProcPeliTest, QuickLeftClickIsSeenByTheNextTickOnly) {
    const struct {
        UINT alas, ylos;
        int nappi;
        int tikin_nakema;
    } tapaukset[] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, 0, 1}, {WM_RBUTTONDOWN, WM_RBUTTONUP, 1, 0}};
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nappi);
        WndProc(ikkuna, t.alas, 0, 0);
        WndProc(ikkuna, t.ylos, 0, 0);
        EXPECT_EQ(hiirennappi[t.nappi], t.tikin_nakema);
        syote();
        EXPECT_EQ(hiirennappi[t.nappi], 0);
    }
    // A press a tick has seen is released at once.
    WndProc(ikkuna, WM_LBUTTONDOWN, 0, 0);
    syote();
    WndProc(ikkuna, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(hiirennappi[0], 0);
}

// The game's own menu on the window, its marks read back the Windows way: setting a mark or a state to
// what it was returns what it was.
class WndProcValikkoTest : public WndProcPeliTest {
protected:
    void SetUp() override {
        valikko = "VALIKKO";
        tahtaysapu = 1;
        yleiskuva = 0;
        sarkain = 0;
        WndProcPeliTest::SetUp();
    }
    DWORD merkki(UINT id) {
        DWORD ennen = CheckMenuItem(GetMenu(ikkuna), id, MF_BYCOMMAND | MF_UNCHECKED);
        CheckMenuItem(GetMenu(ikkuna), id, MF_BYCOMMAND | ennen);
        return ennen;
    }
    BOOL harmaa(UINT id) {
        BOOL ennen = EnableMenuItem(GetMenu(ikkuna), id, MF_BYCOMMAND | MF_ENABLED);
        EnableMenuItem(GetMenu(ikkuna), id, MF_BYCOMMAND | (UINT)ennen);
        return ennen == MF_GRAYED;
    }
    // The Game menu's radio mark on the count, the Players menu's seats beyond it greyed.
    void nayttaa_pelaajat(int n) {
        for (int k = 2; k <= 4; k++)
            EXPECT_EQ(merkki(IDM_2_PLAYERS + (UINT)(k - 2)) == MF_CHECKED, k == n) << k;
        for (int s = 0; s < 4; s++) EXPECT_EQ(harmaa(IDM_COMPUTER_SEAT_1 + (UINT)s), s >= n) << s;
    }
};

TEST_F(WndProcValikkoTest, MenusShowThePlayerCountFromTheStart) {
    nayttaa_pelaajat(3);
    const UINT komennot[] = {IDM_2_PLAYERS, IDM_4_PLAYERS, IDM_3_PLAYERS, IDM_2_PLAYERS};
    for (UINT k : komennot) {
        WndProc(ikkuna, WM_COMMAND, k, 0);
        SCOPED_TRACE(pelaajia);
        nayttaa_pelaajat(pelaajia);
    }
}

// G and the menu item turn the guide and its check mark together, on release like the other keys.
TEST_F(WndProcValikkoTest, GAndAimGuideTurnTheGuideAndItsCheckMark) {
    EXPECT_EQ(merkki(IDM_AIM_GUIDE), (DWORD)MF_CHECKED);
    const struct {
        UINT msg;
        WPARAM wparam;
        int opas;
    } askeleet[] = {{WM_KEYDOWN, 'G', 1},
                    {WM_KEYUP, 'G', 0},
                    {WM_COMMAND, IDM_AIM_GUIDE, 1},
                    {WM_COMMAND, IDM_AIM_GUIDE, 0},
                    {WM_KEYUP, 'G', 1}};
    for (const auto &a : askeleet) {
        WndProc(ikkuna, a.msg, a.wparam, 0);
        EXPECT_EQ(tahtaysapu, a.opas);
        EXPECT_EQ(merkki(IDM_AIM_GUIDE), a.opas ? (DWORD)MF_CHECKED : (DWORD)MF_UNCHECKED);
    }
}

// Tab shows the overview while held (its repeats change nothing); the menu item keeps it, with its mark,
// which Tab leaves alone.
TEST_F(WndProcValikkoTest, TabHeldAndOverviewShowTheBoardFromAbove) {
    for (int i = 0; i < 3; i++) WndProc(ikkuna, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(sarkain, 1);
    EXPECT_EQ(merkki(IDM_OVERVIEW), (DWORD)MF_UNCHECKED);
    WndProc(ikkuna, WM_KEYUP, VK_TAB, 0);
    EXPECT_EQ(sarkain, 0);
    WndProc(ikkuna, WM_COMMAND, IDM_OVERVIEW, 0);
    EXPECT_EQ(yleiskuva, 1);
    EXPECT_EQ(merkki(IDM_OVERVIEW), (DWORD)MF_CHECKED);
    WndProc(ikkuna, WM_COMMAND, IDM_OVERVIEW, 0);
    EXPECT_EQ(yleiskuva, 0);
    EXPECT_EQ(merkki(IDM_OVERVIEW), (DWORD)MF_UNCHECKED);
}

// A notch of the wheel moves the camera as far as a left-drag of 50 pixels, forward nearer, and stops at
// the same limits.
TEST_F(WndProcValikkoTest, WheelMovesTheCameraAsTheLeftDragDoes) {
    const struct {
        float alku;
        int loven_osat;  // the wheel's turn in WHEEL_DELTA / 4 steps, forward positive
    } tapaukset[] = {{50, 4}, {50, -4}, {50, 1}, {22, 8}, {97, -8}, {20, 4}, {100, -4}};
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.alku);
        SCOPED_TRACE(t.loven_osat);
        int rullaus = t.loven_osat * WHEEL_DELTA / 4;
        etaisyys = t.alku;
        vuoronvaihe = LYO;
        OHJAUS o = {0, rullaus * 50 / WHEEL_DELTA, 1, 0, 0};
        ohjaa(&o);
        float vetamalla = etaisyys;
        etaisyys = t.alku;
        WndProc(ikkuna, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)rullaus), 0);
        EXPECT_EQ(etaisyys, vetamalla);
        EXPECT_GE(etaisyys, 20);
        EXPECT_LE(etaisyys, 100);
        if (t.alku > 20 && t.alku < 100) {
            EXPECT_NE(etaisyys, t.alku);
        }
    }
}

// Only the follow view shows the distance: in a view from above the wheel leaves it alone.
TEST_F(WndProcValikkoTest, WheelMovesOnlyTheFollowView) {
    const struct {
        int vaihe, yleis, tab, liikkuu;
    } tapaukset[] = {{LYO, 0, 0, 1},      {VIRITTAA, 0, 0, 1}, {TORMAILY, 0, 0, 1}, {JATANAPPI, 0, 0, 0},
                     {VOITTAJA, 0, 0, 0}, {LYO, 1, 0, 0},      {LYO, 0, 1, 0}};
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.vaihe);
        vuoronvaihe = t.vaihe;
        yleiskuva = t.yleis;
        sarkain = t.tab;
        etaisyys = 50;
        WndProc(ikkuna, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        EXPECT_EQ(etaisyys != 50, t.liikkuu);
    }
    yleiskuva = sarkain = 0;
}

}  // namespace
