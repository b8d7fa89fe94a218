// Test hooks of the Win32 layer: failure injection, recorded message boxes, a driven tick counter,
// the cursor counter and a log of the calls made. The game itself never includes this.
#ifndef QUINDO_WIN32_TESTING_H
#define QUINDO_WIN32_TESTING_H

#include "win32.h"

// Calls that can be made to fail the way their Win32 twins fail (NULL handle, 0, FALSE,
// DISP_CHANGE_FAILED).
typedef enum {
    W32_REGISTERCLASS,
    W32_UNREGISTERCLASS,
    W32_CHANGEDISPLAYSETTINGS,
    W32_CREATEWINDOW,
    W32_DESTROYWINDOW,
    W32_GETDC,
    W32_RELEASEDC,
    W32_CHOOSEPIXELFORMAT,
    W32_SETPIXELFORMAT,
    W32_WGLCREATECONTEXT,
    W32_WGLMAKECURRENT,
    W32_WGLDELETECONTEXT,
    W32_SWAPBUFFERS,
    W32_CALL_COUNT
} W32_CALL;

// Back to the state at program start: no classes, windows, contexts, queued messages or boxes, cursor
// counter 0, no failures armed, real time, the headless screen size. The headless switch is kept.
void w32_reset(void);

// Runs without a display even when one is there: no FLTK window is made, boxes are recorded only.
void w32_set_headless(int headless);
int w32_is_headless(void);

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
    int answer;         // what MessageBoxA returned
} W32_BOX;
void w32_record_boxes(int on);
void w32_queue_box_answer(int answer);
int w32_box_count(void);
const W32_BOX *w32_box(int index);

// The cursor: the show/hide counter as ShowCursor keeps it, and the virtual pointer used when headless.
int w32_cursor_counter(void);
int w32_cursor_visible(void);
void w32_set_screen_size(int width, int height);  // headless screen size, 1024 by 768 unless set

// The tick counter. Once driven, GetTickCount returns the driven value until w32_use_real_ticks.
void w32_set_ticks(DWORD ms);
void w32_advance_ticks(DWORD ms);
void w32_use_real_ticks(void);

// Puts a message on the queue as if the window had produced it.
void w32_post_message(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// The game window's GL pixels (headless GL contexts only): the last frame presented by SwapBuffers,
// RGBA rows bottom-up. Returns NULL when there is none.
const unsigned char *w32_frame_pixels(int *width, int *height);

#endif
