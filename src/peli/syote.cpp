// The input step: the controls of the seat that acts, from its controller (a person's mouse, the computer),
// move the striker, the aim and the camera, charge and release the shot and place a returned puck.
#include <math.h>

#include "matikka.h"
#include "peli/peli_sisainen.h"
#include "peli/tila.h"

const float tahtays_min[4] = {90, -90, 180, 0};
const float tahtays_max[4] = {270, 90, 360, 180};

void vasen_alas(void) {
    hiirennappi[0] = 1;
    peli.vasen_nakematta = 1;
}

void vasen_ylos(void) {
    if (peli.vasen_nakematta) {
        peli.vasen_irti_odottaa = 1;
    } else {
        hiirennappi[0] = 0;
    }
}

static void vasen_nahty(void) {
    peli.vasen_nakematta = 0;
    if (peli.vasen_irti_odottaa) hiirennappi[0] = 0;
    peli.vasen_irti_odottaa = 0;
}

static float rajaa(float arvo, float pienin, float suurin) {
    if (arvo < pienin) return pienin;
    if (arvo > suurin) return suurin;
    return arvo;
}

// A blocked move leaves the offset untaken, so it grows until the striker can jump the blocking puck.
// The free test looks at the spot before it is clamped to the line.
static void liikuta_lyojaa(OHJAUS *o, int dx) {
    int num = KIEKKOJA_PAIKALLA * vuoro;
    PALLO *s = &kiekko[num];
    if (vuoro < 2) {
        float x = s->x - dx / 10.0f;
        if (!onko_paikka_vapaa(x, s->y, s->r, num)) return;
        s->x = x;
        if (s->x <= LYONTIVIIVA_ALKU) s->x = LYONTIVIIVA_ALKU;
        if (s->x >= LYONTIVIIVA_LOPPU) s->x = LYONTIVIIVA_LOPPU;
    } else {
        float y = s->y - dx / 10.0f;
        if (!onko_paikka_vapaa(s->x, y, s->r, num)) return;
        s->y = y;
        if (s->y >= -LYONTIVIIVA_ALKU) s->y = -LYONTIVIIVA_ALKU;
        if (s->y <= -LYONTIVIIVA_LOPPU) s->y = -LYONTIVIIVA_LOPPU;
    }
    o->kaytetty = 1;
}

static void muuta_etaisyytta(int dy) {
    etaisyys = etaisyys - dy / 10.0f;
    if (etaisyys >= 100) etaisyys = 100;
    if (etaisyys <= 20) etaisyys = 20;
}

void jattopaikka(float kulma, float *x, float *y) {
    double rad = radiaani(kulma);
    *x = (float)(50 + 10 * cos(rad));
    *y = (float)(-50 + 10 * sin(rad));
}

static void kierra_jatettavaa(OHJAUS *o, int dx) {
    PALLO *p = &kiekko[jatettava];
    jattokulma = jattokulma + dx / 10.0f;
    float x, y;
    jattopaikka(jattokulma, &x, &y);
    if (!onko_paikka_vapaa(x, y, p->r, jatettava)) return;
    p->x = x;
    p->y = y;
    o->kaytetty = 1;
}

// A confirm on the phase's first tick comes before any turn of the puck; without this the puck would stay
// where it came back out, in the pocket's mouth, and drop in again with the next shot.
static void vie_jatettava_ympyralle(void) {
    PALLO *p = &kiekko[jatettava];
    float x, y;
    jattopaikka(jattokulma, &x, &y);
    if (!onko_paikka_vapaa(x, y, p->r, jatettava)) return;
    p->x = x;
    p->y = y;
}

static void tahtaa(OHJAUS *o, int dx, int dy) {
    lyontikulma = rajaa(lyontikulma + dx / 10.0f, tahtays_min[vuoro], tahtays_max[vuoro]);
    kam.kx = rajaa(kam.kx - dy / 10.0f, 0, 85);
    o->kaytetty = 1;
}

static void vasen_nappi(OHJAUS *o) {
    if (o->vasen) {
        if (vuoronvaihe == JATANAPPI) {
            vie_jatettava_ympyralle();
            vuoronvaihe = LYO;
        }
        if (vuoronvaihe == LYO) {
            liikuta_lyojaa(o, o->dx);
            muuta_etaisyytta(o->dy);
        }
    } else if (vuoronvaihe == JATANAPPI) {
        kierra_jatettavaa(o, o->dx);
    } else {
        tahtaa(o, o->dx, o->dy);
    }
}

static void lyo(void) {
    PALLO *s = &kiekko[KIEKKOJA_PAIKALLA * vuoro];
    double kulma = radiaani(lyontikulma);
    s->liike.i = (float)(sin(kulma) * voima);
    s->liike.j = (float)(-cos(kulma) * voima);
    voima = 0;
    ilmoita(KEPIN_AANI);
    vuoronvaihe = TORMAILY;
}

// Power grows from the tick after the press, so a press seen by one tick only shoots with none.
static void oikea_nappi(const OHJAUS *o) {
    if (o->oikea) {
        if (vuoronvaihe == VIRITTAA) {
            voima = voima + 0.01f;
            if (voima >= 0.5f) voima = 0.5f;
        }
        if (vuoronvaihe == LYO) vuoronvaihe = VIRITTAA;
    } else if (vuoronvaihe == VIRITTAA) {
        lyo();
    }
}

void ohjaa(OHJAUS *o) {
    vasen_nappi(o);
    oikea_nappi(o);
}

// Once the game is won nobody plays on: the person at the mouse may look round.
static int kuka_ohjaa(void) {
    return ohjaaja[vuoro] == KONE && vuoronvaihe != VOITTAJA ? KONE : IHMINEN;
}

static void kaytetty(int kuka) {
    if (ohjaimet[kuka].kaytetty) ohjaimet[kuka].kaytetty();
}

// The mouse never acts for a computer seat; a person's cursor is still put back, so that the offset
// gathered meanwhile does not jump the aim when their turn comes.
void syote(void) {
    int kuka = kuka_ohjaa();
    OHJAUS o = {0, 0, 0, 0, 0};
    if (ohjaimet[kuka].anna && ohjaimet[kuka].anna(&o)) {
        ohjaa(&o);
        if (o.kaytetty) kaytetty(kuka);
    }
    if (kuka != IHMINEN) kaytetty(IHMINEN);
    vasen_nahty();
}

// Every puck in play counts, pocketed and parked ones too; pucks that just touch do not block.
int onko_paikka_vapaa(float x, float y, float r, int num) {
    for (int i = 0; i < kiekkoja; i++) {
        if (i == num) continue;
        float raja = r + kiekko[i].r;
        if (raja * raja > laske_etaisyys_p2(x, y, kiekko[i].x, kiekko[i].y)) return 0;
    }
    return 1;
}
