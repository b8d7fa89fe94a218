// Operations on VEKTORI; every function writes its vector result through its last pointer.
#ifndef QUINDO_VEKTORI_H
#define QUINDO_VEKTORI_H

#include "objekti/objekti.h"

float pistetulo(const VEKTORI *v1, const VEKTORI *v2);
float pistetulo2(const VEKTORI *v1, const VEKTORI *v2);
float anna_pituus(const VEKTORI *v);
float anna_pituus_p2(const VEKTORI *v);
void laske_pituus(VEKTORI *v);
void normalisoi(VEKTORI *v);
void kerro_vektori(VEKTORI *v, float k);
float laske_kulma(const VEKTORI *v1, const VEKTORI *v2);
float laske_kulma2(const VEKTORI *v1, const VEKTORI *v2);
void ristitulo(const VEKTORI *v1, const VEKTORI *v2, VEKTORI *v3);
void tee_vektori(const VERTEKSI *p1, const VERTEKSI *p2, VEKTORI *v);
void tee_vektori2(float x1, float y1, float z1, float x2, float y2, float z2, VEKTORI *v);
int testaa_suuntaisuus(const VEKTORI *v1, const VEKTORI *v2);
void kopioi_vektori(const VEKTORI *a, VEKTORI *b);
void pyorita_vektori(VEKTORI *v, float kulma);
void lisaa_vektori(const VEKTORI *v1, const VEKTORI *v2, VEKTORI *v3);
void vahenna_vektori(const VEKTORI *v1, const VEKTORI *v2, VEKTORI *v3);
void ynnaa_vektorit(const VEKTORI *a, const VEKTORI *b, VEKTORI *c);
void miinusta_vektorit(const VEKTORI *a, const VEKTORI *b, VEKTORI *c);

#endif
