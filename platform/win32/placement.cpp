// Where a window lies: its rectangle, style, maximised and full-screen states, the client area on the
// screen, and the smallest size its procedure allows; a real window asks the window manager through FLTK
// and the EWMH state of the X window.
#include "win32_internal.h"

#define FL_INTERNALS  // Fl_X, which tells whether a window manager speaks EWMH
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#define NET_WM_STATE_REMOVE 0
#define NET_WM_STATE_ADD 1

static int menu_height(const W32_WINDOW *w) {
    return w->menu.resource ? W32_MENU_BAR_HEIGHT : 0;
}

static int is_real(const W32_WINDOW *w) {
    return w->fl && w32_fl_top(w->fl)->shown() && w32_x_display();
}

static int has_net_state(const W32_WINDOW *w, const char *state) {
    if (!is_real(w)) return 0;
    Display *d = w32_x_display();
    Atom wanted = XInternAtom(d, state, False), type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    int found = 0;
    if (XGetWindowProperty(d, fl_xid(w32_fl_top(w->fl)), XInternAtom(d, "_NET_WM_STATE", False), 0, 32, False,
                           XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        for (unsigned long i = 0; i < count; i++) found |= ((Atom *)data)[i] == wanted;
    }
    if (data) XFree(data);
    return found;
}

static int maximised(const W32_WINDOW *w) {
    return has_net_state(w, "_NET_WM_STATE_MAXIMIZED_VERT") &&
           has_net_state(w, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

// The window manager changes the state; without one nothing happens, as nothing would maximise.
static void ask_maximised(W32_WINDOW *w, int on) {
    if (!is_real(w)) return;
    Display *d = w32_x_display();
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = fl_xid(w32_fl_top(w->fl));
    e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? NET_WM_STATE_ADD : NET_WM_STATE_REMOVE;
    e.xclient.data.l[1] = (long)XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    e.xclient.data.l[2] = (long)XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    e.xclient.data.l[3] = 1;  // a normal application asks
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
}

static RECT rect_of(int x, int y, int width, int height) {
    RECT r = {x, y, x + width, y + height};
    return r;
}

static void remember_if_normal(W32_WINDOW *w) {
    if (!w->full_screen && !maximised(w)) w->normal = rect_of(w->x, w->y, w->width, w->height);
}

void w32_top_moved(W32_WINDOW *w, int x, int y, int width, int height) {
    RECT f = w32_frame_of(w);
    int moved = x != w->x + f.left || y != w->y + f.top - menu_height(w);
    w32_set_window_rect(w, x - f.left, y - f.top + menu_height(w), width + f.left + f.right,
                        height - menu_height(w) + f.top + f.bottom);
    remember_if_normal(w);
    // As Windows' WM_MOVE: where the client area's top-left corner now is on the screen.
    if (moved) w32_post_input((HWND)w->id, WM_MOVE, 0, MAKELPARAM(x, y + menu_height(w)));
}

void w32_apply_min_size(W32_WINDOW *w) {
    MINMAXINFO m = {};
    w32_send_message(w, WM_GETMINMAXINFO, 0, (LPARAM)&m);
    if (!w->fl || m.ptMinTrackSize.x <= 0 || m.ptMinTrackSize.y <= 0) return;
    RECT f = w32_frame_of(w);
    int width = m.ptMinTrackSize.x - f.left - f.right;
    int height = m.ptMinTrackSize.y - f.top - f.bottom + menu_height(w);
    if (width > 0 && height > 0) w32_fl_top(w->fl)->size_range(width, height);
}

BOOL WINAPI IsZoomed(HWND hwnd) {
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    return w && maximised(w);
}

LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    return w && index == GWL_STYLE ? (LONG)w->style : 0;
}

// The style takes effect with the next SetWindowPos, as SWP_FRAMECHANGED asks on Windows.
LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    if (!w || index != GWL_STYLE) return 0;
    LONG before = (LONG)w->style;
    w->style = (DWORD)value;
    return before;
}

static int covers_screen(const W32_WINDOW *w, int x, int y, int width, int height) {
    int screen_w, screen_h;
    w32_screen_size(&screen_w, &screen_h);
    return !(w->style & WS_CAPTION) && x <= 0 && y <= 0 && x + width >= screen_w && y + height >= screen_h;
}

static void place_real(W32_WINDOW *w, int x, int y, int width, int height) {
    Fl_Window *top = w32_fl_top(w->fl);
    RECT f = w32_frame_of(w);
    int top_x = x + f.left, top_y = y + f.top - menu_height(w);
    int top_w = width - f.left - f.right, top_h = height - f.top - f.bottom + menu_height(w);
    int full = covers_screen(w, x, y, width, height);
    // Without a window manager there is no frame or panel to cover: the window just takes the screen's
    // size. FLTK would hide and show it again instead, which would make a new X window under the game.
    int manager = Fl_X::ewmh_supported(), was_full = w->full_screen;
    w->full_screen = full;  // before the new geometry comes in, so that it is no normal rectangle
    if (full && !was_full && manager)
        top->fullscreen();
    else if (!full && was_full && manager)
        top->fullscreen_off(top_x, top_y, top_w, top_h);
    else
        top->resize(top_x, top_y, top_w, top_h);
    Fl::check();
}

static void place_headless(W32_WINDOW *w, int x, int y, int width, int height) {
    int client_w = w->client_width, client_h = w->client_height;
    w->full_screen = covers_screen(w, x, y, width, height);
    w32_set_window_rect(w, x, y, width, height);
    remember_if_normal(w);
    if (w->client_width == client_w && w->client_height == client_h) return;
    w32_gl_window_sized(w);
    w32_post_input((HWND)w->id, WM_SIZE, 0, MAKELPARAM(w->client_width, w->client_height));
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND after, int x, int y, int width, int height, UINT flags) {
    w32_log("SetWindowPos");
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    if (!w) return FALSE;
    // Only the frame changes: the rectangle may be one the window manager is still changing.
    if ((flags & SWP_NOMOVE) && (flags & SWP_NOSIZE)) return TRUE;
    if (flags & SWP_NOMOVE) {
        x = w->x;
        y = w->y;
    }
    if (flags & SWP_NOSIZE) {
        width = w->width;
        height = w->height;
    }
    if (w->fl)
        place_real(w, x, y, width, height);
    else
        place_headless(w, x, y, width, height);
    return TRUE;
}

BOOL WINAPI GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT *placement) {
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    if (!w || !placement) return FALSE;
    placement->flags = 0;
    placement->showCmd = maximised(w) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition.x = placement->ptMinPosition.y = -1;
    placement->ptMaxPosition.x = placement->ptMaxPosition.y = -1;
    placement->rcNormalPosition = w->normal;
    return TRUE;
}

BOOL WINAPI SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT *placement) {
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    if (!w || !placement) return FALSE;
    const RECT *r = &placement->rcNormalPosition;
    int maximise = placement->showCmd == SW_SHOWMAXIMIZED;
    if (maximised(w) && !maximise) ask_maximised(w, 0);
    SetWindowPos(hwnd, HWND_TOP, r->left, r->top, r->right - r->left, r->bottom - r->top, SWP_NOZORDER);
    w->normal = *r;
    if (maximise) ask_maximised(w, 1);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, RECT *rect) {
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    if (!w || !rect) return FALSE;
    *rect = rect_of(0, 0, w->client_width, w->client_height);
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, POINT *point) {
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    if (!w || !point) return FALSE;
    if (is_real(w)) {
        // Asked of the server: under a window manager FLTK's own idea of the place can be the one the
        // program asked for, not where the manager's frame put the window.
        Display *d = w32_x_display();
        Window child;
        int x, y;
        if (!XTranslateCoordinates(d, fl_xid(w32_fl_top(w->fl)), DefaultRootWindow(d), 0, 0, &x, &y, &child))
            return FALSE;
        point->x += x;
        point->y += y + menu_height(w);
    } else if (w->fl) {
        Fl_Window *top = w32_fl_top(w->fl);
        point->x += top->x();
        point->y += top->y() + menu_height(w);
    } else {
        RECT f = w32_frame_of(w);
        point->x += w->x + f.left;
        point->y += w->y + f.top;
    }
    return TRUE;
}

// Nothing is painted by the layer, so there is nothing to mark as painted.
BOOL WINAPI ValidateRect(HWND hwnd, const RECT *rect) {
    (void)rect;
    return w32_window_from_handle(hwnd) != NULL;
}

// One WM_PAINT waits at a time, as Windows makes one of any number of exposes.
void w32_post_paint(W32_WINDOW *w) {
    if (w) w32_post_input((HWND)w->id, WM_PAINT, 0, 0);
}
