// Skipping unchanged frames: a scripted game (shots, menus, a box, resizes, an expose, pause, the mouse
// mode, full screen) drawn on every tick anyway, where every tick that would have skipped its frame
// would have presented the frame already shown, and every tick whose frame differs is one that draws.
#include <gtest/gtest.h>

#include <functional>
#include <string.h>
#include <vector>

#include "fsound_testing.h"
#include "ikkuna/ikkuna.h"
#include "ikkuna/valinnat.h"
#include "peli/ilmoitus.h"
#include "peli/nakyma.h"
#include "peli/peli.h"
#include "resources.h"
#include "testiymparisto.h"
#include "win32_testing.h"

namespace {

struct Kehys {
    int leveys = 0, korkeus = 0;
    std::vector<unsigned char> pikselit;
    bool operator==(const Kehys &k) const {
        return leveys == k.leveys && korkeus == k.korkeus && pikselit == k.pikselit;
    }
};

class NakymaTest : public ::testing::Test {
protected:
    Kehys esitetty;
    int piirtoja = 0, ohituksia = 0, tikki = 0;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(siirry_ajokansioon());
        aloita_ilman_nayttoa();
        pelaajia = 2;
        hiirentila = 0;
        hiirennappi[0] = hiirennappi[1] = 0;
        ASSERT_EQ(luo_ikkuna("QUINDO", 800, 600, 0), 1);
        kytke_ohjaimet(1);
        alusta_peli();
    }
    void TearDown() override {
        tauolla = 0;
        vapauta_resurssit();
        tuhoa_ikkuna();
        fsound_test_shutdown();
    }

    static Kehys nykyinen(void) {
        Kehys k;
        const unsigned char *p = w32_frame_pixels(&k.leveys, &k.korkeus);
        if (p) k.pikselit.assign(p, p + (size_t)k.leveys * k.korkeus * 4);
        return k;
    }

    // The messages first, as the loop takes them, then one tick as peliaskel runs it, but drawn anyway.
    void tikit(int n) {
        for (int i = 0; i < n; i++, tikki++) {
            MSG m;
            while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
            if (!tauko_paalla()) {
                syote();
                pelilogiikka();
                toteuta_tapahtumat();
            }
            int piirtaa = nakyma_muuttui();
            renderoi();
            Kehys k = nykyinen();
            if (piirtaa) {
                esitetty = k;
                piirtoja++;
            } else {
                ohituksia++;
                ASSERT_TRUE(k == esitetty) << "tick " << tikki << " skipped a frame that had changed";
            }
        }
    }

    static void viesti(UINT msg, WPARAM w, LPARAM l = 0) { w32_post_message(hwnd, msg, w, l); }
    static void nappain(WPARAM vk) { viesti(WM_KEYUP, vk, (LPARAM)0xC0000001u); }
};

TEST_F(NakymaTest, EverySkippedFrameEqualsTheOnePresented) {
    const std::vector<std::pair<const char *, std::function<void()>>> kasikirjoitus = {
        {"idle, mouse free", [] {}},
        {"the mouse taken", [] { nappain(VK_SPACE); }},
        {"aim moved", [] { SetCursorPos(keskusx + 30, keskusy - 20); }},
        {"striker slid",
         [] {
             hiirennappi[0] = 1;
             SetCursorPos(keskusx + 25, keskusy);
         }},
        {"left released", [] { hiirennappi[0] = 0; }},
        {"charging", [] { viesti(WM_RBUTTONDOWN, 0); }},
        {"the shot", [] { viesti(WM_RBUTTONUP, 0); }},
        {"paused in the shot", [] { nappain('P'); }},
        {"going on", [] { nappain('P'); }},
        {"a menu's computer seat", [] { viesti(WM_COMMAND, IDM_COMPUTER_SEAT_4); }},
        {"a box", [] { viesti(WM_COMMAND, IDM_HOW_TO_PLAY); }},
        {"sound off", [] { nappain('M'); }},
        {"smaller", [] { SetWindowPos(hwnd, NULL, 10, 10, 648, 420, SWP_NOZORDER); }},
        {"exposed", [] { viesti(WM_PAINT, 0); }},
        {"full screen", [] { nappain(VK_F11); }},
        {"window again", [] { nappain(VK_F11); }},
        {"mouse free", [] { nappain(VK_ESCAPE); }},
        {"three players", [] { viesti(WM_COMMAND, IDM_3_PLAYERS); }},
    };
    for (const auto &vaihe : kasikirjoitus) {
        SCOPED_TRACE(vaihe.first);
        vaihe.second();
        ASSERT_NO_FATAL_FAILURE(tikit(90));
    }
    // The shot ran its course, and the still stretches drew nothing.
    EXPECT_EQ(vuoronvaihe, LYO);
    EXPECT_GT(piirtoja, 90);
    EXPECT_GT(ohituksia, 90 * (int)kasikirjoitus.size() / 2);
}

// A frame that has changed in any one of the things it is drawn from is drawn on the next tick.
TEST_F(NakymaTest, EachThingTheFrameShowsMakesItDrawn) {
    const std::vector<std::pair<const char *, std::function<void()>>> muutokset = {
        {"a puck", [] { kiekko[5].x += 0.01f; }},
        {"a puck falling",
         [] {
             kiekko[6].pussissa = 1;
             kiekko[6].z -= 0.5f;
         }},
        {"the aim", [] { lyontikulma += 0.1f; }},
        {"the power", [] { voima += 0.01f; }},
        {"the tilt", [] { kam.kx += 0.1f; }},
        {"the distance", [] { etaisyys += 0.1f; }},
        {"the turn", [] { vuoro = 1; }},
        {"a pip", [] { pussissa[0] = 1; }},
        {"the phase", [] { vuoronvaihe = JATANAPPI; }},
        {"the winner",
         [] {
             vuoronvaihe = VOITTAJA;
             voittaja = 1;
         }},
        {"the mouse mode", [] { hiirentila = !hiirentila; }},
        {"the pause", [] { tauolla = 1; }},
        {"the players", [] { pelaajia = 4; }},
        {"the size", [] { SetWindowPos(hwnd, NULL, 0, 0, 708, 548, SWP_NOMOVE); }},
        {"a line", [] { nayta_ilmoitus("Waiting for players"); }},
        {"another line", [] { nayta_ilmoitus("Waiting for players: 2"); }},
        {"a moment", [] { nayta_ilmoitus_hetken("Player 2 joined"); }},
        {"the moment ended", [] { nayta_ilmoitus_hetken(NULL); }},
        {"the line cleared", [] { nayta_ilmoitus(""); }},
    };
    nakyma_muuttui();
    for (const auto &m : muutokset) {
        SCOPED_TRACE(m.first);
        EXPECT_EQ(nakyma_muuttui(), 0);
        m.second();
        EXPECT_EQ(nakyma_muuttui(), 1);
    }
    nakyma_paljastui();
    EXPECT_EQ(nakyma_muuttui(), 1) << "an expose";
}

// A moment's line running out changes the frame with nothing else changing: the main loop, which wakes for
// every tick, draws the tick after, showing the lasting line again, and then rests.
TEST_F(NakymaTest, AMomentRunningOutIsDrawnOnTheNextTick) {
    SILMUKKA s;
    w32_set_ticks(5000);
    aloita_silmukka(&s);
    nayta_ilmoitus("Waiting for players");
    nayta_ilmoitus_hetken("Player 2 joined");
    auto tahti = [&s] {
        w32_advance_ticks(34);
        while (silmukan_kierros(&s) != KIERROS_TAHTI) {
        }
        return w32_call_count(W32_SWAPBUFFERS);
    };
    tahti();
    Kehys hetki = nykyinen();
    int piirretty = tahti();
    DWORD loppu = 5000 + ILMOITUS_HETKI_MS;
    while (GetTickCount() + 34 < loppu) EXPECT_EQ(tahti(), piirretty) << GetTickCount();
    int jalkeen = tahti();
    EXPECT_EQ(jalkeen, piirretty + 1);
    EXPECT_FALSE(nykyinen() == hetki);
    EXPECT_STREQ(naytettava_ilmoitus(), "Waiting for players");
    EXPECT_EQ(tahti(), jalkeen);
    nayta_ilmoitus(NULL);
    w32_use_real_ticks();
}

}  // namespace
