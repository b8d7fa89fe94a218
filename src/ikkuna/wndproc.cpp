// The window procedure: menu commands, mouse buttons, the mouse-mode keys, size and close.
#include "ikkuna/ikkuna.h"
#include "peli/peli.h"
#include "resources.h"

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
        SetCursorPos(keskusx, keskusy);
    } else {
        hiirentila = 0;
        ShowCursor(TRUE);
    }
}

// Hides the cursor only when mouse mode comes on: the counter must not sink once per new game,
// or one toggle key would no longer bring the cursor back.
static void uusi_peli(int pelaajat) {
    pelaajia = pelaajat;
    if (hiirentila == 0) ota_hiiri();
    alusta_peli();
}

static void komento(WPARAM id) {
    switch (id) {
    case IDM_2_PLAYERS: uusi_peli(2); break;
    case IDM_3_PLAYERS: uusi_peli(3); break;
    case IDM_4_PLAYERS: uusi_peli(4); break;
    case IDM_EXIT: done = 1; break;
    case IDM_HOW_TO_PLAY: MessageBoxA(NULL, OHJE, "QUINDO", MB_OK); break;
    case IDM_ABOUT: MessageBoxA(NULL, TIETOJA, "QUINDO", MB_OK); break;
    default: break;
    }
}

static int on_hiirentilan_nappain(WPARAM nappain) {
    return nappain == VK_SPACE || nappain == VK_RETURN || nappain == VK_ESCAPE;
}

LRESULT CALLBACK WndProc(HWND ikkuna, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_SIZE:
        muuta_ikkunan_kokoa(LOWORD(lparam), HIWORD(lparam));
        return 0;
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    case WM_KEYUP:
        if (on_hiirentilan_nappain(wparam)) vaihda_hiirentila();
        return 0;
    case WM_COMMAND:
        komento(wparam);
        return 0;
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
