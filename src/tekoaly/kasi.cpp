// A person's hand: random numbers of a player's own, and the shot played off the one meant as a hand
// plays it (the striker off its spot, the aim off by a normal error, the charge released early or late).
#include <math.h>

#include "tekoaly/tekoaly_sisainen.h"

unsigned int arpa(unsigned int *tila) {
    unsigned int x = *tila ? *tila : 1u;  // 0 would stay 0
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    *tila = x;
    return x;
}

float tasainen(unsigned int *tila, float pienin, float suurin) {
    return pienin + (suurin - pienin) * (float)(arpa(tila) % 100001u) / 100000.0f;
}

// Box and Muller's pair, of which one is used: the draws stay independent of one another.
float normaali(unsigned int *tila) {
    double u = ((double)(arpa(tila) >> 8) + 0.5) / 16777216.0;
    double v = (double)(arpa(tila) >> 8) / 16777216.0;
    return (float)(sqrt(-2 * log(u)) * cos(2 * M_PI * v));
}

void kasittele(SUUNNITELMA *s, const KASI *k, unsigned int *tila) {
    float sx = vuoro < 2 ? s->paikka : kiekko[KIEKKOJA_PAIKALLA * vuoro].x;
    float sy = vuoro < 2 ? kiekko[KIEKKOJA_PAIKALLA * vuoro].y : s->paikka;
    ensimmainen_kosketus(sx, sy, s->kulma, &s->kohde_x, &s->kohde_y);
    s->kohdistettu = 1;
    s->paikka += tasainen(tila, -k->paikka, k->paikka);
    s->kulman_virhe = k->kulma * normaali(tila);
    s->lataus += k->lataus ? (int)(arpa(tila) % (unsigned)(2 * k->lataus + 1)) - k->lataus : 0;
    if (s->lataus < 1) s->lataus = 1;
}
