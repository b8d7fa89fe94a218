// The aim guide's way of the striker: the tick's own sub-steps taken on a copy of the striker alone.
#include "peli/opas.h"

#include <math.h>

#include "peli/peli_sisainen.h"
#include "peli/tila.h"

// A full charge stops the striker within a thousand sub-steps; this only bounds a way of no numbers.
#define ALIVAIHEITA_ENINTAAN 4000

// The pucks the striker can meet while it goes straight on from where it is, in index order: those whose
// centres lie within the two radii of its line, ahead or beside it. Friction only shortens the striker's
// velocity, so its way stays on the line (to a rounding the margin covers) until a cushion turns it.
#define LINJAN_VARA 0.05f

typedef struct {
    int n;
    signed char kiekko[KIEKKOJA_ENINTAAN];
} EHDOKKAAT;

static void etsi_ehdokkaat(EHDOKKAAT *e, const PALLO *s, int lyoja) {
    double pituus = sqrt((double)s->liike.i * s->liike.i + (double)s->liike.j * s->liike.j);
    double ui = pituus > 0 ? s->liike.i / pituus : 0, uj = pituus > 0 ? s->liike.j / pituus : 0;
    e->n = 0;
    for (int j = 0; j < kiekkoja; j++) {
        const PALLO *b = &kiekko[j];
        if (j == lyoja || b->pussissa != 0) continue;
        double dx = b->x - s->x, dy = b->y - s->y, raja = s->r + b->r + LINJAN_VARA;
        if (pituus > 0 && (fabs(dx * uj - dy * ui) > raja || dx * ui + dy * uj < -raja)) continue;
        e->kiekko[e->n++] = (signed char)j;
    }
}

// The first puck in index order that the moving striker s meets, as the tick's partner search finds it.
// The tick's first sub-step lets the pockets take a resting puck near them before anything collides.
static int osuma(const EHDOKKAAT *e, const PALLO *s, VEKTORI *d) {
    for (int n = 0; n < e->n; n++) {
        const PALLO *b = &kiekko[e->kiekko[n]];
        if (tormaavat(s, b, d) && sieppaava_pussi(b) < 0) return e->kiekko[n];
    }
    return -1;
}

// Returns 1 when the way ends there.
static int paata_osa(OPAS *o, const PALLO *s, int mihin) {
    OPAAN_OSA *osa = &o->osa[o->osia++];
    osa->x = s->x;
    osa->y = s->y;
    osa->mihin = mihin;
    return mihin != OPAS_REUNA || o->osia == OPAAN_OSIA;
}

static void lahto(OPAS *o, PALLO *s, int j, const VEKTORI *d) {
    PALLO b = kiekko[j];
    vaihda_liikemaarat(s, &b, d);
    double pituus = sqrt((double)b.liike.i * b.liike.i + (double)b.liike.j * b.liike.j);
    o->kiekko = j;
    o->lahto_i = pituus > 0 ? (float)(b.liike.i / pituus) : 0.0f;
    o->lahto_j = pituus > 0 ? (float)(b.liike.j / pituus) : 0.0f;
}

// One sub-step of the striker in the tick's order: motion, pockets, cushions, then the collision search,
// which only a puck still moving after the cushions starts. Returns 1 when the way ends in it.
static int askel(OPAS *o, PALLO *s, int lyoja, EHDOKKAAT *e) {
    if (liikuta(s) != LIIKKUI) return paata_osa(o, s, OPAS_SEIS);
    if (sieppaava_pussi(s) >= 0) return paata_osa(o, s, OPAS_PUSSI);
    if (reunoista(s) > 0) {
        if (paata_osa(o, s, OPAS_REUNA)) return 1;
        etsi_ehdokkaat(e, s, lyoja);
    }
    VEKTORI d;
    int j = anna_pituus_p2(&s->liike) > 0 ? osuma(e, s, &d) : -1;
    if (j < 0) return 0;
    lahto(o, s, j, &d);
    return paata_osa(o, s, OPAS_KIEKKO);
}

void laske_opas(OPAS *o) {
    o->osia = 0;
    o->kiekko = -1;
    int lyoja = KIEKKOJA_PAIKALLA * vuoro;
    if ((vuoronvaihe != LYO && vuoronvaihe != VIRITTAA) || kiekko[lyoja].pussissa) return;
    PALLO s = kiekko[lyoja];
    anna_lyonti(&s, vuoronvaihe == VIRITTAA ? voima : TAYSI_VOIMA);
    o->alku_x = s.x;
    o->alku_y = s.y;
    o->r = s.r;
    EHDOKKAAT e;
    etsi_ehdokkaat(&e, &s, lyoja);
    for (int n = 0; n < ALIVAIHEITA_ENINTAAN; n++) {
        if (askel(o, &s, lyoja, &e)) return;
    }
    paata_osa(o, &s, OPAS_SEIS);
}
