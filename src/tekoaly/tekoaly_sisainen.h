// What the computer seat's own files share: the saved game state, the plan of a shot, and the search.
#ifndef QUINDO_TEKOALY_SISAINEN_H
#define QUINDO_TEKOALY_SISAINEN_H

#include "peli/tila.h"

// Whether the board is as in t but for the striker of the seat on turn and pucks off the board.
int sama_lauta(const PELI *t);

// A shot as a person would play it: slide the striker to a place on its line, swing the aim, charge.
typedef struct {
    float paikka;  // along the striker's line: x for seats 0 and 1, y for seats 2 and 3
    float kulma;   // lyontikulma, degrees
    int lataus;    // ticks of charging; the power grows by 0.01 a tick
} SUUNNITELMA;

#define SIIRTAA 0
#define TAHTAA 1
#define LATAA 2
#define LAUKAISTU 3

typedef struct {
    int vaihe;  // SIIRTAA to LAUKAISTU
    int tikit;  // ticks spent in it
} TOTEUTUS;

// Where the striker of the seat on turn is along its line.
float lyojan_paikka(void);
// The mouse offset that moves `matka` (units or degrees, ten pixels to one) but at most `suurin` pixels.
int ohjauksen_askel(float matka, int suurin);
// This tick's controls for the plan, from the state of the game now.
OHJAUS toteuta(TOTEUTUS *t, const SUUNNITELMA *s);

#define EHDOKKAITA 1024
#define LATAUKSIA 4

// How hard a strength searches and how its hand shakes.
typedef struct {
    int paikkoja;                  // striker places: the start spot, then evenly along the line
    int kulmia;                    // evenly spread aims at each place
    int tasaisia[LATAUKSIA];       // charges for the evenly spread aims, 0 ends the list
    int kohdistettuja[LATAUKSIA];  // charges for the aims at an own puck towards a pocket
    int tarkennus;                 // the finer second pass round the best shots
    float kulman_vapina;           // the chosen aim is played off by up to this many degrees
    float voiman_vapina;           // and its charge off by up to this part of itself
} LAAJUUS;

extern const LAAJUUS laajuudet[4];

typedef struct {
    int taso;
    PELI alku;  // the live game when thinking began
    PELI tyo;   // the shot being tried, between ticks
    TOTEUTUS tyon_toteutus;
    int kesken;      // a shot is being tried in tyo
    int latka_meni;  // the shooter's striker fell during the shot being tried
    int tikkeja;     // its ticks so far
    SUUNNITELMA ehdokas[EHDOKKAITA];
    float pisteet[EHDOKKAITA];
    int ehdokkaita, kokeiltu;
    int tarkennettu;  // the finer second pass has been added
    int valmis;
} HAKU;

void aloita_haku(HAKU *h, int taso);
// Tries shots for about `tyota` units of work (a tick of a tried shot costs the pucks on the board times
// one more than the moving ones); returns 1 once every shot has been tried.
int jatka_hakua(HAKU *h, int tyota);
SUUNNITELMA paras_lyonti(const HAKU *h);

#endif
