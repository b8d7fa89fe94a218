// What a GL backend gives the shared WGL code: its own contexts, and binding one to a window's surface.
//
// wgl.cpp keeps the context handles, the current context and the checks of the WGL calls; a backend
// (wgl_glx.cpp, wgl_osmesa.cpp) is linked together with it and provides the functions below plus the
// pixel-format calls and SwapBuffers.
#ifndef QUINDO_WGL_BACKEND_H
#define QUINDO_WGL_BACKEND_H

#include "win32_internal.h"

typedef struct WGL_CONTEXT WGL_CONTEXT;  // defined by the backend

// A new context for windows like w; NULL when none can be made.
WGL_CONTEXT *wgl_backend_create(W32_WINDOW *w);
void wgl_backend_destroy(WGL_CONTEXT *c);
// Makes c current on w's surface; 1 on success.
int wgl_backend_bind(WGL_CONTEXT *c, W32_WINDOW *w);
// Leaves no context current.
void wgl_backend_unbind(void);
// Frees what the backend keeps for a window that is going away.
void wgl_backend_window_gone(W32_WINDOW *w);

// Registers the shared WGL hooks with the window code; every backend entry point calls it first.
void wgl_register_hooks(void);
// The current context when it draws into w, else NULL.
WGL_CONTEXT *wgl_current_on(const W32_WINDOW *w);

#endif
