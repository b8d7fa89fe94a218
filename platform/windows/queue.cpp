// The Windows build's one addition to the message queue: a short wait for input when the queue is empty.
#include "win32.h"

#include <mmsystem.h>  // left out of the lean windows.h

#undef PeekMessageA

#define INPUT_WAIT_MS 1

// Windows' timers tick every 15.6 ms unless asked otherwise, which would stretch the game's 34 ms tick.
static void fine_timers(void) {
    static int asked = 0;
    if (!asked) timeBeginPeriod(1);
    asked = 1;
}

BOOL WINAPI quindo_peek_message(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove) {
    if (PeekMessageA(msg, hwnd, filter_min, filter_max, remove)) return TRUE;
    fine_timers();
    MsgWaitForMultipleObjects(0, NULL, FALSE, INPUT_WAIT_MS, QS_ALLINPUT);
    return PeekMessageA(msg, hwnd, filter_min, filter_max, remove);
}
