// Test hooks of the Win32 layer (the quindo_win32_testing library): failure injection, recorded message
// boxes, a driven tick counter, the kept headless frame and a log of the calls made. The game itself never
// includes this, and the program links none of it.
#ifndef QUINDO_WIN32_TESTING_H
#define QUINDO_WIN32_TESTING_H

#include "win32.h"
#include "win32_hooks.h"
#include "win32_layer.h"

// Back to the state at program start: no classes, windows, contexts, queued messages or boxes, cursor
// counter 0, no failures armed, real time, the headless screen size. The headless switch is kept.
void w32_reset(void);

// The next call of `call` fails; later calls succeed again. Armed twice, the next two fail.
void w32_fail_next(W32_CALL call);
// How many times `call` was made since the last reset.
int w32_call_count(W32_CALL call);

// A log of the layer's calls, as their Win32 names ("CreateWindowExA", "MessageBoxA", ...), oldest first.
// The message loop's own calls (PeekMessageA, TranslateMessage, DispatchMessageA, DefWindowProcA and
// GetTickCount) are left out: they come thousands of times a second. A full log keeps its oldest entries.
int w32_log_count(void);
const char *w32_log_entry(int index);
// Index of the first log entry equal to name at or after `from`, or -1.
int w32_log_find(const char *name, int from);

// Message boxes. While recording is on (always when headless), MessageBoxA shows nothing, stores the box and
// returns the next queued answer, or IDOK (IDNO for MB_YESNO) when none is queued.
typedef struct {
    char text[1024];    // as passed, Windows-1252
    char caption[256];  // as passed, Windows-1252
    UINT flags;
    int answer;  // what MessageBoxA returned
} W32_BOX;
void w32_record_boxes(int on);
void w32_queue_box_answer(int answer);
int w32_box_count(void);
const W32_BOX *w32_box(int index);

// The tick counter. Once driven, GetTickCount returns the driven value until w32_use_real_ticks.
void w32_set_ticks(DWORD ms);
void w32_advance_ticks(DWORD ms);
void w32_use_real_ticks(void);

// The game window's GL pixels (headless GL contexts only): the last frame presented by SwapBuffers,
// RGBA rows bottom-up. Returns NULL when there is none.
const unsigned char *w32_frame_pixels(int *width, int *height);

#endif
