// The live game's record with its values before anything runs, and the design's names bound to its fields.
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

PALLO (&kiekko)[KIEKKOJA_ENINTAAN] = peli.kiekko;
int &kiekkoja = peli.kiekkoja;
int &pelaajia = peli.pelaajia;
int &vuoro = peli.vuoro;
int &vuoronvaihe = peli.vuoronvaihe;
float &lyontikulma = peli.lyontikulma;
float &voima = peli.voima;
float &keppix = peli.keppix, &keppiy = peli.keppiy;
float &etaisyys = peli.etaisyys;
_KAMERA &kam = peli.kam;
VERTEKSI (&pussit)[4] = peli.pussit;
signed char (&pussissa)[4] = peli.pussissa;
signed char (&pussi)[4] = peli.pussi;
int &nappipussiin = peli.nappipussiin;
int &latkapussiin = peli.latkapussiin;
int &jatettava = peli.jatettava;
float &jattokulma = peli.jattokulma;
signed char &voittaja = peli.voittaja;
int &hiirentila = peli.hiirentila;
int (&hiirennappi)[2] = peli.hiirennappi;
POINT &mpos = peli.mpos;

OHJAIN ohjaimet[OHJAAJIA];
int ohjaaja[4];
