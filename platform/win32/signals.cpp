// The signals that ask a Linux program to end (Ctrl+C, kill, a closed terminal) as close requests.
#include "win32_internal.h"

#include <signal.h>
#include <string.h>

static volatile sig_atomic_t end_signal;

static void caught(int signal_number) {
    end_signal = 1;
}

void w32_catch_end_signals(void) {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = caught;
    sigemptyset(&action.sa_mask);
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int s : signals) sigaction(s, &action, NULL);
}

int w32_end_signal_came(void) {
    if (!end_signal) return 0;
    end_signal = 0;
    return 1;
}
