// A desktop game's comforts in the real program: the pointer kept in a window that a window manager put in
// a corner, full screen and back, pause, the sound switch and volume, a box over the window, and every
// setting through restarts.
#include "quindo_ohjelma.h"

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

const int OPTIONS_X = 150;  // the "Options" title, between "Players" and "Help"
enum {
    KOHTA_TAUKO = 2,
    KOHTA_AANI = 3,
    KOHTA_KOKO_RUUTU = 4
};  // rows below the title; the separator has none

class Mukavuudet : public QuindoOhjelma {
protected:
    // Menus are clicked with the mouse free: a game that has it puts it back in the middle every tick.
    void vapauta_hiiri(void) {
        if (kohdistin_nakyy()) return;
        xdo("key space");
        EXPECT_TRUE(odota_kohdistinta(1)) << "the game kept the mouse";
    }

    void valinnat_valikko(int kohta) {
        vapauta_hiiri();
        valikko(OPTIONS_X, 36 + 21 * kohta);
    }

    // Where the window is on the screen, asked of the server: under a window manager xdotool counts the
    // frame's offset twice.
    int geometria(Alue *a) {
        Window juuri, lapsi;
        int x, y;
        unsigned int l, k, reuna, syvyys;
        if (!XGetGeometry(nayttoyhteys, ikkunan_id, &juuri, &x, &y, &l, &k, &reuna, &syvyys) ||
            !XTranslateCoordinates(nayttoyhteys, ikkunan_id, juuri, 0, 0, &x, &y, &lapsi))
            return 0;
        *a = {x, y, (int)l, (int)k};
        return 1;
    }

    // Until the window's geometry differs from `ennen` and holds still; the new one is in `ikkuna`.
    int odota_geometriaa(const Alue &ennen, int ms = 10000) {
        Alue a = ennen, edellinen = ennen;
        double vakaa = nyt_ms();
        for (double loppu = nyt_ms() + ms; nyt_ms() < loppu; odota(50)) {
            if (!geometria(&a)) continue;
            if (memcmp(&a, &edellinen, sizeof a) != 0) {
                edellinen = a;
                vakaa = nyt_ms();
            } else if (memcmp(&a, &ennen, sizeof a) != 0 && nyt_ms() - vakaa > 500) {
                ikkuna = a;
                return 1;
            }
        }
        return 0;
    }

    std::map<std::string, std::string> asetustiedosto(void) {
        std::map<std::string, std::string> arvot;
        std::ifstream f(asetuskansio() + "/quindo/quindo.ini");
        std::string rivi, osio;
        while (std::getline(f, rivi)) {
            if (rivi.size() > 2 && rivi[0] == '[') {
                osio = rivi.substr(1, rivi.size() - 2);
            } else if (rivi.find('=') != std::string::npos) {
                arvot[osio + "/" + rivi.substr(0, rivi.find('='))] = rivi.substr(rivi.find('=') + 1);
            }
        }
        return arvot;
    }

    void koko_ruutu_kaikin_tavoin(int tapoja);

    void lopeta(void) {
        pyyda_sulkemaan();
        ASSERT_EQ(odota_loppua(), 0);
    }

    // The gain of the best least-squares fit of a sample's start at each of the `osumia` places where it
    // fits best in the output, in the order played: 1 is the sample as recorded.
    std::vector<double> voimakkuudet(const char *aani, int osumia) {
        std::vector<float> x = lue_ulostulo(aanitiedosto);
        std::string polku = std::string(getenv("QUINDO_RUN_DIR")) + "/sounds/" + aani;
        std::vector<float> t = lue_alku(polku, 0);
        std::vector<std::pair<double, size_t>> osumat;  // correlation, place
        double tt = 0;
        for (float v : t) tt += (double)v * v;
        for (size_t i = 0; t.size() && i + t.size() <= x.size(); i += 4) {
            double xt = 0, xx = 0;
            for (size_t j = 0; j < t.size(); j++) {
                xt += (double)x[i + j] * t[j];
                xx += (double)x[i + j] * x[i + j];
            }
            if (xx > 1e-6 * t.size()) osumat.push_back({xt / sqrt(xx * tt), i});
        }
        std::sort(osumat.rbegin(), osumat.rend());
        std::vector<size_t> paikat;
        for (const auto &o : osumat) {
            int erillinen = 1;
            for (size_t p : paikat) erillinen &= (p > o.second ? p - o.second : o.second - p) > 44100;
            if (erillinen && o.first > 0.9) paikat.push_back(o.second);
            if ((int)paikat.size() == osumia) break;
        }
        std::sort(paikat.begin(), paikat.end());
        std::vector<double> vahvistukset;
        for (size_t p : paikat) {
            double xt = 0;
            for (size_t j = 0; j < t.size(); j++) xt += (double)x[p + j] * t[j];
            vahvistukset.push_back(xt / tt);
        }
        return vahvistukset;
    }

    // A full-power shot with the default aim, from a new two-player game; the picture once all rests.
    Kuva laukaus_uudesta_pelista(int tauko_ms) {
        vapauta_hiiri();
        peli_valikko(0);
        EXPECT_TRUE(odota_kohdistinta(0)) << "the new game did not take the mouse";
        EXPECT_TRUE(odota_lepoa(500, 10000));
        lataa_taysi_voima();
        xdo("mouseup 3");
        EXPECT_TRUE(odota_liiketta(10000)) << "the shot did not start";
        if (tauko_ms > 0) {
            xdo("key p");
            EXPECT_TRUE(odota_lepoa(300, 5000)) << "the pause did not stop the pucks";
            Kuva pysahtyi = kuva();
            odota(tauko_ms);
            EXPECT_EQ(eroja(pysahtyi, kuva()), 0) << "something moved during the pause";
            xdo("key p");
            EXPECT_TRUE(odota_liiketta(5000)) << "the shot did not go on";
        }
        EXPECT_TRUE(odota_lepoa(1500, 60000)) << "the pucks never came to rest";
        return kuva();
    }
};

class Ikkunamanagerilla : public Mukavuudet {
protected:
    Ikkunamanagerilla() { ikkunamanageri = 1; }
    void SetUp() override {
        Mukavuudet::SetUp();
        if (!HasFatalFailure()) {
            ASSERT_TRUE(geometria(&ikkuna));
        }
    }
};

// The window manager puts the window into the top-left corner of the screen: taking the mouse puts the
// pointer in the middle of the window, not of the screen, and the game keeps it there; a press after that
// is the game's (the stick draws back), and the window keeps the pointer hidden.
TEST_F(Ikkunamanagerilla, ThePointerStaysInAWindowInACornerAndClicksReachTheGame) {
    Alue ennen = ikkuna;
    char komento[128];
    snprintf(komento, sizeof komento, "windowsize %lu 480 360 windowmove %lu 0 0", ikkunan_id, ikkunan_id);
    xdo(komento);
    ASSERT_TRUE(odota_geometriaa(ennen)) << "the window manager did not move the window";
    ASSERT_FALSE(sisalla(ikkuna, KESKUS_X, KESKUS_Y)) << "the screen's centre is still in the window";
    ASSERT_TRUE(odota_lepoa(500, 10000));
    aseta_hiiri(1);
    ASSERT_TRUE(odota_lepoa(300, 10000));
    int x, y;
    hiiri_osoitteessa(&x, &y);
    EXPECT_TRUE(hiiri_keskella()) << x << "," << y;
    EXPECT_TRUE(sisalla(ikkuna, x, y)) << x << "," << y;
    EXPECT_TRUE(hiiri_palaa_keskelle()) << "the game lost the pointer";
    Kuva ennen_painallusta = kuva();
    xdo("mousedown 3");
    EXPECT_TRUE(odota_muutosta(ennen_painallusta, 50, 10000)) << "the press did not reach the game";
    xdo("mouseup 3");
    EXPECT_EQ(kohdistin_nakyy(), 0) << "the game lost the mouse";
    hiiri_osoitteessa(&x, &y);
    EXPECT_TRUE(sisalla(ikkuna, x, y)) << x << "," << y;
}

// The place and size a window manager gave come back at the next start, not moved by its frame.
TEST_F(Ikkunamanagerilla, ThePlaceComesBackUnderAWindowManager) {
    Alue ennen = ikkuna;
    char komento[128];
    snprintf(komento, sizeof komento, "windowsize %lu 600 450 windowmove %lu 200 150", ikkunan_id,
             ikkunan_id);
    xdo(komento);
    ASSERT_TRUE(odota_geometriaa(ennen));
    Alue oma = ikkuna;
    lopeta();
    kaynnista_ohjelma();  // the window manager is still there
    ASSERT_TRUE(geometria(&ikkuna));
    EXPECT_EQ(memcmp(&ikkuna, &oma, sizeof oma), 0)
        << oma.x << "," << oma.y << " " << oma.l << "x" << oma.k << " came back as " << ikkuna.x << ","
        << ikkuna.y << " " << ikkuna.l << "x" << ikkuna.k;
}

// Maximised by the window manager (as its title bar's button asks), the window is kept maximised, and its
// own size and place under that, through a restart.
TEST_F(Ikkunamanagerilla, AMaximisedWindowComesBackMaximised) {
    Alue ennen = ikkuna;
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = ikkunan_id;
    e.xclient.message_type = XInternAtom(nayttoyhteys, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;  // add
    e.xclient.data.l[1] = (long)XInternAtom(nayttoyhteys, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    e.xclient.data.l[2] = (long)XInternAtom(nayttoyhteys, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    XSendEvent(nayttoyhteys, DefaultRootWindow(nayttoyhteys), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(nayttoyhteys);
    ASSERT_TRUE(odota_geometriaa(ennen)) << "the window manager did not maximise the window";
    Alue suuri = ikkuna;
    EXPECT_GT(suuri.l, ennen.l);
    lopeta();
    std::map<std::string, std::string> a = asetustiedosto();
    EXPECT_EQ(a["Window/Maximized"], "1");
    EXPECT_EQ(a["Window/Width"], std::to_string(ennen.l + 8)) << "the size under the maximised one";

    kaynnista_ohjelma();
    ASSERT_TRUE(odota_geometriaa(EI_MITAAN));
    EXPECT_EQ(memcmp(&ikkuna, &suuri, sizeof suuri), 0)
        << ikkuna.x << "," << ikkuna.y << " " << ikkuna.l << "x" << ikkuna.k;
    lopeta();
    EXPECT_EQ(asetustiedosto(), a);
}

// The window manager lets the window grow no smaller than a client area of 320 by 240 under the menu bar.
TEST_F(Ikkunamanagerilla, TheWindowGoesNoSmallerThan320By240) {
    Alue ennen = ikkuna;
    char komento[96];
    snprintf(komento, sizeof komento, "windowsize %lu 100 80", ikkunan_id);
    xdo(komento);
    ASSERT_TRUE(odota_geometriaa(ennen)) << "the window did not change";
    EXPECT_EQ(ikkuna.l, 320);
    EXPECT_EQ(ikkuna.k, 240 + valikkorivi);
}

// F11, Alt+Enter and "Options > Full screen" each cover the whole screen without a mode change, and
// each brings back the window's own size and place.
void Mukavuudet::koko_ruutu_kaikin_tavoin(int tapoja) {
    const Alue alku = ikkuna;
    struct Tapa {
        const char *nimi;
        int valikosta;
        const char *nappain;
    };
    const Tapa tavat[] = {{"F11", 0, "F11"}, {"Alt+Enter", 0, "alt+Return"}, {"the menu", 1, NULL}};
    for (int i = 0; i < tapoja; i++) {
        const Tapa &t = tavat[i];
        SCOPED_TRACE(t.nimi);
        for (int paalle = 1; paalle >= 0; paalle--) {
            Alue ennen = ikkuna;
            if (t.valikosta) {
                valinnat_valikko(KOHTA_KOKO_RUUTU);
            } else {
                std::string k = std::string("key ") + t.nappain;
                xdo(k.c_str());
            }
            ASSERT_TRUE(odota_geometriaa(ennen)) << "the window did not change";
            if (paalle) {
                EXPECT_EQ(ikkuna.x, 0);
                EXPECT_EQ(ikkuna.y, 0);
                EXPECT_EQ(ikkuna.l, RUUTU_L);
                EXPECT_EQ(ikkuna.k, RUUTU_K);
            } else {
                EXPECT_EQ(memcmp(&ikkuna, &alku, sizeof alku), 0)
                    << ikkuna.x << "," << ikkuna.y << " " << ikkuna.l << "x" << ikkuna.k;
            }
        }
    }
    EXPECT_EQ(kohdistin_nakyy(), 1) << "Alt+Enter's Enter took the mouse";
    // The screen kept its mode.
    char tuloste[256];
    ASSERT_TRUE(aja_tuloste("xdpyinfo | grep dimensions", tuloste, sizeof tuloste));
    EXPECT_NE(strstr(tuloste, "1024x768"), nullptr) << tuloste;
}

TEST_F(Mukavuudet, FullScreenByEveryWayAndBack) {
    koko_ruutu_kaikin_tavoin(3);
}

// The window manager's frame goes and comes back; the menu's way is the same command as the keys'.
TEST_F(Ikkunamanagerilla, FullScreenByTheKeysAndBack) {
    koko_ruutu_kaikin_tavoin(2);
}

// P stops the pucks where they are for three seconds, and the shot then ends where the same shot ends
// without a pause, to the pixel; "Options > Pause" pauses too, with the hint in the strip.
TEST_F(Mukavuudet, PauseHoldsTheShotAndItGoesOnAsWithoutThePause) {
    Kuva ilman = laukaus_uudesta_pelista(0);
    ASSERT_FALSE(HasFailure());
    Kuva tauolla = laukaus_uudesta_pelista(3000);
    EXPECT_EQ(eroja(ilman, tauolla), 0);

    Kuva ennen = kuva();
    valinnat_valikko(KOHTA_TAUKO);
    const Alue nauha = {ikkuna.x, ikkuna.y + ikkuna.k - 64, ikkuna.l, 64};
    EXPECT_TRUE(odota_muutosta(ennen, 200, 10000, EI_MITAAN, nauha)) << "no pause hint";
    Kuva tauolla_nyt = kuva();
    xdo("key p");
    EXPECT_TRUE(odota_muutosta(tauolla_nyt, 200, 10000, EI_MITAAN, nauha)) << "the hint stayed";
}

// M and "Options > Sound" switch every sound off and on; - and + set the volume in quarters.
TEST_F(Mukavuudet, TheSoundSwitchAndTheVolume) {
    laukaus_uudesta_pelista(0);  // as recorded
    xdo("key minus key minus");  // half
    laukaus_uudesta_pelista(0);
    xdo("key m");  // off
    laukaus_uudesta_pelista(0);
    valinnat_valikko(KOHTA_AANI);  // on again, still at half
    xdo("key plus");               // three quarters
    laukaus_uudesta_pelista(0);
    lopeta();
    std::vector<double> v = voimakkuudet("keppi.wav", 4);
    ASSERT_EQ(v.size(), 3u) << "the stick was heard other than three times";
    EXPECT_NEAR(v[0], 1.0, 0.05);
    EXPECT_NEAR(v[1], 0.5, 0.05);
    EXPECT_NEAR(v[2], 0.75, 0.05);
}

// An open box stops the ticks, and the window under it is drawn again when it is uncovered: the box
// moved aside leaves the frame the game showed before the box, with no trace of the menu or the box.
TEST_F(Mukavuudet, AWindowUnderAnOpenBoxIsRedrawn) {
    Kuva ennen = kuva();
    ohje_valikko(0);
    Alue laatikon_alue;
    ASSERT_TRUE(odota_laatikkoa(1, &laatikon_alue));
    char komento[96];
    snprintf(komento, sizeof komento,
             "xdotool windowmove $(xdotool search --name '^QUINDO$' | grep -v %lu) 900 700", ikkunan_id);
    EXPECT_EQ(aja_komento(komento), 0);
    ASSERT_TRUE(odota_lepoa(500, 10000));
    Alue siirretty;
    ASSERT_TRUE(laatikko(&siirretty));
    EXPECT_LT(eroja(ennen, kuva(), siirretty), 50) << "the uncovered window was not drawn again";
    xdo("key Return");  // the box's button may lie off the screen now
    EXPECT_TRUE(odota_laatikkoa(0, &siirretty)) << "the box did not close";
    EXPECT_EQ(kohdistin_nakyy(), 1) << "the box's Return reached the game";
}

// Every setting comes back after a restart: changed in the first run, it is in the file at the end; the
// second run changes one more and writes the file again, where everything the first run set must still be,
// so it was read; full screen left on comes back on, and leaving it gives the window's place from the file.
TEST_F(Mukavuudet, EverySettingComesBackAfterARestart) {
    EXPECT_TRUE(asetustiedosto().empty()) << "nothing changed, nothing written";
    pelaajat_valikko(1);  // the computer plays seat 2
    pelaajat_valikko(6);  // Hard
    peli_valikko(2);      // 4 Players
    xdo("key space");     // the mouse back
    ASSERT_TRUE(odota_kohdistinta(1));
    xdo("key m key minus");
    char komento[96];
    Alue ennen = ikkuna;
    snprintf(komento, sizeof komento, "windowmove %lu 30 40 windowsize %lu 700 500", ikkunan_id, ikkunan_id);
    xdo(komento);
    ASSERT_TRUE(odota_geometriaa(ennen));
    const Alue oma = ikkuna;
    lopeta();
    std::map<std::string, std::string> a = asetustiedosto();
    EXPECT_EQ(a["QUINDO/Version"], "1");
    EXPECT_EQ(a["Game/Players"], "4");
    EXPECT_EQ(a["Game/Computer1"], "0");
    EXPECT_EQ(a["Game/Computer2"], "1");
    EXPECT_EQ(a["Game/Strength"], "3");
    EXPECT_EQ(a["Options/Sound"], "0");
    EXPECT_EQ(a["Options/Volume"], "3");
    EXPECT_EQ(a["Window/FullScreen"], "0");
    EXPECT_EQ(a["Window/Maximized"], "0");

    kaynnista_ohjelma();
    EXPECT_EQ(memcmp(&ikkuna, &oma, sizeof oma), 0)
        << ikkuna.x << "," << ikkuna.y << " " << ikkuna.l << "x" << ikkuna.k;
    xdo("key m");
    xdo("key F11");
    ASSERT_TRUE(odota_geometriaa(oma));
    lopeta();
    std::map<std::string, std::string> b = asetustiedosto();
    a["Options/Sound"] = "1";
    a["Window/FullScreen"] = "1";
    EXPECT_EQ(a, b);

    kaynnista_ohjelma();
    EXPECT_EQ(ikkuna.l, RUUTU_L);
    EXPECT_EQ(ikkuna.k, RUUTU_K);
    Alue taysi = ikkuna;
    xdo("key F11");
    ASSERT_TRUE(odota_geometriaa(taysi));
    EXPECT_EQ(memcmp(&ikkuna, &oma, sizeof oma), 0)
        << ikkuna.x << "," << ikkuna.y << " " << ikkuna.l << "x" << ikkuna.k;
    lopeta();
    EXPECT_EQ(asetustiedosto()["Window/FullScreen"], "0");
}

// Where no settings folder can be made (XDG_CONFIG_HOME names a file), or the file cannot be replaced (a
// folder stands where the temporary file goes): the game plays on, says so once, and keeps what was there.
TEST_F(Mukavuudet, SettingsThatCannotBeSavedLeaveTheGamePlaying) {
    xdo("key m");
    lopeta();
    std::map<std::string, std::string> ennen = asetustiedosto();
    ASSERT_EQ(ennen["Options/Sound"], "0");
    ASSERT_EQ(mkdir((asetuskansio() + "/quindo/quindo.ini.tmp").c_str(), 0700), 0);
    kaynnista_ohjelma();
    xdo("key m key minus");
    odota(300);
    xdo("key m");
    lopeta();
    EXPECT_EQ(asetustiedosto(), ennen);
    std::string t = ohjelman_tuloste();
    const char *rivi = "the settings cannot be saved in";
    EXPECT_NE(t.find(rivi), std::string::npos) << t;
    EXPECT_EQ(t.find(rivi), t.rfind(rivi)) << t;

    asetusjuuri = asetuskansio() + "/quindo/quindo.ini";  // a file
    kaynnista_ohjelma();
    xdo("key m");
    lopeta();
    t = ohjelman_tuloste();
    EXPECT_NE(t.find("there is no folder for the settings"), std::string::npos) << t;
}

}  // namespace
