// The main loop on the driven tick counter: the 34 ms pace, messages before ticks, the ways out and
// their exit codes, and WinMain from start to teardown.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "fsound_testing.h"
#include "ikkuna/ikkuna.h"
#include "peli/nakyma.h"
#include "ikkuna/valinnat.h"
#include "peli/peli.h"
#include "resources.h"
#include "testiymparisto.h"
#include "win32_testing.h"

namespace {

// The game's window with its assets, headless, as WinMain makes it.
class SilmukkaTest : public ::testing::Test {
protected:
    SILMUKKA s;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(siirry_ajokansioon());
        aloita_ilman_nayttoa();
        done = 0;
        pelaajia = 3;
        hiirentila = 0;
        hiirennappi[0] = hiirennappi[1] = 0;
        ASSERT_EQ(luo_ikkuna("QUINDO", 800, 600, 0), 1);
        alusta_peli();
        tyhjenna_jono();
    }
    void TearDown() override {
        vapauta_resurssit();
        tuhoa_ikkuna();
        fsound_test_shutdown();
    }

    static void tyhjenna_jono(void) {
        MSG m;
        while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    }

    static int tahteja(void) { return w32_call_count(W32_SWAPBUFFERS); }

    void aloita(DWORD aika) {
        kytke_ohjaimet(1);
        w32_set_ticks(aika);
        aloita_silmukka(&s);
    }
};

struct Tahti {
    const char *nimi;
    DWORD alku;
    int kierroksia;
    DWORD askeleet[4];  // ms added before each pass
    int tulokset[4];    // what each pass did
};

const Tahti tahdit[] = {
    {"33_ms_runs_no_tick", 1000, 1, {33}, {KIERROS_ODOTTI}},
    {"34_ms_runs_one", 1000, 2, {34, 0}, {KIERROS_TAHTI, KIERROS_ODOTTI}},
    {"busy_polling_until_34", 1000, 3, {10, 23, 1}, {KIERROS_ODOTTI, KIERROS_ODOTTI, KIERROS_TAHTI}},
    {"stall_runs_one_then_waits_a_full_34",
     1000,
     4,
     {100, 0, 33, 1},
     {KIERROS_TAHTI, KIERROS_ODOTTI, KIERROS_ODOTTI, KIERROS_TAHTI}},
    {"wrap_around_keeps_the_pace",
     0xFFFFFFF0u,
     4,
     {20, 13, 1, 33},
     {KIERROS_ODOTTI, KIERROS_ODOTTI, KIERROS_TAHTI, KIERROS_ODOTTI}},
    {"tick_just_before_the_wrap",
     0xFFFFFFDEu,
     3,
     {34, 33, 1},
     {KIERROS_TAHTI, KIERROS_ODOTTI, KIERROS_TAHTI}},
};

class TahtiTest : public SilmukkaTest, public ::testing::WithParamInterface<Tahti> {};

TEST_P(TahtiTest, TicksEvery34Ms) {
    const Tahti &t = GetParam();
    aloita(t.alku);
    for (int i = 0; i < t.kierroksia; i++) {
        SCOPED_TRACE(i);
        w32_advance_ticks(t.askeleet[i]);
        nakyma_paljastui();  // every tick has a frame to present, so the frames count the ticks
        int ennen = tahteja();
        int tulos = silmukan_kierros(&s);
        EXPECT_EQ(tulos, t.tulokset[i]);
        // A tick is one whole pass of input, logic and drawing, ending in one presented frame.
        EXPECT_EQ(tahteja() - ennen, tulos == KIERROS_TAHTI ? 1 : 0);
        if (tulos == KIERROS_TAHTI) {
            EXPECT_EQ(s.alku_aika, GetTickCount());
        }
    }
    EXPECT_EQ(done, 0);
}

INSTANTIATE_TEST_SUITE_P(Tahdit, TahtiTest, ::testing::ValuesIn(tahdit),
                         [](const ::testing::TestParamInfo<Tahti> &i) { return i.param.nimi; });

// A queued message always goes first, even when the tick is overdue.
TEST_F(SilmukkaTest, MessagesAreDrainedBeforeATick) {
    aloita(5000);
    w32_advance_ticks(200);
    w32_post_message(hwnd, WM_LBUTTONDOWN, 0, 0);
    w32_post_message(hwnd, WM_RBUTTONDOWN, 0, 0);
    int ennen = tahteja();
    EXPECT_EQ(silmukan_kierros(&s), KIERROS_VIESTI);
    EXPECT_EQ(hiirennappi[0], 1);
    EXPECT_EQ(silmukan_kierros(&s), KIERROS_VIESTI);
    EXPECT_EQ(hiirennappi[1], 1);
    EXPECT_EQ(tahteja(), ennen);
    EXPECT_EQ(silmukan_kierros(&s), KIERROS_TAHTI);
}

// The tick runs input, logic and drawing: with mouse mode on, the right button held makes the input step
// start charging, and the drawing presents the frame.
TEST_F(SilmukkaTest, TickRunsInputLogicAndDrawing) {
    aloita(0);
    hiirentila = 1;
    w32_post_message(hwnd, WM_RBUTTONDOWN, 0, 0);
    silmukan_kierros(&s);
    w32_advance_ticks(34);
    int ennen = tahteja();
    EXPECT_EQ(silmukan_kierros(&s), KIERROS_TAHTI);
    EXPECT_EQ(vuoronvaihe, VIRITTAA);
    EXPECT_EQ(keppix, kiekko[0].x);
    EXPECT_EQ(tahteja(), ennen + 1);
    int leveys, korkeus;
    EXPECT_NE(w32_frame_pixels(&leveys, &korkeus), nullptr);
}

// A network game: the loop's ticks run through a pause; while the loop stands still (a box or a menu holds
// it) the window's timer runs them, and then the pointer, which belongs to the box, aims nothing.
int verkon_tikkeja;
int verkossa(void) {
    return 1;
}
int verkon_tikki(void) {
    verkon_tikkeja++;
    syote();
    pelilogiikka();
    return 1;
}

TEST_F(SilmukkaTest, InANetworkGameTheTimerTicksWhileTheLoopStandsStillAndThePointerAimsNothing) {
    verkkokoukut = {};
    verkkokoukut.verkossa = verkossa;
    verkkokoukut.tikki = verkon_tikki;
    verkon_tikkeja = 0;
    aloita(0);
    hiirentila = 1;
    tauolla = 1;
    w32_advance_ticks(34);
    EXPECT_EQ(silmukan_kierros(&s), KIERROS_TAHTI);
    EXPECT_EQ(verkon_tikkeja, 1) << "a network game takes no pause";
    EXPECT_EQ(tauolla, 0);

    WndProc(hwnd, WM_TIMER, AJASTIN_VERKKO, 0);
    EXPECT_EQ(verkon_tikkeja, 1) << "the loop runs: the timer leaves the ticks to it";

    w32_advance_ticks(200);
    float kulma = lyontikulma;
    SetCursorPos(keskusx + 40, keskusy);
    WndProc(hwnd, WM_TIMER, AJASTIN_VERKKO, 0);
    EXPECT_EQ(verkon_tikkeja, 2);
    EXPECT_EQ(lyontikulma, kulma);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, keskusx + 40) << "the pointer stays where the box has it";

    // Back in the loop the same pointer aims.
    tyhjenna_jono();
    EXPECT_EQ(silmukan_kierros(&s), KIERROS_TAHTI);
    EXPECT_NE(lyontikulma, kulma);
    verkkokoukut = {};
}

struct Lopetus {
    const char *nimi;
    UINT msg;
    WPARAM wparam;
    int koodi;
};

// "Exit" (whose command id 104 was the old exit code), the close box through WM_QUIT, and a WM_QUIT
// with a code of its own.
const Lopetus lopetukset[] = {
    {"exit_returns_0", WM_COMMAND, IDM_EXIT, 0},
    {"close_posts_quit_0", WM_CLOSE, 0, 0},
    {"quit_code_is_the_exit_code", WM_QUIT, 7, 7},
};

class LopetusTest : public SilmukkaTest, public ::testing::WithParamInterface<Lopetus> {};

TEST_P(LopetusTest, EndsTheLoopWithItsCode) {
    const Lopetus &l = GetParam();
    aloita(0);
    w32_post_message(l.msg == WM_QUIT ? NULL : hwnd, l.msg, l.wparam, 0);
    EXPECT_EQ(paasilmukka(&s), l.koodi);
    EXPECT_EQ(done, 1);
    // The window outlives the loop: the teardown destroys it.
    EXPECT_EQ(w32_log_find("DestroyWindow", 0), -1);
}

INSTANTIATE_TEST_SUITE_P(Lopetukset, LopetusTest, ::testing::ValuesIn(lopetukset),
                         [](const ::testing::TestParamInfo<Lopetus> &i) { return i.param.nimi; });

// "Exit" ends the loop after the message it came in; nothing after it is taken.
TEST_F(SilmukkaTest, ExitStopsAfterTheCurrentMessage) {
    aloita(0);
    w32_post_message(hwnd, WM_COMMAND, IDM_EXIT, 0);
    w32_post_message(hwnd, WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(paasilmukka(&s), 0);
    EXPECT_EQ(hiirennappi[0], 0);
}

class WinMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(siirry_ajokansioon());
        aloita_ilman_nayttoa();
        done = 0;
    }
    void TearDown() override { fsound_test_shutdown(); }
};

// A WM_QUIT waiting before the window exists ends the first pass: start-up, first game, loop and the
// whole teardown, in this order.
TEST_F(WinMainTest, RunsStartUpLoopAndTeardown) {
    w32_post_message(NULL, WM_QUIT, 3, 0);
    pelaajia = 3;
    vuoronvaihe = VOITTAJA;
    EXPECT_EQ(WinMain(NULL, NULL, (LPSTR) "", SW_SHOW), 3);
    EXPECT_EQ(w32_box_count(), 0);
    EXPECT_EQ(kiekkoja, 27);
    EXPECT_EQ(vuoronvaihe, LYO);
    EXPECT_EQ(hiirentila, 0);
    EXPECT_EQ(kiekkomalli[0].osia, 0);  // released
    const char *jarjestys[] = {"RegisterClassA", "CreateWindowExA", "wglMakeCurrent",
                               "ShowWindow",     "SetCursorPos",    "wglDeleteContext",
                               "ReleaseDC",      "DestroyWindow",   "UnregisterClassA"};
    int edellinen = -1;
    for (const char *nimi : jarjestys) {
        int i = w32_log_find(nimi, edellinen + 1);
        EXPECT_GT(i, edellinen) << nimi;
        edellinen = i;
    }
    EXPECT_EQ(hwnd, nullptr);
}

// A failed start-up is reported as a failure: exit code 1.
TEST_F(WinMainTest, FailedStartUpReturns1WithoutTheLoop) {
    w32_fail_next(W32_CREATEWINDOW);
    w32_post_message(NULL, WM_QUIT, 3, 0);
    EXPECT_EQ(WinMain(NULL, NULL, (LPSTR) "", SW_SHOW), 1);
    ASSERT_EQ(w32_box_count(), 1);
    EXPECT_STREQ(w32_box(0)->text, "Virhe ikkunan luomisessa.");
    EXPECT_EQ(done, 0);
}

}  // namespace
