// Test hooks: armed failures, call counts, the call log, the headless switch and the kept GL frame.
#include "win32_internal.h"

#include <stdlib.h>
#include <string.h>

// Keeps the state tests use to steer and observe the Win32 layer. An entry point passes through
// w32_call_fails, which logs it, counts it and uses up a failure armed beforehand by
// w32_fail_next; the test then reads the counts and the log. GL events go on to a registered hook
// table, and a copy of the latest frame is held for reading back. w32_reset clears the recorded
// state between tests but leaves the hook table registered.
#define LOG_CAPACITY 8192

static int armed_failures[W32_CALL_COUNT];
static int call_counts[W32_CALL_COUNT];
static const char *log_entries[LOG_CAPACITY];  // the names are string literals
static int log_used;
static int headless_forced;
static const W32_GL_HOOKS *gl_hooks;

static unsigned char *kept_frame;
static int kept_width, kept_height;

// A full log keeps its oldest entries: tests look at how a run began and at its counts.
void w32_log(const char *name) {
    if (log_used < LOG_CAPACITY) log_entries[log_used++] = name;
}

int w32_call_fails(W32_CALL call, const char *name) {
    w32_log(name);
    // Failing calls are logged and counted too. Arming twice makes the next two calls fail and the
    // third succeed.
    call_counts[call]++;
    if (armed_failures[call] > 0) {
        armed_failures[call]--;
        return 1;
    }
    return 0;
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
    // To find the next match, pass the previous index plus one; a negative start means 0.
    for (int i = from < 0 ? 0 : from; i < log_used; i++) {
        if (strcmp(log_entries[i], name) == 0) return i;
    }
    return -1;
}

void w32_set_headless(int headless) {
    headless_forced = headless != 0;
}

int w32_headless_forced(void) {
    return headless_forced;
}

int w32_is_headless(void) {
    return headless_forced || !w32_x_display();
}

void w32_set_gl_hooks(const W32_GL_HOOKS *hooks) {
    gl_hooks = hooks;
}

void w32_gl_window_shown(W32_WINDOW *w) {
    if (gl_hooks && gl_hooks->window_shown) gl_hooks->window_shown(w);
}

void w32_gl_window_gone(W32_WINDOW *w) {
    if (gl_hooks && gl_hooks->window_gone) gl_hooks->window_gone(w);
}

void w32_keep_frame(const unsigned char *rgba, int width, int height) {
    size_t bytes = (size_t)width * height * 4;
    if (!rgba || width <= 0 || height <= 0) return;
    if (width != kept_width || height != kept_height) {
        unsigned char *bigger = (unsigned char *)realloc(kept_frame, bytes);
        // A failed realloc leaves the old block intact, so the earlier frame and its size still
        // match.
        if (!bigger) return;
        kept_frame = bigger;
        kept_width = width;
        kept_height = height;
    }
    memcpy(kept_frame, rgba, bytes);
}

// The buffer stays owned here: a frame of another size or a reset can invalidate the pointer.
const unsigned char *w32_frame_pixels(int *width, int *height) {
    if (width) *width = kept_frame ? kept_width : 0;
    if (height) *height = kept_frame ? kept_height : 0;
    return kept_frame;
}

static void forget_frame(void) {
    free(kept_frame);
    kept_frame = NULL;
    // Zero sizes make the next frame allocate again instead of copying into NULL.
    kept_width = kept_height = 0;
}

// The headless switch survives a reset: a test suite sets it once for all its tests.
void w32_reset(void) {
    // Contexts go first, while their windows still exist.
    if (gl_hooks && gl_hooks->reset) gl_hooks->reset();
    w32_reset_windows();
    w32_reset_classes();
    w32_reset_queue();
    w32_reset_boxes();
    w32_reset_cursor();
    w32_reset_screen_size();
    w32_reset_ticks();
    forget_frame();
    memset(armed_failures, 0, sizeof armed_failures);
    memset(call_counts, 0, sizeof call_counts);
    log_used = 0;
}
