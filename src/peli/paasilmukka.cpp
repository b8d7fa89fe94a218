// The entry point: start-up, the main loop with its fixed tick period, and teardown.
#include <string.h>
#include <time.h>

#include "ikkuna/asetukset.h"
#include "ikkuna/ikkuna.h"
#include "ikkuna/valinnat.h"
#include "peli/nakyma.h"
#include "peli/peli.h"

// Milliseconds from the start of one tick to the start of the next, at least.
#define TAHDIN_VALI 34

int done = 0;
VERKKOKOUKUT verkkokoukut;

// A paused tick moves nothing; a tick whose scene is as last presented draws nothing. A network game's
// tick runs only when its controls are here.
static int aja_tikki(void) {
    if (verkkokoukut.tikki) return verkkokoukut.tikki();
    syote();
    pelilogiikka();
    return 1;
}

int verkkopelissa(void) {
    return verkkokoukut.verkossa && verkkokoukut.verkossa();
}

// A network game goes on for the others whatever this machine does: it cannot be paused, and a timer
// runs its ticks while a box or a menu holds the main loop.
static void seuraa_verkkoa(void) {
    static int ajastin_paalla;
    int verkossa = verkkopelissa();
    if (verkossa == ajastin_paalla) return;
    ajastin_paalla = verkossa;
    if (!verkossa) {
        KillTimer(hwnd, AJASTIN_VERKKO);
        return;
    }
    SetTimer(hwnd, AJASTIN_VERKKO, TAHDIN_VALI, NULL);
    if (tauolla) vaihda_tauko(hwnd);
}

void peliaskel(void) {
    seuraa_verkkoa();
    if ((verkkopelissa() || !tauko_paalla()) && aja_tikki()) toteuta_tapahtumat();
    if (nakyma_muuttui()) renderoi();
}

// The main loop's last tick, to tell when it stands still.
static DWORD silmukan_askel;
#define SILMUKKA_SEIS_MS (3 * TAHDIN_VALI)

// Left to the box or the menu, the pointer gives the seat no aim meanwhile. The timer's tick never runs
// inside its own, nor once the network game has ended (a box saying so may be what holds the loop).
void ajastimen_askel(void) {
    static int kaynnissa;
    if (kaynnissa || !verkkopelissa() || GetTickCount() - silmukan_askel < SILMUKKA_SEIS_MS) return;
    kaynnissa = 1;
    hiiri_muualla = 1;
    peliaskel();
    hiiri_muualla = 0;
    kaynnissa = 0;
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
    if (kulunut < vali) {
        // Asleep until input comes or the tick is due, instead of asking again every millisecond. Packets do
        // not wake the wait, so a network game looks for them a few times a period.
        DWORD odotus = vali - kulunut;
        if (verkkopelissa() && odotus > TAHDIN_VALI / 4) odotus = TAHDIN_VALI / 4;
        MsgWaitForMultipleObjects(0, NULL, FALSE, odotus, QS_ALLINPUT);
        return KIERROS_ODOTTI;
    }
    // A late tick does not shorten the next wait: the period counts from this reading.
    s->alku_aika = GetTickCount();
    silmukan_askel = s->alku_aika;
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
    aloita_asetuksin(hwnd, komentorivi);
    unsigned int siemen = (unsigned)time(NULL);
    kylva_arpa(&peli.arpa, siemen);
    kytke_ohjaimet(siemen | 1u);
    alusta_peli();
    if (verkkokoukut.alussa) verkkokoukut.alussa();

    SILMUKKA silmukka;
    aloita_silmukka(&silmukka);
    int koodi = paasilmukka(&silmukka);

    tallenna_asetukset(hwnd);
    vapauta_resurssit();
    tuhoa_ikkuna();
    return koodi;
}
