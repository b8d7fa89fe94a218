// The arena's person-like players: a geometric one who needs no tick run, and players who choose with
// the strongest search and play with a careful or a casual hand.
#include "ihmiset.h"

#include <math.h>
#include <string.h>

#include "peli/peli_sisainen.h"
#include "tekoaly/tekoaly.h"

const char *const ihmisten_nimet[IHMISIA] = {"geometric", "careful", "casual", "guided", "centre"};
const KASI huolellinen_kasi = {0.25f, 1, 0.3f};
const KASI huoleton_kasi = {0.6f, 2, 0.3f};
static const KASI tarkka_kasi = {0, 0, 0};

#define LEIKKAUS_ENINTAAN 75.0f  // degrees between the striker's path and the puck's: thinner cuts are left
#define PANKIN_HINTA 15.0f       // a cushion on the puck's way counts as this many degrees of cut
#define MATKAN_HINTA 0.05f       // and each unit either puck travels as this many
#define YLI_PUSSIN 10.0f         // the puck is sent to stop this far beyond the pocket's centre
#define LATAUS_ENINTAAN 50       // ticks of charge to full power
#define VOIMAN_ASKEL 0.01f       // power gained a tick of charge
#define PAIKKOJA_LINJALLA 71     // striker spots tried, a unit apart
#define HATALYONTI 30            // ticks of charge of the shot as it stands when no own puck can be reached
#define TONAISU 25.0f           // when nothing pockets, an own puck is pushed this far towards a better place
#define TONAISUN_HINTA 1000.0f  // and a push counts as this many degrees of cut

typedef struct {
    int laji;  // -1: not a person-like player's seat
    unsigned int arpa;
    int suunniteltu;  // a shot is planned for this turn
    SUUNNITELMA lyonti;
    TOTEUTUS toteutus;
    int sijoittaa;  // placing a returned puck, towards jaton_kohde
    float jaton_kohde;
} PELAAJA;

static PELAAJA ihmiset[4];
static HAKU haku;

void aseta_ihminen(int paikka, int laji, unsigned int siemen) {
    PELAAJA *h = &ihmiset[paikka];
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
} GEOMETRINEN_LYONTI;

// Where a puck of radius r sent from (x, y) at (vx, vy) a sub-step goes if nothing is in its way: the
// pocket it falls into, or -1. Stepped as the game steps it (friction, cushions, pockets), alone.
static int vierii_pussiin(float x, float y, float vx, float vy, float r) {
    for (float v = hypotf(vx, vy); v > LIIKEKITKA; v -= LIIKEKITKA) {
        float hidastus = (v - LIIKEKITKA) / v;
        vx *= hidastus;
        vy *= hidastus;
        x += vx;
        y += vy;
        for (int k = 0; k < 4; k++) {
            float dx = x - pussit[k].x, dy = y - pussit[k].y;
            if (dx * dx + dy * dy < PUSSIN_SADE_P2) return k;
        }
        if ((x <= r && vx < 0) || (x >= 100 - r && vx > 0)) vx *= -PALUU;
        if ((y >= -r && vy > 0) || (y <= r - 100 && vy < 0)) vy *= -PALUU;
        x = fminf(fmaxf(x, r), 100 - r);
        y = fminf(fmaxf(y, r - 100), -r);
    }
    return -1;
}

// Whether a straight path from (x0, y0) to (x1, y1) keeps its centre out of every pocket's reach.
static int ohi_pussien(float x0, float y0, float x1, float y1) {
    float dx = x1 - x0, dy = y1 - y0, pituus2 = dx * dx + dy * dy;
    for (int k = 0; k < 4; k++) {
        float t = pituus2 > 0 ? ((pussit[k].x - x0) * dx + (pussit[k].y - y0) * dy) / pituus2 : 0;
        t = fminf(fmaxf(t, 0), 1);
        float ex = x0 + dx * t - pussit[k].x, ey = y0 + dy * t - pussit[k].y;
        if (ex * ex + ey * ey < PUSSIN_SADE_P2) return 0;
    }
    return 1;
}

// The striker's way from its spot to the contact point: straight, or off one cushion.
typedef struct {
    float wx, wy;  // where it turns off the cushion (the contact point when straight)
    float da, db;  // its length up to the turn and after it
    float paluu;   // the part of the speed that the bounce leaves, 1 when straight
    float dx, dy;  // the unit direction in which it meets the puck
} REITTI;

static int reitti(float sx, float sy, float gx, float gy, int reuna, float r, REITTI *t) {
    t->wx = gx;
    t->wy = gy;
    t->paluu = 1;
    if (reuna >= 0) {
        int pysty = reuna >= 2;
        float viiva = reunan_viiva(reuna, r), lahto = pysty ? sy : sx, kohde = pysty ? gy : gx;
        float peili = viiva + (viiva - kohde) / PALUU;
        if ((lahto - viiva) * (peili - viiva) >= 0) return 0;
        float osuus = (viiva - lahto) / (peili - lahto);
        t->wx = pysty ? sx + (gx - sx) * osuus : viiva;
        t->wy = pysty ? viiva : sy + (gy - sy) * osuus;
        if (t->wx < r || t->wx > 100 - r || t->wy > -r || t->wy < r - 100) return 0;
        float ix = t->wx - sx, iy = t->wy - sy, i = hypotf(ix, iy);
        t->paluu = pysty ? hypotf(ix / i, PALUU * iy / i) : hypotf(PALUU * ix / i, iy / i);
    }
    t->da = hypotf(t->wx - sx, t->wy - sy);
    t->db = hypotf(gx - t->wx, gy - t->wy);
    float ax = reuna >= 0 ? gx - t->wx : gx - sx, ay = reuna >= 0 ? gy - t->wy : gy - sy, a = hypotf(ax, ay);
    if (a <= 0) return 0;
    t->dx = ax / a;
    t->dy = ay / a;
    return 1;
}

// Friction takes the same speed off every sub-step, so speed v carries v * v / (2 * friction) and a way
// of d takes the square of the speed down by 2 * friction * d.
static float nopeus_jalkeen(float v, float d) {
    return sqrtf(fmaxf(v * v - 2 * LIIKEKITKA * d, 0));
}

static float nopeus_ennen(float v, float d) {
    return sqrtf(v * v + 2 * LIIKEKITKA * d);
}

static float nopeus_kosketuksessa(int lataus, const REITTI *t) {
    return nopeus_jalkeen(nopeus_jalkeen(VOIMAN_ASKEL * (float)lataus, t->da) * t->paluu, t->db);
}

// The charge that leaves the striker the speed `osuessa` at the puck; 0 when beyond full power.
static int lataus_nopeudelle(float osuessa, const REITTI *t) {
    float alussa = nopeus_ennen(nopeus_ennen(osuessa, t->db) / t->paluu, t->da);
    int lataus = (int)ceilf(alussa / VOIMAN_ASKEL);
    return lataus <= LATAUS_ENINTAAN ? lataus : 0;
}

// The striker's speed along the line of centres passes to the puck as the masses share it.
static float puckille(const PALLO *p) {
    const PALLO *l = &kiekko[KIEKKOJA_PAIKALLA * vuoro];
    return 2 * l->m / (l->m + p->m);
}

// Where a puck is sent: a pocket to fall into, or a point to be pushed towards when none can be reached.
typedef struct {
    float x, y;
    int pussi;
} KOHDE;

// Whether the shot, the striker meeting puck p at (gx, gy) along its way at the speed a charge of `lataus`
// leaves it, pockets the puck when it is sent to a pocket, and keeps the striker out of the pockets.
static int onnistuu(const PALLO *p, float gx, float gy, const REITTI *t, int lataus, const KOHDE *kohde) {
    const PALLO *l = &kiekko[KIEKKOJA_PAIKALLA * vuoro];
    float v1 = nopeus_kosketuksessa(lataus, t);
    float ux = p->x - gx, uy = p->y - gy, u = hypotf(ux, uy);
    ux /= u;
    uy /= u;
    float pitkin = v1 * (t->dx * ux + t->dy * uy);  // the striker's speed along the line of centres
    float puck = pitkin * puckille(p), jaa = pitkin * (2 - puckille(p));
    return (!kohde->pussi || vierii_pussiin(p->x, p->y, puck * ux, puck * uy, p->r) >= 0) &&
           vierii_pussiin(gx, gy, v1 * t->dx - jaa * ux, v1 * t->dy - jaa * uy, l->r) < 0;
}

// The striker spots of the line from which it meets puck i at (gx, gy), straight or off a cushion, sending
// it along (ux, uy) for d2 to its target.
static void kokeile_paikat(int i, float gx, float gy, float ux, float uy, float d2, float pankkeja,
                           const KOHDE *kohde, int keskelle, GEOMETRINEN_LYONTI *paras) {
    int oma = KIEKKOJA_PAIKALLA * vuoro;
    const PALLO *l = &kiekko[oma], *p = &kiekko[i];
    float osuessa = nopeus_ennen(0, kohde->pussi ? d2 + YLI_PUSSIN : fminf(d2, TONAISU)) / puckille(p);
    pankkeja += kohde->pussi ? 0 : TONAISUN_HINTA / PANKIN_HINTA;
    for (int n = 0; n < PAIKKOJA_LINJALLA; n++) {
        float paikka =
            LYONTIVIIVA_ALKU + (float)n * (LYONTIVIIVA_LOPPU - LYONTIVIIVA_ALKU) / (PAIKKOJA_LINJALLA - 1);
        if (vuoro >= 2) paikka = -paikka;
        float sx, sy;
        linjalla(paikka, &sx, &sy);
        if (!onko_paikka_vapaa(sx, sy, l->r, oma)) continue;
        for (int reuna = -1; reuna < 4; reuna++) {
            REITTI t;
            if (!reitti(sx, sy, gx, gy, reuna, l->r, &t)) continue;
            float leikkaus_cos = t.dx * ux + t.dy * uy;
            if (leikkaus_cos < cosf(LEIKKAUS_ENINTAAN * (float)M_PI / 180)) continue;
            float hinta = acosf(fminf(leikkaus_cos, 1)) * 180 / (float)M_PI +
                          PANKIN_HINTA * (pankkeja + (reuna >= 0)) + MATKAN_HINTA * (t.da + t.db + d2);
            if (hinta >= paras->hinta) continue;
            REITTI keskelta = t;
            if (keskelle && !reitti(sx, sy, p->x, p->y, reuna, l->r, &keskelta)) continue;
            float kulma = kulma_kohti(sx, sy, keskelta.wx, keskelta.wy);
            if (kulma == EI_KULMAA || !rata_vapaa(sx, sy, t.wx, t.wy, l->r, oma, i) ||
                !rata_vapaa(t.wx, t.wy, gx, gy, l->r, oma, i) || !ohi_pussien(sx, sy, t.wx, t.wy) ||
                !ohi_pussien(t.wx, t.wy, gx, gy))
                continue;
            int lataus = lataus_nopeudelle(osuessa / leikkaus_cos, &t);
            if (!lataus || !onnistuu(p, gx, gy, &t, lataus, kohde)) continue;
            GEOMETRINEN_LYONTI g = {hinta, paikka, kulma, lataus};
            *paras = g;
        }
    }
}

// Puck i towards its target straight (cushion -1) or off one cushion, 0 to 3: the cushion's line for the
// puck's centre, and the target seen in it, farther off by the speed the bounce takes.
static void kokeile_kohde(int i, const KOHDE *kohde, int reuna, int keskelle, GEOMETRINEN_LYONTI *paras) {
    const PALLO *p = &kiekko[i];
    float r = kiekko[KIEKKOJA_PAIKALLA * vuoro].r;
    float tx = kohde->x, ty = kohde->y, wx = tx, wy = ty;  // the target, and where the puck turns
    if (reuna >= 0 && !pankin_kohde(p, reuna, kohde->x, kohde->y, &tx, &ty, &wx, &wy)) return;
    float ux = tx - p->x, uy = ty - p->y, d2 = hypotf(ux, uy), gx, gy;
    if (!kosketuskohta(p, tx, ty, r, &gx, &gy)) return;
    ux /= d2;
    uy /= d2;
    int oma = KIEKKOJA_PAIKALLA * vuoro;
    if (!rata_vapaa(p->x, p->y, wx, wy, p->r, i, oma)) return;
    if (reuna >= 0 && !rata_vapaa(wx, wy, kohde->x, kohde->y, p->r, i, oma)) return;
    kokeile_paikat(i, gx, gy, ux, uy, d2, reuna >= 0 ? 1.0f : 0.0f, kohde, keskelle, paras);
}

// With no pocket in reach an own puck is pushed some way in one of these many directions, to lie better.
#define TONAISUN_SUUNTIA 24

// The most direct shot that pockets an own puck by geometry, aimed at the point where the striker meets
// the puck (or at the puck's centre); when there is none, a push of an own puck some way to lie better, or
// failing that the shot as the striker stands.
static void geometrinen_lyonti(SUUNNITELMA *s, int keskelle) {
    memset(s, 0, sizeof *s);
    GEOMETRINEN_LYONTI paras;
    memset(&paras, 0, sizeof paras);
    paras.hinta = 2 * TONAISUN_HINTA;
    for (int i = KIEKKOJA_PAIKALLA * vuoro + 1; i <= KIEKKOJA_PAIKALLA * vuoro + NAPPULOITA_PAIKALLA; i++) {
        if (kiekko[i].pussissa) continue;
        for (int k = 0; k < 4; k++) {
            KOHDE kohde = {pussit[k].x, pussit[k].y, 1};
            for (int reuna = -1; reuna < 4; reuna++) kokeile_kohde(i, &kohde, reuna, keskelle, &paras);
        }
        for (int n = 0; n < TONAISUN_SUUNTIA && paras.hinta >= TONAISUN_HINTA; n++) {
            float a = 2 * (float)M_PI * (float)n / TONAISUN_SUUNTIA;
            KOHDE kohde = {kiekko[i].x + TONAISU * cosf(a), kiekko[i].y + TONAISU * sinf(a), 0};
            kokeile_kohde(i, &kohde, -1, keskelle, &paras);
        }
    }
    if (paras.hinta >= 2 * TONAISUN_HINTA) {
        s->paikka = lyojan_paikka();
        s->kulma = lyontikulma;
        s->lataus = HATALYONTI;
        return;
    }
    s->paikka = paras.paikka;
    s->kulma = paras.kulma;
    s->lataus = paras.lataus;
}

static void suunnittele(PELAAJA *h) {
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
    const KASI *k = h->laji == HUOLETON      ? &huoleton_kasi
                    : h->laji == GEOMETRINEN ? &tarkka_kasi
                                             : &huolellinen_kasi;
    kasittele(&h->lyonti, k, &h->arpa);
}

// One tick's controls of the person-like player whose seat acts now (on turn, or placing a returned puck);
// 0 when it gives none (no such player there, the pucks moving, the game won).
static int ihmisen_ohjaus(OHJAUS *o) {
    PELAAJA *h = &ihmiset[vuoro];
    *o = {0, 0, 0, 0, 0};
    if (h->laji < 0 || vuoronvaihe == VOITTAJA) return 0;
    // The first tick of placing puts the puck on its circle; it is confirmed only once it is there.
    if (vuoronvaihe == JATANAPPI) {
        if (h->sijoittaa) *o = jaton_ohjaus(h->jaton_kohde);
        h->jaton_kohde = h->sijoittaa ? h->jaton_kohde : valitse_jatto();
        h->sijoittaa = 1;
        return 1;
    }
    h->sijoittaa = 0;
    if (vuoronvaihe == TORMAILY) {
        h->suunniteltu = 0;
        return 0;
    }
    // A charge found under way (the seat just handed over) is released as it stands.
    if (!h->suunniteltu || h->toteutus.vaihe == LAUKAISTU) {
        if (vuoronvaihe == VIRITTAA) return 1;
        suunnittele(h);
    }
    *o = toteuta(&h->toteutus, &h->lyonti);
    return 1;
}

OHJAIN kytke_ihmiset(void) {
    OHJAIN entinen = ohjaimet[IHMINEN];
    ohjaimet[IHMINEN] = {ihmisen_ohjaus, NULL};
    return entinen;
}

void irrota_ihmiset(OHJAIN entinen) {
    ohjaimet[IHMINEN] = entinen;
    for (int s = 0; s < 4; s++) aseta_ihminen(s, -1, 1);
}
