// The network game in the real program: a host and a player in two windows on one display, joined over
// loopback. A shot made in the player's window moves the pucks in the host's, and at rest both windows
// show the very same picture but for the badges' marks of which seat is whose.
#include <sys/wait.h>

#include "quindo_ohjelma.h"

#define PORTTI "25510"

class VerkkoTest : public QuindoOhjelma {
protected:
    pid_t pelaaja = 0;
    unsigned long pelaajan_ikkuna = 0;
    std::string pelaajan_tuloste;

    void aja_ohjelma(void) override {
        if (chdir(aloituskansio.c_str()) != 0) _exit(126);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(ohjelman_polku.c_str(), "quindo", "--host", PORTTI, (char *)NULL);
    }

    void TearDown() override {
        if (pelaaja > 0) {
            kill(pelaaja, SIGKILL);
            waitpid(pelaaja, NULL, 0);
        }
        QuindoOhjelma::TearDown();
    }

    int odota_tekstia(const std::string &polku, const char *teksti, int ms) {
        for (double loppu = nyt_ms() + ms; nyt_ms() < loppu; odota(50)) {
            if (tiedosto(polku).find(teksti) != std::string::npos) return 1;
        }
        return 0;
    }

    // The player's program, its window laid exactly over the host's.
    void liity(void) {
        pelaajan_tuloste = kansio + "/pelaaja.txt";
        pelaaja = fork();
        ASSERT_GE(pelaaja, 0);
        if (pelaaja == 0) {
            FILE *f = freopen(pelaajan_tuloste.c_str(), "w", stderr);
            if (!f || dup2(fileno(f), 1) < 0 || chdir(aloituskansio.c_str()) != 0) _exit(126);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(ohjelman_polku.c_str(), "quindo", "--join", "127.0.0.1:" PORTTI, (char *)NULL);
            _exit(127);
        }
        for (double loppu = nyt_ms() + 30000; nyt_ms() < loppu && !pelaajan_ikkuna; odota(100)) {
            char tuloste[256];
            if (!aja_tuloste("xdotool search --name '^QUINDO$' 2>/dev/null", tuloste, sizeof tuloste))
                continue;
            for (char *rivi = strtok(tuloste, "\n"); rivi; rivi = strtok(NULL, "\n")) {
                unsigned long id = strtoul(rivi, NULL, 10);
                if (id && id != ikkunan_id) pelaajan_ikkuna = id;
            }
        }
        ASSERT_NE(pelaajan_ikkuna, 0u);
        char komento[128];
        snprintf(komento, sizeof komento, "windowmove %lu %d %d", pelaajan_ikkuna, ikkuna.x, ikkuna.y);
        xdo(komento);
        ASSERT_TRUE(odota_tekstia(pelaajan_tuloste, "You play seat 2.", 20000)) << tiedosto(pelaajan_tuloste);
    }

    void eteen(unsigned long id) {
        char komento[128];
        snprintf(komento, sizeof komento, "windowraise %lu windowfocus %lu", id, id);
        xdo(komento);
        odota(300);
    }

    // Where the badges say which seat is "you" and which are played elsewhere, past the pips: the one part
    // of the picture that is each machine's own.
    Alue verkkomerkit(void) {
        Alue a = {ikkuna.x + 164, ikkuna.y + 30, 32, 4 * 86};
        return a;
    }

    // Pixels of the client area inside or outside `alue` that differ at all.
    int erilaisia(const Kuva &a, const Kuva &b, const Alue &alue, int alueella) {
        int n = 0;
        for (int y = ikkuna.y + 30; y < ikkuna.y + ikkuna.k; y++) {
            for (int x = ikkuna.x; x < ikkuna.x + ikkuna.l; x++) {
                if (sisalla(alue, x, y) != alueella) continue;
                n += memcmp(pikseli(a, x, y), pikseli(b, x, y), 3) != 0;
            }
        }
        return n;
    }
};

TEST_F(VerkkoTest, APlayersShotMovesTheHostsPucksAndBothRestOnTheSamePicture) {
    EXPECT_NE(ohjelman_tuloste().find("Waiting for players: others join with quindo --join "),
              std::string::npos)
        << ohjelman_tuloste();
    liity();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(odota_tekstia(tulostetiedosto, "A player joined at seat 2.", 10000)) << ohjelman_tuloste();

    // The host starts a two-player game and passes its turn with a shot of no power.
    eteen(ikkunan_id);
    peli_valikko(0);
    ASSERT_TRUE(odota_kohdistinta(0)) << "the new game did not take the host's mouse";
    xdo("mousedown 3 sleep 0.2 mouseup 3");
    ASSERT_TRUE(odota_lepoa(1500, 60000));
    xdo("key space");  // the host gives the mouse back: only the player's hand is on it now
    ASSERT_TRUE(odota_kohdistinta(1));
    ASSERT_EQ(vuoro_kuvasta(kuva(), 2), 1) << "the turn did not pass to the player's seat";

    // The player takes the mouse in its own window and shoots with some power.
    eteen(pelaajan_ikkuna);
    xdo("key space");
    ASSERT_TRUE(odota_kohdistinta(0)) << "the player's game did not take the mouse";
    xdo("mousedown 3 sleep 1 mouseup 3");

    // The host's window shows the pucks moving.
    eteen(ikkunan_id);
    EXPECT_TRUE(odota_liiketta(5000)) << "nothing moved in the host's window";
    ASSERT_TRUE(odota_lepoa(1500, 60000)) << "the host's pucks never came to rest";
    Kuva isannan = kuva();

    eteen(pelaajan_ikkuna);
    xdo("key space");  // the same mouse mode as the host's, so the same hint
    ASSERT_TRUE(odota_kohdistinta(1));
    ASSERT_TRUE(odota_lepoa(1500, 60000)) << "the player's pucks never came to rest";
    Kuva pelaajan = kuva();
    EXPECT_EQ(erilaisia(isannan, pelaajan, verkkomerkit(), 0), 0);
    // The host's seat 1 is "you" there, the player's seat 2 here: the marks differ.
    EXPECT_GT(erilaisia(isannan, pelaajan, verkkomerkit(), 1), 50);
}
