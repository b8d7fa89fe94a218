// The board model: plywood top with pocket holes, painted markings and cups, the floor, the room's
// walls and the rim with the table under it, as meshes 0 to 4 in the order the game binds them.
#include <math.h>

#include "assetgen.h"
#include "peli/laudan_mitat.h"

#define POCKET_R 5.2      // hole radius, beyond the capture radius sqrt(24)
#define KUPIN_POHJA -7.8  // cup bottom: the piles start at -7.5, a falling puck stops above -7.6
#define REIAN_LOHKOJA 48
// The plywood top in cells of a tenth of the board. The light, which the GL computes per vertex, falls
// within a level of how a finer grid lights it, and a software renderer pays for every triangle edge.
#define RUUTUJA 10
#define RUUTU (100.0 / RUUTUJA)
#define KEHALLA (4 * RUUTUJA / 5)  // grid points round the 20 by 20 block of a pocket
#define MAALI_Z 0.02               // paint lies just above the plywood
#define REUNA_LEVEYS 8.0
#define POYTA_Z -6.0       // table top around the board frame
#define POYTA_LEVEYS 20.0  // from the board edge to the table edge
#define POYTA_ALA -10.0
#define LATTIA_Z -75.0
#define KATTO_Z 150.0
#define HUONE_PUOLI 200.0  // the room reaches this far from the board centre

static const double taskut[4][2] = PUSSIEN_PAIKAT;

// Texture coordinates of the plywood: three repeats across the board, grain along x.
static int vaneripiste(VERKKO *v, double x, double y) {
    return lisaa_piste(v, x, y, 0, 0, 0, 1, x * 0.03, (y + 100) * 0.03);
}

static double reian_kulma(int m) {
    return -0.75 * M_PI + 2 * M_PI * m / REIAN_LOHKOJA;
}

static int reikalohkossa(double x, double y) {
    for (int p = 0; p < 4; p++)
        if (fabs(x - taskut[p][0]) < 10 && fabs(y - taskut[p][1]) < 10) return 1;
    return 0;
}

// Ring of grid points round the 20 by 20 block of a pocket, from its lower-left corner round
// counter-clockwise, with their angles seen from the pocket centre.
static int lohkon_kehapisteet(double cx, double cy, double kulmat[], double xs[], double ys[]) {
    int n = 0;
    const int sivulla = KEHALLA / 4;
    for (int sivu = 0; sivu < 4; sivu++)
        for (int k = 0; k < sivulla; k++) {
            double a = -10 + 20.0 * k / sivulla;
            double x, y;
            if (sivu == 0) {
                x = cx + a;
                y = cy - 10;
            } else if (sivu == 1) {
                x = cx + 10;
                y = cy + a;
            } else if (sivu == 2) {
                x = cx - a;
                y = cy + 10;
            } else {
                x = cx - 10;
                y = cy - a;
            }
            double kulma = atan2(y - cy, x - cx);
            while (kulma < -0.75 * M_PI - 1e-9) kulma += 2 * M_PI;
            if (n > 0)
                while (kulma < kulmat[n - 1] - 1e-9) kulma += 2 * M_PI;
            xs[n] = x;
            ys[n] = y;
            kulmat[n++] = kulma;
        }
    return n;
}

// Fills the block round one pocket: the square outline zipped to the hole's circle by angle.
static void tee_reikalohko(VERKKO *v, int ruudukko[][RUUTUJA + 1], double cx, double cy) {
    double kulmat[KEHALLA + 1], xs[KEHALLA], ys[KEHALLA];
    int ulkona = lohkon_kehapisteet(cx, cy, kulmat, xs, ys);
    int ulko[KEHALLA + 1];
    for (int k = 0; k < ulkona; k++) {
        int i = (int)lrint(xs[k] / RUUTU), j = (int)lrint(-ys[k] / RUUTU);
        if (ruudukko[i][j] < 0) ruudukko[i][j] = vaneripiste(v, xs[k], ys[k]);
        ulko[k] = ruudukko[i][j];
    }
    ulko[ulkona] = ulko[0];
    kulmat[ulkona] = kulmat[0] + 2 * M_PI;
    int sisa[REIAN_LOHKOJA + 1];
    for (int m = 0; m < REIAN_LOHKOJA; m++) {
        double a = reian_kulma(m);
        sisa[m] = vaneripiste(v, cx + POCKET_R * cos(a), cy + POCKET_R * sin(a));
    }
    sisa[REIAN_LOHKOJA] = sisa[0];
    int io = 0, ii = 0;
    while (io < ulkona || ii < REIAN_LOHKOJA) {
        double seuraava_sisa = reian_kulma(ii + 1);
        if (ii < REIAN_LOHKOJA && (io == ulkona || seuraava_sisa <= kulmat[io + 1] + 1e-9)) {
            lisaa_kolmio(v, ulko[io], sisa[ii], sisa[ii + 1]);
            ii++;
        } else {
            lisaa_kolmio(v, ulko[io], sisa[ii], ulko[io + 1]);
            io++;
        }
    }
}

static void tee_vaneri(VERKKO *v) {
    int ruudukko[RUUTUJA + 1][RUUTUJA + 1];
    for (int i = 0; i <= RUUTUJA; i++)
        for (int j = 0; j <= RUUTUJA; j++) ruudukko[i][j] = -1;
    for (int i = 0; i < RUUTUJA; i++)
        for (int j = 0; j < RUUTUJA; j++) {
            double x = i * RUUTU, y = -j * RUUTU;
            if (reikalohkossa(x + RUUTU / 2, y - RUUTU / 2)) continue;
            int nurkat[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
            int id[4];
            for (int k = 0; k < 4; k++) {
                int a = nurkat[k][0], b = nurkat[k][1];
                if (ruudukko[a][b] < 0) ruudukko[a][b] = vaneripiste(v, a * RUUTU, -b * RUUTU);
                id[k] = ruudukko[a][b];
            }
            lisaa_nelio(v, id[0], id[1], id[2], id[3]);
        }
    for (int p = 0; p < 4; p++) tee_reikalohko(v, ruudukko, taskut[p][0], taskut[p][1]);
}

// Paint colours: places in the markings texture, which holds black paint on its left half,
// red paint in the upper right quarter and the pockets' leather lining in the lower right.
enum { MUSTA, PUNAINEN };

static int maalipiste(VERKKO *v, double x, double y, int vari) {
    double s0 = vari == MUSTA ? 0.05 : 0.55, t0 = vari == MUSTA ? 0.05 : 0.55;
    double t_ala = vari == MUSTA ? 0.9 : 0.4;
    return lisaa_piste(v, x, y, MAALI_Z, 0, 0, 1, s0 + 0.4 * x / 100, t0 + t_ala * (y + 100) / 100);
}

static void maaliviiva(VERKKO *v, double x0, double y0, double x1, double y1, double leveys, int vari) {
    double dx = x1 - x0, dy = y1 - y0, l = sqrt(dx * dx + dy * dy);
    double px = -dy / l * leveys / 2, py = dx / l * leveys / 2;
    lisaa_nelio(v, maalipiste(v, x0 - px, y0 - py, vari), maalipiste(v, x1 - px, y1 - py, vari),
                maalipiste(v, x1 + px, y1 + py, vari), maalipiste(v, x0 + px, y0 + py, vari));
}

static void maalirengas(VERKKO *v, double cx, double cy, double r, double leveys, int lohkoja, int vari) {
    int alku = (int)v->pisteet.size();
    for (int k = 0; k <= lohkoja; k++) {
        double a = 2 * M_PI * k / lohkoja;
        maalipiste(v, cx + (r - leveys / 2) * cos(a), cy + (r - leveys / 2) * sin(a), vari);
        maalipiste(v, cx + (r + leveys / 2) * cos(a), cy + (r + leveys / 2) * sin(a), vari);
    }
    for (int k = 0; k < lohkoja; k++) {
        int a = alku + 2 * k;
        lisaa_nelio(v, a, a + 1, a + 3, a + 2);
    }
}

static void maalilevy(VERKKO *v, double cx, double cy, double r, int lohkoja, int vari) {
    int keski = maalipiste(v, cx, cy, vari), alku = (int)v->pisteet.size();
    for (int k = 0; k < lohkoja; k++) {
        double a = 2 * M_PI * k / lohkoja;
        maalipiste(v, cx + r * cos(a), cy + r * sin(a), vari);
    }
    for (int k = 0; k < lohkoja; k++) lisaa_kolmio(v, keski, alku + k, alku + (k + 1) % lohkoja);
}

// Each seat's striker line is bracketed by two lines a striker's radius off it, ending in
// circles with red centres, as on a carrom board.
static void tee_lyontiviivat(VERKKO *v) {
    const double viiva = 0.4, leveys = 2.0;
    for (int k = 0; k < 2; k++) {
        double y = k == 0 ? -LYONTIVIIVA_LOPPU : -LYONTIVIIVA_ALKU;
        double x = k == 0 ? LYONTIVIIVA_LOPPU : LYONTIVIIVA_ALKU;
        for (int puoli = -1; puoli <= 1; puoli += 2) {
            maaliviiva(v, LYONTIVIIVA_ALKU, y + puoli * leveys, LYONTIVIIVA_LOPPU, y + puoli * leveys, viiva,
                       MUSTA);
            maaliviiva(v, x + puoli * leveys, -LYONTIVIIVA_LOPPU, x + puoli * leveys, -LYONTIVIIVA_ALKU,
                       viiva, MUSTA);
        }
    }
    const double a = LYONTIVIIVA_ALKU, l = LYONTIVIIVA_LOPPU;
    const double nurkat[4][2] = {{a, -l}, {l, -l}, {l, -a}, {a, -a}};
    for (int k = 0; k < 4; k++) {
        maalirengas(v, nurkat[k][0], nurkat[k][1], leveys, viiva, 32, MUSTA);
        maalilevy(v, nurkat[k][0], nurkat[k][1], 1.6, 24, PUNAINEN);
    }
}

// Rings round the pockets and arrows from them towards the centre.
static void tee_taskumerkit(VERKKO *v) {
    for (int p = 0; p < 4; p++) {
        double cx = taskut[p][0], cy = taskut[p][1];
        maalirengas(v, cx, cy, 6.3, 0.45, 48, MUSTA);
        double dx = 50 - cx, dy = -50 - cy, l = sqrt(dx * dx + dy * dy);
        dx /= l;
        dy /= l;
        double kx = cx + dx * 12.5, ky = cy + dy * 12.5;
        maaliviiva(v, kx, ky, cx + dx * 30, cy + dy * 30, 0.4, MUSTA);
        for (int puoli = -1; puoli <= 1; puoli += 2) {
            double c = cos(0.6), s = puoli * sin(0.6);
            double sx = dx * c - dy * s, sy = dx * s + dy * c;
            maaliviiva(v, kx - sx * 0.15, ky - sy * 0.15, kx + sx * 2.4, ky + sy * 2.4, 0.4, MUSTA);
        }
        maalirengas(v, cx + dx * 32, cy + dy * 32, 2.0, 0.4, 32, MUSTA);
    }
}

// The centre circle, where a returned puck is put back, with a rosette in the middle.
static void tee_keskiympyra(VERKKO *v) {
    maalirengas(v, 50, -50, 10.0, 0.4, 64, MUSTA);
    maalirengas(v, 50, -50, 9.2, 0.22, 64, MUSTA);
    maalirengas(v, 50, -50, 3.2, 0.3, 32, MUSTA);
    maalilevy(v, 50, -50, 2.4, 32, PUNAINEN);
    for (int k = 0; k < 8; k++) {
        double a = M_PI / 4 * k, c = cos(a), s = sin(a);
        maaliviiva(v, 50 + c * 3.6, -50 + s * 3.6, 50 + c * 8.6, -50 + s * 8.6, k % 2 ? 0.25 : 0.4, MUSTA);
    }
}

// A cup under each hole, lined with leather, deep enough for the piles of pucks. Seen through the
// hole it is a few pixels across: coarser than the hole, and just outside it so no gap shows.
#define KUPIN_LOHKOJA 24
static double kupin_kulma(int m) {
    return -0.75 * M_PI + 2 * M_PI * m / KUPIN_LOHKOJA;
}

static void tee_kupit(VERKKO *v) {
    const double r = POCKET_R / cos(M_PI / KUPIN_LOHKOJA);
    for (int p = 0; p < 4; p++) {
        double cx = taskut[p][0], cy = taskut[p][1];
        int alku = (int)v->pisteet.size();
        for (int e = 0; e <= 1; e++)
            for (int m = 0; m <= KUPIN_LOHKOJA; m++) {
                double a = kupin_kulma(m), c = cos(a), s = sin(a);
                lisaa_piste(v, cx + r * c, cy + r * s, KUPIN_POHJA * e, -c, -s, 0,
                            0.55 + 0.4 * m / KUPIN_LOHKOJA, 0.05 + 0.25 * e);
            }
        const int rivi = KUPIN_LOHKOJA + 1;
        for (int m = 0; m < KUPIN_LOHKOJA; m++)
            lisaa_nelio(v, alku + m, alku + m + 1, alku + rivi + m + 1, alku + rivi + m);
        int keski = lisaa_piste(v, cx, cy, KUPIN_POHJA, 0, 0, 1, 0.75, 0.4);
        int reuna = (int)v->pisteet.size();
        for (int m = 0; m < KUPIN_LOHKOJA; m++) {
            double a = kupin_kulma(m);
            lisaa_piste(v, cx + r * cos(a), cy + r * sin(a), KUPIN_POHJA, 0, 0, 1, 0.75 + 0.07 * cos(a),
                        0.4 + 0.07 * sin(a));
        }
        for (int m = 0; m < KUPIN_LOHKOJA; m++)
            lisaa_kolmio(v, keski, reuna + m, reuna + (m + 1) % KUPIN_LOHKOJA);
    }
}

// A flat grid: corner o, edges e1 and e2 in n1 by n2 steps, one normal, texture from a
// coordinate pair per corner.
static void tee_taso(VERKKO *v, const double o[3], const double e1[3], const double e2[3], int n1, int n2,
                     const double normaali[3], const double st0[2], const double st1[2],
                     const double st2[2]) {
    int alku = (int)v->pisteet.size();
    for (int j = 0; j <= n2; j++)
        for (int i = 0; i <= n1; i++) {
            double a = (double)i / n1, b = (double)j / n2;
            lisaa_piste(v, o[0] + a * e1[0] + b * e2[0], o[1] + a * e1[1] + b * e2[1],
                        o[2] + a * e1[2] + b * e2[2], normaali[0], normaali[1], normaali[2],
                        st0[0] + a * (st1[0] - st0[0]) + b * (st2[0] - st0[0]),
                        st0[1] + a * (st1[1] - st0[1]) + b * (st2[1] - st0[1]));
        }
    for (int j = 0; j < n2; j++)
        for (int i = 0; i < n1; i++) {
            int a = alku + j * (n1 + 1) + i;
            lisaa_nelio(v, a, a + 1, a + n1 + 2, a + n1 + 1);
        }
}

static void tee_lattia(VERKKO *v) {
    const double l = 2 * HUONE_PUOLI;
    const double o[3] = {50 - HUONE_PUOLI, -50 - HUONE_PUOLI, LATTIA_Z};
    const double e1[3] = {l, 0, 0}, e2[3] = {0, l, 0}, n[3] = {0, 0, 1};
    const double st0[2] = {0, 0}, st1[2] = {l / 100, 0}, st2[2] = {0, l / 100};
    tee_taso(v, o, e1, e2, 10, 10, n, st0, st1, st2);
}

// Four walls facing in, the wallpaper texture stretched once from the floor to the ceiling,
// and a ceiling taking the plaster at the top of the same texture.
static void tee_seinat(VERKKO *v) {
    const double x0 = 50 - HUONE_PUOLI, y0 = -50 - HUONE_PUOLI, l = 2 * HUONE_PUOLI;
    const double korkeus = KATTO_Z - LATTIA_Z;
    const double nurkat[5][2] = {{x0, y0}, {x0 + l, y0}, {x0 + l, y0 + l}, {x0, y0 + l}, {x0, y0}};
    for (int k = 0; k < 4; k++) {
        double dx = nurkat[k + 1][0] - nurkat[k][0], dy = nurkat[k + 1][1] - nurkat[k][1];
        const double o[3] = {nurkat[k][0], nurkat[k][1], LATTIA_Z};
        const double e1[3] = {dx, dy, 0}, e2[3] = {0, 0, korkeus};
        const double n[3] = {-dy / l, dx / l, 0};
        const double st0[2] = {0, 0.002}, st1[2] = {l / 50, 0.002}, st2[2] = {0, 0.998};
        tee_taso(v, o, e1, e2, 8, 5, n, st0, st1, st2);
    }
    const double o[3] = {x0, y0, KATTO_Z};
    const double e1[3] = {l, 0, 0}, e2[3] = {0, l, 0}, n[3] = {0, 0, -1};
    const double st0[2] = {0, 0.995}, st1[2] = {l / 50, 0.995}, st2[2] = {0, 0.995};
    tee_taso(v, o, e1, e2, 8, 8, n, st0, st1, st2);
}

// The cross-section of the frame round the board, outwards from the board's edge: the cushion's
// inner face, its top where the waiting strikers stand, its outer face, then the table top
// and the table's edge. The texture's lower half is the frame's wood, the upper half the table's.
typedef struct {
    double u, z;    // out from the board edge, height
    double nu, nz;  // normal
    double t;
    double kaari;  // on an arc, the length of the surface from the point before; 0: a straight line
} POIKKILEIKKAUS;

static int lisaa_kaari(POIKKILEIKKAUS *p, int n, double cu, double cz, double r, double a0, double a1,
                       int askelia) {
    for (int k = 1; k <= askelia; k++) {
        double a = a0 + (a1 - a0) * k / askelia;
        POIKKILEIKKAUS q = {cu + r * cos(a), cz + r * sin(a), cos(a), sin(a), 0, r * fabs(a1 - a0) / askelia};
        p[n++] = q;
    }
    return n;
}

// An arc's true length, so that the texture lies the same however finely the arc is cut.
static double pinta_edelta(const POIKKILEIKKAUS *p, int i) {
    return p[i].kaari > 0 ? p[i].kaari : hypot(p[i].u - p[i - 1].u, p[i].z - p[i - 1].z);
}

// The rounded edges are a few pixels across: a step or two shades them as smoothly as more would.
static int reunan_poikkileikkaus(POIKKILEIKKAUS *p) {
    int n = 0;
    POIKKILEIKKAUS sisa = {0, 0, -1, 0, 0, 0};
    p[n++] = sisa;
    POIKKILEIKKAUS sisa_yla = {0, REUNAN_KORKEUS - 0.3, -1, 0, 0, 0};
    p[n++] = sisa_yla;
    n = lisaa_kaari(p, n, 0.3, REUNAN_KORKEUS - 0.3, 0.3, M_PI, M_PI / 2, 1);
    POIKKILEIKKAUS kansi = {REUNA_LEVEYS - 0.6, REUNAN_KORKEUS, 0, 1, 0, 0};
    p[n++] = kansi;
    n = lisaa_kaari(p, n, REUNA_LEVEYS - 0.6, REUNAN_KORKEUS - 0.6, 0.6, M_PI / 2, 0, 2);
    POIKKILEIKKAUS ulko = {REUNA_LEVEYS, POYTA_Z, 1, 0, 0, 0};
    p[n++] = ulko;
    int poyta = n;
    POIKKILEIKKAUS poyta_alku = {REUNA_LEVEYS, POYTA_Z, 0, 1, 0, 0};
    p[n++] = poyta_alku;
    POIKKILEIKKAUS poyta_reuna = {POYTA_LEVEYS - 0.5, POYTA_Z, 0, 1, 0, 0};
    p[n++] = poyta_reuna;
    n = lisaa_kaari(p, n, POYTA_LEVEYS - 0.5, POYTA_Z - 0.5, 0.5, M_PI / 2, 0, 1);
    POIKKILEIKKAUS poyta_ala = {POYTA_LEVEYS, POYTA_ALA, 1, 0, 0, 0};
    p[n++] = poyta_ala;
    // Texture rows follow the length over the surface, each part in its own half.
    for (int osa = 0; osa < 2; osa++) {
        int a = osa == 0 ? 0 : poyta, b = osa == 0 ? poyta : n;
        double pituus = 0;
        for (int i = a + 1; i < b; i++) pituus += pinta_edelta(p, i);
        double matka = 0, t0 = osa == 0 ? 0.02 : 0.52;
        for (int i = a; i < b; i++) {
            if (i > a) matka += pinta_edelta(p, i);
            p[i].t = t0 + 0.46 * matka / pituus;
        }
    }
    return n;
}

// The four sides of the frame meet in mitres; each is split along its length so the light,
// which the GL computes per vertex, falls on it evenly.
static void tee_kehys(VERKKO *v) {
    POIKKILEIKKAUS p[40];
    int n = reunan_poikkileikkaus(p);
    const double a[4][2] = {{0, -100}, {100, -100}, {100, 0}, {0, 0}};
    const int paloja = 5;
    for (int sivu = 0; sivu < 4; sivu++) {
        const double *A = a[sivu], *B = a[(sivu + 1) % 4];
        double dx = (B[0] - A[0]) / 100, dy = (B[1] - A[1]) / 100;
        double ox = dy, oy = -dx;  // outwards
        int alku = (int)v->pisteet.size();
        for (int i = 0; i < n; i++) {
            double u = p[i].u;
            double x0 = A[0] - dx * u + ox * u, y0 = A[1] - dy * u + oy * u;
            double pituus = 100 + 2 * u;
            for (int k = 0; k <= paloja; k++) {
                double m = pituus * k / paloja;
                lisaa_piste(v, x0 + dx * m, y0 + dy * m, p[i].z, ox * p[i].nu, oy * p[i].nu, p[i].nz,
                            (m - u) / 25.0, p[i].t);
            }
        }
        const int rivi = paloja + 1;
        for (int i = 0; i + 1 < n; i++)
            for (int k = 0; k < paloja; k++) {
                int b = alku + i * rivi + k;
                lisaa_nelio(v, b, b + 1, b + rivi + 1, b + rivi);
            }
    }
}

// A square table leg: its four sides, grain running down the leg.
static void tee_jalka(VERKKO *v, double x0, double y0, double koko) {
    const double nurkat[5][2] = {
        {x0, y0}, {x0 + koko, y0}, {x0 + koko, y0 + koko}, {x0, y0 + koko}, {x0, y0}};
    for (int k = 0; k < 4; k++) {
        double dx = (nurkat[k + 1][0] - nurkat[k][0]) / koko, dy = (nurkat[k + 1][1] - nurkat[k][1]) / koko;
        const double o[3] = {nurkat[k][0], nurkat[k][1], LATTIA_Z};
        const double e1[3] = {dx * koko, dy * koko, 0}, e2[3] = {0, 0, POYTA_ALA - LATTIA_Z};
        const double n[3] = {dy, -dx, 0};
        const double st0[2] = {0, 0.55}, st1[2] = {0, 0.95}, st2[2] = {(POYTA_ALA - LATTIA_Z) / 25, 0.55};
        tee_taso(v, o, e1, e2, 1, 4, n, st0, st1, st2);
    }
}

static void tee_reunus(VERKKO *v) {
    tee_kehys(v);
    const double koko = 5, sisaan = 2;
    const double xs[2] = {-POYTA_LEVEYS + sisaan, 100 + POYTA_LEVEYS - sisaan - koko};
    const double ys[2] = {-100 - POYTA_LEVEYS + sisaan, POYTA_LEVEYS - sisaan - koko};
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 2; j++) tee_jalka(v, xs[i], ys[j], koko);
}

int tee_lauta(const char *polku) {
    VERKKO verkot[5];
    verkko_alusta(&verkot[0], "vaneri");
    tee_vaneri(&verkot[0]);
    verkko_alusta(&verkot[1], "merkinnat");
    tee_lyontiviivat(&verkot[1]);
    tee_taskumerkit(&verkot[1]);
    tee_keskiympyra(&verkot[1]);
    tee_kupit(&verkot[1]);
    verkko_alusta(&verkot[2], "lattia");
    tee_lattia(&verkot[2]);
    verkko_alusta(&verkot[3], "seinat");
    tee_seinat(&verkot[3]);
    verkko_alusta(&verkot[4], "reunus");
    tee_reunus(&verkot[4]);
    return kirjoita_malli(verkot, 5, polku);
}
