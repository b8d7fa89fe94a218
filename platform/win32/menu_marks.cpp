// A window's menu as handles and marks: GetMenu, GetSubMenu, CheckMenuItem, CheckMenuRadioItem and
// EnableMenuItem.
#include "win32_internal.h"

#include <string.h>

#define NONE (-1)
#define ITEM_NOT_FOUND ((DWORD)-1)

static int opens_popup(const MENU_RESOURCE *r, int i) {
    for (int j = 0; j < i; j++) {
        if (strcmp(r->items[j].popup, r->items[i].popup) == 0) return 0;
    }
    return 1;
}

static int popup_count(const MENU_RESOURCE *r) {
    int n = 0;
    for (int i = 0; i < r->count; i++) n += opens_popup(r, i);
    return n < W32_MAX_POPUPS ? n : W32_MAX_POPUPS;
}

int w32_popup_of(const MENU_RESOURCE *r, int item) {
    int n = 0;
    for (int i = 0; i < r->count; i++) {
        if (!opens_popup(r, i)) continue;
        if (strcmp(r->items[i].popup, r->items[item].popup) == 0) return n;
        n++;
    }
    return NONE;
}

// The resource index of the item at `position` in popup p, or NONE.
static int item_at(const MENU_RESOURCE *r, int p, int position) {
    for (int i = 0; i < r->count && i < W32_MAX_MENU_ITEMS; i++) {
        if (w32_popup_of(r, i) != p) continue;
        if (position-- == 0) return i;
    }
    return NONE;
}

static int position_of(const MENU_RESOURCE *r, int item) {
    int position = 0;
    for (int i = 0; i < item; i++) position += w32_popup_of(r, i) == w32_popup_of(r, item);
    return position;
}

void w32_init_menu(W32_MENU *menu, const MENU_RESOURCE *resource) {
    memset(menu, 0, sizeof *menu);
    menu->resource = resource;
    if (!resource) return;
    for (int i = 0; i < resource->count && i < W32_MAX_MENU_ITEMS; i++) {
        unsigned int flags = resource->items[i].flags;
        if (flags & MENU_ITEM_CHECKED) menu->item_marks[i] |= W32_MARK_CHECKED;
        if (flags & MENU_ITEM_RADIO) menu->item_marks[i] |= W32_MARK_RADIO;
    }
}

// The window whose menu the handle names, with the popup (NONE for the menu bar itself).
static W32_WINDOW *menu_of_handle(HMENU handle, int *popup) {
    for (int i = 0; i < W32_MAX_WINDOWS; i++) {
        W32_WINDOW *w = w32_window_at(i);
        if (!w || !w->menu.resource) continue;
        uintptr_t at = (uintptr_t)handle - w->id;
        if ((uintptr_t)handle < w->id || at < W32_MENU_BAR_HANDLE) continue;
        *popup = (int)(at - W32_MENU_BAR_HANDLE) - 1;
        if (*popup < popup_count(w->menu.resource)) return w;
    }
    return NULL;
}

// Where an item is: in popup_marks (a title of the menu bar) or item_marks. Separators are found by
// position only, since their id 0 names no command.
static unsigned char *find_mark(W32_WINDOW *w, int popup, UINT item, UINT flags) {
    const MENU_RESOURCE *r = w->menu.resource;
    if (flags & MF_BYPOSITION) {
        if (popup == NONE) return item < (UINT)popup_count(r) ? &w->menu.popup_marks[item] : NULL;
        int i = item_at(r, popup, (int)item);
        return i == NONE ? NULL : &w->menu.item_marks[i];
    }
    for (int i = 0; i < r->count && i < W32_MAX_MENU_ITEMS; i++) {
        if (r->items[i].flags & MENU_ITEM_SEPARATOR || r->items[i].id != item) continue;
        if (popup == NONE || w32_popup_of(r, i) == popup) return &w->menu.item_marks[i];
    }
    return NULL;
}

static void marks_changed(W32_WINDOW *w) {
    if (w->fl) w32_fl_menu_marks(w->fl, &w->menu);
}

HMENU WINAPI GetMenu(HWND hwnd) {
    w32_log("GetMenu");
    W32_WINDOW *w = w32_window_from_handle(hwnd);
    if (!w || !w->menu.resource) return NULL;
    return (HMENU)(w->id + W32_MENU_BAR_HANDLE);
}

// Only the menu bar's items open popups; a popup's own items are commands.
HMENU WINAPI GetSubMenu(HMENU menu, int position) {
    w32_log("GetSubMenu");
    int popup;
    W32_WINDOW *w = menu_of_handle(menu, &popup);
    if (!w || popup != NONE || position < 0 || position >= popup_count(w->menu.resource)) return NULL;
    return (HMENU)(w->id + W32_MENU_BAR_HANDLE + 1 + position);
}

// Returns the item's mark before, MF_CHECKED or MF_UNCHECKED, or (DWORD)-1 when there is no such item.
// By command the popups of a menu bar are searched too.
DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check) {
    w32_log("CheckMenuItem");
    int popup;
    W32_WINDOW *w = menu_of_handle(menu, &popup);
    unsigned char *mark = w ? find_mark(w, popup, item, check) : NULL;
    if (!mark) return ITEM_NOT_FOUND;
    DWORD before = (*mark & W32_MARK_CHECKED) ? MF_CHECKED : MF_UNCHECKED;
    if (check & MF_CHECKED) {
        *mark |= W32_MARK_CHECKED;
    } else {
        *mark &= (unsigned char)~W32_MARK_CHECKED;
    }
    marks_changed(w);
    return before;
}

// The run from `first` to `last` lies in one popup; `check` is marked as a radio item there and every
// other item of the run loses its mark. FALSE when the run or `check` is not found in it.
BOOL WINAPI CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    w32_log("CheckMenuRadioItem");
    int popup;
    W32_WINDOW *w = menu_of_handle(menu, &popup);
    if (!w) return FALSE;
    const MENU_RESOURCE *r = w->menu.resource;
    unsigned char *from = find_mark(w, popup, first, flags);
    unsigned char *to = find_mark(w, popup, last, flags);
    unsigned char *chosen = find_mark(w, popup, check, flags);
    unsigned char *items = w->menu.item_marks;
    if (!from || !to || !chosen || from < items || from >= items + W32_MAX_MENU_ITEMS) return FALSE;
    int a = (int)(from - items), b = (int)(to - items), c = (int)(chosen - items);
    int p = w32_popup_of(r, a);
    if (w32_popup_of(r, b) != p || w32_popup_of(r, c) != p) return FALSE;
    int pa = position_of(r, a), pb = position_of(r, b), pc = position_of(r, c);
    if (pc < pa || pc > pb) return FALSE;
    for (int pos = pa; pos <= pb; pos++) items[item_at(r, p, pos)] &= (unsigned char)~W32_MARK_CHECKED;
    items[c] |= W32_MARK_CHECKED | W32_MARK_RADIO;
    marks_changed(w);
    return TRUE;
}

// Returns the item's state before, MF_ENABLED or MF_GRAYED, or -1 when there is no such item. Disabled
// and greyed are one state here, since the game never shows an item disabled but not greyed.
BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    w32_log("EnableMenuItem");
    int popup;
    W32_WINDOW *w = menu_of_handle(menu, &popup);
    unsigned char *mark = w ? find_mark(w, popup, item, enable) : NULL;
    if (!mark) return -1;
    BOOL before = (*mark & W32_MARK_GRAYED) ? MF_GRAYED : MF_ENABLED;
    if (enable & (MF_GRAYED | MF_DISABLED)) {
        *mark |= W32_MARK_GRAYED;
    } else {
        *mark &= (unsigned char)~W32_MARK_GRAYED;
    }
    marks_changed(w);
    return before;
}
