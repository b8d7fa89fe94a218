// The game's platform header in the Windows build: the system's own Win32, GDI and WGL declarations.
#ifndef QUINDO_WIN32_H
#define QUINDO_WIN32_H

// The game's names must not meet windows.h's min/max macros or the RPC headers' "small".
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <stddef.h>
#include <windows.h>

// The game's PeekMessageA is the Linux layer's in one respect: an empty queue waits up to a millisecond
// for input before it answers, so that a loop polling for its next tick sleeps between passes.
BOOL WINAPI quindo_peek_message(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove);
#define PeekMessageA quindo_peek_message

// The folder of this user's settings with a separator at its end (%APPDATA%\QUINDO\), made when
// missing; 0 when there is none.
int quindo_settings_folder(char *folder, size_t size);

#endif
