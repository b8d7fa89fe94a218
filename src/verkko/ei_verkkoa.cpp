// The Windows build has no ENet of its own yet: its Game menu shows the network's items greyed.
#include "ikkuna/ikkuna.h"
#include "peli/peli.h"
#include "resources.h"

static void harmaat_verkkokohdat(void) {
    HMENU valikko = GetMenu(hwnd);
    EnableMenuItem(valikko, IDM_HOST_GAME, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(valikko, IDM_JOIN_GAME, MF_BYCOMMAND | MF_GRAYED);
}

// Put in place before WinMain runs; the rest of the hooks stay empty, so the game plays alone.
static const int kytketty = (verkkokoukut.alussa = harmaat_verkkokohdat, 1);
