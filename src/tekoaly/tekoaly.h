// Computer seats: any seat may be played by the computer, which chooses its shots by trying them with the
// game's own tick on saved and restored state and then plays them through the same input a person uses.
#ifndef QUINDO_TEKOALY_H
#define QUINDO_TEKOALY_H

#include "peli/tila.h"

// Strengths.
#define TASO_SATUNNAINEN 0  // any aim and power, from the start spot: the arena's yardstick
#define TASO_HELPPO 1       // "Easy"
#define TASO_KESKI 2        // "Medium"
#define TASO_VAIKEA 3       // "Hard"

inline int (&tietokone)[4] = ohjaaja;  // 1: the computer plays the seat, its ohjaaja KONE
extern int koneen_taso[4];             // each seat's strength when the computer plays it
// The computer's own random numbers (aim and power noise, random shots), kept apart from the game's.
extern unsigned int koneen_siemen;

// The computer's controller for the seat that acts (the one on turn, also while it places a returned
// puck): thinks a slice, or gives one tick of a person's controls.
int koneen_ohjaus(OHJAUS *o);
// Forgets any shot being thought or played, as a new game does.
void unohda_koneen_lyonti(void);

#endif
