// OSMesa test context: a framebuffer in memory, made current on the calling thread.
#include "osmesa_context.h"

#include <GL/gl.h>
#include <stdio.h>
#include <stdlib.h>

// Renders OpenGL into plain memory: the struct owns both the OSMesa context and the calloc'd
// buffer it draws in, and creation binds the two together. Resizing swaps the buffer under the
// same context, and the readers call glFinish before the pixels are used. Teardown copes with a
// half-built struct, so creation calls it when it fails.
int luo_testikonteksti(GL_TESTIKONTEKSTI *c, int width, int height) {
    c->width = width;
    c->height = height;
    c->context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, NULL);
    c->pixels = (unsigned char *)calloc((size_t)width * height, 4);
    if (!c->context || !c->pixels) {
        tuhoa_testikonteksti(c);
        return 0;
    }
    if (!OSMesaMakeCurrent(c->context, c->pixels, GL_UNSIGNED_BYTE, width, height)) {
        tuhoa_testikonteksti(c);
        return 0;
    }
    glViewport(0, 0, width, height);
    return 1;
}

int vaihda_testikoko(GL_TESTIKONTEKSTI *c, int width, int height) {
    unsigned char *pixels = (unsigned char *)calloc((size_t)width * height, 4);
    // The new buffer is bound before the old one is freed, so the context never draws into
    // released memory.
    if (!pixels || !OSMesaMakeCurrent(c->context, pixels, GL_UNSIGNED_BYTE, width, height)) {
        free(pixels);
        return 0;
    }
    free(c->pixels);
    c->pixels = pixels;
    c->width = width;
    c->height = height;
    return 1;
}

void tuhoa_testikonteksti(GL_TESTIKONTEKSTI *c) {
    if (c->context) {
        OSMesaMakeCurrent(NULL, NULL, GL_UNSIGNED_BYTE, 0, 0);
        OSMesaDestroyContext(c->context);
    }
    free(c->pixels);
    c->context = NULL;
    c->pixels = NULL;
}

const unsigned char *testipikseli(GL_TESTIKONTEKSTI *c, int x, int y) {
    glFinish();
    return c->pixels + ((size_t)y * c->width + x) * 4;
}

int tallenna_ppm(GL_TESTIKONTEKSTI *c, const char *path) {
    glFinish();
    FILE *f = fopen(path, "wb");
    if (!f) return 0;
    fprintf(f, "P6\n%d %d\n255\n", c->width, c->height);
    // PPM starts at the top row and the buffer at the bottom one, so rows go out backwards,
    // without alpha.
    for (int y = c->height - 1; y >= 0; y--) {
        for (int x = 0; x < c->width; x++) {
            fwrite(c->pixels + ((size_t)y * c->width + x) * 4, 1, 3, f);
        }
    }
    return fclose(f) == 0;
}
