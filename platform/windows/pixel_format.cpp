// ChoosePixelFormat of the Windows build, which names OpenGL when the system has no format for the game.
#include "win32.h"
#include "win32_text.h"

#undef ChoosePixelFormat

int WINAPI quindo_choose_pixel_format(HDC dc, const PIXELFORMATDESCRIPTOR *format) {
    int chosen = ChoosePixelFormat(dc, format);
    if (!chosen) {
        char reason[512];
        system_error_text(GetLastError(), reason, sizeof reason);
        w32_report(
            "OpenGL has no suitable pixel format for the window (double-buffered RGBA, %d-bit colour, "
            "%d-bit depth): %s",
            format->cColorBits, format->cDepthBits, reason);
    }
    return chosen;
}
