// The logic tick and its physics: friction, cushions and elastic collisions in sub-steps.
#include <stdint.h>
#include <string.h>

#include <cmath>

#include "peli/peli_sisainen.h"
#include "peli/tila.h"
#include "vektori.h"

// A resting puck gets a friction step longer than its zero velocity, which sends it down the
// stopping branch.
static void kitka(PALLO *p) {
    if (p->liike.i != 0 || p->liike.j != 0) {
        p->suunta.i = p->liike.i;
        p->suunta.j = p->liike.j;
        normalisoi(&p->suunta);
        kerro_vektori(&p->suunta, -LIIKEKITKA);
    } else {
        p->suunta.i = 1;
        p->suunta.j = 1;
    }
}

// Plus or minus zero, told by the bits, which is cheaper than comparing floats.
static inline int nolla(float f) {
    uint32_t u;
    memcpy(&u, &f, sizeof u);
    return (u << 1) == 0;
}

static inline int nollavektori(const VEKTORI *v) {
    return nolla(v->i) && nolla(v->j) && nolla(v->k);
}

// The common resting puck, with no third component anywhere, takes the stopping branch as kitka and
// the length test would send it there.
static inline int lepaa(const PALLO *p) {
    return nollavektori(&p->liike) && nolla(p->suunta.k);
}

// What liikuta did with a puck.
#define LEPASI 0    // it was at rest: from now on the step writes only the values it holds
#define PYSAHTYI 1  // friction stopped it
#define LIIKKUI 2

static int liikuta(PALLO *p) {
    if (lepaa(p)) {
        p->suunta.i = 1;
        p->suunta.j = 1;
        p->liike.i = 0;
        p->liike.j = 0;
        return LEPASI;
    }
    kitka(p);
    if (anna_pituus_p2(&p->suunta) > anna_pituus_p2(&p->liike)) {
        p->liike.i = 0;
        p->liike.j = 0;
        return PYSAHTYI;
    }
    p->liike.i += p->suunta.i;
    p->liike.j += p->suunta.j;
    p->x += p->liike.i;
    p->y += p->liike.j;
    return LIIKKUI;
}

static void kimmahda(float *nopeus) {
    ilmoita(REUNAN_AANI);
    *nopeus = (float)(*nopeus * -0.9);
}

// Only a puck moving into a cushion bounces, so one resting against it stays silent.
static void reunat(PALLO *p) {
    if (p->x <= p->r && p->liike.i < 0) {
        kimmahda(&p->liike.i);
        p->x = p->r;
    }
    if (p->x >= 100 - p->r && p->liike.i > 0) {
        kimmahda(&p->liike.i);
        p->x = 100 - p->r;
    }
    if (p->y >= -p->r && p->liike.j > 0) {
        kimmahda(&p->liike.j);
        p->y = -p->r;
    }
    if (p->y <= p->r - 100 && p->liike.j < 0) {
        kimmahda(&p->liike.j);
        p->y = p->r - 100;
    }
}

// What a sub-step knows of a puck from the earlier ones of its tick.
#define KYSYMATTA 0  // its pocket test may give a new answer
#define KYSYTTY 1    // it stands where the pockets last let it be: they would give the same answer again
#define NUKKUU 2     // that, and it was at rest: its motion step would change nothing

// What one tick's sub-steps know of each other: what they know of each puck, the pucks that still move
// after the motion pass, and the measures of the collision search.
typedef struct {
    unsigned char tila[KIEKKOJA_ENINTAAN];
    int liikkuvia;
    signed char liikkuva[KIEKKOJA_ENINTAAN];
    float ulottuma;      // four biggest radii: no two pucks farther apart along an axis collide
    float puoliruutuja;  // half collision cells per board unit, 0 for no cells
} ALIVAIHEET;

// A sleeping puck's step would only write the values it holds, until a collision, which marks it, sets
// it moving.
static int nukkuu(const ALIVAIHEET *v, int i) {
    return v->tila[i] == NUKKUU && kiekko[i].tormaytetty == 0;
}

// Returns 1 if any puck moved. A puck that stands where the pockets last let it be, in an earlier
// sub-step of this tick, would get the same answer again: it is not asked twice. Pucks move between
// ticks, so each tick starts with none asked. A puck that did not move has no speed to bounce with.
static int liikeaskel(ALIVAIHEET *v) {
    int liikkui = 0;
    v->liikkuvia = 0;
    for (int i = 0; i < kiekkoja; i++) {
        PALLO *p = &kiekko[i];
        if (p->pussissa || nukkuu(v, i)) continue;
        p->tormaytetty = 0;
        int liike = liikuta(p);
        if (liike != LIIKKUI) {
            if (v->tila[i] == KYSYMATTA) tarkista_pussit(i);
            v->tila[i] = liike == LEPASI ? NUKKUU : KYSYTTY;
            continue;
        }
        liikkui = 1;
        tarkista_pussit(i);
        float x = p->x, y = p->y;
        reunat(p);
        v->tila[i] = p->x == x && p->y == y ? KYSYTTY : KYSYMATTA;
        if (!nollavektori(&p->liike)) v->liikkuva[v->liikkuvia++] = (signed char)i;
    }
    return liikkui;
}

// Coinciding centres give a NaN angle, which fails the test, so such a pair never collides.
static inline int tormaavat(const PALLO *a, const PALLO *b, VEKTORI *d) {
    tee_vektori2(a->x, a->y, 0, b->x, b->y, 0, d);
    float raja = a->r + b->r;
    return raja * raja >= anna_pituus_p2(d) && laske_kulma(&a->liike, d) < PP &&
           laske_kulma2(&b->liike, d) < PP;
}

// Elastic exchange of momentum along the line of centres d.
static void torma(PALLO *a, PALLO *b, const VEKTORI *d) {
    ilmoita(TORMAYKSEN_AANI);
    VEKTORI va = {a->liike.i, a->liike.j, 0, 0};
    VEKTORI vb = {b->liike.i, b->liike.j, 0, 0};
    float t = 2 * (pistetulo(d, &vb) - pistetulo(d, &va)) / ((a->m + b->m) * pistetulo(d, d));
    VEKTORI muutos;
    kopioi_vektori(d, &muutos);
    kerro_vektori(&muutos, t * b->m);
    ynnaa_vektorit(&va, &muutos, &a->liike);
    kopioi_vektori(d, &muutos);
    kerro_vektori(&muutos, t * a->m);
    miinusta_vektorit(&vb, &muutos, &b->liike);
    a->tormaytetty = 1;
    b->tormaytetty = 1;
}

static inline int vapaana(const PALLO *p) {
    return p->pussissa == 0 && p->tormaytetty == 0;
}

// The pucks on the board in square cells, so that a moving puck looks only at the four cells nearest to
// it. Positions stay put during the collision pass. A cell's side is 4.25 biggest radii: two pucks that
// can collide are at most their two radii apart along each axis, to a rounding, so under half a side.
// A partner thus lies in the puck's own half of a cell or in a half next to it: a puck in the left half
// of a cell looks at that cell and the one on its left, one in the right half at that cell and the one
// on its right, and likewise for rows. A ring of empty cells round the used ones spares the edge tests.
#define RUUTUJA 12
#define RIVI (RUUTUJA + 2)  // cells in a row, the ring included

typedef struct {
    signed char ensimmainen[RIVI * RIVI];       // first puck of each cell, row by row, -1 for none
    signed char seuraava[KIEKKOJA_ENINTAAN];    // the next puck in the same cell
    unsigned char naapurit[KIEKKOJA_ENINTAAN];  // the first of the four cells of its partners
} RUUDUKKO;

// The measures of the collision search, from every puck's radius, on the board or not, so that they
// hold for the whole tick: no radius changes within one.
static void mittaa_haku(ALIVAIHEET *v) {
    float suurin_r = 0;
    for (int i = 0; i < kiekkoja; i++) {
        if (kiekko[i].r > suurin_r) suurin_r = kiekko[i].r;
    }
    v->ulottuma = 4 * suurin_r;
    float tiheys = 1 / (2.125f * suurin_r);
    v->puoliruutuja = tiheys > 0 && std::isfinite(tiheys) ? tiheys : 0;
}

// The half cell of a position h half cells from the origin, counted from 0. Positions beyond the
// cells fall into the edge halves, which keeps neighbours neighbours.
static unsigned puoliruutu(float h) {
    if (!(h > 0)) return 0;
    if (h >= 2 * RUUTUJA - 1) return 2 * RUUTUJA - 1;
    return (unsigned)h;
}

// Columns and rows of cells count the ring too, so half cells 0 and 1 lie in cell 1.
static unsigned oma_ruutu(unsigned puolikas) {
    return puolikas / 2 + 1;
}

static unsigned ensimmainen_naapuri(unsigned puolikas) {
    return (puolikas + 1) / 2;
}

static unsigned solu(unsigned sarake, unsigned rivi) {
    return rivi * RIVI + sarake;
}

// Returns 0 when some position is not a finite number, which has no cell.
static int jaa_ruutuihin(RUUDUKKO *g, float tiheys) {
    memset(g->ensimmainen, -1, sizeof g->ensimmainen);
    for (int i = kiekkoja - 1; i >= 0; i--) {
        const PALLO *p = &kiekko[i];
        if (p->pussissa != 0) continue;
        if (!std::isfinite(p->x) || !std::isfinite(p->y)) return 0;
        unsigned x = puoliruutu(p->x * tiheys), y = puoliruutu(-p->y * tiheys);
        g->naapurit[i] = (unsigned char)solu(ensimmainen_naapuri(x), ensimmainen_naapuri(y));
        unsigned oma = solu(oma_ruutu(x), oma_ruutu(y));
        g->seuraava[i] = g->ensimmainen[oma];
        g->ensimmainen[oma] = (signed char)i;
    }
    return 1;
}

// Pucks at least twice their radii apart along x or y have a squared distance of over four times the
// squared limit, however it rounds, so the distance test is sure to fail for them.
static inline int kaukana(const PALLO *a, const PALLO *b, float raja) {
    return std::fabs(b->x - a->x) >= 2 * raja || std::fabs(b->y - a->y) >= 2 * raja;
}

// The cheap tests that rule a pair out before the exact one.
static inline int ei_voi_tormata(const PALLO *a, const PALLO *b, int i, int j) {
    return j == i || kaukana(a, b, a->r + b->r) || !vapaana(b);
}

// No radius is above a quarter of the reach, so twice any two radii add up to the reach at most, however
// they round: pucks the reach apart along an axis are far apart too, or have a radius that is no number
// and fail the distance test. Cheaper, with no radii to add, for the many far pucks when all are tried.
static inline int ulottumattomissa(const PALLO *a, const PALLO *b, float ulottuma) {
    return std::fabs(b->x - a->x) >= ulottuma || std::fabs(b->y - a->y) >= ulottuma;
}

// Puck A's partner is the lowest-numbered free puck that it collides with, as if all were tried in
// index order; only the nearest cells are looked at, and nobody numbered above a partner found. Each
// cell lists its pucks in index order.
static int etsi_pari(const RUUDUKKO *g, int i, VEKTORI *d) {
    const PALLO *a = &kiekko[i];
    static const int naapuri[4] = {0, 1, RIVI, RIVI + 1};
    int pari = -1;
    for (int n = 0; n < 4; n++) {
        for (int j = g->ensimmainen[g->naapurit[i] + naapuri[n]]; j >= 0 && (pari < 0 || j < pari);
             j = g->seuraava[j]) {
            const PALLO *b = &kiekko[j];
            VEKTORI e;
            if (ei_voi_tormata(a, b, i, j) || !tormaavat(a, b, &e)) continue;
            pari = j;
            *d = e;
        }
    }
    return pari;
}

// Without cells: the first free puck in index order that A collides with.
static int etsi_pari_kaikista(int i, float ulottuma, VEKTORI *d) {
    const PALLO *a = &kiekko[i];
    for (int j = 0; j < kiekkoja; j++) {
        const PALLO *b = &kiekko[j];
        if (ulottumattomissa(a, b, ulottuma) || ei_voi_tormata(a, b, i, j) || !tormaavat(a, b, d)) continue;
        return j;
    }
    return -1;
}

// Cells pay for themselves only when many pucks move; a few look through all the others.
#define RUUDUT_KANNATTAVAT 4

// Each puck takes part in one collision at most per sub-step; the first partner found is taken. Only
// pucks left moving by the motion pass can start a collision: a resting one set moving here has
// collided already.
static void tormaysaskel(const ALIVAIHEET *v) {
    RUUDUKKO g;
    int ruuduissa =
        v->liikkuvia > RUUDUT_KANNATTAVAT && v->puoliruutuja > 0 && jaa_ruutuihin(&g, v->puoliruutuja);
    for (int n = 0; n < v->liikkuvia; n++) {
        int i = v->liikkuva[n];
        PALLO *a = &kiekko[i];
        if (!vapaana(a) || !(anna_pituus_p2(&a->liike) > 0)) continue;
        VEKTORI d;
        int j = ruuduissa ? etsi_pari(&g, i, &d) : etsi_pari_kaikista(i, v->ulottuma, &d);
        if (j >= 0) torma(a, &kiekko[j], &d);
    }
}

// Returns 0 once the shot is over.
static int alivaihe(ALIVAIHEET *v) {
    int ei_liiku = !liikeaskel(v);
    tormaysaskel(v);
    if (ei_liiku && vuoronvaihe == TORMAILY) {
        lopeta_lyonti();
        return 0;
    }
    return 1;
}

void pelilogiikka(void) {
    if (vuoronvaihe == LYO) {
        keppix = kiekko[KIEKKOJA_PAIKALLA * vuoro].x;
        keppiy = kiekko[KIEKKOJA_PAIKALLA * vuoro].y;
    }
    if (vuoronvaihe == TORMAILY) {
        ALIVAIHEET v;
        memset(v.tila, KYSYMATTA, sizeof v.tila);
        mittaa_haku(&v);
        for (int n = 0; n < ALIVAIHEITA; n++) {
            if (!alivaihe(&v)) break;
        }
    }
    laske_pussitetut();
    if (vuoronvaihe != VOITTAJA) etsi_voittaja();
}
