// The real program as a newcomer meets it: taking the mouse with a key, keys that answer a menu or a box,
// and the ways the game is ended from outside (a destroyed window, the close box, Ctrl+C, kill, a closed
// terminal), also with a menu open, and what must not end it (an ignored hangup, a gone error reader).
#include "quindo_ohjelma.h"

namespace {

class QuindoAloitusTest : public QuindoOhjelma {
protected:
    // Takes the mouse with Space while the pointer is at (x, y) and returns the settled picture.
    Kuva ota_hiiri_kohdasta(int x, int y) {
        char komento[64];
        snprintf(komento, sizeof komento, "mousemove %d %d", x, y);
        xdo(komento);
        xdo("key space");
        EXPECT_TRUE(odota_kohdistinta(0)) << "the game did not take the mouse";
        EXPECT_TRUE(odota_lepoa(500, 10000));
        EXPECT_TRUE(hiiri_keskella());
        return kuva();
    }

    // A clean teardown says nothing: no X error, no message of the game's own but the lines of the boxes
    // that were shown (and SDL's notice of the disk driver).
    void ohjelma_ei_valittanut(int laatikoita = 0) {
        std::string t = ohjelman_tuloste();
        EXPECT_EQ(t.find("Error"), std::string::npos) << t;
        int viesteja = 0;
        for (size_t at = t.find("quindo: "); at != std::string::npos; at = t.find("quindo: ", at + 1))
            viesteja++;
        EXPECT_EQ(viesteja, laatikoita) << t;
        if (laatikoita) {
            EXPECT_NE(t.find("quindo: QUINDO: Shoot the big puck with your stick."), std::string::npos) << t;
        }
    }
};

// The pointer far left and up would turn the aim one way, far right and down the other way and tilt the
// camera: taken by a key, the mouse starts at the centre, so both give the picture of the untouched aim.
TEST_F(QuindoAloitusTest, TakingTheMouseWithAKeyLeavesTheAimAsItWas) {
    Kuva vasemmalta = ota_hiiri_kohdasta(0, 0);
    aseta_hiiri(0);
    Kuva oikealta = ota_hiiri_kohdasta(RUUTU_L - 1, RUUTU_K - 1);
    EXPECT_EQ(eroja(vasemmalta, oikealta), 0);
}

// The key that closes a box, or picks a menu item, is released where it was pressed: the game's mouse
// mode stays as the box or the command left it.
TEST_F(QuindoAloitusTest, KeysThatAnswerABoxOrAMenuDoNotReachTheGame) {
    const char *nappaimet[] = {"Return", "Escape", "space"};
    for (const char *n : nappaimet) {
        SCOPED_TRACE(n);
        ohje_valikko(0);
        Alue ohje;
        ASSERT_TRUE(odota_laatikkoa(1, &ohje));
        xdo((std::string("key ") + n).c_str());
        ASSERT_TRUE(odota_laatikkoa(0, &ohje)) << "the key did not close the box";
        odota(300);
        EXPECT_EQ(kohdistin_nakyy(), 1) << "the game took the mouse";
    }
    kaksi_pelaajaa_nappaimin(20, 11);
}

// A window manager's kill or xkill destroys the window under the game: it ends as by the close box.
TEST_F(QuindoAloitusTest, WindowDestroyedFromOutsideEndsTheGameCleanly) {
    char komento[64];
    snprintf(komento, sizeof komento, "windowclose %lu", ikkunan_id);
    xdo(komento);
    EXPECT_EQ(odota_loppua(), 0);
    ohjelma_ei_valittanut();
}

// The titles of the menu bar.
struct Valikko {
    int x;
    const char *nimi;
};

const Valikko valikot[] = {{20, "Game"}, {84, "Players"}, {150, "Options"}, {OHJE_OTSIKKO_X, "Help"}};

// A menu runs a loop of its own: a close request, or the window destroyed under it, must not wait for it.
class QuindoValikkoAukiTest : public QuindoAloitusTest, public ::testing::WithParamInterface<Valikko> {
protected:
    void avaa_valikko(void) {
        char komento[64];
        snprintf(komento, sizeof komento, "mousemove %d %d click 1", ikkuna.x + GetParam().x, ikkuna.y + 11);
        xdo(komento);
        ASSERT_TRUE(odota_ponnahdusta(1)) << "the menu did not open";
    }
};

TEST_P(QuindoValikkoAukiTest, ACloseRequestEndsTheGame) {
    ASSERT_NO_FATAL_FAILURE(avaa_valikko());
    pyyda_sulkemaan();
    EXPECT_EQ(odota_loppua(5000), 0);
    ohjelma_ei_valittanut();
}

TEST_P(QuindoValikkoAukiTest, AWindowDestroyedFromOutsideTakesThePopupWithIt) {
    ASSERT_NO_FATAL_FAILURE(avaa_valikko());
    char komento[64];
    snprintf(komento, sizeof komento, "windowclose %lu", ikkunan_id);
    xdo(komento);
    EXPECT_TRUE(odota_ponnahdusta(0, 5000)) << "the popup stayed on the screen";
    EXPECT_EQ(odota_loppua(5000), 0);
    ohjelma_ei_valittanut();
}

INSTANTIATE_TEST_SUITE_P(Valikot, QuindoValikkoAukiTest, ::testing::ValuesIn(valikot),
                         [](const ::testing::TestParamInfo<Valikko> &i) {
                             return std::string(i.param.nimi);
                         });

// Started with hangups ignored (nohup, or a terminal's background job that outlives it): a hangup is no
// request to end.
class QuindoNohupTest : public QuindoAloitusTest {
protected:
    void aja_ohjelma(void) override {
        signal(SIGHUP, SIG_IGN);
        QuindoAloitusTest::aja_ohjelma();
    }
};

TEST_F(QuindoNohupTest, AnIgnoredHangupLeavesTheGameRunning) {
    ASSERT_EQ(kill(ohjelma, SIGHUP), 0);
    EXPECT_EQ(odota_loppua(1500), -1);
    ASSERT_GT(ohjelma, 0) << "the hangup ended the game";
    ASSERT_EQ(kill(ohjelma, SIGTERM), 0);
    EXPECT_EQ(odota_loppua(5000), 0);
}

// Standard output and error go to a pipe whose reader has gone (quindo 2>&1 | head -c1): what the game
// says there is lost, and the game plays on; its boxes still show and answer.
class QuindoIlmanLukijaaTest : public QuindoAloitusTest {
protected:
    void aja_ohjelma(void) override {
        int putki[2];
        if (pipe(putki) != 0 || dup2(putki[1], 1) < 0 || dup2(putki[1], 2) < 0) _exit(126);
        close(putki[0]);
        close(putki[1]);
        QuindoAloitusTest::aja_ohjelma();
    }

    int kaynnissa(void) {
        int tila;
        return ohjelma > 0 && waitpid(ohjelma, &tila, WNOHANG) == 0;
    }
};

TEST_F(QuindoIlmanLukijaaTest, AGoneErrorReaderLeavesTheGameRunningAndItsBoxesWork) {
    ohje_valikko(0);
    Alue ohje;
    ASSERT_TRUE(odota_laatikkoa(1, &ohje)) << "the help box did not show";
    ASSERT_TRUE(kaynnissa());
    sulje_laatikko(ohje);
    odota(300);
    ASSERT_TRUE(kaynnissa());
    peli_valikko(PELI_EXIT);
    EXPECT_EQ(odota_loppua(5000), 0);
}

// What is open when the signal comes: a menu or a box runs a loop of its own, which the signal ends too.
enum AUKI { PELI, VALIKKO, LAATIKKO };

struct Signaali {
    int numero;
    AUKI auki;
    const char *nimi;
};

class QuindoSignaaliTest : public QuindoAloitusTest, public ::testing::WithParamInterface<Signaali> {};

TEST_P(QuindoSignaaliTest, EndsTheGameCleanlyWithinASecond) {
    Alue ohje;
    if (GetParam().auki == VALIKKO) {
        char komento[64];
        snprintf(komento, sizeof komento, "mousemove %d %d click 1 sleep 0.4", ikkuna.x + 20, ikkuna.y + 11);
        xdo(komento);
    } else if (GetParam().auki == LAATIKKO) {
        ohje_valikko(0);
        ASSERT_TRUE(odota_laatikkoa(1, &ohje));
    }
    ASSERT_EQ(kill(ohjelma, GetParam().numero), 0);
    EXPECT_EQ(odota_loppua(1000), 0);
    ohjelma_ei_valittanut(GetParam().auki == LAATIKKO);
}

const Signaali signaalit[] = {
    {SIGINT, PELI, "INT"},
    {SIGTERM, PELI, "TERM"},
    {SIGHUP, PELI, "HUP"},
    {SIGTERM, VALIKKO, "TERM_menu_open"},
    {SIGINT, LAATIKKO, "INT_box_open"},
};

INSTANTIATE_TEST_SUITE_P(Signaalit, QuindoSignaaliTest, ::testing::ValuesIn(signaalit),
                         [](const ::testing::TestParamInfo<Signaali> &i) {
                             return std::string(i.param.nimi);
                         });

}  // namespace
