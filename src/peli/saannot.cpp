// The turn rules: pockets, the end of a shot, the penalty, pucks settling in pockets, the winner.
#include "matikka.h"
#include "peli/peli_sisainen.h"
#include "peli/tila.h"

// Where each seat's striker enters the board at the start of its turn, and the angle it aims at then.
static const float aloitus_x[4] = {50, 50, LYONTIVIIVA_LOPPU, LYONTIVIIVA_ALKU};
static const float aloitus_y[4] = {-LYONTIVIIVA_LOPPU, -LYONTIVIIVA_ALKU, -50, -50};
static const float aloitus_kulma[4] = {180, 0, 270, 90};

static void pysayta(PALLO *p) {
    p->liike.i = 0;
    p->liike.j = 0;
}

void pysakoi_lyoja(int seat) {
    PALLO *s = &kiekko[KIEKKOJA_PAIKALLA * seat];
    s->pussissa = 1;
    s->x = (float)(5 * seat + 2);
    s->y = 1.25f;
    s->z = (float)REUNAN_KORKEUS;
    s->zl = 0;
    pysayta(s);
}

// A big puck remembers its pocket too, so that it comes to rest in the pocket it fell into; only small
// pucks are counted on the pocket's pile.
void pussita(int i, int k) {
    PALLO *p = &kiekko[i];
    ilmoita(PUSSIN_AANI);
    p->pussissa = 1;
    p->zl = -0.5f;
    p->pussi = k;
    if (p->tyyppi == NAPPULA) {
        int omistaja = i / KIEKKOJA_PAIKALLA;
        if (omistaja == vuoro) nappipussiin = 1;
        pussissa[omistaja]++;
        pussi[k]++;
    } else {
        latkapussiin = 1;
    }
}

// The lowest-numbered pocketed small puck of the seat comes back onto the board where it lies.
static void palauta_nappula(int seat) {
    pussissa[seat]--;
    vuoronvaihe = JATANAPPI;
    for (int i = KIEKKOJA_PAIKALLA * seat + 1; i <= KIEKKOJA_PAIKALLA * seat + NAPPULOITA_PAIKALLA; i++) {
        PALLO *p = &kiekko[i];
        if (p->pussissa != 1) continue;
        p->pussissa = 0;
        pysayta(p);
        pussi[p->pussi]--;
        jattokulma = 0;
        jatettava = i;
        return;
    }
}

static void tuo_lyoja(int seat) {
    PALLO *s = &kiekko[KIEKKOJA_PAIKALLA * seat];
    s->pussissa = 0;
    s->x = aloitus_x[seat];
    s->y = aloitus_y[seat];
    lyontikulma = aloitus_kulma[seat];
    pysayta(s);
}

void lopeta_lyonti(void) {
    int v = vuoro;
    vuoronvaihe = LYO;
    pysakoi_lyoja(v);
    if (!(nappipussiin == 1 && latkapussiin == 0)) {
        if (latkapussiin == 1 && pussissa[v] > 0) palauta_nappula(v);
        vuoro++;
        if (vuoro == pelaajia) vuoro = 0;
    }
    tuo_lyoja(vuoro);
    latkapussiin = 0;
    nappipussiin = 0;
}

// The puck lands on a random point of a circle around the pocket centre; every fifth small puck in
// the pocket raises the pile by one.
static void laskeudu(PALLO *p) {
    int k = p->pussi;
    int a = arvo_luku(&peli.arpa) % 360;
    float dx, dy;
    pyorita_2d(0, 2.5f, &dx, &dy, radiaani((float)a));
    p->x = pussit[k].x + dx;
    p->y = pussit[k].y + dy;
    p->zl = 0;
    p->z = (float)(-7.5 + pussi[k] / 5);
}

void laske_pussitetut(void) {
    for (int i = 0; i < kiekkoja; i++) {
        PALLO *p = &kiekko[i];
        if (p->pussissa != 1 || p->zl == 0) continue;
        if (p->z > -7.4) {
            p->z += p->zl;
            p->liike.i = (float)(p->liike.i * 0.96);
            p->liike.j = (float)(p->liike.j * 0.96);
            p->x += p->liike.i;
            p->y += p->liike.j;
        } else {
            laskeudu(p);
        }
    }
}

// The cursor is given back only by the win that takes the mouse away, so its show count stays
// balanced however many seats win and whatever the mouse mode was.
void etsi_voittaja(void) {
    for (int s = 0; s < 4; s++) {
        if (pussissa[s] != NAPPULOITA_PAIKALLA) continue;
        vuoronvaihe = VOITTAJA;
        voittaja = (signed char)s;
        ilmoita(VOITON_AANI);
        if (hiirentila == 1) {
            hiirentila = 0;
            ilmoita(KOHDISTIN_ESIIN);
        }
    }
}
