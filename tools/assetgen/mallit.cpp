// The puck and stick models, turned on a lathe from profiles, and the list of model files.
#include <math.h>

#include "assetgen.h"

// One point of a lathe profile: distance from the axis, place along it, the normal in the
// profile plane and where the texture is taken from.
typedef struct {
    double r, h;
    double nr, nh;
    int levy;  // 1: a disc of the texture (puck faces); 0: a band round the side
    double a;  // disc: radius in the texture; band: t
} PROFIILI;

enum { AKSELI_Z, AKSELI_Y };

// Turns the profile round the axis in `lohkoja` steps. Neighbouring profile points at the same
// place only change the texture mapping there: the quad between them has no area and is dropped.
static void sorvaa(VERKKO *v, const PROFIILI *p, int n, int lohkoja, int akseli) {
    int alku = (int)v->pisteet.size();
    for (int i = 0; i < n; i++) {
        for (int j = 0; j <= lohkoja; j++) {
            double fi = 2 * M_PI * j / lohkoja, c = cos(fi), s = sin(fi);
            double u = p[i].r * c, w = p[i].r * s, nu = p[i].nr * c, nw = p[i].nr * s;
            double ts, tt;
            if (p[i].levy) {
                ts = 0.5 + p[i].a * c;
                tt = 0.5 + p[i].a * s;
            } else {
                ts = (double)j / lohkoja;
                tt = p[i].a;
            }
            if (akseli == AKSELI_Z)
                lisaa_piste(v, u, w, p[i].h, nu, nw, p[i].nh, ts, tt);
            else
                lisaa_piste(v, u, p[i].h, w, nu, p[i].nh, nw, ts, tt);
        }
    }
    int rivi = lohkoja + 1;
    for (int i = 0; i + 1 < n; i++)
        for (int j = 0; j < lohkoja; j++) {
            int a = alku + i * rivi + j;
            lisaa_nelio(v, a, a + 1, a + rivi + 1, a + rivi);
        }
}

// Where the side of a puck is in its texture (rows 2.5 to 9.5 of 256, outside the top disc).
#define PUCK_SIVU_ALA (2.5 / 256)
#define PUCK_SIVU_YLA (9.5 / 256)
#define PUCK_KANSI 0.45  // radius of the top design in the texture
#define VIISTEEN_ASKELIA 2

// A disc-mapped point of a face or bevel: the design's radius follows the distance from the
// centre measured over the surface, so the bevel shows the design's outer edge.
static PROFIILI kansipiste(double r, double h, double nr, double nh, double matka, double koko) {
    PROFIILI p = {r, h, nr, nh, 1, PUCK_KANSI * matka / koko};
    return p;
}

// A puck standing on z = 0: radius R, thickness H, round bevels of radius b on both edges. It has
// no bottom face: the camera never comes below the board, and culling would drop it anyway.
static void tee_kiekko(VERKKO *v, double R, double H, double b, int lohkoja) {
    PROFIILI p[32];
    int n = 0;
    double koko = (R - b) + b * M_PI / 2;
    p[n++] = kansipiste(R - b, 0, 0, -1, R - b, koko);
    for (int k = 1; k <= VIISTEEN_ASKELIA; k++) {
        double al = -M_PI / 2 + (M_PI / 2) * k / VIISTEEN_ASKELIA;
        p[n++] = kansipiste(R - b + b * cos(al), b + b * sin(al), cos(al), sin(al),
                            R - b + b * (al + M_PI / 2), koko);
    }
    PROFIILI sivu_ala = {R, b, 1, 0, 0, PUCK_SIVU_ALA};
    PROFIILI sivu_yla = {R, H - b, 1, 0, 0, PUCK_SIVU_YLA};
    p[n++] = sivu_ala;
    p[n++] = sivu_yla;
    for (int k = 0; k <= VIISTEEN_ASKELIA; k++) {
        double al = (M_PI / 2) * k / VIISTEEN_ASKELIA;
        p[n++] = kansipiste(R - b + b * cos(al), H - b + b * sin(al), cos(al), sin(al),
                            R - b + b * (M_PI / 2 - al), koko);
    }
    p[n++] = kansipiste(0, H, 0, 1, 0, koko);
    sorvaa(v, p, n, lohkoja, AKSELI_Z);
}

// The stick's bands along its length, matching the rows of its texture.
typedef struct {
    double y;  // distance from the tip
    double r;  // radius there
    double t;  // texture row as t
} KEPIN_KOHTA;

static const KEPIN_KOHTA kepin_kohdat[] = {
    {0.20, 0.35, 0.025},                                              // end of the tip's dome
    {0.50, 0.35, 0.0625},                                             // leather tip ends
    {2.00, 0.36, 0.125},                                              // ivory ferrule ends
    {10.0, 0.42, 0.25},                                               // maple shaft
    {20.0, 0.50, 0.40},    {30.0, 0.57, 0.55},  {36.0, 0.62, 0.625},  // shaft ends
    {37.2, 0.63, 0.65625},                                            // inlaid ring ends
    {45.0, 0.68, 0.75},                                               // ebony butt
    {52.0, 0.73, 0.85},    {59.4, 0.79, 0.975},                       // bumper starts
};

#define KEPIN_PITUUS 60.0

static void tee_keppi(VERKKO *v, int lohkoja) {
    PROFIILI p[40];
    int n = 0;
    const double kupu = 0.20, tippi = 0.35;
    // The tip's dome: half an ellipse from the very tip at the origin.
    for (int k = 0; k <= 4; k++) {
        double be = (M_PI / 2) * k / 4;
        double r = tippi * sin(be), y = kupu * (1 - cos(be));
        double nr = sin(be) / tippi, ny = -cos(be) / kupu, l = sqrt(nr * nr + ny * ny);
        PROFIILI q = {r, y, nr / l, ny / l, 0, 0.025 * y / kupu};
        p[n++] = q;
    }
    int kohtia = (int)(sizeof kepin_kohdat / sizeof kepin_kohdat[0]);
    for (int i = 1; i < kohtia; i++) {
        const KEPIN_KOHTA *a = &kepin_kohdat[i - 1], *b = &kepin_kohdat[i];
        double kalteus = (b->r - a->r) / (b->y - a->y), l = sqrt(1 + kalteus * kalteus);
        PROFIILI q = {b->r, b->y, 1 / l, -kalteus / l, 0, b->t};
        p[n++] = q;
    }
    // The rubber bumper rounds off to the end of the butt.
    const double loppu_r = 0.79;
    for (int k = 1; k <= 4; k++) {
        double be = (M_PI / 2) * k / 4;
        double r = loppu_r * cos(be) * 0.25 + loppu_r * 0.75, y = 59.4 + 0.6 * sin(be);
        PROFIILI q = {r, y, cos(be), sin(be), 0, 0.975 + 0.015 * k / 4};
        p[n++] = q;
    }
    PROFIILI paaty = {0, KEPIN_PITUUS, 0, 1, 0, 0.995};
    p[n++] = paaty;
    sorvaa(v, p, n, lohkoja, AKSELI_Y);
}

static int kirjoita_yksi(VERKKO *v, const char *kansio, const char *nimi) {
    char polku[4096];
    return yhdista_polku(polku, sizeof polku, kansio, nimi) && kirjoita_malli(v, 1, polku);
}

int tee_mallit(const char *kansio) {
    VERKKO v;
    verkko_alusta(&v, "latka");
    tee_kiekko(&v, 2.0, 0.8, 0.2, 16);
    if (!kirjoita_yksi(&v, kansio, "bigpuck.m3d")) return 0;
    verkko_alusta(&v, "nappula");
    tee_kiekko(&v, 1.5, 0.6, 0.15, 14);
    if (!kirjoita_yksi(&v, kansio, "nappula.m3d")) return 0;
    verkko_alusta(&v, "keppi");
    tee_keppi(&v, 20);
    if (!kirjoita_yksi(&v, kansio, "keppi.m3d")) return 0;
    char polku[4096];
    return yhdista_polku(polku, sizeof polku, kansio, "quindo.m3d") && tee_lauta(polku);
}
