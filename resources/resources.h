// The program's resources: the menu "VALIKKO" with its command ids, and icon 1.
// Also read by windres for the Windows resource script, which sees only the macros.
#ifndef QUINDO_RESOURCES_H
#define QUINDO_RESOURCES_H

#define IDM_2_PLAYERS 101
#define IDM_3_PLAYERS 102
#define IDM_4_PLAYERS 103
#define IDM_EXIT 104
#define IDM_HOST_GAME 105  // the network game's items
#define IDM_JOIN_GAME 106
#define IDM_HOW_TO_PLAY 201
#define IDM_ABOUT 202
#define IDM_CONTROLS 203
#define IDM_COMPUTER_SEAT_1 301  // 301 to 304: "Computer plays seat 1" to "... seat 4"
#define IDM_COMPUTER_SEAT_2 302
#define IDM_COMPUTER_SEAT_3 303
#define IDM_COMPUTER_SEAT_4 304
#define IDM_EASY 311
#define IDM_MEDIUM 312
#define IDM_HARD 313
#define IDM_AIM_GUIDE 401  // the options beyond the design's own menus
#define IDM_OVERVIEW 402
#define IDM_PAUSE 403
#define IDM_SOUND 404
#define IDM_FULL_SCREEN 405

#define IDI_QUINDO 1

// How an item looks. The bits are Windows' own (MFT_SEPARATOR, MFT_RADIOCHECK, MFS_CHECKED), so that the
// resource script passes them on as the item's type and state; a check item is a plain item there.
#define MENU_ITEM_SEPARATOR 0x800  // a line, with no text and id 0
#define MENU_ITEM_CHECK 0x1        // takes a check mark on its own
#define MENU_ITEM_RADIO 0x200      // one of a run of items of which one is marked
#define MENU_ITEM_CHECKED 0x8      // marked when the menu is made

// The menu "VALIKKO", written once for both builds: resources/valikko.cpp makes the Linux layer's table
// of it and resources/quindo.rc the Windows menu template. POPUP(text, ITEMS) gets each popup in order,
// and ITEMS(ITEM, popup) calls ITEM(popup, text, id, flags) for each of its items in order.
#define VALIKKO_GAME(ITEM, P)                                                \
    ITEM(P, "2 Players", IDM_2_PLAYERS, MENU_ITEM_RADIO)                     \
    ITEM(P, "3 Players", IDM_3_PLAYERS, MENU_ITEM_RADIO | MENU_ITEM_CHECKED) \
    ITEM(P, "4 Players", IDM_4_PLAYERS, MENU_ITEM_RADIO)                     \
    ITEM(P, "Host network game", IDM_HOST_GAME, 0)                           \
    ITEM(P, "Join network game...", IDM_JOIN_GAME, 0)                        \
    ITEM(P, "Exit", IDM_EXIT, 0)
#define VALIKKO_PLAYERS(ITEM, P)                                           \
    ITEM(P, "Computer plays seat 1", IDM_COMPUTER_SEAT_1, MENU_ITEM_CHECK) \
    ITEM(P, "Computer plays seat 2", IDM_COMPUTER_SEAT_2, MENU_ITEM_CHECK) \
    ITEM(P, "Computer plays seat 3", IDM_COMPUTER_SEAT_3, MENU_ITEM_CHECK) \
    ITEM(P, "Computer plays seat 4", IDM_COMPUTER_SEAT_4, MENU_ITEM_CHECK) \
    ITEM(P, "", 0, MENU_ITEM_SEPARATOR)                                    \
    ITEM(P, "Easy", IDM_EASY, MENU_ITEM_RADIO)                             \
    ITEM(P, "Medium", IDM_MEDIUM, MENU_ITEM_RADIO | MENU_ITEM_CHECKED)     \
    ITEM(P, "Hard", IDM_HARD, MENU_ITEM_RADIO)
// Every option beyond the design sits here, once; each also has its key (G, Tab, P, M, F11).
#define VALIKKO_OPTIONS(ITEM, P)                                             \
    ITEM(P, "Aim guide", IDM_AIM_GUIDE, MENU_ITEM_CHECK | MENU_ITEM_CHECKED) \
    ITEM(P, "Overview", IDM_OVERVIEW, MENU_ITEM_CHECK)                       \
    ITEM(P, "", 0, MENU_ITEM_SEPARATOR)                                      \
    ITEM(P, "Pause", IDM_PAUSE, MENU_ITEM_CHECK)                             \
    ITEM(P, "Sound", IDM_SOUND, MENU_ITEM_CHECK | MENU_ITEM_CHECKED)         \
    ITEM(P, "Full screen", IDM_FULL_SCREEN, MENU_ITEM_CHECK)
#define VALIKKO_HELP(ITEM, P)                  \
    ITEM(P, "How to play", IDM_HOW_TO_PLAY, 0) \
    ITEM(P, "Controls", IDM_CONTROLS, 0)       \
    ITEM(P, "About", IDM_ABOUT, 0)
#define VALIKON_POPUPIT(POPUP)        \
    POPUP("Game", VALIKKO_GAME)       \
    POPUP("Players", VALIKKO_PLAYERS) \
    POPUP("Options", VALIKKO_OPTIONS) \
    POPUP("Help", VALIKKO_HELP)

#ifndef RC_INVOKED

typedef struct {
    const char *popup;  // the popup the item sits in
    const char *text;
    unsigned int id;
    unsigned int flags;  // MENU_ITEM_*, 0 for a plain command
} MENU_ITEM_RESOURCE;

typedef struct {
    const char *name;
    const MENU_ITEM_RESOURCE *items;
    int count;
} MENU_RESOURCE;

typedef struct {
    int id;
    int width, height;
    const unsigned char *rgba;  // width * height pixels, rows top-down
} ICON_RESOURCE;

// NULL when there is no such resource.
const MENU_RESOURCE *find_menu_resource(const char *name);
const ICON_RESOURCE *find_icon_resource(int id);
// Icon 1's artwork in full colour at size by size pixels into rgba (rows top-down), for desktops that
// want bigger icons, smoothed; icon 1 is the same picture at 32 by 32 in at most 256 colours.
void draw_icon_artwork(int size, unsigned char *rgba);

#endif

#endif
