// The cursor: the show/hide counter, and the pointer on the X root window (or a virtual one when headless).
#include "win32_internal.h"

#include <X11/Xlib.h>

// Counts cursor shows and hides, and moves or reads the pointer through the X display, or through
// a stored point when there is none. ShowCursor changes the counter first and then goes through
// the windows, because w32_apply_cursor asks w32_cursor_visible what to show.
static int show_counter;
static POINT virtual_pointer;

static void apply_to_windows(void) {
    for (int i = 0; i < W32_MAX_WINDOWS; i++) {
        W32_WINDOW *w = w32_window_at(i);
        if (w) w32_apply_cursor(w);
    }
}

int WINAPI ShowCursor(BOOL show) {
    w32_log("ShowCursor");
    // The count has no limits: after two hides it is -2, and only the second show brings it back
    // to 0, where the cursor is visible.
    show_counter += show ? 1 : -1;
    apply_to_windows();
    return show_counter;
}

int w32_cursor_counter(void) {
    return show_counter;
}

int w32_cursor_visible(void) {
    return show_counter >= 0;
}

static LONG clamp(LONG value, LONG low, LONG high) {
    return value < low ? low : (value > high ? high : value);
}

// Like Windows, a position off the screen puts the pointer on the nearest edge.
BOOL WINAPI SetCursorPos(int x, int y) {
    w32_log("SetCursorPos");
    int width, height;
    w32_screen_size(&width, &height);
    // The last pixel is width - 1, so on a 1024-wide screen x = 2000 becomes 1023.
    x = (int)clamp(x, 0, width - 1);
    y = (int)clamp(y, 0, height - 1);
    Display *d = w32_x_display();
    if (d) {
        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
        XFlush(d);
    } else {
        virtual_pointer.x = x;
        virtual_pointer.y = y;
    }
    return TRUE;
}

int w32_read_pointer(POINT *point) {
    Display *d = w32_x_display();
    if (!d) {
        *point = virtual_pointer;
        return 1;
    }
    Window root, child;
    int root_x, root_y, win_x, win_y;
    unsigned int mask;
    // Xlib returns False when the pointer is on another screen; the caller's point is then left
    // unchanged.
    if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &root_x, &root_y, &win_x, &win_y, &mask)) {
        return 0;
    }
    point->x = root_x;
    point->y = root_y;
    return 1;
}

BOOL WINAPI GetCursorPos(POINT *point) {
    w32_log("GetCursorPos");
    return point && w32_read_pointer(point);
}

void w32_reset_cursor(void) {
    show_counter = 0;
    virtual_pointer.x = 0;
    virtual_pointer.y = 0;
}
