// The computer seat on turn, tick by tick: it thinks a slice at a time, then plays its shot with a
// person's controls; it also places a puck returned from a pocket when that falls to it.
#include <math.h>
#include <string.h>

#include "tekoaly/tekoaly.h"
#include "tekoaly/tekoaly_sisainen.h"

// Work of tried shots in one tick of the game (see jatka_hakua), so that thinking stays within 8 ms a tick.
#define KOKEILUA_TIKISSA 80000
// The shortest pause before the computer's hand moves, in ticks, so that a person sees who plays.
#define MIETINTA_VAHINTAAN 12
#define JATON_ASKEL 50  // the returned puck goes round the circle 5 degrees a tick
#define JATON_PAIKKOJA 8

#define VAPAA 0
#define AJATTELEE 1
#define TOIMII 2
#define SIJOITTAA 3

int koneen_taso[4] = {TASO_KESKI, TASO_KESKI, TASO_KESKI, TASO_KESKI};
unsigned int koneen_siemen = 1;

static struct {
    int tila;
    int paikka;  // the seat whose turn it is working on
    int tikit;
    HAKU haku;
    SUUNNITELMA lyonti;
    TOTEUTUS toteutus;
    float jaton_kohde;  // jattokulma at the chosen free spot
} kone;

void unohda_koneen_lyonti(void) {
    kone.tila = VAPAA;
}

static unsigned int arpa(void) {
    koneen_siemen ^= koneen_siemen << 13;
    koneen_siemen ^= koneen_siemen >> 17;
    koneen_siemen ^= koneen_siemen << 5;
    return koneen_siemen;
}

static float tasainen(float pienin, float suurin) {
    return pienin + (suurin - pienin) * (float)(arpa() % 100001u) / 100000.0f;
}

// Power uniform between 0.05 and 0.5 is 5 to 50 ticks of charging.
static SUUNNITELMA satunnainen_lyonti(void) {
    SUUNNITELMA s;
    s.paikka = lyojan_paikka();
    s.kulma = tasainen(tahtays_min[vuoro], tahtays_max[vuoro]);
    s.lataus = 5 + (int)(arpa() % 46u);
    return s;
}

// A person's hand shakes, the less the stronger the player.
static void vapise(SUUNNITELMA *s, const LAAJUUS *l) {
    float kulma = l->kulman_vapina, osa = l->voiman_vapina;
    s->kulma = fminf(fmaxf(s->kulma + tasainen(-kulma, kulma), tahtays_min[vuoro]), tahtays_max[vuoro]);
    s->lataus += (int)lroundf((float)s->lataus * tasainen(-osa, osa));
    if (s->lataus < 1) s->lataus = 1;
}

static void aloita(void) {
    memset(&kone.toteutus, 0, sizeof kone.toteutus);
    kone.paikka = vuoro;
    kone.tikit = 0;
    kone.tila = AJATTELEE;
    aloita_haku(&kone.haku, koneen_taso[vuoro]);
}

static void ajattele(void) {
    int valmis = jatka_hakua(&kone.haku, KOKEILUA_TIKISSA);
    if (!valmis || ++kone.tikit < MIETINTA_VAHINTAAN) return;
    if (kone.haku.taso == TASO_SATUNNAINEN) {
        kone.lyonti = satunnainen_lyonti();
    } else {
        kone.lyonti = paras_lyonti(&kone.haku);
        vapise(&kone.lyonti, &laajuudet[kone.haku.taso]);
    }
    kone.tila = TOIMII;
}

// Where the returned puck is hardest to pocket: the free spot of the circle farthest from every pocket.
static float valitse_jatto(void) {
    float paras = 0, kauimpana = -1;
    for (int n = 0; n < JATON_PAIKKOJA; n++) {
        float kulma = 360.0f * (float)n / JATON_PAIKKOJA;
        float x, y;
        jattopaikka(kulma, &x, &y);
        if (!onko_paikka_vapaa(x, y, kiekko[jatettava].r, jatettava)) continue;
        float lahin = 1e9f;
        for (int k = 0; k < 4; k++) lahin = fminf(lahin, hypotf(x - pussit[k].x, y - pussit[k].y));
        if (lahin > kauimpana + 0.01f) {
            kauimpana = lahin;
            paras = kulma;
        }
    }
    return paras;
}

static void sijoita(OHJAUS *o) {
    if (kone.tila != SIJOITTAA || kone.paikka != vuoro) {
        kone.tila = SIJOITTAA;
        kone.paikka = vuoro;
        kone.tikit = 0;
        kone.jaton_kohde = valitse_jatto();
    }
    int dx = ohjauksen_askel(kone.jaton_kohde - jattokulma, JATON_ASKEL);
    if (++kone.tikit < MIETINTA_VAHINTAAN) {
        // the pause: the puck waits where the first tick of the phase put it
    } else if (dx != 0) {
        o->dx = dx;
    } else {
        o->vasen = 1;  // confirmed: the shot's thinking starts on the next tick
    }
}

// Gives no controls while it thinks and while the pucks move.
int koneen_ohjaus(OHJAUS *o) {
    *o = {0, 0, 0, 0, 0};
    if (vuoronvaihe == JATANAPPI) {
        sijoita(o);
        return 1;
    }
    if (vuoronvaihe == TORMAILY) {
        kone.tila = VAPAA;
        return 0;
    }
    // A shot already released that left the board as it was (nothing moved) is not played again.
    int suunnitelma_voimassa = (kone.tila == AJATTELEE || kone.tila == TOIMII) && kone.paikka == vuoro &&
                               kone.toteutus.vaihe != LAUKAISTU && sama_lauta(&kone.haku.alku);
    if (!suunnitelma_voimassa) {
        // A seat handed to the computer while its shot is charged shoots it as it stands.
        if (vuoronvaihe == VIRITTAA) return 1;
        aloita();
    }
    if (kone.tila == AJATTELEE) ajattele();
    if (kone.tila != TOIMII) return 0;
    *o = toteuta(&kone.toteutus, &kone.lyonti);
    return 1;
}
