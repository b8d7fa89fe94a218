// The entry point: start-up, the main loop with its fixed tick period, and teardown.
#include <string.h>
#include <time.h>

#include "ikkuna/ikkuna.h"
#include "peli/peli.h"

// Milliseconds from the start of one tick to the start of the next, at least.
#define TAHDIN_VALI 34

int done = 0;
VERKKOKOUKUT verkkokoukut;

// A network game's tick runs only when its controls are here; the picture waits for it.
void peliaskel(void) {
    if (verkkokoukut.tikki) {
        if (!verkkokoukut.tikki()) return;
    } else {
        syote();
        pelilogiikka();
    }
    toteuta_tapahtumat();
    renderoi();
}

void aloita_silmukka(SILMUKKA *s) {
    memset(&s->msg, 0, sizeof s->msg);
    s->lopetuskoodi = 0;
    s->alku_aika = GetTickCount();
}

int silmukan_kierros(SILMUKKA *s) {
    if (PeekMessageA(&s->msg, NULL, 0, 0, PM_REMOVE)) {
        if (s->msg.message == WM_QUIT) {
            done = 1;
            s->lopetuskoodi = (int)s->msg.wParam;
        } else {
            TranslateMessage(&s->msg);
            DispatchMessageA(&s->msg);
        }
        return KIERROS_VIESTI;
    }
    if (verkkokoukut.palvele) verkkokoukut.palvele();
    DWORD vali = verkkokoukut.vali ? (DWORD)verkkokoukut.vali(TAHDIN_VALI) : TAHDIN_VALI;
    // Unsigned, so the counter's wrap-around keeps the pace.
    DWORD kulunut = GetTickCount() - s->alku_aika;
    if (kulunut < vali) return KIERROS_ODOTTI;
    // A late tick does not shorten the next wait: the period counts from this reading.
    s->alku_aika = GetTickCount();
    peliaskel();
    return KIERROS_TAHTI;
}

// "Exit" ends the loop through done with no WM_QUIT, so the exit code stays 0 then.
int paasilmukka(SILMUKKA *s) {
    while (!done) silmukan_kierros(s);
    return s->lopetuskoodi;
}

int WINAPI WinMain(HINSTANCE instanssi, HINSTANCE edellinen, LPSTR komentorivi, int nayttotapa) {
    // A start-up that failed is no success, whatever the box said.
    if (!luo_ikkuna("QUINDO", 800, 600, 0)) return 1;
    unsigned int siemen = (unsigned)time(NULL);
    kylva_arpa(&peli.arpa, siemen);
    kytke_ohjaimet(siemen | 1u);
    alusta_peli();
    if (verkkokoukut.alussa) verkkokoukut.alussa();

    SILMUKKA silmukka;
    aloita_silmukka(&silmukka);
    int koodi = paasilmukka(&silmukka);

    vapauta_resurssit();
    tuhoa_ikkuna();
    return koodi;
}
