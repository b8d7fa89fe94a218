// Pixel format, WGL contexts and SwapBuffers on OSMesa: real GL into memory, for runs without a display.
//
// The one pixel format is RGBA with a 24-bit depth buffer. A window's frame buffer is its client size;
// SwapBuffers hands the finished frame to a test library, which keeps a copy for w32_frame_pixels.
#include "wgl_backend.h"

#include <GL/osmesa.h>
#include <stdlib.h>
#include <string.h>

#define FORMAT_NUMBER 1
#define DEPTH_BITS 24

typedef struct {
    unsigned char *pixels;  // RGBA, row 0 at the bottom
    int width, height;
} SURFACE;

struct WGL_CONTEXT {
    OSMesaContext context;
};

// The surface follows the client size; a window without a client area still gets one pixel.
static int wanted_width(const W32_WINDOW *w) {
    return w->client_width > 0 ? w->client_width : 1;
}

static int wanted_height(const W32_WINDOW *w) {
    return w->client_height > 0 ? w->client_height : 1;
}

static SURFACE *sized_surface(W32_WINDOW *w) {
    int width = wanted_width(w);
    int height = wanted_height(w);
    SURFACE *s = (SURFACE *)w->gl;
    if (!s) {
        s = (SURFACE *)calloc(1, sizeof *s);
        if (!s) return NULL;
        w->gl = s;
    }
    if (s->pixels && s->width == width && s->height == height) return s;
    unsigned char *pixels = (unsigned char *)calloc((size_t)width * height, 4);
    if (!pixels) return NULL;
    free(s->pixels);
    s->pixels = pixels;
    s->width = width;
    s->height = height;
    return s;
}

WGL_CONTEXT *wgl_backend_create(W32_WINDOW *w) {
    WGL_CONTEXT *c = (WGL_CONTEXT *)calloc(1, sizeof *c);
    if (!c) return NULL;
    c->context = OSMesaCreateContextExt(OSMESA_RGBA, DEPTH_BITS, 0, 0, NULL);
    if (!c->context) {
        free(c);
        return NULL;
    }
    return c;
}

void wgl_backend_destroy(WGL_CONTEXT *c) {
    OSMesaDestroyContext(c->context);
    free(c);
}

int wgl_backend_bind(WGL_CONTEXT *c, W32_WINDOW *w) {
    SURFACE *s = sized_surface(w);
    return s && OSMesaMakeCurrent(c->context, s->pixels, GL_UNSIGNED_BYTE, s->width, s->height);
}

void wgl_backend_unbind(void) {
    OSMesaMakeCurrent(NULL, NULL, GL_UNSIGNED_BYTE, 0, 0);
}

void wgl_backend_window_gone(W32_WINDOW *w) {
    SURFACE *s = (SURFACE *)w->gl;
    if (s) {
        free(s->pixels);
        free(s);
    }
    w->gl = NULL;
}

int WINAPI ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR *pfd) {
    wgl_register_hooks();
    if (w32_call_fails(W32_CHOOSEPIXELFORMAT, "ChoosePixelFormat")) return 0;
    if (!w32_window_from_dc(hdc) || !pfd) return 0;
    if (pfd->iPixelType != PFD_TYPE_RGBA || !(pfd->dwFlags & PFD_SUPPORT_OPENGL)) return 0;
    return FORMAT_NUMBER;
}

// As on Windows, a window's pixel format is set once; setting the same one again is harmless.
BOOL WINAPI SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR *pfd) {
    wgl_register_hooks();
    if (w32_call_fails(W32_SETPIXELFORMAT, "SetPixelFormat")) return FALSE;
    W32_WINDOW *w = w32_window_from_dc(hdc);
    if (!w || format != FORMAT_NUMBER) return FALSE;
    if (w->pixel_format && w->pixel_format != format) return FALSE;
    w->pixel_format = format;
    return TRUE;
}

// Shows the finished frame to the test hooks, then follows a new client size so the next frame has the
// window's size.
BOOL WINAPI SwapBuffers(HDC hdc) {
    if (w32_call_fails(W32_SWAPBUFFERS, "SwapBuffers")) return FALSE;
    W32_WINDOW *w = w32_window_from_dc(hdc);
    if (!w || !w->pixel_format) return FALSE;
    SURFACE *s = (SURFACE *)w->gl;
    if (!s) return TRUE;
    WGL_CONTEXT *c = wgl_current_on(w);
    if (c) glFinish();
    if (w32_test_hooks) w32_test_hooks->frame(s->pixels, s->width, s->height);
    if (c && (s->width != wanted_width(w) || s->height != wanted_height(w))) wgl_backend_bind(c, w);
    return TRUE;
}
