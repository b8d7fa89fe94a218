// The options beyond the design's menus (pause, sound, volume, full screen), the pointer's centre in the
// window, the smallest window, and what an exposed window or an open box of the game's asks.
#include "ikkuna/valinnat.h"

#include <string.h>

#include "fsound.h"
#include "ikkuna/asetukset.h"
#include "ikkuna/ikkuna.h"
#include "peli/nakyma.h"
#include "peli/opas.h"
#include "peli/peli.h"
#include "resources.h"

#define AANEN_TAYSI 255  // the sound library's loudness as recorded

int tauolla = 0;
int aanet_paalla = 1;
int aanenvoimakkuus = VOIMAKKUUDEN_ASKELIA;
int koko_ruutu = 0;

static int laatikko_auki = 0;
static WINDOWPLACEMENT ennen_koko_ruutua;
static int alt_enter_pohjassa = 0;  // its Enter's release is no mouse-mode key

void paivita_keskus(void) {
    RECT alue;
    if (!hwnd || !GetClientRect(hwnd, &alue)) return;
    POINT keskus = {(alue.right - alue.left) / 2, (alue.bottom - alue.top) / 2};
    if (!ClientToScreen(hwnd, &keskus)) return;
    keskusx = keskus.x;
    keskusy = keskus.y;
}

int tauko_paalla(void) {
    return tauolla || laatikko_auki;
}

// What the pointer did while the ticks stood still is no aim.
static void jatka_tauolta(void) {
    if (hiirentila == 1) {
        paivita_keskus();
        SetCursorPos(keskusx, keskusy);
    }
}

static void merkitse(HWND ikkuna, UINT id, int paalla) {
    CheckMenuItem(GetMenu(ikkuna), id, MF_BYCOMMAND | (paalla ? MF_CHECKED : MF_UNCHECKED));
}

void merkitse_valinnat(HWND ikkuna) {
    merkitse(ikkuna, IDM_AIM_GUIDE, tahtaysapu);
    merkitse(ikkuna, IDM_PAUSE, tauolla);
    merkitse(ikkuna, IDM_SOUND, aanet_paalla);
    merkitse(ikkuna, IDM_FULL_SCREEN, koko_ruutu);
}

// A network game goes on for the others, so it takes no pause; one from before it still ends.
void vaihda_tauko(HWND ikkuna) {
    if (!tauolla && verkkopelissa()) return;
    tauolla = !tauolla;
    if (!tauolla) jatka_tauolta();
    merkitse(ikkuna, IDM_PAUSE, tauolla);
}

void aseta_aanet(void) {
    FSOUND_SetSFXMasterVolume(aanet_paalla ? AANEN_TAYSI * aanenvoimakkuus / VOIMAKKUUDEN_ASKELIA : 0);
}

void vaihda_aanet(HWND ikkuna) {
    aanet_paalla = !aanet_paalla;
    aseta_aanet();
    merkitse(ikkuna, IDM_SOUND, aanet_paalla);
}

void muuta_voimakkuutta(int askelia) {
    aanenvoimakkuus += askelia;
    if (aanenvoimakkuus < 0) aanenvoimakkuus = 0;
    if (aanenvoimakkuus > VOIMAKKUUDEN_ASKELIA) aanenvoimakkuus = VOIMAKKUUDEN_ASKELIA;
    aseta_aanet();
}

// Borderless over the whole screen, the desktop's mode kept; leaving puts back the frame, the place and
// the size the window had.
void vaihda_koko_ruutu(HWND ikkuna) {
    LONG tyyli = GetWindowLongA(ikkuna, GWL_STYLE);
    if (!koko_ruutu) {
        ennen_koko_ruutua.length = sizeof ennen_koko_ruutua;
        if (!GetWindowPlacement(ikkuna, &ennen_koko_ruutua)) return;
        SetWindowLongA(ikkuna, GWL_STYLE, (LONG)((tyyli & ~WS_OVERLAPPEDWINDOW) | WS_POPUP));
        SetWindowPos(ikkuna, HWND_TOP, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
        SetWindowLongA(ikkuna, GWL_STYLE, (LONG)((tyyli & ~WS_POPUP) | WS_OVERLAPPEDWINDOW));
        SetWindowPlacement(ikkuna, &ennen_koko_ruutua);
        SetWindowPos(ikkuna, NULL, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    koko_ruutu = !koko_ruutu;
    merkitse(ikkuna, IDM_FULL_SCREEN, koko_ruutu);
    paivita_keskus();
}

// The window before it went full screen, for the settings; the window as it is otherwise.
int ikkunan_paikka(HWND ikkuna, WINDOWPLACEMENT *paikka) {
    if (koko_ruutu) {
        *paikka = ennen_koko_ruutua;
        return 1;
    }
    paikka->length = sizeof *paikka;
    return GetWindowPlacement(ikkuna, paikka);
}

int nayta_laatikko(HWND ikkuna, LPCSTR teksti, LPCSTR otsikko, UINT liput) {
    (void)ikkuna;
    laatikko_auki = 1;
    int vastaus = MessageBoxA(NULL, teksti, otsikko, liput);
    laatikko_auki = 0;
    jatka_tauolta();
    return vastaus;
}

int valinnan_komento(HWND ikkuna, WPARAM id) {
    switch (id) {
    case IDM_PAUSE: vaihda_tauko(ikkuna); break;
    case IDM_SOUND: vaihda_aanet(ikkuna); break;
    case IDM_FULL_SCREEN: vaihda_koko_ruutu(ikkuna); break;
    default: return 0;
    }
    tallenna_asetukset(ikkuna);
    return 1;
}

static int on_plus(WPARAM nappain) {
    return nappain == VK_OEM_PLUS || nappain == VK_ADD;
}

static int on_miinus(WPARAM nappain) {
    return nappain == VK_OEM_MINUS || nappain == VK_SUBTRACT;
}

// Alt+Enter acts when pressed, as Windows' own full-screen key does; the other keys when released, as
// the design's keys do.
static int kasittele_nappain(HWND ikkuna, UINT msg, WPARAM nappain) {
    // Windows makes Alt+Enter a menu key too, which finds no menu and beeps.
    if (msg == WM_SYSCHAR) return nappain == '\r';
    if (msg == WM_SYSKEYDOWN && nappain == VK_RETURN) {
        alt_enter_pohjassa = 1;
        vaihda_koko_ruutu(ikkuna);
        return 1;
    }
    if ((msg == WM_KEYUP || msg == WM_SYSKEYUP) && nappain == VK_RETURN && alt_enter_pohjassa) {
        alt_enter_pohjassa = 0;
        return 1;
    }
    if (msg != WM_KEYUP) return msg == WM_SYSKEYUP && nappain == VK_RETURN;
    if (nappain == 'P')
        vaihda_tauko(ikkuna);
    else if (nappain == 'M')
        vaihda_aanet(ikkuna);
    else if (nappain == VK_F11)
        vaihda_koko_ruutu(ikkuna);
    else if (on_plus(nappain))
        muuta_voimakkuutta(1);
    else if (on_miinus(nappain))
        muuta_voimakkuutta(-1);
    else
        return 0;
    return 1;
}

int valinnan_nappain(HWND ikkuna, UINT msg, WPARAM nappain) {
    if (!kasittele_nappain(ikkuna, msg, nappain)) return 0;
    tallenna_asetukset(ikkuna);
    return 1;
}

void pienin_ikkuna(HWND ikkuna, MINMAXINFO *koot) {
    RECT alue = {0, 0, PIENIN_LEVEYS, PIENIN_KORKEUS};
    AdjustWindowRectEx(&alue, (DWORD)GetWindowLongA(ikkuna, GWL_STYLE), TRUE, 0);
    koot->ptMinTrackSize.x = alue.right - alue.left;
    koot->ptMinTrackSize.y = alue.bottom - alue.top;
}

// While a box is open no tick draws, so the window is drawn here; otherwise the next tick draws it.
void ikkuna_paljastui(void) {
    nakyma_paljastui();
    if (laatikko_auki && nakyma_muuttui()) renderoi();
}

void koko_muuttui(void) {
    paivita_keskus();
    nakyma_paljastui();
}

int komentorivilla(LPCSTR komentorivi, const char *valitsin) {
    size_t pituus = strlen(valitsin);
    for (const char *p = komentorivi; p && (p = strstr(p, valitsin)) != NULL; p += pituus) {
        int alussa = p == komentorivi || p[-1] == ' ';
        int lopussa = p[pituus] == 0 || p[pituus] == ' ';
        if (alussa && lopussa) return 1;
    }
    return 0;
}
