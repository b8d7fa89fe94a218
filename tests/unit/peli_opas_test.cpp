// The aim guide against the game's own tick: from seeded random positions, aims and charges, and from
// named awkward ones, the shot is released with a person's controls and the tick's own sub-steps are
// watched one by one. What the striker meets first (and after a cushion, next), where, and where a
// struck puck leaves must be what the guide showed beforehand.
#include <math.h>
#include <string.h>

#include <random>

#include "peli/opas.h"
#include "peli/peli_sisainen.h"
#include "peli_testi.h"

namespace {

const float PAIKAN_TOLERANSSI = 0.05f;  // board units
const double SUUNNAN_TOLERANSSI = 1.0;  // degrees
const int SATUNNAISIA = 2400;

struct Kohtaaminen {
    int mihin;  // OPAS_*
    float x, y;
    int kiekko;
    float lahto_i, lahto_j;
};

struct Kulku {
    int n = 0;
    Kohtaaminen k[OPAAN_OSIA];
};

class PeliOpas : public PeliTesti {
protected:
    int lyoja(void) { return KIEKKOJA_PAIKALLA * vuoro; }

    // What one sub-step did to striker i; returns 1 when the way has ended. A striker that never moves
    // ends the shot in the first sub-step, which parks it: it came to rest where it stood.
    int katso(Kulku *kulku, int i, int jatkuu, float *edellinen_x, float *edellinen_y) {
        const PALLO *s = &kiekko[i];
        if (!jatkuu) {
            kulku->k[kulku->n++] = Kohtaaminen{OPAS_SEIS, *edellinen_x, *edellinen_y, -1, 0, 0};
            return 1;
        }
        Kohtaaminen k = {OPAS_SEIS, s->x, s->y, -1, 0, 0};
        int liikkui = s->x != *edellinen_x || s->y != *edellinen_y;
        *edellinen_x = s->x;
        *edellinen_y = s->y;
        int reunalla = s->x == s->r || s->x == 100 - s->r || s->y == -s->r || s->y == s->r - 100;
        if (s->pussissa) {
            k.mihin = OPAS_PUSSI;
        } else if (liikkui && reunalla) {
            k.mihin = OPAS_REUNA;
            kulku->k[kulku->n++] = k;
            if (kulku->n == OPAAN_OSIA) return 1;
        }
        if (!s->pussissa && s->tormaytetty) {
            k.mihin = OPAS_KIEKKO;
            for (int j = 0; j < kiekkoja; j++) {
                if (j == i || !kiekko[j].tormaytetty || kiekko[j].pussissa) continue;
                double v = hypot(kiekko[j].liike.i, kiekko[j].liike.j);
                k.kiekko = j;
                k.lahto_i = (float)(kiekko[j].liike.i / v);
                k.lahto_j = (float)(kiekko[j].liike.j / v);
            }
        } else if (!s->pussissa && (s->liike.i != 0 || s->liike.j != 0)) {
            return 0;
        }
        kulku->k[kulku->n++] = k;
        return 1;
    }

    // The first contact the whole ticks report, as the sound events of their record (the stick's aside):
    // a cushion, puck on puck or a pocket; 0 when the shot ends with none.
    int ensimmainen_aani(void) {
        for (int tikki = 0; tikki < 400 && vuoronvaihe == TORMAILY; tikki++) {
            pelilogiikka();
            const TAPAHTUMAT *t = &peli.tapahtumat;
            for (int n = 0; n < t->maara; n++) {
                int l = t->laji[n];
                if (l == REUNAN_AANI || l == TORMAYKSEN_AANI || l == PUSSIN_AANI) return l;
            }
            peli.tapahtumat.maara = 0;
        }
        return 0;
    }

    // Releases the shot held (after a full charge if it was only aimed) and steps the tick's own
    // sub-steps, ticks of them as pelilogiikka runs them, until the striker's way has ended. Then the same
    // release again from the same record, played in whole ticks: their first sound names the same contact.
    Kulku pelaa(void) {
        if (vuoronvaihe == LYO) {
            napit(0, 1);
            tikit(60);
            EXPECT_EQ(voima, TAYSI_VOIMA);
        }
        static PELI ennen;
        ennen = peli;
        Kulku kulku = pelaa_alivaiheittain();
        peli = ennen;
        napit(0, 0);
        syote();
        peli.tapahtumat.maara = 0;
        const int aanet[] = {0, REUNAN_AANI, TORMAYKSEN_AANI, PUSSIN_AANI};
        EXPECT_EQ(ensimmainen_aani(), aanet[kulku.k[0].mihin]) << "the whole ticks met something else";
        return kulku;
    }

    Kulku pelaa_alivaiheittain(void) {
        napit(0, 0);
        syote();
        EXPECT_EQ(vuoronvaihe, TORMAILY);
        Kulku kulku;
        int i = lyoja();
        float x = kiekko[i].x, y = kiekko[i].y;
        for (int tikki = 0; tikki < 400; tikki++) {
            ALIVAIHEET v;
            aloita_alivaiheet(&v);
            for (int n = 0; n < ALIVAIHEITA; n++) {
                if (katso(&kulku, i, alivaihe(&v), &x, &y)) return kulku;
            }
            laske_pussitetut();
            if (vuoronvaihe != VOITTAJA) etsi_voittaja();
        }
        ADD_FAILURE() << "the striker's way never ended";
        return kulku;
    }

    // Shows the guide, checks that it changed nothing, plays the shot and compares.
    void vertaa(const char *tapaus) {
        SCOPED_TRACE(tapaus);
        static PELI ennen;
        ennen = peli;
        OPAS o;
        laske_opas(&o);
        ASSERT_EQ(memcmp(&ennen, &peli, sizeof peli), 0) << "the guide changed the game, or reported events";
        Kulku kulku = pelaa();
        ASSERT_EQ(o.osia, kulku.n);
        for (int n = 0; n < kulku.n; n++) {
            const OPAAN_OSA &a = o.osa[n];
            const Kohtaaminen &b = kulku.k[n];
            SCOPED_TRACE(n);
            ASSERT_EQ(a.mihin, b.mihin);
            double virhe = hypot(a.x - b.x, a.y - b.y);
            EXPECT_LE(virhe, PAIKAN_TOLERANSSI);
            oppaan_suurin = fmax(oppaan_suurin, virhe);
            if (b.mihin != OPAS_KIEKKO) continue;
            ASSERT_EQ(o.kiekko, b.kiekko);
            double kosini = o.lahto_i * b.lahto_i + o.lahto_j * b.lahto_j;
            EXPECT_LE(acos(fmin(1.0, kosini)) * 180 / M_PI, SUUNNAN_TOLERANSSI);
        }
        ensimmaiset[kulku.k[0].mihin]++;
        if (kulku.k[0].mihin == OPAS_KIEKKO) geometrian_virhe(o, ennen.kiekko[kulku.k[0].kiekko], kulku.k[0]);
    }

    // How far the contact that the ray's geometry gives (the centres exactly the two radii apart) lies
    // from the tick's: the largest miss and how many miss by more than the guide may.
    double geometrian_suurin = 0, oppaan_suurin = 0;
    int geometria_ohi = 0;
    void geometrian_virhe(const OPAS &o, const PALLO &lyoty, const Kohtaaminen &k) {
        const PALLO *b = &lyoty;
        double ux = o.osa[0].x - o.alku_x, uy = o.osa[0].y - o.alku_y, l = hypot(ux, uy);
        if (l == 0) return;
        ux /= l;
        uy /= l;
        double dx = b->x - o.alku_x, dy = b->y - o.alku_y, pitkin = dx * ux + dy * uy;
        double sivu2 = dx * dx + dy * dy - pitkin * pitkin, raja = o.r + b->r;
        if (sivu2 > raja * raja) return;
        double t = pitkin - sqrt(raja * raja - sivu2);
        if (t < 0) return;  // touching at the start: no ray to follow
        double virhe = hypot(o.alku_x + t * ux - k.x, o.alku_y + t * uy - k.y);
        geometrian_suurin = fmax(geometrian_suurin, virhe);
        geometria_ohi += virhe > PAIKAN_TOLERANSSI;
    }

    int ensimmaiset[4] = {0, 0, 0, 0};

    // Only the seat's striker on the board, on its line at `paikka`, aiming at `kulma`.
    void lyoja_paikalle(int seat, float paikka, float kulma) {
        vuoro = seat;
        for (int s = 0; s < 4; s++) pysakoi_lyoja(s);
        PALLO *p = &kiekko[lyoja()];
        p->pussissa = 0;
        p->x = seat < 2 ? paikka : (seat == 2 ? LYONTIVIIVA_LOPPU : LYONTIVIIVA_ALKU);
        p->y = seat < 2 ? (seat == 0 ? -LYONTIVIIVA_LOPPU : -LYONTIVIIVA_ALKU) : -paikka;
        lyontikulma = kulma;
        vuoronvaihe = LYO;
    }

    // Held for `tikkeja` ticks after the press: a charge of that many steps.
    void lataa(int tikkeja) {
        napit(0, 1);
        tikit(1 + tikkeja);
        ASSERT_EQ(vuoronvaihe, VIRITTAA);
    }
};

int vapaa(float x, float y, float r) {
    for (int i = 0; i < kiekkoja; i++) {
        const PALLO *p = &kiekko[i];
        if (p->pussissa == 0 && hypot(p->x - x, p->y - y) < p->r + r) return 0;
    }
    return 1;
}

int pussin_suulla(float x, float y) {
    for (int k = 0; k < 4; k++)
        if (laske_etaisyys_p2(x, y, pussit[k].x, pussit[k].y) < PUSSIN_SADE_P2) return 1;
    return 0;
}

TEST_F(PeliOpas, RandomPositionsAimsAndChargesMeetWhatTheGuideShows) {
    std::mt19937 g(TESTI_SIEMEN);
    auto tasan = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(g); };
    for (int n = 0; n < SATUNNAISIA && !HasFatalFailure(); n++) {
        uusi_peli(2 + (int)(g() % 3));
        int seat = (int)(g() % (unsigned)pelaajia);
        lyoja_paikalle(seat, tasan(LYONTIVIIVA_ALKU, LYONTIVIIVA_LOPPU),
                       tasan(tahtays_min[seat], tahtays_max[seat]));
        // Small pucks left in their rows at the cushions, pocketed, or anywhere free on the board.
        for (int i = 0; i < kiekkoja; i++) {
            PALLO *p = &kiekko[i];
            if (i % KIEKKOJA_PAIKALLA == 0 || g() % 4 == 0) continue;
            p->pussissa = 1;
            p->x = pussit[i % 4].x;
            p->y = pussit[i % 4].y;
            p->z = -7.5f;
            if (g() % 5 == 0) continue;
            for (int yritys = 0; yritys < 40; yritys++) {
                float x = tasan(p->r, 100 - p->r), y = tasan(p->r - 100, -p->r);
                if (!vapaa(x, y, p->r) || pussin_suulla(x, y)) continue;
                p->pussissa = 0;
                p->x = x;
                p->y = y;
                break;
            }
        }
        if (g() % 10 < 7) lataa((int)(g() % 56));
        char nimi[32];
        snprintf(nimi, sizeof nimi, "position %d", n);
        vertaa(nimi);
    }
    printf("first met: %d come to rest, %d cushions, %d pucks, %d pockets\n", ensimmaiset[OPAS_SEIS],
           ensimmaiset[OPAS_REUNA], ensimmaiset[OPAS_KIEKKO], ensimmaiset[OPAS_PUSSI]);
    printf("the guide misses the tick's contacts by up to %.4f units\n", oppaan_suurin);
    printf(
        "the ray's geometry misses the tick's contact by up to %.3f units, by more than %.2f in %d of %d\n",
        geometrian_suurin, PAIKAN_TOLERANSSI, geometria_ohi, ensimmaiset[OPAS_KIEKKO]);
    EXPECT_GE(ensimmaiset[OPAS_KIEKKO], SATUNNAISIA / 5);
    EXPECT_GE(ensimmaiset[OPAS_REUNA], SATUNNAISIA / 10);
    EXPECT_GE(ensimmaiset[OPAS_SEIS], SATUNNAISIA / 50);
    EXPECT_GE(ensimmaiset[OPAS_PUSSI], 5);
}

struct Tapaus {
    const char *nimi;
    int seat;
    float paikka, kulma;
    int lataus;  // ticks of charge, -1 for a full charge while aiming
    struct {
        float x, y;  // small pucks of seat 1, the first at index 10
    } kiekot[3];
    int kiekkoja_;
    int ensin;  // what the striker must meet first
};

// The striker from (50, -85) shooting along +y is at angle 180; the pocket at (90, -10) lies at about
// 151.93 degrees from there.
const Tapaus tapaukset[] = {
    {"cushion then on", 0, 50, 160, -1, {}, 0, OPAS_REUNA},
    {"into a pocket", 0, 50, 151.93f, -1, {}, 0, OPAS_PUSSI},
    {"puck at a pocket's mouth", 0, 50, 151.5f, -1, {{86.4f, -16.0f}}, 1, OPAS_KIEKKO},
    {"along the mouth past a pocket", 3, 50, 4.0f, -1, {}, 0, OPAS_REUNA},
    {"two pucks nearly as near the line", 0, 50, 180, 30, {{53.40f, -50}, {46.59f, -50}}, 2, OPAS_KIEKKO},
    {"two pucks, the higher-numbered nearer",
     0,
     50,
     180,
     -1,
     {{46.6f, -50}, {53.4f, -49.99f}},
     2,
     OPAS_KIEKKO},
    {"thin cut", 0, 50, 180, 30, {{53.49f, -40}}, 1, OPAS_KIEKKO},
    {"already touching ahead", 0, 50, 180, 10, {{50, -81.5f}}, 1, OPAS_KIEKKO},
    {"already touching, shot away", 0, 50, 120, -1, {{47.525f, -82.525f}}, 1, OPAS_REUNA},
    {"no charge", 0, 50, 180, 0, {{50, -70}}, 1, OPAS_SEIS},
    {"little charge stops short", 2, 50, 270, 5, {{20, -50}}, 1, OPAS_SEIS},
};

class PeliOpasTapaus : public PeliOpas, public ::testing::WithParamInterface<Tapaus> {};

TEST_P(PeliOpasTapaus, MeetsWhatTheGuideShows) {
    const Tapaus &t = GetParam();
    uusi_peli(4);
    tyhjenna_lauta();
    lyoja_paikalle(t.seat, t.paikka, t.kulma);
    for (int n = 0; n < t.kiekkoja_; n++) aseta_kiekko(10 + n, t.kiekot[n].x, t.kiekot[n].y, 0, 0);
    if (t.lataus >= 0) lataa(t.lataus);
    OPAS o;
    laske_opas(&o);
    ASSERT_GT(o.osia, 0);
    EXPECT_EQ(o.osa[0].mihin, t.ensin);
    vertaa(t.nimi);
}

INSTANTIATE_TEST_SUITE_P(Tapaukset, PeliOpasTapaus, ::testing::ValuesIn(tapaukset),
                         [](const ::testing::TestParamInfo<Tapaus> &i) {
                             std::string s = i.param.nimi;
                             for (char &c : s)
                                 if (!isalnum((unsigned char)c)) c = '_';
                             return s;
                         });

// The guide shows only a shot that is being aimed or charged.
TEST_F(PeliOpas, NoGuideOutsideAimingAndCharging) {
    const int vaiheet[] = {TORMAILY, JATANAPPI, VOITTAJA};
    for (int v : vaiheet) {
        vuoronvaihe = v;
        OPAS o;
        laske_opas(&o);
        EXPECT_EQ(o.osia, 0) << v;
    }
}

// The meter's mark: the power each seat's last shot was released with, kept per seat; a new game clears it.
TEST_F(PeliOpas, ReleaseRemembersItsPowerForTheSeat) {
    lataa(23);
    float teho = voima;
    napit(0, 0);
    tikki();
    EXPECT_EQ(viime_laukaisu[0], teho);
    EXPECT_EQ(viime_laukaisu[1], 0.0f);
    uusi_peli(3);
    EXPECT_EQ(viime_laukaisu[0], 0.0f);
}

}  // namespace
