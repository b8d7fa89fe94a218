// TGA texture loader: uncompressed 8-, 24- and 32-bit images into GL textures under caller-chosen ids.
#include "lataatek.h"

#include <stdlib.h>
#include <string.h>

#include "objekti/virhe.h"
#include "win32_text.h"

#include <GL/gl.h>

#define OTSAKKEEN_KOKO 18

unsigned int texFormat = 0;

typedef struct {
    int id_pituus;
    int varikartta;
    int tyyppi;
    int leveys;
    int korkeus;
    int syvyys;
} TGA_OTSAKE;

// A file shorter than its header is taken as all zeros, so it fails as a bad image type.
static void lue_otsake(FILE *f, TGA_OTSAKE *o) {
    unsigned char tavut[OTSAKKEEN_KOKO];
    if (fread(tavut, 1, OTSAKKEEN_KOKO, f) != OTSAKKEEN_KOKO) memset(tavut, 0, sizeof tavut);
    o->id_pituus = tavut[0];
    o->varikartta = tavut[1];
    o->tyyppi = tavut[2];
    o->leveys = tavut[12] + 256 * tavut[13];
    o->korkeus = tavut[14] + 256 * tavut[15];
    o->syvyys = tavut[16];
}

static int kelpaava_tyyppi(const TGA_OTSAKE *o) {
    return o->varikartta == 0 && (o->tyyppi == 2 || o->tyyppi == 3);
}

static int kelpaava_syvyys(int syvyys) {
    return syvyys == 32 || syvyys == 24 || syvyys == 8;
}

// Pixel data follows the image ID field, which a file may leave empty or fill.
static unsigned char *lue_pikselit(FILE *f, const TGA_OTSAKE *o) {
    if (fseek(f, OTSAKKEEN_KOKO + o->id_pituus, SEEK_SET) != 0) return NULL;
    return getData(f, o->leveys * o->korkeus, o->syvyys);
}

static void lataa_tekstuuriksi(const unsigned char *pikselit, const TGA_OTSAKE *o, int id, GLint suodin) {
    glBindTexture(GL_TEXTURE_2D, (GLuint)id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, suodin);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, suodin);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLfloat)GL_MODULATE);
    glTexImage2D(GL_TEXTURE_2D, 0, (GLint)texFormat, o->leveys, o->korkeus, 0, (GLenum)texFormat,
                 GL_UNSIGNED_BYTE, pikselit);
}

// Every check comes before the first GL call, so a refused file leaves the texture under id as it was.
static int lataa(const char *name, int id, GLint suodin) {
    FILE *f = open_game_file(name, "rb");
    if (!f) {
        ilmoita_latausvirhe("Can't open file %s.", name);
        return 0;
    }
    TGA_OTSAKE o;
    lue_otsake(f, &o);
    if (!kelpaava_tyyppi(&o)) {
        ilmoita_latausvirhe("File %s is bad image type.", name);
        fclose(f);
        return 0;
    }
    if (!tarkista_koko(o.leveys) || !tarkista_koko(o.korkeus)) {
        ilmoita_latausvirhe("Image size %dX%d in file %s is not suportet.", o.leveys, o.korkeus, name);
        fclose(f);
        return 0;
    }
    if (!kelpaava_syvyys(o.syvyys)) {
        ilmoita_latausvirhe("File %s has bad color depth.", name);
        fclose(f);
        return 0;
    }
    unsigned char *pikselit = lue_pikselit(f, &o);
    if (!pikselit) {
        ilmoita_latausvirhe("File %s has bad image data.", name);
        fclose(f);
        return 0;
    }
    fclose(f);
    lataa_tekstuuriksi(pikselit, &o, id, suodin);
    free(pikselit);
    return 1;
}

int loadTGA(const char *name, int id) {
    return lataa(name, id, GL_LINEAR);
}

int loadTGA_NEAREST(const char *name, int id) {
    return lataa(name, id, GL_NEAREST);
}

int tarkista_koko(int x) {
    return x == 64 || x == 128 || x == 256 || x == 512;
}

unsigned char *getData(FILE *s, int sz, int iBits) {
    if (iBits == 32) return getRGBA(s, sz);
    if (iBits == 24) return getRGB(s, sz);
    return getGray(s, sz);
}

// Reads size pixels of the given width in bytes, or returns NULL without a buffer.
static unsigned char *lue_tavut(FILE *s, int size, size_t tavuja_pikselissa) {
    if (size < 1) return NULL;
    size_t n = (size_t)size * tavuja_pikselissa;
    unsigned char *puskuri = (unsigned char *)malloc(n);
    if (!puskuri) return NULL;
    if (fread(puskuri, 1, n, s) != n) {
        free(puskuri);
        return NULL;
    }
    return puskuri;
}

// The file stores blue before red.
static void vaihda_punainen_ja_sininen(unsigned char *pikselit, int size, int tavuja_pikselissa) {
    for (int i = 0; i < size; i++) {
        unsigned char *p = pikselit + (size_t)i * tavuja_pikselissa;
        unsigned char sininen = p[0];
        p[0] = p[2];
        p[2] = sininen;
    }
}

static unsigned char *lue_varikuva(FILE *s, int size, int tavuja_pikselissa, unsigned int muoto) {
    unsigned char *pikselit = lue_tavut(s, size, (size_t)tavuja_pikselissa);
    if (!pikselit) return NULL;
    vaihda_punainen_ja_sininen(pikselit, size, tavuja_pikselissa);
    texFormat = muoto;
    return pikselit;
}

unsigned char *getRGBA(FILE *s, int size) {
    return lue_varikuva(s, size, 4, GL_RGBA);
}

unsigned char *getRGB(FILE *s, int size) {
    return lue_varikuva(s, size, 3, GL_RGB);
}

// An 8-bit image is an alpha mask: under GL_MODULATE its colour comes from the current colour.
unsigned char *getGray(FILE *s, int size) {
    unsigned char *pikselit = lue_tavut(s, size, 1);
    if (!pikselit) return NULL;
    texFormat = GL_ALPHA;
    return pikselit;
}
