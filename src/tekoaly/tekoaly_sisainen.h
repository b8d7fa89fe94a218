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
    // A hand aims at where the striker first meets something, from wherever the striker came to stand.
    int kohdistettu;
    float kohde_x, kohde_y;
    float kulman_virhe;  // degrees, added to that aim
} SUUNNITELMA;

#define SIIRTAA 0
#define TAHTAA 1
#define LATAA 2
#define LAUKAISTU 3

typedef struct {
    int vaihe;    // SIIRTAA to LAUKAISTU
    int tikit;    // ticks spent in it
    float kulma;  // the aim swung to, from where the slide ended
} TOTEUTUS;

// Where the striker of the seat on turn is along its line.
float lyojan_paikka(void);
// The mouse offset that moves `matka` (units or degrees, ten pixels to one) but at most `suurin` pixels.
int ohjauksen_askel(float matka, int suurin);
// This tick's controls for the plan, from the state of the game now.
OHJAUS toteuta(TOTEUTUS *t, const SUUNNITELMA *s);

#define EI_KULMAA (-1000.0f)
// The angle brought into the aims of the seat on turn, or EI_KULMAA when none of its turns reaches it.
float omalle_alueelle(float kulma);
// The aim of the seat on turn that sends its striker from (sx, sy) through (x, y), or EI_KULMAA.
float kulma_kohti(float sx, float sy, float x, float y);
// The striker's centre where its straight path from (sx, sy) at `kulma` first touches a puck on the
// board or a cushion.
void ensimmainen_kosketus(float sx, float sy, float kulma, float *x, float *y);
// The part of its speed into a cushion that a puck keeps, as the motion step bounces it.
#define PALUU 0.9f
// The line a puck's centre of radius r reaches on cushion 0 to 3: x = r, x = 100 - r, y = -r, y = r - 100.
float reunan_viiva(int reuna, float r);
// Puck p sent off cushion `reuna` to (x, y): the point (tx, ty) to send it towards instead, and where it
// meets the cushion (wx, wy); 0 when it cannot get there off that cushion.
int pankin_kohde(const PALLO *p, int reuna, float x, float y, float *tx, float *ty, float *wx, float *wy);
// Where the striker of radius r meets puck p to send it towards (tx, ty): 0 when there is off the board.
int kosketuskohta(const PALLO *p, float tx, float ty, float r, float *gx, float *gy);
// Whether a puck of radius r can go straight from (x0, y0) to (x1, y1) touching no puck on the board
// ahead of it but the two named (-1 for none).
int rata_vapaa(float x0, float y0, float x1, float y1, float r, int ohita1, int ohita2);

// A small generator on a state of the player's own (0 is taken as 1), uniform and normal draws from it.
unsigned int arpa(unsigned int *tila);
float tasainen(unsigned int *tila, float pienin, float suurin);
float normaali(unsigned int *tila);

// How far a hand plays a shot off the one meant.
typedef struct {
    float kulma;   // standard deviation of the normal aim error, degrees
    int lataus;    // the charge is released up to this many ticks early or late, uniformly
    float paikka;  // the striker comes to stand up to this many units off its spot, uniformly
} KASI;
// The plan s of the seat on turn as the hand plays it, drawing from *tila.
void kasittele(SUUNNITELMA *s, const KASI *k, unsigned int *tila);

// Where a returned puck is hardest to pocket: the free spot of the circle farthest from every pocket
// (jattokulma, degrees); and one tick of the controls that take it there and confirm it.
float valitse_jatto(void);
OHJAUS jaton_ohjaus(float kohde);

#define EHDOKKAITA 1024
#define LATAUKSIA 4

// How hard a strength searches and how its hand shakes.
typedef struct {
    int paikkoja;                  // striker places: the start spot, then evenly along the line
    int kulmia;                    // evenly spread aims at each place
    int tasaisia[LATAUKSIA];       // charges for the evenly spread aims, 0 ends the list
    int kohdistettuja[LATAUKSIA];  // charges for the aims at an own puck towards a pocket
    int tarkennus;                 // the finer second pass round the best shots
    KASI kasi;
    int sivuun;  // percent of shots played not with the best but the second (2 in 3) or third best
} LAAJUUS;

extern const LAAJUUS laajuudet[4];

typedef struct {
    int taso;
    float paikka_alussa, kulma_alussa;  // the striker's spot and aim when thinking began
    PELI alku;                          // the live game when thinking began
    PELI tyo;                           // the shot being tried, between ticks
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
// The shot of rank `sija` (0 the best): ranks are scores more than a little apart, and of the shots of
// one rank the one nearest the striker's spot and aim when thinking began.
SUUNNITELMA valitse_lyonti(const HAKU *h, int sija);

#endif
