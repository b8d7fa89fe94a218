// Pixel format, WGL contexts and SwapBuffers on OSMesa: real GL into memory, for runs without a display.
//
// The one pixel format is RGBA with a 24-bit depth buffer. A window's frame buffer is its client size;
// SwapBuffers keeps a copy of the finished frame for w32_frame_pixels.
#include "win32_internal.h"

#include <GL/osmesa.h>
#include <stdlib.h>
#include <string.h>

#define FORMAT_NUMBER 1
#define MAX_CONTEXTS 8
#define CONTEXT_ID_BASE 0x20000
#define CONTEXT_ID_STEP 0x10
#define DEPTH_BITS 24

typedef struct {
    unsigned char *pixels;  // RGBA, row 0 at the bottom
    int width, height;
} SURFACE;

typedef struct {
    int used;
    uintptr_t id;
    OSMesaContext context;
} CONTEXT;

static CONTEXT contexts[MAX_CONTEXTS];
static uintptr_t next_context_id = CONTEXT_ID_BASE;
static CONTEXT *current;
static uintptr_t current_window;  // id of the window the current context draws into

static void window_gone(W32_WINDOW *w);
static void forget_contexts(void);
static const W32_GL_HOOKS hooks = {NULL, window_gone, forget_contexts};

static void register_hooks(void) {
    w32_set_gl_hooks(&hooks);
}

static CONTEXT *context_from_handle(HGLRC hglrc) {
    if (!hglrc) return NULL;
    for (int i = 0; i < MAX_CONTEXTS; i++) {
        if (contexts[i].used && contexts[i].id == (uintptr_t)hglrc) return &contexts[i];
    }
    return NULL;
}

static void release_current(void) {
    if (current) OSMesaMakeCurrent(NULL, NULL, GL_UNSIGNED_BYTE, 0, 0);
    current = NULL;
    current_window = 0;
}

static void window_gone(W32_WINDOW *w) {
    if (current && current_window == w->id) release_current();
    SURFACE *s = (SURFACE *)w->gl;
    if (s) {
        free(s->pixels);
        free(s);
    }
    w->gl = NULL;
}

static void forget_contexts(void) {
    release_current();
    for (int i = 0; i < MAX_CONTEXTS; i++) {
        if (contexts[i].used) OSMesaDestroyContext(contexts[i].context);
        contexts[i].used = 0;
    }
}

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

static int bind(CONTEXT *c, W32_WINDOW *w) {
    SURFACE *s = sized_surface(w);
    if (!s || !OSMesaMakeCurrent(c->context, s->pixels, GL_UNSIGNED_BYTE, s->width, s->height)) return 0;
    current = c;
    current_window = w->id;
    return 1;
}

int WINAPI ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR *pfd) {
    register_hooks();
    if (w32_call_fails(W32_CHOOSEPIXELFORMAT, "ChoosePixelFormat")) return 0;
    if (!w32_window_from_dc(hdc) || !pfd) return 0;
    if (pfd->iPixelType != PFD_TYPE_RGBA || !(pfd->dwFlags & PFD_SUPPORT_OPENGL)) return 0;
    return FORMAT_NUMBER;
}

// As on Windows, a window's pixel format is set once; setting the same one again is harmless.
BOOL WINAPI SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR *pfd) {
    register_hooks();
    if (w32_call_fails(W32_SETPIXELFORMAT, "SetPixelFormat")) return FALSE;
    W32_WINDOW *w = w32_window_from_dc(hdc);
    if (!w || format != FORMAT_NUMBER) return FALSE;
    if (w->pixel_format && w->pixel_format != format) return FALSE;
    w->pixel_format = format;
    return TRUE;
}

HGLRC WINAPI wglCreateContext(HDC hdc) {
    register_hooks();
    if (w32_call_fails(W32_WGLCREATECONTEXT, "wglCreateContext")) return NULL;
    W32_WINDOW *w = w32_window_from_dc(hdc);
    if (!w || !w->pixel_format) return NULL;
    for (int i = 0; i < MAX_CONTEXTS; i++) {
        if (contexts[i].used) continue;
        OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, DEPTH_BITS, 0, 0, NULL);
        if (!context) return NULL;
        contexts[i].used = 1;
        contexts[i].id = next_context_id;
        contexts[i].context = context;
        next_context_id += CONTEXT_ID_STEP;
        return (HGLRC)contexts[i].id;
    }
    return NULL;
}

BOOL WINAPI wglMakeCurrent(HDC hdc, HGLRC hglrc) {
    register_hooks();
    if (w32_call_fails(W32_WGLMAKECURRENT, "wglMakeCurrent")) return FALSE;
    if (!hglrc) {
        release_current();
        return TRUE;
    }
    CONTEXT *c = context_from_handle(hglrc);
    W32_WINDOW *w = w32_window_from_dc(hdc);
    if (!c || !w || !w->pixel_format) return FALSE;
    return bind(c, w) ? TRUE : FALSE;
}

// Deleting the current context leaves no context current, as on Windows.
BOOL WINAPI wglDeleteContext(HGLRC hglrc) {
    register_hooks();
    if (w32_call_fails(W32_WGLDELETECONTEXT, "wglDeleteContext")) return FALSE;
    CONTEXT *c = context_from_handle(hglrc);
    if (!c) return FALSE;
    if (current == c) release_current();
    OSMesaDestroyContext(c->context);
    c->used = 0;
    return TRUE;
}

// Keeps the finished frame, then follows a new client size so the next frame has the window's size.
BOOL WINAPI SwapBuffers(HDC hdc) {
    if (w32_call_fails(W32_SWAPBUFFERS, "SwapBuffers")) return FALSE;
    W32_WINDOW *w = w32_window_from_dc(hdc);
    if (!w || !w->pixel_format) return FALSE;
    SURFACE *s = (SURFACE *)w->gl;
    if (!s) return TRUE;
    if (current && current_window == w->id) glFinish();
    w32_keep_frame(s->pixels, s->width, s->height);
    if (current && current_window == w->id && (s->width != wanted_width(w) || s->height != wanted_height(w))) {
        bind(current, w);
    }
    return TRUE;
}
