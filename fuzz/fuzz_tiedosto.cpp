// Fuzz helper: the input as a temporary file, an off-screen GL context, recorded message boxes.
#include "fuzz_tiedosto.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "win32_testing.h"

#include <GL/osmesa.h>

static char polku[64];

const char *kirjoita_syote(const uint8_t *data, size_t size, const char *paate) {
    if (!polku[0]) snprintf(polku, sizeof polku, "/tmp/quindo_fuzz_%d%s", (int)getpid(), paate);
    FILE *f = fopen(polku, "wb");
    if (!f) return NULL;
    size_t n = fwrite(data, 1, size, f);
    if (fclose(f) != 0 || n != size) return NULL;
    return polku;
}

static void poista_syote(void) {
    if (polku[0]) unlink(polku);
}

void valmistele_ymparisto(void) {
    static OSMesaContext konteksti;
    static unsigned char puskuri[16 * 16 * 4];
    w32_reset();
    w32_set_headless(1);
    w32_record_boxes(1);
    if (konteksti) return;
    konteksti = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, NULL);
    if (!konteksti || !OSMesaMakeCurrent(konteksti, puskuri, GL_UNSIGNED_BYTE, 16, 16)) abort();
    atexit(poista_syote);
}
