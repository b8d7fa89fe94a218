// Angle conversion, point rotation, absolute value, sign and plane distances.
#include "matikka.h"

#include <cmath>

// The game's angle constants: the degree factor is deliberately the short 0.017453292,
// so radiaani(180) lands just below the float nearest pi.
static const double RADIAANEJA_ASTEESSA = 0.017453292;
static const double ASTEITA_RADIAANISSA = 57.29577951;

float aste(float r) {
    return (float)(r * ASTEITA_RADIAANISSA);
}

float radiaani(float a) {
    return (float)(a * RADIAANEJA_ASTEESSA);
}

// Each step rounds its coordinates to float before the next step reads them.
void pyorita3d(float *x, float *y, float *z, float kulmax, float kulmay, float kulmaz) {
    const double cx = std::cos((double)kulmax), sx = std::sin((double)kulmax);
    const double cy = std::cos((double)kulmay), sy = std::sin((double)kulmay);
    const double cz = std::cos((double)kulmaz), sz = std::sin((double)kulmaz);

    const float y1 = (float)(*y * cx - *z * sx);
    const float z1 = (float)(*z * cx + *y * sx);

    const float z2 = (float)(z1 * cy - *x * sy);
    const float x2 = (float)(*x * cy + z1 * sy);

    const float x3 = (float)(x2 * cz - y1 * sz);
    const float y3 = (float)(y1 * cz + x2 * sz);

    *x = x3;
    *y = y3;
    *z = z2;
}

void pyorita_2d(float x, float y, float *xx, float *yy, float kulma) {
    const double c = std::cos((double)kulma), s = std::sin((double)kulma);
    *xx = (float)(x * c - y * s);
    *yy = (float)(y * c + x * s);
}

float it(float a) {
    return a >= 0 ? a : -a;
}

float merkki(float a) {
    return a < 0 ? -1.0f : 1.0f;
}

float laske_etaisyys(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    return (float)std::sqrt((double)dx * dx + (double)dy * dy);
}
