// Window timers: WM_TIMER goes to the window's procedure from whichever loop waits at the time, the
// program's own, a box's or a menu's, as the modal loops of Windows dispatch it too.
#include <FL/Fl.H>

#include "win32_internal.h"

#define TIMERS_MAX 8

typedef struct {
    HWND hwnd;
    UINT_PTR id;
    double seconds;
    int used;
} TIMER;

static TIMER timers[TIMERS_MAX];

static void fire(void *data) {
    TIMER *t = (TIMER *)data;
    W32_WINDOW *w = t->used ? w32_window_from_handle(t->hwnd) : NULL;
    if (!w) {
        t->used = 0;
        return;
    }
    Fl::repeat_timeout(t->seconds, fire, data);
    w32_send_message(w, WM_TIMER, t->id, 0);
}

static TIMER *find_timer(HWND hwnd, UINT_PTR id) {
    for (TIMER &t : timers) {
        if (t.used && t.hwnd == hwnd && t.id == id) return &t;
    }
    return NULL;
}

static TIMER *free_timer(void) {
    for (TIMER &t : timers) {
        if (!t.used) return &t;
    }
    return NULL;
}

// Only the window's own timers, which come as messages: no timer procedure, no thread timers.
UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT ms, TIMERPROC proc) {
    w32_log("SetTimer");
    if (proc || !w32_window_from_handle(hwnd)) return 0;
    TIMER *t = find_timer(hwnd, id);
    if (t) {
        Fl::remove_timeout(fire, t);
    } else {
        t = free_timer();
        if (!t) return 0;
    }
    // As Windows: a shorter period is taken as the shortest it keeps.
    UINT period = ms < USER_TIMER_MINIMUM ? USER_TIMER_MINIMUM : ms;
    *t = {hwnd, id, period / 1000.0, 1};
    Fl::add_timeout(t->seconds, fire, t);
    return id;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
    w32_log("KillTimer");
    TIMER *t = find_timer(hwnd, id);
    if (!t) return FALSE;
    Fl::remove_timeout(fire, t);
    t->used = 0;
    return TRUE;
}

void w32_kill_timers(HWND hwnd) {
    for (TIMER &t : timers) {
        if (t.used && t.hwnd == hwnd) KillTimer(hwnd, t.id);
    }
}
