// The network game in the real program: a host and a player in two windows on one display, joined over
// loopback. A shot made in the player's window moves the pucks in the host's, and at rest both windows
// show the very same picture but for the badges' marks of which seat is whose. A player joins from the
// Game menu's box too, its game's items greyed while the host decides, and the box offers the address again
// at the next start.
#include <sys/wait.h>

#include <string>
#include <vector>

#include "quindo_ohjelma.h"

#define PORTTI "25510"
#define HUKASSA_ODOTUS_MS 7000  // past the 5 s after which a silent peer is lost

class VerkkoTest : public QuindoOhjelma {
protected:
    pid_t pelaaja = 0;
    unsigned long pelaajan_ikkuna = 0;
    std::string pelaajan_tuloste;

    VerkkoTest() { valitsimet = {"--host", PORTTI}; }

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

    std::string pelaajan_asetukset(void) const { return kansio + "/pelaajan_asetukset"; }

    // The player's program with its own settings, its window laid exactly over the host's. Its output goes
    // on after an earlier run's, so that a test can wait for a line again.
    void kaynnista_pelaaja(std::vector<std::string> valinnat) {
        pelaajan_tuloste = kansio + "/pelaaja.txt";
        pelaajan_ikkuna = 0;
        pelaaja = fork();
        ASSERT_GE(pelaaja, 0);
        if (pelaaja == 0) {
            FILE *f = freopen(pelaajan_tuloste.c_str(), "a", stderr);
            if (!f || dup2(fileno(f), 1) < 0 || chdir(aloituskansio.c_str()) != 0) _exit(126);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("XDG_CONFIG_HOME", pelaajan_asetukset().c_str(), 1);
            std::vector<char *> argv = {(char *)"quindo"};
            for (std::string &v : valinnat) argv.push_back((char *)v.c_str());
            argv.push_back(NULL);
            execv(ohjelman_polku.c_str(), argv.data());
            _exit(127);
        }
        for (double loppu = nyt_ms() + 30000; nyt_ms() < loppu && !pelaajan_ikkuna; odota(100))
            pelaajan_ikkuna = laatikon_id();
        ASSERT_NE(pelaajan_ikkuna, 0u);
        char komento[128];
        snprintf(komento, sizeof komento, "windowmove %lu %d %d", pelaajan_ikkuna, ikkuna.x, ikkuna.y);
        xdo(komento);
    }

    void liity(void) {
        kaynnista_pelaaja({"--join", "127.0.0.1:" PORTTI});
        if (HasFatalFailure()) return;
        ASSERT_TRUE(odota_tekstia(pelaajan_tuloste, "You play seat 2.", 20000)) << tiedosto(pelaajan_tuloste);
    }

    void lopeta_pelaaja(void) {
        kill(pelaaja, SIGKILL);
        waitpid(pelaaja, NULL, 0);
        pelaaja = 0;
        for (double loppu = nyt_ms() + 10000; nyt_ms() < loppu && laatikon_id(); odota(100)) {
        }
    }

    // A box of either program's: the window under the caption that is neither game window; 0 if none comes.
    unsigned long kolmas_ikkuna(void) {
        unsigned long id = 0;
        for (double loppu = nyt_ms() + 10000; nyt_ms() < loppu && !id; odota(100))
            id = laatikon_id(pelaajan_ikkuna);
        return id;
    }

    // "Game > Join network game..." in the player's window: its one-line box, given the text typed (none:
    // what the box already holds) and Return.
    void liity_laatikosta(const char *kirjoitettu) {
        eteen(pelaajan_ikkuna);
        peli_valikko(4);
        unsigned long laatikko = kolmas_ikkuna();
        ASSERT_NE(laatikko, 0u) << "the join box did not open";
        eteen(laatikko);
        char komento[200];
        if (kirjoitettu) {
            snprintf(komento, sizeof komento, "key ctrl+a type --delay 30 '%s'", kirjoitettu);
            xdo(komento);
        }
        xdo("key Return");
    }

    // Whether each of a menu's rows shows its text greyed ('g') or dark ('-').
    std::string harmaat(int otsikko_x, int rivit) {
        std::string h;
        for (int t : valikon_rivit(otsikko_x, rivit).tekstit) h += t < 5 ? 'g' : '-';
        return h;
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

TEST_F(VerkkoTest, AJoinFromTheBoxGreysTheJoinersGameAndTheNextStartOffersTheAddress) {
    kaynnista_pelaaja({});
    if (HasFatalFailure()) return;
    EXPECT_EQ(harmaat(20, 6), "------") << "a game alone: every Game item can be chosen";
    liity_laatikosta("127.0.0.1:" PORTTI);
    ASSERT_TRUE(odota_tekstia(pelaajan_tuloste, "You play seat 2.", 20000)) << tiedosto(pelaajan_tuloste);
    ASSERT_TRUE(odota_tekstia(tulostetiedosto, "A player joined at seat 2.", 10000)) << ohjelman_tuloste();
    EXPECT_TRUE(
        odota_tekstia(pelaajan_asetukset() + "/quindo/quindo.ini", "JoinAddress=127.0.0.1:" PORTTI, 5000));

    // The player's game is the host's: only Exit is left in its Game menu, nothing in Players.
    eteen(pelaajan_ikkuna);
    EXPECT_EQ(harmaat(20, 6), "ggggg-");
    EXPECT_EQ(harmaat(84, 7), "ggggggg");
    // The host's seat 2 is the player's; seat 4 is not in the 3-player game; host and join are done.
    eteen(ikkunan_id);
    EXPECT_EQ(harmaat(84, 7), "-g-g---");
    EXPECT_EQ(harmaat(20, 6), "---gg-");

    // A menu or a box held open longer than a silent peer may be holds up neither machine: the network
    // is served from its own loop meanwhile.
    char komento[96];
    snprintf(komento, sizeof komento, "mousemove %d %d click 1", ikkuna.x + 20, ikkuna.y + 11);
    xdo(komento);
    ASSERT_TRUE(odota_ponnahdusta(1));
    odota(HUKASSA_ODOTUS_MS);
    xdo("key Escape");
    EXPECT_EQ(tiedosto(pelaajan_tuloste).find("The host ended"), std::string::npos)
        << tiedosto(pelaajan_tuloste);
    eteen(pelaajan_ikkuna);
    ohje_valikko(0);
    unsigned long ohje = kolmas_ikkuna();
    ASSERT_NE(ohje, 0u) << "How to play did not open";
    odota(HUKASSA_ODOTUS_MS);
    eteen(ohje);
    xdo("key Return");
    EXPECT_EQ(ohjelman_tuloste().find("left"), std::string::npos) << ohjelman_tuloste();

    // Lost: the computer takes seat 2 on the host, and the host's menu shows it.
    lopeta_pelaaja();
    ASSERT_TRUE(odota_tekstia(tulostetiedosto, "The player of seat 2 left: the computer plays it.", 15000))
        << ohjelman_tuloste();
    odota(300);
    eteen(ikkunan_id);
    ValikonRivit pelaajat = valikon_rivit(84, 7);
    ASSERT_EQ(pelaajat.merkit.size(), 7u);
    EXPECT_GT(pelaajat.merkit[1], pelaajat.merkit[0] + 10) << "seat 2 the computer's, seat 1 not";
    EXPECT_GE(pelaajat.tekstit[1], 5) << "seat 2 the host's to give again";

    // The next start's box holds the address that worked: Return alone joins again.
    size_t ennen = tiedosto(pelaajan_tuloste).size();
    kaynnista_pelaaja({});
    if (HasFatalFailure()) return;
    liity_laatikosta(NULL);
    bool mukana = false;
    for (double loppu = nyt_ms() + 20000; nyt_ms() < loppu && !mukana; odota(100))
        mukana = tiedosto(pelaajan_tuloste).find("You play seat", ennen) != std::string::npos;
    EXPECT_TRUE(mukana) << tiedosto(pelaajan_tuloste).substr(ennen);
}
