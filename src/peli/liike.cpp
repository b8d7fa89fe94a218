// The logic tick and its physics: friction, cushions and elastic collisions in sub-steps.
#include "fsound.h"
#include "peli/peli.h"
#include "peli/peli_sisainen.h"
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

// Returns 1 if the puck moved.
static int liikuta(PALLO *p) {
    kitka(p);
    if (anna_pituus_p2(&p->suunta) > anna_pituus_p2(&p->liike)) {
        p->liike.i = 0;
        p->liike.j = 0;
        return 0;
    }
    p->liike.i += p->suunta.i;
    p->liike.j += p->suunta.j;
    p->x += p->liike.i;
    p->y += p->liike.j;
    return 1;
}

static void kimmahda(float *nopeus) {
    FSOUND_PlaySound(FSOUND_FREE, aani1);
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

// Returns 1 if any puck moved.
static int liikeaskel(void) {
    int liikkui = 0;
    for (int i = 0; i < kiekkoja; i++) {
        PALLO *p = &kiekko[i];
        if (p->pussissa) continue;
        if (liikuta(p)) liikkui = 1;
        tarkista_pussit(i);
        reunat(p);
        p->tormaytetty = 0;
    }
    return liikkui;
}

// Coinciding centres give a NaN angle, which fails the test, so such a pair never collides.
static int tormaavat(const PALLO *a, const PALLO *b, VEKTORI *d) {
    tee_vektori2(a->x, a->y, 0, b->x, b->y, 0, d);
    float raja = a->r + b->r;
    return raja * raja >= anna_pituus_p2(d) && laske_kulma(&a->liike, d) < PP &&
           laske_kulma2(&b->liike, d) < PP;
}

// Elastic exchange of momentum along the line of centres d.
static void torma(PALLO *a, PALLO *b, const VEKTORI *d) {
    FSOUND_PlaySound(FSOUND_FREE, aani2);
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

static int vapaana(const PALLO *p) {
    return p->pussissa == 0 && p->tormaytetty == 0;
}

// Each puck takes part in one collision at most per sub-step; the first partner found is taken.
static void tormaysaskel(void) {
    for (int i = 0; i < kiekkoja; i++) {
        PALLO *a = &kiekko[i];
        if (!vapaana(a) || !(anna_pituus_p2(&a->liike) > 0)) continue;
        for (int j = 0; j < kiekkoja; j++) {
            PALLO *b = &kiekko[j];
            VEKTORI d;
            if (j == i || !vapaana(b) || !tormaavat(a, b, &d)) continue;
            torma(a, b, &d);
            break;
        }
    }
}

// Returns 0 once the shot is over.
static int alivaihe(void) {
    int ei_liiku = !liikeaskel();
    tormaysaskel();
    if (ei_liiku && vuoronvaihe == TORMAILY) {
        lopeta_lyonti();
        return 0;
    }
    return 1;
}

void pelilogiikka(void) {
    if (vuoronvaihe == LYO) {
        keppix = kiekko[9 * vuoro].x;
        keppiy = kiekko[9 * vuoro].y;
    }
    if (vuoronvaihe == TORMAILY) {
        for (int n = 0; n < ALIVAIHEITA; n++) {
            if (!alivaihe()) break;
        }
    }
    laske_pussitetut();
    if (vuoronvaihe != VOITTAJA) etsi_voittaja();
}
