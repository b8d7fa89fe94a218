// The Windows build's quindo.exe under Wine on a private Xvfb display: a real frame, the help box with its
// text, the "Players" menu's marks, a shot whose stick and collision sounds reach ALSA, a start without any
// sound device, and "Exit".
#include <glob.h>
#include <locale.h>
#include <sys/stat.h>

#include <algorithm>

#include "quindo_ohjelma.h"

#include <errno.h>
#include <pwd.h>

namespace {

// ALSA's default device under Wine: a file plugin that writes what is played as raw 16-bit stereo at
// 44100 Hz, the format of the Linux disk driver, so the same readers check it.
std::string asoundrc(const std::string &tiedosto) {
    return "pcm.!default {\n"
           "  type plug\n"
           "  slave { pcm \"quindo_file\"\n format S16_LE\n rate 44100\n channels 2 }\n"
           "}\n"
           "pcm.quindo_file {\n"
           "  type file\n"
           "  slave.pcm \"null\"\n"
           "  file \"" +
           tiedosto +
           "\"\n"
           "  format \"raw\"\n"
           "}\n";
}

const char OHJE[] =
    "Shoot the big puck with your stick. Try get the small pucks into the pokets.\n"
    "If you poket all 8 you win the game. If you poket the big puck the next\n"
    "player takes 1 of your pucks back from a poket and places it in the center of the table.\n"
    "If you fail to poket a puck you lose your turn.";

class WindowsTest : public QuindoOhjelma {
protected:
    int aanilaite = 1;  // 0: the machine has no sound device at all
    int asetukset = 0;  // 1: the settings are read and written
    int aineistot = 1;  // 0: the program alone in a folder, started from another without the assets
    int muualta = 0;    // 1: started from a folder without the assets, which lie beside the program
    int kehys = 1;      // 0: no frame is drawn, as the window cannot be made
    double ensimmainen_kehys = 0;           // when the first frame was seen
    std::string exe;                        // the program to start; the build's own when empty
    std::vector<std::string> wine_komento;  // what Wine runs instead of the program (a shortcut's start)
    std::vector<std::string> ymparisto;     // NAME=VALUE for the program
    WindowsTest() { valikkorivi = 19; }     // Wine's menu bar

    // Wine reads ALSA's configuration from HOME; without one there is no card and so no device.
    void aja_ohjelma(void) override {
        const char *exe_kansio = getenv("QUINDO_WINDOWS_DIR"), *wine = getenv("QUINDO_WINE");
        std::string koti = kansio + "/koti", yksin = kansio + "/yksin";
        // A test may start the program again: its home is there from the first start.
        if (!exe_kansio || !wine || (mkdir(koti.c_str(), 0700) != 0 && errno != EEXIST)) _exit(126);
        std::string polku = exe.empty() ? std::string(exe_kansio) + "/quindo.exe" : exe;
        if (!aineistot) {
            std::string kopio = "mkdir -p '" + yksin + "' && cp '" + polku + "' '" + yksin + "/'";
            if (aja_komento(kopio.c_str()) != 0) _exit(126);
            polku = yksin + "/quindo.exe";
        }
        if (chdir(aineistot && !muualta && exe.empty() ? exe_kansio : koti.c_str())) _exit(126);
        if (aanilaite) {
            FILE *f = fopen((koti + "/.asoundrc").c_str(), "w");
            if (!f || fputs(asoundrc(aanitiedosto).c_str(), f) < 0 || fclose(f) != 0) _exit(126);
        }
        setenv("HOME", koti.c_str(), 1);
        setenv("WINEDEBUG", "-all", 1);
        for (std::string &e : ymparisto) putenv(&e[0]);
        std::vector<char *> argv = {(char *)wine};
        if (wine_komento.empty()) argv.push_back(&polku[0]);
        // The prefix's settings folder is shared by the tests, which each start from the defaults.
        if (wine_komento.empty() && !asetukset) argv.push_back((char *)"--no-settings");
        for (std::string &a : wine_komento) argv.push_back(&a[0]);
        argv.push_back(NULL);
        execv(wine, argv.data());
    }

    // The player's own folders of the game in the Wine prefix: %LOCALAPPDATA%\QUINDO (the log) when
    // `kansio` is "Local", %APPDATA%\QUINDO (the settings) when it is "Roaming".
    static std::string omat_tiedostot(const char *kansio = "Local") {
        std::string kuvio = std::string(getenv("WINEPREFIX")) + "/drive_c/users/*/AppData/" + kansio;
        glob_t g;
        std::string loydetty;
        if (glob(kuvio.c_str(), 0, NULL, &g) == 0 && g.gl_pathc > 0) loydetty = g.gl_pathv[0];
        globfree(&g);
        return loydetty + "/QUINDO";
    }
    static std::string loki(void) { return omat_tiedostot() + "/quindo.log"; }

    static std::string lue(const std::string &polku) {
        std::string s;
        FILE *f = fopen(polku.c_str(), "rb");
        if (!f) return s;
        char lohko[4096];
        for (size_t n; (n = fread(lohko, 1, sizeof lohko, f)) > 0;) s.append(lohko, n);
        fclose(f);
        return s;
    }

    // The lines of the log's last run, without Windows' line ends, after its first line.
    static std::vector<std::string> viimeisen_ajon_rivit(const std::string &loki_nyt, std::string *alku) {
        std::vector<std::string> rivit;
        size_t ajo = loki_nyt.rfind("=== quindo ");
        if (ajo == std::string::npos) return rivit;
        size_t loppu = loki_nyt.find("\r\n", ajo);
        if (alku) *alku = loki_nyt.substr(ajo, loppu - ajo);
        for (size_t i = loppu + 2; loppu != std::string::npos && i < loki_nyt.size(); i = loppu + 2) {
            loppu = loki_nyt.find("\r\n", i);
            if (loppu == std::string::npos) break;
            rivit.push_back(loki_nyt.substr(i, loppu - i));
        }
        return rivit;
    }

    // The program's reports, one a line, in the order they came.
    std::vector<std::string> raportit(void) {
        std::vector<std::string> rivit;
        std::string t = tuloste();
        for (size_t i = 0, loppu; (loppu = t.find('\n', i)) != std::string::npos; i = loppu + 1)
            if (t.compare(i, 8, "quindo: ") == 0) rivit.push_back(t.substr(i, loppu - i));
        return rivit;
    }

    // "Exit" ends the game with 0, and nothing was reported on the way.
    void lopeta_siististi(void) {
        EXPECT_EQ(lopeta_valikosta(), 0);
        EXPECT_EQ(kertaa(tuloste(), "quindo: "), 0) << tuloste();
    }

    // The box's button clicked, below the middle of its text, until the program ends (a busy machine may
    // show the box before it takes clicks); the program's exit status, or -1.
    int vastaa_laatikkoon(void) {
        char komento[96];
        snprintf(komento, sizeof komento, "mousemove %d %d click 1", ikkuna.x + ikkuna.l / 2,
                 ikkuna.y + ikkuna.k - 22);
        int tila = -1;
        for (int yritys = 0; yritys < 3 && tila == -1; yritys++) {
            xdo(komento);
            tila = odota_loppua(10000);
        }
        return tila;
    }

    // Wine maps the window well before the game has loaded its assets and drawn into it, so the first
    // still picture may be an empty window: the game is there once its frame has many colours.
    void SetUp() override {
        QuindoOhjelma::SetUp();
        if (!HasFatalFailure() && aineistot && kehys) {
            int vareja_nyt = 0;
            for (double loppu = nyt_ms() + 30000; nyt_ms() < loppu && vareja_nyt <= 2000; odota(100))
                vareja_nyt = vareja(kuva());
            ASSERT_GT(vareja_nyt, 2000) << "no frame was drawn";
            ensimmainen_kehys = nyt_ms();
            ASSERT_TRUE(odota_lepoa(500, 30000)) << "the first frames never settled";
        }
    }

    // Wine's helper processes of the prefix end with the program, before its display goes.
    void TearDown() override {
        if (ohjelma > 0) {
            kill(ohjelma, SIGKILL);
            waitpid(ohjelma, NULL, 0);
            ohjelma = 0;
        }
        aja_komento("\"$QUINDO_WINESERVER\" -k; \"$QUINDO_WINESERVER\" -w");
        QuindoOhjelma::TearDown();
    }

    // Wine draws the menu bar inside the window, 19 pixels high, with items about 16.5 pixels apart; the
    // titles' middles are at 24 ("Game"), 76 ("Players"), 130 ("Options") and 180 ("Help").
    static int kohdan_y(int kohta) { return 30 + 33 * kohta / 2; }
    void avaa_valikko(int otsikko_x) {
        char komento[96];
        snprintf(komento, sizeof komento, "mousemove %d %d click 1", ikkuna.x + otsikko_x, ikkuna.y + 9);
        xdo(komento);
    }
    void valikosta(int otsikko_x, int kohta_y) {
        char komento[160];
        snprintf(komento, sizeof komento, "mousemove %d %d click 1 sleep 0.5 mousemove %d %d click 1",
                 ikkuna.x + otsikko_x, ikkuna.y + 9, ikkuna.x + otsikko_x + 20, ikkuna.y + kohta_y);
        xdo(komento);
    }
    // 2, 3, 4 Players, Host network game, Join network game..., Exit
    void peli_valikosta(int kohta) { valikosta(24, kohdan_y(kohta)); }
    // "Game > Exit", chosen again when a busy machine opened the menu too late for the click: the program's
    // exit status, or -1.
    int lopeta_valikosta(void) {
        for (int yritys = 0; yritys < 3; yritys++) {
            peli_valikosta(PELI_EXIT);
            int tila = odota_loppua(10000);
            if (tila != -1 || ohjelma == 0) return tila;
            xdo("key Escape");
        }
        return -1;
    }
    void ohje_valikosta(int kohta) { valikosta(180, kohdan_y(kohta)); }  // How to play, Controls, About
    // Seats 1 to 4, then Easy, Medium and Hard below the separator, which is about 11 pixels high.
    static int pelaajien_y(int kohta) { return kohdan_y(kohta) + (kohta >= 4 ? 11 : 0); }
    void pelaajista(int kohta) { valikosta(76, pelaajien_y(kohta)); }

    // Dark pixels of "Players"' item at `kohta` between x0 and x1 in the window.
    int tummia_kohdassa(const Kuva &k, int kohta, int x0, int x1) {
        int tummia = 0;
        for (int y = pelaajien_y(kohta) - 6; y <= pelaajien_y(kohta) + 6; y++) {
            for (int x = x0; x <= x1; x++) {
                const unsigned char *p = pikseli(k, ikkuna.x + x, ikkuna.y + y);
                tummia += p[0] < 80 && p[1] < 80 && p[2] < 80;
            }
        }
        return tummia;
    }

    // The marks (a tick or a dot left of the text) of "Players"' seven items, as 0s and 1s, with the
    // menu opened for the look and closed again; then 'g' for each seat whose text is greyed.
    std::string pelaajien_merkit(void) {
        avaa_valikko(76);
        odota(700);
        Kuva k = kuva();
        xdo("key Escape sleep 0.3 key Escape sleep 0.3");
        std::string merkit;
        for (int kohta = 0; kohta < 7; kohta++) merkit += tummia_kohdassa(k, kohta, 50, 64) > 3 ? '1' : '0';
        for (int kohta = 0; kohta < 4; kohta++) merkit += tummia_kohdassa(k, kohta, 70, 200) < 10 ? 'g' : '-';
        return merkit;
    }

    // Colours of the client area: a drawn scene has thousands, an empty or failed window a handful.
    int vareja(const Kuva &k) {
        std::vector<char> nahty(1 << 24, 0);
        int n = 0;
        for (int y = ikkuna.y + 30; y < ikkuna.y + ikkuna.k; y++) {
            for (int x = ikkuna.x; x < ikkuna.x + ikkuna.l; x++) {
                const unsigned char *p = pikseli(k, x, y);
                int v = (p[0] << 16) | (p[1] << 8) | p[2];
                n += !nahty[v];
                nahty[v] = 1;
            }
        }
        return n;
    }

    // The program's output with Windows' line ends made Linux ones.
    std::string tuloste(void) {
        std::string s = ohjelman_tuloste();
        for (size_t i = s.find("\r\n"); i != std::string::npos; i = s.find("\r\n", i)) s.erase(i, 1);
        return s;
    }

    // Every box the program shows is also one line on its standard error, read back from the box itself.
    int odota_riville(const std::string &rivi, int ms = 10000) {
        for (double loppu = nyt_ms() + ms; nyt_ms() < loppu; odota(50)) {
            if (tuloste().find(rivi + "\n") != std::string::npos) return 1;
        }
        return 0;
    }

    static int kertaa(const std::string &s, const std::string &osa) {
        int n = 0;
        for (size_t i = s.find(osa); i != std::string::npos; i = s.find(osa, i + 1)) n++;
        return n;
    }
};

TEST_F(WindowsTest, DrawsTheGameShowsTheHelpBoxAndExitEndsWith0) {
    EXPECT_EQ(ikkuna.l, 800);
    ohje_valikosta(0);
    Alue ohje;
    ASSERT_TRUE(odota_laatikkoa(1, &ohje)) << "the help box did not open";
    std::string rivina = OHJE;
    for (char &c : rivina)
        if (c == '\n') c = ' ';
    EXPECT_TRUE(odota_riville("quindo: QUINDO: " + rivina)) << tuloste();
    sulje_laatikko(ohje);
    EXPECT_EQ(lopeta_valikosta(), 0);
    EXPECT_EQ(kertaa(tuloste(), "quindo: QUINDO:"), 1);  // only the help box was shown
}

TEST_F(WindowsTest, AShotMovesThePucksAndItsSoundsReachAlsa) {
    aseta_hiiri(1);
    // Wine sees the pointer only over its window (which ends 300 pixels below the centre), so the
    // camera is tilted up to look across the board in moves that stay inside it.
    for (int i = 0; i < 2; i++) ASSERT_TRUE(siirra_hiirta(0, 250)) << "the camera did not tilt";
    ASSERT_NO_FATAL_FAILURE(laukaise_ja_odota_lepoa());

    aseta_hiiri(0);
    EXPECT_EQ(lopeta_valikosta(), 0);
    kuuluivat_keppi_ja_tormays();
}

// Down picks "2 Players" in the menu and Return chooses it: the new game takes the mouse, and Return's
// release, which Windows would hand to the game window after the menu has closed, does not give it back.
TEST_F(WindowsTest, TheKeyThatChoosesAMenuItemStaysWithTheMenu) {
    xdo("mousemove 512 384");
    ASSERT_EQ(kohdistin_nakyy(), 1);
    kaksi_pelaajaa_nappaimin(24, 9);
}

// The menu from the resource script carries the "Players" popup, and the game's CheckMenuItem and
// CheckMenuRadioItem move its real marks: seat 3 (not on turn, so nobody thinks) and Hard. EnableMenuItem
// greys seat 4, no seat of the 3-player game, and the 4-player game takes the grey away.
TEST_F(WindowsTest, ThePlayersMenuShowsTheMarksTheGameSets) {
    EXPECT_EQ(pelaajien_merkit(), "0000010---g");  // Medium
    pelaajista(2);
    odota(300);
    pelaajista(6);
    odota(300);
    EXPECT_EQ(pelaajien_merkit(), "0010001---g");  // seat 3 and Hard
    peli_valikosta(2);
    aseta_hiiri(0);
    EXPECT_EQ(pelaajien_merkit(), "0010001----");
    EXPECT_EQ(lopeta_valikosta(), 0);
}

// The settings through Windows' own profile calls, in the prefix's %APPDATA%\QUINDO: what the first run
// changed is in the file and comes back in the second, which writes it again with its own change.
class WindowsAsetuksin : public WindowsTest {
protected:
    WindowsAsetuksin() { asetukset = 1; }
    static std::string tiedosto(void) {
        const struct passwd *k = getpwuid(getuid());
        return std::string(getenv("WINEPREFIX")) + "/drive_c/users/" + (k ? k->pw_name : "") +
               "/AppData/Roaming/QUINDO/quindo.ini";
    }
    static std::string luettu(const std::string &polku) {
        std::string s;
        FILE *f = fopen(polku.c_str(), "r");
        for (int c; f && (c = fgetc(f)) != EOF;) s += (char)c;
        if (f) fclose(f);
        return s;
    }
    void SetUp() override {
        remove(tiedosto().c_str());
        WindowsTest::SetUp();
    }
    void TearDown() override {
        remove(tiedosto().c_str());
        WindowsTest::TearDown();
    }
};

TEST_F(WindowsAsetuksin, TheSettingsGoThroughWindowsOwnProfileCallsAndComeBack) {
    xdo("mousemove 512 300 click 1 sleep 0.3 key m sleep 0.3 key minus");
    odota(300);
    ASSERT_EQ(lopeta_valikosta(), 0);
    std::string a = luettu(tiedosto());
    EXPECT_NE(a.find("Sound=0"), std::string::npos) << a;
    EXPECT_NE(a.find("Volume=3"), std::string::npos) << a;
    EXPECT_EQ(luettu(tiedosto() + ".tmp"), "") << "the temporary file was left";
    kaynnista_ohjelma();
    xdo("mousemove 512 300 click 1 sleep 0.3 key plus");
    odota(300);
    ASSERT_EQ(lopeta_valikosta(), 0);
    std::string b = luettu(tiedosto());
    EXPECT_NE(b.find("Sound=0"), std::string::npos) << "the second run did not read the first's" << b;
    EXPECT_NE(b.find("Volume=4"), std::string::npos) << b;
}

class WindowsIlmanAanilaitetta : public WindowsTest {
protected:
    WindowsIlmanAanilaitetta() { aanilaite = 0; }
};

TEST_F(WindowsIlmanAanilaitetta, StartsSilentlyAndSaysSoOnce) {
    EXPECT_EQ(kertaa(tuloste(), "no sound output could be opened"), 1) << tuloste();
    EXPECT_EQ(lopeta_valikosta(), 0);
    EXPECT_EQ(kertaa(tuloste(), "Virhe"), 0);  // no box, not even "Alustus ep\xE4onnistui."
}

// Start-up without the assets, on the real Win32 calls: the first sound file is named with the reason, then
// the window is gone and the box says that start-up failed, its Windows-1252 text shown right.
class WindowsIlmanAineistoja : public WindowsTest {
protected:
    WindowsIlmanAineistoja() { aineistot = 0; }
    const char *ensimmainen_ikkuna(void) override { return "^Virhe!$"; }
};

TEST_F(WindowsIlmanAineistoja, SaysThatStartUpFailed) {
    EXPECT_TRUE(odota_riville("quindo: Virhe!: Alustus ep\xC3\xA4onnistui.")) << tuloste();
    EXPECT_EQ(vastaa_laatikkoon(), 1);  // a start-up that failed is no success
    std::string t = tuloste();
    EXPECT_NE(t.find("quindo: cannot find the game's data (textures\\, models\\, sounds\\) in "),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("quindo: cannot load sound sounds\\reuna.wav: the file cannot be read\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(kertaa(t, "quindo: "), 3) << t;  // the sounds come first, so no loader box
}

// Started through a shortcut or a command prompt elsewhere: the data beside the program is found.
class WindowsMuualta : public WindowsTest {
protected:
    WindowsMuualta() { muualta = 1; }
};

TEST_F(WindowsMuualta, FindsItsDataBesideTheProgram) {
    lopeta_siististi();
}

// The log holds what standard error was told, after the run's own first line, and keeps the last runs
// under 64 KB: a log already full of earlier runs loses the oldest of them.
class WindowsLoki : public WindowsIlmanAineistoja {
protected:
    static const int VANHOJA_AJOJA = 400;
    void ennen_ohjelmaa(void) override {
        ASSERT_EQ(aja_komento(("mkdir -p '" + omat_tiedostot() + "'").c_str()), 0);
        FILE *f = fopen(loki().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        for (int ajo = 0; ajo < VANHOJA_AJOJA; ajo++)
            fprintf(f, "=== quindo 0.9 started: run %d\r\nquindo: an earlier report of run %d, %0180d\r\n",
                    ajo, ajo, 0);
        fclose(f);
    }
};

TEST_F(WindowsLoki, TellsTheLogWhatItToldStandardErrorAndKeepsItSmall) {
    ASSERT_TRUE(odota_riville("quindo: Virhe!: Alustus ep\xC3\xA4onnistui.")) << tuloste();
    EXPECT_EQ(vastaa_laatikkoon(), 1);
    std::string nyt = lue(loki()), alku;
    EXPECT_LT(nyt.size(), 64u * 1024);
    EXPECT_EQ(nyt.compare(0, 11, "=== quindo "), 0) << "the log starts within a run";
    EXPECT_EQ(nyt.find("run 0\r\n"), std::string::npos) << "the oldest run is kept";
    char viimeinen_vanha[32];
    snprintf(viimeinen_vanha, sizeof viimeinen_vanha, "run %d\r\n", VANHOJA_AJOJA - 1);
    EXPECT_NE(nyt.find(viimeinen_vanha), std::string::npos) << "the last earlier run is gone";
    EXPECT_EQ(viimeisen_ajon_rivit(nyt, &alku), raportit());
    EXPECT_EQ(alku.find("=== quindo " QUINDO_VERSION " started "), 0u) << alku;
    EXPECT_NE(alku.find("\\yksin\\quindo.exe"), std::string::npos) << alku;
}

// A display without OpenGL: the window cannot get its pixel format, and the report says so before the box.
class WindowsIlmanOpenGL : public WindowsTest {
protected:
    WindowsIlmanOpenGL() {
        xvfb_ilman = "GLX";
        kehys = 0;
    }
    const char *ensimmainen_ikkuna(void) override { return "^Virhe!$"; }
};

TEST_F(WindowsIlmanOpenGL, SaysThatOpenGLHasNoPixelFormatForTheWindow) {
    ASSERT_TRUE(odota_riville("quindo: Virhe!: Virhe ikkunan luomisessa.")) << tuloste();
    EXPECT_EQ(vastaa_laatikkoon(), 1);
    std::vector<std::string> r = raportit();
    ASSERT_EQ(r.size(), 2u) << tuloste();
    EXPECT_EQ(r[0].find("quindo: OpenGL has no suitable pixel format for the window (double-buffered RGBA, "
                        "16-bit colour, 16-bit depth): "),
              0u)
        << r[0];
    EXPECT_EQ(viimeisen_ajon_rivit(lue(loki()), NULL), r);
}

// A box belongs to the game window: Wine tells the window manager so, and a click on the game leaves the
// box above it.
class WindowsIkkunamanagerilla : public WindowsTest {
protected:
    WindowsIkkunamanagerilla() { ikkunamanageri = 1; }
};

TEST_F(WindowsIkkunamanagerilla, TheHelpBoxBelongsToTheGameWindowAndStaysAboveIt) {
    ohje_valikosta(0);
    Alue laatikko;
    // On a busy machine the window manager may take the first click for the window's focus.
    if (!odota_laatikkoa(1, &laatikko)) ohje_valikosta(0);
    ASSERT_TRUE(odota_laatikkoa(1, &laatikko)) << "the help box did not open";
    Window omistaja = 0;
    EXPECT_TRUE(XGetTransientForHint(nayttoyhteys, laatikon_id(), &omistaja));
    EXPECT_EQ(omistaja, ikkunan_id);
    EXPECT_TRUE(paalla(laatikon_id(), ikkunan_id));
    EXPECT_TRUE(laatikko_pysyy_paalla()) << "a click on the game window brought it over the box";
    sulje_laatikko(laatikko);
    EXPECT_EQ(lopeta_valikosta(), 0);
}

// Under a Russian and a Japanese language setting (Wine takes the ANSI code page from the locale) the
// game opens its Windows-1252 files ("textures\\sein\xE4.tga") and shows its texts as they are. The
// sound system's reason, which Wine words in the setting's language, shows that the setting took.
struct Kieli {
    const char *locale;
    unsigned int kirjaimet_alku, kirjaimet_loppu;  // the Unicode block of the language's own letters
};

void PrintTo(const Kieli &k, std::ostream *os) {
    *os << k.locale;
}

class WindowsKielella : public WindowsTest, public ::testing::WithParamInterface<Kieli> {
protected:
    WindowsKielella() {
        aanilaite = 0;
        ymparisto = {std::string("LANG=") + GetParam().locale, std::string("LC_ALL=") + GetParam().locale};
    }
    void ennen_ohjelmaa(void) override {
        ASSERT_NE(setlocale(LC_ALL, GetParam().locale), nullptr) << "scripts/setup makes the locale";
        setlocale(LC_ALL, "C");
    }

    // Whether the UTF-8 text has a letter of the block.
    static int kirjaimia(const std::string &s, unsigned int alku, unsigned int loppu) {
        for (size_t i = 0; i < s.size(); i++) {
            unsigned char c = s[i];
            unsigned int u = 0;
            if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) u = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            if ((c & 0xF0) == 0xE0 && i + 2 < s.size())
                u = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            if (u >= alku && u <= loppu) return 1;
        }
        return 0;
    }
};

TEST_P(WindowsKielella, OpensTheGamesFilesAndShowsItsTexts) {
    std::string t = tuloste();
    EXPECT_TRUE(kirjaimia(t, GetParam().kirjaimet_alku, GetParam().kirjaimet_loppu)) << t;
    EXPECT_EQ(kertaa(t, "ERROR"), 0) << t;  // no file the loaders could not open
    pyyda_sulkemaan();                      // the menu's places follow the setting's font
    EXPECT_EQ(odota_loppua(), 0);
}

const Kieli KIELET[] = {{"ru_RU.UTF-8", 0x0400, 0x04FF}, {"ja_JP.UTF-8", 0x3040, 0x30FF}};
INSTANTIATE_TEST_SUITE_P(Kielet, WindowsKielella, ::testing::ValuesIn(KIELET),
                         [](const ::testing::TestParamInfo<Kieli> &i) {
                             return std::string(i.param.locale).substr(0, 2);
                         });

// The failed start-up's box under those settings: its Windows-1252 text shown right.
class WindowsKielellaIlmanAineistoja : public WindowsKielella {
protected:
    WindowsKielellaIlmanAineistoja() { aineistot = 0; }
    const char *ensimmainen_ikkuna(void) override { return "^Virhe!$"; }
};

TEST_P(WindowsKielellaIlmanAineistoja, SaysThatStartUpFailedInItsOwnWords) {
    EXPECT_TRUE(odota_riville("quindo: Virhe!: Alustus ep\xC3\xA4onnistui.")) << tuloste();
    EXPECT_EQ(vastaa_laatikkoon(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kielet, WindowsKielellaIlmanAineistoja, ::testing::ValuesIn(KIELET),
                         [](const ::testing::TestParamInfo<Kieli> &i) {
                             return std::string(i.param.locale).substr(0, 2);
                         });

// A scaled display (Wine's dpi setting): the window is made as much larger, its picture filling it, as
// far as the screen allows.
struct Skaalaus {
    int dpi;
    int leveys;  // the window's expected width; 0: as wide as the screen's height allows
};

void PrintTo(const Skaalaus &s, std::ostream *os) {
    *os << s.dpi << " dpi";
}

class WindowsSkaalattuna : public WindowsTest, public ::testing::WithParamInterface<Skaalaus> {
protected:
    void aseta_dpi(int dpi) {
        char komento[256];
        snprintf(
            komento, sizeof komento,
            dpi ? "WINEDEBUG=-all \"$QUINDO_WINE\" reg add 'HKCU\\Control Panel\\Desktop' /v LogPixels "
                  "/t REG_DWORD /d %d /f >/dev/null 2>&1 && \"$QUINDO_WINESERVER\" -w"
                : "WINEDEBUG=-all \"$QUINDO_WINE\" reg delete 'HKCU\\Control Panel\\Desktop' /v LogPixels "
                  "/f >/dev/null 2>&1; \"$QUINDO_WINESERVER\" -w",
            dpi);
        int tulos = aja_komento(komento);
        if (dpi) {
            EXPECT_EQ(tulos, 0) << komento;
        }
    }
    void ennen_ohjelmaa(void) override { aseta_dpi(GetParam().dpi); }
    void TearDown() override {
        WindowsTest::TearDown();
        aseta_dpi(0);
    }
};

TEST_P(WindowsSkaalattuna, MakesTheWindowLargerByTheDisplaysScale) {
    if (GetParam().leveys) {
        EXPECT_EQ(ikkuna.l, GetParam().leveys);
        EXPECT_EQ(ikkuna.k, GetParam().leveys * 3 / 4);
    } else {
        EXPECT_GT(ikkuna.l, 900);
        EXPECT_NEAR(ikkuna.l * 3.0 / 4, ikkuna.k, 2);
        EXPECT_LE(ikkuna.y + ikkuna.k, RUUTU_K);
    }
    EXPECT_GE(ikkuna.x, 0);
    EXPECT_GE(ikkuna.y, 0);
    // The picture reaches the window's top right corner: the viewport is the window's whole client area.
    Kuva k = kuva();
    std::vector<int> nahty;
    for (int y = ikkuna.y + 40; y < ikkuna.y + 100; y++) {
        for (int x = ikkuna.x + ikkuna.l - 60; x < ikkuna.x + ikkuna.l; x++) {
            const unsigned char *p = pikseli(k, x, y);
            nahty.push_back((p[0] << 16) | (p[1] << 8) | p[2]);
        }
    }
    std::sort(nahty.begin(), nahty.end());
    EXPECT_GT(std::unique(nahty.begin(), nahty.end()) - nahty.begin(), 50);
    pyyda_sulkemaan();  // the menu's places follow the scaled font
    EXPECT_EQ(odota_loppua(), 0);
}

const Skaalaus SKAALAUKSET[] = {{108, 900}, {144, 0}};
INSTANTIATE_TEST_SUITE_P(Dpi, WindowsSkaalattuna, ::testing::ValuesIn(SKAALAUKSET),
                         [](const ::testing::TestParamInfo<Skaalaus> &i) {
                             return "dpi" + std::to_string(i.param.dpi);
                         });

// The packages scripts/package-windows wrote for this build.
static std::string paketti(const char *loppu) {
    return std::string(getenv("QUINDO_WINDOWS_DIR")) + "/package/quindo-" QUINDO_VERSION "-windows-x86_64" +
           loppu;
}

// The portable zip, unpacked into a folder of its own and started from another one.
class WindowsZipista : public WindowsTest {
protected:
    void ennen_ohjelmaa(void) override {
        std::string purettu = kansio + "/purettu";
        std::string komento =
            "/usr/bin/python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "
            "'" +
            paketti(".zip") + "' '" + purettu + "'";
        ASSERT_EQ(aja_komento(komento.c_str()), 0) << komento;
        exe = purettu + "/quindo-" QUINDO_VERSION "-windows-x86_64/quindo.exe";
    }
};

TEST_F(WindowsZipista, UnpackedAnywhereItStartsFromAnotherFolder) {
    lopeta_siististi();
}

// The installer run silently, the game started through its Start-menu shortcut (which Wine's start
// follows as Explorer does), and the uninstaller Apps & features would run: nothing of the game is left
// but the player's own folder.
class WindowsAsennettuna : public WindowsTest {
protected:
    std::string c_asema, pikakuvake;
    double kaynnistetty = 0;

    WindowsAsennettuna() {
        muualta = 1;
        c_asema = std::string(getenv("WINEPREFIX")) + "/drive_c";
        pikakuvake = c_asema + "/ProgramData/Microsoft/Windows/Start Menu/Programs/QUINDO.lnk";
        wine_komento = {"start", "/wait",
                        "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\QUINDO.lnk"};
    }

    void ennen_ohjelmaa(void) override {
        std::string komento =
            "WINEDEBUG=-all \"$QUINDO_WINE\" '" + paketti("-setup.exe") + "' /S && \"$QUINDO_WINESERVER\" -w";
        ASSERT_EQ(aja_komento(komento.c_str()), 0) << komento;
        struct stat s;
        ASSERT_EQ(stat((c_asema + "/Program Files/QUINDO/quindo.exe").c_str(), &s), 0);
        ASSERT_EQ(stat(pikakuvake.c_str(), &s), 0);
        kaynnistetty = nyt_ms();
    }

    // What Apps & features runs to remove the game silently, as the installer registered it.
    std::string poistokomento(void) {
        char tuloste_nyt[512];
        if (!aja_tuloste("WINEDEBUG=-all \"$QUINDO_WINE\" reg query "
                         "'HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QUINDO' "
                         "/v QuietUninstallString 2>/dev/null",
                         tuloste_nyt, sizeof tuloste_nyt))
            return "";
        const char *arvo = strstr(tuloste_nyt, "REG_SZ");
        if (!arvo) return "";
        std::string s = arvo + 6;
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of("\r\n ") + 1);
        return s;
    }

    // Everything under C: whose name has the game's in it.
    std::vector<std::string> pelin_tiedostot(void) {
        std::vector<std::string> l;
        char tuloste_nyt[4096];
        std::string komento = "find '" + c_asema + "' -iname '*quindo*' | LC_ALL=C sort";
        if (!aja_tuloste(komento.c_str(), tuloste_nyt, sizeof tuloste_nyt)) return l;
        for (char *rivi = strtok(tuloste_nyt, "\n"); rivi; rivi = strtok(NULL, "\n")) l.push_back(rivi);
        return l;
    }
};

TEST_F(WindowsAsennettuna, StartsFromTheShortcutAndUninstallsLeavingOnlyThePlayersFiles) {
    printf("start-up to the first frame from the Start-menu shortcut: %.0f ms\n",
           ensimmainen_kehys - kaynnistetty);
    lopeta_siististi();
    std::string alku;
    viimeisen_ajon_rivit(lue(loki()), &alku);
    EXPECT_NE(alku.find(": C:\\Program Files\\QUINDO\\quindo.exe"), std::string::npos) << alku;

    std::string asetustiedosto =
        omat_tiedostot("Roaming") + "/quindo.ini";  // where the game keeps its settings
    ASSERT_EQ(aja_komento(
                  ("mkdir -p '" + omat_tiedostot("Roaming") + "' && touch '" + asetustiedosto + "'").c_str()),
              0);
    std::string poisto = poistokomento();
    aja_komento("\"$QUINDO_WINESERVER\" -w");  // the game's process quite gone, as when a player removes it
    ASSERT_EQ(poisto.find("\"C:\\Program Files\\QUINDO\\uninstall.exe\" /S"), 0u) << poisto;
    std::string komento =
        "WINEDEBUG=-all \"$QUINDO_WINE\" 'C:\\Program Files\\QUINDO\\uninstall.exe' /S && "
        "\"$QUINDO_WINESERVER\" -w";
    ASSERT_EQ(aja_komento(komento.c_str()), 0);
    std::vector<std::string> jaljella = {omat_tiedostot(), loki(), omat_tiedostot("Roaming"), asetustiedosto};
    std::sort(jaljella.begin(), jaljella.end());
    EXPECT_EQ(pelin_tiedostot(), jaljella);
    EXPECT_EQ(poistokomento(), "") << "the game is still listed in Apps & features";
}

}  // namespace
