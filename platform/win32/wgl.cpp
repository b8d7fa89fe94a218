// WGL context handles shared by both GL backends: the table, the current context and the calls' checks.
#include "wgl_backend.h"

#define MAX_CONTEXTS 8
#define CONTEXT_ID_BASE 0x20000
#define CONTEXT_ID_STEP 0x10

typedef struct {
    int used;
    uintptr_t id;  // never reused, so a stale handle finds nothing
    WGL_CONTEXT *context;
} CONTEXT_SLOT;

static CONTEXT_SLOT contexts[MAX_CONTEXTS];
static uintptr_t next_context_id = CONTEXT_ID_BASE;
static CONTEXT_SLOT *current;
static uintptr_t current_window;  // id of the window the current context draws into

static void release_current(void) {
    if (current) wgl_backend_unbind();
    current = NULL;
    current_window = 0;
}

static int bind(CONTEXT_SLOT *slot, W32_WINDOW *w) {
    if (!wgl_backend_bind(slot->context, w)) return 0;
    current = slot;
    current_window = w->id;
    return 1;
}

// The window has appeared, or its client area has a new size: a context current on it moves over to its
// real surface, of that size.
static void window_shown(W32_WINDOW *w) {
    if (current && current_window == w->id) bind(current, w);
}

static void window_gone(W32_WINDOW *w) {
    if (current && current_window == w->id) release_current();
    wgl_backend_window_gone(w);
}

static void forget_contexts(void) {
    release_current();
    for (int i = 0; i < MAX_CONTEXTS; i++) {
        if (contexts[i].used) wgl_backend_destroy(contexts[i].context);
        contexts[i].used = 0;
    }
}

static const W32_GL_HOOKS hooks = {window_shown, window_shown, window_gone, forget_contexts};

void wgl_register_hooks(void) {
    w32_set_gl_hooks(&hooks);
}

WGL_CONTEXT *wgl_current_on(const W32_WINDOW *w) {
    return current && current_window == w->id ? current->context : NULL;
}

static CONTEXT_SLOT *slot_from_handle(HGLRC hglrc) {
    if (!hglrc) return NULL;
    for (int i = 0; i < MAX_CONTEXTS; i++) {
        if (contexts[i].used && contexts[i].id == (uintptr_t)hglrc) return &contexts[i];
    }
    return NULL;
}

HGLRC WINAPI wglCreateContext(HDC hdc) {
    wgl_register_hooks();
    if (w32_call_fails(W32_WGLCREATECONTEXT, "wglCreateContext")) return NULL;
    W32_WINDOW *w = w32_window_from_dc(hdc);
    if (!w || !w->pixel_format) return NULL;
    for (int i = 0; i < MAX_CONTEXTS; i++) {
        if (contexts[i].used) continue;
        WGL_CONTEXT *context = wgl_backend_create(w);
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
    wgl_register_hooks();
    if (w32_call_fails(W32_WGLMAKECURRENT, "wglMakeCurrent")) return FALSE;
    if (!hglrc) {
        release_current();
        return TRUE;
    }
    CONTEXT_SLOT *slot = slot_from_handle(hglrc);
    W32_WINDOW *w = w32_window_from_dc(hdc);
    if (!slot || !w || !w->pixel_format) return FALSE;
    return bind(slot, w) ? TRUE : FALSE;
}

// Deleting the current context leaves no context current, as on Windows.
BOOL WINAPI wglDeleteContext(HGLRC hglrc) {
    wgl_register_hooks();
    if (w32_call_fails(W32_WGLDELETECONTEXT, "wglDeleteContext")) return FALSE;
    CONTEXT_SLOT *slot = slot_from_handle(hglrc);
    if (!slot) return FALSE;
    if (current == slot) release_current();
    wgl_backend_destroy(slot->context);
    slot->used = 0;
    return TRUE;
}
