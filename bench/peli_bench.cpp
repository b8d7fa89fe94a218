// Cost of the game logic: one tick with every puck moving, and a full-power break shot from rest to rest.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <string.h>

#include "fsound.h"
#include "peli/peli.h"

namespace {

// The game's own samples on the dummy driver, so that bounces and clicks cost what they cost in play.
// They are found when the benchmark runs in the build folder beside the generated assets; elsewhere it
// runs silent and says so.
int lataa_aanet(void) {
    static int ladattu = -1;
    if (ladattu >= 0) return ladattu;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    FSOUND_Init(44100, 32, 0);
    aani1 = FSOUND_Sample_Load(FSOUND_FREE, "sounds\\reuna.wav", FSOUND_2D, 0);
    aani2 = FSOUND_Sample_Load(FSOUND_FREE, "sounds\\kjak.wav", FSOUND_2D, 0);
    aani3 = FSOUND_Sample_Load(FSOUND_FREE, "sounds\\pussi.wav", FSOUND_2D, 0);
    aani4 = FSOUND_Sample_Load(FSOUND_FREE, "sounds\\keppi.wav", FSOUND_2D, 0);
    aani5 = FSOUND_Sample_Load(FSOUND_FREE, "sounds\\tapu.wav", FSOUND_2D, 0);
    ladattu = aani1 && aani2 && aani3 && aani4 && aani5;
    return ladattu;
}

// All 36 pucks on the board in a loose 6 by 6 grid, each moving at a random speed up to full power,
// strikers included.
void kaikki_liikkeessa(void) {
    pelaajia = 4;
    alusta_peli();
    srand(7);
    for (int i = 0; i < 36; i++) {
        PALLO *p = &kiekko[i];
        p->pussissa = 0;
        p->x = 22.5f + 11 * (i % 6);
        p->y = -22.5f - 11 * (i / 6);
        p->liike.i = (rand() % 1000 - 500) / 1000.0f;
        p->liike.j = (rand() % 1000 - 500) / 1000.0f;
    }
    vuoronvaihe = TORMAILY;
}

void BM_TickAllPucksMoving(benchmark::State &state) {
    if (!lataa_aanet()) state.SetLabel("silent");
    kaikki_liikkeessa();
    PALLO alku[36];
    memcpy(alku, kiekko, sizeof alku);
    for (auto _ : state) {
        memcpy(kiekko, alku, sizeof alku);
        vuoronvaihe = TORMAILY;
        pelilogiikka();
        benchmark::DoNotOptimize(kiekko);
    }
}
BENCHMARK(BM_TickAllPucksMoving);

// The first shot of a three-player game at full power straight up the board into seat 0's own row,
// ticked until everything rests again.
void BM_BreakShotRestToRest(benchmark::State &state) {
    if (!lataa_aanet()) state.SetLabel("silent");
    long tikkeja = 0, lyonteja = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pelaajia = 3;
        alusta_peli();
        kylva_arpa(&peli.arpa, 7);
        kiekko[0].x = 50;
        kiekko[0].liike.i = 0;
        kiekko[0].liike.j = 0.5f;
        vuoronvaihe = TORMAILY;
        state.ResumeTiming();
        while (vuoronvaihe == TORMAILY) {
            pelilogiikka();
            tikkeja++;
        }
        lyonteja++;
    }
    state.counters["ticks_per_shot"] = (double)tikkeja / (double)lyonteja;
}
BENCHMARK(BM_BreakShotRestToRest)->Unit(benchmark::kMicrosecond);

}  // namespace
