// Cost of the computer seats' thinking: whole games of computer seats ticked as the program ticks them,
// with the worst single tick and the longest thinking over one shot, in CPU time of this thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include "ikkuna/ikkuna.h"
#include "peli/peli.h"
#include "tekoaly/tekoaly.h"

namespace {

double cpu_aika(void) {
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// A game of `seats` computer seats at one strength, played to its winner or 400 shots.
void BM_ComputerGameWorstTick(benchmark::State &state) {
    int seats = (int)state.range(0), taso = (int)state.range(1);
    double pahin_tikki = 0, pisin_ajatus = 0;
    long tikkeja = 0, lyonteja = 0;
    unsigned int nro = 0;
    kytke_ohjaimet(1);
    for (auto _ : state) {
        kylva_arpa(&peli.arpa, 100 + nro);
        koneen_siemen = 1000 + nro++;
        pelaajia = seats;
        alusta_peli();
        unohda_koneen_lyonti();
        for (int s = 0; s < 4; s++) {
            tietokone[s] = 1;
            koneen_taso[s] = taso;
        }
        double ajatus = 0;
        int shots = 0;
        while (vuoronvaihe != VOITTAJA && shots < 400) {
            int ennen = vuoronvaihe;
            double alku = cpu_aika();
            syote();
            double kesto = cpu_aika() - alku;
            pelilogiikka();
            toteuta_tapahtumat();
            tikkeja++;
            ajatus += kesto;
            if (kesto > pahin_tikki) pahin_tikki = kesto;
            if (ennen != TORMAILY && vuoronvaihe == TORMAILY) {
                shots++;
                if (ajatus > pisin_ajatus) pisin_ajatus = ajatus;
                ajatus = 0;
            }
        }
        lyonteja += shots;
    }
    state.counters["worst_tick_ms"] = pahin_tikki * 1000;
    state.counters["worst_shot_think_s"] = pisin_ajatus;
    state.counters["ticks_per_shot"] = (double)tikkeja / (double)(lyonteja ? lyonteja : 1);
}
BENCHMARK(BM_ComputerGameWorstTick)
    ->ArgNames({"seats", "strength"})
    ->Args({2, TASO_HELPPO})
    ->Args({2, TASO_KESKI})
    ->Args({2, TASO_VAIKEA})
    ->Args({4, TASO_VAIKEA})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
