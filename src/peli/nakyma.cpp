// What one frame shows, kept from the frame last presented, so that an unchanged scene is not drawn again.
#include "peli/nakyma.h"

#include <string.h>

#include "ikkuna/ikkuna.h"
#include "ikkuna/valinnat.h"
#include "peli/ilmoitus.h"
#include "peli/opas.h"
#include "peli/peli.h"

typedef struct {
    float x, y, z;
    int pussissa, tyyppi;
} NAKYVA_KIEKKO;

// Every field the frame is drawn from; kept whole (padding too) so that one comparison tells.
typedef struct {
    LONG leveys, korkeus;
    int pelaajia, kiekkoja, vuoro, vuoronvaihe, voittaja, hiirentila, tauolla;
    int tahtaysapu, yleiskuva, sarkain;
    float lyontikulma, voima, keppix, keppiy, etaisyys, kallistus;
    float viime_laukaisu[PAIKKOJA];
    signed char pussissa[4];
    NAKYVA_KIEKKO kiekot[KIEKKOJA_ENINTAAN];
    char ilmoitus[ILMOITUKSEN_PITUUS + 1];
} NAKYMA;

static NAKYMA esitetty;
static int paljastunut = 1;  // nothing is presented before the first frame

// Only what is drawn: z counts off the board only, as the drawing takes it.
static void ota_kiekot(NAKYMA *n) {
    for (int i = 0; i < kiekkoja && i < KIEKKOJA_ENINTAAN; i++) {
        const PALLO *k = &kiekko[i];
        n->kiekot[i].x = k->x;
        n->kiekot[i].y = k->y;
        n->kiekot[i].z = k->pussissa == 1 ? k->z : 0.0f;
        n->kiekot[i].pussissa = k->pussissa;
        n->kiekot[i].tyyppi = k->tyyppi;
    }
}

static void ota_nakyma(NAKYMA *n) {
    memset(n, 0, sizeof *n);
    RECT alue;
    if (hwnd && GetClientRect(hwnd, &alue)) {
        n->leveys = alue.right - alue.left;
        n->korkeus = alue.bottom - alue.top;
    }
    n->pelaajia = pelaajia;
    n->kiekkoja = kiekkoja;
    n->vuoro = vuoro;
    n->vuoronvaihe = vuoronvaihe;
    n->voittaja = voittaja;
    n->hiirentila = hiirentila;
    n->tauolla = tauolla;
    n->tahtaysapu = tahtaysapu;
    n->yleiskuva = yleiskuva;
    n->sarkain = sarkain;
    memcpy(n->viime_laukaisu, viime_laukaisu, sizeof n->viime_laukaisu);
    n->lyontikulma = lyontikulma;
    n->voima = voima;
    n->keppix = keppix;
    n->keppiy = keppiy;
    n->etaisyys = etaisyys;
    n->kallistus = kam.kx;
    memcpy(n->pussissa, pussissa, sizeof n->pussissa);
    ota_kiekot(n);
    // Asked every tick: a moment that has run out changes the text, and so the frame.
    strcpy(n->ilmoitus, naytettava_ilmoitus());
}

int nakyma_muuttui(void) {
    NAKYMA n;
    ota_nakyma(&n);
    int muuttui = paljastunut || memcmp(&n, &esitetty, sizeof n) != 0;
    esitetty = n;
    paljastunut = 0;
    return muuttui;
}

void nakyma_paljastui(void) {
    paljastunut = 1;
}
