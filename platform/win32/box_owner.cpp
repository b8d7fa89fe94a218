// A message box as a dialog of the game window for the window manager: kept above it, and without the
// minimise and maximise buttons that a box, which cannot be put away while it waits, has no use for.
#include "win32_internal.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

// The Motif hints' fields and flags, as window managers read them.
#define MWM_HINTS_FUNCTIONS (1L << 0)
#define MWM_HINTS_DECORATIONS (1L << 1)
#define MWM_FUNC_MOVE (1L << 2)
#define MWM_FUNC_CLOSE (1L << 5)
#define MWM_DECOR_BORDER (1L << 1)
#define MWM_DECOR_TITLE (1L << 3)
#define MWM_DECOR_MENU (1L << 4)
#define MWM_HINTS_FIELDS 5

static Fl_Window *owner_window(HWND owner) {
    W32_WINDOW *w = w32_window_from_handle(owner);
    for (int i = 0; !w && i < W32_MAX_WINDOWS; i++) {
        W32_WINDOW *candidate = w32_window_at(i);
        if (candidate && candidate->fl && candidate->shown) w = candidate;
    }
    if (!w || !w->fl) return NULL;
    Fl_Window *top = w32_fl_top(w->fl);
    return top->shown() ? top : NULL;
}

static void set_atom(Display *d, Window box, const char *property, const char *value) {
    Atom a = XInternAtom(d, value, False);
    XChangeProperty(d, box, XInternAtom(d, property, False), XA_ATOM, 32, PropModeReplace,
                    (unsigned char *)&a, 1);
}

void w32_own_box(Fl_Window *box, HWND owner) {
    Display *d = w32_x_display();
    if (!d || !box->shown()) return;
    Window x_box = fl_xid(box);
    Fl_Window *top = owner_window(owner);
    if (top) XSetTransientForHint(d, x_box, fl_xid(top));
    set_atom(d, x_box, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
    long hints[MWM_HINTS_FIELDS] = {MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS,
                                    MWM_FUNC_MOVE | MWM_FUNC_CLOSE,
                                    MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU, 0, 0};
    Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XChangeProperty(d, x_box, motif, motif, 32, PropModeReplace, (unsigned char *)hints, MWM_HINTS_FIELDS);
    // FLTK has already mapped the box, and a window manager reads the hints when it takes a window on:
    // taken back and mapped again, the box is managed as the dialog it now is.
    XWithdrawWindow(d, x_box, DefaultScreen(d));
    XMapWindow(d, x_box);
    XFlush(d);
}
