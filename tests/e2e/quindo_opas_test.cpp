// The real program's aids for a newcomer: G turns the aim guide and the power meter off and on, Tab held
// shows the whole board and gives the follow view back, the wheel moves the camera, Options has the same
// items, and Help > Controls opens its box, whose answering keys stay in it.
#include "quindo_ohjelma.h"

namespace {

const int OPTIONS_OTSIKKO_X = 160;  // "Options" in the menu bar

class QuindoOpasTest : public QuindoOhjelma {
protected:
    // The mouse taken and the picture settled.
    void valmiina(void) {
        aseta_hiiri(1);
        ASSERT_TRUE(odota_lepoa(500, 10000));
    }

    // Sends the xdotool command and waits until the picture has changed by more than `vahintaan` pixels
    // and settled again; returns the picture then.
    Kuva muutos(const char *komento, int vahintaan) {
        Kuva ennen = kuva();
        xdo(komento);
        EXPECT_TRUE(odota_muutosta(ennen, vahintaan, 10000)) << komento;
        EXPECT_TRUE(odota_lepoa(500, 10000));
        return kuva();
    }

    // The mouse given back, or the way to the menu would aim; the settled picture then.
    Kuva hiiri_vapaaksi(void) {
        aseta_hiiri(0);
        EXPECT_TRUE(odota_lepoa(500, 10000));
        return kuva();
    }

    // An item of the Options menu, in row y; the settled picture after it.
    Kuva valinta(int y) {
        valikko(OPTIONS_OTSIKKO_X, y);
        EXPECT_TRUE(odota_lepoa(500, 10000));
        return kuva();
    }

    // Pixels that differ in the column above the striker, where the follow view shows the guide's line.
    int viivan_muutos(const Kuva &a, const Kuva &b) {
        const Alue viiva = {KESKUS_X - 6, ikkuna.y + 40, 12, KESKUS_Y - 30 - ikkuna.y - 40};
        return eroja(a, b, EI_MITAAN, viiva);
    }
};

// The guide's line runs up the screen from the striker; G takes it away and brings it back as it was.
TEST_F(QuindoOpasTest, GTurnsTheGuideOffAndOn) {
    ASSERT_NO_FATAL_FAILURE(valmiina());
    Kuva paalla = kuva();
    Kuva pois = muutos("key g", 100);
    EXPECT_GT(viivan_muutos(paalla, pois), 100);
    Kuva taas = muutos("key g", 100);
    EXPECT_EQ(eroja(paalla, taas), 0);
    // Options > Aim guide does the same.
    Kuva vapaana = hiiri_vapaaksi();
    EXPECT_GT(viivan_muutos(vapaana, valinta(36)), 100);
    EXPECT_EQ(eroja(vapaana, valinta(36)), 0);
}

// Held, Tab shows the board from above (all four pockets' dark holes); released, the view is the one
// before. Options > Overview keeps the board in view until chosen again.
TEST_F(QuindoOpasTest, TabHeldShowsTheWholeBoardAndReleasingRestoresTheView) {
    ASSERT_NO_FATAL_FAILURE(valmiina());
    Kuva seuraa = kuva();
    Kuva ylhaalta = muutos("keydown Tab", 20000);
    Kuva takaisin = muutos("keyup Tab", 20000);
    EXPECT_EQ(eroja(seuraa, takaisin), 0);
    EXPECT_GT(eroja(seuraa, ylhaalta), 20000);
    Kuva vapaana = hiiri_vapaaksi();
    Kuva yleiskuva = valinta(57);
    EXPECT_GT(eroja(vapaana, yleiskuva), 20000);
    xdo("keydown Tab sleep 0.3");
    EXPECT_EQ(eroja(yleiskuva, kuva()), 0) << "Tab in the overview changes nothing";
    xdo("keyup Tab sleep 0.3");
    EXPECT_EQ(eroja(yleiskuva, kuva()), 0) << "nor does its release";
    EXPECT_EQ(eroja(vapaana, valinta(57)), 0);
}

// A notch forward brings the camera nearer, a notch back takes it where it was.
TEST_F(QuindoOpasTest, WheelMovesTheCameraNearerAndBack) {
    ASSERT_NO_FATAL_FAILURE(valmiina());
    Kuva alussa = kuva();
    Kuva lahella = muutos("click 4", 5000);
    Kuva takaisin = muutos("click 5", 5000);
    EXPECT_EQ(eroja(alussa, takaisin), 0);
    Kuva kauempana = muutos("click 5", 5000);
    EXPECT_GT(eroja(lahella, kauempana), 5000);
}

// The box lists the controls; the keys that answer it close it and do not reach the game: the mouse mode
// stays as it was, and G pressed in the box leaves the guide alone.
TEST_F(QuindoOpasTest, HelpControlsOpensItsBoxAndItsKeysStayInIt) {
    const char *nappaimet[] = {"Return", "Escape", "space"};
    Kuva alussa = kuva();
    for (const char *n : nappaimet) {
        SCOPED_TRACE(n);
        ohje_valikko(1);
        Alue laatikko_;
        ASSERT_TRUE(odota_laatikkoa(1, &laatikko_));
        EXPECT_GT(laatikko_.k, 250) << "every control, one to a line or two";
        xdo("key g");
        xdo((std::string("key ") + n).c_str());
        ASSERT_TRUE(odota_laatikkoa(0, &laatikko_)) << "the key did not close the box";
        odota(300);
        EXPECT_EQ(kohdistin_nakyy(), 1) << "the game took the mouse";
    }
    EXPECT_TRUE(odota_lepoa(500, 10000));
    EXPECT_EQ(eroja(alussa, kuva()), 0) << "the guide changed";
    EXPECT_NE(ohjelman_tuloste().find("quindo: QUINDO: Space, Enter or Esc: the game takes the mouse"),
              std::string::npos)
        << ohjelman_tuloste();
}

}  // namespace
