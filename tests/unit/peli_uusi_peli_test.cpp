// Setting up a new game: puck rows, parked strikers, counters, pockets, camera and cursor.
#include "peli_testi.h"

namespace {

// The parameter is the number of players. PeliTesti's SetUp has already set up a three-player game
// when a body runs, so the call to uusi_peli in the body has to replace that game's state.
class PeliUusiPeli : public PeliTesti, public ::testing::WithParamInterface<int> {};

TEST_P(PeliUusiPeli, StartsSeatZeroAimingWithEverythingAtRest) {
    uusi_peli(GetParam());
    // Each seat owns nine consecutive records, its striker at 9 * seat and its eight small pucks
    // after it, so two players give 18 and four give 36.
    EXPECT_EQ(kiekkoja, 9 * GetParam());
    EXPECT_EQ(pelaajia, GetParam());
    EXPECT_EQ(vuoro, 0);
    EXPECT_EQ(vuoronvaihe, LYO);
    EXPECT_EQ(lyontikulma, 180.0f);
    EXPECT_EQ(voima, 0.0f);
    EXPECT_EQ(nappipussiin, 0);
    EXPECT_EQ(latkapussiin, 0);
    // All four seats' counters must be zero, also those of seats that do not play.
    for (int s = 0; s < 4; s++) {
        EXPECT_EQ(pussissa[s], 0);
        EXPECT_EQ(pussi[s], 0);
    }
    EXPECT_EQ(kam.x, 50.0f);
    EXPECT_EQ(kam.y, -50.0f);
    EXPECT_EQ(kam.z, 130.0f);
    EXPECT_EQ(kam.kx, 0.0f);
    EXPECT_EQ(kam.ky, 0.0f);
    EXPECT_EQ(kam.kz, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Players, PeliUusiPeli, ::testing::Values(2, 3, 4));

TEST_F(PeliTesti, EveryPuckGetsItsKindSizeAndMass) {
    uusi_peli(2);
    // Runs over all 36 records although two players use only 18: the setup fills in the idle
    // seats' pucks as well.
    for (int i = 0; i < 36; i++) {
        SCOPED_TRACE(i);
        const PALLO *p = &kiekko[i];
        int iso = i % 9 == 0;
        EXPECT_EQ(p->tyyppi, iso ? LATKA : NAPPULA);
        EXPECT_EQ(p->r, iso ? 2.0f : 1.5f);
        // Mass grows with the radius, not its square: 2 * 3.141592 = 6.283184 and 1.5 * 3.141592 =
        // 4.712388.
        EXPECT_FLOAT_EQ(p->m, iso ? 6.283184f : 4.712388f);
        EXPECT_EQ(p->tormaytetty, 0);
        EXPECT_EQ(p->zl, 0.0f);
        EXPECT_EQ(p->liike.i, 0.0f);
        EXPECT_EQ(p->liike.j, 0.0f);
        EXPECT_EQ(p->liike.k, 0.0f);
        EXPECT_EQ(p->suunta.i, 0.0f);
        EXPECT_EQ(p->suunta.j, 0.0f);
        EXPECT_EQ(p->suunta.k, 0.0f);
    }
}

TEST_F(PeliTesti, SmallPucksStandInRowsAlongTheFarCushions) {
    uusi_peli(4);
    for (int s = 0; s < 4; s++) {
        for (int n = 1; n <= 8; n++) {
            SCOPED_TRACE(9 * s + n);
            const PALLO *p = &kiekko[9 * s + n];
            // The step of 3.1 is a small puck's diameter of 3 plus a gap of 0.1, so a row runs
            // from 40 at n = 1 to 61.7 at n = 8.
            float matka = 40.0f + 3.1f * (n - 1);
            // Seats 0 and 1 have rows along x, seats 2 and 3 along y. The fixed coordinate 1.55 is
            // the radius 1.5 plus 0.05 of clearance from the cushion, and 98.45 is the same
            // distance from 100.
            float rivi_x[4] = {matka, matka, 1.55f, 98.45f};
            float rivi_y[4] = {-1.55f, -98.45f, -matka, -matka};
            EXPECT_FLOAT_EQ(p->x, rivi_x[s]);
            EXPECT_FLOAT_EQ(p->y, rivi_y[s]);
            EXPECT_EQ(p->pussissa, 0);
            EXPECT_EQ(p->z, 0.0f);
        }
    }
    EXPECT_FLOAT_EQ(kiekko[8].x, 61.7f);
    // Neighbours stand 0.1 apart, so none blocks another.
    EXPECT_NEAR(kiekko[2].x - kiekko[1].x - 3.0f, 0.1f, 1e-5);
    // Puck 1 itself stands on the spot asked about, so a result of 1 also shows that the index
    // passed last keeps it from blocking itself.
    EXPECT_EQ(onko_paikka_vapaa(kiekko[1].x, kiekko[1].y, kiekko[1].r, 1), 1);
}

TEST_F(PeliTesti, SeatZeroStrikerIsOnItsLineAndTheOthersParked) {
    uusi_peli(4);
    // One row step before the first small puck: 40 - 3.1 = 36.9.
    EXPECT_FLOAT_EQ(kiekko[0].x, 36.9f);
    EXPECT_EQ(kiekko[0].y, -85.0f);
    EXPECT_EQ(kiekko[0].pussissa, 0);
    EXPECT_EQ(kiekko[0].z, 0.0f);
    // Parked strikers count as pocketed and wait at x = 5 * seat + 2, which is 7, 12 and 17 here.
    for (int s = 1; s < 4; s++) {
        SCOPED_TRACE(s);
        odota_parkissa(s);
    }
}

TEST_F(PeliTesti, PocketsGoToTheFourCornersInIndexOrder) {
    // The order goes round the board corner by corner. No game is started here because SetUp has
    // already called alusta_peli.
    const float paikat[4][2] = {{10, -10}, {10, -90}, {90, -90}, {90, -10}};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(pussit[k].x, paikat[k][0]);
        EXPECT_EQ(pussit[k].y, paikat[k][1]);
        EXPECT_EQ(pussit[k].z, 0.0f);
    }
}

TEST_F(PeliTesti, PutsTheCursorAtTheScreenCentreLast) {
    // Moves the cursor off centre first, since SetUp leaves it there and the final check would
    // otherwise prove nothing.
    siirra_hiirta(-130, 77);
    ASSERT_FALSE(kursori_keskella());
    alusta_peli();
    EXPECT_EQ(w32_log_entry(w32_log_count() - 1), std::string("SetCursorPos"));
    EXPECT_TRUE(kursori_keskella());
}

TEST_F(PeliTesti, KeepsWhatTheSetupDoesNotOwn) {
    // The values differ from those SetUp leaves, such as 50 for the distance and 1 for the mouse,
    // so a reset to the usual start would show.
    etaisyys = 73;
    voittaja = 2;
    jatettava = 14;
    jattokulma = 33;
    keppix = 3;
    keppiy = -4;
    hiirentila = 0;
    // One small puck and one striker, as the two kinds are placed differently.
    kiekko[5].pussi = 3;
    kiekko[0].pussi = 2;
    alusta_peli();
    EXPECT_EQ(etaisyys, 73.0f);
    EXPECT_EQ(voittaja, 2);
    EXPECT_EQ(jatettava, 14);
    EXPECT_EQ(jattokulma, 33.0f);
    EXPECT_EQ(keppix, 3.0f);
    EXPECT_EQ(keppiy, -4.0f);
    EXPECT_EQ(hiirentila, 0);
    EXPECT_EQ(pelaajia, 3);
    EXPECT_EQ(kiekko[5].pussi, 3);
    EXPECT_EQ(kiekko[0].pussi, 2);
}

// A game abandoned mid-shot, with a striker and a small puck falling into pockets, a winner shown
// and the counters up, starts over at rest.
TEST_F(PeliTesti, AbandonsAGameInAnyState) {
    kiekko[0].pussissa = 1;
    kiekko[0].z = -3;
    kiekko[0].zl = -0.5f;
    kiekko[0].liike.i = 0.2f;
    kiekko[4].pussissa = 1;
    kiekko[4].z = -6;
    kiekko[4].zl = -0.5f;
    // Eight pocketed is a winning count, so if it survived the setup the new game could end at
    // once.
    pussissa[0] = 8;
    pussi[1] = 8;
    nappipussiin = 1;
    latkapussiin = 1;
    vuoro = 2;
    voima = 0.3f;
    vuoronvaihe = VOITTAJA;
    alusta_peli();
    EXPECT_EQ(vuoronvaihe, LYO);
    EXPECT_EQ(vuoro, 0);
    EXPECT_EQ(pussissa[0], 0);
    EXPECT_EQ(pussi[1], 0);
    EXPECT_EQ(nappipussiin, 0);
    EXPECT_EQ(latkapussiin, 0);
    EXPECT_EQ(kiekko[0].pussissa, 0);
    EXPECT_EQ(kiekko[0].z, 0.0f);
    EXPECT_EQ(kiekko[0].zl, 0.0f);
    EXPECT_EQ(kiekko[0].liike.i, 0.0f);
    EXPECT_EQ(kiekko[4].pussissa, 0);
    EXPECT_EQ(kiekko[4].z, 0.0f);
    // A fall speed left here would keep the puck sinking in the ticks below, even with its height
    // back at 0.
    EXPECT_EQ(kiekko[4].zl, 0.0f);
    // The fall does not go on: the puck stays in its row over the next ticks.
    float x = kiekko[4].x, y = kiekko[4].y;
    // With the mouse off seat 0 takes no shot, so any movement of puck 4 would have to come from
    // the abandoned game.
    hiirentila = 0;
    tikit(20);
    EXPECT_EQ(kiekko[4].x, x);
    EXPECT_EQ(kiekko[4].y, y);
    EXPECT_EQ(kiekko[4].z, 0.0f);
}

}  // namespace
