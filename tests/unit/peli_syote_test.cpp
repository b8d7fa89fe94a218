// The input step: striker sliding, aim and tilt, camera distance, charging and releasing the shot, and
// placing a returned puck, all read from the mouse offset from the screen centre.
#include <math.h>

#include "matikka.h"
#include "peli_testi.h"

namespace {

// With hiirentila at 0 the step must leave the cursor, the phase, the striker, the camera and the
// aim alone, even with both buttons down and an offset waiting.
TEST_F(PeliTesti, MouseModeOffNeitherReadsNorMovesTheCursor) {
    hiirentila = 0;
    siirra_hiirta(40, -30);
    napit(1, 1);
    // Marker values that differ from the offset position set above, so a cursor read would
    // overwrite them and show up below.
    mpos.x = -7;
    mpos.y = -8;
    // Searching the call log from this index on leaves out cursor calls made earlier, while
    // setting up.
    int loki = w32_log_count();
    syote();
    EXPECT_EQ(w32_log_find("GetCursorPos", loki), -1);
    EXPECT_EQ(w32_log_find("SetCursorPos", loki), -1);
    EXPECT_EQ(mpos.x, -7);
    EXPECT_EQ(mpos.y, -8);
    EXPECT_EQ(vuoronvaihe, LYO);
    EXPECT_FLOAT_EQ(kiekko[0].x, 36.9f);
    EXPECT_EQ(etaisyys, 50.0f);
    EXPECT_EQ(lyontikulma, 180.0f);
}

TEST_F(PeliTesti, ReadsTheCursorIntoMpos) {
    siirra_hiirta(40, -30);
    syote();
    EXPECT_EQ(mpos.x, keskusx + 40);
    EXPECT_EQ(mpos.y, keskusy - 30);
}

// Start aim in degrees, mouse offset in pixels to the right, and the aim expected after one input
// step.
struct Tahtays {
    int seat;
    float alku;
    int oikealle;
    float odotettu;
};

// Moving the mouse left turns the aim up, by a tenth of a degree per pixel, within each seat's range.
const Tahtays tahtaykset[] = {
    {0, 180, -50, 185}, {0, 265, -50, 270},  {0, 265, -60, 270}, {0, 95, 50, 90},  {0, 95, 60, 90},
    {1, -85, 50, -90},  {1, -85, 60, -90},   {1, 85, -50, 90},   {1, 85, -70, 90}, {2, 185, 50, 180},
    {2, 185, 90, 180},  {2, 355, -50, 360},  {2, 355, -51, 360}, {3, 5, 50, 0},    {3, 5, 51, 0},
    {3, 175, -50, 180}, {3, 175, -300, 180}, {3, 90, 3, 89.7f},
};

// Most rows come in pairs, one landing exactly on the end of the range and one overshooting it:
// for seat 0, 265 with -50 gives 270, and with -60 gives 271, cut to 270. Seat 1's range runs from
// -90 to 90, so its aim goes negative instead of wrapping to 270.
class PeliTahtays : public PeliTesti, public ::testing::WithParamInterface<Tahtays> {};

TEST_P(PeliTahtays, AimMovesAndClampsToTheSeatRange) {
    const Tahtays &t = GetParam();
    // Four players, so that seats 2 and 3 exist. The turn is then set by hand, which is why the
    // aim has to be set as well.
    uusi_peli(4);
    vuoro = t.seat;
    lyontikulma = t.alku;
    siirra_hiirta(t.oikealle, 0);
    syote();
    EXPECT_FLOAT_EQ(lyontikulma, t.odotettu);
    // A centred cursor means the offset was used up; otherwise the next step would read the same
    // pixels again.
    EXPECT_TRUE(kursori_keskella());
}

INSTANTIATE_TEST_SUITE_P(Seats, PeliTahtays, ::testing::ValuesIn(tahtaykset));

// Moving the mouse down raises the tilt by a tenth of a degree per pixel: 40 with 25 pixels gives
// 42.5, and 80 with 70 gives 87, cut to 85.
struct Kallistus {
    float alku;
    int alas;
    float odotettu;
};

const Kallistus kallistukset[] = {
    {40, 25, 42.5f}, {5, -50, 0}, {5, -60, 0}, {80, 50, 85}, {80, 70, 85}, {0, 0, 0},
};

class PeliKallistus : public PeliTesti, public ::testing::WithParamInterface<Kallistus> {};

TEST_P(PeliKallistus, TiltFollowsTheMouseWithin0To85) {
    kam.kx = GetParam().alku;
    siirra_hiirta(0, GetParam().alas);
    syote();
    EXPECT_FLOAT_EQ(kam.kx, GetParam().odotettu);
}

INSTANTIATE_TEST_SUITE_P(Ends, PeliKallistus, ::testing::ValuesIn(kallistukset));

TEST_F(PeliTesti, AimWorksWhileChargingAndWhilePucksMove) {
    const int vaiheet[] = {VIRITTAA, TORMAILY};
    for (int vaihe : vaiheet) {
        vuoronvaihe = vaihe;
        // The first pass leaves the aim at 182, so it is reset for each phase.
        lyontikulma = 180;
        siirra_hiirta(-20, 0);
        syote();
        EXPECT_FLOAT_EQ(lyontikulma, 182.0f);
        EXPECT_TRUE(kursori_keskella());
    }
}

TEST_F(PeliTesti, HoldingTheLeftButtonDuringAShotFreezesTheAimUntilReleased) {
    vuoronvaihe = TORMAILY;
    napit(1, 0);
    siirra_hiirta(-20, 0);
    syote();
    // The offset is measured from the centre and does not add to the earlier -20. On release the
    // aim therefore turns by 50 pixels, from 180 to 185, not by 70.
    siirra_hiirta(-50, 0);
    syote();
    EXPECT_EQ(lyontikulma, 180.0f);
    EXPECT_FALSE(kursori_keskella());
    napit(0, 0);
    syote();
    EXPECT_FLOAT_EQ(lyontikulma, 185.0f);
}

// One pixel slides the striker a tenth of a unit, and moving right raises the coordinate for all
// four seats. Seat 0 starts at 36.9, so -200 gives 16.9, while -300 would give 6.9 and stops at
// 15.
struct Liuku {
    int seat;
    int oikealle;
    float odotettu;  // along the seat's line: x for seats 0 and 1, y for seats 2 and 3
};

const Liuku liu_ut[] = {
    {0, 50, 41.9f}, {0, -200, 16.9f}, {0, -300, 15}, {0, 490, 85},  {1, -100, 40},
    {1, 351, 85},   {2, 50, -45},     {2, 400, -15}, {3, -60, -56}, {3, -400, -85},
};

class PeliLiuku : public PeliTesti, public ::testing::WithParamInterface<Liuku> {};

TEST_P(PeliLiuku, StrikerSlidesAlongItsLineAndClampsAtTheEnds) {
    const Liuku &t = GetParam();
    uusi_peli(4);
    // An empty board keeps neighbours from refusing the slide; the striker under test is put back
    // afterwards.
    tyhjenna_lauta();
    const float alku[4][2] = {{36.9f, -85}, {50, -15}, {85, -50}, {15, -50}};
    vuoro = t.seat;
    aseta_kiekko(9 * t.seat, alku[t.seat][0], alku[t.seat][1], 0, 0);
    napit(1, 0);
    siirra_hiirta(t.oikealle, 0);
    syote();
    const PALLO *s = &kiekko[9 * t.seat];
    if (t.seat < 2) {
        EXPECT_FLOAT_EQ(s->x, t.odotettu);
        // The exact comparison shows that the coordinate across the line is not touched at all.
        EXPECT_EQ(s->y, alku[t.seat][1]);
    } else {
        EXPECT_FLOAT_EQ(s->y, t.odotettu);
        EXPECT_EQ(s->x, alku[t.seat][0]);
    }
    EXPECT_TRUE(kursori_keskella());
}

INSTANTIATE_TEST_SUITE_P(Seats, PeliLiuku, ::testing::ValuesIn(liu_ut));

TEST_F(PeliTesti, StrikerCannotCreepIntoANeighbourButJumpsPastIt) {
    tyhjenna_lauta();
    aseta_kiekko(0, 41.5f, -85, 0, 0);
    aseta_kiekko(1, 45, -85, 0, 0);  // exactly touching the striker
    napit(1, 0);
    // The radii add up to 3.5. These offsets try x = 42, 43.5 and 47.5, which are 3, 1.5 and 2.5
    // from the neighbour at 45, so each is refused.
    const int askeleet[] = {5, 20, 60};
    for (int oikealle : askeleet) {
        siirra_hiirta(oikealle, 0);
        syote();
        EXPECT_EQ(kiekko[0].x, 41.5f);
        // The refused offset stays, so further mouse motion adds to it.
        EXPECT_FALSE(kursori_keskella());
    }
    // Only the target spot is tested, not the way there: x = 49.5 is 4.5 from the neighbour, so
    // the striker lands on its far side.
    siirra_hiirta(80, 0);
    syote();
    EXPECT_FLOAT_EQ(kiekko[0].x, 49.5f);
    EXPECT_TRUE(kursori_keskella());
}

TEST_F(PeliTesti, StrikerIsClampedOntoAPuckNearTheLineEnd) {
    tyhjenna_lauta();
    aseta_kiekko(0, 20, -85, 0, 0);
    aseta_kiekko(1, 15.5f, -85, 0, 0);
    napit(1, 0);
    siirra_hiirta(-100, 0);  // the candidate x = 10 is clear of the puck; the clamp is not
    syote();
    EXPECT_EQ(kiekko[0].x, 15.0f);
    // The free-spot test sees the position before clamping: 10 is 5.5 from the puck and passes,
    // but the end of the line at 15 is only 0.5 from it, so the two overlap.
    EXPECT_EQ(onko_paikka_vapaa(kiekko[0].x, kiekko[0].y, kiekko[0].r, 0), 0);
}

TEST_F(PeliTesti, LeftButtonOnlySlidesWhileAiming) {
    const int vaiheet[] = {VIRITTAA, TORMAILY, VOITTAJA};
    for (int vaihe : vaiheet) {
        vuoronvaihe = vaihe;
        // The right button is held too, because letting it go while charging would release the
        // shot.
        napit(1, 1);
        siirra_hiirta(50, 40);
        syote();
        EXPECT_FLOAT_EQ(kiekko[0].x, 36.9f);
        EXPECT_EQ(etaisyys, 50.0f);
        EXPECT_FALSE(kursori_keskella());
    }
}

// With the left button down, vertical motion changes the distance instead of the tilt, by 0.1 per
// pixel: 95 with 80 pixels gives 103, cut to 100.
struct Etaisyys {
    float alku;
    int alas;
    float odotettu;
};

const Etaisyys etaisyydet[] = {
    {50, 100, 60}, {50, -200, 30}, {95, 50, 100}, {95, 80, 100}, {25, -50, 20}, {25, -90, 20},
};

class PeliEtaisyys : public PeliTesti, public ::testing::WithParamInterface<Etaisyys> {};

TEST_P(PeliEtaisyys, CameraDistanceFollowsTheMouseWithin20To100) {
    etaisyys = GetParam().alku;
    napit(1, 0);
    siirra_hiirta(0, GetParam().alas);
    syote();
    EXPECT_FLOAT_EQ(etaisyys, GetParam().odotettu);
}

INSTANTIATE_TEST_SUITE_P(Ends, PeliEtaisyys, ::testing::ValuesIn(etaisyydet));

// The two mouse axes are handled separately: the slide to x = 42 is refused, yet the 100 pixels
// down still move the camera from 50 to 60. The refusal alone decides that the cursor is not
// centred.
TEST_F(PeliTesti, CameraDistanceChangesAlsoWhenTheStrikerIsBlocked) {
    tyhjenna_lauta();
    aseta_kiekko(0, 41.5f, -85, 0, 0);
    aseta_kiekko(1, 45, -85, 0, 0);
    napit(1, 0);
    siirra_hiirta(5, 100);
    syote();
    EXPECT_EQ(kiekko[0].x, 41.5f);
    EXPECT_FLOAT_EQ(etaisyys, 60.0f);
    EXPECT_FALSE(kursori_keskella());
}

TEST_F(PeliTesti, PowerReachesItsCapOnThe51stHeldTick) {
    napit(0, 1);
    tikki();
    EXPECT_EQ(vuoronvaihe, VIRITTAA);
    EXPECT_EQ(voima, 0.0f);
    // The first tick only enters the charging phase. Fifty float additions of 0.01 then end just
    // short of 0.5, so one more tick is needed to reach the cap.
    tikit(50);
    EXPECT_LT(voima, 0.5f);
    EXPECT_NEAR(voima, 0.4999998f, 5e-8);
    tikki();
    EXPECT_EQ(voima, 0.5f);
    tikit(10);
    EXPECT_EQ(voima, 0.5f);
    EXPECT_EQ(vuoronvaihe, VIRITTAA);
    EXPECT_EQ(soittoja(aani4), 0);
}

TEST_F(PeliTesti, ReleaseShootsTheStrikerAlongTheAim) {
    lyontikulma = 150;
    napit(0, 1);
    // One tick to start charging plus thirty that add 0.01 each.
    tikit(31);
    ASSERT_FLOAT_EQ(voima, 0.3f);
    // Saved because the release sets voima back to 0.
    float v = voima;
    napit(0, 0);
    // The parts of the tick are called one by one so that the velocity can be checked before
    // pelilogiikka() moves the striker. At 150 degrees and power 0.3 it is about (0.15, 0.26), up
    // the board and to the right.
    syote();
    toteuta_tapahtumat();
    double b = radiaani(150);
    EXPECT_FLOAT_EQ(kiekko[0].liike.i, (float)(sin(b) * v));
    EXPECT_FLOAT_EQ(kiekko[0].liike.j, (float)(-cos(b) * v));
    EXPECT_EQ(voima, 0.0f);
    EXPECT_EQ(vuoronvaihe, TORMAILY);
    EXPECT_EQ(soittoja(aani4), 1);
    EXPECT_EQ(fsound_test_play_count(), 1);
    // The logic of the same tick starts it moving.
    float x = kiekko[0].x;
    pelilogiikka();
    EXPECT_GT(kiekko[0].x, x);
}

TEST_F(PeliTesti, AOneTickClickShootsWithNoPowerAndPassesTheTurn) {
    napit(0, 1);
    tikki();
    napit(0, 0);
    syote();
    toteuta_tapahtumat();
    EXPECT_EQ(vuoronvaihe, TORMAILY);
    EXPECT_EQ(kiekko[0].liike.i, 0.0f);
    EXPECT_EQ(kiekko[0].liike.j, 0.0f);
    EXPECT_EQ(soittoja(aani4), 1);
    // With nothing moving, the logic step ends the shot in the same tick: the outgoing striker is
    // flagged as pocketed and seat 1's comes into play.
    pelilogiikka();
    EXPECT_EQ(vuoronvaihe, LYO);
    EXPECT_EQ(vuoro, 1);
    EXPECT_EQ(kiekko[0].pussissa, 1);
    EXPECT_EQ(kiekko[9].pussissa, 0);
}

// Seat 0's third small puck is back from pocket 0, to be placed.
void palautettu_pussin_luo(void) {
    // The point (12, -12) is well off the centre circle, so the tests can tell whether the puck
    // was moved or left alone.
    vuoronvaihe = JATANAPPI;
    jatettava = 3;
    jattokulma = 0;
    kiekko[3].x = 12;
    kiekko[3].y = -12;
}

// The returned puck sits on a circle of radius 10 around the board centre; mouse motion turns it.
TEST_F(PeliTesti, ReturnedPuckIsPlacedOnTheCentreCircle) {
    palautettu_pussin_luo();
    syote();
    EXPECT_FLOAT_EQ(kiekko[3].x, 60.0f);
    EXPECT_NEAR(kiekko[3].y, -50.0f, 1e-5);
    EXPECT_TRUE(kursori_keskella());
    // 900 pixels to the left add 90 degrees, a quarter turn from (60, -50) to (50, -40).
    siirra_hiirta(-900, 0);
    syote();
    EXPECT_FLOAT_EQ(jattokulma, 90.0f);
    EXPECT_NEAR(kiekko[3].x, 50.0f, 1e-5);
    EXPECT_FLOAT_EQ(kiekko[3].y, -40.0f);
    EXPECT_EQ(vuoronvaihe, JATANAPPI);
}

TEST_F(PeliTesti, ReturnedPuckStaysWhereItIsWhenTheSpotIsTaken) {
    palautettu_pussin_luo();
    aseta_kiekko(4, 61, -51, 0, 0);
    siirra_hiirta(-5, 0);
    syote();
    // The angle keeps the new value although the puck stays: the spot at 0.5 degrees is about 1.5
    // from puck 4, and two small pucks need 3.
    EXPECT_FLOAT_EQ(jattokulma, 0.5f);
    EXPECT_EQ(kiekko[3].x, 12.0f);
    EXPECT_EQ(kiekko[3].y, -12.0f);
    EXPECT_FALSE(kursori_keskella());
}

// Confirmed on the phase's first tick, the puck still goes onto the circle, not back into its pocket.
TEST_F(PeliTesti, LeftButtonConfirmsThePlacementAndSlidesInTheSameTick) {
    palautettu_pussin_luo();
    napit(1, 0);
    siirra_hiirta(30, 0);
    syote();
    EXPECT_EQ(vuoronvaihe, LYO);
    EXPECT_FLOAT_EQ(kiekko[3].x, 60.0f);
    EXPECT_NEAR(kiekko[3].y, -50.0f, 1e-5);
    EXPECT_FLOAT_EQ(kiekko[0].x, 39.9f);
    // The whole offset goes to the striker, 36.9 + 3 = 39.9; had it turned the puck as well, the
    // angle would be -3.
    EXPECT_EQ(jattokulma, 0.0f);
}

TEST_F(PeliTesti, BothButtonsFromPlacementStartChargingAtOnce) {
    vuoronvaihe = JATANAPPI;
    napit(1, 1);
    syote();
    // One input step passes through both changes, from placing to aiming and on to charging, with
    // the power still at zero.
    EXPECT_EQ(vuoronvaihe, VIRITTAA);
    EXPECT_EQ(voima, 0.0f);
}

// num is the index of the puck to leave out of the test, so that a puck does not block itself;
// vapaa is 1 when the spot is free. Touching exactly counts as free: 3.5 apart passes for radii 2
// and 1.5, and 3.4 does not.
struct Paikka {
    const char *nimi;
    float x, y, r;
    int num;
    int vapaa;
};

// Two players. Seat 0's first small puck stands at (40, -1.55), seat 1's at (40, -98.45), both of radius
// 1.5; seat 1's striker is parked at (7, 1.25).
const Paikka paikat[] = {
    {"touching", 40.0f, -98.45f + 3.5f, 2.0f, 0, 1}, {"overlapping", 40.0f, -98.45f + 3.4f, 2.0f, 0, 0},
    {"itself", 40.0f, -1.55f, 1.5f, 1, 1},           {"parked_striker_counts", 7.0f, 1.0f, 1.5f, 0, 0},
    {"open_board", 50.0f, -50.0f, 2.0f, 0, 1},       {"seat_2_row_out_of_play", 1.55f, -40.0f, 1.5f, 0, 1},
};

class PeliPaikka : public PeliTesti, public ::testing::WithParamInterface<Paikka> {};

TEST_P(PeliPaikka, FreeSpotTest) {
    // With two players only pucks 0 to 17 are tested, so the seat 2 row blocks nothing.
    uusi_peli(2);
    const Paikka &t = GetParam();
    EXPECT_EQ(onko_paikka_vapaa(t.x, t.y, t.r, t.num), t.vapaa);
}

INSTANTIATE_TEST_SUITE_P(Cases, PeliPaikka, ::testing::ValuesIn(paikat),
                         [](const ::testing::TestParamInfo<Paikka> &i) { return i.param.nimi; });

TEST_F(PeliTesti, PocketedPucksAlsoBlockASpot) {
    // Only the flag changes and the puck keeps its place, so the tested spot, one unit away, is
    // refused because of its position alone.
    kiekko[5].pussissa = 1;
    EXPECT_EQ(onko_paikka_vapaa(kiekko[5].x, kiekko[5].y + 1, 1.5f, 0), 0);
}

}  // namespace
