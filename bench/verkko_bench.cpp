// The network game's messages: decoding and encoding a tick's controls and a whole record, the work each
// packet costs before the game sees it.
#include <benchmark/benchmark.h>
#include <string.h>

#include "verkko/viesti.h"

// A tick message filled to its limit of TIKIT_ENINTAAN entries, shared by the decoding and
// encoding benchmarks so that both work on the same content.
static VIESTI tikit(void) {
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_TIKIT;
    v.kausi = 3;
    v.tikki = 1200;
    v.tikkeja = TIKIT_ENINTAAN;
    for (int i = 0; i < TIKIT_ENINTAAN; i++) {
        v.paikat[i] = 1;
        v.ohjaukset[i].liput = OHJ_ANNETTU | OHJ_OIKEA;
        // Steps of 7 from -20 give -20, -13, -6, 1 and so on, so the entries differ and the first
        // ones are negative.
        v.ohjaukset[i].dx = (int16_t)(i * 7 - 20);
    }
    return v;
}

static void BM_TicksDecoded(benchmark::State &state) {
    VIESTI v = tikit();
    uint8_t data[128];
    // Encoded once before the loop, so that only decoding is timed.
    size_t n = koodaa_viesti(&v, data, sizeof data);
    for (auto _ : state) {
        VIESTI ulos;
        benchmark::DoNotOptimize(pura_viesti(data, n, &ulos));
    }
}
BENCHMARK(BM_TicksDecoded);

static void BM_TicksEncoded(benchmark::State &state) {
    VIESTI v = tikit();
    uint8_t data[128];
    for (auto _ : state) benchmark::DoNotOptimize(koodaa_viesti(&v, data, sizeof data));
}
BENCHMARK(BM_TicksEncoded);

static void BM_RecordDecoded(benchmark::State &state) {
    // Static storage starts zeroed, so the record is all zeros; the 64 extra bytes leave room for
    // the rest of the message around it.
    static uint8_t tietue[TIETUE_ENINTAAN], data[TIETUE_ENINTAAN + 64];
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_TILA;
    v.tietue = tietue;
    v.tietueen_koko = TIETUE_ENINTAAN;
    size_t n = koodaa_viesti(&v, data, sizeof data);
    for (auto _ : state) {
        VIESTI ulos;
        benchmark::DoNotOptimize(pura_viesti(data, n, &ulos));
    }
}
BENCHMARK(BM_RecordDecoded);
