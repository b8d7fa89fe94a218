// The game window with its menu and GL context, and its window procedure.
#ifndef QUINDO_IKKUNA_H
#define QUINDO_IKKUNA_H

#include "win32.h"

#define NAKOKENTTA 45.0  // vertical field of view, degrees

extern HWND hwnd;
extern HDC hdc;
extern HGLRC hrc;
extern HINSTANCE hinstance;
extern int fullscreen;
extern int keskusx, keskusy;  // screen centre, where the mouse is put back
extern int hiiri_muualla;     // a box or a menu has the pointer: the mouse gives no controls

int luo_ikkuna(const char *otsikko, int leveys, int korkeus, int koko_naytto);
void tuhoa_ikkuna(void);
void muuta_ikkunan_kokoa(int leveys, int korkeus);
// The game's perspective for a view of this size, left on the projection matrix; the matrix mode
// is the model-view one afterwards.
void aseta_projektio(int leveys, int korkeus);
// The live game's controllers: the mouse for a person's seats, the computer's with its own random
// numbers seeded.
void kytke_ohjaimet(unsigned int koneen_siemen);
LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// The Game menu marks the player count; the Players menu greys the seats not in the game.
void nayta_pelaajat(HWND ikkuna);

#endif
