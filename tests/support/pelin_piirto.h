// The game's start-up resources in a window-sized OSMesa frame, for tests that render whole frames.
#ifndef QUINDO_TEST_PELIN_PIIRTO_H
#define QUINDO_TEST_PELIN_PIIRTO_H

#include "ikkuna/ikkuna.h"

#include <stdlib.h>
#include <unistd.h>

#include "fsound_testing.h"
#include "osmesa_context.h"
#include "peli/peli.h"
#include "testiymparisto.h"

// In the run folder, as the program starts; returns what alusta returned, 0 when it could not run.
static inline int aloita_pelin_piirto(GL_TESTIKONTEKSTI *gl, int leveys, int korkeus) {
    aloita_ilman_nayttoa();
    const char *ajo = getenv("QUINDO_RUN_DIR");
    if (!ajo || chdir(ajo) != 0) return 0;
    if (!luo_testikonteksti(gl, leveys, korkeus)) return 0;
    muuta_ikkunan_kokoa(leveys, korkeus);
    return alusta();
}

static inline void lopeta_pelin_piirto(GL_TESTIKONTEKSTI *gl, int valmis) {
    if (valmis) vapauta_resurssit();
    fsound_test_shutdown();
    tuhoa_testikonteksti(gl);
}

#endif
