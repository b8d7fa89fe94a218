// The menu bar of a window, built from the class's menu resource; a chosen item posts WM_COMMAND.
#include "win32_internal.h"
#include "win32_text.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>

#define MENU_LABEL_SIZE 512

// FLTK flips a toggle or radio item itself before the callback; on Windows only the program marks
// items, so the layer's marks are put back first.
static void item_chosen(Fl_Widget *bar, void *id) {
    W32_WINDOW *w = (W32_WINDOW *)bar->user_data();
    if (!w) return;
    w32_show_menu_marks((Fl_Menu_Bar *)bar, &w->menu);
    w32_post_input((HWND)w->id, WM_COMMAND, (WPARAM)(uintptr_t)id, 0);
}

// A resource text shown as it stands: FLTK's menu paths give '/', '\\', '&', '@' and a leading '_' meanings.
static void path_part(const char *text, char *out, size_t size) {
    char utf8[MENU_LABEL_SIZE];
    cp1252_to_utf8(text, utf8, sizeof utf8);
    size_t used = 0;
    for (const char *p = utf8; *p && used + 3 < size; p++) {
        if (*p == '/' || *p == '\\' || (*p == '_' && p == utf8)) out[used++] = '\\';
        if (*p == '&' || *p == '@') out[used++] = *p;
        out[used++] = *p;
    }
    out[used] = 0;
}

// FLTK draws a separator as a line under the item before it, so a separator is no item of its own.
Fl_Menu_Bar *w32_make_menu_bar(W32_WINDOW *w, int width) {
    const MENU_RESOURCE *menu = w->menu.resource;
    Fl_Menu_Bar *bar = new Fl_Menu_Bar(0, 0, width, W32_MENU_BAR_HEIGHT);
    bar->user_data(w);
    int last = -1;
    for (int i = 0; i < menu->count; i++) {
        const MENU_ITEM_RESOURCE *item = &menu->items[i];
        if (item->flags & MENU_ITEM_SEPARATOR) {
            if (last >= 0 && w32_popup_of(menu, i) == w32_popup_of(menu, i - 1))
                bar->mode(last, bar->mode(last) | FL_MENU_DIVIDER);
            continue;
        }
        char popup[MENU_LABEL_SIZE], text[MENU_LABEL_SIZE], path[2 * MENU_LABEL_SIZE + 2];
        path_part(item->popup, popup, sizeof popup);
        path_part(item->text, text, sizeof text);
        snprintf(path, sizeof path, "%s/%s", popup, text);
        last = bar->add(path, 0, item_chosen, (void *)(uintptr_t)item->id, 0);
    }
    w32_show_menu_marks(bar, &w->menu);
    return bar;
}

// Plain commands show no box until they are checked; check items and radio items always show theirs.
static int mark_flags(const MENU_ITEM_RESOURCE *item, unsigned char mark) {
    int flags = (mark & W32_MARK_GRAYED) ? FL_MENU_INACTIVE : 0;
    if (mark & W32_MARK_RADIO) {
        flags |= FL_MENU_RADIO;
    } else if ((item->flags & MENU_ITEM_CHECK) || (mark & W32_MARK_CHECKED)) {
        flags |= FL_MENU_TOGGLE;
    }
    if (mark & W32_MARK_CHECKED) flags |= FL_MENU_VALUE;
    return flags;
}

void w32_show_menu_marks(Fl_Menu_Bar *bar, const W32_MENU *menu) {
    const int kinds = FL_MENU_TOGGLE | FL_MENU_RADIO | FL_MENU_VALUE | FL_MENU_INACTIVE;
    for (int i = 0; i < menu->resource->count && i < W32_MAX_MENU_ITEMS; i++) {
        const MENU_ITEM_RESOURCE *item = &menu->resource->items[i];
        if (item->flags & MENU_ITEM_SEPARATOR) continue;
        for (int n = 0; n < bar->size(); n++) {
            const Fl_Menu_Item *fl = &bar->menu()[n];
            if (!fl->label() || fl->submenu() || fl->user_data() != (void *)(uintptr_t)item->id) continue;
            bar->mode(n, (bar->mode(n) & ~kinds) | mark_flags(item, menu->item_marks[i]));
        }
    }
    bar->redraw();
}
