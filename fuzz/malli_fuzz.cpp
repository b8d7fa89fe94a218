// Fuzz target: any bytes as a model file, loaded static and animated, animated, drawn and destroyed.
#include <GL/gl.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "fuzz_tiedosto.h"
#include "objekti/objekti.h"

static void kayta(MALLI *m) {
    AdvanceFrame(m, 0.5f);
    AdvanceFrame(m, 7.0f);
    piirra_malli(m, 1, 2, 3, 10, 20, 30);
    pyorita_malli(m, 0.1f, 0.2f, 0.3f);
    skaalaa_malli(m, 1.5f);
}

static void lataa(const char *polku, int flags) {
    MALLI m;
    memset(&m, 0, sizeof m);
    alusta_malli(&m);
    if (lataa_malli_milkshape(&m, polku, flags)) {
        kayta(&m);
        // The game keeps its lists for the life of the context; here they would pile up run after run.
        if (!m.animoitu && m.id > 0) glDeleteLists((GLuint)m.id, m.osia);
    }
    tuhoa_malli(&m);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    valmistele_ymparisto();
    const char *polku = kirjoita_syote(data, size);
    if (!polku) return 0;
    lataa(polku, EI_ANIM);
    lataa(polku, LIPPU_FLAT);
    return 0;
}
