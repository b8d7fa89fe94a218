// The points in the Win32 layer's calls where a test library listens in: each logged call, each call that
// can be made to fail, each message box, the tick counter and each headless frame. The program installs no
// hooks, so a point costs it one test of a pointer; the library (testing/) is linked only by tests and tools.
#ifndef QUINDO_WIN32_HOOKS_H
#define QUINDO_WIN32_HOOKS_H

#include "win32.h"

// Calls that can be made to fail the way their Win32 twins fail (NULL handle, 0, FALSE,
// DISP_CHANGE_FAILED).
typedef enum {
    W32_REGISTERCLASS,
    W32_UNREGISTERCLASS,
    W32_CHANGEDISPLAYSETTINGS,
    W32_CREATEWINDOW,
    W32_DESTROYWINDOW,
    W32_GETDC,
    W32_RELEASEDC,
    W32_CHOOSEPIXELFORMAT,
    W32_SETPIXELFORMAT,
    W32_WGLCREATECONTEXT,
    W32_WGLMAKECURRENT,
    W32_WGLDELETECONTEXT,
    W32_SWAPBUFFERS,
    W32_CALL_COUNT
} W32_CALL;

typedef struct {
    void (*logged)(const char *name);               // a call by its Win32 name
    int (*fails)(W32_CALL call, const char *name);  // also logged; nonzero makes the call fail
    // A message box about to open: nonzero is the answer given in place of the user's.
    int (*box_opened)(LPCSTR text, LPCSTR caption, UINT type, int can_show);
    void (*box_closed)(int answer);
    int (*ticks)(DWORD *ms);  // nonzero while the tick counter is driven
    void (*frame)(const unsigned char *rgba, int width, int height);  // presented by a headless context
} W32_TEST_HOOKS;

extern const W32_TEST_HOOKS *w32_test_hooks;

static inline void w32_log(const char *name) {
    if (w32_test_hooks) w32_test_hooks->logged(name);
}

static inline int w32_call_fails(W32_CALL call, const char *name) {
    return w32_test_hooks && w32_test_hooks->fails(call, name);
}

#endif
