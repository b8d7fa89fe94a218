// quindo-arena as its users run it: the numbers its options take, its help, and how a run fails.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tapausnimi.h"

namespace {

struct Ajo {
    pid_t pid;
    std::string ulos, virheet;  // the files standard output and standard error went to
};

std::string tiedosto(const char *malli) {
    char nimi[64];
    snprintf(nimi, sizeof nimi, "/tmp/%s-XXXXXX", malli);
    int fd = mkstemp(nimi);
    if (fd >= 0) close(fd);
    return nimi;
}

// Starts the arena in a process group of its own, so that its workers go with it; `ulos` "" is a file of
// the test's own, `kuvaajia` > 0 the most descriptors it may have open.
Ajo kaynnista(const std::vector<std::string> &valitsimet, std::string ulos = "", int kuvaajia = 0) {
    Ajo a = {0, ulos.empty() ? tiedosto("arena-ulos") : ulos, tiedosto("arena-virheet")};
    std::string ohjelma = std::string(getenv("QUINDO_RUN_DIR")) + "/quindo-arena";
    std::vector<char *> argv = {(char *)"quindo-arena"};
    for (const std::string &v : valitsimet) argv.push_back((char *)v.c_str());
    argv.push_back(NULL);
    a.pid = fork();
    if (a.pid == 0) {
        setpgid(0, 0);
        // Under the sanitizer a worker's SIGSEGV is the signal's, not a report of the sanitizer's own.
        std::string asan = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
        setenv("ASAN_OPTIONS", (asan + ":handle_segv=0").c_str(), 1);
        if (!freopen(a.ulos.c_str(), "w", stdout) || !freopen(a.virheet.c_str(), "w", stderr)) _exit(126);
        struct rlimit raja = {(rlim_t)kuvaajia, (rlim_t)kuvaajia};
        if (kuvaajia > 0 && setrlimit(RLIMIT_NOFILE, &raja) != 0) _exit(126);
        execv(ohjelma.c_str(), argv.data());
        _exit(127);
    }
    return a;
}

std::string luettu(const std::string &nimi) {
    std::string s;
    FILE *f = fopen(nimi.c_str(), "r");
    for (int c; f && (c = fgetc(f)) != EOF;) s += (char)c;
    if (f) fclose(f);
    return s;
}

// The exit code, -1 after a signal, -2 when it is still running after `ms`.
int loppu(Ajo *a, int ms) {
    for (int i = 0; i < ms / 10; i++) {
        int tila;
        if (waitpid(a->pid, &tila, WNOHANG) == a->pid) {
            a->pid = 0;
            return WIFEXITED(tila) ? WEXITSTATUS(tila) : -1;
        }
        usleep(10000);
    }
    return -2;
}

void siivoa(Ajo *a) {
    if (a->pid > 0) {
        kill(-a->pid, SIGKILL);
        waitpid(a->pid, NULL, 0);
    }
    if (a->ulos != "/dev/full") unlink(a->ulos.c_str());
    unlink(a->virheet.c_str());
}

struct VALITSIN_TAPAUS {
    const char *kuvaus;
    std::vector<std::string> valitsimet;
    int koodi;
};

class ArenanValitsimet : public ::testing::TestWithParam<VALITSIN_TAPAUS> {};

// Only a whole number in range is taken; anything else shows the usage on standard error and ends with 2.
// A quick game (one shot of the random policy) keeps the accepted cases short.
TEST_P(ArenanValitsimet, TakeOnlyWholeNumbersInRange) {
    const VALITSIN_TAPAUS &t = GetParam();
    std::vector<std::string> v = {"--max-shots", "1", "--seats", "random,random", "--jobs", "1"};
    v.insert(v.begin(), t.valitsimet.begin(), t.valitsimet.end());
    Ajo a = kaynnista(v);
    EXPECT_EQ(loppu(&a, 30000), t.koodi);
    std::string ulos = luettu(a.ulos), virheet = luettu(a.virheet);
    if (t.koodi == 2) {
        EXPECT_EQ(virheet.rfind("usage: quindo-arena [--games N]", 0), 0u) << virheet;
        EXPECT_EQ(ulos, "");
    } else {
        EXPECT_EQ(virheet, "");
        EXPECT_NE(ulos.find("arena: random beat random"), std::string::npos) << ulos;
    }
    siivoa(&a);
}

INSTANTIATE_TEST_SUITE_P(
    Arena, ArenanValitsimet,
    ::testing::Values(VALITSIN_TAPAUS{"games past 32 bits", {"--games", "4294967297"}, 2},
                      VALITSIN_TAPAUS{"games with an exponent", {"--games", "1e3"}, 2},
                      VALITSIN_TAPAUS{"games with letters after", {"--games", "12abc"}, 2},
                      VALITSIN_TAPAUS{"games as a word", {"--games", "abc"}, 2},
                      VALITSIN_TAPAUS{"games none", {"--games", "0"}, 2},
                      VALITSIN_TAPAUS{"games negative", {"--games", "-1"}, 2},
                      VALITSIN_TAPAUS{"games with a plus", {"--games", "+3"}, 2},
                      VALITSIN_TAPAUS{"games empty", {"--games", ""}, 2},
                      VALITSIN_TAPAUS{"games past int", {"--games", "2147483648"}, 2},
                      VALITSIN_TAPAUS{"seed negative", {"--seed", "-1"}, 2},
                      VALITSIN_TAPAUS{"seed of 20 digits", {"--seed", "12345678901234567890"}, 2},
                      VALITSIN_TAPAUS{"seed past 32 bits", {"--seed", "4294967296"}, 2},
                      VALITSIN_TAPAUS{"seed as a word", {"--seed", "abc"}, 2},
                      VALITSIN_TAPAUS{"jobs none", {"--jobs", "0"}, 2},
                      VALITSIN_TAPAUS{"jobs too many", {"--jobs", "1025"}, 2},
                      VALITSIN_TAPAUS{"max shots none", {"--max-shots", "0"}, 2},
                      VALITSIN_TAPAUS{"max shots too many", {"--max-shots", "100001"}, 2},
                      VALITSIN_TAPAUS{"five seats", {"--seats", "random,easy,medium,hard,careful"}, 2},
                      VALITSIN_TAPAUS{"an unknown policy", {"--seats", "random,nobody"}, 2},
                      VALITSIN_TAPAUS{"an unknown option", {"--fast", "1"}, 2},
                      VALITSIN_TAPAUS{"seed largest", {"--games", "2", "--seed", "4294967295"}, 0},
                      VALITSIN_TAPAUS{"seed 0 with leading zeros", {"--games", "2", "--seed", "000"}, 0},
                      VALITSIN_TAPAUS{"jobs most", {"--games", "2", "--jobs", "1024"}, 0}),
    [](const ::testing::TestParamInfo<VALITSIN_TAPAUS> &i) { return tapauksen_nimi(i.param.kuvaus); });

// The last option without its value: the usage, not a read past the arguments.
TEST(Arena, AnOptionWithoutItsValueShowsTheUsage) {
    Ajo a = kaynnista({"--seats", "random,random", "--games"});
    EXPECT_EQ(loppu(&a, 10000), 2);
    EXPECT_EQ(luettu(a.virheet).rfind("usage: quindo-arena", 0), 0u);
    siivoa(&a);
}

// Two thousand million games are planned without memory for each: the run goes on until it is stopped.
TEST(Arena, AHugeGameCountPlaysWithoutAllocatingForEveryGame) {
    Ajo a =
        kaynnista({"--games", "2000000000", "--max-shots", "1", "--seats", "random,random", "--jobs", "2"});
    EXPECT_EQ(loppu(&a, 3000), -2) << luettu(a.virheet);
    EXPECT_EQ(luettu(a.virheet), "");
    siivoa(&a);
}

TEST(Arena, HelpGoesToStandardOutputAndAFullOneFails) {
    Ajo a = kaynnista({"--help"});
    EXPECT_EQ(loppu(&a, 10000), 0);
    std::string ohje = luettu(a.ulos);
    EXPECT_EQ(ohje.rfind("usage: quindo-arena", 0), 0u) << ohje;
    EXPECT_NE(ohje.find("Exit status:"), std::string::npos) << ohje;
    EXPECT_EQ(luettu(a.virheet), "");
    siivoa(&a);
    for (const std::vector<std::string> &v :
         {std::vector<std::string>{"-h"},
          std::vector<std::string>{"--games", "2", "--max-shots", "1", "--seats", "random,random"}}) {
        SCOPED_TRACE(v[0]);
        Ajo taysi = kaynnista(v, "/dev/full");
        EXPECT_EQ(loppu(&taysi, 30000), 1);
        EXPECT_NE(
            luettu(taysi.virheet).find("quindo-arena: cannot write the results: No space left on device"),
            std::string::npos)
            << luettu(taysi.virheet);
        siivoa(&taysi);
    }
}

// A worker that dies is named with the game it was playing, its pairing prints no results and the run
// ends with a code of its own; the pairings after it are still played and printed.
TEST(Arena, AWorkerThatDiesIsNamedAndFailsTheRunWithItsOwnCode) {
    for (int signaali : {SIGKILL, SIGSEGV, SIGTERM}) {
        SCOPED_TRACE(strsignal(signaali));
        Ajo a = kaynnista({"--games", "400", "--max-shots", "20", "--seats", "hard,hard", "--seats",
                           "random,random", "--jobs", "2"});
        pid_t tyontekija = 0;
        char komento[64], tuloste[32] = "";
        snprintf(komento, sizeof komento, "pgrep -P %d", (int)a.pid);
        for (int i = 0; i < 500 && !tyontekija; i++, usleep(10000)) {
            FILE *p = popen(komento, "r");
            if (p && fgets(tuloste, sizeof tuloste, p)) tyontekija = atoi(tuloste);
            if (p) pclose(p);
        }
        ASSERT_GT(tyontekija, 0) << "no worker started";
        usleep(200000);  // well into its games
        ASSERT_EQ(kill(tyontekija, signaali), 0);
        EXPECT_EQ(loppu(&a, 60000), 3);
        std::string virheet = luettu(a.virheet), ulos = luettu(a.ulos);
        char odotettu[160];
        snprintf(odotettu, sizeof odotettu,
                 "quindo-arena: hard,hard: worker %%d of 2 (pid %d) was killed by signal %d (",
                 (int)tyontekija, signaali);
        int numero = -1, peli = -1;
        char loput[128];
        std::string muoto = std::string(odotettu) + "%*[^)]) during game %d; %127[^\n]";
        ASSERT_EQ(sscanf(virheet.c_str(), muoto.c_str(), &numero, &peli, loput), 3) << virheet;
        EXPECT_TRUE(numero == 0 || numero == 1) << virheet;
        EXPECT_EQ(peli % 2, numero) << "worker j plays games j, j + 2, ...";
        EXPECT_STREQ(loput, "the pairing's results are left out");
        EXPECT_EQ(ulos.find("hard,hard:"), std::string::npos) << ulos;
        EXPECT_NE(ulos.find("random,random: "), std::string::npos) << ulos;
        EXPECT_NE(ulos.find("arena: random beat random"), std::string::npos) << ulos;
        siivoa(&a);
    }
}

// A worker that cannot be started is named with the reason: here, no descriptors are left for its pipe.
TEST(Arena, AWorkerThatCannotStartIsNamed) {
    Ajo a = kaynnista({"--games", "8", "--max-shots", "1", "--seats", "random,random", "--jobs", "6"}, "", 8);
    EXPECT_EQ(loppu(&a, 30000), 3);
    std::string virheet = luettu(a.virheet);
    EXPECT_EQ(virheet.rfind("quindo-arena: random,random: cannot start worker ", 0), 0u) << virheet;
    EXPECT_NE(virheet.find(" of 6: Too many open files\n"), std::string::npos) << virheet;
    siivoa(&a);
}

}  // namespace
