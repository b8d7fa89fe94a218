// Test hook of the Windows build: with QUINDO_BOX_LOG naming a file, every message box that is shown
// appends its caption and text there, as the box itself holds them. The game never asks for it; without
// the variable nothing is hooked.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "win32.h"

#define DIALOG_CLASS "#32770"
#define BOX_TEXT_ID 0xFFFF  // the static control that holds a message box's text

static HHOOK hook = NULL;
static const char *log_path = NULL;
static HWND last_logged = NULL;  // a box is activated again whenever it gets the focus back

// One record: "[caption]" on a line of its own, then the text as shown, then a line break.
static void log_box(HWND box) {
    char class_name[16], caption[256], text[4096];
    if (box == last_logged || !GetClassNameA(box, class_name, sizeof class_name)) return;
    if (strcmp(class_name, DIALOG_CLASS) != 0) return;
    GetWindowTextA(box, caption, sizeof caption);
    if (!GetDlgItemTextA(box, BOX_TEXT_ID, text, sizeof text)) text[0] = 0;
    FILE *f = fopen(log_path, "ab");
    if (!f) return;
    fprintf(f, "[%s]\n%s\n", caption, text);
    fclose(f);
    last_logged = box;
}

static LRESULT CALLBACK watch_boxes(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_ACTIVATE) log_box((HWND)wparam);
    return CallNextHookEx(hook, code, wparam, lparam);
}

// Before WinMain, on the thread that shows every box.
static int install(void) {
    log_path = getenv("QUINDO_BOX_LOG");
    if (log_path && *log_path) hook = SetWindowsHookExA(WH_CBT, watch_boxes, NULL, GetCurrentThreadId());
    return hook != NULL;
}

static const int installed = install();
