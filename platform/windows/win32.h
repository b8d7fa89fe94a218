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
#include <windows.h>

#endif
