// The line of text shown in the hint strip: the lasting one, the one shown for a moment over it, and when
// that moment ends on the layer's tick counter.
#include "peli/ilmoitus.h"

#include <string.h>

#include "win32.h"

static char kestava[ILMOITUKSEN_PITUUS + 1];
static char hetkellinen[ILMOITUKSEN_PITUUS + 1];
static DWORD hetken_alku;

static void kopioi(char *kohde, const char *teksti) {
    size_t n = teksti ? strnlen(teksti, ILMOITUKSEN_PITUUS) : 0;
    if (n) memcpy(kohde, teksti, n);
    kohde[n] = 0;
}

void nayta_ilmoitus(const char *teksti) {
    kopioi(kestava, teksti);
}

void nayta_ilmoitus_hetken(const char *teksti) {
    kopioi(hetkellinen, teksti);
    hetken_alku = GetTickCount();
}

const char *naytettava_ilmoitus(void) {
    // Unsigned, so the counter's wrap-around keeps the time; once over, the moment cannot come back.
    if (hetkellinen[0] && GetTickCount() - hetken_alku >= ILMOITUS_HETKI_MS) hetkellinen[0] = 0;
    return hetkellinen[0] ? hetkellinen : kestava;
}
