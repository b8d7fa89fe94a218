// GetTickCount: milliseconds from a monotonic clock, wrapping at 32 bits like the Windows counter.
#include "win32_internal.h"

#include <time.h>

static int ticks_driven;
static DWORD driven_ticks;

static DWORD real_ticks(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t ms = (uint64_t)now.tv_sec * 1000u + (uint64_t)now.tv_nsec / 1000000u;
    return (DWORD)ms;
}

DWORD WINAPI GetTickCount(void) {
    return ticks_driven ? driven_ticks : real_ticks();
}

void w32_set_ticks(DWORD ms) {
    ticks_driven = 1;
    driven_ticks = ms;
}

// Advancing from real time starts driving at the current real count.
void w32_advance_ticks(DWORD ms) {
    if (!ticks_driven) w32_set_ticks(real_ticks());
    driven_ticks += ms;
}

void w32_use_real_ticks(void) {
    ticks_driven = 0;
}

void w32_reset_ticks(void) {
    ticks_driven = 0;
    driven_ticks = 0;
}
