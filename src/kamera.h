// The camera record and the view transform it gives the GL.
#ifndef QUINDO_KAMERA_H
#define QUINDO_KAMERA_H

typedef struct {
    float x, y, z;
    float kx, ky, kz;  // degrees
    float kohdex, kohdey, kohdez;
    float rky;
    float sini, cosini;
} _KAMERA;

void alusta_kamera(_KAMERA *k);
void sijoita_kamera(_KAMERA *k, float x, float y, float z);
void liikuta_kamera(_KAMERA *k, float dx, float dy, float dz);
void pyorita_kamera(_KAMERA *k, float kx, float ky, float kz);
void kohdista_kamera(_KAMERA *k, float x, float y, float z);
void aja_kamera(_KAMERA *k, float matka);
void aseta_kamera(const _KAMERA *k);

#endif
