// What the Win32 layer offers tests and tools beyond the Win32 calls: running without a display, the
// screen it then pretends, the cursor counter, and posting a message as if a window had produced it.
#ifndef QUINDO_WIN32_LAYER_H
#define QUINDO_WIN32_LAYER_H

#include "win32.h"

// Runs without a display even when one is there: no FLTK window is made, boxes are not shown.
void w32_set_headless(int headless);
int w32_is_headless(void);
void w32_set_screen_size(int width, int height);  // headless screen size, 1024 by 768 unless set

// The cursor: the show/hide counter as ShowCursor keeps it.
int w32_cursor_counter(void);
int w32_cursor_visible(void);

// Asks for one line of text in a box, starting from what `answer` holds; returns 0 when cancelled or when no
// box can be shown. Texts are ASCII.
int w32_ask_line(LPCSTR caption, LPCSTR prompt, char *answer, size_t size);

// Puts a message on the queue as if the window had produced it.
void w32_post_message(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

#endif
