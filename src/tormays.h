// Ray against triangle and ray against model: the ray parameter of the nearest hit.
#ifndef QUINDO_TORMAYS_H
#define QUINDO_TORMAYS_H

#include "geometria.h"

typedef struct MALLI MALLI;  // objekti/objekti.h

typedef struct {
    float x, y, z;  // origin
    float i, j, k;  // direction, not necessarily unit
} _SADE;

float sade_ja_polygoni(const _SADE *sade, const POLYGONI *p);
float sade_ja_malli(const _SADE *sade, const MALLI *m);

#endif
