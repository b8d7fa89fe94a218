// Saving and restoring the game state around the shots the computer tries.
#include <string.h>

#include "peli/opas.h"
#include "tekoaly/tekoaly_sisainen.h"

#define TALLENNA(nimi) memcpy(&t->nimi, &nimi, sizeof nimi)
#define PALAUTA(nimi) memcpy(&nimi, &t->nimi, sizeof nimi)
#define KAIKKI(tee)    \
    tee(kiekko);       \
    tee(kiekkoja);     \
    tee(pelaajia);     \
    tee(vuoro);        \
    tee(vuoronvaihe);  \
    tee(lyontikulma);  \
    tee(voima);        \
    tee(keppix);       \
    tee(keppiy);       \
    tee(etaisyys);     \
    tee(kam);          \
    tee(pussit);       \
    tee(pussissa);     \
    tee(pussi);        \
    tee(nappipussiin); \
    tee(latkapussiin); \
    tee(jatettava);    \
    tee(jattokulma);   \
    tee(voittaja);     \
    tee(hiirentila);   \
    tee(hiirennappi);  \
    tee(mpos);         \
    tee(viime_laukaisu)

void tallenna_tila(PELITILA *t) {
    KAIKKI(TALLENNA);
}

void palauta_tila(const PELITILA *t) {
    KAIKKI(PALAUTA);
}

// Pucks off the board still fall and settle on their piles, which changes nothing a shot meets.
int sama_lauta(const PELITILA *t) {
    if (t->vuoro != vuoro || t->kiekkoja != kiekkoja || memcmp(t->pussissa, pussissa, sizeof pussissa) != 0)
        return 0;
    for (int i = 0; i < kiekkoja; i++) {
        const PALLO *a = &t->kiekko[i], *b = &kiekko[i];
        if (i == KIEKKOJA_PAIKALLA * vuoro || (a->pussissa && b->pussissa)) continue;
        if (a->pussissa != b->pussissa || a->x != b->x || a->y != b->y) return 0;
    }
    return 1;
}
