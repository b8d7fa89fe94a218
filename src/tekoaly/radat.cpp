// Straight paths on the board: the aim that sends the striker through a point, and where its path first
// meets a puck or a cushion, by geometry alone (no tick is run).
#include <math.h>

#include "tekoaly/tekoaly_sisainen.h"

float omalle_alueelle(float kulma) {
    for (int n = 0; n < 2 && kulma < tahtays_min[vuoro]; n++) kulma += 360;
    for (int n = 0; n < 2 && kulma > tahtays_max[vuoro]; n++) kulma -= 360;
    if (kulma < tahtays_min[vuoro] || kulma > tahtays_max[vuoro]) return EI_KULMAA;
    return kulma;
}

// The striker moves along (sin a, -cos a).
float kulma_kohti(float sx, float sy, float x, float y) {
    return omalle_alueelle((float)(atan2(x - sx, -(y - sy)) * 180 / M_PI));
}

// How far along the unit direction (dx, dy) from (sx, sy) a circle of radius r round (x, y) is first met;
// a negative number when never.
static float osuma(float sx, float sy, float dx, float dy, float x, float y, float r) {
    float ox = sx - x, oy = sy - y;
    float b = ox * dx + oy * dy, c = ox * ox + oy * oy - r * r;
    float d = b * b - c;
    if (d < 0 || b > 0) return -1;
    return fmaxf(-b - sqrtf(d), 0);
}

// A cushion stops the striker's centre its radius in from the board's edge.
static float reunaan(float s, float d, float pienin, float suurin) {
    if (d < 0) return (pienin - s) / d;
    if (d > 0) return (suurin - s) / d;
    return 1e9f;
}

void ensimmainen_kosketus(float sx, float sy, float kulma, float *x, float *y) {
    int oma = KIEKKOJA_PAIKALLA * vuoro;
    float r = kiekko[oma].r;
    double a = kulma * M_PI / 180;
    float dx = (float)sin(a), dy = (float)-cos(a);
    float t = fminf(reunaan(sx, dx, r, 100 - r), reunaan(sy, dy, r - 100, -r));
    for (int i = 0; i < kiekkoja; i++) {
        if (i == oma || kiekko[i].pussissa) continue;
        float u = osuma(sx, sy, dx, dy, kiekko[i].x, kiekko[i].y, r + kiekko[i].r);
        if (u >= 0 && u < t) t = u;
    }
    *x = sx + dx * t;
    *y = sy + dy * t;
}

float reunan_viiva(int reuna, float r) {
    return reuna == 0 ? r : reuna == 1 ? 100 - r : reuna == 2 ? -r : r - 100;
}

// A bounce keeps the speed along the cushion and PALUU of that into it, so the way beyond the cushion is
// as if the point lay farther off by 1 / PALUU.
int pankin_kohde(const PALLO *p, int reuna, float x, float y, float *tx, float *ty, float *wx, float *wy) {
    float viiva = reunan_viiva(reuna, p->r);
    int pysty = reuna >= 2;
    float lahto = pysty ? p->y : p->x, kohde = pysty ? y : x;
    float peili = viiva + (viiva - kohde) / PALUU;
    if ((lahto - viiva) * (peili - viiva) >= 0) return 0;
    *tx = pysty ? x : peili;
    *ty = pysty ? peili : y;
    float osuus = (viiva - lahto) / (peili - lahto);
    *wx = p->x + (*tx - p->x) * osuus;
    *wy = p->y + (*ty - p->y) * osuus;
    return *wx >= 0 && *wx <= 100 && *wy <= 0 && *wy >= -100;
}

int kosketuskohta(const PALLO *p, float tx, float ty, float r, float *gx, float *gy) {
    float ux = tx - p->x, uy = ty - p->y, u = sqrtf(ux * ux + uy * uy);
    if (u <= 0) return 0;
    *gx = p->x - ux / u * (r + p->r);
    *gy = p->y - uy / u * (r + p->r);
    return *gx >= r && *gx <= 100 - r && *gy <= -r && *gy >= r - 100;
}

int rata_vapaa(float x0, float y0, float x1, float y1, float r, int ohita1, int ohita2) {
    float dx = x1 - x0, dy = y1 - y0;
    float pituus2 = dx * dx + dy * dy;
    for (int i = 0; i < kiekkoja; i++) {
        const PALLO *p = &kiekko[i];
        if (i == ohita1 || i == ohita2 || p->pussissa) continue;
        float t = pituus2 > 0 ? ((p->x - x0) * dx + (p->y - y0) * dy) / pituus2 : 0;
        if (t <= 0) continue;  // behind the start, touching or not: the path leaves it
        t = fminf(t, 1);
        float ex = x0 + dx * t - p->x, ey = y0 + dy * t - p->y;
        float raja = r + p->r;
        if (ex * ex + ey * ey < raja * raja) return 0;
    }
    return 1;
}
