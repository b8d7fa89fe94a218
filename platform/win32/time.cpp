// GetTickCount: milliseconds from a monotonic clock, wrapping at 32 bits like the Windows counter.
#include "win32_internal.h"

#include <time.h>

static DWORD real_ticks(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t ms = (uint64_t)now.tv_sec * 1000u + (uint64_t)now.tv_nsec / 1000000u;
    return (DWORD)ms;
}

DWORD WINAPI GetTickCount(void) {
    DWORD driven;
    if (w32_test_hooks && w32_test_hooks->ticks(&driven)) return driven;
    return real_ticks();
}
