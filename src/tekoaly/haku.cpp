// Choosing a shot: candidates tried with the game's own input and logic steps on a copy of the state,
// their outcomes scored, a slice of the search each tick.
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "tekoaly/tekoaly.h"
#include "tekoaly/tekoaly_sisainen.h"

#define LINJAN_ALKU 17.0f  // striker places tried along the line, in from its clamped ends at 15 and 85
#define LINJAN_LOPPU 83.0f
#define REUNAVARA 4.0f         // aims tried keep off the line itself, where the striker only runs along it
#define TIKKEJA_ENINTAAN 3000  // a tried shot still moving by then is scored as it lies
#define PARHAITA_TARKENNETAAN 4

// Shots whose scores are this close are as good as one another.
#define LAHES_YHTA_HYVA 1.0f
// The hand moves the striker 3 units and the aim 5 degrees a tick (see toteuta).
#define SIIRRON_TIKKI 3.0f
#define TAHTAYKSEN_TIKKI 5.0f

// Index by strength; random shots are not searched. A charge of c ticks carries the striker about
// c * c / 10 units over an open board, and the own row lies some 83 units from the striker's line.
const LAAJUUS laajuudet[4] = {
    {0, 0, {0}, {0}, 0, {0, 0, 0}, 0},
    {2, 10, {38}, {24, 38}, 0, {0.4f, 2, 0.3f}, 15},
    {3, 12, {36}, {24, 40}, 0, {0.18f, 1, 0.3f}, 10},
    {4, 12, {30}, {14, 24, 38}, 1, {0.06f, 0, 0.1f}, 0},
};

static void lisaa(HAKU *h, float paikka, float kulma, int lataus) {
    if (h->ehdokkaita >= EHDOKKAITA || lataus < 1 || lataus > 50) return;
    SUUNNITELMA *s = &h->ehdokas[h->ehdokkaita++];
    s->paikka = paikka;
    s->kulma = kulma;
    s->lataus = lataus;
    s->kohdistettu = 0;
}

static void lisaa_latauksin(HAKU *h, float paikka, float kulma, const int *lataukset) {
    for (int n = 0; n < LATAUKSIA && lataukset[n]; n++) lisaa(h, paikka, kulma, lataukset[n]);
}

static float linjan_kohta(int n, int paikkoja) {
    if (n == 0) return lyojan_paikka();
    float t = LINJAN_ALKU +
              (LINJAN_LOPPU - LINJAN_ALKU) * (float)(n - 1) / (float)(paikkoja > 2 ? paikkoja - 2 : 1);
    return vuoro < 2 ? t : -t;
}

// The aim that sends the striker from (sx, sy) to meet puck p on its side away from pocket k: then the
// puck leaves towards the pocket.
static float kohdistus(float sx, float sy, float r, const PALLO *p, int k) {
    float ux = pussit[k].x - p->x, uy = pussit[k].y - p->y;
    float u = sqrtf(ux * ux + uy * uy);
    if (u <= 0) return EI_KULMAA;
    return kulma_kohti(sx, sy, p->x - ux / u * (r + p->r), p->y - uy / u * (r + p->r));
}

static void paikan_ehdokkaat(HAKU *h, const LAAJUUS *l, float paikka) {
    const PALLO *s = &kiekko[KIEKKOJA_PAIKALLA * vuoro];
    float sx = vuoro < 2 ? paikka : s->x, sy = vuoro < 2 ? s->y : paikka;
    for (int i = KIEKKOJA_PAIKALLA * vuoro + 1; i <= KIEKKOJA_PAIKALLA * vuoro + NAPPULOITA_PAIKALLA; i++) {
        if (kiekko[i].pussissa) continue;
        for (int k = 0; k < 4; k++) {
            float kulma = kohdistus(sx, sy, s->r, &kiekko[i], k);
            if (kulma != EI_KULMAA) lisaa_latauksin(h, paikka, kulma, l->kohdistettuja);
        }
    }
    float alin = tahtays_min[vuoro] + REUNAVARA, ylin = tahtays_max[vuoro] - REUNAVARA;
    for (int n = 0; n < l->kulmia; n++)
        lisaa_latauksin(h, paikka, alin + (ylin - alin) * ((float)n + 0.5f) / (float)l->kulmia, l->tasaisia);
}

// The n best of the shots tried, best first, into valitut; returns how many there are.
static int parhaat(const HAKU *h, int n, int *valitut) {
    int valittuja = 0;
    for (int kierros = 0; kierros < n; kierros++) {
        int paras = -1;
        for (int i = 0; i < h->kokeiltu; i++) {
            int jo = 0;
            for (int v = 0; v < valittuja; v++) jo |= valitut[v] == i;
            if (!jo && (paras < 0 || h->pisteet[i] > h->pisteet[paras])) paras = i;
        }
        if (paras < 0) break;
        valitut[valittuja++] = paras;
    }
    return valittuja;
}

// Round each of the best few shots: a little along the line, a finer aim, a little more or less power.
static void tarkenna(HAKU *h) {
    int valitut[PARHAITA_TARKENNETAAN];
    int valittuja = parhaat(h, PARHAITA_TARKENNETAAN, valitut);
    for (int v = 0; v < valittuja; v++) {
        SUUNNITELMA s = h->ehdokas[valitut[v]];
        for (int dp = -1; dp <= 1; dp++)
            for (int dk = -2; dk <= 2; dk++)
                for (int dl = -1; dl <= 1; dl++) {
                    if (dp == 0 && dk == 0 && dl == 0) continue;
                    float kulma = omalle_alueelle(s.kulma + 0.4f * (float)dk);
                    if (kulma != EI_KULMAA) lisaa(h, s.paikka + 1.5f * (float)dp, kulma, s.lataus + 3 * dl);
                }
    }
}

void aloita_haku(HAKU *h, int taso) {
    memset(h, 0, sizeof *h);
    h->taso = taso;
    h->paikka_alussa = lyojan_paikka();
    h->kulma_alussa = lyontikulma;
    h->alku = peli;
    const LAAJUUS *l = &laajuudet[taso];
    for (int n = 0; n < l->paikkoja; n++) paikan_ehdokkaat(h, l, linjan_kohta(n, l->paikkoja));
    h->tarkennettu = !l->tarkennus;
    h->valmis = h->ehdokkaita == 0;
}

static float lahin_pussi(const PALLO *p) {
    float lahin = 1e9f;
    for (int k = 0; k < 4; k++) {
        float dx = p->x - pussit[k].x, dy = p->y - pussit[k].y;
        float d = sqrtf(dx * dx + dy * dy);
        if (d < lahin) lahin = d;
    }
    return lahin;
}

// Own small pucks pocketed count for the seat, others' for their owners; keeping the turn is worth a
// little, losing the striker (and maybe a puck back) costs, and own pucks left near pockets help.
static float pisteyta(const HAKU *h) {
    int s = h->alku.vuoro;
    float p = 10.0f * (float)(pussissa[s] - h->alku.pussissa[s]);
    for (int o = 0; o < pelaajia; o++) {
        if (o != s) p -= 6.0f * (float)(pussissa[o] - h->alku.pussissa[o]);
    }
    if (vuoronvaihe == VOITTAJA) return voittaja == s ? p + 1000 : p - 1000;
    if (vuoro == s) p += 4;
    if (h->latka_meni) p -= 5;
    for (int i = KIEKKOJA_PAIKALLA * s + 1; i <= KIEKKOJA_PAIKALLA * s + NAPPULOITA_PAIKALLA; i++) {
        float d = lahin_pussi(&kiekko[i]);
        if (!kiekko[i].pussissa && d < 40) p += 2.0f * (1 - d / 40);
    }
    return p;
}

static int lyonti_ohi(const HAKU *h) {
    return h->tyon_toteutus.vaihe == LAUKAISTU && vuoronvaihe != TORMAILY;
}

// What a tick of the shot costs: the motion pass steps every puck on the board (friction, pockets,
// cushions: about five times a comparison), the collision pass compares each moving one with all of them.
static int tikin_tyo(void) {
    int laudalla = 0, liikkuvia = 0;
    for (int i = 0; i < kiekkoja; i++) {
        if (kiekko[i].pussissa) continue;
        laudalla++;
        if (kiekko[i].liike.i != 0 || kiekko[i].liike.j != 0) liikkuvia++;
    }
    return laudalla * (5 + liikkuvia);
}

// Returns 1 when the shot being tried is over; `tyota` counts down the work of ticks with moving pucks.
static int kokeile(HAKU *h, int *tyota) {
    const SUUNNITELMA *s = &h->ehdokas[h->kokeiltu];
    while (!lyonti_ohi(h) && h->tikkeja < TIKKEJA_ENINTAAN) {
        if (*tyota <= 0) return 0;
        *tyota -= vuoronvaihe == TORMAILY ? tikin_tyo() : 1;
        OHJAUS o = toteuta(&h->tyon_toteutus, s);
        ohjaa(&o);
        pelilogiikka();
        peli.tapahtumat.maara = 0;
        h->tikkeja++;
        if (latkapussiin || vuoronvaihe == JATANAPPI) h->latka_meni = 1;
    }
    h->pisteet[h->kokeiltu++] = pisteyta(h);
    h->kesken = 0;
    return 1;
}

static void aloita_kokeilu(HAKU *h) {
    peli = h->alku;
    memset(&h->tyon_toteutus, 0, sizeof h->tyon_toteutus);
    h->latka_meni = 0;
    h->tikkeja = 0;
    h->kesken = 1;
}

// The shots are tried on the live record, which is put back as it was after each slice: what they did
// stays behind in the copies and their events are heard by nobody. Where their pocketed pucks land is
// drawn from random numbers of the slice's own, seeded by the shots tried so far, so the live game draws
// the same numbers as if nobody thought.
int jatka_hakua(HAKU *h, int tyota) {
    if (h->valmis) return 1;
    PELI elava = peli;
    ARPA arpa;
    kylva_arpa(&arpa, 1u + (unsigned)h->kokeiltu);
    while (tyota > 0 && !h->valmis) {
        if (h->kesken) {
            peli = h->tyo;
        } else {
            aloita_kokeilu(h);
        }
        peli.arpa = arpa;
        int ohi = kokeile(h, &tyota);
        arpa = peli.arpa;
        if (!ohi) {
            h->tyo = peli;
            break;
        }
        if (h->kokeiltu == h->ehdokkaita && !h->tarkennettu) {
            peli = h->alku;
            tarkenna(h);
            h->tarkennettu = 1;
        }
        h->valmis = h->kokeiltu == h->ehdokkaita;
    }
    peli = elava;
    return h->valmis;
}

// Ticks of the hand from the striker's spot and aim when thinking began.
static float matka_alusta(const HAKU *h, const SUUNNITELMA *s) {
    return fabsf(s->paikka - h->paikka_alussa) / SIIRRON_TIKKI +
           fabsf(s->kulma - h->kulma_alussa) / TAHTAYKSEN_TIKKI;
}

SUUNNITELMA valitse_lyonti(const HAKU *h, int sija) {
    const float *arvo = h->pisteet;
    float katto = 1e30f;  // scores of the better ranks are above it
    int valittu = 0;
    for (int kierros = 0; kierros <= sija; kierros++) {
        int paras = -1;
        for (int i = 0; i < h->kokeiltu; i++) {
            if (arvo[i] < katto && (paras < 0 || arvo[i] > arvo[paras])) paras = i;
        }
        if (paras < 0) break;
        float raja = arvo[paras] - LAHES_YHTA_HYVA;
        valittu = paras;
        for (int i = 0; i < h->kokeiltu; i++) {
            if (arvo[i] < katto && arvo[i] >= raja &&
                matka_alusta(h, &h->ehdokas[i]) < matka_alusta(h, &h->ehdokas[valittu]))
                valittu = i;
        }
        katto = raja;
    }
    return h->ehdokas[valittu];
}
