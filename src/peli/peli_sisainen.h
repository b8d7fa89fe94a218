// Steps of the game tick shared between the game module's own files; not for other modules.
#ifndef QUINDO_PELI_SISAINEN_H
#define QUINDO_PELI_SISAINEN_H

#include <cmath>

#include "matikka.h"
#include "peli/tila.h"
#include "vektori.h"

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
// The pocket whose centre puck p has come near, -1 for none (no two pockets are near one place). Inline:
// every puck on the board is tested in every sub-step.
// A puck 5 or more from a pocket centre along x or y has a squared distance of at least 25, however it
// rounds: that pocket is passed over before the distance is worked out.
static inline int sieppaava_pussi(const PALLO *p) {
    for (int k = 0; k < 4; k++) {
        if (std::fabs(p->x - pussit[k].x) >= 5 || std::fabs(p->y - pussit[k].y) >= 5) continue;
        if (laske_etaisyys_p2(p->x, p->y, pussit[k].x, pussit[k].y) < PUSSIN_SADE_P2) return k;
    }
    return -1;
}
// Lets the pockets capture puck i if its centre has come near one.
static inline void tarkista_pussit(int i) {
    int k = sieppaava_pussi(&kiekko[i]);
    if (k >= 0) pussita(i, k);
}

// The steps of a sub-step, which the aim guide also takes on a striker of its own; none plays a sound.
// What liikuta did with a puck: friction and one sub-step's motion.
#define LEPASI 0    // it was at rest: from now on the step writes only the values it holds
#define PYSAHTYI 1  // friction stopped it
#define LIIKKUI 2
int liikuta(PALLO *p);
// Bounces a puck moving into the cushions off them; returns how many it met.
int reunoista(PALLO *p);
// Whether a moving puck a meets puck b, with the line of centres from a to b in d. Coinciding centres
// give a NaN angle, which fails the test, so such a pair never collides.
static inline int tormaavat(const PALLO *a, const PALLO *b, VEKTORI *d) {
    tee_vektori2(a->x, a->y, 0, b->x, b->y, 0, d);
    float raja = a->r + b->r;
    return raja * raja >= anna_pituus_p2(d) && laske_kulma(&a->liike, d) < PP &&
           laske_kulma2(&b->liike, d) < PP;
}
// Elastic exchange of momentum along the line of centres d; marks both as collided.
void vaihda_liikemaarat(PALLO *a, PALLO *b, const VEKTORI *d);

// A shot at lyontikulma with this power, in board units per sub-step, given to striker s.
#define TAYSI_VOIMA 0.5f    // the cap of the charge
#define VOIMAN_ASKEL 0.01f  // what each tick of charging adds
void anna_lyonti(PALLO *s, float teho);
// What one tick's sub-steps know of each other: what they know of each puck, the pucks that still move
// after the motion pass, and the measures of the collision search.
typedef struct {
    unsigned char tila[KIEKKOJA_ENINTAAN];
    int liikkuvia;
    signed char liikkuva[KIEKKOJA_ENINTAAN];
    float ulottuma;      // four biggest radii: no two pucks farther apart along an axis collide
    float puoliruutuja;  // half collision cells per board unit, 0 for no cells
} ALIVAIHEET;
// The tick's sub-steps, one at a time: set up at the start of a tick, then each returns 0 once the shot
// is over.
void aloita_alivaiheet(ALIVAIHEET *v);
int alivaihe(ALIVAIHEET *v);
// Settles the turn after a shot in which nothing moved any more.
void lopeta_lyonti(void);
// Moves every pocketed puck one tick further down into its pocket.
void laske_pussitetut(void);
// Ends the game for any seat whose eight small pucks are all in pockets.
void etsi_voittaja(void);

// Clears the frame and draws the world under the camera of the phase: board, pucks and stick.
void piirra_maailma(void);
// The aim guide on the board, under the world's camera; the power meter in the window's pixels.
void piirra_opas(void);
void piirra_voimamittari(const int *ikkuna);  // the viewport, as GL gives it
// The line of text (peli/ilmoitus.h) above them, if one shows.
void piirra_ilmoitus(const int *ikkuna);
// Drawing in the window's pixels, y up from the bottom edge, over everything and blended, until
// lopeta_ikkunan_pikselit puts back what was before.
void aloita_ikkunan_pikselit(const int *ikkuna);
void lopeta_ikkunan_pikselit(void);

#endif
