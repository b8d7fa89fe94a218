// The game window: creation, teardown and the projection that follows its size.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <string.h>

#include "peli/peli.h"
#include "resources.h"

HWND hwnd = NULL;
HDC hdc = NULL;
HGLRC hrc = NULL;
HINSTANCE hinstance = NULL;
int fullscreen = 0;
int keskusx = 0, keskusy = 0;

static const char LUOKKA[] = "OpenGL";
static const char VIRHE[] = "Virhe!";

// clang-format off
static const PIXELFORMATDESCRIPTOR pfd = {
    sizeof(PIXELFORMATDESCRIPTOR),                                // nSize
    1,                                                            // nVersion
    PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER,  // dwFlags
    PFD_TYPE_RGBA,                                                // iPixelType
    16,                                                           // cColorBits
    0, 0, 0, 0, 0, 0,                                             // colour bits and shifts
    0, 0,                                                         // no alpha buffer
    0, 0, 0, 0, 0,                                                // no accumulation buffer
    16,                                                           // cDepthBits
    0,                                                            // cStencilBits
    0,                                                            // cAuxBuffers
    PFD_MAIN_PLANE,                                               // iLayerType
    0,                                                            // bReserved
    0, 0, 0                                                       // layer, visible, damage masks
};
// clang-format on
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "the pixel format record is 40 bytes");

static void virhe(const char *teksti, UINT liput) {
    MessageBoxA(NULL, teksti, VIRHE, liput);
}

static void vapautusvirhe(void) {
    MessageBoxA(NULL, "Vapautus ep\xE4onnistui.", "Virhe sammutuksessa!", MB_ICONINFORMATION);
}

static int rekisteroi_luokka(void) {
    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    wc.lpfnWndProc = WndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hinstance;
    wc.hIcon = LoadIconA(hinstance, MAKEINTRESOURCEA(IDI_QUINDO));
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = NULL;
    wc.lpszMenuName = "VALIKKO";
    wc.lpszClassName = LUOKKA;
    return RegisterClassA(&wc) != 0;
}

// 1 when the display mode holds or the user agreed to a window instead.
static int vaihda_koko_naytolle(int leveys, int korkeus) {
    DEVMODEA tila;
    memset(&tila, 0, sizeof tila);
    tila.dmSize = sizeof tila;
    tila.dmPelsWidth = (DWORD)leveys;
    tila.dmPelsHeight = (DWORD)korkeus;
    tila.dmBitsPerPel = 16;
    tila.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    if (ChangeDisplaySettingsA(&tila, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL) return 1;
    if (MessageBoxA(NULL, "Laitteistosi ei tuo pyydetty\xE4 resoluutiota.\n Suoritetaanko ikkunassa?", VIRHE,
                    MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        fullscreen = 0;
        return 1;
    }
    virhe("Ohjelma suljetaan!", MB_ICONERROR);
    return 0;
}

// Window, device context, pixel format and current context; 0 at the first that fails.
static int luo_ikkuna_ja_konteksti(const char *otsikko, RECT *alue) {
    DWORD tyyli, lisatyyli;
    if (fullscreen) {
        lisatyyli = WS_EX_APPWINDOW;
        tyyli = WS_POPUP;
    } else {
        lisatyyli = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
        tyyli = WS_OVERLAPPEDWINDOW;
    }
    // The menu is not counted, so the menu bar takes its height out of the client area.
    AdjustWindowRectEx(alue, tyyli, FALSE, lisatyyli);
    hwnd = CreateWindowExA(lisatyyli, LUOKKA, otsikko, tyyli | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, alue->left,
                           alue->top, alue->right - alue->left, alue->bottom - alue->top, NULL, NULL,
                           hinstance, NULL);
    if (!hwnd) return 0;
    hdc = GetDC(hwnd);
    if (!hdc) return 0;
    int muoto = ChoosePixelFormat(hdc, &pfd);
    if (!muoto) return 0;
    if (!SetPixelFormat(hdc, muoto, &pfd)) return 0;
    hrc = wglCreateContext(hdc);
    if (!hrc) return 0;
    return wglMakeCurrent(hdc, hrc) != FALSE;
}

int luo_ikkuna(const char *otsikko, int leveys, int korkeus, int koko_naytto) {
    int ruutu_leveys = GetSystemMetrics(SM_CXSCREEN);
    int ruutu_korkeus = GetSystemMetrics(SM_CYSCREEN);
    keskusx = ruutu_leveys / 2;
    keskusy = ruutu_korkeus / 2;

    RECT alue;
    alue.left = ruutu_leveys / 2 - leveys / 2;
    alue.top = ruutu_korkeus / 2 - korkeus / 2;
    alue.right = alue.left + leveys;
    alue.bottom = alue.top + korkeus;

    fullscreen = koko_naytto;
    hinstance = GetModuleHandleA(NULL);

    if (!rekisteroi_luokka()) {
        virhe("Ikkunan luominen ep\xE4onnistui.", MB_ICONEXCLAMATION);
        return 0;
    }
    if (fullscreen && !vaihda_koko_naytolle(leveys, korkeus)) return 0;

    if (!luo_ikkuna_ja_konteksti(otsikko, &alue)) {
        tuhoa_ikkuna();
        virhe("Virhe ikkunan luomisessa.", MB_ICONEXCLAMATION);
        return 0;
    }

    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    // The requested size; the first WM_SIZE brings the real client size.
    muuta_ikkunan_kokoa(leveys, korkeus);

    if (!alusta()) {
        tuhoa_ikkuna();
        virhe("Alustus ep\xE4onnistui.", MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

// A failing step never stops the later ones. Every handle is cleared once released, so that
// nothing (SwapBuffers in the renderer, a second teardown) reaches a released one.
void tuhoa_ikkuna(void) {
    if (fullscreen) {
        ChangeDisplaySettingsA(NULL, 0);
        ShowCursor(TRUE);
    }
    if (hrc) {
        if (!wglMakeCurrent(NULL, NULL)) vapautusvirhe();
        if (!wglDeleteContext(hrc)) vapautusvirhe();
        hrc = NULL;
    }
    if (hdc) {
        if (!ReleaseDC(hwnd, hdc)) vapautusvirhe();
        hdc = NULL;
    }
    if (hwnd) {
        if (!DestroyWindow(hwnd)) vapautusvirhe();
        hwnd = NULL;
    }
    if (!UnregisterClassA(LUOKKA, hinstance)) {
        vapautusvirhe();
        hinstance = NULL;
    }
}

void aseta_projektio(int leveys, int korkeus) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(NAKOKENTTA, (double)leveys / (double)korkeus, 2.0, 500.0);
    glMatrixMode(GL_MODELVIEW);
}

void muuta_ikkunan_kokoa(int leveys, int korkeus) {
    if (korkeus == 0) korkeus = 1;
    glViewport(0, 0, leveys, korkeus);
    aseta_projektio(leveys, korkeus);
    glLoadIdentity();
}
