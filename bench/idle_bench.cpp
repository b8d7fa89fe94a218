// An idle game: the real program on a private Xvfb, left alone for 10 s with the mouse free and with the
// mouse taken and still, and the CPU its main thread and its whole process used meanwhile, read from /proc;
// and the frames a second it presents while the pucks of a shot move. QUINDO_PROGRAM names another build's
// program; QUINDO_BEFORE names a second one measured in the same run, for a before and after.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <benchmark/benchmark.h>
#include <libgen.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "xvfb.h"

namespace {

const int KAYNNISTYS_S = 2;  // start-up and the first frames are not idling
const int MITTAUS_S = 10;

// The build folder above bench/, where the program and its assets are.
std::string ajokansio(void) {
    char polku[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", polku, sizeof polku - 1);
    if (n <= 0) return ".";
    polku[n] = 0;
    return std::string(dirname(polku)) + "/..";
}

// User plus system time in clock ticks from a stat file, whose name field may hold spaces.
long cpu_tikit(const std::string &tiedosto) {
    FILE *f = fopen(tiedosto.c_str(), "r");
    if (!f) return -1;
    char rivi[1024];
    size_t n = fread(rivi, 1, sizeof rivi - 1, f);
    fclose(f);
    rivi[n] = 0;
    const char *p = strrchr(rivi, ')');
    unsigned long kayttaja = 0, jarjestelma = 0;
    if (!p ||
        sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &kayttaja, &jarjestelma) != 2)
        return -1;
    return (long)(kayttaja + jarjestelma);
}

const int LATAUS_MS = 2500;  // the right button held until full power
// Frames are counted over this from the release: a full-power break has its pucks moving for a second at
// most.
const int KUVIA_MS = 600;

// The program to measure: 0 this build's (or QUINDO_PROGRAM), 1 QUINDO_BEFORE.
std::string ohjelma_nro(int nro) {
    const char *toinen = getenv(nro ? "QUINDO_BEFORE" : "QUINDO_PROGRAM");
    return toinen ? toinen : ajokansio() + "/quindo";
}

// Started in its own folder with a settings folder of its own, so that no user's settings are read.
pid_t kaynnista(const std::string &ohjelma, const std::string &asetukset) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("XDG_CONFIG_HOME", asetukset.c_str(), 1);
        if (chdir(ohjelma.substr(0, ohjelma.rfind('/')).c_str()) != 0) _exit(127);
        execl(ohjelma.c_str(), "quindo", (char *)NULL);
        _exit(127);
    }
    return pid;
}

void lopeta(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

// The game takes the mouse with the pointer over its window, which then stays still.
void ota_hiiri(void) {
    aja_komento("xdotool mousemove 512 384 key space");
    sleep(1);
}

double nyt_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Presented frames, as the X server sees them drawn on the screen: one damage report for each, since every
// report is cleared at once.
int kuvia_sekunnissa(Display *d) {
    int tapahtuma, virhe;
    if (!XDamageQueryExtension(d, &tapahtuma, &virhe)) return -1;
    Damage vahinko = XDamageCreate(d, DefaultRootWindow(d), XDamageReportNonEmpty);
    XSync(d, False);
    int kuvia = 0;
    for (double loppu = nyt_ms() + KUVIA_MS; nyt_ms() < loppu;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != tapahtuma + XDamageNotify) continue;
            kuvia++;
            XDamageSubtract(d, vahinko, None, None);
        }
        usleep(1000);
    }
    XDamageDestroy(d, vahinko);
    return kuvia * 1000 / KUVIA_MS;
}

struct XvfbJaKansio {
    XVFB_NAYTTO naytto;
    char asetukset[32];
    int valmis;
    XvfbJaKansio() : naytto(), asetukset("/tmp/quindo-bench-XXXXXX") {
        valmis = kaynnista_xvfb(&naytto, 1024, 768) && mkdtemp(asetukset) != NULL;
    }
    ~XvfbJaKansio() {
        pysayta_xvfb(&naytto);
        std::string k = std::string("rm -rf '") + asetukset + "'";
        if (system(k.c_str()) != 0) perror(k.c_str());
    }
};

// Args: the program (0 this build, 1 the one before), the mouse (0 free, 1 taken and still).
void BM_IdleGame(benchmark::State &state) {
    std::string ohjelma = ohjelma_nro((int)state.range(0));
    XvfbJaKansio x;
    if (!x.valmis) {
        state.SkipWithError("no Xvfb");
        return;
    }
    double saie = 0, prosessi = 0;
    for (auto _ : state) {
        pid_t pid = kaynnista(ohjelma, x.asetukset);
        sleep(KAYNNISTYS_S);
        if (state.range(1)) ota_hiiri();
        std::string stat = "/proc/" + std::to_string(pid) + "/stat";
        std::string paa = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat";
        long p0 = cpu_tikit(stat), s0 = cpu_tikit(paa);
        sleep(MITTAUS_S);
        long p1 = cpu_tikit(stat), s1 = cpu_tikit(paa);
        lopeta(pid);
        if (p0 < 0 || p1 < 0 || s0 < 0 || s1 < 0) {
            state.SkipWithError("the program did not keep running");
            break;
        }
        double tikkeja = (double)sysconf(_SC_CLK_TCK) * MITTAUS_S;
        saie = 100.0 * (double)(s1 - s0) / tikkeja;
        prosessi = 100.0 * (double)(p1 - p0) / tikkeja;
    }
    state.counters["main_thread_pct"] = saie;
    state.counters["process_pct"] = prosessi;
    const char *saikeet = getenv("LP_NUM_THREADS");
    state.SetLabel(std::string(state.range(0) ? "before" : "this build") + ", mouse " +
                   (state.range(1) ? "taken" : "free") +
                   ", llvmpipe threads: " + (saikeet ? saikeet : "default"));
}
// The program before first, when QUINDO_BEFORE names one.
const int OHJELMIA = getenv("QUINDO_BEFORE") ? 2 : 1;

void ohjelmittain(benchmark::internal::Benchmark *b, int hiirella) {
    for (int ohjelma = OHJELMIA - 1; ohjelma >= 0; ohjelma--) {
        for (int hiiri = 0; hiiri <= hiirella; hiiri++) {
            if (hiirella)
                b->Args({ohjelma, hiiri});
            else
                b->Arg(ohjelma);
        }
    }
}

BENCHMARK(BM_IdleGame)
    ->Apply([](benchmark::internal::Benchmark *b) { ohjelmittain(b, 1); })
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// A full-power shot with the default aim; the frames a second while its pucks move.
void BM_FramesWhilePucksMove(benchmark::State &state) {
    std::string ohjelma = ohjelma_nro((int)state.range(0));
    XvfbJaKansio x;
    Display *d = x.valmis ? XOpenDisplay(x.naytto.name) : NULL;
    if (!d) {
        state.SkipWithError("no Xvfb");
        return;
    }
    int kuvia = 0;
    for (auto _ : state) {
        pid_t pid = kaynnista(ohjelma, x.asetukset);
        sleep(KAYNNISTYS_S);
        ota_hiiri();
        aja_komento("xdotool mousedown 3");
        usleep(LATAUS_MS * 1000);
        aja_komento("xdotool mouseup 3");
        kuvia = kuvia_sekunnissa(d);
        lopeta(pid);
    }
    XCloseDisplay(d);
    state.counters["frames_per_s"] = kuvia;
    state.SetLabel(state.range(0) ? "before" : "this build");
}
BENCHMARK(BM_FramesWhilePucksMove)
    ->Apply([](benchmark::internal::Benchmark *b) { ohjelmittain(b, 0); })
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
