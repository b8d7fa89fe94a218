// Every message box also goes to standard error as one UTF-8 line, "quindo: caption: text", read back from
// the box as Windows shows it: a box may go unseen, and the Linux layer reports its boxes the same way.
#include <wchar.h>

#include "win32.h"
#include "win32_text.h"

#define DIALOG_CLASS L"#32770"
#define BOX_TEXT_ID 0xFFFF  // the static control that holds a message box's text

static HHOOK hook = NULL;
static HWND last_reported = NULL;  // a box is activated again whenever it gets the focus back

static void report_box(HWND box) {
    WCHAR class_name[16], caption[256], text[4096];
    if (box == last_reported || !GetClassNameW(box, class_name, 16)) return;
    if (wcscmp(class_name, DIALOG_CLASS) != 0) return;
    if (!GetWindowTextW(box, caption, 256)) caption[0] = 0;
    if (!GetDlgItemTextW(box, BOX_TEXT_ID, text, 4096)) text[0] = 0;
    static char caption_utf8[1024], text_utf8[16384];
    wide_to_utf8(caption, caption_utf8, sizeof caption_utf8);
    wide_to_utf8(text, text_utf8, sizeof text_utf8);
    w32_report("%s: %s", caption_utf8, text_utf8);
    last_reported = box;
}

static LRESULT CALLBACK watch_boxes(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_ACTIVATE) report_box((HWND)wparam);
    return CallNextHookEx(hook, code, wparam, lparam);
}

// Before WinMain, on the thread that shows every box.
static int install(void) {
    hook = SetWindowsHookExW(WH_CBT, watch_boxes, NULL, GetCurrentThreadId());
    return hook != NULL;
}

static const int installed = install();
