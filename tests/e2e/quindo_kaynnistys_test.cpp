// The real program's start-up when something is missing: no display, its files, no sound device. What
// went wrong is said on standard error, and a start that failed ends with exit code 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "quindo_ohjelma.h"
#include "pelin_tiedostot.h"
#include "xvfb.h"

namespace {

struct Ajo {
    pid_t pid;
    std::string virheet;  // the file standard error goes to
};

// Starts the program in `kansio` with the given DISPLAY (NULL: unset) and sound driver, reading its data
// from `data` (NULL: where the program finds it by itself).
Ajo kaynnista(const std::string &kansio, const char *naytto, const char *aani, const char *data = NULL) {
    Ajo a;
    char malli[] = "/tmp/quindo-kaynnistys-XXXXXX";
    int fd = mkstemp(malli);
    a.virheet = malli;
    std::string ohjelma = std::string(getenv("QUINDO_RUN_DIR")) + "/quindo";
    a.pid = fork();
    if (a.pid == 0) {
        if (fd < 0 || dup2(fd, 2) < 0 || chdir(kansio.c_str()) != 0) _exit(126);
        if (naytto)
            setenv("DISPLAY", naytto, 1);
        else
            unsetenv("DISPLAY");
        setenv("SDL_AUDIODRIVER", aani, 1);
        if (data)
            setenv("QUINDO_DATA", data, 1);
        else
            unsetenv("QUINDO_DATA");
        execl(ohjelma.c_str(), "quindo", (char *)NULL);
        _exit(127);
    }
    close(fd);
    return a;
}

std::vector<std::string> rivit(const Ajo &a) {
    std::vector<std::string> r;
    FILE *f = fopen(a.virheet.c_str(), "r");
    char rivi[2048];
    while (f && fgets(rivi, sizeof rivi, f)) r.push_back(rivi);
    if (f) fclose(f);
    return r;
}

// The exit code, or -1 when the program did not end by itself within `ms`.
int odota_loppua(Ajo *a, int ms) {
    for (int i = 0; i < ms / 20; i++) {
        int tila;
        if (waitpid(a->pid, &tila, WNOHANG) == a->pid) {
            a->pid = 0;
            return WIFEXITED(tila) ? WEXITSTATUS(tila) : -1;
        }
        usleep(20000);
    }
    return -1;
}

int odota_riveja(const Ajo &a, size_t n, int ms) {
    for (int i = 0; i < ms / 20; i++) {
        if (rivit(a).size() >= n) return 1;
        usleep(20000);
    }
    return 0;
}

void lopeta(Ajo *a) {
    if (a->pid > 0) {
        kill(a->pid, SIGKILL);
        waitpid(a->pid, NULL, 0);
    }
    unlink(a->virheet.c_str());
}

// A display number on which no server listens.
std::string tyhja_naytto(void) {
    for (int n = 9000;; n++) {
        struct stat s;
        std::string pistoke = "/tmp/.X11-unix/X" + std::to_string(n),
                    lukko = "/tmp/.X" + std::to_string(n) + "-lock";
        if (stat(pistoke.c_str(), &s) != 0 && stat(lukko.c_str(), &s) != 0) return ":" + std::to_string(n);
    }
}

// Nothing to show a box on: the display is named, the window's own box follows, and the start fails.
TEST(QuindoKaynnistys, WithoutADisplaySaysWhichAndEndsWith1) {
    std::string ei_palvelinta = tyhja_naytto();
    const struct {
        const char *naytto;
        std::string rivi;
    } tapaukset[] = {
        {NULL, "quindo: cannot open a display: DISPLAY is not set\n"},
        {"", "quindo: cannot open a display: DISPLAY is not set\n"},
        {ei_palvelinta.c_str(), "quindo: cannot open display \"" + ei_palvelinta + "\"\n"},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.naytto ? t.naytto : "unset");
        Ajo a = kaynnista(getenv("QUINDO_RUN_DIR"), t.naytto, "dummy");
        EXPECT_EQ(odota_loppua(&a, 20000), 1);
        std::vector<std::string> r = rivit(a);
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0], t.rivi);
        EXPECT_EQ(r[1], "quindo: Virhe!: Virhe ikkunan luomisessa.\n");
        lopeta(&a);
    }
}

// What --help and --version print must reach standard output: a full one or none at all fails with 1 and
// says so, as the standard tools do. No display is needed.
TEST(QuindoKaynnistys, HelpAndVersionFailWith1WhenStandardOutputCannotTakeThem) {
    const struct {
        const char *valitsin, *ulos;  // NULL: standard output closed
        int koodi;
        const char *virhe;
    } tapaukset[] = {
        {"--help", "/dev/full", 1, "quindo: cannot write to standard output: No space left on device\n"},
        {"--version", "/dev/full", 1, "quindo: cannot write to standard output: No space left on device\n"},
        {"--help", NULL, 1, "quindo: cannot write to standard output: Bad file descriptor\n"},
        {"--version", NULL, 1, "quindo: cannot write to standard output: Bad file descriptor\n"},
        {"--help", "/dev/null", 0, ""},
    };
    std::string ohjelma = std::string(getenv("QUINDO_RUN_DIR")) + "/quindo";
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(std::string(t.valitsin) + " > " + (t.ulos ? t.ulos : "closed"));
        char malli[] = "/tmp/quindo-valitsin-XXXXXX";
        int virheet = mkstemp(malli);
        ASSERT_GE(virheet, 0);
        pid_t pid = fork();
        if (pid == 0) {
            int ulos = t.ulos ? open(t.ulos, O_WRONLY) : -1;
            if (dup2(virheet, 2) < 0 || (t.ulos ? dup2(ulos, 1) < 0 : close(1) != 0)) _exit(126);
            execl(ohjelma.c_str(), "quindo", t.valitsin, (char *)NULL);
            _exit(127);
        }
        close(virheet);
        int tila = 0;
        ASSERT_EQ(waitpid(pid, &tila, 0), pid);
        ASSERT_TRUE(WIFEXITED(tila));
        EXPECT_EQ(WEXITSTATUS(tila), t.koodi);
        Ajo a = {0, malli};
        std::string luettu;
        for (const std::string &r : rivit(a)) luettu += r;
        EXPECT_EQ(luettu, t.virhe);
        unlink(malli);
    }
}

class QuindoNaytolla : public ::testing::Test {
protected:
    XVFB_NAYTTO naytto;
    Ajo ajo = {0, ""};

    void SetUp() override { ASSERT_TRUE(kaynnista_xvfb(&naytto, 1024, 768)); }
    void TearDown() override {
        lopeta(&ajo);
        pysayta_xvfb(&naytto);
    }
};

// A display the game cannot draw on: the window's box is shown, and the line beside it names what the
// display lacks.
TEST(QuindoKaynnistys, OnADisplayWithoutOpenGLTheLineNamesWhatIsMissing) {
    const struct {
        int syvyys;
        const char *ilman;
        const char *puuttuu;
    } tapaukset[] = {
        {24, "GLX", "has no GLX extension"},
        {8, NULL, "has no true-colour visual (its depth is 8 bits)"},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.puuttuu);
        XVFB_NAYTTO naytto;
        ASSERT_TRUE(kaynnista_xvfb_syvyydella(&naytto, 1024, 768, t.syvyys, t.ilman));
        Ajo a = kaynnista(getenv("QUINDO_RUN_DIR"), naytto.name, "dummy");
        EXPECT_TRUE(odota_riveja(a, 2, 20000));
        std::vector<std::string> r = rivit(a);
        std::vector<std::string> odotetut = {std::string("quindo: cannot draw with OpenGL: the display \"") +
                                                 naytto.name + "\" " + t.puuttuu + "\n",
                                             "quindo: Virhe!: Virhe ikkunan luomisessa.\n"};
        EXPECT_EQ(r, odotetut);
        EXPECT_EQ(aja_komento("timeout 10 xdotool search --sync --name '^Virhe!$' >/dev/null"), 0);
        EXPECT_EQ(aja_komento("xdotool key Return"), 0);
        EXPECT_EQ(odota_loppua(&a, 10000), 1);
        lopeta(&a);
        pysayta_xvfb(&naytto);
    }
}

// A data folder without its files: the missing sound file is named with the reason, the box is shown and
// also written out, and once it is answered the program ends with 1.
TEST_F(QuindoNaytolla, WithoutItsAssetsSaysWhatIsMissingAndEndsWith1) {
    char malli[] = "/tmp/quindo-tyhja-XXXXXX";
    ASSERT_NE(mkdtemp(malli), nullptr);
    std::string tekstuurit = std::string(malli) + "/textures";
    ASSERT_EQ(mkdir(tekstuurit.c_str(), 0755), 0);  // what makes a folder the data folder
    ajo = kaynnista(malli, naytto.name, "dummy", malli);
    ASSERT_TRUE(odota_riveja(ajo, 2, 20000));
    std::vector<std::string> r = rivit(ajo);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], "quindo: cannot open sounds/reuna.wav: No such file or directory\n");
    EXPECT_EQ(r[1], "quindo: Virhe!: Alustus ep\xC3\xA4onnistui.\n");
    EXPECT_EQ(odota_loppua(&ajo, 500), -1) << "the box waits for its answer";
    ASSERT_EQ(aja_komento("timeout 10 xdotool search --sync --name '^Virhe!$' >/dev/null"), 0);
    ASSERT_EQ(aja_komento("xdotool key Return"), 0);
    EXPECT_EQ(odota_loppua(&ajo, 10000), 1);
    rmdir(tekstuurit.c_str());
    rmdir(malli);
}

enum Vika { PUUTTUU, TYHJA, PUOLIKAS, ROSKAA, KANSIO, FIFO, NOLLALAITE };

struct VIAN_TAPA {
    Vika vika;
    const char *nimi;
    int aanelle;  // a sound cut short still plays, only shorter: no fault of the file's kind
};

const VIAN_TAPA VIAT[] = {
    {PUUTTUU, "missing", 1},
    {TYHJA, "empty", 1},
    {PUOLIKAS, "cut in half", 0},
    {ROSKAA, "garbage", 1},
    {KANSIO, "a folder", 1},
    {FIFO, "a FIFO", 1},
    {NOLLALAITE, "a link to /dev/zero", 1},
};

// Puts the fault in place of `kohde`, a copy of `alkuperainen`.
int tee_vika(Vika vika, const std::string &alkuperainen, const std::string &kohde) {
    std::vector<char> tavut;
    FILE *f = fopen(alkuperainen.c_str(), "rb");
    for (int c; f && (c = fgetc(f)) != EOF;) tavut.push_back((char)c);
    if (f) fclose(f);
    unlink(kohde.c_str());
    if (vika == PUUTTUU) return 1;
    if (vika == KANSIO) return mkdir(kohde.c_str(), 0755) == 0;
    if (vika == FIFO) return mkfifo(kohde.c_str(), 0644) == 0;
    if (vika == NOLLALAITE) return symlink("/dev/zero", kohde.c_str()) == 0;
    if (vika == TYHJA) tavut.clear();
    if (vika == PUOLIKAS) tavut.resize(tavut.size() / 2);
    unsigned int x = 12345;
    if (vika == ROSKAA) {
        for (char &c : tavut) c = (char)((x = x * 1103515245u + 12345u) >> 23);
    }
    FILE *g = fopen(kohde.c_str(), "wb");
    if (!g) return 0;
    int ok = fwrite(tavut.data(), 1, tavut.size(), g) == tavut.size();
    return fclose(g) == 0 && ok;
}

void poista_vika(const std::string &kohde) {
    if (rmdir(kohde.c_str()) != 0) unlink(kohde.c_str());
}

// Answers every box the program shows with Enter until it ends; the exit code, -1 when it has not ended
// within `ms`. `vastattu` counts the boxes answered.
int vastaa_laatikoihin(Ajo *a, int ms, int *vastattu) {
    *vastattu = 0;
    for (int i = 0; i < ms / 50; i++) {
        int koodi = odota_loppua(a, 50);
        if (koodi != -1 || a->pid == 0) return koodi;
        if (aja_komento("xdotool search --onlyvisible --name '^(ERROR|Virhe!)$' >/dev/null 2>&1") == 0 &&
            aja_komento("xdotool key Return") == 0)
            (*vastattu)++;
    }
    return -1;
}

// Each file the game loads, damaged in each way: the box shows and is answered, the file is named on
// standard error, the start fails with 1 within 10 s, and nothing blocks or reads without end.
TEST_F(QuindoNaytolla, EveryDamagedFileShowsItsBoxAndEndsWith1) {
    char malli[] = "/tmp/quindo-viat-XXXXXX";
    ASSERT_NE(mkdtemp(malli), nullptr);
    const std::string data = malli, ajo_kansio = getenv("QUINDO_RUN_DIR");
    for (const char *kansio : {"/textures", "/models", "/sounds"})
        ASSERT_EQ(mkdir((data + kansio).c_str(), 0755), 0);
    for (const char *t : PELIN_TIEDOSTOT)
        ASSERT_EQ(symlink((ajo_kansio + "/" + t).c_str(), (data + "/" + t).c_str()), 0) << t;
    for (const char *t : PELIN_TIEDOSTOT) {
        std::string tiedosto = t, kohde = data + "/" + t;
        int aani = tiedosto.rfind("sounds/", 0) == 0;
        std::string pelin_nimi = tiedosto;  // as the game names it in its boxes
        pelin_nimi[pelin_nimi.find('/')] = '\\';
        for (const VIAN_TAPA &v : VIAT) {
            if (aani && !v.aanelle) continue;
            SCOPED_TRACE(tiedosto + ", " + v.nimi);
            ASSERT_TRUE(tee_vika(v.vika, ajo_kansio + "/" + t, kohde));
            double alku = nyt_ms();
            ajo = kaynnista(data, naytto.name, "dummy", data.c_str());
            int vastattu = 0;
            EXPECT_EQ(vastaa_laatikoihin(&ajo, 10000, &vastattu), 1);
            EXPECT_LT(nyt_ms() - alku, 10000);
            EXPECT_GE(vastattu, 1) << "no box was shown";
            std::string virheet;
            for (const std::string &r : rivit(ajo)) virheet += r;
            EXPECT_TRUE(virheet.find(tiedosto) != std::string::npos ||
                        virheet.find(pelin_nimi) != std::string::npos)
                << virheet;
            EXPECT_NE(virheet.find("quindo: Virhe!: Alustus ep\xC3\xA4onnistui.\n"), std::string::npos)
                << virheet;
            EXPECT_EQ(virheet.find("Sanitizer"), std::string::npos) << virheet;
            EXPECT_EQ(virheet.find("runtime error"), std::string::npos) << virheet;
            lopeta(&ajo);
            poista_vika(kohde);
            ASSERT_EQ(symlink((ajo_kansio + "/" + t).c_str(), kohde.c_str()), 0);
        }
    }
    aja_komento(("rm -rf '" + data + "'").c_str());
}

// No sound output can be opened: the game warns once, naming the variable that picks another, and plays.
TEST_F(QuindoNaytolla, WithoutASoundDeviceStartsSilentlyWithOneWarning) {
    ajo = kaynnista(getenv("QUINDO_RUN_DIR"), naytto.name, "no_such_driver");
    ASSERT_EQ(aja_komento("timeout 30 xdotool search --sync --name '^QUINDO$' >/dev/null"), 0);
    std::vector<std::string> r = rivit(ajo);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].rfind("quindo: no sound output could be opened (", 0), 0u) << r[0];
    EXPECT_NE(r[0].find("playing without sound. SDL_AUDIODRIVER chooses the output"), std::string::npos)
        << r[0];
    ASSERT_EQ(kill(ajo.pid, SIGTERM), 0);
    EXPECT_EQ(odota_loppua(&ajo, 5000), 0);
}

// ALSA with a configuration that names no device at all, as on a machine without sound: ALSA's own error
// lines stay unsaid, and the game's one line is all there is.
TEST_F(QuindoNaytolla, AlsaWithoutADeviceAddsNoLinesOfItsOwn) {
    setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
    ajo = kaynnista(getenv("QUINDO_RUN_DIR"), naytto.name, "alsa");
    unsetenv("ALSA_CONFIG_PATH");
    ASSERT_EQ(aja_komento("timeout 30 xdotool search --sync --name '^QUINDO$' >/dev/null"), 0);
    std::vector<std::string> r = rivit(ajo);
    ASSERT_EQ(r.size(), 1u) << (r.size() > 1 ? r[1] : "");
    EXPECT_EQ(r[0].rfind("quindo: no sound output could be opened (ALSA", 0), 0u) << r[0];
}

}  // namespace
