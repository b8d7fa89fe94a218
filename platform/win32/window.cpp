// Windows as records: creation, the frame model, showing, focus, device contexts and destruction.
#include "win32_internal.h"

#include <stdio.h>
#include <string.h>

// Handles count up from here, so the first window's is 0x10000 and none of the early ones can be
// mistaken for NULL.
#define WINDOW_ID_BASE 0x10000
#define SIZE_RESTORED 0

// A slot is live while its used flag is set, and a freed slot is taken again by a later window. A
// W32_WINDOW pointer kept across a call into a window procedure may therefore point at an emptied
// record; look it up again by handle.
static W32_WINDOW windows[W32_MAX_WINDOWS];
// Not set back by w32_reset_windows, so handles from before a reset stay stale after it.
static uintptr_t next_id = WINDOW_ID_BASE;
static HWND focus_window;

W32_WINDOW *w32_window_at(int index) {
    if (index < 0 || index >= W32_MAX_WINDOWS || !windows[index].used) return NULL;
    return &windows[index];
}

// Handles are numbers that are never reused, so a stale one finds nothing instead of another window.
W32_WINDOW *w32_window_from_handle(HWND hwnd) {
    if (!hwnd) return NULL;
    for (int i = 0; i < W32_MAX_WINDOWS; i++) {
        if (windows[i].used && windows[i].id == (uintptr_t)hwnd) return &windows[i];
    }
    return NULL;
}

// A device context handle is its window's id plus one: window 0x10000 has context 0x10001.
// W32_WINDOW_ID_STEP must stay above 1, or a context would equal the next window's handle.
W32_WINDOW *w32_window_from_dc(HDC hdc) {
    if (!hdc) return NULL;
    for (int i = 0; i < W32_MAX_WINDOWS; i++) {
        if (windows[i].used && windows[i].id + 1 == (uintptr_t)hdc) return &windows[i];
    }
    return NULL;
}

int w32_class_in_use(int class_index) {
    for (int i = 0; i < W32_MAX_WINDOWS; i++) {
        if (windows[i].used && windows[i].class_index == class_index) return 1;
    }
    return 0;
}

typedef struct {
    int left, top, right, bottom;
} FRAME;

static FRAME frame_of(DWORD style, BOOL menu) {
    FRAME f = {0, 0, 0, 0};
    int border = 0;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Either one gives the thin border here,
    // but the caption height below needs both, so a plain WS_BORDER window gets a border and no
    // caption.
    if (style & WS_THICKFRAME) {
        border = W32_SIZING_BORDER;
    } else if (style & WS_CAPTION) {
        border = W32_THIN_BORDER;
    }
    f.left = f.right = f.top = f.bottom = border;
    if ((style & WS_CAPTION) == WS_CAPTION) f.top += W32_CAPTION_HEIGHT;
    if (menu) f.top += W32_MENU_BAR_HEIGHT;
    return f;
}

BOOL WINAPI AdjustWindowRectEx(RECT *rect, DWORD style, BOOL menu, DWORD ex_style) {
    w32_log("AdjustWindowRectEx");
    if (!rect) return FALSE;
    FRAME f = frame_of(style, menu);
    rect->left -= f.left;
    rect->top -= f.top;
    rect->right += f.right;
    rect->bottom += f.bottom;
    return TRUE;
}

static const MENU_RESOURCE *class_menu(const W32_CLASS *c) {
    return c->menu_is_name ? find_menu_resource(c->menu) : NULL;
}

static int free_window_slot(void) {
    for (int i = 0; i < W32_MAX_WINDOWS; i++) {
        if (!windows[i].used) return i;
    }
    return -1;
}

// The RECT holds four edge thicknesses, not a position: right and bottom are widths to subtract,
// as w32_set_window_rect does.
RECT w32_frame_of(const W32_WINDOW *w) {
    FRAME f = frame_of(w->style, w->menu.resource != NULL);
    RECT r = {f.left, f.top, f.right, f.bottom};
    return r;
}

// Takes the outer size and derives the client size from it. The style and menu must already be
// set, because both decide the frame's thickness.
void w32_set_window_rect(W32_WINDOW *w, int x, int y, int width, int height) {
    RECT f = w32_frame_of(w);
    w->x = x;
    w->y = y;
    w->width = width;
    w->height = height;
    w->client_width = width - f.left - f.right;
    w->client_height = height - f.top - f.bottom;
    // An outer size smaller than the frame gives an empty client area, not a negative one.
    if (w->client_width < 0) w->client_width = 0;
    if (w->client_height < 0) w->client_height = 0;
}

// Frees the slot without sending any message itself. The memset comes last because the steps
// before it still need the record's id and its fl pointer.
static void forget(W32_WINDOW *w) {
    HWND hwnd = (HWND)w->id;
    w32_gl_window_gone(w);
    if (w->fl) w32_fl_destroy(w);
    w32_drop_messages_for(hwnd);
    if (focus_window == hwnd) focus_window = NULL;
    memset(w, 0, sizeof *w);
}

// Only top-level windows with their class menu: the game makes no other kind.
HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                            LPVOID param) {
    if (w32_call_fails(W32_CREATEWINDOW, "CreateWindowExA")) return NULL;
    int class_index = w32_find_class(class_name, instance);
    W32_CLASS *c = w32_class_at(class_index);
    int slot = free_window_slot();
    // Checked before any slot is written, so a refused call leaves the table and next_id as they
    // were.
    if (!c || parent || menu || slot < 0) return NULL;
    if (!title) title = "";
    W32_WINDOW *w = &windows[slot];
    memset(w, 0, sizeof *w);
    w->used = 1;
    w->id = next_id;
    next_id += W32_WINDOW_ID_STEP;
    w->class_index = class_index;
    snprintf(w->title, sizeof w->title, "%s", title);
    w->style = style;
    w->ex_style = ex_style;
    w32_init_menu(&w->menu, class_menu(c));
    w32_set_window_rect(w, x, y, width, height);
    w->normal.left = x;
    w->normal.top = y;
    w->normal.right = x + width;
    w->normal.bottom = y + height;
    // When no real window can be made, fl stays NULL from the memset, and the later calls test it
    // before using it.
    if (w32_windows_possible()) w->fl = w32_fl_create(w, w32_icon_of(c->icon));

    HWND hwnd = (HWND)w->id;
    w32_apply_min_size(w);  // asked before WM_CREATE, as Windows asks
    if (w32_send_message(w, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(hwnd);
        return NULL;
    }
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    if (w32_call_fails(W32_DESTROYWINDOW, "DestroyWindow")) return FALSE;
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    if (!w) return FALSE;
    // Sent while the record is still live, so the procedure can go on using the handle during
    // WM_DESTROY.
    w32_send_message(w, WM_DESTROY, 0, 0);
    w32_kill_timers(hwnd);
    w = w32_window_from_handle(hwnd);  // the procedure may have destroyed it already
    if (w) forget(w);
    return TRUE;
}

// Returns whether the window was visible before. The first showing sends WM_SIZE with the client size,
// as Windows does.
BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
    w32_log("ShowWindow");
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    if (!w) return FALSE;
    int was_shown = w->shown;
    int show = cmd != SW_HIDE;
    w->shown = show;
    if (w->fl) w32_fl_show(w->fl, show);
    // Runs on every change from hidden to shown: showing a visible window again sends nothing, but
    // hiding and showing it sends WM_SIZE once more.
    if (show && !was_shown) {
        w32_gl_window_shown(w);
        w32_apply_cursor(w);
        // The width goes in the low word and the height in the high word: 800 by 600 is
        // 0x02580320.
        w32_send_message(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->client_width, w->client_height));
    }
    return was_shown;
}

BOOL WINAPI SetForegroundWindow(HWND hwnd) {
    w32_log("SetForegroundWindow");
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    if (!w) return FALSE;
    if (w->fl && w->shown) w32_fl_focus(w->fl);
    return TRUE;
}

// Returns the window that had the focus before, NULL when none had it.
HWND WINAPI SetFocus(HWND hwnd) {
    w32_log("SetFocus");
    HWND before = focus_window;
    if (!hwnd) {
        focus_window = NULL;
        return before;
    }
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    // An unknown handle leaves the focus where it was.
    if (!w) return NULL;
    if (w->fl && w->shown) w32_fl_focus(w->fl);
    focus_window = hwnd;
    return before;
}

// Every window keeps one device context of its own for its whole life (the class has CS_OWNDC).
HDC WINAPI GetDC(HWND hwnd) {
    if (w32_call_fails(W32_GETDC, "GetDC")) return NULL;
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    if (!w) return NULL;
    // A flag, not a count: however often GetDC is called, one ReleaseDC gives the context back and
    // the next returns 0.
    w->dc_taken = 1;
    return (HDC)(w->id + 1);
}

int WINAPI ReleaseDC(HWND hwnd, HDC hdc) {
    if (w32_call_fails(W32_RELEASEDC, "ReleaseDC")) return 0;
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    if (!w || w32_window_from_dc(hdc) != w || !w->dc_taken) return 0;
    w->dc_taken = 0;
    return 1;
}

// Goes straight to forget, so no window procedure gets a WM_DESTROY from here.
void w32_reset_windows(void) {
    for (int i = 0; i < W32_MAX_WINDOWS; i++) {
        if (windows[i].used) forget(&windows[i]);
    }
    focus_window = NULL;
}
