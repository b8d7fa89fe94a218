// Steps of the game tick shared between the game module's own files; not for other modules.
#ifndef QUINDO_PELI_SISAINEN_H
#define QUINDO_PELI_SISAINEN_H

#include <cmath>

#include "matikka.h"
#include "peli/tila.h"

#define ALIVAIHEITA 20        // physics sub-steps per tick
#define PUSSIN_SADE_P2 24.0f  // squared capture distance from a pocket centre

// Fixed GL texture names: loaded under these at start-up, bound by them when drawing.
#define TEKSTUURI_VARI(paikka) ((paikka) + 1)  // seat colours 1 to 4
#define TEKSTUURI_VARI5 5
#define TEKSTUURI_SEINA 6
#define TEKSTUURI_LATTIA 7
#define TEKSTUURI_NAPIT 8
#define TEKSTUURI_OHJEET 9
#define TEKSTUURI_VANERI 20
#define TEKSTUURI_REUNA 21
#define TEKSTUURI_KEPPI 22
#define TEKSTUURI_VOITTO 23

// Reports what the tick did beyond the record, for the live loop to carry out after it.
static inline void ilmoita(int laji) {
    TAPAHTUMAT *t = &peli.tapahtumat;
    if (t->maara < TAPAHTUMIA_ENINTAAN) t->laji[t->maara++] = (unsigned char)laji;
}

// Takes a seat's striker off the board onto its spot on the rim, at rest.
void pysakoi_lyoja(int seat);
// Pocket k captures puck i.
void pussita(int i, int k);
// Lets the pockets capture puck i if its centre has come near one. Inline: every puck on the board
// is tested in every sub-step.
// A puck 5 or more from a pocket centre along x or y has a squared distance of at least 25, however it
// rounds: that pocket is passed over before the distance is worked out.
static inline void tarkista_pussit(int i) {
    const PALLO *p = &kiekko[i];
    for (int k = 0; k < 4; k++) {
        if (std::fabs(p->x - pussit[k].x) >= 5 || std::fabs(p->y - pussit[k].y) >= 5) continue;
        if (laske_etaisyys_p2(p->x, p->y, pussit[k].x, pussit[k].y) < PUSSIN_SADE_P2) pussita(i, k);
    }
}
// Settles the turn after a shot in which nothing moved any more.
void lopeta_lyonti(void);
// Moves every pocketed puck one tick further down into its pocket.
void laske_pussitetut(void);
// Ends the game for any seat whose eight small pucks are all in pockets.
void etsi_voittaja(void);

// Clears the frame and draws the world under the camera of the phase: board, pucks and stick.
void piirra_maailma(void);

#endif
