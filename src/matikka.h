// Angle conversion, 2D and 3D rotation, absolute value, sign and plane distances.
#ifndef QUINDO_MATIKKA_H
#define QUINDO_MATIKKA_H

float aste(float r);
float radiaani(float a);
void pyorita3d(float *x, float *y, float *z, float kulmax, float kulmay, float kulmaz);
void pyorita_2d(float x, float y, float *xx, float *yy, float kulma);
float it(float a);
float merkki(float a);
float laske_etaisyys(float x1, float y1, float x2, float y2);
inline float laske_etaisyys_p2(float x1, float y1, float x2, float y2);

// Inline: the pockets and the free-spot test call it for every puck.
inline float laske_etaisyys_p2(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    return (float)((double)dx * dx + (double)dy * dy);
}

#endif
