// The game window's size on a scaled display: the program declares itself DPI-aware in its manifest, so
// Windows no longer stretches (and blurs) it, and its 96-dpi size is scaled here instead.
#include "win32.h"

#undef CreateWindowExA

#define BASE_DPI 96
#define SIZE_TIMER 0x5144                         // the one timer this file sets on the game window
#define OWN_PROCEDURE L"quindo.window_procedure"  // the window's procedure before this file's

// The game sets its GL viewport to the size it asked for once its window is made, after Windows has sent
// the window's first WM_SIZE: the real client size (less the menu bar, and scaled) is told again from the
// game's own message loop, where it comes after that.
static void CALLBACK tell_client_size(HWND window, UINT message, UINT_PTR id, DWORD time) {
    KillTimer(window, id);
    RECT client;
    if (GetClientRect(window, &client))
        SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

typedef HRESULT(WINAPI *DPI_FOR_MONITOR)(HMONITOR monitor, int type, UINT *x, UINT *y);
#define MDT_EFFECTIVE_DPI 0

static int system_dpi(void) {
    HDC screen = GetDC(NULL);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : BASE_DPI;
    if (screen) ReleaseDC(NULL, screen);
    return dpi > 0 ? dpi : BASE_DPI;
}

// The scale of the monitor the window is to appear on, where Windows (8.1 on) tells each monitor's own;
// looked up by name, so that the program still starts on the Windows versions before.
static int monitor_dpi(HMONITOR monitor) {
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    DPI_FOR_MONITOR dpi_for_monitor =
        shcore ? (DPI_FOR_MONITOR)(void (*)(void))GetProcAddress(shcore, "GetDpiForMonitor") : NULL;
    UINT x, y;
    int dpi = dpi_for_monitor && dpi_for_monitor(monitor, MDT_EFFECTIVE_DPI, &x, &y) == S_OK ? (int)y : 0;
    if (shcore) FreeLibrary(shcore);
    return dpi > 0 ? dpi : system_dpi();
}

// The client size scaled by the monitor's dpi/96, but no larger than its work area holds, its shape kept;
// the window stays centred where it was asked for, inside the work area.
static int scaled_rect(DWORD style, DWORD ex_style, RECT *window) {
    RECT frame = {0, 0, 0, 0};
    HMONITOR monitor = MonitorFromRect(window, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info;
    info.cbSize = sizeof info;
    if (!AdjustWindowRectEx(&frame, style, FALSE, ex_style) || !GetMonitorInfoW(monitor, &info)) return 0;
    const RECT work = info.rcWork;
    int dpi = monitor_dpi(monitor);
    int frame_w = frame.right - frame.left, frame_h = frame.bottom - frame.top;
    int client_w = window->right - window->left - frame_w, client_h = window->bottom - window->top - frame_h;
    if (client_w <= 0 || client_h <= 0) return 0;
    double scale = (double)dpi / BASE_DPI;
    double room_w = (double)(work.right - work.left - frame_w) / client_w;
    double room_h = (double)(work.bottom - work.top - frame_h) / client_h;
    if (scale > room_w) scale = room_w;
    if (scale > room_h) scale = room_h;
    if (scale <= 1) return 0;
    int w = (int)(client_w * scale + 0.5) + frame_w, h = (int)(client_h * scale + 0.5) + frame_h;
    int x = (window->left + window->right - w) / 2, y = (window->top + window->bottom - h) / 2;
    if (x + w > work.right) x = work.right - w;
    if (y + h > work.bottom) y = work.bottom - h;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    SetRect(window, x, y, x + w, y + h);
    return 1;
}

// Moved to a monitor of another scale, the window takes the rectangle Windows suggests for it (a
// program aware of each monitor's scale is left to do that itself); all else goes to its own procedure.
static LRESULT CALLBACK follow_monitor_scale(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    WNDPROC own = (WNDPROC)GetPropW(window, OWN_PROCEDURE);
    if (message == WM_DPICHANGED) {
        const RECT *r = (const RECT *)lparam;
        SetWindowPos(window, NULL, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    if (message == WM_NCDESTROY) RemovePropW(window, OWN_PROCEDURE);
    return CallWindowProcA(own, window, message, wparam, lparam);
}

static void watch_monitor_scale(HWND window) {
    LONG_PTR own = GetWindowLongPtrA(window, GWLP_WNDPROC);
    if (SetPropW(window, OWN_PROCEDURE, (HANDLE)own))
        SetWindowLongPtrA(window, GWLP_WNDPROC, (LONG_PTR)follow_monitor_scale);
}

HWND WINAPI quindo_create_window(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y,
                                 int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                                 LPVOID param) {
    RECT r = {x, y, x + width, y + height};
    int framed = !parent && (style & WS_CAPTION) == WS_CAPTION;
    if (framed && x != CW_USEDEFAULT) scaled_rect(style, ex_style, &r);
    HWND window = CreateWindowExA(ex_style, class_name, title, style, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, parent, menu, instance, param);
    if (window && framed) {
        watch_monitor_scale(window);
        SetTimer(window, SIZE_TIMER, USER_TIMER_MINIMUM, tell_client_size);
    }
    return window;
}
