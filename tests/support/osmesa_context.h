// A real OpenGL context without a display: OSMesa rendering into a buffer the test reads back.
#ifndef QUINDO_TEST_OSMESA_CONTEXT_H
#define QUINDO_TEST_OSMESA_CONTEXT_H

#include <GL/osmesa.h>

typedef struct {
    OSMesaContext context;
    int width, height;
    unsigned char *pixels;  // RGBA, row 0 at the bottom
} GL_TESTIKONTEKSTI;

// Creates a context with a 24-bit depth buffer and makes it current.
// Returns 1 on success.
int luo_testikonteksti(GL_TESTIKONTEKSTI *c, int width, int height);
// Gives the context a framebuffer of another size, as a window resized; its GL state stays.
// Returns 1 on success, and leaves the old buffer in place on failure.
int vaihda_testikoko(GL_TESTIKONTEKSTI *c, int width, int height);
void tuhoa_testikonteksti(GL_TESTIKONTEKSTI *c);
// The pixel at (x, y), y counted from the bottom, after glFinish.
const unsigned char *testipikseli(GL_TESTIKONTEKSTI *c, int x, int y);
// Writes the buffer as a binary PPM (for looking at a failing frame).
int tallenna_ppm(GL_TESTIKONTEKSTI *c, const char *path);

#endif
