// The thread's message queue: posted and input messages in order, then WM_QUIT, as Windows hands them out.
#include "win32_internal.h"

#include <string.h>

#define QUEUE_CAPACITY 4096
#define INPUT_WAIT_SECONDS 0.001

static MSG queue[QUEUE_CAPACITY];
static int queued;
static int quit_posted;
static int quit_code;

static void append(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (queued == QUEUE_CAPACITY) return;  // Windows, too, drops what a full queue cannot take
    MSG *m = &queue[queued++];
    m->hwnd = hwnd;
    m->message = msg;
    m->wParam = wparam;
    m->lParam = lparam;
    m->time = GetTickCount();
    POINT pt = {0, 0};
    w32_read_pointer(&pt);
    m->pt = pt;
}

void w32_post_message(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    append(hwnd, msg, wparam, lparam);
}

static int waiting(HWND hwnd, UINT msg) {
    for (int i = 0; i < queued; i++) {
        if (queue[i].hwnd == hwnd && queue[i].message == msg) return 1;
    }
    return 0;
}

// Windows makes one WM_MOUSEMOVE of any number of moves not yet read, and one WM_PAINT of any number of
// exposes; so do we.
void w32_post_input(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_PAINT && waiting(hwnd, WM_PAINT)) return;
    if (msg == WM_MOUSEMOVE && queued > 0) {
        MSG *last = &queue[queued - 1];
        if (last->message == WM_MOUSEMOVE && last->hwnd == hwnd) {
            queued--;
        }
    }
    append(hwnd, msg, wparam, lparam);
}

static void remove_at(int index) {
    memmove(&queue[index], &queue[index + 1], (size_t)(queued - index - 1) * sizeof queue[0]);
    queued--;
}

void w32_drop_messages_for(HWND hwnd) {
    for (int i = 0; i < queued;) {
        if (queue[i].hwnd == hwnd) {
            remove_at(i);
        } else {
            i++;
        }
    }
}

static int passes(const MSG *m, HWND hwnd, UINT filter_min, UINT filter_max) {
    if (hwnd && m->hwnd != hwnd) return 0;
    if (filter_min == 0 && filter_max == 0) return 1;
    return m->message >= filter_min && m->message <= filter_max;
}

static int take_quit(MSG *msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove) {
    if (!quit_posted || hwnd) return 0;
    MSG quit = {NULL, WM_QUIT, (WPARAM)(intptr_t)quit_code, 0, GetTickCount(), {0, 0}};
    if (!passes(&quit, NULL, filter_min, filter_max)) return 0;
    w32_read_pointer(&quit.pt);
    *msg = quit;
    if (remove & PM_REMOVE) quit_posted = 0;
    return 1;
}

static BOOL take_message(MSG *msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove) {
    for (int i = 0; i < queued; i++) {
        if (passes(&queue[i], hwnd, filter_min, filter_max)) {
            *msg = queue[i];
            if (remove & PM_REMOVE) remove_at(i);
            return TRUE;
        }
    }
    return take_quit(msg, hwnd, filter_min, filter_max, remove);
}

// An empty queue waits up to a millisecond for the next event before it answers: a loop that polls
// for its next tick then sleeps between passes instead of spinning, and any input still arrives at once.
BOOL WINAPI PeekMessageA(MSG *msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove) {
    if (!msg) return FALSE;
    w32_pump();
    if (take_message(msg, hwnd, filter_min, filter_max, remove)) return TRUE;
    w32_wait_for_input(INPUT_WAIT_SECONDS);
    return take_message(msg, hwnd, filter_min, filter_max, remove);
}

DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE *handles, BOOL wait_all, DWORD ms,
                                       DWORD wake_mask) {
    (void)handles;
    (void)wait_all;
    (void)wake_mask;
    if (queued == 0 && !quit_posted) {
        w32_pump();
        if (queued == 0) w32_wait_for_input(ms / 1000.0);
        w32_pump();
    }
    return queued > 0 || quit_posted ? WAIT_OBJECT_0 + count : (DWORD)WAIT_TIMEOUT;
}

// Character messages are not made: nothing in the game reads WM_CHAR.
BOOL WINAPI TranslateMessage(const MSG *msg) {
    return msg && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP);
}

LRESULT w32_send_message(W32_WINDOW *w, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (!w) return 0;
    HWND hwnd = (HWND)w->id;
    W32_CLASS *c = w32_class_at(w->class_index);
    if (c && c->proc) return c->proc(hwnd, msg, wparam, lparam);
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

LRESULT WINAPI DispatchMessageA(const MSG *msg) {
    if (!msg) return 0;
    W32_WINDOW *w = w32_window_from_handle(msg->hwnd);
    if (!w) return 0;
    return w32_send_message(w, msg->message, msg->wParam, msg->lParam);
}

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    if (!w) return 0;
    if (msg == WM_CLOSE) {
        DestroyWindow(hwnd);
    } else if (msg == WM_SYSCOMMAND && (wparam & 0xFFF0) == SC_CLOSE) {
        w32_send_message(w, WM_CLOSE, 0, 0);
    }
    return 0;
}

void WINAPI PostQuitMessage(int exit_code) {
    w32_log("PostQuitMessage");
    quit_posted = 1;
    quit_code = exit_code;
}

void w32_dispatch_posted(void) {
    MSG m;
    while (queued > 0 && queue[0].message != WM_QUIT) {
        m = queue[0];
        remove_at(0);
        DispatchMessageA(&m);
    }
}

void w32_reset_queue(void) {
    queued = 0;
    quit_posted = 0;
    quit_code = 0;
}
