// Camera operations on the record, for code with or without a GL (kamera_gl.cpp gives the GL the view).
#include "kamera.h"

#include <cmath>

// Driving converts its heading with this divisor of its own, not with radiaani.
static const double AJON_ASTEJAKAJA = 57.2957;

void alusta_kamera(_KAMERA *k) {
    k->x = k->y = k->z = 0;
    k->kx = k->ky = k->kz = 0;
}

void sijoita_kamera(_KAMERA *k, float x, float y, float z) {
    k->x = x;
    k->y = y;
    k->z = z;
}

void liikuta_kamera(_KAMERA *k, float dx, float dy, float dz) {
    k->x += dx;
    k->y += dy;
    k->z += dz;
}

void pyorita_kamera(_KAMERA *k, float kx, float ky, float kz) {
    k->kx += kx;
    k->ky += ky;
    k->kz += kz;
}

void kohdista_kamera(_KAMERA *k, float x, float y, float z) {
    k->kohdex = x;
    k->kohdey = y;
    k->kohdez = z;
}

// Forward in a Y-up world: the heading ky turns about the vertical Y axis.
void aja_kamera(_KAMERA *k, float matka) {
    const double h = k->ky / AJON_ASTEJAKAJA;
    k->x = (float)(k->x - std::sin(h) * matka);
    k->z = (float)(k->z - std::cos(h) * matka);
}
