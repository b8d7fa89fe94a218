// The board's measures, shared by the game that plays on it and the asset generator that draws it.
#ifndef QUINDO_LAUDAN_MITAT_H
#define QUINDO_LAUDAN_MITAT_H

// The board runs from x 0 to 100 and from y 0 down to -100.
// Pocket centres, one near each corner, in the order of the game's pocket numbers.
#define PUSSIEN_PAIKAT                     \
    {                                      \
        {10, -10}, {10, -90}, {90, -90}, { \
            90, -10                        \
        }                                  \
    }

// Each seat's striker line: seats 0 and 1 slide along x at y -85 and -15, seats 2 and 3 along y at x 85
// and 15, always between these two marks.
#define LYONTIVIIVA_ALKU 15
#define LYONTIVIIVA_LOPPU 85

// Height of the rim top, where the strikers of the seats not on turn stand.
#define REUNAN_KORKEUS 2.4

// Each seat's pucks lie together in the puck table: its striker first, then its small pucks.
#define NAPPULOITA_PAIKALLA 8
#define KIEKKOJA_PAIKALLA (1 + NAPPULOITA_PAIKALLA)
#define PAIKKOJA 4
#define KIEKKOJA_ENINTAAN (PAIKKOJA * KIEKKOJA_PAIKALLA)

#endif
