// The menu "VALIKKO": the popups "Game", "Players" and "Help" with their command ids and marks.
#include "resources.h"

#include <stddef.h>
#include <strings.h>

static const MENU_ITEM_RESOURCE valikko_items[] = {
    {"Game", "2 Players", IDM_2_PLAYERS, 0},
    {"Game", "3 Players", IDM_3_PLAYERS, 0},
    {"Game", "4 Players", IDM_4_PLAYERS, 0},
    {"Game", "Exit", IDM_EXIT, 0},
    {"Players", "Computer plays seat 1", IDM_COMPUTER_SEAT_1, MENU_ITEM_CHECK},
    {"Players", "Computer plays seat 2", IDM_COMPUTER_SEAT_2, MENU_ITEM_CHECK},
    {"Players", "Computer plays seat 3", IDM_COMPUTER_SEAT_3, MENU_ITEM_CHECK},
    {"Players", "Computer plays seat 4", IDM_COMPUTER_SEAT_4, MENU_ITEM_CHECK},
    {"Players", "", 0, MENU_ITEM_SEPARATOR},
    {"Players", "Easy", IDM_EASY, MENU_ITEM_RADIO},
    {"Players", "Medium", IDM_MEDIUM, MENU_ITEM_RADIO | MENU_ITEM_CHECKED},
    {"Players", "Hard", IDM_HARD, MENU_ITEM_RADIO},
    {"Help", "How to play", IDM_HOW_TO_PLAY, 0},
    {"Help", "About", IDM_ABOUT, 0},
};

static const MENU_RESOURCE valikko = {
    "VALIKKO", valikko_items, (int)(sizeof valikko_items / sizeof valikko_items[0])};

// Resource names are matched without regard to case, as Windows matches them.
const MENU_RESOURCE *find_menu_resource(const char *name) {
    if (!name) return NULL;
    return strcasecmp(name, valikko.name) == 0 ? &valikko : NULL;
}
