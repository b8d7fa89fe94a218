// The real program in a real window on a private Xvfb display, driven with xdotool: start-up, the
// mouse-mode keys, sliding, aiming and shooting, the help box, the menu, and both ways out.
#include "quindo_ohjelma.h"

#include <fstream>
#include <iterator>

namespace {

class QuindoTest : public QuindoOhjelma {
protected:
    // Yellow like seat 2's badge, in the strip at the window's left edge where the badges stand.
    int keltaisia_vasemmalla(const Kuva &k) {
        int n = 0;
        for (int y = ikkuna.y + 30; y < ikkuna.y + ikkuna.k; y++) {
            for (int x = ikkuna.x; x < ikkuna.x + 100; x++) {
                const unsigned char *p = pikseli(k, x, y);
                if (p[0] > 180 && p[1] > 150 && p[2] < 90) n++;
            }
        }
        return n;
    }

    int odota_keltaisia(int yli, int ms = 10000) {
        for (double loppu = nyt_ms() + ms; nyt_ms() < loppu; odota(50)) {
            if ((keltaisia_vasemmalla(kuva()) > 200) == yli) return 1;
        }
        return 0;
    }

    // Mostly red around (x, y), as the striker is (its small light centre spot aside).
    static int punainen(const Kuva &k, int x, int y) {
        int n = 0;
        for (int j = y - 8; j < y + 8; j++) {
            for (int i = x - 8; i < x + 8; i++) {
                const unsigned char *p = pikseli(k, i, j);
                if (p[0] > 120 && p[1] < 90 && p[2] < 90) n++;
            }
        }
        return n > 100;
    }

    // With the mouse off the game leaves the pointer alone; half a second is many ticks.
    int hiiri_jaa_paikalleen(void) {
        xdo("mousemove 700 500");
        odota(500);
        int x, y;
        hiiri_osoitteessa(&x, &y);
        return x == 700 && y == 500;
    }

    // Turns the aim so that the camera looks across the board, and along the seat's line when asked:
    // the striker then runs to the cushions and back for the longest time.
    void tahtaa(int pitkin_linjaa) {
        for (int i = 0; i < 2; i++)
            ASSERT_TRUE(siirra_hiirta(pitkin_linjaa ? 460 : 0, 300)) << "the aim did not turn";
    }
};

TEST_F(QuindoTest, StartsAsAThreePlayerGameWithTheCursorVisible) {
    Kuva k = kuva();
    EXPECT_GT(keltaisia_vasemmalla(k), 200);       // the third seat's badge
    EXPECT_EQ(vuoro_kuvasta(k, 3), 0);             // seat 0 on turn
    EXPECT_TRUE(punainen(k, KESKUS_X, KESKUS_Y));  // seat 0's striker under the camera
    xdo("mousemove 512 400");
    EXPECT_EQ(kohdistin_nakyy(), 1);
    EXPECT_TRUE(hiiri_jaa_paikalleen());
    // Mouse mode off: moving the mouse changes nothing.
    Kuva ennen = kuva();
    xdo("mousemove 300 300");
    odota(300);
    EXPECT_EQ(eroja(ennen, kuva()), 0);
}

TEST_F(QuindoTest, DrawsThroughGlxNotOsmesa) {
    std::ifstream kartta("/proc/" + std::to_string(ohjelma) + "/maps");
    std::string kirjastot((std::istreambuf_iterator<char>(kartta)), std::istreambuf_iterator<char>());
    ASSERT_NE(kirjastot.find("libSDL2"), std::string::npos) << "not the program's own map";
    EXPECT_NE(kirjastot.find("libGLX_mesa"), std::string::npos);
    EXPECT_EQ(kirjastot.find("libOSMesa"), std::string::npos);
}

TEST_F(QuindoTest, SpaceEnterAndEscToggleMouseControl) {
    const char *nappaimet[] = {"space", "Return", "Escape", "space"};
    int paalla = 0;
    for (const char *n : nappaimet) {
        SCOPED_TRACE(n);
        xdo("mousemove 512 400");
        std::string k = std::string("key ") + n;
        xdo(k.c_str());
        paalla = !paalla;
        ASSERT_TRUE(odota_kohdistinta(!paalla));
        if (paalla)
            EXPECT_TRUE(hiiri_palaa_keskelle());
        else
            EXPECT_TRUE(hiiri_jaa_paikalleen());
    }
}

// The camera follows the striker, so sliding it moves the board under it, sideways; aiming turns the view;
// the striker stays in the middle throughout.
TEST_F(QuindoTest, MouseSlidesTheStrikerAndAims) {
    aseta_hiiri(1);
    Kuva a = kuva();
    xdo("mousedown 1");
    odota(300);  // the press reaches the game before the move does
    ASSERT_TRUE(siirra_hiirta(100, 0));
    xdo("mouseup 1");
    odota(300);
    Kuva b = kuva();
    EXPECT_GT(eroja(a, b), 10000);
    EXPECT_TRUE(punainen(b, KESKUS_X, KESKUS_Y));
    // The striker went 10 units towards +x, so the board's picture moved left: find the shift of a band.
    int paras = 0;
    long pienin = -1;
    int rivi = KESKUS_Y + 150;
    for (int siirto = -300; siirto <= 300; siirto++) {
        long summa = 0;
        for (int x = ikkuna.x + 310; x < ikkuna.x + ikkuna.l - 310; x++) {
            for (int y = rivi - 20; y < rivi + 20; y += 4) {
                const unsigned char *p = pikseli(a, x, y), *q = pikseli(b, x + siirto, y);
                summa += abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]);
            }
        }
        if (pienin < 0 || summa < pienin) {
            pienin = summa;
            paras = siirto;
        }
    }
    EXPECT_LT(paras, -60);
    EXPECT_GT(paras, -250);

    ASSERT_TRUE(siirra_hiirta(150, 0));
    Kuva c = kuva();
    EXPECT_GT(eroja(b, c), 10000);
    EXPECT_TRUE(punainen(c, KESKUS_X, KESKUS_Y));
}

TEST_F(QuindoTest, RightButtonShootsThePucksMoveAndSoundsPlay) {
    aseta_hiiri(1);
    tahtaa(0);
    ASSERT_NO_FATAL_FAILURE(laukaise_ja_odota_lepoa());
    EXPECT_EQ(vuoro_kuvasta(kuva(), 3), 1);  // the shot pocketed nothing: the next seat's turn

    aseta_hiiri(0);
    peli_valikko(PELI_EXIT);
    EXPECT_EQ(odota_loppua(), 0);
    kuuluivat_keppi_ja_tormays();
}

// No tick runs while the box is open. A shot along the line lasts at least 46 ticks, that is 1.5 s
// however fast the game runs, so a box opened sooner than that after the release opens mid-shot; when
// the machine is too slow for that, the next seat tries again.
TEST_F(QuindoTest, HelpBoxShowsAndNothingMovesWhileItIsOpen) {
    Alue ohje;
    int kesken = 0;
    for (int yritys = 0; yritys < 3 && !kesken; yritys++) {
        aseta_hiiri(1);
        tahtaa(1);
        lataa_taysi_voima();
        double irti = nyt_ms();
        xdo("mouseup 3");
        ASSERT_TRUE(odota_liiketta(10000)) << "the shot did not start";
        char komento[160];
        snprintf(komento, sizeof komento, "key space sleep 0.1 mousemove %d %d click 1",
                 ikkuna.x + OHJE_OTSIKKO_X, ikkuna.y + 11);
        xdo(komento);  // the Help menu drops down: from here on no tick runs
        kesken = nyt_ms() - irti < 1200;
        snprintf(komento, sizeof komento, "sleep 0.4 mousemove %d %d click 1", ikkuna.x + OHJE_OTSIKKO_X + 14,
                 ikkuna.y + 36);
        xdo(komento);
        ASSERT_TRUE(odota_laatikkoa(1, &ohje));
        if (!kesken) {
            printf("the box opened too late for the shot, trying again\n");
            sulje_laatikko(ohje);
            ASSERT_TRUE(odota_lepoa(1000, 60000));
        }
    }
    ASSERT_TRUE(kesken) << "the box never opened while a shot was on";
    // Four lines of text, the longest one about ninety characters.
    EXPECT_GT(ohje.l, 500);
    EXPECT_GT(ohje.k, 100);
    EXPECT_LT(ohje.k, 220);
    Kuva a = kuva();
    odota(1000);
    EXPECT_EQ(eroja(a, kuva(), ohje), 0);
    sulje_laatikko(ohje);
    EXPECT_TRUE(odota_liiketta(5000)) << "the shot did not go on";

    ohje_valikko(2);  // About
    Alue tietoja;
    ASSERT_TRUE(odota_laatikkoa(1, &tietoja));
    EXPECT_LT(tietoja.k, ohje.k);  // three lines
    sulje_laatikko(tietoja);
}

TEST_F(QuindoTest, TwoPlayersRestartsWithTwoBadgesAndExitEndsWith0) {
    EXPECT_GT(keltaisia_vasemmalla(kuva()), 200);
    peli_valikko(0);
    EXPECT_TRUE(odota_keltaisia(0));
    EXPECT_TRUE(odota_kohdistinta(0));  // a new game from the menu turns mouse control on
    EXPECT_TRUE(hiiri_palaa_keskelle());
    aseta_hiiri(0);
    peli_valikko(PELI_EXIT);
    EXPECT_EQ(odota_loppua(), 0);
}

TEST_F(QuindoTest, CloseBoxEndsWith0) {
    pyyda_sulkemaan();
    EXPECT_EQ(odota_loppua(), 0);
}

}  // namespace
