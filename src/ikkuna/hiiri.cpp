// A person's seat controller, the mouse: its offset from the screen centre and its buttons, while the game
// reads the mouse; and the live game's controllers put in place.
#include "ikkuna/ikkuna.h"
#include "peli/tila.h"
#include "tekoaly/tekoaly.h"

int hiiri_muualla = 0;

static int hiiren_ohjaus(OHJAUS *o) {
    if (hiirentila != 1 || hiiri_muualla) return 0;
    GetCursorPos(&mpos);
    o->dx = keskusx - mpos.x;
    o->dy = keskusy - mpos.y;
    o->vasen = hiirennappi[0];
    o->oikea = hiirennappi[1];
    return 1;
}

static void keskita(void) {
    if (hiirentila == 1 && !hiiri_muualla) SetCursorPos(keskusx, keskusy);
}

void kytke_ohjaimet(unsigned int koneen_siemen_nyt) {
    ohjaimet[IHMINEN] = {hiiren_ohjaus, keskita};
    ohjaimet[KONE] = {koneen_ohjaus, NULL};
    koneen_siemen = koneen_siemen_nyt ? koneen_siemen_nyt : 1u;  // 0 the computer's generator would keep
}
