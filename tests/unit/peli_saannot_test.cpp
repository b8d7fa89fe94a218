// The turn rules: who plays next, the penalty, pucks settling in pockets and the winner.
#include <math.h>

#include <vector>

#include "matikka.h"
#include "peli_testi.h"

namespace {

const float ALOITUS[4][3] = {{50, -85, 180}, {50, -15, 0}, {85, -50, 270}, {15, -50, 90}};

// Puts a puck at rest on a pocket centre, where the first sub-step of the next shot captures it.
void pussin_paalle(int i, int k) {
    aseta_kiekko(i, pussit[k].x, pussit[k].y, 0, 0);
}

// Lays puck i in pocket k as if it had been pocketed and landed earlier.
void pussissa_valmiiksi(int i, int k) {
    PALLO *p = &kiekko[i];
    p->pussissa = 1;
    p->pussi = k;
    p->zl = 0;
    p->z = -7.5f;
    p->x = pussit[k].x;
    p->y = pussit[k].y + 2.5f;
    pussissa[i / 9]++;
    pussi[k]++;
}

void odota_vuorossa(int seat) {
    const PALLO *s = &kiekko[9 * seat];
    EXPECT_EQ(vuoro, seat);
    EXPECT_EQ(s->pussissa, 0);
    EXPECT_EQ(s->x, ALOITUS[seat][0]);
    EXPECT_EQ(s->y, ALOITUS[seat][1]);
    EXPECT_EQ(lyontikulma, ALOITUS[seat][2]);
    EXPECT_EQ(s->liike.i, 0.0f);
    EXPECT_EQ(s->liike.j, 0.0f);
}

struct Kierto {
    int pelaajia;
    int vuorot[5];
};

const Kierto kierrot[] = {{2, {1, 0, 1, 0, 1}}, {3, {1, 2, 0, 1, 2}}, {4, {1, 2, 3, 0, 1}}};

class PeliKierto : public PeliTesti, public ::testing::WithParamInterface<Kierto> {};

TEST_P(PeliKierto, ShotsWithNothingPocketedPassTheTurnRound) {
    uusi_peli(GetParam().pelaajia);
    for (int n = 0; n < 5; n++) {
        int edellinen = vuoro;
        lyo_ilman_voimaa();
        SCOPED_TRACE(n);
        EXPECT_EQ(vuoronvaihe, LYO);
        odota_vuorossa(GetParam().vuorot[n]);
        odota_parkissa(edellinen);
    }
}

INSTANTIATE_TEST_SUITE_P(Players, PeliKierto, ::testing::ValuesIn(kierrot));

struct Tulos {
    const char *nimi;
    std::vector<int> pussiin;  // pucks on pocket 2's centre when seat 0 shoots
    int vuoro;
    int vaihe;
    int pussissa0, pussissa1;
    int jatettava;  // -1: no penalty
};

const Tulos tulokset[] = {
    {"own_small", {1}, 0, LYO, 1, 0, -1},
    {"own_and_opponent_small", {1, 10}, 0, LYO, 1, 1, -1},
    {"two_own_small", {2, 1}, 0, LYO, 2, 0, -1},
    {"opponent_small_only", {10}, 1, LYO, 0, 1, -1},
    {"own_striker_and_own_small", {0, 1}, 1, JATANAPPI, 0, 0, 1},
    {"own_striker_and_two_own_small", {0, 4, 2}, 1, JATANAPPI, 1, 0, 2},
    {"own_striker_alone", {0}, 1, LYO, 0, 0, -1},
    {"own_striker_and_opponent_small", {0, 10}, 1, LYO, 0, 1, -1},
    {"nothing", {}, 1, LYO, 0, 0, -1},
};

class PeliTulos : public PeliTesti, public ::testing::WithParamInterface<Tulos> {};

TEST_P(PeliTulos, WhoPlaysNextAfterTheShot) {
    const Tulos &t = GetParam();
    kiekko[0].x = 60;  // a seat that keeps the turn gets its striker back on the start spot
    lyontikulma = 200;
    for (int i : t.pussiin) pussin_paalle(i, 2);
    lyo_ilman_voimaa();
    EXPECT_EQ(vuoronvaihe, t.vaihe);
    EXPECT_EQ(pussissa[0], t.pussissa0);
    EXPECT_EQ(pussissa[1], t.pussissa1);
    EXPECT_EQ(pussi[2], t.pussissa0 + t.pussissa1);
    EXPECT_EQ(nappipussiin, 0);
    EXPECT_EQ(latkapussiin, 0);
    EXPECT_EQ(soittoja(aani3), (int)t.pussiin.size());
    odota_vuorossa(t.vuoro);
    if (t.vuoro != 0) odota_parkissa(0);
    if (t.jatettava >= 0) {
        const PALLO *p = &kiekko[t.jatettava];
        EXPECT_EQ(jatettava, t.jatettava);
        EXPECT_EQ(jattokulma, 0.0f);
        EXPECT_EQ(p->pussissa, 0);
        EXPECT_EQ(p->x, pussit[2].x);
        EXPECT_EQ(p->y, pussit[2].y);
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, PeliTulos, ::testing::ValuesIn(tulokset),
                         [](const ::testing::TestParamInfo<Tulos> &i) { return i.param.nimi; });

TEST_F(PeliTesti, TheIncomingStrikerIsPutOnItsSpotWhateverLiesThere) {
    aseta_kiekko(10, 50, -15, 0, 0);
    lyo_ilman_voimaa();
    odota_vuorossa(1);
    EXPECT_EQ(onko_paikka_vapaa(kiekko[9].x, kiekko[9].y, kiekko[9].r, 9), 0);
}

// Seat 0 pockets two own small pucks, lets them land, then pockets its striker: the lower-numbered one
// comes back and seat 1 places it on the centre circle.
TEST_F(PeliTesti, PenaltyReturnsTheLowestPocketedPuckForTheNextSeatToPlace) {
    pussin_paalle(5, 1);
    pussin_paalle(3, 1);
    lyo_ilman_voimaa();
    odota_vuorossa(0);
    tikit(20);
    ASSERT_EQ(kiekko[3].zl, 0.0f);
    ASSERT_EQ(kiekko[5].zl, 0.0f);
    float x3 = kiekko[3].x, y3 = kiekko[3].y;
    pussin_paalle(0, 3);
    lyo_ilman_voimaa();
    EXPECT_EQ(vuoronvaihe, JATANAPPI);
    odota_vuorossa(1);
    EXPECT_EQ(jatettava, 3);
    EXPECT_EQ(kiekko[3].pussissa, 0);
    EXPECT_EQ(kiekko[3].x, x3);
    EXPECT_EQ(kiekko[3].y, y3);
    EXPECT_EQ(kiekko[5].pussissa, 1);
    EXPECT_EQ(pussissa[0], 1);
    EXPECT_EQ(pussi[1], 1);
    EXPECT_EQ(kiekko[3].liike.i, 0.0f);

    tikki();
    EXPECT_FLOAT_EQ(kiekko[3].x, 60.0f);
    EXPECT_NEAR(kiekko[3].y, -50.0f, 1e-5);
    EXPECT_EQ(vuoronvaihe, JATANAPPI);
    napit(1, 0);
    tikki();
    EXPECT_EQ(vuoronvaihe, LYO);
    napit(0, 0);
    lyo_ilman_voimaa();
    odota_vuorossa(2);
    EXPECT_FLOAT_EQ(kiekko[3].x, 60.0f);
}

// A puck that lands in a pocket lies on a circle of radius 2.5 around its centre, at a random angle,
// on a pile that every fifth small puck raises by one.
struct Pino {
    int montako;
    float z;
};

const Pino pinot[] = {{1, -7.5f}, {4, -7.5f}, {5, -6.5f}, {9, -6.5f}, {10, -5.5f}};

class PeliPino : public PeliTesti, public ::testing::WithParamInterface<Pino> {};

TEST_P(PeliPino, PocketedPucksFallFifteenTicksThenLandOnThePile) {
    const int ehdokkaat[] = {10, 11, 12, 13, 14, 19, 20, 21, 22, 23};
    const int n = GetParam().montako;
    for (int j = 0; j < n; j++) pussin_paalle(ehdokkaat[j], 2);
    kylva_arpa(&peli.arpa, TESTI_SIEMEN);
    lyo_ilman_voimaa();
    for (int tick = 1; tick <= 15; tick++) {
        SCOPED_TRACE(tick);
        for (int j = 0; j < n; j++) {
            EXPECT_EQ(kiekko[ehdokkaat[j]].z, -0.5f * tick);
            EXPECT_EQ(kiekko[ehdokkaat[j]].zl, -0.5f);
        }
        if (tick < 15) tikki();
    }
    tikki();
    srand(TESTI_SIEMEN);
    for (int j = 0; j < n; j++) {
        const PALLO *p = &kiekko[ehdokkaat[j]];
        SCOPED_TRACE(ehdokkaat[j]);
        double a = radiaani((float)(rand() % 360));
        EXPECT_EQ(p->zl, 0.0f);
        EXPECT_EQ(p->z, GetParam().z);
        EXPECT_NEAR(p->x, 90 - 2.5 * sin(a), 1e-4);
        EXPECT_NEAR(p->y, -90 + 2.5 * cos(a), 1e-4);
    }
    tikki();
    EXPECT_EQ(kiekko[ehdokkaat[0]].z, GetParam().z);
}

INSTANTIATE_TEST_SUITE_P(Piles, PeliPino, ::testing::ValuesIn(pinot));

TEST_F(PeliTesti, AFallingPuckSlidesOnLosingFourPercentPerTick) {
    vuoronvaihe = TORMAILY;
    aseta_kiekko(10, 86, -90, 0.0105f, 0);
    tikki();
    ASSERT_EQ(kiekko[10].pussissa, 1);
    EXPECT_NEAR(kiekko[10].x, 86 + 0.01 + 0.01 * 0.96, 1e-5);
    tikki();
    EXPECT_NEAR(kiekko[10].x, 86 + 0.01 + 0.01 * 0.96 + 0.01 * 0.96 * 0.96, 1e-5);
    EXPECT_EQ(kiekko[10].y, -90.0f);
}

TEST_F(PeliTesti, AReturnedPuckThatWasStillFallingNeverLands) {
    pussin_paalle(1, 2);
    pussin_paalle(0, 1);
    aseta_kiekko(13, 30, -50, 0, 0.05f);  // keeps the shot going for five ticks
    lyo_ilman_voimaa();
    while (vuoronvaihe == TORMAILY) tikki();
    ASSERT_EQ(vuoronvaihe, JATANAPPI);
    ASSERT_EQ(jatettava, 1);
    const PALLO *p = &kiekko[1];
    EXPECT_EQ(p->pussissa, 0);
    EXPECT_LT(p->z, -1.0f);
    EXPECT_GT(p->z, -7.4f);
    EXPECT_EQ(p->x, pussit[2].x);
    EXPECT_EQ(p->y, pussit[2].y);
    float z = p->z;
    hiirentila = 0;
    tikit(30);
    EXPECT_EQ(p->pussissa, 0);
    EXPECT_EQ(p->z, z);
    EXPECT_EQ(p->x, pussit[2].x);
    EXPECT_EQ(pussi[2], 0);
}

// The striker remembers the pocket it fell into and lands there, while only small pucks count on piles.
TEST_F(PeliTesti, APocketedStrikerLandsInItsOwnPocket) {
    pussin_paalle(0, 2);
    aseta_kiekko(10, 30, -50, 0, 0.2f);  // the shot lasts 20 ticks
    lyo_ilman_voimaa();
    EXPECT_EQ(kiekko[0].pussissa, 1);
    EXPECT_EQ(kiekko[0].pussi, 2);
    EXPECT_EQ(soittoja(aani3), 1);
    tikit(15);
    ASSERT_EQ(vuoronvaihe, TORMAILY);
    const PALLO *s = &kiekko[0];
    EXPECT_EQ(s->zl, 0.0f);
    EXPECT_EQ(s->z, -7.5f);
    EXPECT_NEAR(laske_etaisyys(s->x, s->y, 90, -90), 2.5f, 1e-5);
    for (int k = 0; k < 4; k++) EXPECT_EQ(pussi[k], 0);
    while (vuoronvaihe == TORMAILY) tikki();
    odota_parkissa(0);
    odota_vuorossa(1);
}

// Seat 1, not on turn, has seven small pucks in pocket 0; its eighth drops early in seat 0's shot.
TEST_F(PeliTesti, ASeatNotOnTurnWinsMidShotAndThePucksFreeze) {
    for (int i = 10; i <= 16; i++) pussissa_valmiiksi(i, 0);
    pussin_paalle(17, 2);
    aseta_kiekko(19, 30, -50, 0, 0.2f);
    ShowCursor(FALSE);
    lyo_ilman_voimaa();
    EXPECT_EQ(vuoronvaihe, VOITTAJA);
    EXPECT_EQ(voittaja, 1);
    EXPECT_EQ(soittoja(aani5), 1);
    EXPECT_EQ(hiirentila, 0);
    EXPECT_EQ(w32_cursor_counter(), 0);
    PALLO liikkuva = kiekko[19];
    float z = kiekko[17].z;
    tikki();
    EXPECT_EQ(kiekko[19].x, liikkuva.x);
    EXPECT_EQ(kiekko[19].y, liikkuva.y);
    EXPECT_EQ(kiekko[19].liike.j, liikkuva.liike.j);
    EXPECT_EQ(kiekko[17].z, z - 0.5f);
    tikit(20);
    EXPECT_EQ(kiekko[17].zl, 0.0f);
    EXPECT_EQ(kiekko[19].y, liikkuva.y);
    EXPECT_EQ(vuoronvaihe, VOITTAJA);
    EXPECT_EQ(soittoja(aani5), 1);
}

TEST_F(PeliTesti, PocketingTheOpponentsEighthMakesTheOpponentWin) {
    for (int i = 10; i <= 16; i++) pussissa_valmiiksi(i, 3);
    pussin_paalle(17, 1);
    lyo_ilman_voimaa();
    EXPECT_EQ(vuoronvaihe, VOITTAJA);
    EXPECT_EQ(voittaja, 1);
    EXPECT_EQ(vuoro, 1);
}

struct Voitto {
    const char *nimi;
    int hiiri;
    std::vector<int> voittajat;
    int kohdistin;  // change of the cursor counter over the winning tick
    int voittaja;
};

const Voitto voitot[] = {
    {"mouse_on_one_seat", 1, {1}, 1, 1},          {"mouse_off_one_seat", 0, {2}, 0, 2},
    {"mouse_on_two_seats", 1, {1, 2}, 1, 2},      {"mouse_off_two_seats", 0, {0, 2}, 0, 2},
    {"mouse_on_three_seats", 1, {0, 1, 2}, 1, 2},
};

class PeliVoitto : public PeliTesti, public ::testing::WithParamInterface<Voitto> {};

// However many seats win in one tick, and whatever the mouse mode, the cursor is shown once at most,
// so it stays balanced with the hiding that turned mouse control on.
TEST_P(PeliVoitto, WinningGivesTheCursorBackOnlyIfMouseControlWasOn) {
    const Voitto &t = GetParam();
    for (int s : t.voittajat) {
        for (int n = 1; n <= 7; n++) pussissa_valmiiksi(9 * s + n, 0);
        pussin_paalle(9 * s + 8, 2);
    }
    hiirentila = t.hiiri;
    if (t.hiiri) ShowCursor(FALSE);
    int ennen = w32_cursor_counter();
    vuoronvaihe = TORMAILY;
    tikki();
    EXPECT_EQ(vuoronvaihe, VOITTAJA);
    EXPECT_EQ(voittaja, t.voittaja);
    EXPECT_EQ(hiirentila, 0);
    EXPECT_EQ(soittoja(aani5), (int)t.voittajat.size());
    EXPECT_EQ(w32_cursor_counter() - ennen, t.kohdistin);
    EXPECT_EQ(w32_cursor_counter(), 0);
    tikit(3);
    EXPECT_EQ(soittoja(aani5), (int)t.voittajat.size());
    EXPECT_EQ(w32_cursor_counter(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PeliVoitto, ::testing::ValuesIn(voitot),
                         [](const ::testing::TestParamInfo<Voitto> &i) { return i.param.nimi; });

TEST_F(PeliTesti, WithTwoPlayersSeatsTwoAndThreeTakeNoPart) {
    uusi_peli(2);
    aseta_kiekko(19, pussit[2].x, pussit[2].y, 0.1f, 0);
    aseta_kiekko(28, 50, -50, 0.3f, 0.1f);
    PALLO ennen[18];
    memcpy(ennen, &kiekko[18], sizeof ennen);
    aseta_kiekko(1, 30, -50, 0, 0.2f);
    lyo_ilman_voimaa();
    tikit(30);
    EXPECT_EQ(memcmp(ennen, &kiekko[18], sizeof ennen), 0);
    EXPECT_EQ(pussissa[2], 0);
    EXPECT_EQ(pussi[2], 0);
    EXPECT_EQ(soittoja(aani2), 0);
    EXPECT_EQ(vuoro, 1);
}

}  // namespace
