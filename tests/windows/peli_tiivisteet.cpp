// Seeded games of random shots on the simulation alone, with the game record's hash after every shot:
// built by both builds, whose lines must be the same, so Windows lands pocketed pucks where Linux does.
// peli_tiivisteet prints "game G shot N ticks T hash H" per shot and "landed L" last.
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>

#include "peli/tila.h"

#define PELEJA 6
#define LYONTEJA 50
#define TIKKIRAJA 3000       // ticks one shot may take
#define LASKEUTUMISTIKIT 20  // after a shot, enough for every pocketed puck to land

// The shots' own numbers, apart from the game's.
static uint32_t oma_arpa = 12345u;

static float arvo(float pienin, float suurin) {
    oma_arpa ^= oma_arpa << 13;
    oma_arpa ^= oma_arpa >> 17;
    oma_arpa ^= oma_arpa << 5;
    return pienin + (suurin - pienin) * (float)(oma_arpa % 10000u) / 9999.0f;
}

// FNV-1a over the record's bytes.
static uint64_t tiiviste(const PELI *p) {
    const unsigned char *t = (const unsigned char *)p;
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < sizeof *p; i++) {
        h ^= t[i];
        h *= 1099511628211ull;
    }
    return h;
}

static int laskeutuneita = 0;

// One tick with the left button as given, nothing else; what it reported is heard by nobody.
static void tikki(int vasen) {
    float ennen[KIEKKOJA_ENINTAAN];
    for (int i = 0; i < KIEKKOJA_ENINTAAN; i++) ennen[i] = kiekko[i].zl;
    OHJAUS o = {0, 0, vasen, 0, 0};
    ohjaa(&o);
    pelilogiikka();
    for (int i = 0; i < KIEKKOJA_ENINTAAN; i++) laskeutuneita += ennen[i] != 0 && kiekko[i].zl == 0;
    peli.tapahtumat.maara = 0;
}

// A returned puck is put on its spot and confirmed; the striker goes to a random free place on its line
// and shoots at a random aim and power.
static int lyo(void) {
    if (vuoronvaihe == JATANAPPI) {
        tikki(0);
        tikki(1);
    }
    PALLO *s = &kiekko[KIEKKOJA_PAIKALLA * vuoro];
    float paikka = arvo(15, 85);
    float x = vuoro < 2 ? paikka : s->x, y = vuoro < 2 ? s->y : -paikka;
    if (onko_paikka_vapaa(x, y, s->r, KIEKKOJA_PAIKALLA * vuoro)) {
        s->x = x;
        s->y = y;
    }
    lyontikulma = tahtays_min[vuoro] + arvo(0, 180);
    voima = arvo(0.15f, 0.5f);
    vuoronvaihe = VIRITTAA;
    int tikkeja = 0;
    do {
        tikki(0);
        tikkeja++;
    } while (vuoronvaihe == TORMAILY && tikkeja < TIKKIRAJA);
    for (int i = 0; i < LASKEUTUMISTIKIT; i++) tikki(0);
    return tikkeja;
}

int main(void) {
    for (int g = 0; g < PELEJA; g++) {
        kylva_arpa(&peli.arpa, 1u + 7919u * (unsigned)g);
        pelaajia = 2 + g % 3;
        alusta_pelitila();
        for (int n = 0; n < LYONTEJA && vuoronvaihe != VOITTAJA; n++) {
            int tikkeja = lyo();
            printf("game %d shot %d ticks %d hash %016" PRIx64 "\n", g, n, tikkeja, tiiviste(&peli));
        }
    }
    printf("landed %d\n", laskeutuneita);
    return 0;
}
