// Operations on VEKTORI: products, lengths, normalising, angles, rotation, sums and differences.
#include "vektori.h"

#include <cmath>

#include "matikka.h"

static const double SUUNTAISUUDEN_TOLERANSSI = 0.1;

float pistetulo(const VEKTORI *v1, const VEKTORI *v2) {
    return (float)vektori_pistetulo_d(v1, v2);
}

float pistetulo2(const VEKTORI *v1, const VEKTORI *v2) {
    return (float)((double)-v2->i * v1->i + (double)-v2->j * v1->j + (double)-v2->k * v1->k);
}

float anna_pituus(const VEKTORI *v) {
    return (float)std::sqrt(vektori_pituus_p2_d(v));
}

// No guard and no clamping: a zero vector, or a quotient pushed past +-1, gives NaN,
// which the callers' strict "angle < limit" tests reject.
static float kulma_pistetulosta(float pituus1, float pituus2, float t) {
    const double q = t / std::sqrt((double)pituus2 * pituus1);
    return (float)std::acos(q);
}

float laske_kulma(const VEKTORI *v1, const VEKTORI *v2) {
    const float pituus1 = anna_pituus_p2(v1);
    const float pituus2 = anna_pituus_p2(v2);
    const float t = pistetulo(v1, v2);
    return kulma_pistetulosta(pituus1, pituus2, t);
}

// A resting puck has a zero motion vector; the collision code needs 0 for it, not NaN.
float laske_kulma2(const VEKTORI *v1, const VEKTORI *v2) {
    const float pituus1 = anna_pituus_p2(v1);
    const float pituus2 = anna_pituus_p2(v2);
    if (pituus1 == 0 || pituus2 == 0) return 0.0f;
    const float t = pistetulo2(v1, v2);
    return kulma_pistetulosta(pituus1, pituus2, t);
}

// Parallel or zero inputs divide 0 by 0 and leave NaN components on purpose: the ray
// test relies on testaa_suuntaisuus failing for them.
void ristitulo(const VEKTORI *v1, const VEKTORI *v2, VEKTORI *v3) {
    v3->i = (float)((double)v1->j * v2->k - (double)v1->k * v2->j);
    v3->j = (float)((double)v1->k * v2->i - (double)v1->i * v2->k);
    v3->k = (float)((double)v1->i * v2->j - (double)v1->j * v2->i);
    v3->pituus = (float)std::sqrt(vektori_pituus_p2_d(v3));
    v3->i = v3->i / v3->pituus;
    v3->j = v3->j / v3->pituus;
    v3->k = v3->k / v3->pituus;
    v3->pituus = 1;
}

void tee_vektori(const VERTEKSI *p1, const VERTEKSI *p2, VEKTORI *v) {
    v->i = p2->x - p1->x;
    v->j = p2->y - p1->y;
    v->k = p2->z - p1->z;
}

// Written as "tolerance > difference" so that a NaN difference fails.
static int komponentit_lahella(float a, float b) {
    const float ero = it(a - b);
    return SUUNTAISUUDEN_TOLERANSSI > ero;
}

int testaa_suuntaisuus(const VEKTORI *v1, const VEKTORI *v2) {
    if (!komponentit_lahella(v1->i, v2->i)) return 0;
    if (!komponentit_lahella(v1->j, v2->j)) return 0;
    if (!komponentit_lahella(v1->k, v2->k)) return 0;
    return 1;
}

void kopioi_vektori(const VEKTORI *a, VEKTORI *b) {
    b->i = a->i;
    b->j = a->j;
    b->k = a->k;
}

void pyorita_vektori(VEKTORI *v, float kulma) {
    const double c = std::cos((double)kulma), s = std::sin((double)kulma);
    const float i = v->i, j = v->j;
    v->i = (float)(i * c - j * s);
    v->j = (float)(j * c + i * s);
}

void lisaa_vektori(const VEKTORI *v1, const VEKTORI *v2, VEKTORI *v3) {
    v3->i = v1->i + v2->i;
    v3->j = v1->j + v2->j;
    v3->k = v1->k + v2->k;
}

void vahenna_vektori(const VEKTORI *v1, const VEKTORI *v2, VEKTORI *v3) {
    v3->i = v1->i - v2->i;
    v3->j = v1->j - v2->j;
    v3->k = v1->k - v2->k;
}

void ynnaa_vektorit(const VEKTORI *a, const VEKTORI *b, VEKTORI *c) {
    lisaa_vektori(a, b, c);
}

void miinusta_vektorit(const VEKTORI *a, const VEKTORI *b, VEKTORI *c) {
    vahenna_vektori(a, b, c);
}
