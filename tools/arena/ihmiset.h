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
// The person-like players become the person's controller, each seat set for one played by it; returns
// the controller they replace, which irrota_ihmiset puts back, leaving no seat to them.
OHJAIN kytke_ihmiset(void);
void irrota_ihmiset(OHJAIN entinen);

#endif
