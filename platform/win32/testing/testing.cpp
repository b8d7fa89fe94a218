// The Win32 layer's test library: its hooks installed at start-up, armed failures, call counts, the call log
// and the reset between tests.
#include "testing_internal.h"

#include <string.h>

#define LOG_CAPACITY 8192

static int armed_failures[W32_CALL_COUNT];
static int call_counts[W32_CALL_COUNT];
static const char *log_entries[LOG_CAPACITY];  // the names are string literals
static int log_used;

// A full log keeps its oldest entries: tests look at how a run began and at its counts.
static void logged(const char *name) {
    if (log_used < LOG_CAPACITY) log_entries[log_used++] = name;
}

static int fails(W32_CALL call, const char *name) {
    logged(name);
    call_counts[call]++;
    if (armed_failures[call] > 0) {
        armed_failures[call]--;
        return 1;
    }
    return 0;
}

static const W32_TEST_HOOKS hooks = {
    logged, fails, w32_testing_box_opened, w32_testing_box_closed, w32_testing_ticks, w32_testing_frame,
};

// Linking any of the library brings this file in, so the layer's calls are heard from before main on.
__attribute__((constructor)) static void install(void) {
    w32_test_hooks = &hooks;
}

void w32_fail_next(W32_CALL call) {
    if (call >= 0 && call < W32_CALL_COUNT) armed_failures[call]++;
}

int w32_call_count(W32_CALL call) {
    if (call < 0 || call >= W32_CALL_COUNT) return 0;
    return call_counts[call];
}

int w32_log_count(void) {
    return log_used;
}

const char *w32_log_entry(int index) {
    if (index < 0 || index >= log_used) return NULL;
    return log_entries[index];
}

int w32_log_find(const char *name, int from) {
    if (!name) return -1;
    for (int i = from < 0 ? 0 : from; i < log_used; i++) {
        if (strcmp(log_entries[i], name) == 0) return i;
    }
    return -1;
}

// The headless switch survives a reset: a test suite sets it once for all its tests.
void w32_reset(void) {
    w32_reset_layer();
    w32_testing_forget_recordings();
    memset(armed_failures, 0, sizeof armed_failures);
    memset(call_counts, 0, sizeof call_counts);
    log_used = 0;
}
