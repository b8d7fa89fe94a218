// The game's state as one record, and the steps that play on it: new game, input, motion and rules. No
// drawing, window or sound: what a tick does beyond the record it reports as events in the record.
#ifndef QUINDO_PELI_TILA_H
#define QUINDO_PELI_TILA_H

#include <stddef.h>

#include "geometria.h"
#include "kamera.h"
#include "peli/arpa.h"
#include "peli/laudan_mitat.h"
#include "win32.h"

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

// What a tick does that is heard or seen beyond the record, in order. The live loop carries them out after
// the tick and empties the list; a tick on a copy of the record reports into the copy, heard by nobody.
#define REUNAN_AANI 1      // aani1: a cushion
#define TORMAYKSEN_AANI 2  // aani2: puck on puck
#define PUSSIN_AANI 3      // aani3: a pocket
#define KEPIN_AANI 4       // aani4: the stick
#define VOITON_AANI 5      // aani5: the winner
#define KOHDISTIN_ESIIN 6  // the mouse given back to the user: the cursor shown
// A tick's most: 20 sub-steps of 126 sounds (36 pucks each pocketed and bouncing twice, 18 collisions),
// the stick, four winners and the cursor. A list left full drops what comes after.
#define TAPAHTUMIA_ENINTAAN 2528

typedef struct {
    int maara;
    unsigned char laji[TAPAHTUMIA_ENINTAAN];
} TAPAHTUMAT;

// Every value that the input, the logic and the computer seats' thinking read or write. Saving, restoring
// and comparing the game are copies and comparisons of the record. Beside each field, the modules that
// write it (uusi_peli is the new game, wndproc the window procedure in ikkuna/, hiiri the person's
// controls); tila.cpp gives the values before anything runs. Laid out without padding, so that two
// records compare and hash byte for byte.
typedef struct {
    PALLO kiekko[KIEKKOJA_ENINTAAN];  // uusi_peli, syote, liike, saannot
    int kiekkoja;                     // uusi_peli
    int pelaajia;                     // wndproc (the player-count menu items)
    int vuoro;                        // uusi_peli, saannot
    int vuoronvaihe;                  // uusi_peli, syote, saannot
    float lyontikulma;                // degrees; uusi_peli, syote, saannot
    float voima;                      // uusi_peli, syote
    float keppix, keppiy;             // liike
    float etaisyys;                   // syote
    _KAMERA kam;              // uusi_peli, syote (the tilt), renderoi (the view of the phase, every frame)
    VERTEKSI pussit[4];       // uusi_peli
    int nappipussiin;         // uusi_peli, saannot
    int latkapussiin;         // uusi_peli, saannot
    int jatettava;            // saannot
    float jattokulma;         // degrees; syote, saannot
    int hiirentila;           // wndproc, saannot
    int hiirennappi[2];       // wndproc, syote
    POINT mpos;               // hiiri
    int vasen_nakematta;      // a left press that no tick has seen yet; wndproc, syote
    int vasen_irti_odottaa;   // and its release, held back until one has; wndproc, syote
    ARPA arpa;                // where a pocketed puck lands; saannot, seeded by the program
    TAPAHTUMAT tapahtumat;    // syote, liike, saannot; emptied by whoever carries them out
    signed char pussissa[4];  // per seat: small pucks in pockets; uusi_peli, saannot
    signed char pussi[4];     // per pocket: small pucks lying in it; uusi_peli, saannot
    signed char voittaja;     // saannot
    signed char tayte[3];     // always 0: the record ends on a whole word
} PELI;

static_assert(offsetof(PELI, pussissa) == offsetof(PELI, tapahtumat) + sizeof(TAPAHTUMAT) &&
                  sizeof(PELI) == offsetof(PELI, tayte) + 3,
              "the game record has padding");

// The live game.
extern PELI peli;

// The design's names of the live game's state, bound to the fields of the record. Defined here, so that
// the compiler reaches the field directly.
inline PALLO (&kiekko)[KIEKKOJA_ENINTAAN] = peli.kiekko;
inline int &kiekkoja = peli.kiekkoja;
inline int &pelaajia = peli.pelaajia;
inline int &vuoro = peli.vuoro;
inline int &vuoronvaihe = peli.vuoronvaihe;
inline float &lyontikulma = peli.lyontikulma;
inline float &voima = peli.voima;
inline float &keppix = peli.keppix;
inline float &keppiy = peli.keppiy;
inline float &etaisyys = peli.etaisyys;
inline _KAMERA &kam = peli.kam;
inline VERTEKSI (&pussit)[4] = peli.pussit;
inline signed char (&pussissa)[4] = peli.pussissa;
inline signed char (&pussi)[4] = peli.pussi;
inline int &nappipussiin = peli.nappipussiin;
inline int &latkapussiin = peli.latkapussiin;
inline int &jatettava = peli.jatettava;
inline float &jattokulma = peli.jattokulma;
inline signed char &voittaja = peli.voittaja;
inline int &hiirentila = peli.hiirentila;
inline int (&hiirennappi)[2] = peli.hiirennappi;
inline POINT &mpos = peli.mpos;

// Shot angles each seat may aim at, degrees, both ends allowed.
extern const float tahtays_min[4];
extern const float tahtays_max[4];

// Sets up a new game for `pelaajia` players: pucks in their rows, seat 0 on turn, pockets and camera in
// place; the live game's alusta_peli also puts the cursor at the centre.
void alusta_pelitila(void);

// One tick's controls, from a person's mouse or a computer seat: the offset from the screen centre, as
// the mouse gives it, and the two buttons. `kaytetty` tells whether the offset was taken, after which a
// person's cursor goes back to the centre.
typedef struct {
    int dx, dy;
    int vasen, oikea;
    int kaytetty;
} OHJAUS;

// Who gives a seat its controls.
#define IHMINEN 0  // a person, with the mouse
#define KONE 1     // the computer
#define OHJAAJIA 2
typedef struct {
    // One tick's controls for the seat that acts; 0 when there are none this tick.
    int (*anna)(OHJAUS *o);
    // Told when the offset it gave was taken, and a person's mouse also on the ticks another controller
    // acts: the offset is spent (a person's cursor goes back to the screen centre). May be NULL.
    void (*kaytetty)(void);
} OHJAIN;
// Each kind's controller, set at start-up by the module that has it; a kind with none gives no controls.
extern OHJAIN ohjaimet[OHJAAJIA];
// Who plays each seat, IHMINEN at start. A machine's own seating, not the game's state: kept outside it.
extern int ohjaaja[4];

// The input step: the seat that acts gets its controls from its controller, applied through ohjaa.
void syote(void);
// The left button as the window procedure sees it; a click shorter than a tick still reaches one tick.
void vasen_alas(void);
void vasen_ylos(void);
// The phases and limits of input: what syote does with a tick's controls.
void ohjaa(OHJAUS *o);
int onko_paikka_vapaa(float x, float y, float r, int num);
// Where a returned puck goes at jattokulma `kulma` (degrees): the circle of radius 10 round the centre.
void jattopaikka(float kulma, float *x, float *y);
void pelilogiikka(void);

#endif
