// assetpreview RUNDIR OUTDIR: renders the game's own frames from the generated assets, without a
// display, and writes OUTDIR/overhead.png and OUTDIR/aiming.png.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <GL/osmesa.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <vector>

#include "peli/peli.h"
#include "png_kuva.h"
#include "win32_testing.h"

// Starts the game on an off-screen OSMesa context, sets its globals for two views and saves each
// as a PNG. Both views are drawn into the same pixel buffer, so the first has to be saved before
// the second is rendered.
#define LEVEYS 800
#define KORKEUS 600

static int tallenna_kuva(const char *kansio, const char *nimi, const unsigned char *pikselit) {
    char polku[4096];
    if (snprintf(polku, sizeof polku, "%s/%s", kansio, nimi) >= (int)sizeof polku) return 0;
    // The last two values mark the rows as bottom-up, the way OSMesa fills the buffer, and drop
    // the alpha channel.
    const PNG_KUVA kuva = {LEVEYS, KORKEUS, pikselit, 1, 0};
    if (!kirjoita_png(polku, &kuva)) {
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
    // Made absolute before the chdir below, after which a relative OUTDIR would point somewhere
    // else.
    if (!realpath(argv[2], kohde)) {
        fprintf(stderr, "assetpreview: no folder %s\n", argv[2]);
        return 1;
    }
    // The final 0 leaves a driver already set in the environment alone.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    w32_set_headless(1);
    w32_record_boxes(1);
    // OSMesa draws straight into this memory, so the vector must keep its size and outlive the
    // drawing.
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
        // The message boxes recorded during start-up are printed here, since no one can see them
        // on a screen.
        for (int i = 0; i < w32_box_count(); i++) fprintf(stderr, "assetpreview: %s\n", w32_box(i)->text);
        fprintf(stderr, "assetpreview: start-up failed in %s\n", argv[1]);
        return 1;
    }
    pelaajia = 4;
    alusta_peli();
    keppix = kiekko[0].x;
    keppiy = kiekko[0].y;

    vuoronvaihe = JATANAPPI;
    renderoi();
    // Waits until drawing is complete, as the pixels are read directly from memory.
    glFinish();
    int ok = tallenna_kuva(kohde, "overhead.png", pikselit.data());

    vuoronvaihe = LYO;
    kam.kx = 60;
    etaisyys = 50;
    renderoi();
    glFinish();
    // A failed first picture skips this one and makes the exit code 1.
    ok = ok && tallenna_kuva(kohde, "aiming.png", pikselit.data());

    vapauta_resurssit();
    OSMesaDestroyContext(gl);
    return ok ? 0 : 1;
}
