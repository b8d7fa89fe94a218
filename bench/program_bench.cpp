// The program's budgets on software GL: one frame at 800x600, start-up, and a whole tick while all
// pucks move.
#include "ikkuna/ikkuna.h"  // before the GL header, which would otherwise define APIENTRY first

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <libgen.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "fsound_testing.h"
#include "osmesa_context.h"
#include "peli/peli.h"
#include "win32_testing.h"

namespace {

// The assets lie beside the program: QUINDO_RUN_DIR, or the build folder above bench/.
int mene_ajokansioon(void) {
    const char *ajo = getenv("QUINDO_RUN_DIR");
    if (ajo) return chdir(ajo) == 0;
    char polku[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", polku, sizeof polku - 1);
    if (n <= 0) return 0;
    polku[n] = 0;
    return chdir(dirname(polku)) == 0 && chdir("..") == 0;
}

int valmistele(GL_TESTIKONTEKSTI *gl) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // sound is required at start-up; no device is needed here
    w32_set_headless(1);
    w32_record_boxes(1);
    if (!mene_ajokansioon() || !luo_testikonteksti(gl, 800, 600)) return 0;
    muuta_ikkunan_kokoa(800, 600);
    return 1;
}

void lopeta(GL_TESTIKONTEKSTI *gl) {
    vapauta_resurssit();
    fsound_test_shutdown();
    tuhoa_testikonteksti(gl);
}

// Every puck of four seats on the board and moving, the striker among them.
void kaikki_liikkeelle(void) {
    pelaajia = 4;
    alusta_peli();
    srand(1);
    for (int i = 0; i < 36; i++) {
        PALLO *k = &kiekko[i];
        k->pussissa = 0;
        k->x = 5.0f + (float)(i % 6) * 16.0f + (float)(i / 6) * 1.3f;
        k->y = -5.0f - (float)(i / 6) * 16.0f;
        k->liike.i = (float)(rand() % 1000 - 500) / 1000.0f;
        k->liike.j = (float)(rand() % 1000 - 500) / 1000.0f;
    }
    vuoronvaihe = TORMAILY;
}

double prosessin_cpu_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// One whole frame, the rasterizing included; not inlined, so that callgrind can count it alone.
__attribute__((noinline)) void piirra_kuva(void) {
    renderoi();
    glFinish();
}

void BM_renderoi(benchmark::State &state) {
    GL_TESTIKONTEKSTI gl;
    if (!valmistele(&gl) || !alusta()) {
        state.SkipWithError("start-up failed");
        return;
    }
    pelaajia = 4;
    alusta_peli();
    vuoronvaihe = (int)state.range(0);
    kam.kx = 40;
    piirra_kuva();  // llvmpipe compiles its shaders in the first frame
    double alku = prosessin_cpu_ms();
    for (auto _ : state) piirra_kuva();
    // llvmpipe draws in threads of its own; this counts them all, and less of the machine's other load.
    state.counters["process_cpu_ms"] = (prosessin_cpu_ms() - alku) / (double)state.iterations();
    const char *saikeet = getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("llvmpipe threads: ") + (saikeet ? saikeet : "default"));
    lopeta(&gl);
}
BENCHMARK(BM_renderoi)->Arg(LYO)->Arg(JATANAPPI)->Arg(VOITTAJA)->Unit(benchmark::kMillisecond);

void BM_alusta(benchmark::State &state) {
    GL_TESTIKONTEKSTI gl;
    for (auto _ : state) {
        state.PauseTiming();
        if (!valmistele(&gl)) {
            state.SkipWithError("no GL context");
            return;
        }
        state.ResumeTiming();
        int ok = alusta();
        state.PauseTiming();
        if (!ok) {
            state.SkipWithError("start-up failed");
            return;
        }
        lopeta(&gl);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_alusta)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_peliaskel(benchmark::State &state) {
    GL_TESTIKONTEKSTI gl;
    if (!valmistele(&gl) || !alusta()) {
        state.SkipWithError("start-up failed");
        return;
    }
    hiirentila = 1;
    kaikki_liikkeelle();
    for (auto _ : state) {
        if (vuoronvaihe != TORMAILY) {
            state.PauseTiming();
            kaikki_liikkeelle();
            state.ResumeTiming();
        }
        peliaskel();
        glFinish();
    }
    lopeta(&gl);
}
BENCHMARK(BM_peliaskel)->Unit(benchmark::kMillisecond);

}  // namespace
