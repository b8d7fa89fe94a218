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
// same results. Exit codes: 0 done, 1 the results could not be written, 2 a mistake on the command line,
// 3 a worker failed (named on standard error) and its pairing's results are left out.
#include <errno.h>
#include <limits.h>
#include <math.h>
#include <poll.h>
#include <signal.h>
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
#define KOODI_TULOSTE 1
#define KOODI_KAYTTO 2
#define KOODI_KAATUI 3
#define PELEJA_ENINTAAN INT_MAX
#define TYONTEKIJOITA_ENINTAAN 1024
#define LYONTEJA_ENINTAAN 100000  // each number of shots up to the cap has its counter

// What has been printed is out, or the reason it is not is said: a full disk fails the run.
static int kirjoitettu(void) {
    if (fflush(stdout) == 0 && !ferror(stdout)) return 1;
    fprintf(stderr, "quindo-arena: cannot write the results: %s\n", strerror(errno));
    return 0;
}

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

typedef struct {
    int voittoja, keskeneraisia, peleja, yhdella_vuorolla, vastustaja_ei_lyonyt;
    std::vector<long> lyonteja_peleissa;  // games by their number of shots: no more than the cap
    long lyonteja, pusseja;
    double ajatus_max, tikki_max;
} YHTEENVETO;

static void lisaa_tulos(YHTEENVETO *y, const TULOS *t) {
    y->peleja++;
    y->voittoja += t->voitti;
    y->keskeneraisia += t->kesken;
    y->yhdella_vuorolla += t->yhdella_vuorolla;
    y->vastustaja_ei_lyonyt += t->vastustaja_ei_lyonyt;
    y->lyonteja_peleissa[(size_t)t->lyonteja]++;
    y->lyonteja += t->omia_lyonteja;
    y->pusseja += t->omia_pusseja;
    if (t->ajatus_max > y->ajatus_max) y->ajatus_max = t->ajatus_max;
    if (t->tikki_max > y->tikki_max) y->tikki_max = t->tikki_max;
}

// The shots of game peleja / 2 when the games are sorted by their shots.
static int mediaani(const YHTEENVETO *y) {
    long ennen = 0;
    for (size_t n = 0; n < y->lyonteja_peleissa.size(); n++) {
        ennen += y->lyonteja_peleissa[n];
        if (ennen > y->peleja / 2) return (int)n;
    }
    return 0;
}

// Worker j plays games j, j + J, ... and writes their results down its pipe, one at a time.
typedef struct {
    int numero;
    pid_t pid;
    int putki;     // -1 once it has ended
    long peli;     // the game it plays now, its next result: past the last one once done
    size_t saatu;  // bytes of that result read so far
    TULOS tulos;
} TYONTEKIJA;

typedef struct {
    const PARI *pari;
    unsigned int siemen;
    int peleja, tyontekijoita, lyonteja_enintaan;
    char nimi[64];
} AJO;

static void tyontekijan_pelit(const AJO *a, int j, int putki) {
    for (long g = j; g < a->peleja; g += a->tyontekijoita) {
        TULOS t;
        pelaa(a->pari, a->siemen, (int)g, a->lyonteja_enintaan, &t);
        if (write(putki, &t, sizeof t) != (ssize_t)sizeof t) _exit(KOODI_TULOSTE);
    }
    _exit(0);
}

static int aloita_tyontekija(const AJO *a, int j, TYONTEKIJA *w) {
    int putki[2];
    if (pipe(putki) != 0) return 0;
    fflush(stdout);  // or a worker could write what is still buffered once more
    pid_t lapsi = fork();
    if (lapsi < 0) {
        int syy = errno;
        close(putki[0]);
        close(putki[1]);
        errno = syy;
        return 0;
    }
    if (lapsi == 0) {
        close(putki[0]);
        tyontekijan_pelit(a, j, putki[1]);
    }
    close(putki[1]);
    w->numero = j;
    w->pid = lapsi;
    w->putki = putki[0];
    w->peli = j;
    w->saatu = 0;
    return 1;
}

static void pysayta(std::vector<TYONTEKIJA> &tyontekijat) {
    for (TYONTEKIJA &w : tyontekijat) {
        if (w.putki < 0) continue;  // already ended and waited for
        close(w.putki);
        w.putki = -1;
        kill(w.pid, SIGKILL);
        waitpid(w.pid, NULL, 0);
    }
    tyontekijat.clear();
}

static void kerro_kaatuminen(const AJO *a, const TYONTEKIJA *w, const char *miten) {
    fprintf(stderr,
            "quindo-arena: %s: worker %d of %d (pid %ld) %s during game %ld; the pairing's results are left "
            "out\n",
            a->nimi, w->numero, a->tyontekijoita, (long)w->pid, miten, w->peli);
}

static void miten_paattyi(int tila, char *miten, size_t koko) {
    if (WIFSIGNALED(tila))
        snprintf(miten, koko, "was killed by signal %d (%s)", WTERMSIG(tila), strsignal(WTERMSIG(tila)));
    else if (WEXITSTATUS(tila) != 0)
        snprintf(miten, koko, "exited with code %d", WEXITSTATUS(tila));
    else
        snprintf(miten, koko, "ended without its result");
}

// Reads what the worker has sent; 0 once its pipe has ended.
static int lue_tuloksia(const AJO *a, TYONTEKIJA *w, YHTEENVETO *y, int *vaara) {
    ssize_t n = read(w->putki, (char *)&w->tulos + w->saatu, sizeof w->tulos - w->saatu);
    if (n < 0 && errno == EINTR) return 1;
    if (n <= 0) return 0;
    w->saatu += (size_t)n;
    if (w->saatu < sizeof w->tulos) return 1;
    w->saatu = 0;
    const TULOS *t = &w->tulos;
    if (t->peli != w->peli || t->lyonteja < 0 || t->lyonteja > a->lyonteja_enintaan) {
        *vaara = 1;
        return 0;
    }
    lisaa_tulos(y, t);
    w->peli += a->tyontekijoita;
    return 1;
}

// A worker whose pipe ended is done when it exited 0 after its last game; anything else fails the pairing.
static int paattyi_hyvin(const AJO *a, TYONTEKIJA *w, int vaara) {
    close(w->putki);
    w->putki = -1;
    int tila = 0;
    waitpid(w->pid, &tila, 0);
    if (vaara) {
        kerro_kaatuminen(a, w, "sent a result of another game");
        return 0;
    }
    if (WIFEXITED(tila) && WEXITSTATUS(tila) == 0 && w->peli >= a->peleja) return 1;
    char miten[96];
    miten_paattyi(tila, miten, sizeof miten);
    kerro_kaatuminen(a, w, miten);
    return 0;
}

// 1 with every game's result summed up in y; 0 when a worker failed, as said on standard error.
static int pelaa_kaikki(const AJO *a, YHTEENVETO *y) {
    std::vector<TYONTEKIJA> tyontekijat;
    for (int j = 0; j < a->tyontekijoita && j < a->peleja; j++) {
        TYONTEKIJA w;
        if (!aloita_tyontekija(a, j, &w)) {
            fprintf(stderr, "quindo-arena: %s: cannot start worker %d of %d: %s\n", a->nimi, j,
                    a->tyontekijoita, strerror(errno));
            pysayta(tyontekijat);
            return 0;
        }
        tyontekijat.push_back(w);
    }
    std::vector<struct pollfd> odotettavat;
    while (!tyontekijat.empty()) {
        odotettavat.clear();
        for (const TYONTEKIJA &w : tyontekijat) odotettavat.push_back({w.putki, POLLIN, 0});
        if (poll(odotettavat.data(), odotettavat.size(), -1) < 0 && errno != EINTR) {
            fprintf(stderr, "quindo-arena: %s: cannot wait for the workers: %s\n", a->nimi, strerror(errno));
            pysayta(tyontekijat);
            return 0;
        }
        for (size_t i = 0; i < tyontekijat.size(); i++) {
            TYONTEKIJA *w = &tyontekijat[i];
            int vaara = 0;
            if (w->putki < 0 || !(odotettavat[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            if (lue_tuloksia(a, w, y, &vaara)) continue;
            if (!paattyi_hyvin(a, w, vaara)) {
                pysayta(tyontekijat);
                return 0;
            }
        }
        tyontekijat.erase(std::remove_if(tyontekijat.begin(), tyontekijat.end(),
                                         [](const TYONTEKIJA &w) { return w.putki < 0; }),
                          tyontekijat.end());
    }
    return 1;
}

static void parin_nimi(const PARI *p, char *ulos, size_t koko) {
    ulos[0] = 0;
    for (int s = 0; s < p->seats; s++) {
        strncat(ulos, nimet[p->taso[s]], koko - strlen(ulos) - 1);
        if (s + 1 < p->seats) strncat(ulos, ",", koko - strlen(ulos) - 1);
    }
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

static const char *const KAYTTO =
    "usage: quindo-arena [--games N] [--seed S] [--seats P1[,P2,P3,P4]]... [--jobs J] [--max-shots M]\n";

static void tulosta_pelaajat(FILE *f) {
    for (int t = 0; t < PELAAJIA; t++) fprintf(f, "%s%s", nimet[t], t + 1 < PELAAJIA ? ", " : "\n");
}

static int kayttoohje(void) {
    fprintf(stderr, "%spolicies: ", KAYTTO);
    tulosta_pelaajat(stderr);
    fprintf(stderr, "(quindo-arena --help tells more)\n");
    return KOODI_KAYTTO;
}

static int ohje(void) {
    printf(
        "%s"
        "Plays whole games between computer seats and person-like players with the game's own code and sums\n"
        "up each pairing.\n"
        "\n"
        "  --games N      games of each pairing (default 200, at most %d)\n"
        "  --seed S       the run's seed, 0 to 4294967295 (default 1)\n"
        "  --seats P,P..  a pairing of 1 to 4 policies (one alone plays against nobody); repeat for more\n"
        "                 (default: the five targets)\n"
        "  --jobs J       worker processes (default: all cores, at most %d)\n"
        "  --max-shots M  a game is unfinished after this many shots (default 400, at most %d)\n"
        "  -h, --help     show this help and exit\n"
        "\n"
        "Policies: ",
        KAYTTO, PELEJA_ENINTAAN, TYONTEKIJOITA_ENINTAAN, LYONTEJA_ENINTAAN);
    tulosta_pelaajat(stdout);
    printf(
        "Exit status: 0 done, 1 the results could not be written, 2 a mistake on the command line,\n"
        "3 a worker failed (named on standard error; its pairing's results are left out).\n");
    return kirjoitettu() ? 0 : KOODI_TULOSTE;
}

// A whole decimal number from pienin to suurin and nothing else: no sign, no exponent, no trailing text.
static int lue_luku(const char *teksti, unsigned long pienin, unsigned long suurin, unsigned long *arvo) {
    if (!teksti[0] || strspn(teksti, "0123456789") != strlen(teksti)) return 0;
    errno = 0;
    unsigned long long n = strtoull(teksti, NULL, 10);
    if (errno == ERANGE || n < pienin || n > suurin) return 0;
    *arvo = (unsigned long)n;
    return 1;
}

typedef struct {
    int peleja, tyontekijoita, lyonteja_enintaan;
    unsigned int siemen;
    std::vector<PARI> parit;
} ASETUKSET;

// Every option takes a value; 0 at the first that is not right.
static int lue_valitsimet(int argc, char **argv, ASETUKSET *a) {
    for (int i = 1; i < argc; i += 2) {
        const char *nimi = argv[i], *arvo = i + 1 < argc ? argv[i + 1] : NULL;
        unsigned long n = 0;
        if (!arvo) return 0;
        if (strcmp(nimi, "--games") == 0 && lue_luku(arvo, 1, PELEJA_ENINTAAN, &n)) {
            a->peleja = (int)n;
        } else if (strcmp(nimi, "--seed") == 0 && lue_luku(arvo, 0, UINT_MAX, &n)) {
            a->siemen = (unsigned int)n;
        } else if (strcmp(nimi, "--jobs") == 0 && lue_luku(arvo, 1, TYONTEKIJOITA_ENINTAAN, &n)) {
            a->tyontekijoita = (int)n;
        } else if (strcmp(nimi, "--max-shots") == 0 && lue_luku(arvo, 1, LYONTEJA_ENINTAAN, &n)) {
            a->lyonteja_enintaan = (int)n;
        } else if (strcmp(nimi, "--seats") == 0) {
            PARI p;
            if (!lue_pari(arvo, &p)) return 0;
            a->parit.push_back(p);
        } else {
            return 0;
        }
    }
    return 1;
}

static int pyytaa_ohjetta(int argc, char **argv) {
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) return 1;
    }
    return 0;
}

static void tavoitteet(std::vector<PARI> *parit) {
    const char *tavoitteet[] = {"easy,careful", "medium,careful", "hard,careful", "hard,medium",
                                "medium,easy"};
    for (const char *t : tavoitteet) {
        PARI p;
        lue_pari(t, &p);
        parit->push_back(p);
    }
}

static void tulosta_yhteenveto(const PARI *p, const YHTEENVETO *y) {
    char muut[64];
    PARI vastustajat = *p;
    memmove(vastustajat.taso, vastustajat.taso + 1, sizeof(int) * 3);
    vastustajat.seats--;
    parin_nimi(&vastustajat, muut, sizeof muut);
    double alin, ylin;
    wilson(y->voittoja, y->peleja, &alin, &ylin);
    printf(
        "arena: %s beat %s %.1f%% (%d/%d games, 95%% %.1f-%.1f%%), %d unfinished, median %d shots, %.2f own "
        "pucks per shot, %d first-turn clears, %d games the opponent never shot, think max %.2f s\n",
        nimet[p->taso[0]], muut[0] ? muut : "nobody", 100.0 * y->voittoja / y->peleja, y->voittoja, y->peleja,
        100 * alin, 100 * ylin, y->keskeneraisia, mediaani(y),
        y->lyonteja ? (double)y->pusseja / (double)y->lyonteja : 0, y->yhdella_vuorolla,
        y->vastustaja_ei_lyonyt, y->ajatus_max);
}

int main(int argc, char **argv) {
    if (pyytaa_ohjetta(argc, argv)) return ohje();
    ASETUKSET a = {200, (int)sysconf(_SC_NPROCESSORS_ONLN), 400, 1, {}};
    if (a.tyontekijoita > TYONTEKIJOITA_ENINTAAN) a.tyontekijoita = TYONTEKIJOITA_ENINTAAN;
    if (!lue_valitsimet(argc, argv, &a)) return kayttoohje();
    if (a.parit.empty()) tavoitteet(&a.parit);
    std::vector<YHTEENVETO> yhteenvedot;
    int kaatui = 0;
    for (const PARI &p : a.parit) {
        AJO ajo = {&p, a.siemen, a.peleja, a.tyontekijoita, a.lyonteja_enintaan, ""};
        parin_nimi(&p, ajo.nimi, sizeof ajo.nimi);
        YHTEENVETO y = {0, 0, 0, 0, 0, std::vector<long>((size_t)a.lyonteja_enintaan + 1, 0), 0, 0, 0, 0};
        if (!pelaa_kaikki(&ajo, &y)) {
            kaatui = 1;
            y.peleja = 0;
        } else {
            printf(
                "%s: %d won, %d lost, %d unfinished within %d shots, of %d games (seed %u); worst tick %.1f "
                "ms\n",
                ajo.nimi, y.voittoja, y.peleja - y.voittoja - y.keskeneraisia, y.keskeneraisia,
                a.lyonteja_enintaan, y.peleja, a.siemen, y.tikki_max * 1000);
        }
        if (!kirjoitettu()) return KOODI_TULOSTE;
        yhteenvedot.push_back(y);
    }
    for (size_t i = 0; i < a.parit.size(); i++) {
        if (yhteenvedot[i].peleja > 0) tulosta_yhteenveto(&a.parit[i], &yhteenvedot[i]);
    }
    if (!kirjoitettu()) return KOODI_TULOSTE;
    return kaatui ? KOODI_KAATUI : 0;
}
