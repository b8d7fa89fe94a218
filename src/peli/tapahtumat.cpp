// The live game around its record: a new game with the cursor at the centre, and what a tick reported
// heard and seen.
#include "ikkuna/ikkuna.h"
#include "peli/peli.h"

void alusta_peli(void) {
    alusta_pelitila();
    SetCursorPos(keskusx, keskusy);
}

// Only the kinds there are: a record may come from elsewhere than this program's own tick.
static void toteuta(int laji) {
    FSOUND_SAMPLE *aanet[] = {aani1, aani2, aani3, aani4, aani5};
    if (laji == KOHDISTIN_ESIIN) {
        ShowCursor(TRUE);
    } else if (laji >= REUNAN_AANI && laji <= VOITON_AANI) {
        FSOUND_PlaySound(FSOUND_FREE, aanet[laji - REUNAN_AANI]);
    }
}

void toteuta_tapahtumat(void) {
    TAPAHTUMAT *t = &peli.tapahtumat;
    for (int n = 0; n < t->maara && n < TAPAHTUMIA_ENINTAAN; n++) toteuta(t->laji[n]);
    t->maara = 0;
}
