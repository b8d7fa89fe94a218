// quindo-arena: plays whole games between seat policies with the game's own code, no window, no sound,
// and sums up how each pairing went.
//
//   quindo-arena [--games N] [--seed S] [--seats P1[,P2,P3,P4]]... [--jobs J] [--max-shots M]
//
// Policies are the computer's random, easy, medium and hard, and the person-like geometric, careful,
// casual, guided and centre (ihmiset.h); one seat alone plays against nobody. Without --seats the
// pairings of the targets are played.
// Game g of a pairing seats the policies rotated by g, so they take turns to start. Games run in J
// processes (default: all cores); a game depends only on the seed and its number, so any J gives the
// same results.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "ihmiset.h"
#include "peli/tila.h"
#include "tekoaly/tekoaly.h"

#define TIKKEJA_ENINTAAN 2000000  // a game of stuck strikers would otherwise never end

#define KONEEN_TASOJA 4  // the computer's strengths come first, the person-like players after them
#define PELAAJIA (KONEEN_TASOJA + IHMISIA)
static const char *const nimet[PELAAJIA] = {"random",  "easy",   "medium", "hard",  "geometric",
                                            "careful", "casual", "guided", "centre"};

typedef struct {
    int taso[4];
    int seats;
} PARI;

typedef struct {
    int peli;
    int voitti;                // the pairing's first policy won
    int kesken;                // no winner within the shot cap
    int lyonteja;              // shots of all seats
    int omia_lyonteja;         // shots of the first policy
    int omia_pusseja;          // its own small pucks pocketed, net of pucks given back
    double ajatus_max;         // its longest thinking over one shot, CPU seconds
    double tikki_max;          // its longest single tick
    int yhdella_vuorolla;      // it won in its first turn
    int vastustaja_ei_lyonyt;  // no other seat shot in the game
} TULOS;

static double cpu_aika(void) {
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static int taso_nimesta(const char *nimi, size_t pituus) {
    for (int t = 0; t < PELAAJIA; t++) {
        if (strlen(nimet[t]) == pituus && strncmp(nimet[t], nimi, pituus) == 0) return t;
    }
    return -1;
}

static int lue_pari(const char *teksti, PARI *p) {
    p->seats = 0;
    for (const char *alku = teksti;; alku++) {
        const char *loppu = strchr(alku, ',');
        size_t pituus = loppu ? (size_t)(loppu - alku) : strlen(alku);
        int t = taso_nimesta(alku, pituus);
        if (t < 0 || p->seats == 4) return 0;
        p->taso[p->seats++] = t;
        if (!loppu) break;
        alku = loppu;
    }
    return p->seats >= 1;  // one seat alone shows how well a player pockets
}

static void pelaa(const PARI *pari, unsigned int siemen, int nro, int lyonteja_enintaan, TULOS *t) {
    memset(t, 0, sizeof *t);
    t->peli = nro;
    int n = pari->seats;
    int oma = (n - nro % n) % n;  // the seat of the first policy
    kylva_arpa(&peli.arpa, siemen * 7919u + (unsigned)nro);
    koneen_siemen = (siemen * 2654435761u) ^ ((unsigned)nro * 40503u) ^ 0x9E3779B9u;
    if (!koneen_siemen) koneen_siemen = 1;
    ohjaimet[KONE] = {koneen_ohjaus, NULL};
    kytke_ihmiset();  // the mouse is nobody's here: a person's seat is a person-like player's
    pelaajia = n;
    alusta_pelitila();
    unohda_koneen_lyonti();
    hiirentila = 0;
    for (int s = 0; s < 4; s++) {
        int pelaaja = s < n ? pari->taso[(s - oma + n) % n] : -1;
        tietokone[s] = pelaaja >= 0 && pelaaja < KONEEN_TASOJA;
        koneen_taso[s] = tietokone[s] ? pelaaja : TASO_KESKI;
        aseta_ihminen(s, pelaaja >= KONEEN_TASOJA ? pelaaja - KONEEN_TASOJA : -1,
                      koneen_siemen ^ (0x85EBCA6Bu * (unsigned)(s + 1)));
    }
    double ajatus = 0;
    int pussissa_alussa = 0, omia_vuoroja = 0, muiden_lyonteja = 0;
    for (long tikki = 0; tikki < TIKKEJA_ENINTAAN && vuoronvaihe != VOITTAJA; tikki++) {
        int ennen = vuoronvaihe, ampuja = vuoro, pussissa_ennen = pussissa[oma];
        double alku = cpu_aika();
        syote();
        double kesto = cpu_aika() - alku;
        if (ampuja == oma) {
            ajatus += kesto;
            if (kesto > t->tikki_max) t->tikki_max = kesto;
        }
        pelilogiikka();
        peli.tapahtumat.maara = 0;  // nothing is heard or shown here
        if (ennen != TORMAILY && vuoronvaihe == TORMAILY) {
            t->lyonteja++;
            muiden_lyonteja += ampuja != oma;
            if (ampuja == oma) {
                t->omia_lyonteja++;
                if (ajatus > t->ajatus_max) t->ajatus_max = ajatus;
                pussissa_alussa = pussissa_ennen;  // the shot's first tick may pocket too
            }
        }
        if (ennen == TORMAILY && vuoronvaihe != TORMAILY && ampuja == oma)
            t->omia_pusseja += pussissa[oma] - pussissa_alussa;
        if (ennen == TORMAILY && vuoronvaihe != TORMAILY) ajatus = 0;
        if (vuoro == oma && (tikki == 0 || ampuja != oma)) omia_vuoroja++;
        if (t->lyonteja >= lyonteja_enintaan && vuoronvaihe != TORMAILY && vuoronvaihe != VOITTAJA) break;
    }
    t->voitti = vuoronvaihe == VOITTAJA && voittaja == oma;
    t->kesken = vuoronvaihe != VOITTAJA;
    t->yhdella_vuorolla = t->voitti && omia_vuoroja == 1;
    t->vastustaja_ei_lyonyt = muiden_lyonteja == 0;
}

// Worker j plays games j, j + J, ... and writes their results down the pipe.
static std::vector<TULOS> pelaa_kaikki(const PARI *pari, unsigned int siemen, int peleja, int tyontekijoita,
                                       int lyonteja_enintaan) {
    std::vector<TULOS> tulokset((size_t)peleja);
    std::vector<int> putket;
    std::vector<pid_t> lapset;
    for (int j = 0; j < tyontekijoita && j < peleja; j++) {
        int putki[2];
        if (pipe(putki) != 0) exit(2);
        pid_t lapsi = fork();
        if (lapsi < 0) exit(2);
        if (lapsi == 0) {
            close(putki[0]);
            for (int g = j; g < peleja; g += tyontekijoita) {
                TULOS t;
                pelaa(pari, siemen, g, lyonteja_enintaan, &t);
                if (write(putki[1], &t, sizeof t) != (ssize_t)sizeof t) _exit(2);
            }
            _exit(0);
        }
        close(putki[1]);
        putket.push_back(putki[0]);
        lapset.push_back(lapsi);
    }
    for (int fd : putket) {
        TULOS t;
        while (read(fd, &t, sizeof t) == (ssize_t)sizeof t) {
            if (t.peli >= 0 && t.peli < peleja) tulokset[(size_t)t.peli] = t;
        }
        close(fd);
    }
    for (pid_t lapsi : lapset) {
        int tila;
        waitpid(lapsi, &tila, 0);
        if (!WIFEXITED(tila) || WEXITSTATUS(tila) != 0) exit(2);
    }
    return tulokset;
}

static void parin_nimi(const PARI *p, char *ulos, size_t koko) {
    ulos[0] = 0;
    for (int s = 0; s < p->seats; s++) {
        strncat(ulos, nimet[p->taso[s]], koko - strlen(ulos) - 1);
        if (s + 1 < p->seats) strncat(ulos, ",", koko - strlen(ulos) - 1);
    }
}

typedef struct {
    int voittoja, keskeneraisia, yhdella_vuorolla, vastustaja_ei_lyonyt;
    int mediaani;
    double pusseja_lyonnille, ajatus_max, tikki_max;
} YHTEENVETO;

static YHTEENVETO yhteenveto(const std::vector<TULOS> &tulokset) {
    YHTEENVETO y = {0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<int> lyonnit;
    long lyonteja = 0, pusseja = 0;
    for (const TULOS &t : tulokset) {
        y.voittoja += t.voitti;
        y.keskeneraisia += t.kesken;
        y.yhdella_vuorolla += t.yhdella_vuorolla;
        y.vastustaja_ei_lyonyt += t.vastustaja_ei_lyonyt;
        lyonnit.push_back(t.lyonteja);
        lyonteja += t.omia_lyonteja;
        pusseja += t.omia_pusseja;
        if (t.ajatus_max > y.ajatus_max) y.ajatus_max = t.ajatus_max;
        if (t.tikki_max > y.tikki_max) y.tikki_max = t.tikki_max;
    }
    std::sort(lyonnit.begin(), lyonnit.end());
    if (!lyonnit.empty()) y.mediaani = lyonnit[lyonnit.size() / 2];
    y.pusseja_lyonnille = lyonteja ? (double)pusseja / (double)lyonteja : 0;
    return y;
}

// Wilson's 95 % interval of a share of k in n.
static void wilson(int k, int n, double *alin, double *ylin) {
    const double z = 1.959964;
    double p = (double)k / n, z2n = z * z / n;
    double keski = (p + z2n / 2) / (1 + z2n);
    double leveys = z * sqrt(p * (1 - p) / n + z2n / (4 * n)) / (1 + z2n);
    *alin = keski - leveys;
    *ylin = keski + leveys;
}

static int kayttoohje(void) {
    fprintf(
        stderr,
        "usage: quindo-arena [--games N] [--seed S] [--seats P1[,P2,P3,P4]]... [--jobs J] [--max-shots M]\n"
        "policies: random, easy, medium, hard, geometric, careful, casual, guided, centre\n");
    return 2;
}

int main(int argc, char **argv) {
    int peleja = 200, tyontekijoita = (int)sysconf(_SC_NPROCESSORS_ONLN), lyonteja_enintaan = 400;
    unsigned int siemen = 1;
    std::vector<PARI> parit;
    for (int i = 1; i < argc; i += 2) {  // every option takes a value
        const char *arvo = i + 1 < argc ? argv[i + 1] : NULL;
        if (!arvo) return kayttoohje();
        if (strcmp(argv[i], "--games") == 0) {
            peleja = atoi(arvo);
        } else if (strcmp(argv[i], "--seed") == 0) {
            siemen = (unsigned)strtoul(arvo, NULL, 10);
        } else if (strcmp(argv[i], "--jobs") == 0) {
            tyontekijoita = atoi(arvo);
        } else if (strcmp(argv[i], "--max-shots") == 0) {
            lyonteja_enintaan = atoi(arvo);
        } else if (strcmp(argv[i], "--seats") == 0) {
            PARI p;
            if (!lue_pari(arvo, &p)) return kayttoohje();
            parit.push_back(p);
        } else {
            return kayttoohje();
        }
    }
    if (peleja < 1 || tyontekijoita < 1 || lyonteja_enintaan < 1) return kayttoohje();
    if (parit.empty()) {
        const char *tavoitteet[] = {"easy,careful", "medium,careful", "hard,careful", "hard,medium",
                                    "medium,easy"};
        for (const char *t : tavoitteet) {
            PARI p;
            lue_pari(t, &p);
            parit.push_back(p);
        }
    }
    std::vector<YHTEENVETO> yhteenvedot;
    for (const PARI &p : parit) {
        YHTEENVETO y = yhteenveto(pelaa_kaikki(&p, siemen, peleja, tyontekijoita, lyonteja_enintaan));
        char nimi[64];
        parin_nimi(&p, nimi, sizeof nimi);
        printf(
            "%s: %d won, %d lost, %d unfinished within %d shots, of %d games (seed %u); worst tick %.1f ms\n",
            nimi, y.voittoja, peleja - y.voittoja - y.keskeneraisia, y.keskeneraisia, lyonteja_enintaan,
            peleja, siemen, y.tikki_max * 1000);
        fflush(stdout);
        yhteenvedot.push_back(y);
    }
    for (size_t i = 0; i < parit.size(); i++) {
        const PARI &p = parit[i];
        const YHTEENVETO &y = yhteenvedot[i];
        char muut[64];
        PARI vastustajat = p;
        memmove(vastustajat.taso, vastustajat.taso + 1, sizeof(int) * 3);
        vastustajat.seats--;
        parin_nimi(&vastustajat, muut, sizeof muut);
        double alin, ylin;
        wilson(y.voittoja, peleja, &alin, &ylin);
        printf(
            "arena: %s beat %s %.1f%% (%d/%d games, 95%% %.1f-%.1f%%), %d unfinished, median %d shots, %.2f "
            "own "
            "pucks per shot, %d first-turn clears, %d games the opponent never shot, think max %.2f s\n",
            nimet[p.taso[0]], muut[0] ? muut : "nobody", 100.0 * y.voittoja / peleja, y.voittoja, peleja,
            100 * alin, 100 * ylin, y.keskeneraisia, y.mediaani, y.pusseja_lyonnille, y.yhdella_vuorolla,
            y.vastustaja_ei_lyonyt, y.ajatus_max);
    }
    return 0;
}
