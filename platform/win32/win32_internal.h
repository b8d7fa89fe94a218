// What the Win32 layer's own files share: class and window records, the X display, the GL and test hooks.
#ifndef QUINDO_WIN32_INTERNAL_H
#define QUINDO_WIN32_INTERNAL_H

#include "win32.h"
#include "win32_hooks.h"
#include "win32_layer.h"

#include <resources.h>

#define W32_MAX_CLASSES 16
#define W32_MAX_WINDOWS 16
#define W32_NAME_SIZE 256

// The frame AdjustWindowRectEx adds and CreateWindowExA takes off again: one consistent model, since the
// window manager (if any) draws the real decoration around the FLTK window.
#define W32_CAPTION_HEIGHT 19
#define W32_SIZING_BORDER 4
#define W32_THIN_BORDER 1
#define W32_MENU_BAR_HEIGHT 25

// Handle values of the layer's own things; windows and contexts count up from their own bases.
#define W32_MODULE_HANDLE ((HINSTANCE)(uintptr_t)0x400000)
#define W32_ICON_BASE 0x1000
#define W32_STOCK_BASE 0x7F00

typedef struct {
    int used;
    char name[W32_NAME_SIZE];
    HINSTANCE instance;
    UINT style;
    WNDPROC proc;
    HICON icon;
    HCURSOR cursor;
    int menu_is_name;  // menus given by MAKEINTRESOURCE have no name and find no resource
    char menu[W32_NAME_SIZE];
} W32_CLASS;

// A window's menu as Windows keeps it: the resource it was made from and each item's mark. The menu bar's
// handle is the window's id + W32_MENU_BAR_HANDLE, popup p's the id + W32_MENU_BAR_HANDLE + 1 + p.
#define W32_WINDOW_ID_STEP 0x10
#define W32_MENU_BAR_HANDLE 2
#define W32_MAX_POPUPS (W32_WINDOW_ID_STEP - W32_MENU_BAR_HANDLE - 1)
#define W32_MAX_MENU_ITEMS 64
#define W32_MARK_CHECKED 0x1
#define W32_MARK_RADIO 0x2   // drawn as a radio button, as CheckMenuRadioItem makes it
#define W32_MARK_GRAYED 0x4  // shown greyed and cannot be chosen, as EnableMenuItem makes it
typedef struct {
    const MENU_RESOURCE *resource;                 // NULL: the window has no menu
    unsigned char item_marks[W32_MAX_MENU_ITEMS];  // by resource item
    unsigned char popup_marks[W32_MAX_POPUPS];
} W32_MENU;

typedef struct W32_FL_PARTS W32_FL_PARTS;  // the FLTK widgets of a real window (window.cpp)

typedef struct {
    int used;
    uintptr_t id;  // the HWND value; the window's HDC is id + 1
    int class_index;
    char title[W32_NAME_SIZE];  // as passed, Windows-1252
    DWORD style, ex_style;
    int x, y, width, height;  // the window rectangle
    int client_width, client_height;
    int shown;
    int dc_taken;
    int pixel_format;
    W32_MENU menu;
    W32_FL_PARTS *fl;             // NULL for a headless window
    unsigned char key_down[256];  // by virtual key: pressed while this window had the keyboard
    RECT normal;                  // the window rectangle when neither maximised nor full screen
    int full_screen;
    void *gl;  // what the GL backend keeps for this window
} W32_WINDOW;

int w32_headless_forced(void);  // display.cpp

// The frame the window's style and menu put around its client area (window.cpp).
RECT w32_frame_of(const W32_WINDOW *w);
void w32_set_window_rect(W32_WINDOW *w, int x, int y, int width, int height);  // and the client size

// Placement (placement.cpp): the real window's geometry in the root window's pixels, as FLTK has it,
// kept in the window record; the smallest size the window procedure allows.
void w32_top_moved(W32_WINDOW *w, int x, int y, int width, int height);
void w32_apply_min_size(W32_WINDOW *w);
class Fl_Window *w32_fl_top(W32_FL_PARTS *parts);
void w32_post_paint(W32_WINDOW *w);  // the client area was exposed

// The window table (window.cpp) and the class table (classes.cpp).
W32_WINDOW *w32_window_from_handle(HWND hwnd);
W32_WINDOW *w32_window_from_dc(HDC hdc);
W32_WINDOW *w32_window_at(int index);  // NULL for an unused slot
W32_CLASS *w32_class_at(int index);
int w32_find_class(LPCSTR name, HINSTANCE instance);
const ICON_RESOURCE *w32_icon_of(HICON icon);  // NULL for stock and unknown icons
int w32_class_in_use(int class_index);
void w32_reset_windows(void);
void w32_reset_classes(void);

// The message queue (queue.cpp).
LRESULT w32_send_message(W32_WINDOW *w, UINT msg, WPARAM wparam, LPARAM lparam);
void w32_kill_timers(HWND hwnd);                                         // a window's timers go with it
void w32_post_input(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);  // mouse moves coalesce
void w32_drop_messages_for(HWND hwnd);
void w32_dispatch_posted(void);  // for modal loops: everything but WM_QUIT goes to its window now
void w32_reset_queue(void);

// The X display (display.cpp): NULL when headless or when no display can be opened. Opening it also
// hands it to FLTK.
struct _XDisplay *w32_x_display(void);
// Another client destroyed an X window of ours: requests on it and on what went with it fail from now on,
// and their errors are expected, not fatal.
void w32_x_window_gone(void);
int w32_windows_possible(void);
void w32_screen_size(int *width, int *height);
void w32_reset_screen_size(void);

// Cursor (cursor.cpp), message boxes (msgbox.cpp), ticks (time.cpp).
void w32_apply_cursor(W32_WINDOW *w);
int w32_read_pointer(POINT *point);  // GetCursorPos without the log entry
void w32_reset_cursor(void);
int w32_unanswered_box(UINT type);  // what MessageBoxA returns for a box nobody can answer

// Real windows (fltk_window.cpp, menu.cpp).
W32_FL_PARTS *w32_fl_create(W32_WINDOW *w, const ICON_RESOURCE *icon);
void w32_fl_destroy(W32_WINDOW *w);  // leaves w->fl NULL
void w32_fl_show(W32_FL_PARTS *parts, int show);
void w32_fl_focus(W32_FL_PARTS *parts);
void w32_fl_give_focus(class Fl_Window *window);
HWND w32_focused_window(void);  // the layer's window that has the keyboard, or NULL
// Makes a box just shown a dialog of the owner's window, or of the layer's shown window when
// the owner is none (box_owner.cpp).
void w32_own_box(class Fl_Window *box, HWND owner);
class Fl_Menu_Bar *w32_make_menu_bar(W32_WINDOW *w, int width);
void w32_show_menu_marks(class Fl_Menu_Bar *bar, const W32_MENU *menu);
void w32_fl_menu_marks(W32_FL_PARTS *parts, const W32_MENU *menu);

// The menu model (menu_marks.cpp): made from the resource with its initial marks.
void w32_init_menu(W32_MENU *menu, const MENU_RESOURCE *resource);
int w32_popup_of(const MENU_RESOURCE *resource, int item);  // the popup's index, by first appearance
void w32_pump(void);                                        // FLTK once, without blocking
void w32_wait_for_input(double seconds);                    // FLTK until the next event, at most this long

// SIGINT, SIGTERM and SIGHUP (signals.cpp): caught once a real window exists, unless ignored at start,
// and turned by the pump into WM_CLOSE for every real window, as if its close box had been pressed.
void w32_catch_end_signals(void);
void w32_close_open_menu(void);     // soon, from FLTK's own loop: after a close request during a menu
int w32_end_signal_came(void);      // since the last call
int w32_close_on_end_signal(void);  // 1 when one came and the close requests are posted

class Fl_Group *w32_client_group(W32_WINDOW *w);                   // where a GL backend puts its child window
void w32_client_event(W32_WINDOW *w, int fl_event, int x, int y);  // x, y in client pixels

// A GL backend registers these when first used, so the core never links against one (wgl_hooks.cpp).
typedef struct {
    void (*window_shown)(W32_WINDOW *w);
    void (*window_sized)(W32_WINDOW *w);  // a new client size, before its WM_SIZE
    void (*window_gone)(W32_WINDOW *w);
    void (*reset)(void);
} W32_GL_HOOKS;
void w32_set_gl_hooks(const W32_GL_HOOKS *hooks);
void w32_gl_window_shown(W32_WINDOW *w);
void w32_gl_window_sized(W32_WINDOW *w);
void w32_gl_window_gone(W32_WINDOW *w);
void w32_gl_reset(void);  // every context gone

// The whole layer back to its state at program start (hooks.cpp); the test library's reset starts here.
void w32_reset_layer(void);

#endif
