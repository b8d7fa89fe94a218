// The generator's entry, its folders, and the random numbers and noise every asset draws from.
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <sys/stat.h>

#include "assetgen.h"

// Creates the output folders, runs the texture, model and sound makers, and supplies the seeded
// randomness and noise for assets. Both the ARPA generator and the lattice noise get their values
// from sekoita64, so the same seed gives the same result on each run. kohina blends four lattice
// values and kohina_oktaavit layers kohina at rising frequencies.
int yhdista_polku(char *out, int koko, const char *kansio, const char *nimi) {
    int n = snprintf(out, (size_t)koko, "%s/%s", kansio, nimi);
    // snprintf returns the length the full path needs, so a cut path is reported as failure: with
    // koko 4096, 4095 characters still fit beside the terminator.
    return n >= 0 && n < koko;
}

int tee_kansio(const char *polku) {
    if (mkdir(polku, 0755) == 0 || errno == EEXIST) return 1;
    fprintf(stderr, "assetgen: cannot create %s\n", polku);
    return 0;
}

int tee_aineistot(const char *hakemisto) {
    char tekstuurit[4096], mallit[4096], aanet[4096];
    if (!tee_kansio(hakemisto)) return 0;
    if (!yhdista_polku(tekstuurit, sizeof tekstuurit, hakemisto, "textures") ||
        !yhdista_polku(mallit, sizeof mallit, hakemisto, "models") ||
        !yhdista_polku(aanet, sizeof aanet, hakemisto, "sounds"))
        return 0;
    if (!tee_kansio(tekstuurit) || !tee_kansio(mallit) || !tee_kansio(aanet)) return 0;
    // The makers run in this order and the first failure stops the rest.
    return tee_tekstuurit(tekstuurit) && tee_mallit(mallit) && tee_aanet(aanet);
}

void arpa_alusta(ARPA *a, uint64_t siemen) {
    a->tila = siemen;
}

// Each step can be undone, so two different inputs never give the same output.
static uint64_t sekoita64(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The state only counts upwards by an odd constant, which visits all 2^64 states before repeating;
// the mixing does the scrambling. Any seed works, zero included.
uint32_t arpa_luku(ARPA *a) {
    a->tila += 0x9E3779B97F4A7C15ull;
    return (uint32_t)(sekoita64(a->tila) >> 32);
}

// Divides by 2^32, so the result can be 0 but stays below 1.
double arpa_tasainen(ARPA *a) {
    return arpa_luku(a) / 4294967296.0;
}

double arpa_vali(ARPA *a, double ala, double yla) {
    return ala + (yla - ala) * arpa_tasainen(a);
}

// The value at one lattice point, a hash of its coordinates.
static double hila(int x, int y, uint32_t siemen) {
    uint64_t h = sekoita64(((uint64_t)(uint32_t)x << 32) ^ (uint32_t)y ^ ((uint64_t)siemen << 17));
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them to 0 up to but not
    // including 1.
    return (h >> 11) / 9007199254740992.0;
}

// The remainder of a negative number is negative in C++, so -1 with jakso 8 gives -1 and is moved
// up to 7. jakso must be positive.
static int kierra(int i, int jakso) {
    int m = i % jakso;
    return m < 0 ? m + jakso : m;
}

double kohina(double x, double y, int jakso_x, int jakso_y, uint32_t siemen) {
    double fx = floor(x), fy = floor(y);
    int ix = (int)fx, iy = (int)fy;
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // Wrapping the neighbour too makes the noise tile: with jakso_x 8, cell 7 blends towards
    // column 0.
    int x0 = kierra(ix, jakso_x), x1 = kierra(ix + 1, jakso_x);
    int y0 = kierra(iy, jakso_y), y1 = kierra(iy + 1, jakso_y);
    double a = sekoita(hila(x0, y0, siemen), hila(x1, y0, siemen), tx);
    double b = sekoita(hila(x0, y1, siemen), hila(x1, y1, siemen), tx);
    return sekoita(a, b, ty);
}

double kohina_oktaavit(double x, double y, int jakso_x, int jakso_y, int oktaaveja, uint32_t siemen) {
    double summa = 0, paino = 0.5, kaikki = 0;
    for (int o = 0; o < oktaaveja; o++) {
        summa += paino * kohina(x, y, jakso_x, jakso_y, siemen + 101u * (uint32_t)o);
        kaikki += paino;
        x *= 2;
        y *= 2;
        // The periods double along with the coordinates, so every octave still repeats over the
        // same stretch.
        jakso_x *= 2;
        jakso_y *= 2;
        paino *= 0.5;
    }
    // Dividing by the weights used keeps the result within 0..1: three octaves add up to 0.875.
    // oktaaveja must be at least 1.
    return summa / kaikki;
}

double rajaa(double v, double ala, double yla) {
    return v < ala ? ala : (v > yla ? yla : v);
}

double tasainen_askel(double reuna0, double reuna1, double x) {
    double t = rajaa((x - reuna0) / (reuna1 - reuna0), 0, 1);
    return t * t * (3 - 2 * t);
}

double sekoita(double a, double b, double t) {
    return a + (b - a) * t;
}
