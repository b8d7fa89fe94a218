// quindo-nettest: a host and 1-3 players in separate processes play whole network games with the
// computer at every seat, no window, and every peer's record hash after every shot, its winner and its
// resyncs are compared.
//
//   quindo-nettest [--players N] [--seats N] [--games G] [--seed S] [--tick-ms T] [--port P]
//                  [--relay LOSS_PERCENT] [--fault kill-player|kill-host|rejoin] [--out DIR]
//
// With --relay every player reaches the host through quindo-relay, which drops, duplicates, reorders and
// delays packets. Ends 0 only when every peer agrees; prints the watchers' delays and the traffic.
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "peli/tila.h"
#include "tekoaly/tekoaly.h"
#include "verkko/verkko.h"

// Counted from the opening of the host's log, not from the last player's arrival.
#define LIITTYMISEN_AIKA_MS 10000
#define PELIN_AIKA_MS 600000  // a game longer than this has hung
#define LOPUN_TIKIT 30        // ticks the host plays after a winner, so that every player sees it
#define HUKKUMISEN_MARGINAALI_MS 2000

// Filled in once by main before any process is started; the children get their own copy through
// fork.
typedef struct {
    int pelaajia, paikkoja, peleja;
    unsigned siemen;
    int tikin_ms;
    int portti;
    int valittaja;  // percent of packets the relay drops; -1: no relay
    const char *vika;
    const char *kansio;
    const char *ohjelmat;  // the folder of this program and quindo-relay
} ASETUKSET;

// Each peer runs in a process of its own, so this and the other file-level variables belong to one
// peer and are never shared.
static FILE *loki;
static int lyonteja_nahty;

// The monotonic clock is the same for all processes of one machine, so times from different logs
// can be subtracted from each other, as viiveet does.
static double nyt_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

// The line's three values are what lue_loki looks for; the event list is emptied at every tick
// because nothing here consumes it.
static void tikki_ajettu(uint32_t tikki, int oma) {
    peli.tapahtumat.maara = 0;  // nothing is heard or shown here
    fprintf(loki, "tick %u %d %.3f\n", tikki, oma, nyt_ms());
}

// Only the tick and the hash are read back and compared. The seat and the pocketed counts are
// there for a person who has to find out where two logs part.
static void lyonti_paattyi(uint32_t tikki, uint64_t tiiviste) {
    fprintf(loki, "shot %u %016llx seat %d pocketed %d %d %d %d\n", tikki, (unsigned long long)tiiviste,
            vuoro, pussissa[0], pussissa[1], pussissa[2], pussissa[3]);
    lyonteja_nahty++;
}

static int isanta_lopetti, mukana, ei_paasty;
static int oma_paikka = -1;
static char tunnuksen_polku[512];

// Turns the network's events into flags that the loop in aja_pelaaja polls, and logs each one;
// lue_loki picks the host's end out of these lines by its number.
static void tapahtui(const TAPAHTUMA *t) {
    fprintf(loki, "event %d %d %s\n", t->tyyppi, t->paikka, t->teksti);
    if (t->tyyppi == TAPAHTUI_ISANTA_LOPETTI) isanta_lopetti = 1;
    if (t->tyyppi == TAPAHTUI_EI_PAASTY) ei_paasty = 1;
    if (t->tyyppi == TAPAHTUI_MUKANA) {
        mukana = 1;
        oma_paikka = t->paikka;
        // This machine's seat is played by its own computer, as a person would play it here.
        tietokone[t->paikka] = 1;
        koneen_taso[t->paikka] = TASO_KESKI;
        // The token is written as soon as the seat is given, so it is already on disk if this
        // process is killed later; the rejoining process reads it with lue_tunnus.
        FILE *f = fopen(tunnuksen_polku, "w");
        if (f) {
            fprintf(f, "%llx\n", (unsigned long long)verkko_tila()->tunnus);
            fclose(f);
        }
    }
}

// Must come before anything that logs or joins, since loki is used unchecked everywhere else.
// Without a log the process has nothing to report, and ends with 3.
static void avaa_loki(const char *kansio, const char *nimi) {
    char polku[512];
    snprintf(polku, sizeof polku, "%s/%s.log", kansio, nimi);
    loki = fopen(polku, "w");
    if (!loki) _exit(3);
    VERKON_KUUNTELIJA k = {tikki_ajettu, lyonti_paattyi, tapahtui};
    verkko_kuuntelija(&k);
}

// CPU time of this thread only: time asleep in a poll does not count, unlike with nyt_ms.
static double cpu_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

// The network's own cost, and the bytes on the wire (with UDP and IP headers) in shots and at rest.
#define UDP_IP_OTSAKE 28
// Index 1 of the arrays is for passes that began with the balls in motion, index 0 for all others.
// johdolla and paketteja hold the network's running totals as last read, so that tahdissa can take
// the difference.
static struct {
    double cpu_ms;       // in the tick's own network work
    double kuuntelu_ms;  // in the polls between ticks (ENet's service, one a millisecond)
    long tikkeja[2];
    double tavuja[2];
    uint64_t johdolla, paketteja;
} mittari;

// Closes the log, so it has to be the last thing a peer does with it. A killed peer never gets
// here, and its log has no such lines.
static void kirjoita_tilastot(double alku) {
    const VERKON_TILA *t = verkko_tila();
    fprintf(loki, "resyncs %d\n", t->uudelleen_tahdistuksia);
    long tikkeja = mittari.tikkeja[0] + mittari.tikkeja[1];
    // The averages are over all ticks run, and zero if there were none; the tick and byte counts
    // stay split into rest and shots.
    fprintf(loki, "cost %.4f %.4f %ld %ld %.0f %.0f\n", tikkeja ? mittari.cpu_ms / (double)tikkeja : 0.0,
            tikkeja ? mittari.kuuntelu_ms / (double)tikkeja : 0.0, mittari.tikkeja[0], mittari.tikkeja[1],
            mittari.tavuja[0], mittari.tavuja[1]);
    fprintf(loki, "traffic %llu %llu %llu %llu %.3f\n", (unsigned long long)t->tavuja_lahetetty,
            (unsigned long long)t->tavuja_vastaanotettu, (unsigned long long)t->tavuja_johdolla_ulos,
            (unsigned long long)t->paketteja_johdolla_ulos, (nyt_ms() - alku) / 1000.0);
    fclose(loki);
}

// One pass of the tick at the network's pace, the packets handled while waiting for it. As in the game's
// loop, the pass is due the network's interval after the last one began, asked again at every poll, so that
// a tick that comes in shortens the wait. Thread CPU time leaves out the wait itself, spent in ENet's wait
// for packets.
static void tahdissa(double *edellinen, int tikin_ms, int (*tikki)(void)) {
    double alku = cpu_ms();
    // Sleeps for up to 1 ms only if more than that is left. With an interval of 34 ms, 10 ms gone
    // gives a wait of 1, while 33.5 ms gone gives 0, so the poll does not overshoot the tick.
    verkko_palvele(nyt_ms() - *edellinen + 1 < verkko_vali(tikin_ms) ? 1 : 0);
    mittari.kuuntelu_ms += cpu_ms() - alku;
    if (nyt_ms() - *edellinen < verkko_vali(tikin_ms)) return;
    *edellinen = nyt_ms();
    alku = cpu_ms();
    // The game's own computing is counted by pelin_ns; its growth over this pass is taken off
    // below, in ms, to leave the network's share.
    uint64_t peli_alussa = verkko_tila()->pelin_ns;
    // Read before the tick, which may itself start or end a shot; the whole pass is booked under
    // the phase it began in.
    int lyonti = vuoronvaihe == TORMAILY;
    verkko_palvele(0);
    int ajettiin = tikki();
    mittari.cpu_ms += cpu_ms() - alku - (double)(verkko_tila()->pelin_ns - peli_alussa) / 1e6;
    const VERKON_TILA *t = verkko_tila();
    // A pass that ran no tick is left out of the count, but its time and bytes are still added.
    if (ajettiin) mittari.tikkeja[lyonti]++;
    // What has gone out since the last pass, the polls in between included. 3 packets with 200
    // bytes in all count as 200 + 3 * 28 = 284.
    mittari.tavuja[lyonti] += (double)(t->tavuja_johdolla_ulos - mittari.johdolla) +
                              UDP_IP_OTSAKE * (double)(t->paketteja_johdolla_ulos - mittari.paketteja);
    mittari.johdolla = t->tavuja_johdolla_ulos;
    mittari.paketteja = t->paketteja_johdolla_ulos;
}

// Stands in for verkko_tikki in tahdissa once the host is gone, and returns 1 so that the pass
// counts as a tick. No listener clears the event list on this path, so it is done here.
static int paikallinen_tikki(void) {
    syote();
    pelilogiikka();
    peli.tapahtumat.maara = 0;
    return 1;
}

// Run by the host alone before each game. The seed differs from game to game but repeats from run
// to run: --seed 1 gives 7919 for the first game and 7920 for the second. verkko_uusi_peli comes
// last, when the state and the seats are set.
static void aloita_peli(const ASETUKSET *a, int nro) {
    kylva_arpa(&peli.arpa, a->siemen * 7919u + (unsigned)nro);
    pelaajia = a->paikkoja;
    alusta_pelitila();
    unohda_koneen_lyonti();
    for (int s = 0; s < 4; s++) {
        // Seats held by a remote player are left alone; every other one is played by the host's
        // computer.
        if (!verkko_tila()->etapaikka[s]) tietokone[s] = 1;
        koneen_taso[s] = TASO_KESKI;
    }
    verkko_uusi_peli();
}

// The host's whole life: open the port, wait for the players, play the games one after another,
// then write the figures. Returns the process's exit code, 3 if the port did not open or players
// were missing.
static int aja_isanta(const ASETUKSET *a) {
    avaa_loki(a->kansio, "host");
    double alku = nyt_ms();
    koneen_siemen = a->siemen | 1u;
    pelaajia = a->paikkoja;
    alusta_pelitila();
    char virhe[200];
    if (!verkko_isannoi("127.0.0.1", (unsigned short)a->portti, NULL, virhe, sizeof virhe)) {
        fprintf(loki, "error %s\n", virhe);
        fclose(loki);
        return 3;
    }
    // Each round serves the network for up to 5 ms, since players can only get in while it is
    // being served.
    while (verkko_tila()->pelaajia_mukana < a->pelaajia && nyt_ms() - alku < LIITTYMISEN_AIKA_MS)
        verkko_palvele(5);
    if (verkko_tila()->pelaajia_mukana < a->pelaajia) {
        fprintf(loki, "error players did not join\n");
        fclose(loki);
        return 3;
    }
    int tappaa = a->vika && strcmp(a->vika, "kill-host") == 0;
    for (int nro = 0; nro < a->peleja; nro++) {
        aloita_peli(a, nro);
        // The last pass is set one tick back, so that the first one need not wait out tikin_ms.
        // The time limit starts afresh for each game.
        double edellinen = nyt_ms() - a->tikin_ms, loppu = nyt_ms() + PELIN_AIKA_MS;
        int jalkeen = 0;
        while (jalkeen < LOPUN_TIKIT && nyt_ms() < loppu) {
            uint32_t ennen = verkko_tila()->tikki;
            tahdissa(&edellinen, a->tikin_ms, verkko_tikki);
            // tahdissa mostly returns without a tick, so only a changed tick number counts towards
            // the 30; counting passes would end the game before the players had seen the winner.
            if (vuoronvaihe == VOITTAJA && verkko_tila()->tikki != ennen) jalkeen++;
            // The count runs over all games, not just this one. SIGKILL throws away what stdio
            // still holds, so the log is flushed first; its shots are needed for the comparison.
            if (tappaa && lyonteja_nahty >= 4) {
                fflush(loki);
                raise(SIGKILL);
            }
        }
        // -1 means that the time ran out without a winner.
        fprintf(loki, "winner %d\n", vuoronvaihe == VOITTAJA ? voittaja : -1);
    }
    verkko_lopeta();
    kirjoita_tilastot(alku);
    return 0;
}

// Reads what tapahtui wrote, in hex. A missing or unreadable file gives 0.
static unsigned long long lue_tunnus(const char *polku) {
    FILE *f = fopen(polku, "r");
    unsigned long long t = 0;
    if (f) {
        if (fscanf(f, "%llx", &t) != 1) t = 0;
        fclose(f);
    }
    return t;
}

// A player's whole life: join, follow the network's games until the host ends, and finish the game
// alone if the host went before a winner. kierros is nonzero for the process that comes back,
// which gets a log of its own and the old token; kuolee makes it kill itself in mid-shot.
static int aja_pelaaja(const ASETUKSET *a, int nro, int kierros, int kuolee) {
    char nimi[64];
    snprintf(nimi, sizeof nimi, "player%d%s", nro, kierros ? "-rejoined" : "");
    avaa_loki(a->kansio, nimi);
    double alku = nyt_ms();
    // Each player's computer gets a seed of its own from the shared one; the last bit is set so
    // that it is never zero.
    koneen_siemen = (a->siemen * 2654435761u + (unsigned)nro) | 1u;
    char virhe[200];
    // The relay listens one port above the host, so the detour is nothing but a different port
    // here.
    int portti = a->valittaja >= 0 ? a->portti + 1 : a->portti;
    // The path has to be ready before joining, as tapahtui writes to it once the seat is given. A
    // returning player reads the old token first, for the same file is then written anew.
    snprintf(tunnuksen_polku, sizeof tunnuksen_polku, "%s/player%d.token", a->kansio, nro);
    if (kierros) verkko_muista_tunnus(lue_tunnus(tunnuksen_polku));
    if (!verkko_liity("127.0.0.1", (unsigned short)portti, NULL, virhe, sizeof virhe)) {
        fprintf(loki, "error %s\n", virhe);
        fclose(loki);
        return 3;
    }
    // One limit covers all the games, since a player stays joined from one to the next.
    double edellinen = nyt_ms() - a->tikin_ms, loppu = nyt_ms() + PELIN_AIKA_MS * a->peleja;
    int omia_lyonteja = 0, lyonnissa = 0, voitettu = 0;
    while (!isanta_lopetti && !ei_paasty && nyt_ms() < loppu) {
        tahdissa(&edellinen, a->tikin_ms, verkko_tikki);
        // voitettu remembers the phase of the previous pass, so a winner is logged once although
        // the phase lasts many passes. It falls back to 0 when the next game begins.
        if (vuoronvaihe == VOITTAJA && !voitettu) fprintf(loki, "winner %d\n", voittaja);
        voitettu = vuoronvaihe == VOITTAJA;
        // oma_paikka is -1 until the seat is given.
        int oma_lyonti = mukana && vuoro == oma_paikka && vuoronvaihe == TORMAILY;
        // Counts the beginnings of own shots, not the passes they last.
        if (oma_lyonti && !lyonnissa) omia_lyonteja++;
        lyonnissa = oma_lyonti;
        // Dies while its second own shot is still rolling, the moment when the others depend on
        // it. The flush saves the log from the kill.
        if (kuolee && omia_lyonteja >= 2 && lyonnissa) {
            fflush(loki);
            raise(SIGKILL);
        }
    }
    if (ei_paasty) {
        fclose(loki);
        return 3;
    }
    // The host gone before a winner: the game goes on here to its end.
    if (!voitettu) {
        // The same pace and time limit as before, but with the local tick; if the limit has
        // already passed, -1 is logged.
        while (vuoronvaihe != VOITTAJA && nyt_ms() < loppu)
            tahdissa(&edellinen, a->tikin_ms, paikallinen_tikki);
        fprintf(loki, "winner %d\n", vuoronvaihe == VOITTAJA ? voittaja : -1);
    }
    kirjoita_tilastot(alku);
    return 0;
}

// The child runs the peer and never returns into main. _exit skips the flushing of stdio, so the
// peer functions must close their log on every way out.
static pid_t kaynnista(int (*aja)(const ASETUKSET *, int, int, int), const ASETUKSET *a, int nro, int kierros,
                       int kuolee) {
    pid_t p = fork();
    if (p == 0) _exit(aja(a, nro, kierros, kuolee));
    return p;
}

// Gives the host the same signature as a player, so that kaynnista can start either; the numbers
// mean nothing to it.
static int isanta_prosessina(const ASETUKSET *a, int, int, int) {
    return aja_isanta(a);
}

static int pelaaja_prosessina(const ASETUKSET *a, int nro, int kierros, int kuolee) {
    return aja_pelaaja(a, nro, kierros, kuolee);
}

// Returns in the parent only. The relay's own time limit is a backstop for when main does not get
// to stop it: one game gives 600 + 60 = 660 seconds.
static pid_t kaynnista_valittaja(const ASETUKSET *a) {
    pid_t p = fork();
    if (p != 0) return p;
    char ohjelma[600], kuuntele[16], kohde[16], pudota[16], kesto[16];
    snprintf(ohjelma, sizeof ohjelma, "%s/quindo-relay", a->ohjelmat);
    snprintf(kuuntele, sizeof kuuntele, "%d", a->portti + 1);
    snprintf(kohde, sizeof kohde, "%d", a->portti);
    snprintf(pudota, sizeof pudota, "%d", a->valittaja);
    snprintf(kesto, sizeof kesto, "%d", PELIN_AIKA_MS * a->peleja / 1000 + 60);
    execl(ohjelma, ohjelma, "--listen", kuuntele, "--to", kohde, "--drop", pudota, "--duplicate", "2",
          "--delay", "40-160", "--seconds", kesto, (char *)NULL);
    // Reached only if the relay could not be started.
    _exit(4);
}

// --- reading the logs back and comparing them ---

struct LOKI {
    // Keyed by tick, and in ascending order, which vertaa_lyonnit uses to find the last shot.
    std::map<unsigned, std::string> lyonnit;
    std::map<unsigned, double> tikit;  // when each tick ran here
    std::map<unsigned, double> omat;   // ticks this machine's controller gave
    std::vector<int> voittajat;
    // Stays -1 if the log has no such line, as with a killed peer, and so differs from a real
    // count of zero.
    int tahdistuksia = -1;
    double lahetetty = 0, johdolla = 0, paketteja = 0, sekunteja = 0;
    int loytyi = 0;
    int isanta_lopetti = 0;
    double cpu_tikilta = 0, kuuntelu_tikilta = 0, tikkeja[2] = {0, 0}, tavuja[2] = {0, 0};
};

// Sorts lines by their first word: sscanf stops at a word that does not match, and the next form
// is tried. The formats must follow the fprintf calls above. A missing file gives an empty LOKI,
// which main then fails for having no shots in common.
static LOKI lue_loki(const char *kansio, const char *nimi) {
    LOKI l;
    char polku[512], rivi[512];
    snprintf(polku, sizeof polku, "%s/%s.log", kansio, nimi);
    FILE *f = fopen(polku, "r");
    if (!f) return l;
    l.loytyi = 1;
    while (fgets(rivi, sizeof rivi, f)) {
        unsigned t;
        int oma, s;
        double aika, b, c, d, e;
        char h[32];
        // A tick given by this machine goes into both maps.
        if (sscanf(rivi, "tick %u %d %lf", &t, &oma, &aika) == 3) {
            l.tikit[t] = aika;
            if (oma) l.omat[t] = aika;
        } else if (sscanf(rivi, "shot %u %31s", &t, h) == 2) {
            l.lyonnit[t] = h;
        } else if (sscanf(rivi, "winner %d", &s) == 1) {
            l.voittajat.push_back(s);
        } else if (sscanf(rivi, "resyncs %d", &s) == 1) {
            // The host's end is told apart from other events by its number further down.
            l.tahdistuksia = s;
        } else if (sscanf(rivi, "traffic %lf %lf %lf %lf %lf", &b, &c, &d, &e, &aika) == 5) {
            l.lahetetty = b;
            l.johdolla = d;
            l.paketteja = e;
            l.sekunteja = aika;
        } else if (sscanf(rivi, "cost %lf %lf %lf %lf %lf %lf", &l.cpu_tikilta, &l.kuuntelu_tikilta,
                          &l.tikkeja[0], &l.tikkeja[1], &l.tavuja[0], &l.tavuja[1]) == 6) {
        } else if (sscanf(rivi, "event %d", &s) == 1 && s == TAPAHTUI_ISANTA_LOPETTI) {
            l.isanta_lopetti = 1;
        }
    }
    fclose(f);
    return l;
}

// Every shot both saw end must have the same hash; returns how many they shared.
static int vertaa_lyonnit(const LOKI &isanta, const LOKI &l, const char *nimi, int *virheita) {
    int yhteisia = 0;
    // With the host's last shot at tick 900, an unmatched shot at 850 is an error, while one at
    // 950 is passed over.
    unsigned viimeinen = isanta.lyonnit.empty() ? 0 : isanta.lyonnit.rbegin()->first;
    for (const auto &lyonti : l.lyonnit) {
        auto loydetty = isanta.lyonnit.find(lyonti.first);
        if (loydetty == isanta.lyonnit.end()) {
            // After the host's last shot a player whose host is gone plays on alone.
            if (lyonti.first <= viimeinen) {
                printf("%s: a shot ended at tick %u that the host never saw end\n", nimi, lyonti.first);
                (*virheita)++;
            }
            continue;
        }
        if (loydetty->second != lyonti.second) {
            printf("%s: tick %u hash %s, the host's %s\n", nimi, lyonti.first, lyonti.second.c_str(),
                   loydetty->second.c_str());
            (*virheita)++;
        }
        yhteisia++;
    }
    return yhteisia;
}

// Sorts the caller's vector in place. With 40 values the median is the one at index 20, the 95%
// point at 38 and the largest at 39; the index stays inside for any size but zero, which gives
// zeros.
static void prosenttipiste(std::vector<double> &v, double *mediaani, double *p95, double *suurin) {
    std::sort(v.begin(), v.end());
    *mediaani = v.empty() ? 0 : v[v.size() / 2];
    *p95 = v.empty() ? 0 : v[v.size() * 95 / 100];
    *suurin = v.empty() ? 0 : v.back();
}

// A watcher's delay: when it ran a tick after the machine whose controller gave it.
static void viiveet(const std::vector<LOKI> &lokit, const std::vector<std::string> &nimet,
                    const ASETUKSET *a) {
    // First pass: who gave each tick, and when. If two logs claim the same tick, the later one in
    // the list stands.
    std::map<unsigned, double> antaja;
    std::map<unsigned, int> antajan_nro;
    for (size_t i = 0; i < lokit.size(); i++) {
        for (const auto &t : lokit[i].omat) {
            antaja[t.first] = t.second;
            antajan_nro[t.first] = (int)i;
        }
    }
    for (size_t i = 0; i < lokit.size(); i++) {
        std::vector<double> isannalta, pelaajalta;
        for (const auto &t : lokit[i].tikit) {
            auto g = antaja.find(t.first);
            // A machine has no delay to its own ticks, and a tick nobody is known to have given
            // cannot be measured.
            if (g == antaja.end() || antajan_nro[t.first] == (int)i) continue;
            (antajan_nro[t.first] == 0 ? isannalta : pelaajalta).push_back(t.second - g->second);
        }
        double m, p, s;
        if (!isannalta.empty()) {
            prosenttipiste(isannalta, &m, &p, &s);
            printf("delay %s from the host's ticks: median %.1f ms, 95%% %.1f ms, max %.1f ms (%zu ticks)\n",
                   nimet[i].c_str(), m, p, s, isannalta.size());
        }
        if (!pelaajalta.empty()) {
            prosenttipiste(pelaajalta, &m, &p, &s);
            printf("delay %s from a player's ticks: median %.1f ms, 95%% %.1f ms, max %.1f ms (%zu ticks)\n",
                   nimet[i].c_str(), m, p, s, pelaajalta.size());
        }
    }
    (void)a;
}

// Death by a signal becomes 128 plus its number, as in a shell, so SIGKILL gives 137 and is not
// mixed up with the peers' own codes.
static int odota(pid_t p) {
    int tila = 0;
    waitpid(p, &tila, 0);
    return WIFEXITED(tila) ? WEXITSTATUS(tila) : 128 + WTERMSIG(tila);
}

static int kayttoohje(void) {
    fprintf(
        stderr,
        "usage: quindo-nettest [--players N] [--seats N] [--games G] [--seed S] [--tick-ms T] [--port P]\n"
        "                      [--relay LOSS_PERCENT] [--fault kill-player|kill-host|rejoin] [--out DIR]\n");
    return 2;
}

int main(int argc, char **argv) {
    // Set before any fork, so that every peer inherits it.
    ohjaimet[KONE] = {koneen_ohjaus, NULL};  // and no person's: the mouse is nobody's here
    ASETUKSET a = {1, 4, 1, 1, 34, VERKON_OLETUSPORTTI + 100, -1, NULL, NULL, NULL};
    char oletuskansio[] = "/tmp/quindo-nettest-XXXXXX";
    for (int i = 1; i < argc; i += 2) {
        // An option without a value is caught here, at any place where the words run out.
        const char *arvo = i + 1 < argc ? argv[i + 1] : NULL;
        if (!arvo) return kayttoohje();
        if (strcmp(argv[i], "--players") == 0)
            a.pelaajia = atoi(arvo);
        else if (strcmp(argv[i], "--seats") == 0)
            a.paikkoja = atoi(arvo);
        else if (strcmp(argv[i], "--games") == 0)
            a.peleja = atoi(arvo);
        else if (strcmp(argv[i], "--seed") == 0)
            a.siemen = (unsigned)strtoul(arvo, NULL, 10);
        else if (strcmp(argv[i], "--tick-ms") == 0)
            a.tikin_ms = atoi(arvo);
        else if (strcmp(argv[i], "--port") == 0)
            a.portti = atoi(arvo);
        else if (strcmp(argv[i], "--relay") == 0)
            a.valittaja = atoi(arvo);
        else if (strcmp(argv[i], "--fault") == 0)
            a.vika = arvo;
        else if (strcmp(argv[i], "--out") == 0)
            a.kansio = arvo;
        else
            return kayttoohje();
    }
    // The host needs a seat too, so there must be one more than there are players. The port's
    // upper limit leaves room for the relay's, one above. A negative --relay means none, while 0
    // still gives the delays and duplicates.
    if (a.pelaajia < 1 || a.pelaajia > 3 || a.paikkoja < a.pelaajia + 1 || a.paikkoja > 4 || a.peleja < 1 ||
        a.tikin_ms < 1 || a.portti < 1024 || a.portti > 65000 || a.valittaja > 100)
        return kayttoohje();
    if (a.vika && strcmp(a.vika, "kill-player") != 0 && strcmp(a.vika, "kill-host") != 0 &&
        strcmp(a.vika, "rejoin") != 0)
        return kayttoohje();
    if (!a.kansio) {
        // mkdtemp writes the real name into the array, which therefore has to live as long as
        // a.kansio points to it.
        if (!mkdtemp(oletuskansio)) return 3;
        a.kansio = oletuskansio;
    } else {
        mkdir(a.kansio, 0755);
    }
    std::string ohjelmat = argv[0];
    // The relay is looked for beside this program: "bin/quindo-nettest" gives "bin", and a bare
    // name the current folder. a.ohjelmat points into this string, so it must not change after
    // this.
    ohjelmat = ohjelmat.find('/') == std::string::npos ? "." : ohjelmat.substr(0, ohjelmat.rfind('/'));
    a.ohjelmat = ohjelmat.c_str();
    fflush(stdout);

    int vika_isanta = a.vika && strcmp(a.vika, "kill-host") == 0;
    int vika_pelaaja = a.vika && strcmp(a.vika, "kill-player") == 0;
    int palaa = a.vika && strcmp(a.vika, "rejoin") == 0;
    std::vector<pid_t> lapset;
    pid_t valittaja = a.valittaja >= 0 ? kaynnista_valittaja(&a) : -1;
    // The host is child 0 and player n is child n; koodit, nimet and lokit keep to the same
    // numbering.
    lapset.push_back(kaynnista(isanta_prosessina, &a, 0, 0, 0));
    // Gives the host time to open its port before the players start to join.
    usleep(200000);
    for (int n = 1; n <= a.pelaajia; n++)
        lapset.push_back(kaynnista(pelaaja_prosessina, &a, n, 0, (vika_pelaaja || palaa) && n == 1));
    std::vector<int> koodit(lapset.size(), 0);
    int palaajan_koodi = 0;
    if (palaa) {
        // Back once the host has taken the lost player's seat over, as a new process with the old token.
        koodit[1] = odota(lapset[1]);
        // HUKASSA_MS and a margin of 2 s, turned into microseconds.
        usleep((HUKASSA_MS + HUKKUMISEN_MARGINAALI_MS) * 1000);
        // Waits for the returning player to finish, so the others are collected only after it.
        palaajan_koodi = odota(kaynnista(pelaaja_prosessina, &a, 1, 1, 0));
    }
    // Child 1 has already been waited for in a rejoin run; a second waitpid would find nothing and
    // its real code would be overwritten. The host is then taken on its own.
    for (size_t i = palaa ? 2 : 0; i < lapset.size(); i++) koodit[i] = odota(lapset[i]);
    if (palaa) koodit[0] = odota(lapset[0]);
    if (valittaja > 0) {
        // Only after all peers have ended, as they still need the relay until then.
        kill(valittaja, SIGTERM);
        waitpid(valittaja, NULL, 0);
    }

    std::vector<std::string> nimet = {"host"};
    for (int n = 1; n <= a.pelaajia; n++) nimet.push_back("player" + std::to_string(n));
    if (palaa) nimet.push_back("player1-rejoined");
    // Added last to both lists, so that names and codes stay in step.
    if (palaa) koodit.push_back(palaajan_koodi);
    std::vector<LOKI> lokit;
    // The logs are complete by now, every peer having been waited for.
    for (const std::string &n : nimet) lokit.push_back(lue_loki(a.kansio, n.c_str()));
    int virheita = 0;
    for (size_t i = 0; i < lokit.size(); i++) {
        // The peer that was meant to die has to have died of SIGKILL; a clean exit from it is an
        // error as well.
        int kuoli = (vika_isanta && i == 0) || ((vika_pelaaja || palaa) && i == 1);
        int odotettu = kuoli ? 128 + SIGKILL : 0;
        printf("%s exited %d\n", nimet[i].c_str(), koodit[i]);
        if (koodit[i] != odotettu) virheita++;
        if (i > 0) {
            int yhteisia = vertaa_lyonnit(lokit[0], lokit[i], nimet[i].c_str(), &virheita);
            printf("%s: %d shots compared with the host's, %zu of its own\n", nimet[i].c_str(), yhteisia,
                   lokit[i].lyonnit.size());
            // Without this a peer that saw no shots would pass, having nothing to disagree about.
            if (yhteisia == 0) virheita++;
        }
        // Any resync fails the run, even if all hashes match. The -1 of a killed peer does not
        // count.
        if (lokit[i].tahdistuksia > 0) {
            printf("%s: %d resyncs\n", nimet[i].c_str(), lokit[i].tahdistuksia);
            virheita++;
        }
        // A killed peer is held to its exit code and the shots it saw, not to the winners.
        if (kuoli) continue;
        // A player whose host is gone ends its game alone; every other peer has the host's winners.
        const std::vector<int> &oikeat = lokit[0].voittajat;
        // With the host killed, each player must have noticed it and reached exactly one real
        // winner. Otherwise the list must equal the host's, game by game, with one entry for each
        // game asked for.
        int oikein = vika_isanta ? lokit[i].voittajat.size() == 1 && lokit[i].voittajat[0] >= 0 &&
                                       lokit[i].isanta_lopetti
                                 : lokit[i].voittajat == oikeat && (int)oikeat.size() == a.peleja;
        if (!oikein) {
            printf("%s: winners differ from the host's\n", nimet[i].c_str());
            virheita++;
        }
    }
    // Getting back in is not enough: the last log must hold at least one tick given from its own
    // seat.
    if (palaa && lokit.back().omat.empty()) {
        printf("player1-rejoined never played its seat again\n");
        virheita++;
    }
    viiveet(lokit, nimet, &a);
    for (size_t i = 0; i < lokit.size(); i++) {
        const LOKI &l = lokit[i];
        // The host sends to every player; a player sends to the host alone.
        double vastaanottajia = i == 0 ? a.pelaajia : 1;
        for (int lyonti = 1; lyonti >= 0; lyonti--) {
            // Time is taken from the tick count: 300 ticks of 34 ms are 10.2 s, and 30600 bytes
            // over them 3000 bytes/s, or 1000 to each of three players. A killed peer has no
            // counts and is passed over.
            double sekunteja = l.tikkeja[lyonti] * a.tikin_ms / 1000.0;
            if (sekunteja <= 0) continue;
            printf("traffic %s %s: %.0f bytes/s to each peer it sends to\n", nimet[i].c_str(),
                   lyonti ? "during shots" : "at rest", l.tavuja[lyonti] / sekunteja / vastaanottajia);
        }
        printf(
            "cpu %s: %.3f ms of the network's own work per tick, %.3f ms more in the polls between ticks\n",
            nimet[i].c_str(), l.cpu_tikilta, l.kuuntelu_tikilta);
    }
    printf("nettest: %s\n", virheita ? "FAILED" : "all peers agreed");
    return virheita ? 1 : 0;
}
