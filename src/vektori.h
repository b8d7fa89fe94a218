// Operations on VEKTORI; every function writes its vector result through its last pointer.
#ifndef QUINDO_VEKTORI_H
#define QUINDO_VEKTORI_H

#include <cmath>

#include "geometria.h"

float pistetulo(const VEKTORI *v1, const VEKTORI *v2);
float pistetulo2(const VEKTORI *v1, const VEKTORI *v2);
float anna_pituus(const VEKTORI *v);
inline float anna_pituus_p2(const VEKTORI *v);
inline void laske_pituus(VEKTORI *v);
inline void normalisoi(VEKTORI *v);
inline void kerro_vektori(VEKTORI *v, float k);
float laske_kulma(const VEKTORI *v1, const VEKTORI *v2);
float laske_kulma2(const VEKTORI *v1, const VEKTORI *v2);
void ristitulo(const VEKTORI *v1, const VEKTORI *v2, VEKTORI *v3);
void tee_vektori(const VERTEKSI *p1, const VERTEKSI *p2, VEKTORI *v);
inline void tee_vektori2(float x1, float y1, float z1, float x2, float y2, float z2, VEKTORI *v);
int testaa_suuntaisuus(const VEKTORI *v1, const VEKTORI *v2);
void kopioi_vektori(const VEKTORI *a, VEKTORI *b);
void pyorita_vektori(VEKTORI *v, float kulma);
void lisaa_vektori(const VEKTORI *v1, const VEKTORI *v2, VEKTORI *v3);
void vahenna_vektori(const VEKTORI *v1, const VEKTORI *v2, VEKTORI *v3);
void ynnaa_vektorit(const VEKTORI *a, const VEKTORI *b, VEKTORI *c);
void miinusta_vektorit(const VEKTORI *a, const VEKTORI *b, VEKTORI *c);

// The helpers the logic tick calls for every puck and pair in every sub-step are defined here, so that
// they inline; the arithmetic is the same expression wherever it is compiled, so is every rounding.
inline double vektori_pistetulo_d(const VEKTORI *v1, const VEKTORI *v2) {
    return (double)v1->i * v2->i + (double)v1->j * v2->j + (double)v1->k * v2->k;
}

inline double vektori_pituus_p2_d(const VEKTORI *v) {
    return vektori_pistetulo_d(v, v);
}

inline float anna_pituus_p2(const VEKTORI *v) {
    return (float)vektori_pituus_p2_d(v);
}

inline void laske_pituus(VEKTORI *v) {
    v->pituus = (float)std::sqrt(vektori_pituus_p2_d(v));
}

inline void normalisoi(VEKTORI *v) {
    laske_pituus(v);
    // A zero or NaN length cannot scale anything; the vector is left as it is.
    if (v->pituus == 0 || std::isnan(v->pituus)) return;
    v->i = v->i / v->pituus;
    v->j = v->j / v->pituus;
    v->k = v->k / v->pituus;
    v->pituus = 1;
}

inline void kerro_vektori(VEKTORI *v, float k) {
    v->i = v->i * k;
    v->j = v->j * k;
    v->k = v->k * k;
}

inline void tee_vektori2(float x1, float y1, float z1, float x2, float y2, float z2, VEKTORI *v) {
    v->i = x2 - x1;
    v->j = y2 - y1;
    v->k = z2 - z1;
}

#endif
