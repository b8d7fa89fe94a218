// The Windows build's quindo.exe under Wine on a private Xvfb display: a real frame, the help box with its
// text, the "Players" menu's marks, a shot whose stick and collision sounds reach ALSA, a start without any
// sound device, and "Exit".
#include <sys/stat.h>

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
    int aanilaite = 1;                   // 0: the machine has no sound device at all
    int asetukset = 0;                   // 1: the settings are read and written
    WindowsTest() { valikkorivi = 19; }  // Wine's menu bar
    int aineistot = 1;                   // 0: started from a folder without the game's assets

    // Wine reads ALSA's configuration from HOME; without one there is no card and so no device.
    void aja_ohjelma(void) override {
        const char *exe_kansio = getenv("QUINDO_WINDOWS_DIR"), *wine = getenv("QUINDO_WINE");
        std::string koti = kansio + "/koti";
        if (!exe_kansio || !wine || (mkdir(koti.c_str(), 0700) != 0 && errno != EEXIST) ||
            chdir(aineistot ? exe_kansio : koti.c_str()))
            _exit(126);
        if (aanilaite) {
            FILE *f = fopen((koti + "/.asoundrc").c_str(), "w");
            if (!f || fputs(asoundrc(aanitiedosto).c_str(), f) < 0 || fclose(f) != 0) _exit(126);
        }
        setenv("HOME", koti.c_str(), 1);
        setenv("WINEDEBUG", "-all", 1);
        // The prefix's settings folder is shared by the tests, which each start from the defaults.
        execl(wine, wine, (std::string(exe_kansio) + "/quindo.exe").c_str(),
              asetukset ? NULL : "--no-settings", (char *)NULL);
    }

    // Wine maps the window well before the game has loaded its assets and drawn into it, so the first
    // still picture may be an empty window: the game is there once its frame has many colours.
    void SetUp() override {
        QuindoOhjelma::SetUp();
        if (!HasFatalFailure() && aineistot) {
            int vareja_nyt = 0;
            for (double loppu = nyt_ms() + 30000; nyt_ms() < loppu && vareja_nyt <= 2000; odota(100))
                vareja_nyt = vareja(kuva());
            ASSERT_GT(vareja_nyt, 2000) << "no frame was drawn";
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
    void ohje_valikosta(int kohta) { valikosta(180, kohdan_y(kohta)); }  // How to play, Controls, About
    // Seats 1 to 4, then Easy, Medium and Hard below the separator, which is about 11 pixels high.
    static int pelaajien_y(int kohta) { return kohdan_y(kohta) + (kohta >= 4 ? 11 : 0); }
    void pelaajista(int kohta) { valikosta(76, pelaajien_y(kohta)); }

    // The marks (a tick or a dot left of the text) of "Players"' seven items, as 0s and 1s, with the
    // menu opened for the look and closed again.
    std::string pelaajien_merkit(void) {
        avaa_valikko(76);
        odota(700);
        Kuva k = kuva();
        xdo("key Escape sleep 0.3 key Escape sleep 0.3");
        std::string merkit;
        for (int kohta = 0; kohta < 7; kohta++) {
            int tummia = 0;
            for (int y = pelaajien_y(kohta) - 6; y <= pelaajien_y(kohta) + 6; y++) {
                for (int x = 50; x <= 64; x++) {
                    const unsigned char *p = pikseli(k, ikkuna.x + x, ikkuna.y + y);
                    tummia += p[0] < 80 && p[1] < 80 && p[2] < 80;
                }
            }
            merkit += tummia > 3 ? '1' : '0';
        }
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
    peli_valikosta(PELI_EXIT);
    EXPECT_EQ(odota_loppua(), 0);
    EXPECT_EQ(kertaa(tuloste(), "quindo: QUINDO:"), 1);  // only the help box was shown
}

TEST_F(WindowsTest, AShotMovesThePucksAndItsSoundsReachAlsa) {
    aseta_hiiri(1);
    // Wine sees the pointer only over its window (which ends 300 pixels below the centre), so the
    // camera is tilted up to look across the board in moves that stay inside it.
    for (int i = 0; i < 2; i++) ASSERT_TRUE(siirra_hiirta(0, 250)) << "the camera did not tilt";
    ASSERT_NO_FATAL_FAILURE(laukaise_ja_odota_lepoa());

    aseta_hiiri(0);
    peli_valikosta(PELI_EXIT);
    EXPECT_EQ(odota_loppua(), 0);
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
// CheckMenuRadioItem move its real marks: seat 4 (no seat of a 2-player game, so nobody thinks) and Hard.
TEST_F(WindowsTest, ThePlayersMenuShowsTheMarksTheGameSets) {
    EXPECT_EQ(pelaajien_merkit(), "0000010");  // Medium
    pelaajista(3);
    odota(300);
    pelaajista(6);
    odota(300);
    EXPECT_EQ(pelaajien_merkit(), "0001001");  // seat 4 and Hard
    peli_valikosta(PELI_EXIT);
    EXPECT_EQ(odota_loppua(), 0);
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
    peli_valikosta(PELI_EXIT);
    ASSERT_EQ(odota_loppua(), 0);
    std::string a = luettu(tiedosto());
    EXPECT_NE(a.find("Sound=0"), std::string::npos) << a;
    EXPECT_NE(a.find("Volume=3"), std::string::npos) << a;
    EXPECT_EQ(luettu(tiedosto() + ".tmp"), "") << "the temporary file was left";
    kaynnista_ohjelma();
    xdo("mousemove 512 300 click 1 sleep 0.3 key plus");
    odota(300);
    peli_valikosta(PELI_EXIT);
    ASSERT_EQ(odota_loppua(), 0);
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
    peli_valikosta(PELI_EXIT);
    EXPECT_EQ(odota_loppua(), 0);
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
    char komento[96];
    snprintf(komento, sizeof komento, "mousemove %d %d click 1", ikkuna.x + ikkuna.l / 2,
             ikkuna.y + ikkuna.k - 22);
    xdo(komento);
    EXPECT_EQ(odota_loppua(), 1);  // a start-up that failed is no success
    std::string t = tuloste();
    EXPECT_NE(t.find("quindo: cannot load sound sounds\\reuna.wav: the file cannot be read\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(kertaa(t, "quindo: "), 2) << t;  // the sounds come first, so no loader box
}

}  // namespace
