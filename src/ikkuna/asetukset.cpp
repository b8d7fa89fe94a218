// Settings kept between starts: the table of settings, reading it from the user's INI file and writing
// it back whole, atomically and only when something changed.
#include "ikkuna/asetukset.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ikkuna/ikkuna.h"
#include "ikkuna/valinnat.h"
#include "peli/opas.h"
#include "peli/peli.h"
#include "resources.h"
#include "tekoaly/tekoaly.h"
#include "win32_text.h"

#define POLUN_KOKO 4096
#define ARVON_KOKO 32
#define SIJAINNIN_RAJA 32767
#define NAKYVISSA_VAHINTAAN 64  // pixels of a restored window that must lie on the screen
#define ASETUKSIA_ENINTAAN 32

static int taso;  // one strength for every computer seat, as the menu sets it
static int versio = ASETUSTEN_VERSIO;
static int ikkuna_x, ikkuna_y, ikkuna_leveys, ikkuna_korkeus, suurennettu;

// clang-format off
const ASETUS asetukset[] = {
    {"QUINDO", "Version", &versio, ASETUSTEN_VERSIO, ASETUSTEN_VERSIO},
    {"Game", "Players", &pelaajia, 2, 4},
    {"Game", "Computer1", &tietokone[0], 0, 1},
    {"Game", "Computer2", &tietokone[1], 0, 1},
    {"Game", "Computer3", &tietokone[2], 0, 1},
    {"Game", "Computer4", &tietokone[3], 0, 1},
    {"Game", "Strength", &taso, TASO_HELPPO, TASO_VAIKEA},
    {"Options", "AimGuide", &tahtaysapu, 0, 1},
    {"Options", "Sound", &aanet_paalla, 0, 1},
    {"Options", "Volume", &aanenvoimakkuus, 0, VOIMAKKUUDEN_ASKELIA},
    {"Window", "X", &ikkuna_x, -SIJAINNIN_RAJA, SIJAINNIN_RAJA},
    {"Window", "Y", &ikkuna_y, -SIJAINNIN_RAJA, SIJAINNIN_RAJA},
    {"Window", "Width", &ikkuna_leveys, PIENIN_LEVEYS, SIJAINNIN_RAJA},
    {"Window", "Height", &ikkuna_korkeus, PIENIN_KORKEUS, SIJAINNIN_RAJA},
    {"Window", "Maximized", &suurennettu, 0, 1},
    {"Window", "FullScreen", &koko_ruutu, 0, 1},
};
// clang-format on
const int asetuksia = (int)(sizeof asetukset / sizeof asetukset[0]);
static_assert(sizeof asetukset / sizeof asetukset[0] <= ASETUKSIA_ENINTAAN, "room for every setting");

char liittymisosoite[TEKSTIASETUKSEN_KOKO];
const TEKSTIASETUS tekstiasetukset[] = {
    {"Network", "JoinAddress", liittymisosoite},
};
const int tekstiasetuksia = (int)(sizeof tekstiasetukset / sizeof tekstiasetukset[0]);
#define TEKSTEJA_ENINTAAN 4
static_assert(sizeof tekstiasetukset / sizeof tekstiasetukset[0] <= TEKSTEJA_ENINTAAN, "room for every text");

static int kaytossa_ = 0;
static char tiedosto_[POLUN_KOKO];
static int tiedostossa[ASETUKSIA_ENINTAAN];  // what the file holds, as last read or written
static char tekstit_tiedostossa[TEKSTEJA_ENINTAAN][TEKSTIASETUKSEN_KOKO];
static int tallennus_kielletty = 0;  // told once that it could not be written

int asetustiedosto(char *polku, size_t koko) {
    char kansio[POLUN_KOKO];
    if (quindo_settings_folder(kansio, sizeof kansio) &&
        (size_t)snprintf(polku, koko, "%s%s", kansio, ASETUSTIEDOSTO) < koko)
        return 1;
    w32_report("there is no folder for the settings; playing with the defaults, without saving them");
    return 0;
}

static void nykyiset(int *arvot) {
    for (int i = 0; i < asetuksia; i++) arvot[i] = *asetukset[i].arvo;
}

static int tekstit_muuttuneet(void) {
    for (int i = 0; i < tekstiasetuksia; i++) {
        if (strcmp(tekstiasetukset[i].arvo, tekstit_tiedostossa[i]) != 0) return 1;
    }
    return 0;
}

static void muista_tekstit(void) {
    for (int i = 0; i < tekstiasetuksia; i++)
        snprintf(tekstit_tiedostossa[i], TEKSTIASETUKSEN_KOKO, "%s", tekstiasetukset[i].arvo);
}

static void ikkunasta(HWND ikkuna) {
    WINDOWPLACEMENT paikka;
    if (!ikkunan_paikka(ikkuna, &paikka)) return;
    ikkuna_x = paikka.rcNormalPosition.left;
    ikkuna_y = paikka.rcNormalPosition.top;
    ikkuna_leveys = paikka.rcNormalPosition.right - paikka.rcNormalPosition.left;
    ikkuna_korkeus = paikka.rcNormalPosition.bottom - paikka.rcNormalPosition.top;
    suurennettu = paikka.showCmd == SW_SHOWMAXIMIZED;
}

// The whole value a decimal number within the row's range, or 0.
static int lue_arvo(const ASETUS *a, const char *teksti, int *arvo) {
    char *loppu;
    long luku = strtol(teksti, &loppu, 10);
    if (loppu == teksti || *loppu != 0 || luku < a->pienin || luku > a->suurin) return 0;
    *arvo = (int)luku;
    return 1;
}

// Spaces, quotes and the comment marks would not come back from the file as they went in.
static int kelpaa_tekstiksi(const char *teksti) {
    for (const char *c = teksti; *c; c++) {
        if (*c <= ' ' || *c > '~' || strchr("\"';#", *c)) return 0;
    }
    return 1;
}

// 0 when the text in the file is there but not kept: the setting stays empty.
static int lue_teksti(const TEKSTIASETUS *t, LPCSTR tiedosto) {
    char teksti[TEKSTIASETUKSEN_KOKO + 1];
    DWORD n = GetPrivateProfileStringA(t->osio, t->avain, "", teksti, sizeof teksti, tiedosto);
    if (n == 0) return 1;
    if (n >= TEKSTIASETUKSEN_KOKO || !kelpaa_tekstiksi(teksti)) return 0;
    memcpy(t->arvo, teksti, n + 1);
    return 1;
}

// 0 when the value in the file is missing or wrong: the setting keeps its default.
static int lue_rivi(const ASETUS *a, LPCSTR tiedosto) {
    char teksti[ARVON_KOKO];
    GetPrivateProfileStringA(a->osio, a->avain, "", teksti, sizeof teksti, tiedosto);
    return teksti[0] && lue_arvo(a, teksti, a->arvo);
}

// Read only once the file is known to be ours: a foreign one would give values that mean something else.
// 1 when the file holds anything wrong.
static int lue_tiedosto(LPCSTR tiedosto) {
    if (GetFileAttributesA(tiedosto) == INVALID_FILE_ATTRIBUTES) return 0;  // the first start
    if (!lue_rivi(&asetukset[0], tiedosto)) {
        w32_report("%s is no settings file of this game, or it cannot be read; playing with the defaults",
                   tiedosto);
        return 1;
    }
    int vikoja = 0;
    for (int i = 1; i < asetuksia; i++) {
        char teksti[ARVON_KOKO];
        int oli = GetPrivateProfileStringA(asetukset[i].osio, asetukset[i].avain, "", teksti, sizeof teksti,
                                           tiedosto) > 0;
        if (oli && !lue_arvo(&asetukset[i], teksti, asetukset[i].arvo)) vikoja++;
    }
    for (int i = 0; i < tekstiasetuksia; i++) {
        if (!lue_teksti(&tekstiasetukset[i], tiedosto)) vikoja++;
    }
    if (vikoja)
        w32_report("%s has %d settings out of range or unreadable; they are back to their defaults", tiedosto,
                   vikoja);
    return vikoja > 0;
}

void lue_asetukset(HWND ikkuna, int kaytossa, LPCSTR tiedosto) {
    ikkunasta(ikkuna);
    taso = koneen_taso[0];
    kaytossa_ = kaytossa && tiedosto && strlen(tiedosto) < sizeof tiedosto_;
    tallennus_kielletty = 0;
    if (!kaytossa_) return;
    snprintf(tiedosto_, sizeof tiedosto_, "%s", tiedosto);
    int vikaa = lue_tiedosto(tiedosto_);
    nykyiset(tiedostossa);
    muista_tekstit();
    // A file with something wrong in it is written again at the next save, whatever changed.
    if (vikaa) tiedostossa[0] = !ASETUSTEN_VERSIO;
}

// A window bigger than the screen (a smaller monitor now) gets the screen's size; a place wholly or almost
// off the screen (another monitor gone) comes to the middle.
static void nakyville(RECT *r) {
    int leveys = GetSystemMetrics(SM_CXSCREEN), korkeus = GetSystemMetrics(SM_CYSCREEN);
    int l = r->right - r->left, k = r->bottom - r->top;
    if (l > leveys) l = leveys;
    if (k > korkeus) k = korkeus;
    r->right = r->left + l;
    r->bottom = r->top + k;
    if (r->left > leveys - NAKYVISSA_VAHINTAAN || r->right < NAKYVISSA_VAHINTAAN || r->top < 0 ||
        r->top > korkeus - NAKYVISSA_VAHINTAAN) {
        r->left = (leveys - l) / 2;
        r->top = (korkeus - k) / 2;
        if (r->top < 0) r->top = 0;
        r->right = r->left + l;
        r->bottom = r->top + k;
    }
}

static void sijoita(HWND ikkuna) {
    WINDOWPLACEMENT paikka;
    paikka.length = sizeof paikka;
    if (!GetWindowPlacement(ikkuna, &paikka)) return;
    RECT r = {ikkuna_x, ikkuna_y, ikkuna_x + ikkuna_leveys, ikkuna_y + ikkuna_korkeus};
    nakyville(&r);
    paikka.rcNormalPosition = r;
    paikka.showCmd = suurennettu ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    SetWindowPlacement(ikkuna, &paikka);
}

static void merkitse_paikat(HWND ikkuna) {
    HMENU valikko = GetMenu(ikkuna);
    for (int s = 0; s < 4; s++) koneen_taso[s] = taso;
    CheckMenuRadioItem(valikko, IDM_EASY, IDM_HARD, IDM_EASY + (UINT)(taso - TASO_HELPPO), MF_BYCOMMAND);
    nayta_pelaajat(ikkuna);
}

void ota_asetukset_kayttoon(HWND ikkuna) {
    merkitse_paikat(ikkuna);
    aseta_aanet();
    sijoita(ikkuna);
    int taydelle = koko_ruutu;
    koko_ruutu = 0;
    merkitse_valinnat(ikkuna);
    if (taydelle) vaihda_koko_ruutu(ikkuna);
    paivita_keskus();
}

void aloita_asetuksin(HWND ikkuna, LPCSTR komentorivi) {
    char tiedosto[POLUN_KOKO] = "";
    int kaytossa = !komentorivilla(komentorivi, "--no-settings") && asetustiedosto(tiedosto, sizeof tiedosto);
    lue_asetukset(ikkuna, kaytossa, tiedosto);
    if (komentorivilla(komentorivi, "--fullscreen")) koko_ruutu = 1;
    ota_asetukset_kayttoon(ikkuna);
}

static int kirjoita(LPCSTR tiedosto, const int *arvot) {
    char teksti[ARVON_KOKO];
    DeleteFileA(tiedosto);
    for (int i = 0; i < asetuksia; i++) {
        snprintf(teksti, sizeof teksti, "%d", arvot[i]);
        if (!WritePrivateProfileStringA(asetukset[i].osio, asetukset[i].avain, teksti, tiedosto)) return 0;
    }
    for (int i = 0; i < tekstiasetuksia; i++) {
        const TEKSTIASETUS *t = &tekstiasetukset[i];
        if (t->arvo[0] && kelpaa_tekstiksi(t->arvo) &&
            !WritePrivateProfileStringA(t->osio, t->avain, t->arvo, tiedosto))
            return 0;
    }
    WritePrivateProfileStringA(NULL, NULL, NULL, tiedosto);  // Windows writes out what it cached
    return 1;
}

void tallenna_asetukset(HWND ikkuna) {
    if (!kaytossa_) return;
    taso = koneen_taso[0];
    ikkunasta(ikkuna);
    int arvot[ASETUKSIA_ENINTAAN];
    nykyiset(arvot);
    if (memcmp(arvot, tiedostossa, sizeof(int) * (size_t)asetuksia) == 0 && !tekstit_muuttuneet()) return;
    char valiaikainen[POLUN_KOKO + 8];
    snprintf(valiaikainen, sizeof valiaikainen, "%s.tmp", tiedosto_);
    if (kirjoita(valiaikainen, arvot) && MoveFileExA(valiaikainen, tiedosto_, MOVEFILE_REPLACE_EXISTING)) {
        memcpy(tiedostossa, arvot, sizeof(int) * (size_t)asetuksia);
        muista_tekstit();
        return;
    }
    DeleteFileA(valiaikainen);
    if (!tallennus_kielletty)
        w32_report("the settings cannot be saved in %s; playing on without saving them", tiedosto_);
    tallennus_kielletty = 1;
}
