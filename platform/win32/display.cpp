// The X display behind the layer, the screen size and the display mode, which Linux does not switch.
#include "win32_internal.h"
#include "win32_text.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/XKBlib.h>
#include <stdlib.h>

#define HEADLESS_DEFAULT_WIDTH 1024
#define HEADLESS_DEFAULT_HEIGHT 768

static int headless_forced;
static int display_tried;
static Display *display;
static XErrorHandler earlier_error_handler;
static int window_gone;
static int headless_width = HEADLESS_DEFAULT_WIDTH;
static int headless_height = HEADLESS_DEFAULT_HEIGHT;

void w32_x_window_gone(void) {
    window_gone = 1;
}

// A window of ours can be missing (extension errors: GLX's drawable) only when someone else destroyed
// it; that may be seen here before the destruction's own event is read. Once one is gone, what went with
// it is missing too (Render's picture of it, freed at teardown). Every other error is as fatal as Xlib
// makes it.
static int x_error(Display *d, XErrorEvent *e) {
    int missing = e->error_code == BadWindow || e->error_code == BadDrawable || e->error_code >= 128;
    if (missing && (window_gone || fl_find(e->resourceid))) {
        window_gone = 1;
        return 0;
    }
    return earlier_error_handler ? earlier_error_handler(d, e) : 0;
}

// Opened once on first need. FLTK would end the process on a display it cannot open, so we open it
// ourselves and hand it over.
static void open_display(void) {
    display_tried = 1;
    const char *name = getenv("DISPLAY");
    if (!name || !name[0]) {
        w32_report("cannot open a display: DISPLAY is not set");
        return;
    }
    display = XOpenDisplay(NULL);
    if (!display) {
        w32_report("cannot open display \"%s\"", name);
        return;
    }
    fl_open_display(display);
    earlier_error_handler = XSetErrorHandler(x_error);
    // Held keys then repeat as presses only, as on Windows, so a held key gives one WM_KEYUP.
    XkbSetDetectableAutoRepeat(display, True, NULL);
}

void w32_set_headless(int headless) {
    headless_forced = headless != 0;
}

int w32_headless_forced(void) {
    return headless_forced;
}

int w32_is_headless(void) {
    return headless_forced || !w32_x_display();
}

Display *w32_x_display(void) {
    if (w32_headless_forced()) return NULL;
    if (!display_tried) open_display();
    return display;
}

int w32_windows_possible(void) {
    return w32_x_display() != NULL;
}

void w32_set_screen_size(int width, int height) {
    if (width <= 0 || height <= 0) return;
    headless_width = width;
    headless_height = height;
}

void w32_reset_screen_size(void) {
    headless_width = HEADLESS_DEFAULT_WIDTH;
    headless_height = HEADLESS_DEFAULT_HEIGHT;
}

void w32_screen_size(int *width, int *height) {
    Display *d = w32_x_display();
    if (d) {
        *width = DisplayWidth(d, DefaultScreen(d));
        *height = DisplayHeight(d, DefaultScreen(d));
    } else {
        *width = headless_width;
        *height = headless_height;
    }
}

int WINAPI GetSystemMetrics(int index) {
    w32_log("GetSystemMetrics");
    int width, height;
    w32_screen_size(&width, &height);
    if (index == SM_CXSCREEN) return width;
    if (index == SM_CYSCREEN) return height;
    return 0;
}

// No mode switching on Linux: restoring (NULL) always succeeds, a mode of the current screen size is
// already in force, and any other size is refused as a display that cannot do it would refuse it.
LONG WINAPI ChangeDisplaySettingsA(DEVMODEA *mode, DWORD flags) {
    if (w32_call_fails(W32_CHANGEDISPLAYSETTINGS, "ChangeDisplaySettingsA")) return DISP_CHANGE_FAILED;
    if (!mode) return DISP_CHANGE_SUCCESSFUL;
    int width, height;
    w32_screen_size(&width, &height);
    if ((mode->dmFields & DM_PELSWIDTH) && mode->dmPelsWidth != (DWORD)width) return DISP_CHANGE_FAILED;
    if ((mode->dmFields & DM_PELSHEIGHT) && mode->dmPelsHeight != (DWORD)height) return DISP_CHANGE_FAILED;
    return DISP_CHANGE_SUCCESSFUL;
}
