// What the test library's two files share: the recording side's hooks and its reset.
#ifndef QUINDO_WIN32_TESTING_INTERNAL_H
#define QUINDO_WIN32_TESTING_INTERNAL_H

#include "win32_internal.h"
#include "win32_testing.h"

// recording.cpp: boxes, the driven tick counter and the kept frame.
int w32_testing_box_opened(LPCSTR text, LPCSTR caption, UINT type, int can_show);
void w32_testing_box_closed(int answer);
int w32_testing_ticks(DWORD *ms);
void w32_testing_frame(const unsigned char *rgba, int width, int height);
void w32_testing_forget_recordings(void);

#endif
