// Players for the arena who act as people do: they see only the board, act through the controls of the
// mouse in whole pixels at a person's limits, and draw from random numbers of their own.
#ifndef QUINDO_IHMISET_H
#define QUINDO_IHMISET_H

#include "tekoaly/tekoaly_sisainen.h"

#define GEOMETRINEN 0  // "geometric": the most direct pocketing shot by geometry, played exactly
#define HUOLELLINEN 1  // "careful": the strongest search's shot, with a careful hand
#define HUOLETON 2     // "casual": the same with a casual hand
#define OHJATTU 3      // "guided": the geometric shot with a careful hand
#define KESKELLE 4     // "centre": as guided, but aimed at the puck's centre
#define IHMISIA 5

extern const char *const ihmisten_nimet[IHMISIA];
extern const KASI huolellinen_kasi;
extern const KASI huoleton_kasi;

// Seat `paikka` is played by the person-like player `laji`, or by none of them for -1; its random
// numbers start from `siemen`.
void aseta_ihminen(int paikka, int laji, unsigned int siemen);
// The person-like players' controller: one tick's controls of the player whose seat acts now (on turn, or
// placing a returned puck); 0 when it gives none (no such player there, the pucks moving, the game won).
int ihmisen_ohjaus(OHJAUS *o);
// The most direct shot that pockets an own puck by geometry, aimed at the point where the striker meets
// the puck (or at the puck's centre); returns 0 when there is none, and `s` then pushes an own puck
// towards the middle of the board or of a cushion, or failing that shoots as the striker stands.
int geometrinen_lyonti(SUUNNITELMA *s, int keskelle);

#endif
