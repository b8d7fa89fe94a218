// Real windows on FLTK: a top-level window with the menu bar and a client area, its events as messages.
#include "win32_internal.h"
#include "win32_text.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define KEYUP_LPARAM ((LPARAM)(DWORD)0xC0000001u)  // repeat count 1, previous state down, released

// The client area: mouse events over it become messages, and a new size becomes WM_SIZE.
class W32_CLIENT : public Fl_Group {
public:
    W32_WINDOW *owner;
    W32_CLIENT(int x, int y, int w, int h) : Fl_Group(x, y, w, h), owner(NULL) {}
    int handle(int event) override;
    void resize(int x, int y, int w, int h) override;
};

class W32_TOP : public Fl_Window {
public:
    W32_WINDOW *owner;
    W32_TOP(int x, int y, int w, int h) : Fl_Window(x, y, w, h), owner(NULL) {}
    int handle(int event) override;
    void resize(int x, int y, int w, int h) override {
        Fl_Window::resize(x, y, w, h);
        if (owner) w32_top_moved(owner, x, y, w, h);
    }
};

struct W32_FL_PARTS {
    W32_TOP *top;
    Fl_Menu_Bar *menu_bar;
    W32_CLIENT *client;
    Fl_RGB_Image *icon;
};

static WPARAM mouse_keys(int event) {
    int state = Fl::event_state();
    int button = Fl::event_button();
    if (event == FL_PUSH) state |= FL_BUTTON(button);
    if (event == FL_RELEASE) state &= ~FL_BUTTON(button);
    WPARAM keys = 0;
    if (state & FL_BUTTON1) keys |= MK_LBUTTON;
    if (state & FL_BUTTON2) keys |= MK_MBUTTON;
    if (state & FL_BUTTON3) keys |= MK_RBUTTON;
    if (state & FL_SHIFT) keys |= MK_SHIFT;
    if (state & FL_CTRL) keys |= MK_CONTROL;
    return keys;
}

static UINT button_message(int event) {
    static const UINT downs[3] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
    static const UINT ups[3] = {WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
    int button = Fl::event_button();
    if (button < FL_LEFT_MOUSE || button > FL_RIGHT_MOUSE) return 0;
    return event == FL_PUSH ? downs[button - 1] : ups[button - 1];
}

// Virtual-key codes of the keys a game may read; others give no message.
static WPARAM virtual_key(int key) {
    if (key >= 'a' && key <= 'z') return (WPARAM)(key - 'a' + 'A');
    if (key >= '0' && key <= '9') return (WPARAM)key;
    if (key >= FL_F + 1 && key <= FL_F + 12) return (WPARAM)(VK_F1 + key - FL_F - 1);
    switch (key) {
    case '=': return VK_OEM_PLUS;  // the key that gives + with Shift
    case '-': return VK_OEM_MINUS;
    case FL_KP + '+': return VK_ADD;
    case FL_KP + '-': return VK_SUBTRACT;
    case ' ': return VK_SPACE;
    case FL_Enter:
    case FL_KP_Enter: return VK_RETURN;
    case FL_Escape: return VK_ESCAPE;
    case FL_BackSpace: return VK_BACK;
    case FL_Tab: return VK_TAB;
    case FL_Left: return VK_LEFT;
    case FL_Up: return VK_UP;
    case FL_Right: return VK_RIGHT;
    case FL_Down: return VK_DOWN;
    case FL_Shift_L:
    case FL_Shift_R: return VK_SHIFT;
    case FL_Control_L:
    case FL_Control_R: return VK_CONTROL;
    default: return 0;
    }
}

void w32_client_event(W32_WINDOW *w, int event, int x, int y) {
    if (!w) return;
    HWND hwnd = (HWND)w->id;
    if (event == FL_PUSH || event == FL_RELEASE) {
        UINT msg = button_message(event);
        if (msg) w32_post_input(hwnd, msg, mouse_keys(event), MAKELPARAM(x, y));
    } else if (event == FL_MOVE || event == FL_DRAG) {
        w32_post_input(hwnd, WM_MOUSEMOVE, mouse_keys(event), MAKELPARAM(x, y));
    } else if (event == FL_MOUSEWHEEL) {
        // FLTK counts a notch towards the user as +1, Windows as -WHEEL_DELTA; its point is on the screen.
        if (Fl::event_dy() == 0) return;
        WPARAM turn = MAKEWPARAM(mouse_keys(event), -Fl::event_dy() * WHEEL_DELTA);
        w32_post_input(hwnd, WM_MOUSEWHEEL, turn, MAKELPARAM(Fl::event_x_root(), Fl::event_y_root()));
    } else if (event == FL_KEYDOWN) {
        WPARAM vk = virtual_key(Fl::event_key());
        if (!vk) return;
        w->key_down[vk] = 1;
        // As on Windows, a key pressed with Alt held is a system key.
        int alt = (Fl::event_state() & FL_ALT) != 0;
        w32_post_input(hwnd, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, alt ? 1 | KF_ALTDOWN_LPARAM : 1);
    } else if (event == FL_KEYUP) {
        // A key that answered a menu or a box was pressed there; its release belongs there too.
        WPARAM vk = virtual_key(Fl::event_key());
        if (!vk || !w->key_down[vk]) return;
        w->key_down[vk] = 0;
        int alt = (Fl::event_state() & FL_ALT) != 0;
        w32_post_input(hwnd, alt ? WM_SYSKEYUP : WM_KEYUP, vk, KEYUP_LPARAM | (alt ? KF_ALTDOWN_LPARAM : 0));
    }
}

static int is_mouse_event(int event) {
    return event == FL_PUSH || event == FL_RELEASE || event == FL_MOVE || event == FL_DRAG ||
           event == FL_MOUSEWHEEL;
}

int W32_CLIENT::handle(int event) {
    // A GL child window takes its own events; this only sees the area while it has none.
    if (children() > 0) return Fl_Group::handle(event);
    if (is_mouse_event(event)) {
        w32_client_event(owner, event, Fl::event_x() - x(), Fl::event_y() - y());
        return 1;
    }
    if (event == FL_ENTER || event == FL_LEAVE) return 1;
    return Fl_Group::handle(event);
}

void W32_CLIENT::resize(int x, int y, int w, int h) {
    Fl_Group::resize(x, y, w, h);
    if (!owner || (w == owner->client_width && h == owner->client_height)) return;
    owner->client_width = w;
    owner->client_height = h;
    w32_post_input((HWND)owner->id, WM_SIZE, 0, MAKELPARAM(w, h));
}

// Keys are taken here before FLTK can turn them into shortcuts, so Esc never closes the window.
int W32_TOP::handle(int event) {
    if (event == FL_KEYDOWN || event == FL_KEYUP) {
        w32_client_event(owner, event, 0, 0);
        return 1;
    }
    if (event == FL_FOCUS || event == FL_UNFOCUS) return 1;
    return Fl_Window::handle(event);
}

// The close box asks the program (WM_CLOSE) and closes nothing by itself.
static void close_requested(Fl_Widget *widget, void *) {
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    W32_TOP *top = (W32_TOP *)widget;
    if (top->owner) w32_post_input((HWND)top->owner->id, WM_CLOSE, 0, 0);
}

static W32_WINDOW *window_of_xid(Window xid) {
    for (int i = 0; i < W32_MAX_WINDOWS; i++) {
        W32_WINDOW *w = w32_window_at(i);
        if (w && w->fl && w->fl->top->shown() && fl_xid(w->fl->top) == xid) return w;
    }
    return NULL;
}

static int is_close_request(const XEvent *e) {
    static Atom protocols, delete_window;
    if (e->type != ClientMessage) return 0;
    if (!protocols) {
        protocols = XInternAtom(e->xclient.display, "WM_PROTOCOLS", False);
        delete_window = XInternAtom(e->xclient.display, "WM_DELETE_WINDOW", False);
    }
    return e->xclient.message_type == protocols && (Atom)e->xclient.data.l[0] == delete_window;
}

static void ask_to_close(W32_WINDOW *w) {
    w32_post_input((HWND)w->id, WM_CLOSE, 0, 0);
    w32_close_open_menu();
}

// A window manager's kill or xkill destroys the window under us: the program is asked to close as by
// the close box, and the window is known gone, so that its teardown raises no X error. FLTK drops a
// close request that comes while a menu is open, so that one is taken here.
static int from_outside(void *event, void *) {
    const XEvent *e = (const XEvent *)event;
    if (e->type == DestroyNotify) {
        W32_WINDOW *w = window_of_xid(e->xdestroywindow.window);
        if (!w) return 0;
        w32_x_window_gone();
        ask_to_close(w);
        return 0;
    }
    if (!Fl::grab() || !is_close_request(e)) return 0;
    W32_WINDOW *w = window_of_xid(e->xclient.window);
    if (!w) return 0;
    ask_to_close(w);
    return 1;
}

static Fl_RGB_Image *make_icon(const ICON_RESOURCE *icon) {
    if (!icon) return NULL;
    return new Fl_RGB_Image(icon->rgba, icon->width, icon->height, 4);
}

W32_FL_PARTS *w32_fl_create(W32_WINDOW *w, const ICON_RESOURCE *icon) {
    static int watching;
    if (!watching) {
        Fl::add_system_handler(from_outside, NULL);
        w32_catch_end_signals();
        watching = 1;
    }
    W32_FL_PARTS *parts = new W32_FL_PARTS();
    int menu_h = w->menu.resource ? W32_MENU_BAR_HEIGHT : 0;
    // The frame model is symmetric but for the caption and menu bar on top: the FLTK window starts
    // below the caption, where the window manager puts its own.
    int border = (w->width - w->client_width) / 2;
    int left = w->x + border;
    int top = w->y + (w->height - w->client_height) - border - menu_h;
    parts->top = new W32_TOP(left, top, w->client_width, w->client_height + menu_h);
    char title[4 * W32_NAME_SIZE];
    cp1252_to_utf8(w->title, title, sizeof title);
    parts->top->copy_label(title);
    if (w->menu.resource) parts->menu_bar = w32_make_menu_bar(w, w->client_width);
    parts->client = new W32_CLIENT(0, menu_h, w->client_width, w->client_height);
    parts->client->end();
    parts->top->end();
    parts->top->resizable(parts->client);
    parts->top->callback(close_requested);
    parts->icon = make_icon(icon);
    if (parts->icon) parts->top->icon(parts->icon);
    parts->client->owner = w;
    parts->top->owner = w;
    return parts;
}

// Deleted later by FLTK, since an event of this window may still be on its way through FLTK. The parts
// leave the window table first: the events FLTK handles here (the X window's own DestroyNotify) look
// windows up in it.
void w32_fl_destroy(W32_WINDOW *w) {
    W32_FL_PARTS *parts = w->fl;
    w->fl = NULL;
    parts->top->owner = NULL;
    parts->client->owner = NULL;
    if (parts->menu_bar) parts->menu_bar->user_data(NULL);
    parts->top->hide();
    Fl::delete_widget(parts->top);
    delete parts->icon;
    delete parts;
    Fl::check();
}

void w32_fl_menu_marks(W32_FL_PARTS *parts, const W32_MENU *menu) {
    if (parts->menu_bar) w32_show_menu_marks(parts->menu_bar, menu);
}

void w32_fl_show(W32_FL_PARTS *parts, int show) {
    if (!show) {
        parts->top->hide();
        return;
    }
    parts->top->show();
    parts->top->wait_for_expose();
}

// Without a window manager nobody else moves the keyboard focus, so windows take it themselves.
void w32_fl_give_focus(Fl_Window *window) {
    Display *d = w32_x_display();
    if (!d || !window->shown()) return;
    XRaiseWindow(d, fl_xid(window));
    XSetInputFocus(d, fl_xid(window), RevertToPointerRoot, CurrentTime);
    XFlush(d);
}

void w32_fl_focus(W32_FL_PARTS *parts) {
    if (!parts->top->shown()) return;
    w32_fl_give_focus(parts->top);
    Fl::focus(parts->top);
}

HWND w32_focused_window(void) {
    Display *d = w32_x_display();
    if (!d) return NULL;
    Window focus;
    int revert;
    XGetInputFocus(d, &focus, &revert);
    for (int i = 0; i < W32_MAX_WINDOWS; i++) {
        W32_WINDOW *w = w32_window_at(i);
        if (w && w->fl && w->fl->top->shown() && fl_xid(w->fl->top) == focus) return (HWND)w->id;
    }
    return NULL;
}

Fl_Window *w32_fl_top(W32_FL_PARTS *parts) {
    return parts->top;
}

Fl_Group *w32_client_group(W32_WINDOW *w) {
    return (w && w->fl) ? w->fl->client : NULL;
}

void w32_apply_cursor(W32_WINDOW *w) {
    if (!w->fl || !w->fl->top->shown()) return;
    w->fl->top->cursor(w32_cursor_visible() ? FL_CURSOR_DEFAULT : FL_CURSOR_NONE);
}

int w32_close_on_end_signal(void) {
    if (!w32_end_signal_came()) return 0;
    for (int i = 0; i < W32_MAX_WINDOWS; i++) {
        W32_WINDOW *w = w32_window_at(i);
        if (w && w->fl) w32_post_input((HWND)w->id, WM_CLOSE, 0, 0);
    }
    return 1;
}

static int has_real_window(void) {
    for (int i = 0; i < W32_MAX_WINDOWS; i++) {
        W32_WINDOW *w = w32_window_at(i);
        if (w && w->fl) return 1;
    }
    return 0;
}

void w32_pump(void) {
    w32_close_on_end_signal();
    if (has_real_window()) Fl::check();
}

// Without a real window no event can arrive, so there is nothing to wait for.
void w32_wait_for_input(double seconds) {
    if (has_real_window()) Fl::wait(seconds);
}
