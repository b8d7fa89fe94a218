// The menu bar of a window, built from the class's menu resource; a chosen item posts WM_COMMAND.
#include "win32_internal.h"
#include "win32_text.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>

#define MENU_LABEL_SIZE 512

static void item_chosen(Fl_Widget *bar, void *id) {
    W32_WINDOW *w = (W32_WINDOW *)bar->user_data();
    if (w) w32_post_input((HWND)w->id, WM_COMMAND, (WPARAM)(uintptr_t)id, 0);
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

Fl_Menu_Bar *w32_make_menu_bar(W32_WINDOW *w, const MENU_RESOURCE *menu, int width) {
    Fl_Menu_Bar *bar = new Fl_Menu_Bar(0, 0, width, W32_MENU_BAR_HEIGHT);
    bar->user_data(w);
    for (int i = 0; i < menu->count; i++) {
        char popup[MENU_LABEL_SIZE], item[MENU_LABEL_SIZE], path[2 * MENU_LABEL_SIZE + 2];
        path_part(menu->items[i].popup, popup, sizeof popup);
        path_part(menu->items[i].text, item, sizeof item);
        snprintf(path, sizeof path, "%s/%s", popup, item);
        bar->add(path, 0, item_chosen, (void *)(uintptr_t)menu->items[i].id, 0);
    }
    return bar;
}
