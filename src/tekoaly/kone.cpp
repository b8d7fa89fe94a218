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

// Power uniform between 0.05 and 0.5 is 5 to 50 ticks of charging.
static SUUNNITELMA satunnainen_lyonti(void) {
    SUUNNITELMA s;
    s.paikka = lyojan_paikka();
    s.kulma = tasainen(&koneen_siemen, tahtays_min[vuoro], tahtays_max[vuoro]);
    s.lataus = 5 + (int)(arpa(&koneen_siemen) % 46u);
    s.kohdistettu = 0;
    return s;
}

// The weaker strengths now and then play a lesser shot, as a person misjudges one.
static int valitse_sija(const LAAJUUS *l) {
    int n = (int)(arpa(&koneen_siemen) % 300u);
    if (n < 2 * l->sivuun) return 1;
    return n < 3 * l->sivuun ? 2 : 0;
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
        const LAAJUUS *l = &laajuudet[kone.haku.taso];
        kone.lyonti = valitse_lyonti(&kone.haku, valitse_sija(l));
        kasittele(&kone.lyonti, &l->kasi, &koneen_siemen);
    }
    kone.tila = TOIMII;
}

float valitse_jatto(void) {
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
    // the pause: the puck waits where the first tick of the phase put it
    if (++kone.tikit >= MIETINTA_VAHINTAAN) *o = jaton_ohjaus(kone.jaton_kohde);
}

// Confirmed once there: the shot's thinking starts on the next tick.
OHJAUS jaton_ohjaus(float kohde) {
    OHJAUS o = {0, 0, 0, 0, 0};
    o.dx = ohjauksen_askel(kohde - jattokulma, JATON_ASKEL);
    o.vasen = o.dx == 0;
    return o;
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
