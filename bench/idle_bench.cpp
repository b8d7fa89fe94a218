// An idle game: the real program on a private Xvfb, left alone for 10 s, and the CPU its main thread and
// its whole process used meanwhile, read from /proc. QUINDO_PROGRAM names another build's program.
#include <benchmark/benchmark.h>
#include <libgen.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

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

void BM_IdleGame(benchmark::State &state) {
    std::string kansio = ajokansio();
    const char *toinen = getenv("QUINDO_PROGRAM");
    std::string ohjelma = toinen ? toinen : kansio + "/quindo";
    std::string ohjelman_kansio = ohjelma.substr(0, ohjelma.rfind('/'));
    XVFB_NAYTTO naytto;
    if (!kaynnista_xvfb(&naytto, 1024, 768)) {
        state.SkipWithError("no Xvfb");
        return;
    }
    double saie = 0, prosessi = 0;
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            if (chdir(ohjelman_kansio.c_str()) != 0) _exit(127);
            execl(ohjelma.c_str(), "quindo", (char *)NULL);
            _exit(127);
        }
        sleep(KAYNNISTYS_S);
        std::string stat = "/proc/" + std::to_string(pid) + "/stat";
        std::string paa = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat";
        long p0 = cpu_tikit(stat), s0 = cpu_tikit(paa);
        sleep(MITTAUS_S);
        long p1 = cpu_tikit(stat), s1 = cpu_tikit(paa);
        kill(pid, SIGKILL);  // SDL turns SIGTERM into a quit event the game does not read
        waitpid(pid, NULL, 0);
        if (p0 < 0 || p1 < 0 || s0 < 0 || s1 < 0) {
            state.SkipWithError("the program did not keep running");
            break;
        }
        double tikkeja = (double)sysconf(_SC_CLK_TCK) * MITTAUS_S;
        saie = 100.0 * (double)(s1 - s0) / tikkeja;
        prosessi = 100.0 * (double)(p1 - p0) / tikkeja;
    }
    pysayta_xvfb(&naytto);
    state.counters["main_thread_pct"] = saie;
    state.counters["process_pct"] = prosessi;
    const char *saikeet = getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("llvmpipe threads: ") + (saikeet ? saikeet : "default"));
}
BENCHMARK(BM_IdleGame)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
