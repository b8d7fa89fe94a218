// A rendered frame kept for comparing: read back from the OSMesa context, its pixels and their differences.
#ifndef QUINDO_TEST_KEHYS_H
#define QUINDO_TEST_KEHYS_H

#include <GL/gl.h>
#include <stdlib.h>

#include <vector>

#include "osmesa_context.h"

struct Kuva {
    int leveys = 0, korkeus = 0;
    std::vector<unsigned char> rgba;  // row 0 at the bottom
};

// The frame the context holds, once the GL has finished it.
static inline Kuva lue_kuva(GL_TESTIKONTEKSTI *gl) {
    glFinish();
    Kuva k;
    k.leveys = gl->width;
    k.korkeus = gl->height;
    k.rgba.assign(gl->pixels, gl->pixels + (size_t)gl->width * gl->height * 4);
    return k;
}

static inline const unsigned char *pikseli(const Kuva &k, int x, int y) {
    return &k.rgba[((size_t)y * k.leveys + x) * 4];
}

// The sum of the colour channels' differences at (x, y).
static inline int ero(const Kuva &a, const Kuva &b, int x, int y) {
    const unsigned char *p = pikseli(a, x, y), *q = pikseli(b, x, y);
    return abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]);
}

// Equal in colour pixel for pixel (alpha aside).
static inline int samat(const Kuva &a, const Kuva &b) {
    for (size_t i = 0; i < a.rgba.size(); i++)
        if ((i & 3) != 3 && a.rgba[i] != b.rgba[i]) return 0;
    return 1;
}

#endif
