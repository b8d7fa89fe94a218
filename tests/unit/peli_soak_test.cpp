// Whole games for two to four players, aimed and shot at random through the mouse, with the game's
// invariants checked after every step of every tick.
#include <math.h>
#include <stdio.h>

#include <string>

#include "matikka.h"
#include "peli_testi.h"

namespace {

const int TIKKIRAJA = 40000;  // ticks before a game is given up

// Games to play; QUINDO_SOAK_GAMES overrides, so slow builds can run fewer.
int pelien_maara(void) {
    const char *arvo = getenv("QUINDO_SOAK_GAMES");
    if (arvo && atoi(arvo) > 0) return atoi(arvo);
    return 100;
}

int satunnainen(int pienin, int suurin) {
    return pienin + rand() % (suurin - pienin + 1);
}

// What the player does with the mouse over one turn: slide, aim, then charge for some ticks.
typedef struct {
    int liukuja;
    int tahtayksia;
    int viritysta;
    int pidetty;
} SUUNNITELMA;

void uusi_suunnitelma(SUUNNITELMA *s) {
    s->liukuja = satunnainen(0, 4);
    s->tahtayksia = satunnainen(1, 4);
    s->viritysta = satunnainen(0, 3) == 0 ? satunnainen(0, 20) : satunnainen(20, 60);
    s->pidetty = 0;
}

// Mouse offset to the right that turns the aim towards a random small puck on the board, or a random
// one when none is found; the aim clamps to the seat's range in the game itself.
int tahtays_oikealle(void) {
    int i = satunnainen(0, kiekkoja - 1);
    const PALLO *s = &kiekko[9 * vuoro];
    const PALLO *p = &kiekko[i];
    if (p->pussissa || p->tyyppi == LATKA || satunnainen(0, 3) == 0) return satunnainen(-400, 400);
    double kulma = atan2(p->x - s->x, -(p->y - s->y)) * 57.29577951;
    while (kulma - lyontikulma > 180) kulma -= 360;
    while (kulma - lyontikulma < -180) kulma += 360;
    int oikealle = (int)((lyontikulma - kulma) * 10) + satunnainen(-15, 15);
    return oikealle < -1000 ? -1000 : (oikealle > 1000 ? 1000 : oikealle);
}

// Sets the buttons and moves the mouse for this tick the way a player would in the current phase.
void pelaajan_siirto(SUUNNITELMA *s) {
    switch (vuoronvaihe) {
    case LYO:
        if (s->liukuja > 0) {
            s->liukuja--;
            napit(1, 0);
            siirra_hiirta(satunnainen(-80, 80), satunnainen(-20, 20));
        } else if (s->tahtayksia > 0) {
            s->tahtayksia--;
            napit(0, 0);
            siirra_hiirta(tahtays_oikealle(), satunnainen(-40, 40));
        } else {
            napit(0, 1);
            siirra_hiirta(0, 0);
        }
        break;
    case VIRITTAA:
        napit(0, s->pidetty++ < s->viritysta);
        siirra_hiirta(satunnainen(-3, 3), 0);
        break;
    case JATANAPPI: {
        const PALLO *p = &kiekko[jatettava];
        int paikallaan = fabsf(laske_etaisyys(p->x, p->y, 50, -50) - 10) < 1e-3f;
        napit(paikallaan && satunnainen(0, 2) == 0, 0);
        siirra_hiirta(satunnainen(-300, 300), 0);
        break;
    }
    default:
        napit(0, 0);
        siirra_hiirta(satunnainen(-30, 30), satunnainen(-10, 10));
        break;
    }
}

int syotteen_siirtyma(int ennen, int jalkeen) {
    return ennen == jalkeen || (ennen == LYO && jalkeen == VIRITTAA) ||
           (ennen == VIRITTAA && jalkeen == TORMAILY) || (ennen == JATANAPPI && jalkeen == LYO) ||
           (ennen == JATANAPPI && jalkeen == VIRITTAA);
}

int logiikan_siirtyma(int ennen, int jalkeen) {
    return ennen == jalkeen || (ennen == TORMAILY && (jalkeen == LYO || jalkeen == JATANAPPI)) ||
           (ennen != VOITTAJA && jalkeen == VOITTAJA);
}

int luku(float a) {
    return !isnan(a) && !isinf(a);
}

std::string kiekon_vika(int i, const char *mika) {
    return "puck " + std::to_string(i) + ": " + mika;
}

// Empty when the state is sound, else what is wrong.
std::string tarkista_tila(void) {
    if (kiekkoja != 9 * pelaajia) return "kiekkoja != 9 * pelaajia";
    if (vuoro < 0 || vuoro >= pelaajia) return "vuoro out of range";
    if (!luku(lyontikulma) || !luku(voima) || !luku(kam.kx) || !luku(etaisyys))
        return "aim or camera not a number";
    int omat[4] = {0, 0, 0, 0};
    int pusseissa = 0, lyojia = 0;
    int levossa = vuoronvaihe == LYO || vuoronvaihe == VIRITTAA || vuoronvaihe == JATANAPPI;
    for (int i = 0; i < kiekkoja; i++) {
        const PALLO *p = &kiekko[i];
        if (!luku(p->x) || !luku(p->y) || !luku(p->z) || !luku(p->liike.i) || !luku(p->liike.j))
            return kiekon_vika(i, "not a number");
        if (p->pussissa == 1 && p->tyyppi == NAPPULA) {
            omat[i / 9]++;
            pusseissa++;
        }
        if (p->pussissa != 0) continue;
        if (p->tyyppi == LATKA) {
            lyojia++;
            if (i != 9 * vuoro) return kiekon_vika(i, "a striker on the board out of turn");
        }
        if (levossa && (p->liike.i != 0 || p->liike.j != 0)) return kiekon_vika(i, "moving outside a shot");
        int palautettava = vuoronvaihe == JATANAPPI && i == jatettava;
        if (!palautettava && (p->x < p->r || p->x > 100 - p->r || p->y > -p->r || p->y < p->r - 100))
            return kiekon_vika(i, "outside the cushions");
    }
    if (lyojia > 1) return "more than one striker on the board";
    int summa = 0;
    for (int s = 0; s < 4; s++) {
        if (pussissa[s] != omat[s]) return "pussissa[" + std::to_string(s) + "] does not match the pucks";
        if (pussi[s] < 0 || pussi[s] > 32) return "pussi[" + std::to_string(s) + "] out of range";
        summa += pussi[s];
    }
    if (summa != pusseissa) return "pussi[] does not add up to the pucks in pockets";
    return "";
}

struct Tilasto {
    int peleja, tikkeja, voittoja, lyonteja, rangaistuksia;
};

// Returns false at the first broken invariant, after reporting it.
bool pelaa_peli(int peli, Tilasto *t) {
    uusi_peli(2 + peli % 3);
    SUUNNITELMA s;
    uusi_suunnitelma(&s);
    t->peleja++;
    for (int tikki = 0; tikki < TIKKIRAJA && vuoronvaihe != VOITTAJA; tikki++) {
        pelaajan_siirto(&s);
        int ennen = vuoronvaihe;
        syote();
        int valissa = vuoronvaihe;
        pelilogiikka();
        t->tikkeja++;
        if (valissa == TORMAILY && ennen == VIRITTAA) t->lyonteja++;
        if (valissa == TORMAILY && vuoronvaihe == JATANAPPI) t->rangaistuksia++;
        if (vuoronvaihe == LYO && valissa != LYO) uusi_suunnitelma(&s);
        std::string vika = tarkista_tila();
        if (!syotteen_siirtyma(ennen, valissa))
            vika = "input step went from phase " + std::to_string(ennen) + " to " + std::to_string(valissa);
        if (!logiikan_siirtyma(valissa, vuoronvaihe))
            vika = "logic step went from phase " + std::to_string(valissa) + " to " +
                   std::to_string(vuoronvaihe);
        if (!vika.empty()) {
            ADD_FAILURE() << "game " << peli << " (" << pelaajia << " players), tick " << tikki << ": "
                          << vika;
            return false;
        }
    }
    if (vuoronvaihe == VOITTAJA) {
        t->voittoja++;
        EXPECT_EQ(pussissa[voittaja], 8);
        EXPECT_EQ(hiirentila, 0);
    }
    return true;
}

TEST_F(PeliTesti, RandomGamesKeepTheInvariants) {
    Tilasto t = {0, 0, 0, 0, 0};
    int pelit = pelien_maara();
    for (int peli = 0; peli < pelit; peli++) {
        if (!pelaa_peli(peli, &t)) break;
    }
    printf("soak: %d games, %d ticks, %d shots, %d penalties, %d won\n", t.peleja, t.tikkeja, t.lyonteja,
           t.rangaistuksia, t.voittoja);
    EXPECT_EQ(t.peleja, pelit);
    EXPECT_GT(t.voittoja, 0);
}

}  // namespace
