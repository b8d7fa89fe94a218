// The game's sound effects, synthesised from damped resonances and filtered noise, written as
// 16-bit mono PCM WAV at 44100 Hz.
#include <math.h>
#include <stdio.h>

#include "assetgen.h"
#include "pcm_wav.h"

#define TAAJUUS 44100
#define HUIPPU 0.891  // -1 dBFS

typedef std::vector<double> NAYTTEET;

static int naytteina(double sekunteja) {
    return (int)lrint(sekunteja * TAAJUUS);
}

// A struck resonance: a sine from zero that dies away with time constant `vaimeneminen`,
// its pitch falling from (1 + liuku) times `hz` to `hz` in the first few milliseconds.
static void lisaa_resonanssi(NAYTTEET *a, double alku, double hz, double vaimeneminen, double voimakkuus,
                             double liuku) {
    int i0 = naytteina(alku), n = (int)a->size();
    double vaihe = 0;
    for (int i = i0; i < n; i++) {
        double t = (double)(i - i0) / TAAJUUS;
        double verho = exp(-t / vaimeneminen);
        if (verho < 1e-5) break;
        vaihe += 2 * M_PI * hz * (1 + liuku * exp(-t / 0.004)) / TAAJUUS;
        (*a)[(size_t)i] += voimakkuus * verho * sin(vaihe);
    }
}

// Second-order band-pass (constant peak gain) or low-pass filter, run in place.
enum { KAISTA, ALI };

static void suodata(double *x, int n, int tyyppi, double hz, double q) {
    double w = 2 * M_PI * hz / TAAJUUS, alfa = sin(w) / (2 * q), c = cos(w);
    double b0, b1, b2;
    if (tyyppi == KAISTA) {
        b0 = alfa;
        b1 = 0;
        b2 = -alfa;
    } else {
        b0 = (1 - c) / 2;
        b1 = 1 - c;
        b2 = (1 - c) / 2;
    }
    double a0 = 1 + alfa, a1 = -2 * c, a2 = 1 - alfa;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (int i = 0; i < n; i++) {
        double y = (b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = x[i];
        y2 = y1;
        y1 = y;
        x[i] = y;
    }
}

// A burst of filtered noise that dies away with time constant `vaimeneminen`.
static void lisaa_kohinapurske(NAYTTEET *a, ARPA *arpa, double alku, double vaimeneminen, int tyyppi,
                               double hz, double q, double voimakkuus) {
    int i0 = naytteina(alku), n = naytteina(vaimeneminen * 8);
    if (i0 >= (int)a->size()) return;
    if (i0 + n > (int)a->size()) n = (int)a->size() - i0;
    NAYTTEET purske((size_t)n);
    for (int i = 0; i < n; i++)
        purske[(size_t)i] = (arpa_tasainen(arpa) * 2 - 1) * exp(-(double)i / TAAJUUS / vaimeneminen);
    suodata(purske.data(), n, tyyppi, hz, q);
    for (int i = 0; i < n; i++) (*a)[(size_t)(i0 + i)] += voimakkuus * purske[(size_t)i];
}

// Soft ends so nothing clicks, then the peak brought to -1 dBFS.
static void viimeistele(NAYTTEET *a, double sisaan, double ulos) {
    int n = (int)a->size(), ns = naytteina(sisaan), nu = naytteina(ulos);
    for (int i = 0; i < ns && i < n; i++) (*a)[(size_t)i] *= 0.5 - 0.5 * cos(M_PI * i / ns);
    for (int i = 0; i < nu && i < n; i++) (*a)[(size_t)(n - 1 - i)] *= 0.5 - 0.5 * cos(M_PI * i / nu);
    double huippu = 0;
    for (double x : *a) huippu = fmax(huippu, fabs(x));
    if (huippu > 0)
        for (double &x : *a) x *= HUIPPU / huippu;
}

static int kirjoita_wav(const NAYTTEET *a, const char *kansio, const char *nimi) {
    char polku[4096];
    if (!yhdista_polku(polku, sizeof polku, kansio, nimi)) return 0;
    std::vector<int16_t> naytteet;
    for (double x : *a) naytteet.push_back((int16_t)lrint(rajaa(x, -1, 1) * 32767.0));
    if (!kirjoita_pcm_wav(polku, naytteet.data(), naytteet.size(), TAAJUUS)) {
        fprintf(stderr, "assetgen: cannot write %s\n", polku);
        return 0;
    }
    return 1;
}

// A short struck sound: four resonances from its start, a noise burst over them, soft ends.
typedef struct {
    double vaimeneminen;
    int tyyppi;
    double hz, q, voimakkuus;
} PURSKE;

typedef struct {
    unsigned siemen;
    double kesto;
    double resonanssit[4][4];  // pitch, time constant, loudness, pitch glide
    PURSKE purske;
    double sisaan, ulos;
} ISKU;

// A puck thumping into the padded cushion: low and dull.
static const ISKU reuna_isku = {
    1001,
    0.32,
    {{92, 0.065, 1.0, 0.35}, {176, 0.040, 0.55, 0.2}, {305, 0.022, 0.30, 0.1}, {640, 0.012, 0.12, 0.0}},
    {0.012, ALI, 700, 0.7, 0.9},
    0.0015,
    0.08};

// Two hard pucks clacking together: bright, very short.
static const ISKU kjak_isku = {
    1002,
    0.14,
    {{2150, 0.013, 1.0, 0.0}, {3390, 0.009, 0.6, 0.0}, {4720, 0.006, 0.4, 0.0}, {6130, 0.004, 0.25, 0.0}},
    {0.0025, KAISTA, 5000, 0.8, 2.0},
    0.0005,
    0.04};

// The leather tip of the cue hitting the striker: a dull, short tock with the cue's wood in it.
static const ISKU keppi_isku = {
    1004,
    0.20,
    {{1150, 0.010, 1.0, 0.1}, {1820, 0.006, 0.5, 0.0}, {520, 0.028, 0.55, 0.1}, {260, 0.035, 0.3, 0.2}},
    {0.004, KAISTA, 2200, 0.7, 1.5},
    0.0008,
    0.05};

static void tee_isku(NAYTTEET *a, const ISKU *isku) {
    ARPA arpa;
    arpa_alusta(&arpa, isku->siemen);
    a->assign((size_t)naytteina(isku->kesto), 0.0);
    for (const double *r : isku->resonanssit) lisaa_resonanssi(a, 0, r[0], r[1], r[2], r[3]);
    const PURSKE *p = &isku->purske;
    lisaa_kohinapurske(a, &arpa, 0, p->vaimeneminen, p->tyyppi, p->hz, p->q, p->voimakkuus);
    viimeistele(a, isku->sisaan, isku->ulos);
}

// A puck dropping into a pocket's cup: a hollow knock, then a few smaller bounces settling.
static void lisaa_kopaus(NAYTTEET *a, ARPA *arpa, double alku, double voimakkuus, double savel) {
    lisaa_resonanssi(a, alku, 165 * savel, 0.045, 0.8 * voimakkuus, 0.2);
    lisaa_resonanssi(a, alku, 430 * savel, 0.060, 1.0 * voimakkuus, 0.0);
    lisaa_resonanssi(a, alku, 870 * savel, 0.030, 0.5 * voimakkuus, 0.0);
    lisaa_resonanssi(a, alku, 1340 * savel, 0.018, 0.35 * voimakkuus, 0.0);
    lisaa_kohinapurske(a, arpa, alku, 0.004, KAISTA, 1800, 0.9, 1.2 * voimakkuus);
}

static void tee_pussi(NAYTTEET *a) {
    ARPA arpa;
    arpa_alusta(&arpa, 1003);
    a->assign((size_t)naytteina(0.75), 0.0);
    lisaa_kopaus(a, &arpa, 0.0, 1.0, 1.0);
    const double pomput[5][3] = {{0.110, 0.45, 1.06},
                                 {0.190, 0.30, 0.97},
                                 {0.245, 0.20, 1.10},
                                 {0.285, 0.13, 1.02},
                                 {0.312, 0.08, 1.08}};
    for (int i = 0; i < 5; i++) lisaa_kopaus(a, &arpa, pomput[i][0], pomput[i][1], pomput[i][2]);
    viimeistele(a, 0.001, 0.15);
}

// Applause: hundreds of claps at random moments, swelling fast and dying away, each a short
// noise burst with its own brightness and distance.
static void tee_tapu(NAYTTEET *a) {
    ARPA arpa;
    arpa_alusta(&arpa, 1005);
    const double kesto = 2.3;
    a->assign((size_t)naytteina(kesto), 0.0);
    double t = 0;
    while (t < kesto - 0.05) {
        double tiheys = 260 * tasainen_askel(0, 0.18, t) * (1 - 0.85 * tasainen_askel(1.4, kesto, t)) + 8;
        t += -log(1 - arpa_tasainen(&arpa)) / tiheys;
        if (t >= kesto - 0.05) break;
        double voimakkuus = arpa_vali(&arpa, 0.25, 1.0) * (1 - 0.7 * tasainen_askel(1.4, kesto, t));
        double kirkkaus = arpa_vali(&arpa, 800, 2600);
        lisaa_kohinapurske(a, &arpa, t, arpa_vali(&arpa, 0.002, 0.005), KAISTA, kirkkaus, 1.1, voimakkuus);
    }
    // The room: a quiet bed of low noise following the crowd.
    NAYTTEET huone(a->size());
    for (size_t i = 0; i < huone.size(); i++) huone[i] = arpa_tasainen(&arpa) * 2 - 1;
    suodata(huone.data(), (int)huone.size(), ALI, 1200, 0.7);
    for (size_t i = 0; i < huone.size(); i++) {
        double s = (double)i / TAAJUUS;
        (*a)[i] += 0.12 * huone[i] * tasainen_askel(0, 0.2, s) * (1 - tasainen_askel(1.3, kesto, s));
    }
    viimeistele(a, 0.02, 0.4);
}

int tee_aanet(const char *kansio) {
    NAYTTEET a;
    tee_isku(&a, &reuna_isku);
    if (!kirjoita_wav(&a, kansio, "reuna.wav")) return 0;
    tee_isku(&a, &kjak_isku);
    if (!kirjoita_wav(&a, kansio, "kjak.wav")) return 0;
    tee_pussi(&a);
    if (!kirjoita_wav(&a, kansio, "pussi.wav")) return 0;
    tee_isku(&a, &keppi_isku);
    if (!kirjoita_wav(&a, kansio, "keppi.wav")) return 0;
    tee_tapu(&a);
    return kirjoita_wav(&a, kansio, "tapu.wav");
}
