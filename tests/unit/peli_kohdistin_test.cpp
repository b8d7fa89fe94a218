// The mouse cursor over sequences of menu commands, toggle keys and won games: shown exactly while
// mouse mode is off.
#include <gtest/gtest.h>

#include "ikkuna/ikkuna.h"
#include "peli/peli.h"
#include "resources.h"
#include "testiymparisto.h"
#include "win32_testing.h"

namespace {

enum Askel { VALIKKO_2, VALIKKO_3, VALIKKO_4, VAIHTO, VOITTO };

struct Sarja {
    const char *nimi;
    Askel askeleet[4];
    int askelia;
};

const Sarja sarjat[] = {
    {"menu_menu_toggle", {VALIKKO_2, VALIKKO_4, VAIHTO}, 3},
    {"toggle_menu_toggle", {VAIHTO, VALIKKO_3, VAIHTO}, 3},
    {"win_with_mouse_off_toggle", {VOITTO, VAIHTO}, 2},
    {"menu_win_toggle", {VALIKKO_2, VOITTO, VAIHTO}, 3},
    {"menu_toggle_menu_toggle", {VALIKKO_3, VAIHTO, VALIKKO_3, VAIHTO}, 4},
};

// Seat 1 gets its eighth small puck without a shot: the tick's winner test finds it.
void voita(void) {
    pussissa[1] = 8;
    vuoronvaihe = LYO;
    pelilogiikka();
    toteuta_tapahtumat();
    ASSERT_EQ(vuoronvaihe, VOITTAJA);
}

void tee(Askel a) {
    switch (a) {
    case VALIKKO_2: WndProc(NULL, WM_COMMAND, IDM_2_PLAYERS, 0); break;
    case VALIKKO_3: WndProc(NULL, WM_COMMAND, IDM_3_PLAYERS, 0); break;
    case VALIKKO_4: WndProc(NULL, WM_COMMAND, IDM_4_PLAYERS, 0); break;
    case VAIHTO: WndProc(NULL, WM_KEYUP, VK_SPACE, 0); break;
    case VOITTO: voita(); break;
    }
}

class KohdistinTest : public ::testing::TestWithParam<Sarja> {
protected:
    void SetUp() override {
        aloita_ilman_nayttoa();
        pelaajia = 3;
        hiirentila = 0;
        hiirennappi[0] = hiirennappi[1] = 0;
        alusta_peli();
    }
};

TEST_P(KohdistinTest, VisibleExactlyWhileMouseModeIsOff) {
    const Sarja &s = GetParam();
    ASSERT_GE(w32_cursor_counter(), 0);
    for (int i = 0; i < s.askelia; i++) {
        tee(s.askeleet[i]);
        SCOPED_TRACE(i);
        EXPECT_EQ(w32_cursor_counter() >= 0, hiirentila == 0);
        EXPECT_EQ(w32_cursor_visible(), hiirentila == 0);
        // The calls stay paired: the counter never drifts beyond one step from 0.
        EXPECT_GE(w32_cursor_counter(), -1);
        EXPECT_LE(w32_cursor_counter(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sarjat, KohdistinTest, ::testing::ValuesIn(sarjat),
                         [](const ::testing::TestParamInfo<Sarja> &i) { return i.param.nimi; });

}  // namespace
