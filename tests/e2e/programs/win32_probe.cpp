// A small program on the Win32 layer alone, for end-to-end tests: prints every message its window gets.
//
//   win32_probe                 opens the window and runs until closed; one line per event on stdout
//   win32_probe --close WINDOW  asks an X window to close, as a window manager's close box does
//
// Keys released in the window run checks: O and Y show message boxes, C moves the cursor, H hides it, D
// greys the item of seat 4.
// The Players items mark themselves as a program does: the seats as check items, the strengths as radio
// items.
#include "resources.h"
#include "sulkupyynto.h"
#include "win32.h"

#include <GL/gl.h>
#include <X11/Xlib.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Least time in milliseconds between two pictures; run() draws only when no message waits, so a
// busy queue stretches it.
#define FRAME_MS 34

static HWND window;
static HDC dc;
static HGLRC context;
static int done;

typedef struct {
    UINT msg;
    const char *name;
} MESSAGE_NAME;

// Only the messages listed here are printed. Others go through probe_proc without a line, so a
// test that waits for a new message needs it added.
static const MESSAGE_NAME message_names[] = {
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_SIZE, "WM_SIZE"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
    {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
    {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
    {WM_MBUTTONUP, "WM_MBUTTONUP"},
    {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
    {WM_TIMER, "WM_TIMER"},
};

static void say(const char *format, ...) __attribute__((format(printf, 1, 2)));

// The flush matters when stdout is a pipe: the C library would hold the lines back in a block, and
// a waiting reader would not see them in time.
static void say(const char *format, ...) {
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    putchar('\n');
    fflush(stdout);
}

static const char *message_name(UINT msg) {
    for (const MESSAGE_NAME &m : message_names) {
        if (m.msg == msg) return m.name;
    }
    return NULL;
}

// T and K must use the same id, or the kill would not find the timer. It has no callback, so its
// ticks arrive in probe_proc as WM_TIMER.
#define PROBE_TIMER 7

static void show_box(UINT flags) {
    int answer = MessageBoxA(NULL, "Luotaimen kysymys: p\xE4\xE4tet\xE4\xE4nk\xF6?", "Kysymys", flags);
    say("BOX %d", answer);
}

static void move_cursor(void) {
    BOOL set = SetCursorPos(123, 45);
    // Starts off the screen, so that a failed query cannot look like a real position.
    POINT p = {-1, -1};
    BOOL got = GetCursorPos(&p);
    say("CURSOR %d %d %ld %ld", set, got, (long)p.x, (long)p.y);
}

// Letter keys have their upper-case ASCII code as virtual key, so these match with or without
// Shift. ShowCursor returns a display count, not a flag: each H lowers it by one and each S raises
// it.
static void key_released(WPARAM key) {
    if (key == 'O') show_box(MB_OK | MB_ICONINFORMATION);
    if (key == 'Y') show_box(MB_YESNO | MB_ICONQUESTION);
    if (key == 'C') move_cursor();
    if (key == 'H') say("SHOWCURSOR %d", ShowCursor(FALSE));
    if (key == 'S') say("SHOWCURSOR %d", ShowCursor(TRUE));
    if (key == 'D')
        say("GRAYED %d", EnableMenuItem(GetMenu(window), IDM_COMPUTER_SEAT_4, MF_BYCOMMAND | MF_GRAYED));
    if (key == 'T') say("TIMER SET %lu", (unsigned long)SetTimer(window, PROBE_TIMER, 50, NULL));
    if (key == 'K') say("TIMER KILLED %d", KillTimer(window, PROBE_TIMER));
}

// Seats toggle by command through the menu bar; strengths go by position in the Players popup.
static void mark_item(HWND hwnd, UINT id) {
    HMENU bar = GetMenu(hwnd);
    if (id >= IDM_COMPUTER_SEAT_1 && id <= IDM_COMPUTER_SEAT_4) {
        // The call returns the state before it, so checking first both reads and sets. An
        // unchecked seat is done after this line; one already checked is cleared by the next. The
        // printed value is the old state.
        DWORD before = CheckMenuItem(bar, id, MF_BYCOMMAND | MF_CHECKED);
        if (before == MF_CHECKED) CheckMenuItem(bar, id, MF_BYCOMMAND | MF_UNCHECKED);
        say("CHECK %u %lu", id, (unsigned long)before);
    } else if (id >= IDM_EASY && id <= IDM_HARD) {
        // Positions count from 0: seats 0 to 3, separator 4, strengths 5 to 7. With consecutive
        // ids, IDM_EASY + 2 marks position 7. Adding an item above them shifts this number.
        UINT first = 5;  // Easy, after the four seats and the separator
        BOOL done_ok =
            CheckMenuRadioItem(GetSubMenu(bar, 1), first, first + 2, first + id - IDM_EASY, MF_BYPOSITION);
        say("RADIO %u %d", id, done_ok);
    }
}

static LRESULT CALLBACK probe_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    const char *name = message_name(msg);
    if (name) {
        // Printed before the message is handled, so lines that a handler prints follow it. The
        // words are unsigned: a mouse x of -1 shows as 65535.
        say("%s %lu %u %u", name, (unsigned long)wparam, (unsigned)LOWORD(lparam), (unsigned)HIWORD(lparam));
    }
    switch (msg) {
    // Returning here keeps the default handling from destroying the window; close_down does that
    // after the loop. The 3 travels in WM_QUIT to the exit code, apart from the 1 of a failed
    // start.
    case WM_CLOSE: PostQuitMessage(3); return 0;
    case WM_KEYUP: key_released(wparam); return 0;
    case WM_COMMAND:
        if (wparam == IDM_EXIT) done = 1;
        mark_item(hwnd, (UINT)wparam);
        return 0;
    default: return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

// clang-format off
static const PIXELFORMATDESCRIPTOR pfd = {
    40, 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 16, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 16, 0, 0, PFD_MAIN_PLANE, 0, 0, 0, 0};
// clang-format on

static int open_window(void) {
    HINSTANCE instance = GetModuleHandleA(NULL);
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    wc.lpfnWndProc = probe_proc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_QUINDO));
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.lpszMenuName = "VALIKKO";
    wc.lpszClassName = "OpenGL";
    if (!RegisterClassA(&wc)) return 0;
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    say("SCREEN %d %d", sw, sh);
    // A 640 by 480 area in the middle of the screen: 1024 by 768 gives 192, 144, 832, 624. The
    // next call widens it by the frame.
    RECT r = {sw / 2 - 320, sh / 2 - 240, sw / 2 + 320, sh / 2 + 240};
    DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    AdjustWindowRectEx(&r, style, FALSE, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
    // WM_CREATE reaches probe_proc inside this call, while the global `window` is still NULL.
    window = CreateWindowExA(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, "OpenGL", "QUINDO luotain \xE4\xF6", style,
                             r.left, r.top, r.right - r.left, r.bottom - r.top, NULL, NULL, instance, NULL);
    if (!window) return 0;
    dc = GetDC(window);
    int format = ChoosePixelFormat(dc, &pfd);
    say("FORMAT %d", format);
    if (!format || !SetPixelFormat(dc, format, &pfd)) return 0;
    // The pixel format must be set before the context is made, and the GL queries below need the
    // context current.
    context = wglCreateContext(dc);
    if (!context || !wglMakeCurrent(dc, context)) return 0;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    say("GL_VERSION %s", (const char *)glGetString(GL_VERSION));
    say("GL_DEPTH_BITS %d", depth);
    return 1;
}

static void draw_frame(DWORD now) {
    // The remainder is taken before the conversion to float, which keeps it exact. At 4500 ms the
    // phase is 0.5 and the green 0.55.
    float phase = (float)(now % 3000) / 3000.0f;
    glClearColor(0.2f, 0.45f + 0.2f * phase, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SwapBuffers(dc);
}

static int run(void) {
    MSG msg = {};
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x12 is 34,
    // and a frame is due.
    DWORD last = GetTickCount();
    say("READY");
    while (!done) {
        if (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                done = 1;
            } else {
                // Makes the WM_CHAR messages out of key presses; without it none would be printed.
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        } else if (GetTickCount() - last >= FRAME_MS) {
            last = GetTickCount();
            draw_frame(last);
        }
    }
    say("QUIT %d", (int)msg.wParam);
    return (int)msg.wParam;
}

static void close_down(void) {
    // Taken down in reverse order: the context is released before its deletion, and the class can
    // go only once its window has. DestroyWindow still prints WM_DESTROY, after the QUIT line.
    wglMakeCurrent(NULL, NULL);
    wglDeleteContext(context);
    ReleaseDC(window, dc);
    DestroyWindow(window);
    UnregisterClassA("OpenGL", GetModuleHandleA(NULL));
}

// What a window manager sends when its close box is pressed.
static int send_close(const char *window_id) {
    Display *d = XOpenDisplay(NULL);
    if (!d) return 1;
    // Base 0 takes the id in decimal or in hex with 0x, so 0x1a and 26 name the same window.
    int sent = laheta_sulkupyynto(d, (Window)strtoul(window_id, NULL, 0));
    XCloseDisplay(d);
    return sent ? 0 : 1;
}

int main(int argc, char **argv) {
    if (argc == 3 && strcmp(argv[1], "--close") == 0) return send_close(argv[2]);
    if (!open_window()) {
        say("FAILED");
        return 1;
    }
    int code = run();
    close_down();
    return code;
}
