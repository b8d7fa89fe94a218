// The comforts of a desktop game around the design's window: pause, the sound switch and volume, full
// screen, the pointer's centre in the window, the smallest window, and redrawing an exposed window.
#ifndef QUINDO_VALINNAT_H
#define QUINDO_VALINNAT_H

#include "win32.h"

#define VOIMAKKUUDEN_ASKELIA 4  // the volume goes in quarters, 0 (silent) to 4 (as recorded)
#define PIENIN_LEVEYS 320       // the smallest client area
#define PIENIN_KORKEUS 240

extern int tauolla;          // P or "Options > Pause": no tick moves anything
extern int aanet_paalla;     // "Options > Sound"
extern int aanenvoimakkuus;  // quarters of the recorded loudness
extern int koko_ruutu;       // the window covers the screen, at the desktop's own resolution

// keskusx and keskusy from the centre of the window's client area, in screen pixels.
void paivita_keskus(void);
// Whether the ticks stand still: paused, or a box of the game's is open.
int tauko_paalla(void);

void vaihda_tauko(HWND ikkuna);
void vaihda_aanet(HWND ikkuna);
void muuta_voimakkuutta(int askelia);
void aseta_aanet(void);  // the switch and the volume to the sound library
void vaihda_koko_ruutu(HWND ikkuna);
// The menu marks of the options as they stand.
void merkitse_valinnat(HWND ikkuna);

// A box of the game's: the ticks wait while it is open, and the aim reads nothing of the way the pointer
// went meanwhile.
int nayta_laatikko(HWND ikkuna, LPCSTR teksti, LPCSTR otsikko, UINT liput);

// The window procedure's share: 1 when the message was an option's and is handled.
int valinnan_komento(HWND ikkuna, WPARAM id);
int valinnan_nappain(HWND ikkuna, UINT msg, WPARAM nappain);
void pienin_ikkuna(HWND ikkuna, MINMAXINFO *koot);
void ikkuna_paljastui(void);
void koko_muuttui(void);  // a new size, and the first showing, want a new frame

// "--fullscreen" and "--no-settings" as words of the command line WinMain gets.
int komentorivilla(LPCSTR komentorivi, const char *valitsin);

#endif
