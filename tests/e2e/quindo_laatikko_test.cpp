// The Linux build's message box under a real window manager (openbox): a dialog of the game window, kept
// above it when the game is clicked, asking for no minimise and maximise buttons (openbox honours that
// for maximise only; its minimise button stays on every window that has a title).
#include "quindo_ohjelma.h"

namespace {

class LaatikkoTest : public QuindoOhjelma {
protected:
    LaatikkoTest() { ikkunamanageri = 1; }

    // The window manager's actions for the window, by name.
    std::vector<std::string> sallitut(unsigned long id) {
        std::vector<std::string> nimet;
        Atom toimet = XInternAtom(nayttoyhteys, "_NET_WM_ALLOWED_ACTIONS", False);
        for (unsigned long a : ominaisuus(id, toimet, XA_ATOM)) {
            char *nimi = XGetAtomName(nayttoyhteys, a);
            if (nimi) nimet.push_back(nimi);
            if (nimi) XFree(nimi);
        }
        return nimet;
    }

    // The Motif hints' fields: flags, functions, decorations.
    std::vector<unsigned long> motif(unsigned long id) {
        Atom a = XInternAtom(nayttoyhteys, "_MOTIF_WM_HINTS", False);
        return ominaisuus(id, a, a);
    }

    // openbox's frames are unnamed windows too, which the popup search would take for menus: the menu
    // is clicked blind, with time for the popup to open, and tried again when no box came.
    void ohje_valikosta(int kohta) {
        char komento[160];
        snprintf(komento, sizeof komento, "mousemove %d %d click 1 sleep 0.7 mousemove %d %d click 1",
                 ikkuna.x + OHJE_OTSIKKO_X, ikkuna.y + 11, ikkuna.x + OHJE_OTSIKKO_X + 14,
                 ikkuna.y + 36 + 20 * kohta);
        xdo(komento);
    }

    static int on(const std::vector<std::string> &nimet, const char *nimi) {
        for (const std::string &n : nimet)
            if (n == nimi) return 1;
        return 0;
    }
};

TEST_F(LaatikkoTest, TheHelpBoxIsADialogOfTheGameWindowAboveItWithoutMinimiseOrMaximise) {
    Alue laatikko;
    int auki = 0;
    for (int yritys = 0; yritys < 3 && !auki; yritys++) {
        ohje_valikosta(0);
        auki = odota_laatikkoa(1, &laatikko, 5000);
    }
    ASSERT_TRUE(auki) << "the help box did not open";
    unsigned long id = laatikon_id();
    ASSERT_NE(id, 0u);
    Window omistaja = 0;
    EXPECT_TRUE(XGetTransientForHint(nayttoyhteys, id, &omistaja));
    EXPECT_EQ(omistaja, ikkunan_id);
    Atom tyyppi = XInternAtom(nayttoyhteys, "_NET_WM_WINDOW_TYPE", False);
    EXPECT_EQ(ominaisuus(id, tyyppi, XA_ATOM),
              std::vector<unsigned long>{XInternAtom(nayttoyhteys, "_NET_WM_WINDOW_TYPE_DIALOG", False)});
    const unsigned long TOIMINNOT = 1, KORISTEET = 2, PIENENNA = 8, SUURENNA = 16;  // functions
    const unsigned long PIENENNYS = 32, SUURENNUS = 64;                             // decorations
    std::vector<unsigned long> vihjeet = motif(id);
    ASSERT_GE(vihjeet.size(), 3u);
    EXPECT_EQ(vihjeet[0] & (TOIMINNOT | KORISTEET), TOIMINNOT | KORISTEET);
    EXPECT_EQ(vihjeet[1] & (1 | PIENENNA | SUURENNA), 0u);    // not all, no minimise, no maximise
    EXPECT_EQ(vihjeet[2] & (1 | PIENENNYS | SUURENNUS), 0u);  // the same buttons
    std::vector<std::string> toimet;
    for (double loppu = nyt_ms() + 5000; nyt_ms() < loppu && !on(toimet, "_NET_WM_ACTION_CLOSE"); odota(50))
        toimet = sallitut(id);
    EXPECT_TRUE(on(toimet, "_NET_WM_ACTION_CLOSE"));
    EXPECT_TRUE(on(toimet, "_NET_WM_ACTION_MOVE"));
    EXPECT_FALSE(on(toimet, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_FALSE(on(toimet, "_NET_WM_ACTION_MAXIMIZE_VERT"));

    ASSERT_TRUE(odota_lepoa(300, 10000));
    EXPECT_TRUE(paalla(laatikon_id(), ikkunan_id));
    EXPECT_TRUE(laatikko_pysyy_paalla()) << "a click on the game window brought it over the box";
    sulje_laatikko(laatikko);
    pyyda_sulkemaan();
    EXPECT_EQ(odota_loppua(), 0);
}

}  // namespace
