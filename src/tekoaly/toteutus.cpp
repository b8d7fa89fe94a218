// Playing a planned shot tick by tick with a person's controls: slide, swing the aim, charge, release.
#include <math.h>

#include "tekoaly/tekoaly_sisainen.h"

// A tenth of the offset moves the striker a unit or the aim a degree, so these are 3 units and 5 degrees
// a tick: a brisk but visible hand.
#define SIIRTO_ASKEL 30
#define TAHTAYS_ASKEL 50
// A blocked slide or an aim that cannot be reached is given up after this many ticks.
#define VAIHEEN_TIKIT 60
#define TARKKUUS 0.05f

float lyojan_paikka(void) {
    const PALLO *s = &kiekko[KIEKKOJA_PAIKALLA * vuoro];
    return vuoro < 2 ? s->x : s->y;
}

int ohjauksen_askel(float matka, int suurin) {
    long dx = lroundf(matka * 10);
    if (dx > suurin) return suurin;
    if (dx < -suurin) return -suurin;
    return (int)dx;
}

static void seuraava(TOTEUTUS *t) {
    t->vaihe++;
    t->tikit = 0;
}

// A hand's aim is taken from where the striker came to stand, which may be off the planned spot.
static float tahtayskulma(const SUUNNITELMA *s) {
    if (!s->kohdistettu) return s->kulma;
    const PALLO *l = &kiekko[KIEKKOJA_PAIKALLA * vuoro];
    float kulma = kulma_kohti(l->x, l->y, s->kohde_x, s->kohde_y);
    if (kulma == EI_KULMAA) kulma = s->kulma;
    return fminf(fmaxf(kulma + s->kulman_virhe, tahtays_min[vuoro]), tahtays_max[vuoro]);
}

OHJAUS toteuta(TOTEUTUS *t, const SUUNNITELMA *s) {
    OHJAUS o = {0, 0, 0, 0, 0};
    if (t->vaihe == SIIRTAA) {
        float matka = lyojan_paikka() - s->paikka;
        if (fabsf(matka) < TARKKUUS || t->tikit >= VAIHEEN_TIKIT) {
            seuraava(t);
            t->kulma = tahtayskulma(s);
        } else {
            o.vasen = 1;
            o.dx = ohjauksen_askel(matka, SIIRTO_ASKEL);
        }
    }
    if (t->vaihe == TAHTAA) {
        float matka = t->kulma - lyontikulma;
        if (fabsf(matka) < TARKKUUS || t->tikit >= VAIHEEN_TIKIT) {
            seuraava(t);
        } else {
            o.dx = ohjauksen_askel(matka, TAHTAYS_ASKEL);
        }
    }
    // The first tick held only starts the charge, so the power has grown `lataus` times at the release.
    if (t->vaihe == LATAA) {
        o.oikea = t->tikit <= s->lataus;
        if (!o.oikea) seuraava(t);
    }
    t->tikit++;
    return o;
}
