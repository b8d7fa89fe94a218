// A headless window of the game's class with the game's menu, made as the game makes its own: an 800 by
// 600 client rectangle centred on the 1024 by 768 headless screen, the frame added round it.
#ifndef QUINDO_TEST_PELIN_IKKUNA_H
#define QUINDO_TEST_PELIN_IKKUNA_H

#include "win32.h"

// NULL when the class or the window cannot be made.
static inline HWND luo_pelin_ikkuna(WNDPROC proseduuri) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proseduuri;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszMenuName = "VALIKKO";
    wc.lpszClassName = "OpenGL";
    if (!RegisterClassA(&wc)) return NULL;
    RECT r = {(1024 - 800) / 2, (768 - 600) / 2, (1024 + 800) / 2, (768 + 600) / 2};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    return CreateWindowExA(0, "OpenGL", "QUINDO", WS_OVERLAPPEDWINDOW, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, NULL, NULL, wc.hInstance, NULL);
}

#endif
