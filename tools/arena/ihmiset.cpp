// The arena's person-like players: a geometric one who needs no tick run, and players who choose with
// the strongest search and play with a careful or a casual hand.
#include "ihmiset.h"

#include <math.h>
#include <string.h>

#include "tekoaly/tekoaly.h"

const char *const ihmisten_nimet[IHMISIA] = {"geometric", "careful", "casual", "guided", "centre"};
const KASI huolellinen_kasi = {0.25f, 1, 0.3f};
const KASI huoleton_kasi = {0.6f, 2, 0.3f};
static const KASI tarkka_kasi = {0, 0, 0};

#define LEIKKAUS_ENINTAAN 75.0f  // degrees between the striker's path and the puck's: thinner cuts are left
#define PANKIN_HINTA 15.0f       // a cushion on the puck's way counts as this many degrees of cut
#define MATKAN_HINTA 0.05f       // and each unit either puck travels as this many
#define YLI_PUSSIN 10.0f         // the puck is sent to stop this far beyond the pocket's centre
#define PALUU 0.9f               // the part of its speed into a cushion that a puck keeps
#define LATAUS_ENINTAAN 50       // ticks of charge to full power
#define VOIMAN_ASKEL 0.01f       // power gained a tick of charge
#define PAIKKOJA_LINJALLA 71     // striker spots tried, a unit apart
#define HATALYONTI 30            // ticks of charge of the shot at the nearest own puck when nothing pockets

typedef struct {
    int laji;  // -1: not a person-like player's seat
    unsigned int arpa;
    int suunniteltu;  // a shot is planned for this turn
    SUUNNITELMA lyonti;
    TOTEUTUS toteutus;
    int sijoittaa;  // placing a returned puck, towards jaton_kohde
    float jaton_kohde;
} IHMINEN;

static IHMINEN ihmiset[4];
static HAKU haku;

void aseta_ihminen(int paikka, int laji, unsigned int siemen) {
    IHMINEN *h = &ihmiset[paikka];
    memset(h, 0, sizeof *h);
    h->laji = laji;
    h->arpa = siemen ? siemen : 1u;
}

// A point on the striker's line of the seat on turn.
static void linjalla(float paikka, float *x, float *y) {
    const PALLO *l = &kiekko[KIEKKOJA_PAIKALLA * vuoro];
    *x = vuoro < 2 ? paikka : l->x;
    *y = vuoro < 2 ? l->y : paikka;
}

typedef struct {
    float hinta;  // the lower the more direct
    float paikka, kulma;
    int lataus;
    float kohde_x, kohde_y;  // where the striker is aimed
} GEOMETRINEN_LYONTI;

// Friction takes the same speed off every sub-step, so a speed v carries v * v / (2 * friction).
static float nopeus_matkalle(float matka) {
    return sqrtf(2 * LIIKEKITKA * fmaxf(matka, 0));
}

// The charge that sends the striker `d1` to the puck, passing it enough speed along the line of centres
// (cos of the cut) to carry the puck `d2` and beyond the pocket; 0 when beyond full power.
static int lataus_matkoille(float d1, float d2, float leikkaus_cos, const PALLO *p) {
    const PALLO *l = &kiekko[KIEKKOJA_PAIKALLA * vuoro];
    float siirtyy = 2 * l->m / (l->m + p->m);
    float osuessa = nopeus_matkalle(d2 + YLI_PUSSIN) / (siirtyy * leikkaus_cos);
    float alussa = sqrtf(osuessa * osuessa + 2 * LIIKEKITKA * d1);
    int lataus = (int)ceilf(alussa / VOIMAN_ASKEL);
    return lataus <= LATAUS_ENINTAAN ? lataus : 0;
}

// The striker spots of the line from which it meets puck i at (gx, gy), sending it along (ux, uy) for d2.
static void kokeile_paikat(int i, float gx, float gy, float ux, float uy, float d2, float pankkeja, int keskelle,
                           GEOMETRINEN_LYONTI *paras) {
    int oma = KIEKKOJA_PAIKALLA * vuoro;
    const PALLO *l = &kiekko[oma], *p = &kiekko[i];
    for (int n = 0; n < PAIKKOJA_LINJALLA; n++) {
        float paikka = LYONTIVIIVA_ALKU + (float)n * (LYONTIVIIVA_LOPPU - LYONTIVIIVA_ALKU) / (PAIKKOJA_LINJALLA - 1);
        if (vuoro >= 2) paikka = -paikka;
        float sx, sy;
        linjalla(paikka, &sx, &sy);
        float dx = gx - sx, dy = gy - sy, d1 = sqrtf(dx * dx + dy * dy);
        if (d1 <= 0) continue;
        float leikkaus_cos = (dx * ux + dy * uy) / d1;
        if (leikkaus_cos < cosf(LEIKKAUS_ENINTAAN * (float)M_PI / 180)) continue;
        float hinta = acosf(fminf(leikkaus_cos, 1)) * 180 / (float)M_PI + PANKIN_HINTA * pankkeja +
                      MATKAN_HINTA * (d1 + d2);
        if (hinta >= paras->hinta) continue;
        float kx = keskelle ? p->x : gx, ky = keskelle ? p->y : gy;
        float kulma = kulma_kohti(sx, sy, kx, ky);
        if (kulma == EI_KULMAA || !onko_paikka_vapaa(sx, sy, l->r, oma) || !rata_vapaa(sx, sy, gx, gy, l->r, oma, i))
            continue;
        int lataus = lataus_matkoille(d1, d2, leikkaus_cos, p);
        if (!lataus) continue;
        GEOMETRINEN_LYONTI g = {hinta, paikka, kulma, lataus, kx, ky};
        *paras = g;
    }
}

// Puck i towards pocket k straight (cushion -1) or off one cushion, 0 to 3: the cushion's line for the
// puck's centre, and the pocket seen in it, farther off by the speed the bounce takes.
static void kokeile_pussi(int i, int k, int reuna, int keskelle, GEOMETRINEN_LYONTI *paras) {
    const PALLO *p = &kiekko[i];
    float r = kiekko[KIEKKOJA_PAIKALLA * vuoro].r;
    float tx = pussit[k].x, ty = pussit[k].y, wx = tx, wy = ty;  // the pocket, where the puck turns
    if (reuna >= 0) {
        float viiva = reuna == 0 ? p->r : reuna == 1 ? 100 - p->r : reuna == 2 ? -p->r : p->r - 100;
        float *t = reuna >= 2 ? &ty : &tx;
        float lahto = reuna >= 2 ? p->y : p->x;
        *t = viiva + (viiva - *t) / PALUU;
        if ((lahto - viiva) * (*t - viiva) >= 0) return;  // the pocket lies on the puck's side of the line
        float osuus = (viiva - lahto) / (*t - lahto);
        wx = p->x + (tx - p->x) * osuus;
        wy = p->y + (ty - p->y) * osuus;
        if (wx < 0 || wx > 100 || wy > 0 || wy < -100) return;
    }
    float ux = tx - p->x, uy = ty - p->y, d2 = sqrtf(ux * ux + uy * uy);
    if (d2 <= 0) return;
    ux /= d2;
    uy /= d2;
    float gx = p->x - ux * (r + p->r), gy = p->y - uy * (r + p->r);
    if (gx < r || gx > 100 - r || gy > -r || gy < r - 100) return;
    int oma = KIEKKOJA_PAIKALLA * vuoro;
    if (!rata_vapaa(p->x, p->y, wx, wy, p->r, i, oma)) return;
    if (reuna >= 0 && !rata_vapaa(wx, wy, pussit[k].x, pussit[k].y, p->r, i, oma)) return;
    kokeile_paikat(i, gx, gy, ux, uy, d2, reuna >= 0 ? 1.0f : 0.0f, keskelle, paras);
}

// The shot at the nearest own puck's centre from where the striker stands.
static void hatalyonti(SUUNNITELMA *s) {
    const PALLO *l = &kiekko[KIEKKOJA_PAIKALLA * vuoro];
    float lahin = 1e9f;
    s->kulma = lyontikulma;
    for (int i = KIEKKOJA_PAIKALLA * vuoro + 1; i <= KIEKKOJA_PAIKALLA * vuoro + NAPPULOITA_PAIKALLA; i++) {
        float kulma = kulma_kohti(l->x, l->y, kiekko[i].x, kiekko[i].y);
        float d = hypotf(kiekko[i].x - l->x, kiekko[i].y - l->y);
        if (kiekko[i].pussissa || kulma == EI_KULMAA || d >= lahin) continue;
        lahin = d;
        s->kulma = kulma;
    }
    s->paikka = lyojan_paikka();
    s->lataus = HATALYONTI;
}

int geometrinen_lyonti(SUUNNITELMA *s, int keskelle) {
    memset(s, 0, sizeof *s);
    GEOMETRINEN_LYONTI paras;
    memset(&paras, 0, sizeof paras);
    paras.hinta = 1e9f;
    for (int i = KIEKKOJA_PAIKALLA * vuoro + 1; i <= KIEKKOJA_PAIKALLA * vuoro + NAPPULOITA_PAIKALLA; i++) {
        if (kiekko[i].pussissa) continue;
        for (int k = 0; k < 4; k++)
            for (int reuna = -1; reuna < 4; reuna++) kokeile_pussi(i, k, reuna, keskelle, &paras);
    }
    if (paras.hinta >= 1e9f) {
        hatalyonti(s);
        return 0;
    }
    s->paikka = paras.paikka;
    s->kulma = paras.kulma;
    s->lataus = paras.lataus;
    return 1;
}

static void suunnittele(IHMINEN *h) {
    memset(&h->toteutus, 0, sizeof h->toteutus);
    h->suunniteltu = 1;
    if (h->laji == HUOLELLINEN || h->laji == HUOLETON) {
        aloita_haku(&haku, TASO_VAIKEA);
        while (!jatka_hakua(&haku, 1 << 30)) {
        }
        h->lyonti = valitse_lyonti(&haku, 0);
    } else {
        geometrinen_lyonti(&h->lyonti, h->laji == KESKELLE);
    }
    const KASI *k = h->laji == HUOLETON ? &huoleton_kasi : h->laji == GEOMETRINEN ? &tarkka_kasi : &huolellinen_kasi;
    kasittele(&h->lyonti, k, &h->arpa);
}

void ihmisen_ohjaus(void) {
    IHMINEN *h = &ihmiset[vuoro];
    if (h->laji < 0 || vuoronvaihe == VOITTAJA) return;
    OHJAUS o = {0, 0, 0, 0, 0};
    if (vuoronvaihe == JATANAPPI) {
        if (!h->sijoittaa) h->jaton_kohde = valitse_jatto();
        h->sijoittaa = 1;
        o = jaton_ohjaus(h->jaton_kohde);
        ohjaa(&o);
        return;
    }
    h->sijoittaa = 0;
    if (vuoronvaihe == TORMAILY) {
        h->suunniteltu = 0;
        return;
    }
    // A charge found under way (the seat just handed over) is released as it stands.
    if (!h->suunniteltu || h->toteutus.vaihe == LAUKAISTU) {
        if (vuoronvaihe == VIRITTAA) {
            ohjaa(&o);
            return;
        }
        suunnittele(h);
    }
    o = toteuta(&h->toteutus, &h->lyonti);
    ohjaa(&o);
}
