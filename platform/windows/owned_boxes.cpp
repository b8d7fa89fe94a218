// The game's message boxes on Windows: owned by the game window and shown from their Windows-1252 text.
#include <wchar.h>

#include "win32.h"
#include "win32_text.h"

#undef MessageBoxA

#define DIALOG_CLASS L"#32770"
#define BOX_TEXT_SIZE 4096
#define BOX_CAPTION_SIZE 256

// The thread's shown, enabled top-level window that is not itself a box: the game window while it exists.
static BOOL CALLBACK pick_game_window(HWND window, LPARAM found) {
    WCHAR class_name[16];
    if (!IsWindowVisible(window) || !IsWindowEnabled(window) || GetWindow(window, GW_OWNER)) return TRUE;
    if (GetClassNameW(window, class_name, 16) && wcscmp(class_name, DIALOG_CLASS) == 0) return TRUE;
    *(HWND *)found = window;
    return FALSE;
}

static HWND game_window(void) {
    HWND found = NULL;
    EnumThreadWindows(GetCurrentThreadId(), pick_game_window, (LPARAM)&found);
    return found;
}

// Without an owner, a click on the game window would raise it over the box and leave the box's picture
// on the game's frozen frame; with one, Windows keeps the box on top and the game window disabled.
int WINAPI quindo_message_box(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    WCHAR wide_text[BOX_TEXT_SIZE], wide_caption[BOX_CAPTION_SIZE];
    cp1252_to_wide(text ? text : "", wide_text, BOX_TEXT_SIZE);
    if (caption) cp1252_to_wide(caption, wide_caption, BOX_CAPTION_SIZE);
    return MessageBoxW(owner ? owner : game_window(), wide_text, caption ? wide_caption : NULL, type);
}
