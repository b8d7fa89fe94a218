// The menu "VALIKKO": the popups "Game", "Players", "Options" and "Help" with their command ids and marks.
#include "resources.h"

#include <stddef.h>
#include <strings.h>

#define TAULUN_KOHTA(popup, text, id, flags) {popup, text, id, flags},
#define TAULUN_POPUP(text, kohdat) kohdat(TAULUN_KOHTA, text)

static const MENU_ITEM_RESOURCE valikko_items[] = {VALIKON_POPUPIT(TAULUN_POPUP)};

static const MENU_RESOURCE valikko = {"VALIKKO", valikko_items,
                                      (int)(sizeof valikko_items / sizeof valikko_items[0])};

// Resource names are matched without regard to case, as Windows matches them.
const MENU_RESOURCE *find_menu_resource(const char *name) {
    if (!name) return NULL;
    return strcasecmp(name, valikko.name) == 0 ? &valikko : NULL;
}
