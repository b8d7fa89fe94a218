// The program's resources: the menu "VALIKKO" item by item, and icon 1 within a 256-colour palette.
#include <gtest/gtest.h>

#include "resources.h"

#include <set>
#include <string.h>

// The resource tables are read directly here, with no window or reset, because the lookups take
// only a name or an id and return a pointer to constant data, or NULL. The menu is compared item
// by item with a full expected list. The icon is first checked for size, opacity and number of
// colours, then sampled at three points to see that it shows the right picture.
TEST(Win32Resources, MenuValikkoHasTheGamePlayersOptionsAndHelpItems) {
    struct Item {
        const char *popup, *text;
        unsigned int id, flags;
    };
    // The list is flat and in display order, with the popup's name repeated on each item. The
    // order matters as well as the ids: Exit is 104 but stands after 105 and 106, and calls that
    // address items by position count the separators too. A separator has an empty text and id 0.
    const Item expected[] = {
        {"Game", "2 Players", 101, MENU_ITEM_RADIO},
        {"Game", "3 Players", 102, MENU_ITEM_RADIO | MENU_ITEM_CHECKED},
        {"Game", "4 Players", 103, MENU_ITEM_RADIO},
        {"Game", "Host network game", 105, 0},
        {"Game", "Join network game...", 106, 0},
        {"Game", "Exit", 104, 0},
        {"Players", "Computer plays seat 1", 301, MENU_ITEM_CHECK},
        {"Players", "Computer plays seat 2", 302, MENU_ITEM_CHECK},
        {"Players", "Computer plays seat 3", 303, MENU_ITEM_CHECK},
        {"Players", "Computer plays seat 4", 304, MENU_ITEM_CHECK},
        {"Players", "", 0, MENU_ITEM_SEPARATOR},
        {"Players", "Easy", 311, MENU_ITEM_RADIO},
        {"Players", "Medium", 312, MENU_ITEM_RADIO | MENU_ITEM_CHECKED},
        {"Players", "Hard", 313, MENU_ITEM_RADIO},
        {"Options", "Aim guide", 401, MENU_ITEM_CHECK | MENU_ITEM_CHECKED},
        {"Options", "Overview", 402, MENU_ITEM_CHECK},
        {"Options", "", 0, MENU_ITEM_SEPARATOR},
        {"Options", "Pause", 403, MENU_ITEM_CHECK},
        {"Options", "Sound", 404, MENU_ITEM_CHECK | MENU_ITEM_CHECKED},
        {"Options", "Full screen", 405, MENU_ITEM_CHECK},
        {"Help", "How to play", 201, 0},
        {"Help", "Controls", 203, 0},
        {"Help", "About", 202, 0},
    };
    const MENU_RESOURCE *m = find_menu_resource("VALIKKO");
    ASSERT_NE(m, (const MENU_RESOURCE *)NULL);
    // The count must match before the loop, which runs to m->count and would otherwise read past
    // the end of `expected`.
    ASSERT_EQ(m->count, (int)(sizeof expected / sizeof expected[0]));
    for (int i = 0; i < m->count; i++) {
        EXPECT_STREQ(m->items[i].popup, expected[i].popup);
        EXPECT_STREQ(m->items[i].text, expected[i].text);
        EXPECT_EQ(m->items[i].id, expected[i].id);
        EXPECT_EQ(m->items[i].flags, expected[i].flags);
        EXPECT_EQ(strpbrk(m->items[i].text, "&\t"), (const char *)NULL) << "no mnemonics or accelerators";
    }
    // Names are matched without regard to case, and the result is the very same table, not a copy.
    EXPECT_EQ(find_menu_resource("valikko"), m);
    EXPECT_EQ(find_menu_resource("MENU"), (const MENU_RESOURCE *)NULL);
    EXPECT_EQ(find_menu_resource(NULL), (const MENU_RESOURCE *)NULL);
}

TEST(Win32Resources, IconOneIsAnOpaque32By32PictureOfAtMost256Colours) {
    const ICON_RESOURCE *icon = find_icon_resource(IDI_QUINDO);
    ASSERT_NE(icon, (const ICON_RESOURCE *)NULL);
    EXPECT_EQ(icon->id, 1);
    // The size is asserted because the loop below reads a fixed 32 * 32 pixels of 4 bytes, 4096
    // bytes in all.
    ASSERT_EQ(icon->width, 32);
    ASSERT_EQ(icon->height, 32);
    std::set<unsigned int> colours;
    for (int i = 0; i < 32 * 32; i++) {
        const unsigned char *p = icon->rgba + i * 4;
        EXPECT_EQ(p[3], 255);
        // Red, green and blue are packed into one number so that the set counts distinct colours:
        // 255, 0, 16 becomes 0xFF0010. Alpha is left out, being 255 throughout.
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
    EXPECT_LE(colours.size(), 256u);
    EXPECT_GE(colours.size(), 8u) << "a picture, not a flat square";
    EXPECT_EQ(find_icon_resource(2), (const ICON_RESOURCE *)NULL);
}

// The puck is red and the pocket dark: look at their centres.
TEST(Win32Resources, IconShowsAPocketAndARedPuckOnWood) {
    const ICON_RESOURCE *icon = find_icon_resource(IDI_QUINDO);
    // Pixels are stored row by row, so the offset is (row * 32 + column) * 4. Row 9, column 9 is
    // pixel 297, at byte 1188.
    const unsigned char *pocket = icon->rgba + (9 * 32 + 9) * 4;
    const unsigned char *puck = icon->rgba + (23 * 32 + 23) * 4;
    const unsigned char *wood = icon->rgba + (26 * 32 + 8) * 4;
    // The three channels add up to at most 765, so a sum below 150 is dark, while the wood must
    // exceed 300. The puck counts as red when its red is more than twice its green.
    EXPECT_LT(pocket[0] + pocket[1] + pocket[2], 150);
    EXPECT_GT(puck[0], 2 * puck[1]);
    EXPECT_GT(wood[0], wood[2]);
    EXPECT_GT(wood[0] + wood[1] + wood[2], 300);
}
