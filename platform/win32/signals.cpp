// The signals that ask a Linux program to end (Ctrl+C, kill, a closed terminal) as close requests.
#include "win32_internal.h"

#include <FL/Fl.H>
#include <signal.h>
#include <string.h>

static volatile sig_atomic_t end_signal;
static int menu_to_close;

static void caught(int signal_number) {
    end_signal = 1;
}

// An open menu runs a loop of its own inside FLTK, where the pump does not come: it is closed as Esc
// closes it, and the pump then sees the request to end.
static void close_open_menu(void *) {
    if (!end_signal && !menu_to_close) return;
    menu_to_close = 0;
    if (!Fl::grab()) return;
    Fl::e_keysym = FL_Escape;
    Fl::handle(FL_KEYBOARD, Fl::grab());
}

void w32_close_open_menu(void) {
    menu_to_close = 1;
}

// A signal ignored when the program started (nohup, a shell's background job) was meant to be ignored.
static void catch_unless_ignored(int signal_number, const struct sigaction *action) {
    struct sigaction earlier;
    if (sigaction(signal_number, NULL, &earlier) == 0 && earlier.sa_handler == SIG_IGN) return;
    sigaction(signal_number, action, NULL);
}

void w32_catch_end_signals(void) {
    Fl::add_check(close_open_menu);
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = caught;
    sigemptyset(&action.sa_mask);
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int s : signals) catch_unless_ignored(s, &action);
}

int w32_end_signal_came(void) {
    if (!end_signal) return 0;
    end_signal = 0;
    return 1;
}
