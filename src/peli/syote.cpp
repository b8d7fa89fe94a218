// The input step: the mouse, read as an offset from the screen centre, or a computer seat moves the
// striker, the aim and the camera, charges and releases the shot and places a puck returned from a pocket.
#include <math.h>

#include "ikkuna/ikkuna.h"
#include "matikka.h"
#include "peli/peli.h"
#include "peli/peli_sisainen.h"
#include "tekoaly/tekoaly.h"
#include "win32.h"

const float tahtays_min[4] = {90, -90, 180, 0};
const float tahtays_max[4] = {270, 90, 360, 180};

// A left press that no tick has seen yet, and its release held back until one has.
static int vasen_nakematta;
static int vasen_irti_odottaa;

void vasen_alas(void) {
    hiirennappi[0] = 1;
    vasen_nakematta = 1;
}

void vasen_ylos(void) {
    if (vasen_nakematta) {
        vasen_irti_odottaa = 1;
    } else {
        hiirennappi[0] = 0;
    }
}

static void vasen_nahty(void) {
    vasen_nakematta = 0;
    if (vasen_irti_odottaa) hiirennappi[0] = 0;
    vasen_irti_odottaa = 0;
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

static void tahtaa(OHJAUS *o, int dx, int dy) {
    lyontikulma = rajaa(lyontikulma + dx / 10.0f, tahtays_min[vuoro], tahtays_max[vuoro]);
    kam.kx = rajaa(kam.kx - dy / 10.0f, 0, 85);
    o->kaytetty = 1;
}

static void vasen_nappi(OHJAUS *o) {
    if (o->vasen) {
        if (vuoronvaihe == JATANAPPI) vuoronvaihe = LYO;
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
    soita(aani4);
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

OHJAUS tikin_ohjaus;
int tikin_ohjaus_annettu;

void ohjaa(OHJAUS *o) {
    // The controls of the live game, not those of shots the computer tries.
    if (!hiljaa) {
        tikin_ohjaus = *o;
        tikin_ohjaus_annettu = 1;
    }
    vasen_nappi(o);
    oikea_nappi(o);
}

static void lue_hiiri(void) {
    GetCursorPos(&mpos);
    OHJAUS o = {keskusx - mpos.x, keskusy - mpos.y, hiirennappi[0], hiirennappi[1], 0};
    ohjaa(&o);
    if (o.kaytetty) SetCursorPos(keskusx, keskusy);
}

// The mouse never acts for a computer seat; a person's cursor is still put back, so that the offset
// gathered meanwhile does not jump the aim when their turn comes.
void syote(void) {
    tikin_ohjaus_annettu = 0;
    if (koneen_vuoro()) {
        if (hiirentila == 1) SetCursorPos(keskusx, keskusy);
        koneen_ohjaus();
    } else if (hiirentila == 1) {
        lue_hiiri();
    }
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
