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

// A box the game opens without an owner belongs to the game window, which it keeps below itself and out
// of reach until answered, and its Windows-1252 text is shown as such whatever the system's code page.
int WINAPI quindo_message_box(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
#define MessageBoxA quindo_message_box

// A pixel format the system does not have is told on standard error: the game's box only says that the
// window could not be made.
int WINAPI quindo_choose_pixel_format(HDC dc, const PIXELFORMATDESCRIPTOR *format);
#define ChoosePixelFormat quindo_choose_pixel_format

// The game asks for its window's size in pixels of a 96 dpi display: a top-level window with a caption is
// made as much larger as the display's scale, as far as the screen's work area allows.
HWND WINAPI quindo_create_window(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y,
                                 int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                                 LPVOID param);
#define CreateWindowExA quindo_create_window

#endif
