// The game: its state and tick (peli/tila.h), and around them the live game's start-up resources,
// drawing, events and main loop.
#ifndef QUINDO_PELI_H
#define QUINDO_PELI_H

#include "win32.h"

#include <GL/gl.h>

#include "fsound.h"
#include "kamera.h"
#include "objekti/objekti.h"
#include "peli/laudan_mitat.h"
#include "peli/tila.h"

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

// A new game, the cursor put at the screen centre last.
void alusta_peli(void);
// Plays the sounds and moves the cursor as the events reported since the last call say, and empties
// the list.
void toteuta_tapahtumat(void);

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

// What a network game puts into the live game; all NULL when it plays on this machine alone (and in a
// build without the network).
#define PAIKKA_TAVALLINEN 0  // no network game, or a seat of this machine's other than its player's
#define PAIKKA_OMA 1         // the seat this machine's player plays: "you"
#define PAIKKA_ETA 2         // played on another machine
typedef struct {
    void (*alussa)(void);         // once the window and the first game are set up
    void (*palvele)(void);        // every pass of the main loop: what has arrived
    int (*tikki)(void);           // the tick's input and logic in place of syote and pelilogiikka; 0: none
    int (*vali)(int tavallinen);  // milliseconds to the next tick
    void (*uusi_peli)(void);      // the Game menu set up a new game here
    int (*saa_aloittaa)(void);    // 0 while this machine plays in another's game
    void (*isannoi)(void);        // "Game > Host network game"
    void (*liity)(void);          // "Game > Join network game..."
    int (*paikan_merkki)(int paikka);  // PAIKKA_* for the seat's badge
    int (*verkossa)(void);             // this machine hosts or has joined a network game
} VERKKOKOUKUT;
extern VERKKOKOUKUT verkkokoukut;
int verkkopelissa(void);  // this machine hosts or has joined a network game

void peliaskel(void);     // one tick: input, logic, events, drawing
#define AJASTIN_VERKKO 1  // the window's timer while a network game runs
// WM_TIMER of AJASTIN_VERKKO: a tick when the main loop has stood still, held by a box or a menu.
void ajastimen_askel(void);
void aloita_silmukka(SILMUKKA *s);
int silmukan_kierros(SILMUKKA *s);
int paasilmukka(SILMUKKA *s);

#endif
