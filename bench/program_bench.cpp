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
#include "peli/opas.h"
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

// Frames of one view with the aim changing by a hair each frame, as while a person aims: the guide is
// worked out anew for every one.
void piirra_kuvia(benchmark::State &state) {
    piirra_kuva();  // llvmpipe compiles its shaders in the first frame
    double alku = prosessin_cpu_ms();
    int n = 0;
    for (auto _ : state) {
        lyontikulma = 180.0f + 0.01f * (float)(n++ % 2);
        piirra_kuva();
    }
    // llvmpipe draws in threads of its own; this counts them all, and less of the machine's other load.
    state.counters["process_cpu_ms"] = (prosessin_cpu_ms() - alku) / (double)state.iterations();
    const char *saikeet = getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("llvmpipe threads: ") + (saikeet ? saikeet : "default"));
}

int aloita_kuvat(GL_TESTIKONTEKSTI *gl, int vaihe) {
    if (!valmistele(gl) || !alusta()) return 0;
    pelaajia = 4;
    alusta_peli();
    vuoronvaihe = vaihe;
    kam.kx = 40;
    voima = vaihe == VIRITTAA ? 0.35f : 0.0f;
    return 1;
}

// The design's frame of each view, the aids beyond it off.
void BM_renderoi(benchmark::State &state) {
    GL_TESTIKONTEKSTI gl;
    if (!aloita_kuvat(&gl, (int)state.range(0))) {
        state.SkipWithError("start-up failed");
        return;
    }
    tahtaysapu = 0;
    piirra_kuvia(state);
    lopeta(&gl);
}
BENCHMARK(BM_renderoi)->Arg(LYO)->Arg(JATANAPPI)->Arg(VOITTAJA)->Unit(benchmark::kMillisecond);

// The views the aim guide and the meter show in, off (0) and on (1) in turn in the same run: aiming,
// charging, and aiming in the overview. The first shot of a new game runs the length of the board and
// back, the longest way the guide steps.
#define OPAS_TAHTAYS 0
#define OPAS_LATAUS 1
#define OPAS_YLEISKUVA 2

void BM_renderoi_opas(benchmark::State &state) {
    GL_TESTIKONTEKSTI gl;
    int nakyma = (int)state.range(0);
    if (!aloita_kuvat(&gl, nakyma == OPAS_LATAUS ? VIRITTAA : LYO)) {
        state.SkipWithError("start-up failed");
        return;
    }
    yleiskuva = nakyma == OPAS_YLEISKUVA;
    tahtaysapu = (int)state.range(1);
    piirra_kuvia(state);
    yleiskuva = 0;
    tahtaysapu = 1;
    lopeta(&gl);
}
// The second number: 0 aids off, 1 on.
BENCHMARK(BM_renderoi_opas)
    ->Args({OPAS_TAHTAYS, 0})
    ->Args({OPAS_TAHTAYS, 1})
    ->Args({OPAS_LATAUS, 0})
    ->Args({OPAS_LATAUS, 1})
    ->Args({OPAS_YLEISKUVA, 0})
    ->Args({OPAS_YLEISKUVA, 1})
    ->Unit(benchmark::kMillisecond);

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
