// The real program's start-up when something is missing: no display, its files, no sound device. What
// went wrong is said on standard error, and a start that failed ends with exit code 1.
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
    EXPECT_EQ(r[0], "quindo: cannot load sound sounds/reuna.wav: Couldn't open sounds/reuna.wav\n");
    EXPECT_EQ(r[1], "quindo: Virhe!: Alustus ep\xC3\xA4onnistui.\n");
    EXPECT_EQ(odota_loppua(&ajo, 500), -1) << "the box waits for its answer";
    ASSERT_EQ(aja_komento("timeout 10 xdotool search --sync --name '^Virhe!$' >/dev/null"), 0);
    ASSERT_EQ(aja_komento("xdotool key Return"), 0);
    EXPECT_EQ(odota_loppua(&ajo, 10000), 1);
    rmdir(tekstuurit.c_str());
    rmdir(malli);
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
