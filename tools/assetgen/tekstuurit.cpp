// The game's textures: woods of the board, rim, table and floor, the room's wall, the pucks' seat
// colours, the board's paint, the cue, the seat badges, the winner banner, the hints and the font.
#include <math.h>

#include "assetgen.h"
#include "peli/kirjasin.h"

typedef struct {
    double r, g, b;
} VARI;

static VARI vari(double r, double g, double b) {
    VARI c = {r, g, b};
    return c;
}

static VARI sekoita_vari(VARI a, VARI b, double t) {
    return vari(sekoita(a.r, b.r, t), sekoita(a.g, b.g, t), sekoita(a.b, b.b, t));
}

static VARI kerro(VARI a, double k) {
    return vari(a.r * k, a.g * k, a.b * k);
}

static void aseta(KUVA *k, int x, int y, VARI c, double alfa) {
    kuva_aseta(k, x, y, c.r, c.g, c.b, alfa);
}

static double murto(double x) {
    return x - floor(x);
}

// Wood grain at (u, v) in one period of the texture (both 0..1), running along u: growth rings
// bent by slow noise, dark late wood at the end of each ring, and fine fibres. 0 light, 1 dark.
static double syy(double u, double v, int renkaita, double vaantyma, uint32_t siemen) {
    double mutka = kohina_oktaavit(u * 2, v * 6, 2, 6, 5, siemen) - 0.5;
    double vaihe = (v + mutka * vaantyma) * renkaita;
    double f = murto(vaihe);
    double rengas = 0.35 * f + 0.65 * tasainen_askel(0.72, 0.94, f) * (1 - tasainen_askel(0.94, 1.0, f));
    double kuidut = kohina_oktaavit(u * 8, v * 160, 8, 160, 2, siemen + 7);
    double laikut = kohina_oktaavit(u * 4, v * 12, 4, 12, 3, siemen + 13);
    return rajaa(0.55 * rengas + 0.4 * (kuidut - 0.25) + 0.2 * (laikut - 0.5), 0, 1);
}

static int tallenna(const KUVA *k, const char *kansio, const char *nimi, int bitteja) {
    char polku[4096];
    return yhdista_polku(polku, sizeof polku, kansio, nimi) && kirjoita_tga(k, polku, bitteja);
}

// Birch plywood, light and calm, two repeats across the board.
static void tee_vaneri(KUVA *k) {
    kuva_alusta(k, 512, 512);
    const VARI vaalea = vari(0.90, 0.77, 0.56), tumma = vari(0.74, 0.56, 0.35);
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < 512; x++) {
            double u = x / 512.0, v = y / 512.0;
            double s = syy(u, v, 30, 0.12, 11);
            double vaihtelu = kohina_oktaavit(u * 2, v * 2, 2, 2, 3, 17);
            VARI c = sekoita_vari(vaalea, tumma, 0.75 * s);
            aseta(k, x, y, kerro(c, 0.94 + 0.1 * vaihtelu), 1);
        }
}

// The frame's dark polished mahogany (lower half) and the table's walnut (upper half).
static void tee_reuna(KUVA *k) {
    kuva_alusta(k, 256, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            int yla = y >= 128;
            double u = x / 256.0, v = (y % 128) / 128.0;
            double s = syy(u, v, yla ? 8 : 10, 0.15, yla ? 23 : 29);
            VARI vaalea = yla ? vari(0.52, 0.36, 0.22) : vari(0.50, 0.23, 0.12);
            VARI tumma = yla ? vari(0.26, 0.16, 0.09) : vari(0.24, 0.09, 0.05);
            aseta(k, x, y, sekoita_vari(vaalea, tumma, s), 1);
        }
}

// Oak planks: eight rows across, two boards to a row with staggered joints, each board its own
// shade and grain, chamfered edges and dark gaps.
static void tee_lattia(KUVA *k) {
    kuva_alusta(k, 512, 512);
    ARPA a;
    arpa_alusta(&a, 31);
    int siirto[8];
    for (int r = 0; r < 8; r++) siirto[r] = (int)(arpa_luku(&a) % 256);
    double saavy[8][2];
    for (int r = 0; r < 8; r++)
        for (int l = 0; l < 2; l++) saavy[r][l] = arpa_vali(&a, 0.82, 1.12);
    const VARI vaalea = vari(0.66, 0.46, 0.28), tumma = vari(0.38, 0.24, 0.13);
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < 512; x++) {
            int r = y / 64;
            int sisalla = ((x - siirto[r]) % 512 + 512) % 512;
            int lauta = sisalla / 256;
            double u = x / 512.0, v = y / 512.0;
            double s = syy(u, v * 2 + r * 0.37, 16, 0.3, 41 + (uint32_t)(r * 2 + lauta) * 5);
            VARI c = kerro(sekoita_vari(vaalea, tumma, s), saavy[r][lauta]);
            double reunalta = fmin(fmin(y % 64, 63 - y % 64), fmin(sisalla % 256, 255 - sisalla % 256));
            double viiste = reunalta < 1 ? 0.25 : (reunalta < 3 ? 0.25 + 0.25 * reunalta : 1.0);
            aseta(k, x, y, kerro(c, viiste), 1);
        }
}

// The wall from the floor up: skirting, green painted panelling, a chair rail, striped paper and
// the white plaster of the cornice, whose top rows also make the ceiling.
static void tee_seina(KUVA *k) {
    kuva_alusta(k, 256, 512);
    const VARI vihrea = vari(0.20, 0.34, 0.27), paperi = vari(0.90, 0.84, 0.70);
    const VARI raita = vari(0.80, 0.70, 0.52), rappaus = vari(0.93, 0.92, 0.88);
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < 256; x++) {
            double u = x / 256.0, v = y / 512.0;
            double jyva = kohina_oktaavit(u * 32, v * 64, 32, 64, 2, 53);
            VARI c;
            if (y < 24) {
                double s = syy(u, v * 8, 3, 0.2, 59);
                c = sekoita_vari(vari(0.42, 0.27, 0.15), vari(0.22, 0.13, 0.07), s);
                if (y >= 20) c = kerro(c, 1.25);
            } else if (y < 176) {
                // Raised panels with a frame round each, lit from above (rows grow upwards).
                int px = x, py = y - 24;
                int vasen = px, oikea = 255 - px, ala = py, yla = 151 - py;
                int kehys = vasen < oikea ? vasen : oikea;
                if (ala < kehys) kehys = ala;
                if (yla < kehys) kehys = yla;
                double kerroin = 1.0;
                if (kehys < 2)
                    kerroin = 0.7;
                else if (kehys >= 18 && kehys < 24) {
                    int lahin = kehys - 18;
                    if (yla - 18 == lahin)
                        kerroin = 1.18;
                    else if (ala - 18 == lahin)
                        kerroin = 0.72;
                    else
                        kerroin = vasen - 18 == lahin ? 1.06 : 0.86;
                } else if (kehys >= 24)
                    kerroin = 0.96;
                c = kerro(vihrea, kerroin * (0.95 + 0.1 * jyva));
            } else if (y < 188) {
                double s = syy(u, v * 8, 2, 0.2, 61);
                c = sekoita_vari(vari(0.45, 0.29, 0.16), vari(0.25, 0.15, 0.08), s);
                if (y == 176 || y == 187) c = kerro(c, 0.6);
                if (y == 185) c = kerro(c, 1.3);
            } else if (y < 490) {
                double sarake = murto(u * 4);
                double raidassa = (sarake > 0.42 && sarake < 0.58) ? 1 : 0;
                double viiva = fabs(sarake - 0.5) > 0.46 ? 1 : 0;
                double kuvio = kohina_oktaavit(u * 16, v * 24, 16, 24, 2, 67);
                c = sekoita_vari(paperi, raita, 0.6 * raidassa + 0.8 * viiva + 0.15 * kuvio);
                c = kerro(c, 0.97 + 0.05 * jyva);
                if (y < 194) c = kerro(c, 0.8 + 0.2 * (y - 188) / 6.0);
            } else {
                c = kerro(rappaus, (y < 494 ? 0.8 : 1.0) * (0.98 + 0.03 * jyva));
            }
            aseta(k, x, y, c, 1);
        }
}

// Seat colours and the colour of each seat's inlay ring.
static const double seat_varit[4][3] = {
    {0.78, 0.10, 0.08},  // red
    {0.12, 0.28, 0.78},  // blue
    {0.96, 0.76, 0.12},  // yellow
    {0.22, 0.22, 0.25},  // glossy charcoal
};
static const double upotus_varit[4][3] = {
    {0.96, 0.90, 0.74},
    {0.96, 0.90, 0.74},
    {0.45, 0.22, 0.08},
    {0.78, 0.79, 0.84},
};

static double rengas(double rho, double sisa, double ulko, double pikseli) {
    return tasainen_askel(sisa - pikseli, sisa + pikseli, rho) *
           (1 - tasainen_askel(ulko - pikseli, ulko + pikseli, rho));
}

// A puck's colour: the top design is a disc of radius 0.45 round the middle (the puck's faces
// and bevels), the side is a band in rows 2.5 to 9.5 and fills the rest.
static void tee_kiekon_vari(KUVA *k, int istuin) {
    kuva_alusta(k, 256, 256);
    VARI pohja = vari(seat_varit[istuin][0], seat_varit[istuin][1], seat_varit[istuin][2]);
    VARI upotus = vari(upotus_varit[istuin][0], upotus_varit[istuin][1], upotus_varit[istuin][2]);
    const double px = 1.0 / 256;
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            double dx = (x + 0.5) / 256 - 0.5, dy = (y + 0.5) / 256 - 0.5;
            double rho = sqrt(dx * dx + dy * dy);
            double jyva = kohina_oktaavit(x / 32.0, y / 32.0, 8, 8, 3, 71 + (uint32_t)istuin);
            VARI c;
            if (rho > 0.46) {
                double keskelta = fabs(y - 6.0) / 4.0;
                c = kerro(pohja, (1.0 - 0.25 * keskelta * keskelta) * (0.96 + 0.08 * jyva));
                if (y >= 5 && y <= 6) c = sekoita_vari(c, upotus, 0.35);
            } else {
                double sorvi = 1 + 0.035 * sin(rho * 2 * M_PI * 70);
                c = kerro(pohja, sorvi * (0.95 + 0.1 * jyva));
                c = kerro(c, 1 - 0.45 * rengas(rho, 0.333, 0.350, px));
                double upotuksessa = rengas(rho, 0.245, 0.300, px);
                c = sekoita_vari(c, upotus, 0.9 * upotuksessa);
                c = kerro(c, 1 - 0.5 * rengas(rho, 0.236, 0.246, px) - 0.5 * rengas(rho, 0.299, 0.309, px));
                c = kerro(c, 1 - 0.3 * rengas(rho, 0.150, 0.158, px));
                c = sekoita_vari(c, upotus, 0.85 * (1 - tasainen_askel(0.045 - px, 0.045 + px, rho)));
            }
            aseta(k, x, y, c, 1);
        }
}

// The board's paint: black on the left half, red in the upper right, the pockets' dark leather
// lining in the lower right.
static void tee_maalit(KUVA *k) {
    kuva_alusta(k, 256, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            double jyva = kohina_oktaavit(x / 16.0, y / 16.0, 16, 16, 3, 83);
            VARI c;
            if (x < 128)
                c = kerro(vari(0.09, 0.08, 0.08), 0.85 + 0.3 * jyva);
            else if (y >= 128)
                c = kerro(vari(0.66, 0.10, 0.08), 0.9 + 0.2 * jyva);
            else {
                double nahka = kohina_oktaavit(x / 8.0, y / 8.0, 32, 32, 3, 89);
                c = kerro(vari(0.22, 0.13, 0.08), 0.7 + 0.5 * nahka);
            }
            aseta(k, x, y, c, 1);
        }
}

// The cue along its length (rows): chalked tip, ivory ferrule, maple shaft, an inlaid ring, a
// maple forearm with four ebony points, an ebony sleeve and the rubber bumper.
static void tee_keppi(KUVA *k) {
    kuva_alusta(k, 64, 512);
    const VARI vaahtera = vari(0.92, 0.79, 0.58), eebenpuu = vari(0.11, 0.08, 0.07);
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < 64; x++) {
            double u = x / 64.0, v = y / 512.0;
            double kuidut = kohina_oktaavit(u * 16, v * 8, 16, 8, 3, 97);
            VARI c;
            if (y < 32) {
                double liitu = kohina_oktaavit(u * 8, v * 32, 8, 16, 3, 101);
                c = sekoita_vari(vari(0.45, 0.30, 0.18), vari(0.28, 0.42, 0.70), 0.5 + 0.5 * liitu);
            } else if (y < 64) {
                c = kerro(vari(0.94, 0.91, 0.83), 0.97 + 0.05 * kuidut);
            } else if (y < 320) {
                c = kerro(vaahtera, 0.88 + 0.2 * kuidut - 0.08 * (y - 64) / 256.0);
            } else if (y < 336) {
                int kaista = (y - 320) / 4;
                c = kaista == 1 ? vari(0.85, 0.85, 0.88) : (kaista == 2 ? vari(0.75, 0.12, 0.10) : eebenpuu);
            } else if (y < 470) {
                double kolmio = murto(u * 4) - 0.5;
                double leveys = 0.5 * rajaa((y - 345) / 125.0, 0, 1);
                c = fabs(kolmio) < leveys ? kerro(eebenpuu, 0.9 + 0.2 * kuidut)
                                          : kerro(vaahtera, 0.8 + 0.2 * kuidut);
            } else if (y < 500) {
                c = kerro(eebenpuu, 0.9 + 0.2 * kuidut);
                if (y >= 474 && y < 477) c = vari(0.8, 0.8, 0.84);
            } else {
                c = vari(0.05, 0.05, 0.05);
            }
            aseta(k, x, y, c, 1);
        }
}

// Coverage of a shape whose edge lies `etaisyys` pixels away (negative inside), one pixel soft.
static double peitto(double etaisyys) {
    return rajaa(0.5 - etaisyys, 0, 1);
}

// The 2 by 2 badge atlas: seat i in column i % 2, row i / 2. The game draws a cell with t growing
// down the screen, so within a cell the picture is drawn with its top at the cell's lowest row.
// Outside the discs the alpha is 0; the colour there is white, which is what the turn marker
// outline picks up from the cells' corners.
static void tee_napit(KUVA *k) {
    kuva_alusta(k, 256, 256);
    const double sade = 56, solu = 7.5;
    char numero[2] = {0, 0};
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            int istuin = (x / 128) + 2 * (y / 128);
            double lx = x % 128 + 0.5 - 64, ly = y % 128 + 0.5 - 64;  // ly grows down the screen
            double r = sqrt(lx * lx + ly * ly);
            VARI pohja = vari(seat_varit[istuin][0], seat_varit[istuin][1], seat_varit[istuin][2]);
            if (istuin == 3) pohja = vari(0.16, 0.16, 0.18);
            VARI c = kerro(pohja, 1.0 + 0.3 * (-lx - ly) / (sade * 1.4));
            c = kerro(c, 1 - 0.35 * tasainen_askel(sade - 8, sade - 2, r));
            c = sekoita_vari(c, vari(1, 1, 1), 0.7 * rengas(r, sade - 10.5, sade - 8.5, 0.7));
            numero[0] = (char)('1' + istuin);
            double leveys = tekstin_leveys(numero) * solu, korkeus = MERKIN_KORKEUS * solu;
            double u = (lx + leveys / 2) / solu, v = (ly + korkeus / 2) / solu;
            double d = tekstin_etaisyys(numero, u, v) * solu;
            c = sekoita_vari(c, vari(0.05, 0.05, 0.05), peitto(d - 2.6));
            c = sekoita_vari(c, vari(1, 1, 1), peitto(d - 0.6));
            double alfa = peitto(r - sade);
            VARI ulkona =
                sekoita_vari(kerro(pohja, 0.65), vari(1, 1, 1), tasainen_askel(sade + 1, sade + 5, r));
            if (alfa <= 0) c = ulkona;
            aseta(k, x, y, c, alfa);
        }
}

// The winner banner: "WINNER!" in white with a dark outline and a soft shadow, in rows 0 to
// 255 (t below 0.5), row 0 at the top of the screen; the other half stays transparent. The
// game tints it with the winner's colour.
static void tee_voittaja(KUVA *k) {
    kuva_alusta(k, 512, 512);
    const char *teksti = "WINNER!";
    const double solu = 11.0;
    double leveys = tekstin_leveys(teksti) * solu, korkeus = MERKIN_KORKEUS * solu;
    double x0 = (512 - leveys) / 2, y0 = (256 - korkeus) / 2;
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 512; x++) {
            double u = (x + 0.5 - x0) / solu, v = (y + 0.5 - y0) / solu;
            double d = tekstin_etaisyys(teksti, u, v) * solu;
            double varjo = tekstin_etaisyys(teksti, u - 0.4, v - 0.5) * solu;
            double varjon_peitto = 0.5 * rajaa(1 - (varjo - 3) / 5, 0, 1);
            double reunus = peitto(d - 4.5), tayte = peitto(d - 1.2);
            double valo = 1.0 - 0.22 * rajaa(v / MERKIN_KORKEUS, 0, 1);
            VARI c = sekoita_vari(vari(0.08, 0.08, 0.08), vari(valo, valo, valo), tayte);
            double alfa = reunus + (1 - reunus) * varjon_peitto;
            if (reunus <= 0) c = vari(0, 0, 0);
            aseta(k, x, y, c, alfa);
        }
}

// The hints in the order the game's bands take them.
static const char *const ohjeet[] = {
    "Press Space to play",
    "Move the mouse to place the puck - click to confirm",
    "Game > 2/3/4 Players for a new game",
    "Paused - press P to play on",
};
#define PIPPIEN_RIVI 96  // the pips' band comes after the first three hints
#define TAUON_RIVI 128

// Lettering over the texels from (xa, y0) to (xb, y0 + 32), its first filled column at x0 and its top
// MERKIN_YLA rows down: white, two texels to a glyph cell, with a dark outline and a soft shadow so that it
// reads over the board and the room alike. Whole texels to a cell and a whole-texel start keep the letters
// sharp when drawn texel for pixel.
static void tee_kirjoitus(KUVA *k, const char *teksti, double x0, int xa, int xb, int y0) {
    const double solu = MERKIN_SOLU, yla = y0 + MERKIN_YLA;
    for (int y = y0; y < y0 + OHJEKAISTAN_KORKEUS; y++)
        for (int x = xa; x < xb; x++) {
            double u = (x + 0.5 - x0) / solu, v = (y + 0.5 - yla) / solu;
            double d = tiiviin_tekstin_etaisyys(teksti, u, v) * solu;
            double varjo = tiiviin_tekstin_etaisyys(teksti, u - 0.5, v - 0.5) * solu;
            // The cells lie on whole texels: a texel is in the lettering or out of it.
            double reunus = peitto(d - 1.5), tayte = d > 0 ? 0 : 1;
            double alfa = reunus + (1 - reunus) * 0.5 * peitto(varjo - 2);
            VARI c = reunus > 0 ? sekoita_vari(vari(0.06, 0.06, 0.06), vari(0.97, 0.97, 0.97), tayte)
                                : vari(0, 0, 0);
            aseta(k, x, y, c, alfa);
        }
}

// One hint in the band from row y0, centred across the image.
static void tee_ohje(KUVA *k, const char *teksti, int y0) {
    double x0 = floor((k->leveys - tiiviin_tekstin_leveys(teksti) * MERKIN_SOLU) / 2.0);
    tee_kirjoitus(k, teksti, x0, 0, k->leveys, y0);
}

// Every glyph of the font alone in its cell, for the text the game makes at run time.
static void tee_merkit(KUVA *k) {
    for (int i = 0; i < MERKKEJA; i++) {
        const KIRJAIN *m = &kirjasin[i];
        char teksti[2] = {m->merkki, 0};
        int x, y;
        merkin_solu(m, &x, &y);
        tee_kirjoitus(k, teksti, x + MERKIN_VASEN, x, x + MERKKISOLUN_LEVEYS, y);
    }
}

// A score pip in the 16 by 16 cell from (x0, y0): a pocketed puck white with a dark rim, one
// still in play a dark see-through disc in a light ring.
static void tee_pippi(KUVA *k, int x0, int y0, int taynna) {
    for (int y = y0; y < y0 + 16; y++)
        for (int x = x0; x < x0 + 16; x++) {
            double dx = x + 0.5 - (x0 + 8), dy = y + 0.5 - (y0 + 8);
            double r = sqrt(dx * dx + dy * dy);
            double alfa = peitto(r - 7);
            VARI c;
            if (taynna) {
                c = kerro(vari(1, 1, 1), 1 - 0.12 * rajaa((dx + dy) / 10, 0, 1));
                c = sekoita_vari(c, vari(0.08, 0.08, 0.08), tasainen_askel(4.8, 5.8, r));
            } else {
                double kehalla = rengas(r, 5.0, 6.6, 0.5);
                c = sekoita_vari(vari(0.08, 0.08, 0.08), vari(0.88, 0.88, 0.88), kehalla);
                alfa *= 0.45 + 0.55 * kehalla;
            }
            aseta(k, x, y, c, alfa);
        }
}

// The hint atlas: the three hints one to a band of 32 rows from the top of the screen, each
// centred across the image, then the two pips side by side at the start of the fourth band, the
// pause hint in the fifth and the glyphs in the last three. Everything else is transparent, so that
// filtering never pulls one part into another.
static void tee_ohjeet(KUVA *k) {
    kuva_alusta(k, OHJEATLAKSEN_LEVEYS, OHJEATLAKSEN_KORKEUS);
    for (int i = 0; i < 3; i++) tee_ohje(k, ohjeet[i], 32 * i);
    tee_pippi(k, 0, PIPPIEN_RIVI, 1);
    tee_pippi(k, 16, PIPPIEN_RIVI, 0);
    tee_ohje(k, ohjeet[3], TAUON_RIVI);
    tee_merkit(k);
}

int tee_tekstuurit(const char *kansio) {
    KUVA k;
    const char *varit[4] = {"vari1.tga", "vari2.tga", "vari3.tga", "vari4.tga"};
    for (int i = 0; i < 4; i++) {
        tee_kiekon_vari(&k, i);
        if (!tallenna(&k, kansio, varit[i], 24)) return 0;
    }
    tee_maalit(&k);
    if (!tallenna(&k, kansio, "vari5.tga", 24)) return 0;
    tee_seina(&k);
    if (!tallenna(&k, kansio, "sein\xC3\xA4.tga", 24)) return 0;
    tee_lattia(&k);
    if (!tallenna(&k, kansio, "lattia.tga", 24)) return 0;
    tee_napit(&k);
    if (!tallenna(&k, kansio, "napit.tga", 32)) return 0;
    tee_vaneri(&k);
    if (!tallenna(&k, kansio, "vaneri.tga", 24)) return 0;
    tee_reuna(&k);
    if (!tallenna(&k, kansio, "reuna.tga", 24)) return 0;
    tee_keppi(&k);
    if (!tallenna(&k, kansio, "keppi.tga", 24)) return 0;
    tee_voittaja(&k);
    if (!tallenna(&k, kansio, "won.tga", 32)) return 0;
    tee_ohjeet(&k);
    return tallenna(&k, kansio, "ohjeet.tga", 32);
}
