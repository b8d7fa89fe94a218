// Fuzz helper: the input as a file in memory, an off-screen GL context, recorded message boxes.
#include "fuzz_tiedosto.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include "win32_testing.h"

#include <GL/osmesa.h>

static int syote = -1;
static char polku[32];

// The loaders take a path: a memory file's /proc/self/fd path opens it anew at its start, costs no disk
// and goes away with the process, however that ends.
const char *kirjoita_syote(const uint8_t *data, size_t size) {
    if (syote < 0) {
        syote = memfd_create("quindo_fuzz", MFD_CLOEXEC);
        if (syote < 0) return NULL;
        snprintf(polku, sizeof polku, "/proc/self/fd/%d", syote);
    }
    if (ftruncate(syote, 0) != 0) return NULL;
    if (size > 0 && pwrite(syote, data, size, 0) != (ssize_t)size) return NULL;
    return polku;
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
}
