// Images being drawn, the TGA writer, and lettering in the game's font for the badges, the banner and the
// hints.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "assetgen.h"
#include "peli/kirjasin.h"

// Drawings are held as rows of four floats per pixel, which the TGA writer turns into bytes one
// row at a time. The lettering half draws nothing itself: it measures how far a point lies from a
// text's filled cells, and the caller makes pixels of that. Both text measures, evenly spaced and
// tight, pick the glyphs near the point and share one per-glyph search. A result of 1e9 means no
// filled cell was near enough to be looked at.
void kuva_alusta(KUVA *k, int leveys, int korkeus) {
    k->leveys = leveys;
    k->korkeus = korkeus;
    k->rgba.assign((size_t)leveys * korkeus * 4, 0.0f);
}

// The pointer covers the pixel's four floats and holds only until rgba is resized, as kuva_alusta
// may do. x and y must lie inside the image.
float *kuva_pikseli(KUVA *k, int x, int y) {
    return &k->rgba[((size_t)y * k->leveys + x) * 4];
}

void kuva_aseta(KUVA *k, int x, int y, double r, double g, double b, double a) {
    float *p = kuva_pikseli(k, x, y);
    p[0] = (float)r;
    p[1] = (float)g;
    p[2] = (float)b;
    p[3] = (float)a;
}

// Clamping comes first so that the rounded value fits a byte: 1.2 gives 255, and -0.1 gives 0.
static unsigned char tavuksi(float v) {
    return (unsigned char)lrint(rajaa(v, 0, 1) * 255.0);
}

int kirjoita_tga(const KUVA *k, const char *polku, int bitteja) {
    FILE *f = fopen(polku, "wb");
    if (!f) {
        fprintf(stderr, "assetgen: cannot write %s\n", polku);
        return 0;
    }
    unsigned char otsake[18];
    memset(otsake, 0, sizeof otsake);
    otsake[2] = 2;
    // Sizes go low byte first: a width of 300 is stored as 44, then 1.
    otsake[12] = (unsigned char)(k->leveys & 255);
    otsake[13] = (unsigned char)(k->leveys >> 8);
    otsake[14] = (unsigned char)(k->korkeus & 255);
    otsake[15] = (unsigned char)(k->korkeus >> 8);
    otsake[16] = (unsigned char)bitteja;
    otsake[17] = bitteja == 32 ? 8 : 0;  // alpha bits; origin bottom-left
    fwrite(otsake, 1, sizeof otsake, f);
    int tavuja = bitteja / 8;
    std::vector<unsigned char> rivi((size_t)k->leveys * tavuja);
    for (int y = 0; y < k->korkeus; y++) {
        const float *p = &k->rgba[(size_t)y * k->leveys * 4];
        for (int x = 0; x < k->leveys; x++, p += 4) {
            unsigned char *q = &rivi[(size_t)x * tavuja];
            // TGA keeps blue first, so red and blue change places here.
            q[0] = tavuksi(p[2]);
            q[1] = tavuksi(p[1]);
            q[2] = tavuksi(p[0]);
            if (tavuja == 4) q[3] = tavuksi(p[3]);
        }
        fwrite(rivi.data(), 1, rivi.size(), f);
    }
    if (fclose(f) != 0) {
        fprintf(stderr, "assetgen: cannot write %s\n", polku);
        return 0;
    }
    return 1;
}

#define MERKKIVALI 6  // glyph cells from one glyph to the next in evenly spaced text

int tekstin_leveys(const char *teksti) {
    // The last glyph has no gap after it: three glyphs take 3 * 6 - 1 = 17 cells.
    int n = (int)strlen(teksti);
    return n > 0 ? n * MERKKIVALI - 1 : 0;
}

// The cell is one unit square, and a point inside it or on its edge gives 0.
static double etaisyys_laatikkoon(double u, double v, double x0, double y0) {
    double dx = u < x0 ? x0 - u : (u > x0 + 1 ? u - x0 - 1 : 0);
    double dy = v < y0 ? y0 - v : (v > y0 + 1 ? v - y0 - 1 : 0);
    return sqrt(dx * dx + dy * dy);
}

// How far (u, v) lies from the filled cells of glyph m whose column 0 is at x0.
static double merkin_etaisyys(const KIRJAIN *m, double u, double v, double x0) {
    double lahin = 1e9;
    for (int ry = 0; ry < MERKIN_KORKEUS + MERKIN_ALAOSA; ry++) {
        if (!m->rivit[ry]) continue;
        for (int rx = 0; rx < MERKIN_LEVEYS; rx++)
            if (m->rivit[ry][rx] == '#') {
                double d = etaisyys_laatikkoon(u, v, x0 + rx, ry);
                if (d < lahin) lahin = d;
            }
    }
    return lahin;
}

double tekstin_etaisyys(const char *teksti, double u, double v) {
    double lahin = 1e9;
    int n = (int)strlen(teksti);
    // Only this glyph and its two neighbours are measured: u = 13 gives 2, so glyphs 1 to 3.
    int keski = (int)floor(u / MERKKIVALI);
    for (int i = keski - 1; i <= keski + 1; i++) {
        if (i < 0 || i >= n) continue;
        const KIRJAIN *m = kirjain((unsigned char)teksti[i]);
        if (!m) continue;
        double d = merkin_etaisyys(m, u, v, i * MERKKIVALI);
        if (d < lahin) lahin = d;
    }
    return lahin;
}

int tiiviin_tekstin_leveys(const char *teksti) {
    int leveys = 0;
    for (const char *c = teksti; *c; c++) leveys += kirjaimen_askel(kirjain((unsigned char)*c));
    return leveys > 0 ? leveys - 1 : 0;
}

double tiiviin_tekstin_etaisyys(const char *teksti, double u, double v) {
    double lahin = 1e9;
    int x = 0;
    // The step sits in the loop header so that a skipped glyph still moves x onward.
    for (const char *c = teksti; *c; x += kirjaimen_askel(kirjain((unsigned char)*c)), c++) {
        const KIRJAIN *m = kirjain((unsigned char)*c);
        if (!m || u < x - 2 || u > x + MERKIN_LEVEYS + 2) continue;
        int alku, loppu;
        kirjaimen_sarakkeet(m, &alku, &loppu);
        // Shifting by alku puts that column at x: with x = 10 and alku = 1, column 0 falls at 9.
        double d = merkin_etaisyys(m, u, v, x - alku);
        if (d < lahin) lahin = d;
    }
    return lahin;
}
