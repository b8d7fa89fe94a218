// The window procedure: menu commands and their marks, mouse buttons and wheel, the mouse-mode keys and
// the options' keys, size and close.
#include "ikkuna/asetukset.h"
#include "ikkuna/ikkuna.h"
#include "ikkuna/valinnat.h"
#include "ohjaimet.h"
#include "peli/opas.h"
#include "peli/peli.h"
#include "resources.h"
#include "tekoaly/tekoaly.h"

static const char OHJE[] =
    "Shoot the big puck with your stick. Try get the small pucks into the pokets.\n"
    "If you poket all 8 you win the game. If you poket the big puck the next\n"
    "player takes 1 of your pucks back from a poket and places it in the center of the table.\n"
    "If you fail to poket a puck you lose your turn.";

static const char TIETOJA[] =
    "QUINDO\n"
    "A tabletop pocket game for two to four players, written by the QUINDO developers.\n"
    "Contact: quindo@example.com";

static void ota_hiiri(void) {
    hiirentila = 1;
    ShowCursor(FALSE);
}

// The pointer starts at the centre, or the first tick would read its whole way there as aim.
static void vaihda_hiirentila(void) {
    if (hiirentila == 0) {
        ota_hiiri();
        paivita_keskus();
        SetCursorPos(keskusx, keskusy);
    } else {
        hiirentila = 0;
        ShowCursor(TRUE);
    }
}

static void salli(HMENU valikko, UINT id, int sallittu) {
    EnableMenuItem(valikko, id, MF_BYCOMMAND | (sallittu ? MF_ENABLED : MF_GRAYED));
}

// A joiner's game is the host's to start and to set up.
static int saa_muuttaa_pelia(void) {
    return !verkkokoukut.saa_aloittaa || verkkokoukut.saa_aloittaa();
}

static int pelataan_muualla(int paikka) {
    return verkkokoukut.paikan_merkki && verkkokoukut.paikan_merkki(paikka) == PAIKKA_ETA;
}

// A seat's mark says whether this machine's computer plays it; a seat another machine plays is not
// this machine's to give away.
static void nayta_paikka(HMENU valikko, int paikka, int muutettavissa) {
    UINT id = IDM_COMPUTER_SEAT_1 + (UINT)paikka;
    int muualla = pelataan_muualla(paikka);
    CheckMenuItem(valikko, id, MF_BYCOMMAND | (tietokone[paikka] && !muualla ? MF_CHECKED : MF_UNCHECKED));
    salli(valikko, id, muutettavissa && paikka < pelaajia && !muualla);
}

void nayta_pelaajat(HWND ikkuna) {
    HMENU valikko = GetMenu(ikkuna);
    int muutettavissa = saa_muuttaa_pelia();
    CheckMenuRadioItem(valikko, IDM_2_PLAYERS, IDM_4_PLAYERS, IDM_2_PLAYERS + (UINT)(pelaajia - 2),
                       MF_BYCOMMAND);
    for (UINT id = IDM_2_PLAYERS; id <= IDM_4_PLAYERS; id++) salli(valikko, id, muutettavissa);
    for (int s = 0; s < 4; s++) nayta_paikka(valikko, s, muutettavissa);
    for (UINT id = IDM_EASY; id <= IDM_HARD; id++) salli(valikko, id, muutettavissa);
    int verkossa = verkkopelissa();
    salli(valikko, IDM_HOST_GAME, verkkokoukut.isannoi && !verkossa);
    salli(valikko, IDM_JOIN_GAME, verkkokoukut.liity && !verkossa);
    salli(valikko, IDM_PAUSE, !verkossa);
}

// Hides the cursor only when mouse mode comes on: the counter must not sink once per new game,
// or one toggle key would no longer bring the cursor back.
// In another's network game the host starts the games.
static void uusi_peli(HWND ikkuna, int pelaajat) {
    if (!saa_muuttaa_pelia()) return;
    pelaajia = pelaajat;
    if (hiirentila == 0) ota_hiiri();
    alusta_peli();
    unohda_koneen_lyonti();
    nayta_pelaajat(ikkuna);
    if (verkkokoukut.uusi_peli) verkkokoukut.uusi_peli();
}

static void vaihda_valinta(HWND ikkuna, UINT id, int *valinta) {
    *valinta = !*valinta;
    CheckMenuItem(GetMenu(ikkuna), id, MF_BYCOMMAND | (*valinta ? MF_CHECKED : MF_UNCHECKED));
}

static void verkkokomento(void (*komento)(void)) {
    if (komento) komento();
}

// Takes effect at once, also for the seat on turn in the middle of its shot.
static void vaihda_pelaaja(HWND ikkuna, int paikka) {
    if (!saa_muuttaa_pelia()) return;
    tietokone[paikka] = !tietokone[paikka];
    nayta_paikka(GetMenu(ikkuna), paikka, 1);
}

static void aseta_taso(HWND ikkuna, UINT id, int taso) {
    if (!saa_muuttaa_pelia()) return;
    for (int s = 0; s < 4; s++) koneen_taso[s] = taso;
    CheckMenuRadioItem(GetMenu(ikkuna), IDM_EASY, IDM_HARD, id, MF_BYCOMMAND);
}

static void komento(HWND ikkuna, WPARAM id) {
    switch (id) {
    case IDM_2_PLAYERS: uusi_peli(ikkuna, 2); break;
    case IDM_3_PLAYERS: uusi_peli(ikkuna, 3); break;
    case IDM_4_PLAYERS: uusi_peli(ikkuna, 4); break;
    case IDM_HOST_GAME: verkkokomento(verkkokoukut.isannoi); break;
    case IDM_JOIN_GAME: verkkokomento(verkkokoukut.liity); break;
    case IDM_EXIT: done = 1; break;
    case IDM_HOW_TO_PLAY: nayta_laatikko(ikkuna, OHJE, "QUINDO", MB_OK); break;
    case IDM_CONTROLS: nayta_laatikko(ikkuna, OHJAIMET, "QUINDO", MB_OK); break;
    case IDM_AIM_GUIDE: vaihda_valinta(ikkuna, IDM_AIM_GUIDE, &tahtaysapu); break;
    case IDM_OVERVIEW: vaihda_valinta(ikkuna, IDM_OVERVIEW, &yleiskuva); break;
    case IDM_ABOUT: nayta_laatikko(ikkuna, TIETOJA, "QUINDO", MB_OK); break;
    case IDM_COMPUTER_SEAT_1:
    case IDM_COMPUTER_SEAT_2:
    case IDM_COMPUTER_SEAT_3:
    case IDM_COMPUTER_SEAT_4: vaihda_pelaaja(ikkuna, (int)(id - IDM_COMPUTER_SEAT_1)); break;
    case IDM_EASY: aseta_taso(ikkuna, IDM_EASY, TASO_HELPPO); break;
    case IDM_MEDIUM: aseta_taso(ikkuna, IDM_MEDIUM, TASO_KESKI); break;
    case IDM_HARD: aseta_taso(ikkuna, IDM_HARD, TASO_VAIKEA); break;
    default: valinnan_komento(ikkuna, id); return;
    }
    tallenna_asetukset(ikkuna);
}

static int on_hiirentilan_nappain(WPARAM nappain) {
    return nappain == VK_SPACE || nappain == VK_RETURN || nappain == VK_ESCAPE;
}

#define NAPPAIN_OPAS 'G'

static void nappain_ylos(HWND ikkuna, WPARAM nappain) {
    if (on_hiirentilan_nappain(nappain)) vaihda_hiirentila();
    if (nappain == VK_TAB) sarkain = 0;
    if (nappain != NAPPAIN_OPAS) return;
    vaihda_valinta(ikkuna, IDM_AIM_GUIDE, &tahtaysapu);
    tallenna_asetukset(ikkuna);
}

LRESULT CALLBACK WndProc(HWND ikkuna, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_CREATE: nayta_pelaajat(ikkuna); break;
    case WM_SIZE:
        muuta_ikkunan_kokoa(LOWORD(lparam), HIWORD(lparam));
        koko_muuttui();
        return 0;
    case WM_MOVE: paivita_keskus(); return 0;
    case WM_TIMER:
        if (wparam == AJASTIN_VERKKO) ajastimen_askel();
        return 0;
    case WM_GETMINMAXINFO: pienin_ikkuna(ikkuna, (MINMAXINFO *)lparam); return 0;
    case WM_PAINT:
        ValidateRect(ikkuna, NULL);
        ikkuna_paljastui();
        return 0;
    case WM_CLOSE: PostQuitMessage(0); return 0;
    case WM_KEYUP:
        if (valinnan_nappain(ikkuna, msg, wparam)) return 0;
        nappain_ylos(ikkuna, wparam);
        return 0;
    case WM_KEYDOWN:
        // Only Tab is read as it goes down: the overview shows while it is held.
        if (wparam != VK_TAB) break;
        sarkain = 1;
        return 0;
    case WM_MOUSEWHEEL:
        // A view from above does not show the distance: turned there, the wheel would move the next view.
        if (seurantanakyma()) rullaa_etaisyytta(GET_WHEEL_DELTA_WPARAM(wparam));
        return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        if (valinnan_nappain(ikkuna, msg, wparam)) return 0;
        break;
    case WM_COMMAND: komento(ikkuna, wparam); return 0;
    case WM_SYSCOMMAND:
        // The screen saver and the monitor power-down would stop the game.
        if (wparam == SC_SCREENSAVE || wparam == SC_MONITORPOWER) return 0;
        break;
    case WM_LBUTTONDOWN: vasen_alas(); return 0;
    case WM_LBUTTONUP: vasen_ylos(); return 0;
    case WM_RBUTTONDOWN: hiirennappi[1] = 1; return 0;
    case WM_RBUTTONUP: hiirennappi[1] = 0; return 0;
    default: break;
    }
    return DefWindowProcA(ikkuna, msg, wparam, lparam);
}
