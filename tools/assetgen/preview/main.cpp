// assetpreview RUNDIR OUTDIR: renders the game's own frames from the generated assets, without a
// display, and writes OUTDIR/overhead.png and OUTDIR/aiming.png.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <GL/osmesa.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <vector>

#include "peli/peli.h"
#include "win32_testing.h"

#define LEVEYS 800
#define KORKEUS 600

static uint32_t crc_taulu[256];

static void alusta_crc(void) {
    for (uint32_t n = 0; n < 256; n++) {
        uint32_t c = n;
        for (int k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        crc_taulu[n] = c;
    }
}

static uint32_t crc32(const unsigned char *d, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++) c = crc_taulu[(c ^ d[i]) & 255] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

static void lisaa32(std::vector<unsigned char> *b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b->push_back((unsigned char)(v >> s));
}

static void kirjoita_lohko(FILE *f, const char *tyyppi, const std::vector<unsigned char> &data) {
    std::vector<unsigned char> lohko;
    lisaa32(&lohko, (uint32_t)data.size());
    lohko.insert(lohko.end(), tyyppi, tyyppi + 4);
    lohko.insert(lohko.end(), data.begin(), data.end());
    lisaa32(&lohko, crc32(&lohko[4], lohko.size() - 4));
    fwrite(lohko.data(), 1, lohko.size(), f);
}

// A PNG whose image data is zlib in stored (uncompressed) deflate blocks: no compressor needed.
static int kirjoita_png(const char *polku, const unsigned char *rgba, int leveys, int korkeus) {
    std::vector<unsigned char> raaka;
    for (int y = korkeus - 1; y >= 0; y--) {  // GL rows run bottom-up, PNG rows top-down
        raaka.push_back(0);
        for (int x = 0; x < leveys; x++) raaka.insert(raaka.end(), &rgba[((size_t)y * leveys + x) * 4], &rgba[((size_t)y * leveys + x) * 4 + 3]);
    }
    std::vector<unsigned char> z = {0x78, 0x01};
    for (size_t i = 0; i < raaka.size(); i += 65535) {
        size_t n = raaka.size() - i < 65535 ? raaka.size() - i : 65535;
        z.push_back(i + n == raaka.size() ? 1 : 0);
        z.push_back((unsigned char)(n & 255));
        z.push_back((unsigned char)(n >> 8));
        z.push_back((unsigned char)(~n & 255));
        z.push_back((unsigned char)((~n >> 8) & 255));
        z.insert(z.end(), raaka.begin() + (long)i, raaka.begin() + (long)(i + n));
    }
    uint32_t a = 1, b = 0;
    for (unsigned char c : raaka) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    lisaa32(&z, b << 16 | a);
    std::vector<unsigned char> otsake;
    lisaa32(&otsake, (uint32_t)leveys);
    lisaa32(&otsake, (uint32_t)korkeus);
    const unsigned char loput[] = {8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, no filter, no interlace
    otsake.insert(otsake.end(), loput, loput + 5);
    FILE *f = fopen(polku, "wb");
    if (!f) return 0;
    const unsigned char tunniste[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    fwrite(tunniste, 1, 8, f);
    kirjoita_lohko(f, "IHDR", otsake);
    kirjoita_lohko(f, "IDAT", z);
    kirjoita_lohko(f, "IEND", std::vector<unsigned char>());
    return fclose(f) == 0;
}

static int tallenna_kuva(const char *kansio, const char *nimi, const unsigned char *pikselit) {
    char polku[4096];
    if (snprintf(polku, sizeof polku, "%s/%s", kansio, nimi) >= (int)sizeof polku) return 0;
    if (!kirjoita_png(polku, pikselit, LEVEYS, KORKEUS)) {
        fprintf(stderr, "assetpreview: cannot write %s\n", polku);
        return 0;
    }
    return 1;
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: assetpreview RUNDIR OUTDIR\n");
        return 2;
    }
    char kohde[4096];
    if (!realpath(argv[2], kohde)) {
        fprintf(stderr, "assetpreview: no folder %s\n", argv[2]);
        return 1;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    w32_set_headless(1);
    w32_record_boxes(1);
    std::vector<unsigned char> pikselit((size_t)LEVEYS * KORKEUS * 4);
    OSMesaContext gl = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, NULL);
    if (!gl || !OSMesaMakeCurrent(gl, pikselit.data(), GL_UNSIGNED_BYTE, LEVEYS, KORKEUS)) {
        fprintf(stderr, "assetpreview: no OSMesa context\n");
        return 1;
    }
    if (chdir(argv[1]) != 0) {
        fprintf(stderr, "assetpreview: no folder %s\n", argv[1]);
        return 1;
    }
    muuta_ikkunan_kokoa(LEVEYS, KORKEUS);
    if (!alusta()) {
        for (int i = 0; i < w32_box_count(); i++) fprintf(stderr, "assetpreview: %s\n", w32_box(i)->text);
        fprintf(stderr, "assetpreview: start-up failed in %s\n", argv[1]);
        return 1;
    }
    alusta_crc();
    pelaajia = 4;
    alusta_peli();
    keppix = kiekko[0].x;
    keppiy = kiekko[0].y;

    vuoronvaihe = JATANAPPI;
    renderoi();
    glFinish();
    int ok = tallenna_kuva(kohde, "overhead.png", pikselit.data());

    vuoronvaihe = LYO;
    kam.kx = 60;
    etaisyys = 50;
    renderoi();
    glFinish();
    ok = ok && tallenna_kuva(kohde, "aiming.png", pikselit.data());

    vapauta_resurssit();
    OSMesaDestroyContext(gl);
    return ok ? 0 : 1;
}
