// Keys that answer a box or a menu stay with it: Windows sends such a key's release to the game window once
// the box or menu has closed, where Space, Enter or Esc would toggle mouse control. The Linux layer keeps
// them in its own box and menu loops; here the thread's message hooks do, behind the game's own calls.
#include <string.h>

#include "win32.h"

#define DIALOG_CLASS "#32770"

static HHOOK filter_hook = NULL, message_hook = NULL;
static unsigned char pressed_in_modal_loop[256];

// Boxes and menus run their own loops, whose messages pass this filter before they are handled.
static LRESULT CALLBACK note_keys_of_modal_loops(int code, WPARAM wparam, LPARAM lparam) {
    const MSG *msg = (const MSG *)lparam;
    if (code >= 0 && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN))
        pressed_in_modal_loop[msg->wParam & 0xFF] = 1;
    return CallNextHookEx(filter_hook, code, wparam, lparam);
}

static int in_a_box(HWND hwnd) {
    char class_name[16];
    HWND root = hwnd ? GetAncestor(hwnd, GA_ROOT) : NULL;
    return root && GetClassNameA(root, class_name, sizeof class_name) &&
           strcmp(class_name, DIALOG_CLASS) == 0;
}

// A box still open gets its key's release (a button answers Space on release); anything else does not.
static LRESULT CALLBACK hold_back_their_releases(int code, WPARAM wparam, LPARAM lparam) {
    MSG *msg = (MSG *)lparam;
    if (code == HC_ACTION && wparam == PM_REMOVE &&
        (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP)) {
        unsigned char key = (unsigned char)(msg->wParam & 0xFF);
        if (pressed_in_modal_loop[key] && !in_a_box(msg->hwnd)) msg->message = WM_NULL;
        pressed_in_modal_loop[key] = 0;
    }
    return CallNextHookEx(message_hook, code, wparam, lparam);
}

// Before WinMain, on the thread that runs the game, its boxes and its menus.
static int install(void) {
    DWORD thread = GetCurrentThreadId();
    filter_hook = SetWindowsHookExA(WH_MSGFILTER, note_keys_of_modal_loops, NULL, thread);
    message_hook = SetWindowsHookExA(WH_GETMESSAGE, hold_back_their_releases, NULL, thread);
    return filter_hook && message_hook;
}

static const int installed = install();
