// The game: its state, start-up resources, new game, input, motion, rules, drawing and main loop.
#ifndef QUINDO_PELI_H
#define QUINDO_PELI_H

#include "win32.h"

#include <GL/gl.h>

#include "fsound.h"
#include "kamera.h"
#include "objekti/objekti.h"
#include "peli/laudan_mitat.h"

// Turn phases.
#define LYO 0        // the player on turn places the striker and aims
#define TORMAILY 1   // pucks are moving after a shot
#define VIRITTAA 2   // the shot is being charged
#define JATANAPPI 3  // a puck returned from a pocket is being placed
#define VOITTAJA 4   // the game is won

// Puck kinds.
#define LATKA 0    // big puck, the striker
#define NAPPULA 1  // small puck

#define ELOSSA 1
#define KUOLLUT 0

#define LIIKEKITKA 0.0005f  // speed lost per sub-step, board units per sub-step
#define PP 1.570796327      // the angle bound of the collision test, radians
#define PII 3.141592        // pi as the masses use it

typedef struct {
    int tyyppi;       // LATKA or NAPPULA
    int pussissa;     // 1: off the board (falling, in a pile, or parked)
    int pussi;        // pocket the puck went into
    int tormaytetty;  // already collided in this sub-step
    float x, y;
    float z;         // height, used only off the board
    float zl;        // falling speed per tick
    VEKTORI liike;   // velocity per sub-step
    VEKTORI suunta;  // friction scratch
    float m;
    float r;
} PALLO;

// Game state. Beside each global, the modules that write it (uusi_peli is alusta_peli; wndproc is the window
// procedure in ikkuna/); tila.cpp gives the values before anything runs, and everyone else only reads. The
// computer seats (tekoaly/) also put every one of these back as it was after trying shots on them.
extern PALLO kiekko[KIEKKOJA_ENINTAAN];  // uusi_peli, syote, liike, saannot
extern int kiekkoja;                     // uusi_peli
extern int pelaajia;                     // wndproc (the player-count menu items)
extern int vuoro;                        // uusi_peli, saannot
extern int vuoronvaihe;                  // uusi_peli, syote, saannot
extern float lyontikulma;                // degrees; uusi_peli, syote, saannot
extern float voima;                      // uusi_peli, syote
extern float keppix, keppiy;             // liike
extern float etaisyys;                   // syote
extern _KAMERA kam;              // uusi_peli, syote (the tilt), renderoi (the view of the phase, every frame)
extern VERTEKSI pussit[4];       // uusi_peli
extern signed char pussissa[4];  // per seat: small pucks in pockets; uusi_peli, saannot
extern signed char pussi[4];     // per pocket: small pucks lying in it; uusi_peli, saannot
extern int nappipussiin;         // uusi_peli, saannot
extern int latkapussiin;         // uusi_peli, saannot
extern int jatettava;            // saannot
extern float jattokulma;         // degrees; syote, saannot
extern signed char voittaja;     // saannot
extern int hiirentila;           // wndproc, saannot
extern int hiirennappi[2];       // wndproc
extern POINT mpos;               // syote

// Shot angles each seat may aim at, degrees, both ends allowed.
extern const float tahtays_min[4];
extern const float tahtays_max[4];

// 1 while the computer tries shots on the game state: the tick then plays no sound. Written by tekoaly.
extern int hiljaa;

// The main loop's exit flag: wndproc ("Exit"), paasilmukka (WM_QUIT).
extern int done;

// Start-up resources, written by resurssit; the light never changes.
extern MALLI kiekkomalli[2];  // indexed by puck kind
extern MALLI lauta;
extern MALLI keppi;
extern GLfloat LightAmbient[4];
extern GLfloat LightDiffuse[4];
extern GLfloat LightPosition[4];
extern FSOUND_SAMPLE *aani1;  // cushion
extern FSOUND_SAMPLE *aani2;  // puck on puck
extern FSOUND_SAMPLE *aani3;  // pocket
extern FSOUND_SAMPLE *aani4;  // stick
extern FSOUND_SAMPLE *aani5;  // winner

void alusta_peli(void);
void syote(void);
// The left button as the window procedure sees it; a click shorter than a tick still reaches one tick.
void vasen_alas(void);
void vasen_ylos(void);

// One tick's controls, from a person's mouse or a computer seat: the offset from the screen centre, as
// the mouse gives it, and the two buttons. `kaytetty` tells whether the offset was taken, after which a
// person's cursor goes back to the centre.
typedef struct {
    int dx, dy;
    int vasen, oikea;
    int kaytetty;
} OHJAUS;
// The phases and limits of input: what syote does with a tick's controls.
void ohjaa(OHJAUS *o);
// What the last syote gave ohjaa, if anything: the tick's controls as the network sends them.
extern OHJAUS tikin_ohjaus;
extern int tikin_ohjaus_annettu;
int onko_paikka_vapaa(float x, float y, float r, int num);
// Where a returned puck goes at jattokulma `kulma` (degrees): the circle of radius 10 round the centre.
void jattopaikka(float kulma, float *x, float *y);
void pelilogiikka(void);

int alusta(void);
void vapauta_resurssit(void);
void renderoi(void);

int WINAPI WinMain(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR lpcmdline, int ncmdshow);

// The main loop, split so that it can be driven one pass at a time.
typedef struct {
    MSG msg;           // the last message taken off the queue
    DWORD alku_aika;   // GetTickCount when the current tick started
    int lopetuskoodi;  // the exit code: WM_QUIT's parameter, 0 after "Exit"
} SILMUKKA;

#define KIERROS_ODOTTI 0  // the queue was empty and the tick's time had not come
#define KIERROS_VIESTI 1  // one message was handled
#define KIERROS_TAHTI 2   // one tick ran

void peliaskel(void);  // one tick: input, logic, drawing
void aloita_silmukka(SILMUKKA *s);
int silmukan_kierros(SILMUKKA *s);
int paasilmukka(SILMUKKA *s);

#endif
