// Whether the board the computer planned its shot on is still the one in play.
#include <string.h>

#include "tekoaly/tekoaly_sisainen.h"

// Pucks off the board still fall and settle on their piles, which changes nothing a shot meets.
int sama_lauta(const PELI *t) {
    if (t->vuoro != vuoro || t->kiekkoja != kiekkoja || memcmp(t->pussissa, pussissa, sizeof pussissa) != 0)
        return 0;
    for (int i = 0; i < kiekkoja; i++) {
        const PALLO *a = &t->kiekko[i], *b = &kiekko[i];
        if (i == KIEKKOJA_PAIKALLA * vuoro || (a->pussissa && b->pussissa)) continue;
        if (a->pussissa != b->pussissa || a->x != b->x || a->y != b->y) return 0;
    }
    return 1;
}
