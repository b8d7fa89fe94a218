// The live game's record with its values before anything runs.
#include "peli/tila.h"

static constexpr PELI alkutila(void) {
    PELI p{};
    p.pelaajia = 3;
    p.vuoronvaihe = LYO;
    p.etaisyys = 50.0f;
    kylva_arpa(&p.arpa, 1);  // as rand() draws before any srand
    return p;
}

PELI peli = alkutila();

OHJAIN ohjaimet[OHJAAJIA];
int ohjaaja[4];
