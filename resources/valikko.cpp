// The menu "VALIKKO": the popups "Game" and "Help" with their command ids.
#include "resources.h"

#include <stddef.h>
#include <strings.h>

static const MENU_ITEM_RESOURCE valikko_items[] = {
    {"Game", "2 Players", IDM_2_PLAYERS},
    {"Game", "3 Players", IDM_3_PLAYERS},
    {"Game", "4 Players", IDM_4_PLAYERS},
    {"Game", "Exit", IDM_EXIT},
    {"Help", "How to play", IDM_HOW_TO_PLAY},
    {"Help", "About", IDM_ABOUT},
};

static const MENU_RESOURCE valikko = {
    "VALIKKO", valikko_items, (int)(sizeof valikko_items / sizeof valikko_items[0])};

// Resource names are matched without regard to case, as Windows matches them.
const MENU_RESOURCE *find_menu_resource(const char *name) {
    if (!name) return NULL;
    return strcasecmp(name, valikko.name) == 0 ? &valikko : NULL;
}
