// The aids of a player learning the game: the aim guide worked out from the game's own steps, the
// options that show it, the power meter and the whole board, and the wheel's camera distance.
#ifndef QUINDO_OPAS_H
#define QUINDO_OPAS_H

// What the striker meets at the end of a stretch of its way.
#define OPAS_SEIS 0    // nothing: it comes to rest
#define OPAS_REUNA 1   // a cushion, off which it goes on
#define OPAS_KIEKKO 2  // a puck
#define OPAS_PUSSI 3   // a pocket, which takes it

#define OPAAN_OSIA 2  // up to the first cushion, and once on from it

typedef struct {
    float x, y;  // the striker's centre when it gets there
    int mihin;   // OPAS_*
} OPAAN_OSA;

// The striker's way from where it stands, as the tick would take it.
typedef struct {
    int osia;  // stretches of the way; 0 when the phase has no shot to show
    float alku_x, alku_y;
    float r;  // the striker's radius
    OPAAN_OSA osa[OPAAN_OSIA];
    int kiekko;              // the puck struck, -1 for none
    float lahto_i, lahto_j;  // the unit direction that puck leaves in
} OPAS;

// The shot of the seat on turn while it aims (at a full charge) or charges (at the charge held), found by
// stepping its striker alone with the tick's own motion, cushion, pocket and collision steps: nothing else
// moves before the striker's first contact. Changes nothing in the game.
void laske_opas(OPAS *o);

// The options, written by the window procedure and read by the drawing (opas_piirto).
extern int tahtaysapu;  // 1: the aim guide and the power meter show (the start value)
extern int yleiskuva;   // 1: the board from above while aiming ("Overview")
extern int sarkain;     // 1 while Tab is held: the same view

// The mouse wheel as Windows gives it, 120 a notch, forward to come nearer: the camera moves as a
// left-drag of 50 pixels a notch does, within the same limits.
void rullaa_etaisyytta(int rullaus);
// Whether the frame shows the follow view (renderoi), the only one the wheel's distance shows in.
int seurantanakyma(void);

#endif
