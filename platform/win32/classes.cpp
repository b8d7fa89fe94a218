// Window classes, the module handle and the icon and cursor handles a class refers to.
#include "win32_internal.h"

#include <resources.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

// Keeps registered window classes in a fixed table and builds its handles from plain numbers
// instead of pointers. Registration fills a free slot and returns an atom made from the slot
// index, so a later lookup can take either that atom or the class name with its instance. Icon
// handles work the same way: LoadIconA adds the resource number to a base, and w32_icon_of
// subtracts it again to find the resource.
#define ATOM_BASE 0xC000

static W32_CLASS classes[W32_MAX_CLASSES];

// A value with nothing above its low 16 bits is a number, so it must be ruled out before the
// pointer is read as text. NULL passes as a number too.
static int is_int_resource(LPCSTR name) {
    return ((uintptr_t)name >> 16) == 0;
}

static int find_class(LPCSTR name, HINSTANCE instance) {
    if (!name) return -1;
    if (is_int_resource(name)) {  // an atom from RegisterClassA
        // Atom 0xC002 gives slot 2; a number below ATOM_BASE gives a negative slot and is refused.
        // The instance is not compared on this path.
        int slot = (int)(uintptr_t)name - ATOM_BASE;
        return (slot >= 0 && slot < W32_MAX_CLASSES && classes[slot].used) ? slot : -1;
    }
    for (int i = 0; i < W32_MAX_CLASSES; i++) {
        // Class names are matched without regard to case, as Windows does.
        if (classes[i].used && classes[i].instance == instance && strcasecmp(classes[i].name, name) == 0) {
            return i;
        }
    }
    return -1;
}

W32_CLASS *w32_class_at(int index) {
    if (index < 0 || index >= W32_MAX_CLASSES || !classes[index].used) return NULL;
    return &classes[index];
}

static int free_class_slot(void) {
    for (int i = 0; i < W32_MAX_CLASSES; i++) {
        if (!classes[i].used) return i;
    }
    return -1;
}

// Strictly less, to leave room for the terminating zero: a name cut short on copying would no
// longer match its own lookup.
static int fits(LPCSTR text) {
    return strlen(text) < W32_NAME_SIZE;
}

ATOM WINAPI RegisterClassA(const WNDCLASSA *wc) {
    if (w32_call_fails(W32_REGISTERCLASS, "RegisterClassA")) return 0;
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || is_int_resource(wc->lpszClassName)) return 0;
    if (!fits(wc->lpszClassName) || wc->lpszClassName[0] == 0) return 0;
    if (wc->lpszMenuName && !is_int_resource(wc->lpszMenuName) && !fits(wc->lpszMenuName)) return 0;
    // The same name under another instance is a different class and may be registered.
    if (find_class(wc->lpszClassName, wc->hInstance) >= 0) return 0;  // already registered
    int slot = free_class_slot();
    if (slot < 0) return 0;
    W32_CLASS *c = &classes[slot];
    // The slot may have held an earlier class, and the menu fields below are written only for a
    // menu given as text.
    memset(c, 0, sizeof *c);
    c->used = 1;
    snprintf(c->name, sizeof c->name, "%s", wc->lpszClassName);
    c->instance = wc->hInstance;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    if (wc->lpszMenuName && !is_int_resource(wc->lpszMenuName)) {
        c->menu_is_name = 1;
        snprintf(c->menu, sizeof c->menu, "%s", wc->lpszMenuName);
    }
    return (ATOM)(ATOM_BASE + slot);
}

// A class whose windows still exist stays registered.
BOOL WINAPI UnregisterClassA(LPCSTR class_name, HINSTANCE instance) {
    if (w32_call_fails(W32_UNREGISTERCLASS, "UnregisterClassA")) return FALSE;
    int index = find_class(class_name, instance);
    if (index < 0 || w32_class_in_use(index)) return FALSE;
    // Clearing the flag is enough, since lookups test it and RegisterClassA wipes the slot before
    // reuse.
    classes[index].used = 0;
    return TRUE;
}

// Used by CreateWindowExA: the class of that name, or -1.
int w32_find_class(LPCSTR name, HINSTANCE instance) {
    return find_class(name, instance);
}

void w32_reset_classes(void) {
    memset(classes, 0, sizeof classes);
}

HINSTANCE WINAPI GetModuleHandleA(LPCSTR module_name) {
    w32_log("GetModuleHandleA");
    return module_name ? NULL : W32_MODULE_HANDLE;
}

// Stock icons come from no module; the program's own come from its module by number.
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    w32_log("LoadIconA");
    if (!name || !is_int_resource(name)) return NULL;
    int id = (int)(uintptr_t)name;
    if (!instance) return (id == (int)(uintptr_t)IDI_APPLICATION) ? (HICON)(uintptr_t)W32_STOCK_BASE : NULL;
    if (instance != W32_MODULE_HANDLE || !find_icon_resource(id)) return NULL;
    return (HICON)(uintptr_t)(W32_ICON_BASE + id);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    w32_log("LoadCursorA");
    if (instance || name != IDC_ARROW) return NULL;
    return (HCURSOR)(uintptr_t)W32_STOCK_BASE;
}

const ICON_RESOURCE *w32_icon_of(HICON icon) {
    uintptr_t value = (uintptr_t)icon;
    // Both bounds are excluded: the base itself would mean resource 0, and stock handles start at
    // W32_STOCK_BASE and have no resource here.
    if (value <= W32_ICON_BASE || value >= W32_STOCK_BASE) return NULL;
    return find_icon_resource((int)(value - W32_ICON_BASE));
}
