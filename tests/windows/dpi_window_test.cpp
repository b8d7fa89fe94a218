// The game window's size handling on Windows, run under Wine at its default 96 dpi: the size asked for is
// kept, the client size is told again from the message loop once the window is shown, a move to a monitor
// of another scale takes the rectangle Windows suggests and tells the window's own procedure its new size,
// and windows without a caption are left alone.
#include <stdio.h>

#include "tarkistus.h"
#include "win32.h"

static int last_width = -1, last_height = -1;

static LRESULT CALLBACK own_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_SIZE) {
        last_width = LOWORD(lparam);
        last_height = HIWORD(lparam);
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

static HWND make(DWORD style, int x, int y, int width, int height) {
    return CreateWindowExA(0, "dpi_window_test", "dpi", style, x, y, width, height, NULL, NULL,
                           GetModuleHandleA(NULL), NULL);
}

static int same_rect(const RECT &a, const RECT &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static void keeps_the_size_asked_for_at_96_dpi(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    RECT asked = {100, 80, 100 + 400, 80 + 300};
    CHECK(same_rect(r, asked));
}

// The game sets its viewport to the size it asked for after ShowWindow's WM_SIZE; its loop then hears the
// real one.
static void tells_the_client_size_again_from_the_loop(HWND window) {
    ShowWindow(window, SW_SHOW);
    last_width = last_height = -1;
    MSG msg;
    for (DWORD end = GetTickCount() + 1000; last_width < 0 && GetTickCount() < end; Sleep(5)) {
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    RECT client;
    GetClientRect(window, &client);
    CHECK(last_width == client.right && last_height == client.bottom);
}

static void takes_the_rectangle_suggested_for_another_monitor(HWND window) {
    RECT suggested = {40, 30, 40 + 600, 30 + 450}, now, client;
    CHECK(SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(144, 144), (LPARAM)&suggested) == 0);
    GetWindowRect(window, &now);
    CHECK(same_rect(now, suggested));
    GetClientRect(window, &client);
    CHECK(last_width == client.right && last_height == client.bottom);
    CHECK(client.right > 400 - 40);  // the frame takes far less than the 200 pixels added
}

static void leaves_windows_without_a_caption_alone(void) {
    HWND popup = make(WS_POPUP, 0, 0, 320, 240);
    CHECK(popup != NULL);
    CHECK(GetWindowLongPtrA(popup, GWLP_WNDPROC) == (LONG_PTR)own_procedure);
    DestroyWindow(popup);
}

int main(void) {
    WNDCLASSA c = {};
    c.lpfnWndProc = own_procedure;
    c.hInstance = GetModuleHandleA(NULL);
    c.lpszClassName = "dpi_window_test";
    CHECK(RegisterClassA(&c) != 0);
    HWND window = make(WS_OVERLAPPEDWINDOW, 100, 80, 400, 300);
    CHECK(window != NULL);
    if (window) {
        keeps_the_size_asked_for_at_96_dpi(window);
        tells_the_client_size_again_from_the_loop(window);
        takes_the_rectangle_suggested_for_another_monitor(window);
        CHECK(DestroyWindow(window));
    }
    leaves_windows_without_a_caption_alone();
    printf("dpi window: %d failed\n", failures);
    return failures ? 1 : 0;
}
