// The live game around its record: a new game with the cursor at the centre, and what a tick reported
// heard and seen.
#include "ikkuna/ikkuna.h"
#include "peli/peli.h"

void alusta_peli(void) {
    alusta_pelitila();
    SetCursorPos(keskusx, keskusy);
}

static void toteuta(int laji) {
    FSOUND_SAMPLE *aanet[] = {NULL, aani1, aani2, aani3, aani4, aani5};
    switch (laji) {
    case KOHDISTIN_ESIIN: ShowCursor(TRUE); break;
    default: FSOUND_PlaySound(FSOUND_FREE, aanet[laji]); break;
    }
}

void toteuta_tapahtumat(void) {
    TAPAHTUMAT *t = &peli.tapahtumat;
    for (int n = 0; n < t->maara; n++) toteuta(t->laji[n]);
    t->maara = 0;
}
