// Settings kept between starts: one row of the table for each, in an INI file of this user's through the
// Win32 profile calls.
#ifndef QUINDO_ASETUKSET_H
#define QUINDO_ASETUKSET_H

#include "win32.h"

#define ASETUSTIEDOSTO "quindo.ini"
#define ASETUSTEN_VERSIO 1

// One setting: where it lives in the file and in the game, and the values it may take.
typedef struct {
    const char *osio, *avain;
    int *arvo;
    int pienin, suurin;
} ASETUS;

extern const ASETUS asetukset[];
extern const int asetuksia;

// A setting that is a line of text, kept only when it is plain printable ASCII without spaces.
#define TEKSTIASETUKSEN_KOKO 128  // well within the longest line the INI reader takes whole
typedef struct {
    const char *osio, *avain;
    char *arvo;  // TEKSTIASETUKSEN_KOKO bytes
} TEKSTIASETUS;

extern const TEKSTIASETUS tekstiasetukset[];
extern const int tekstiasetuksia;
// The address last joined, offered again by the join box.
extern char liittymisosoite[TEKSTIASETUKSEN_KOKO];

// The file in the settings folder; 0 without one (the folder cannot be made), told on standard error.
int asetustiedosto(char *polku, size_t koko);
// Reads the file into the settings once the window exists (its place is the default of the window's
// rows); `kaytossa` 0 plays with the defaults and writes nothing. A file that is not ours, or a value
// out of range, gives the defaults and one line on standard error naming the file.
void lue_asetukset(HWND ikkuna, int kaytossa, LPCSTR tiedosto);
// The settings to the window, its menu, the seats and the sound.
void ota_asetukset_kayttoon(HWND ikkuna);
// The settings of the file (none with "--no-settings" on the command line) put to use, and full screen
// with "--fullscreen".
void aloita_asetuksin(HWND ikkuna, LPCSTR komentorivi);
// Writes the file when a setting differs from what it holds: a temporary file renamed over the old.
void tallenna_asetukset(HWND ikkuna);
// The window's place for the settings: as before full screen while it covers the screen.
int ikkunan_paikka(HWND ikkuna, WINDOWPLACEMENT *paikka);

#endif
