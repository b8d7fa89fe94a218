// The window code's line to whichever GL backend is linked: it registers its hooks when first used.
#include "win32_internal.h"

static const W32_GL_HOOKS *gl_hooks;

void w32_set_gl_hooks(const W32_GL_HOOKS *hooks) {
    gl_hooks = hooks;
}

void w32_gl_window_shown(W32_WINDOW *w) {
    if (gl_hooks && gl_hooks->window_shown) gl_hooks->window_shown(w);
}

void w32_gl_window_sized(W32_WINDOW *w) {
    if (gl_hooks && gl_hooks->window_sized) gl_hooks->window_sized(w);
}

void w32_gl_window_gone(W32_WINDOW *w) {
    if (gl_hooks && gl_hooks->window_gone) gl_hooks->window_gone(w);
}

void w32_gl_reset(void) {
    if (gl_hooks && gl_hooks->reset) gl_hooks->reset();
}
