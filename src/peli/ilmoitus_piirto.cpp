// The line of text laid out in the window's width and drawn from the font's glyphs in the hint atlas.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <string.h>

#include "peli/ilmoitus.h"
#include "peli/kirjasin.h"
#include "peli/peli_sisainen.h"

// The lowest line's glyph cells stand this many pixels above the window's bottom edge: their lettering
// starts 4 rows higher, clear of the bottom hints and of the power meter with its mark, which reach 78.
#define ILMOITUKSEN_POHJA 76
#define RIVIVALI 24  // pixels from one line to the next: a descender's shadow clears the next line's outline
#define ILMOITUKSEN_REUNUS 6  // the least room left at the window's sides, outline and shadow inside it
#define JATKUU "..."

static const KIRJAIN *piirrettava(unsigned char c) {
    const KIRJAIN *k = kirjain(c);
    return k ? k : kirjain('?');
}

static int askel(unsigned char c) {
    return kirjaimen_askel(piirrettava(c)) * MERKIN_SOLU;
}

// The text being laid out, with the pen's place before each of its bytes.
typedef struct {
    const char *t;
    int n;
    int kyna[ILMOITUKSEN_PITUUS + 1];
} TEKSTI;

// Pixels from the first filled column of the bytes [alku, alku + n) to the last.
static int leveys(const TEKSTI *t, int alku, int n) {
    return n > 0 ? t->kyna[alku + n] - t->kyna[alku] - MERKIN_SOLU : 0;
}

static int pisteiden_leveys(void) {
    int l = 0;
    for (const char *c = JATKUU; *c; c++) l += askel((unsigned char)*c);
    return l - MERKIN_SOLU;
}

// How many bytes from `alku` make the next line: whole words while they fit, or as much of a word wider
// than the line as fits (one byte at least, so that every line takes something).
static int rivin_pituus(const TEKSTI *t, int alku, int tila) {
    int loppu = 0;
    for (int e = alku; e < t->n;) {
        while (e < t->n && t->t[e] == ' ') e++;
        while (e < t->n && t->t[e] != ' ') e++;
        if (leveys(t, alku, e - alku) > tila) break;
        loppu = e - alku;
    }
    if (loppu > 0) return loppu;
    int p = 1;
    while (alku + p < t->n && leveys(t, alku, p + 1) <= tila) p++;
    return p;
}

static int ilman_valeja_lopussa(const TEKSTI *t, int alku, int pituus) {
    while (pituus > 0 && t->t[alku + pituus - 1] == ' ') pituus--;
    return pituus;
}

// The last line shortened until the dots after it fit.
static void lopeta_pisteisiin(const TEKSTI *t, ILMOITUKSEN_RIVI *r, int tila) {
    int pisteet = pisteiden_leveys() + MERKIN_SOLU;
    while (r->pituus > 1 && leveys(t, r->alku, r->pituus) + pisteet > tila) r->pituus--;
    r->pituus = ilman_valeja_lopussa(t, r->alku, r->pituus);
    r->leveys = leveys(t, r->alku, r->pituus) + pisteet;
}

void aseta_ilmoitus(const char *teksti, int ikkunan_leveys, ILMOITUKSEN_ASETTELU *a) {
    memset(a, 0, sizeof *a);
    TEKSTI t;
    t.t = teksti;
    t.n = (int)strnlen(teksti, ILMOITUKSEN_PITUUS);
    t.kyna[0] = 0;
    for (int i = 0; i < t.n; i++) t.kyna[i + 1] = t.kyna[i] + askel((unsigned char)teksti[i]);
    int tila = ikkunan_leveys - 2 * ILMOITUKSEN_REUNUS, kohta = 0;
    for (;;) {
        while (kohta < t.n && teksti[kohta] == ' ') kohta++;
        if (kohta >= t.n) break;
        if (a->riveja == ILMOITUKSEN_RIVEJA) {
            a->jatkuu = 1;
            lopeta_pisteisiin(&t, &a->rivi[a->riveja - 1], tila);
            break;
        }
        ILMOITUKSEN_RIVI *r = &a->rivi[a->riveja++];
        r->alku = kohta;
        r->pituus = ilman_valeja_lopussa(&t, kohta, rivin_pituus(&t, kohta, tila));
        r->leveys = leveys(&t, kohta, r->pituus);
        kohta += r->pituus;
    }
    for (int i = 0; i < a->riveja; i++) {
        ILMOITUKSEN_RIVI *r = &a->rivi[i];
        r->x = (ikkunan_leveys - r->leveys) / 2;
        r->y = ILMOITUKSEN_POHJA + RIVIVALI * (a->riveja - 1 - i);
    }
}

// Glyph cells drawn texel for pixel from the pen at x along the cells' bottom at y; returns the pen after.
static int piirra_merkit(const char *teksti, int n, int x, int y) {
    const float s = 1.0f / OHJEATLAKSEN_LEVEYS, t = 1.0f / OHJEATLAKSEN_KORKEUS;
    for (int i = 0; i < n; i++) {
        unsigned char c = (unsigned char)teksti[i];
        int sx, ty, x0 = x - MERKIN_VASEN;
        merkin_solu(piirrettava(c), &sx, &ty);
        // t grows down the screen: the cell's top row at the quad's top.
        glTexCoord2f((float)sx * s, (float)ty * t);
        glVertex2i(x0, y + OHJEKAISTAN_KORKEUS);
        glTexCoord2f((float)sx * s, (float)(ty + OHJEKAISTAN_KORKEUS) * t);
        glVertex2i(x0, y);
        glTexCoord2f((float)(sx + MERKKISOLUN_LEVEYS) * s, (float)(ty + OHJEKAISTAN_KORKEUS) * t);
        glVertex2i(x0 + MERKKISOLUN_LEVEYS, y);
        glTexCoord2f((float)(sx + MERKKISOLUN_LEVEYS) * s, (float)ty * t);
        glVertex2i(x0 + MERKKISOLUN_LEVEYS, y + OHJEKAISTAN_KORKEUS);
        x += askel(c);
    }
    return x;
}

void piirra_ilmoitus(const int *ikkuna) {
    const char *teksti = naytettava_ilmoitus();
    if (!teksti[0]) return;
    ILMOITUKSEN_ASETTELU a;
    aseta_ilmoitus(teksti, ikkuna[2], &a);
    aloita_ikkunan_pikselit(ikkuna);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, TEKSTUURI_OHJEET);
    glBegin(GL_QUADS);
    for (int i = 0; i < a.riveja; i++) {
        const ILMOITUKSEN_RIVI *r = &a.rivi[i];
        int x = piirra_merkit(teksti + r->alku, r->pituus, r->x, r->y);
        if (a.jatkuu && i == a.riveja - 1) piirra_merkit(JATKUU, (int)strlen(JATKUU), x, r->y);
    }
    glEnd();
    lopeta_ikkunan_pikselit();
}
