// A two-player game played on the real program to its winner. The shots are planned first with the
// game's own code: the board's motion depends only on the shots, and each shot is made the same on the
// program, so the program's game follows the plan shot for shot.
#include "ikkuna/ikkuna.h"
#include "peli/peli.h"
#include "quindo_ohjelma.h"
#include "tekoaly/tekoaly_sisainen.h"
#include "win32_testing.h"

namespace {

const int LYONTEJA_ENINTAAN = 40;
const int OSA_ENINTAAN = 50;  // degrees per pointer move, so the pointer stays on the screen

struct LYONTI {
    int vuoro;     // the seat that shoots
    int kulma;     // degrees turned from the seat's start angle
    int tikit;     // ticks from the release to the end of the shot
    int vaihe;     // the phase after it: LYO, JATANAPPI or VOITTAJA
    int seuraava;  // the seat on turn after it
    int pussissa[2];
};

void tikki(void) {
    syote();
    pelilogiikka();
    toteuta_tapahtumat();
}

int osa_kulmasta(int jaljella) {
    return jaljella > OSA_ENINTAAN ? OSA_ENINTAAN : (jaljella < -OSA_ENINTAAN ? -OSA_ENINTAAN : jaljella);
}

// One shot as the test makes it on the program: the right button pressed (charging starts on the next
// tick, which proves that the previous shot is over), the aim turned meanwhile in whole pointer moves,
// each read by one tick, the button held past full power and released; with the mouse at rest a returned puck
// goes to angle 0 on the circle and a left click confirms it; then idle ticks, in which falling pucks land.
// More idle or charging ticks change nothing. Returns 0 when the outcome would be left to chance: a
// returned puck that cannot go to its spot stays where a random landing put it.
int pelaa_lyonti(int kulma, LYONTI *l) {
    l->vuoro = vuoro;
    l->kulma = kulma;
    hiirennappi[1] = 1;
    tikki();
    for (int jaljella = kulma; jaljella != 0;) {
        int osa = osa_kulmasta(jaljella);
        SetCursorPos(keskusx - 10 * osa, keskusy);  // left of the centre turns the aim up
        tikki();
        jaljella -= osa;
    }
    for (int i = 0; i < 60; i++) tikki();
    if (voima != 0.5f) return 0;
    hiirennappi[1] = 0;
    l->tikit = 0;
    do {
        tikki();
        l->tikit++;
    } while (vuoronvaihe == TORMAILY && l->tikit < 100000);
    l->vaihe = vuoronvaihe;
    if (vuoronvaihe == JATANAPPI) {
        tikki();
        if (kiekko[jatettava].x != 60.0f || kiekko[jatettava].y != -50.0f) return 0;
        hiirennappi[0] = 1;
        tikki();
        hiirennappi[0] = 0;
    }
    for (int i = 0; i < 20; i++) tikki();
    l->seuraava = vuoro;
    l->pussissa[0] = pussissa[0];
    l->pussissa[1] = pussissa[1];
    return 1;
}

// What the plan is for: the winner, or the first puck that comes back out of a pocket.
enum TAVOITE { VOITTO, PALAUTUS };

// Nearer to a win counts most, then pucks pocketed at all, then keeping the turn; a returned puck
// costs, unless one is the goal. Shorter shots win ties elsewhere.
long arvo(const LYONTI *l, const PELI *ennen, TAVOITE tavoite) {
    int johtaja = l->pussissa[0] > l->pussissa[1] ? l->pussissa[0] : l->pussissa[1];
    int pussitetut = l->pussissa[0] + l->pussissa[1] - ennen->pussissa[0] - ennen->pussissa[1];
    long palautus = tavoite == PALAUTUS ? 1000000L : -30;
    return (l->vaihe == VOITTAJA) * 100000L + johtaja * 100 + pussitetut * 10 +
           (l->seuraava == l->vuoro) * 5 + (l->vaihe == JATANAPPI) * palautus;
}

// Greedy: every whole degree of the seat's range is tried, the best one played.
std::vector<LYONTI> suunnittele(TAVOITE tavoite) {
    std::vector<LYONTI> suunnitelma;
    w32_set_headless(1);
    w32_reset();
    w32_set_screen_size(RUUTU_L, RUUTU_K);
    keskusx = RUUTU_L / 2;
    keskusy = RUUTU_K / 2;
    etaisyys = 50;
    hiirennappi[0] = hiirennappi[1] = 0;
    // As the menu's "2 Players" starts a game.
    pelaajia = 2;
    hiirentila = 1;
    ShowCursor(FALSE);
    kytke_ohjaimet(1);
    alusta_peli();
    while (vuoronvaihe != VOITTAJA && (int)suunnitelma.size() < LYONTEJA_ENINTAAN) {
        PELI alku = peli;
        LYONTI paras = {};
        long paras_arvo = -1000000;
        for (int kulma = -90; kulma <= 90; kulma++) {
            LYONTI l;
            if (pelaa_lyonti(kulma, &l)) {
                long a = arvo(&l, &alku, tavoite);
                if (a > paras_arvo || (a == paras_arvo && l.tikit < paras.tikit)) {
                    paras = l;
                    paras_arvo = a;
                }
            }
            peli = alku;
        }
        if (paras_arvo == -1000000) break;
        LYONTI l;
        pelaa_lyonti(paras.kulma, &l);
        suunnitelma.push_back(l);
        if (tavoite == PALAUTUS && l.vaihe == JATANAPPI) break;
    }
    return suunnitelma;
}

class QuindoVoittajaTest : public QuindoOhjelma {
protected:
    // Pixels of the winner's colour on the banner below the middle of the view (red for seat 0, blue
    // for seat 1), and of the other seat's colour.
    void bannerin_varit(const Kuva &k, int *punaisia, int *sinisia) {
        const double yksikko = (ikkuna.k / 2) / (20 * tan(22.5 * M_PI / 180));  // at the banner's depth
        int cx = ikkuna.x + ikkuna.l / 2, cy = ikkuna.y + ikkuna.k / 2;
        *punaisia = *sinisia = 0;
        for (int y = cy; y < cy + (int)(4 * yksikko); y++) {
            for (int x = cx - (int)(4.5 * yksikko); x < cx + (int)(4.5 * yksikko); x++) {
                const unsigned char *p = pikseli(k, x, y);
                *punaisia += p[0] > 150 && p[1] < 80 && p[2] < 80;
                *sinisia += p[2] > 150 && p[0] < 80 && p[1] < 80;
            }
        }
    }

    void pelaa(const LYONTI &l, int n) {
        SCOPED_TRACE("shot " + std::to_string(n));
        ASSERT_TRUE(odota_lepoa(800, 60000)) << "the board never came to rest";
        aloita_lataus();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(odota_lepoa(800, 60000, keppi())) << "the board never came to rest";
        ASSERT_EQ(vuoro_kuvasta(kuva(), 2), l.vuoro) << "the program's game left the plan";
        for (int jaljella = l.kulma; jaljella != 0;) {
            int osa = osa_kulmasta(jaljella);
            ASSERT_TRUE(siirra_hiirta(-10 * osa, 0, keppi())) << "the aim did not turn";
            jaljella -= osa;
        }
        odota_taytta_voimaa();
        if (HasFatalFailure()) return;
        double irti = nyt_ms();
        xdo("mouseup 3");
        ASSERT_TRUE(odota_liiketta(10000)) << "the shot did not start";
        odota((int)(irti + l.tikit * TIKKI_MS - nyt_ms()));  // it cannot be over sooner
        // A click as short as a touchpad's tap, pressed and released between two ticks, confirms the
        // returned puck: the view goes from above back behind the cue.
        if (l.vaihe == JATANAPPI) {
            ASSERT_TRUE(odota_lepoa(800, 60000));
            Kuva ennen = kuva();
            xdo("click 1");
            ASSERT_TRUE(odota_muutosta(ennen, 10000, 10000)) << "the click did not confirm the returned puck";
        }
    }

    // A new two-player game from the menu, as the plan starts, and every shot of the plan.
    void pelaa_kaikki(const std::vector<LYONTI> &suunnitelma) {
        peli_valikko(0);
        ASSERT_TRUE(odota_kohdistinta(0)) << "the new game did not take the mouse";
        for (size_t i = 0; i < suunnitelma.size(); i++) {
            pelaa(suunnitelma[i], (int)i + 1);
            if (HasFatalFailure()) return;
        }
    }
};

TEST_F(QuindoVoittajaTest, AGameIsPlayedToItsWinnerAndTheBannerShows) {
    std::vector<LYONTI> suunnitelma = suunnittele(VOITTO);
    ASSERT_FALSE(suunnitelma.empty());
    for (size_t i = 0; i < suunnitelma.size(); i++) {
        const LYONTI &l = suunnitelma[i];
        printf("shot %2zu: seat %d turns %+3d degrees, %3d ticks; pocketed %d and %d; then %s, seat %d\n",
               i + 1, l.vuoro, l.kulma, l.tikit, l.pussissa[0], l.pussissa[1],
               l.vaihe == VOITTAJA ? "won" : (l.vaihe == JATANAPPI ? "a puck returned" : "aim"), l.seuraava);
    }
    const LYONTI &viimeinen = suunnitelma.back();
    ASSERT_EQ(viimeinen.vaihe, VOITTAJA) << "no win within " << LYONTEJA_ENINTAAN << " shots";
    int voittaja_seat = viimeinen.pussissa[0] == 8 ? 0 : 1;

    pelaa_kaikki(suunnitelma);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(odota_kohdistinta(1)) << "the win did not give the mouse back";
    ASSERT_TRUE(odota_lepoa(800, 60000));
    int punaisia, sinisia;
    bannerin_varit(kuva(), &punaisia, &sinisia);
    printf("banner: %d red, %d blue pixels\n", punaisia, sinisia);
    EXPECT_GT(voittaja_seat == 0 ? punaisia : sinisia, 3000);
    EXPECT_LT(voittaja_seat == 0 ? sinisia : punaisia, 300);

    peli_valikko(PELI_EXIT);
    EXPECT_EQ(odota_loppua(), 0);
    EXPECT_GT(kuuluu("tapu.wav", 44100), 0.9);  // the applause, after the sound of the last pocketing
}

TEST_F(QuindoVoittajaTest, AQuickClickConfirmsAReturnedPuck) {
    std::vector<LYONTI> suunnitelma = suunnittele(PALAUTUS);
    ASSERT_FALSE(suunnitelma.empty());
    ASSERT_EQ(suunnitelma.back().vaihe, JATANAPPI)
        << "no puck came back within " << LYONTEJA_ENINTAAN << " shots";
    printf("a puck comes back after shot %zu\n", suunnitelma.size());
    pelaa_kaikki(suunnitelma);
}

}  // namespace
