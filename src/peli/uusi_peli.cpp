// Setting up a new game: pucks in their rows, seat 0 on turn, pockets and camera in place.
#include "peli/peli_sisainen.h"
#include "peli/tila.h"

// Resets the live record for a new game but keeps pelaajia, the random numbers and etaisyys.
// alusta_pelitila resets the pucks before placing them: pysakoi_lyoja marks the strikers of seats
// 1 to 3 as off the board, and a later nollaa_kiekko would put them back in play.
static void nollaa_laskurit(void) {
    voima = 0;
    vuoro = 0;
    latkapussiin = 0;
    nappipussiin = 0;
    for (int s = 0; s < 4; s++) {
        pussissa[s] = 0;
        pussi[s] = 0;
    }
    vuoronvaihe = LYO;
}

static void nollaa_kiekko(int i) {
    PALLO *p = &kiekko[i];
    p->tormaytetty = 0;
    p->pussissa = 0;
    p->suunta.i = p->suunta.j = p->suunta.k = 0;
    p->z = 0;
    p->zl = 0;
    p->liike.i = p->liike.j = p->liike.k = 0;
    if (i % KIEKKOJA_PAIKALLA == 0) {
        p->tyyppi = LATKA;
        p->r = 2.0f;
        p->m = (float)(2 * PII);
    } else {
        p->tyyppi = NAPPULA;
        p->r = 1.5f;
        p->m = (float)(1.5 * PII);
    }
}

// Each seat's small pucks stand in a row along the cushion across the board from its striker line.
static void aseta_rivit(void) {
    for (int n = 1; n <= NAPPULOITA_PAIKALLA; n++) {
        // Steps of 3.1 leave 0.1 between pucks of radius 1.5: the first three stand at 40, 43.1
        // and 46.2.
        double matka = 40 + 3.1 * (n - 1);
        kiekko[n].x = (float)matka;
        kiekko[n].y = (float)-1.55;
        kiekko[KIEKKOJA_PAIKALLA + n].x = (float)matka;
        kiekko[KIEKKOJA_PAIKALLA + n].y = (float)-98.45;
        kiekko[2 * KIEKKOJA_PAIKALLA + n].x = (float)1.55;
        kiekko[2 * KIEKKOJA_PAIKALLA + n].y = (float)-matka;
        kiekko[3 * KIEKKOJA_PAIKALLA + n].x = (float)98.45;
        kiekko[3 * KIEKKOJA_PAIKALLA + n].y = (float)-matka;
    }
    kiekko[0].x = (float)36.9;
    kiekko[0].y = -LYONTIVIIVA_LOPPU;
    for (int s = 1; s < 4; s++) pysakoi_lyoja(s);
}

static void aseta_pussit(void) {
    static const float paikat[4][2] = PUSSIEN_PAIKAT;
    for (int k = 0; k < 4; k++) {
        pussit[k].x = paikat[k][0];
        pussit[k].y = paikat[k][1];
    }
}

void alusta_pelitila(void) {
    kiekkoja = KIEKKOJA_PAIKALLA * pelaajia;
    // At 180 degrees lyo gives i of about 0 and j equal to voima, so seat 0 aims straight across
    // at its own row.
    lyontikulma = 180;
    alusta_kamera(&kam);
    kam.x = 50;
    kam.y = -50;
    kam.z = 130;
    nollaa_laskurit();
    // The whole array is reset, not just the first kiekkoja, as aseta_rivit places four seats
    // whatever the player count.
    for (int i = 0; i < KIEKKOJA_ENINTAAN; i++) nollaa_kiekko(i);
    aseta_rivit();
    aseta_pussit();
}
