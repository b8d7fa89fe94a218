// Puck motion in the logic tick: friction, stopping, cushions, collisions and pocket capture.
#include <math.h>

#include "matikka.h"
#include "peli_testi.h"

namespace {

const float KITKA = 0.0005f;

class PeliLiike : public PeliTesti {
protected:
    void SetUp() override {
        PeliTesti::SetUp();
        tyhjenna_lauta();
        vuoronvaihe = TORMAILY;
    }
};

// Speed after the friction of the first sub-step, for a puck moving along an axis.
float ensimmainen_askel(float v) {
    return v > 0 ? v + -KITKA : v + KITKA;
}

// The starting speed whose first friction step leaves exactly v1. Head-on along an axis, the angle test
// takes the arc cosine of a quotient that rounding can push just past 1, which gives NaN and no
// collision; speeds and distances with few binary digits keep that quotient exactly 1.
float lahtonopeus(float v1) {
    if (v1 == 0) return 0;
    float v = v1 > 0 ? v1 + KITKA : v1 - KITKA;
    for (int n = 0; n < 8; n++) {
        float ylos = v, alas = v;
        for (int k = 0; k < n; k++) {
            ylos = nextafterf(ylos, 1);
            alas = nextafterf(alas, -1);
        }
        if (ensimmainen_askel(ylos) == v1) return ylos;
        if (ensimmainen_askel(alas) == v1) return alas;
    }
    return NAN;
}

TEST_F(PeliLiike, FrictionTakesLIIKEKITKAOffEverySubStepOfTheTick) {
    aseta_kiekko(1, 40, -50, 0.1005f, 0);
    tikki();
    EXPECT_NEAR(kiekko[1].liike.i, 0.1005 - 20 * 0.0005, 1e-6);
    // Sum of 0.1005 - n * 0.0005 over n = 1..20.
    EXPECT_NEAR(kiekko[1].x, 40 + 20 * 0.1005 - 210 * 0.0005, 1e-4);
    EXPECT_EQ(kiekko[1].y, -50.0f);
    EXPECT_EQ(vuoronvaihe, TORMAILY);
}

struct Hidas {
    const char *nimi;
    float vi, vj;
};

const Hidas hitaat[] = {
    {"along_x", 0.0004f, 0},
    {"just_under", 0.00049f, 0},
    {"diagonal", -0.0003f, 0.0003f},
};

class PeliHidas : public PeliLiike, public ::testing::WithParamInterface<Hidas> {};

TEST_P(PeliHidas, SlowerThanLIIKEKITKAStopsWhereItIsAndEndsTheShot) {
    aseta_kiekko(1, 40, -50, GetParam().vi, GetParam().vj);
    tikki();
    EXPECT_EQ(kiekko[1].x, 40.0f);
    EXPECT_EQ(kiekko[1].y, -50.0f);
    EXPECT_EQ(kiekko[1].liike.i, 0.0f);
    EXPECT_EQ(kiekko[1].liike.j, 0.0f);
    EXPECT_EQ(vuoronvaihe, LYO);
    EXPECT_EQ(vuoro, 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PeliHidas, ::testing::ValuesIn(hitaat),
                         [](const ::testing::TestParamInfo<Hidas> &i) { return i.param.nimi; });

TEST_F(PeliLiike, TheShotEndsInTheTickOfTheLastMovingSubStep) {
    aseta_kiekko(1, 40, -50, 0.0055f, 0);
    tikki();
    EXPECT_EQ(vuoronvaihe, LYO);
    EXPECT_EQ(kiekko[1].liike.i, 0.0f);
    EXPECT_GT(kiekko[1].x, 40.02f);
    float x = kiekko[1].x;
    hiirentila = 0;
    tikit(5);
    EXPECT_EQ(kiekko[1].x, x);
}

TEST_F(PeliLiike, BigPuckHitsARestingSmallOneHeadOn) {
    const float v1 = 0.25f;
    aseta_kiekko(0, 40, -50, lahtonopeus(v1), 0);
    aseta_kiekko(1, 40 + v1 + 3.5f, -50, 0, 0);  // touching once the striker has moved
    ASSERT_FALSE(isnan(kiekko[0].liike.i));
    tikki();
    // The rest of the tick's 19 sub-steps of friction come on top of 1/7 and 8/7.
    EXPECT_NEAR(kiekko[0].liike.i, v1 / 7.0 - 19 * 0.0005, 1e-6);
    EXPECT_NEAR(kiekko[1].liike.i, 8 * v1 / 7.0 - 19 * 0.0005, 1e-6);
    EXPECT_EQ(kiekko[0].liike.j, 0.0f);
    EXPECT_EQ(kiekko[1].liike.j, 0.0f);
    EXPECT_EQ(soittoja(aani2), 1);
}

struct Kosketus {
    const char *nimi;
    int ulp_erilleen;
    int tormaa;
};

const Kosketus kosketukset[] = {{"touching", 0, 1}, {"one_ulp_apart", 1, 0}};

class PeliKosketus : public PeliLiike, public ::testing::WithParamInterface<Kosketus> {};

// The striker moves only in the first sub-step (its speed after it is below LIIKEKITKA), so the test
// sees one collision pass with the pair at exactly the distance set here. The small puck it strikes
// gets 8/7 of that speed, enough for one more step.
TEST_P(PeliKosketus, ExactlyTouchingPucksCollide) {
    const float v1 = 30 / 65536.0f;
    const float v = lahtonopeus(v1);
    ASSERT_FALSE(isnan(v));
    float x0 = 40 + v1;
    float x1 = x0 + 3.5f;
    for (int n = 0; n < GetParam().ulp_erilleen; n++) x1 = nextafterf(x1, 100);
    ASSERT_EQ(x0 + 3.5f - x0, 3.5f);
    aseta_kiekko(0, 40, -50, v, 0);
    aseta_kiekko(1, x1, -50, 0, 0);
    tikki();
    EXPECT_EQ(soittoja(aani2), GetParam().tormaa);
    EXPECT_EQ(kiekko[1].x > x1, GetParam().tormaa == 1);
    EXPECT_EQ(vuoronvaihe, LYO);
}

INSTANTIATE_TEST_SUITE_P(Distances, PeliKosketus, ::testing::ValuesIn(kosketukset),
                         [](const ::testing::TestParamInfo<Kosketus> &i) { return i.param.nimi; });

struct Pari {
    const char *nimi;
    float va;    // puck 1, starting at x = 40; speeds are those after the first friction step
    float rako;  // puck 2 starts this far along x from where puck 1 is after that step
    float vb;
    int tormaa;
};

// Speeds below LIIKEKITKA after the first step, so that one collision pass decides; radii 1.5.
const float HIDAS = 1 / 4096.0f;
const Pari parit[] = {
    {"overlapping_b_resting", HIDAS, 2.0f, 0, 1},
    {"b_approaching", HIDAS, 2.0f + HIDAS, -HIDAS, 1},
    {"b_moving_away", HIDAS, 2.0f, HIDAS, 0},
    {"a_moving_away", -HIDAS, 2.0f, 0, 0},
    {"coinciding", HIDAS, 0, 0, 0},
    {"apart", HIDAS, 3.5f, -HIDAS, 0},
};

class PeliPari : public PeliLiike, public ::testing::WithParamInterface<Pari> {};

TEST_P(PeliPari, CollidesOnlyWhenTouchingAndApproaching) {
    const Pari &t = GetParam();
    aseta_kiekko(1, 40, -50, lahtonopeus(t.va), 0);
    aseta_kiekko(2, 40 + t.va + t.rako, -50, lahtonopeus(t.vb), 0);
    tikki();
    EXPECT_EQ(soittoja(aani2), t.tormaa);
}

INSTANTIATE_TEST_SUITE_P(Cases, PeliPari, ::testing::ValuesIn(parit),
                         [](const ::testing::TestParamInfo<Pari> &i) { return i.param.nimi; });

struct Reunalla {
    const char *nimi;
    int a, b;      // puck a moves along x, the way puck b lies, onto resting puck b
    float ax, ay;  // where puck a is after the first friction step
    float dx, dy;  // from there to puck b
};

// With more than four pucks moving, the collision search goes by square cells 8.5 wide (4.25 striker
// radii) from the board's top left corner. Pairs all but touching (head-on at distances with few
// binary digits, as above) within one cell, across the edge of two, across the middle of one, in the
// corner of four and in the cells along the board's edge, whichever way the partner lies: all meet.
const Reunalla reunoilla[] = {
    {"within_a_cell", 1, 2, 26, -30, 2.875f, 0},
    {"across_a_cell_edge_rightwards", 1, 2, 33, -30, 2.875f, 0},
    {"across_a_cell_edge_leftwards", 2, 1, 35, -30, -2.875f, 0},
    {"across_a_cell_middle_rightwards", 2, 1, 37.5f, -30, 2.875f, 0},
    {"across_a_cell_middle_leftwards", 1, 2, 39, -30, -2.875f, 0},
    {"across_a_cell_edge_downwards", 1, 2, 30, -33, 0.5f, -2.8f},
    {"across_a_cell_edge_upwards", 2, 1, 30, -35, -0.5f, 2.8f},
    {"across_a_cell_middle_downwards", 2, 1, 30, -37.5f, 0.5f, -2.8f},
    {"across_a_cell_middle_upwards", 1, 2, 30, -39, -0.5f, 2.8f},
    {"across_four_cells_down_right", 1, 2, 33, -33, 2, -2},
    {"across_four_cells_up_left", 2, 1, 35, -35, -2, 2},
    {"along_the_left_edge", 2, 1, 5, -40, -2.875f, 0},
    {"along_the_top_edge", 1, 2, 40, -5, -1, 2.7f},
};

class PeliReunalla : public PeliLiike, public ::testing::WithParamInterface<Reunalla> {};

TEST_P(PeliReunalla, ManyMovingPucksStillMeetTheirPartnersWhereverTheyLie) {
    const Reunalla &t = GetParam();
    const float v = t.dx > 0 ? HIDAS : -HIDAS;
    aseta_kiekko(t.a, t.ax - v, t.ay, lahtonopeus(v), 0);
    aseta_kiekko(t.b, t.ax + t.dx, t.ay + t.dy, 0, 0);
    // Five more, slow and far from everything, to make six moving.
    for (int i = 3; i < 8; i++) aseta_kiekko(i, 15 * i - 20, -80, lahtonopeus(HIDAS), 0);
    ASSERT_EQ(kiekkoja_laudalla_liikkeessa(), 6);
    tikki();
    EXPECT_EQ(soittoja(aani2), 1);
}

INSTANTIATE_TEST_SUITE_P(Places, PeliReunalla, ::testing::ValuesIn(reunoilla),
                         [](const ::testing::TestParamInfo<Reunalla> &i) { return i.param.nimi; });

TEST_F(PeliLiike, AFastPuckPassesThroughASlowerOneMovingAwayFromIt) {
    aseta_kiekko(1, 30, -50, 0.3f, 0);
    aseta_kiekko(2, 31, -50, 0.1f, 0);
    tikit(2);
    EXPECT_GT(kiekko[1].x, kiekko[2].x + 3.0f);
    EXPECT_EQ(soittoja(aani2), 0);
}

// A small puck hits a resting one head-on and passes its motion on; a third puck touches the struck one
// at 45 degrees ahead. It is reached only in the next sub-step, as the struck puck has had its collision.
TEST_F(PeliLiike, APuckTakesPartInOneCollisionPerSubStep) {
    const float v1 = 0.25f;
    aseta_kiekko(1, 40, -50, lahtonopeus(v1), 0);
    aseta_kiekko(2, 43, -50, 0, 0);
    aseta_kiekko(3, 45, -52, 0, 0);
    tikki();
    EXPECT_EQ(soittoja(aani2), 2);
    EXPECT_EQ(kiekko[1].x, 40 + v1);
    EXPECT_EQ(kiekko[1].liike.i, 0.0f);
    // Sub-step 2: the struck puck moves on at v1 - 0.0005 and hits the third along the line of centres
    // d; the third then moves in sub-steps 3 to 20.
    double v2 = v1 - 0.0005;
    double dx = 45 - (43 + v2), dy = -2;
    double pituus = sqrt(dx * dx + dy * dy);
    double nopeus = v2 * dx / pituus;
    double matka = 18 * nopeus - 171 * 0.0005;
    EXPECT_NEAR(kiekko[3].x, 45 + matka * dx / pituus, 1e-4);
    EXPECT_NEAR(kiekko[3].y, -52 + matka * dy / pituus, 1e-4);
    EXPECT_NEAR(hypot(kiekko[3].liike.i, kiekko[3].liike.j), nopeus - 18 * 0.0005, 1e-5);
}

struct Reuna {
    const char *nimi;
    float x, y, vi, vj;
    float x_lopuksi, y_lopuksi, vi_lopuksi, vj_lopuksi;
    int kimmahduksia;
};

// A small puck (r 1.5) 0.05 from a cushion, moving 0.2 per sub-step after the first friction step:
// it bounces back at 0.18 from x = r (or its twin), then slides 19 sub-steps, losing 0.0005 in each:
// 19 * 0.18 - 190 * 0.0005 = 3.325 further and 0.1705 fast.
const Reuna reunat[] = {
    {"left", 1.55f, -50, -0.2005f, 0, 4.825f, -50, 0.1705f, 0, 1},
    {"right", 98.45f, -50, 0.2005f, 0, 95.175f, -50, -0.1705f, 0, 1},
    {"top", 50, -1.55f, 0, 0.2005f, 50, -4.825f, 0, -0.1705f, 1},
    {"bottom", 50, -98.45f, 0, -0.2005f, 50, -95.175f, 0, 0.1705f, 1},
    {"moving_away_from_beyond_r", 1.0f, -50, 0.2005f, 0, 1.0f + 3.905f, -50, 0.1905f, 0, 0},
};

class PeliReuna : public PeliLiike, public ::testing::WithParamInterface<Reuna> {};

TEST_P(PeliReuna, BounceKeepsNinetyPercentFromTheCushionLine) {
    const Reuna &t = GetParam();
    aseta_kiekko(1, t.x, t.y, t.vi, t.vj);
    tikki();
    EXPECT_NEAR(kiekko[1].x, t.x_lopuksi, 1e-4);
    EXPECT_NEAR(kiekko[1].y, t.y_lopuksi, 1e-4);
    EXPECT_NEAR(kiekko[1].liike.i, t.vi_lopuksi, 1e-5);
    EXPECT_NEAR(kiekko[1].liike.j, t.vj_lopuksi, 1e-5);
    EXPECT_EQ(soittoja(aani1), t.kimmahduksia);
}

INSTANTIATE_TEST_SUITE_P(Cushions, PeliReuna, ::testing::ValuesIn(reunat),
                         [](const ::testing::TestParamInfo<Reuna> &i) { return i.param.nimi; });

TEST_F(PeliLiike, InACornerBothCushionsBounceInOneSubStep) {
    aseta_kiekko(1, 1.55f, -1.55f, -0.1f, 0.1f);
    tikki();
    EXPECT_EQ(soittoja(aani1), 2);
    double nopeus = 0.9 * (sqrt(0.02) - 0.0005) - 19 * 0.0005;
    EXPECT_NEAR(kiekko[1].liike.i, nopeus / sqrt(2.0), 1e-5);
    EXPECT_NEAR(kiekko[1].liike.j, -nopeus / sqrt(2.0), 1e-5);
}

TEST_F(PeliLiike, APuckRestingAgainstACushionStaysSilent) {
    aseta_kiekko(1, 1.5f, -50, 0, 0);
    aseta_kiekko(2, 50, -98.5f, 0, 0);
    tikki();
    EXPECT_EQ(soittoja(aani1), 0);
    EXPECT_EQ(kiekko[1].x, 1.5f);
    EXPECT_EQ(kiekko[2].y, -98.5f);
}

// A point whose squared distance from the pocket centre comes out as exactly 24: x a little inside the
// capture circle, then y stepped off the centre line by amounts finer than the rounding of 24.
int rajalla(const VERTEKSI *k, float *x, float *y) {
    float px = k->x + sqrtf(24.0f);
    for (int n = 0; n < 16; n++, px = nextafterf(px, k->x)) {
        for (int m = 0; m < 4000; m++) {
            float py = k->y + m * 1e-5f;
            float p2 = laske_etaisyys_p2(px, py, k->x, k->y);
            if (p2 == 24.0f) {
                *x = px;
                *y = py;
                return 1;
            }
            if (p2 > 24.0f) break;
        }
    }
    return 0;
}

class PeliPussi : public PeliLiike, public ::testing::WithParamInterface<int> {};

TEST_P(PeliPussi, CapturesOnlyWithinSquaredDistance24) {
    int k = GetParam();
    float x, y;
    ASSERT_TRUE(rajalla(&pussit[k], &x, &y));
    aseta_kiekko(10, x, y, 0, 0);
    aseta_kiekko(11, nextafterf(x, pussit[k].x), y, 0, 0);
    ASSERT_LT(laske_etaisyys_p2(kiekko[11].x, kiekko[11].y, pussit[k].x, pussit[k].y), 24.0f);
    tikki();
    EXPECT_EQ(kiekko[10].pussissa, 0);
    EXPECT_EQ(kiekko[11].pussissa, 1);
    EXPECT_EQ(kiekko[11].pussi, k);
    EXPECT_EQ(pussi[k], 1);
    EXPECT_EQ(pussissa[1], 1);
    EXPECT_EQ(soittoja(aani3), 1);
}

INSTANTIATE_TEST_SUITE_P(Pockets, PeliPussi, ::testing::Values(0, 1, 2, 3));

TEST_F(PeliLiike, CueFollowsTheStrikerOnlyWhileAiming) {
    vuoronvaihe = LYO;
    aseta_kiekko(0, 60, -85, 0, 0);
    pelilogiikka();
    EXPECT_EQ(keppix, 60.0f);
    EXPECT_EQ(keppiy, -85.0f);
    vuoronvaihe = TORMAILY;
    kiekko[0].liike.i = 0.1f;
    pelilogiikka();
    EXPECT_EQ(keppix, 60.0f);
    EXPECT_GT(kiekko[0].x, 61.0f);
}

TEST_F(PeliLiike, NoPuckMovesOutsideTheShot) {
    const int vaiheet[] = {LYO, VIRITTAA, JATANAPPI, VOITTAJA};
    for (int vaihe : vaiheet) {
        vuoronvaihe = vaihe;
        aseta_kiekko(1, 40, -50, 0.2f, 0);
        pelilogiikka();
        EXPECT_EQ(kiekko[1].x, 40.0f);
    }
}

}  // namespace
