// The game as the network sees it: the record that travels, its hash, and ticks run from a seat's own
// controller or from controls that came over the network.
#include <math.h>
#include <string.h>

#include "peli/peli_sisainen.h"
#include "peli/tila.h"
#include "tekoaly/tekoaly.h"
#include "verkko/verkko_sisainen.h"

size_t tietueen_koko(void) {
    return sizeof(PELI);
}

// The mouse, its buttons, the view and the events still to be carried out are each machine's own.
static void omat_paikalleen(PELI *t, const PELI *oma) {
    t->kam = oma->kam;
    t->hiirentila = oma->hiirentila;
    memcpy(t->hiirennappi, oma->hiirennappi, sizeof t->hiirennappi);
    t->mpos = oma->mpos;
    t->vasen_nakematta = oma->vasen_nakematta;
    t->vasen_irti_odottaa = oma->vasen_irti_odottaa;
    t->tapahtumat.maara = oma->tapahtumat.maara;
    memcpy(t->tapahtumat.laji, oma->tapahtumat.laji, sizeof t->tapahtumat.laji);
}

void tallenna_tietue(uint8_t *ulos) {
    static PELI t, tyhja;
    t = peli;
    omat_paikalleen(&t, &tyhja);
    t.kam = peli.kam;  // a joining player starts from the host's view
    memcpy(ulos, &t, sizeof t);
}

static int luku_kelpaa(float f, float raja) {
    return isfinite(f) && fabsf(f) <= raja;
}

// Every field within what the game itself can reach, so that no index or loop bound comes from the sender.
#define PAIKKA_RAJA 1000.0f
static int kiekko_kelpaa(const PALLO *p) {
    return (p->tyyppi == LATKA || p->tyyppi == NAPPULA) && (p->pussissa == 0 || p->pussissa == 1) &&
           p->pussi >= 0 && p->pussi < 4 && (p->tormaytetty == 0 || p->tormaytetty == 1) &&
           luku_kelpaa(p->x, PAIKKA_RAJA) && luku_kelpaa(p->y, PAIKKA_RAJA) &&
           luku_kelpaa(p->z, PAIKKA_RAJA) && luku_kelpaa(p->zl, PAIKKA_RAJA) && luku_kelpaa(p->liike.i, 1) &&
           luku_kelpaa(p->liike.j, 1) && luku_kelpaa(p->liike.k, 1) && luku_kelpaa(p->suunta.i, 2) &&
           luku_kelpaa(p->suunta.j, 2) && luku_kelpaa(p->suunta.k, 2) && luku_kelpaa(p->m, 10) &&
           luku_kelpaa(p->r, 3) && p->r > 0;
}

static int kamera_kelpaa(const _KAMERA *k) {
    const float *f = &k->x;
    for (size_t i = 0; i < sizeof *k / sizeof(float); i++) {
        if (!luku_kelpaa(f[i], 1e6f)) return 0;
    }
    return 1;
}

static int tila_kelpaa(const PELI *t) {
    if (t->pelaajia < 2 || t->pelaajia > PAIKKOJA || t->kiekkoja != KIEKKOJA_PAIKALLA * t->pelaajia) return 0;
    if (t->vuoro < 0 || t->vuoro >= t->pelaajia || t->vuoronvaihe < LYO || t->vuoronvaihe > VOITTAJA)
        return 0;
    if (t->jatettava < 0 || t->jatettava >= t->kiekkoja || t->voittaja < 0 || t->voittaja >= PAIKKOJA)
        return 0;
    if (t->arpa.etu < 0 || t->arpa.etu >= ARVAN_ASTE || t->arpa.taka < 0 || t->arpa.taka >= ARVAN_ASTE)
        return 0;
    if (!luku_kelpaa(t->lyontikulma, 720) || !luku_kelpaa(t->voima, 1) || !luku_kelpaa(t->etaisyys, 200) ||
        !luku_kelpaa(t->jattokulma, 1e6f) || !luku_kelpaa(t->keppix, PAIKKA_RAJA) ||
        !luku_kelpaa(t->keppiy, PAIKKA_RAJA) || !kamera_kelpaa(&t->kam))
        return 0;
    for (int s = 0; s < PAIKKOJA; s++) {
        if (t->pussissa[s] < 0 || t->pussissa[s] > NAPPULOITA_PAIKALLA) return 0;
        if (t->pussi[s] < 0 || t->pussi[s] > KIEKKOJA_ENINTAAN) return 0;
        if (!luku_kelpaa(t->pussit[s].x, PAIKKA_RAJA) || !luku_kelpaa(t->pussit[s].y, PAIKKA_RAJA)) return 0;
    }
    for (int i = 0; i < KIEKKOJA_ENINTAAN; i++) {
        if (!kiekko_kelpaa(&t->kiekko[i])) return 0;
    }
    return (t->nappipussiin == 0 || t->nappipussiin == 1) && (t->latkapussiin == 0 || t->latkapussiin == 1);
}

int palauta_tietue(const uint8_t *data, size_t koko) {
    static PELI t;
    if (koko != sizeof t) return 0;
    memcpy(&t, data, sizeof t);
    if (!tila_kelpaa(&t)) return 0;
    _KAMERA kam_isannalta = t.kam;
    omat_paikalleen(&t, &peli);
    t.kam = kam_isannalta;
    peli = t;
    unohda_koneen_lyonti();
    return 1;
}

// FNV-1a, 64 bits: enough to tell two records apart, not meant to resist a forger.
static uint64_t fnv(const void *data, size_t n, uint64_t h) {
    const uint8_t *p = (const uint8_t *)data;
    for (size_t i = 0; i < n; i++) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}
#define FNV_ALKU 14695981039346656037ull

uint64_t pelin_tiiviste(void) {
    static PELI t, tyhja;
    t = peli;
    omat_paikalleen(&t, &tyhja);
    return fnv(&t, sizeof t, FNV_ALKU);
}

// The data a tick's result depends on beyond the record: the friction, the sub-steps, the pockets, the
// aim limits, the record's layout.
uint32_t saantojen_tiiviste(void) {
    const float pussien_paikat[4][2] = PUSSIEN_PAIKAT;
    const double luvut[] = {LIIKEKITKA,
                            PP,
                            PII,
                            ALIVAIHEITA,
                            PUSSIN_SADE_P2,
                            REUNAN_KORKEUS,
                            LYONTIVIIVA_ALKU,
                            LYONTIVIIVA_LOPPU,
                            KIEKKOJA_PAIKALLA,
                            (double)sizeof(PELI)};
    uint64_t h = fnv(luvut, sizeof luvut, FNV_ALKU);
    h = fnv(pussien_paikat, sizeof pussien_paikat, h);
    h = fnv(tahtays_min, sizeof(float) * 4, h);
    h = fnv(tahtays_max, sizeof(float) * 4, h);
    return (uint32_t)(h ^ (h >> 32));
}

int pelaajia_pelissa(void) {
    return pelaajia;
}

int paikka_vuorossa(void) {
    return vuoro;
}

int lyonti_kaynnissa(void) {
    return vuoronvaihe == TORMAILY;
}

static int16_t rajaa_siirto(int d) {
    if (d > SIIRTO_ENINTAAN) return SIIRTO_ENINTAAN;
    if (d < -SIIRTO_ENINTAAN) return -SIIRTO_ENINTAAN;
    return (int16_t)d;
}

// The seat's own controller is asked through syote as ever; what it gave is caught on the way.
static OHJAIN oikeat[OHJAAJIA];
static OHJAUS annettu;
static int annettiin;

static int tallenna_annettu(int kuka, OHJAUS *o) {
    if (!oikeat[kuka].anna || !oikeat[kuka].anna(o)) return 0;
    annettu = *o;
    annettiin = 1;
    return 1;
}

static int ihminen_antaa(OHJAUS *o) {
    return tallenna_annettu(IHMINEN, o);
}

static int kone_antaa(OHJAUS *o) {
    return tallenna_annettu(KONE, o);
}

void aja_oma_tikki(TIKIN_OHJAUS *o) {
    memcpy(oikeat, ohjaimet, sizeof oikeat);
    ohjaimet[IHMINEN].anna = ihminen_antaa;
    ohjaimet[KONE].anna = kone_antaa;
    annettiin = 0;
    syote();
    memcpy(ohjaimet, oikeat, sizeof oikeat);
    memset(o, 0, sizeof *o);
    if (annettiin) {
        o->liput = (uint8_t)(OHJ_ANNETTU | (annettu.vasen ? OHJ_VASEN : 0) | (annettu.oikea ? OHJ_OIKEA : 0));
        o->dx = rajaa_siirto(annettu.dx);
        o->dy = rajaa_siirto(annettu.dy);
    }
    pelilogiikka();
}

// As syote does when another controller than this machine's person acts: their cursor is put back, so
// that the offset gathered meanwhile does not jump their aim when their turn comes.
void aja_etatikki(const TIKIN_OHJAUS *o) {
    if (ohjaimet[IHMINEN].kaytetty) ohjaimet[IHMINEN].kaytetty();
    if (o->liput & OHJ_ANNETTU) {
        OHJAUS h = {o->dx, o->dy, (o->liput & OHJ_VASEN) != 0, (o->liput & OHJ_OIKEA) != 0, 0};
        ohjaa(&h);
    }
    pelilogiikka();
}

void anna_koneelle(int paikka) {
    tietokone[paikka] = KONE;
    koneen_taso[paikka] = TASO_KESKI;
}
