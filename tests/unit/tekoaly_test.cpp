// Computer seats: thinking leaves no trace, every action stays within a person's limits (as the arena's
// person-like players' do), person's seats are never played for, seats change hands safely mid-shot, the
// Players menu sets them, nearly equal shots go to the nearest, and a hand's errors have their spread.
#include <math.h>
#include <string.h>

#include "ihmiset.h"
#include "peli_testi.h"
#include "resources.h"
#include "tekoaly/tekoaly.h"
#include "tekoaly/tekoaly_sisainen.h"

namespace {

// The whole game record, byte for byte: pucks, turn, mouse, random numbers and the events not yet
// carried out.
bool samat(const PELI &a, const PELI &b) {
    return memcmp(&a, &b, sizeof a) == 0;
}

class TekoalyTest : public PeliTesti {
protected:
    void SetUp() override {
        PeliTesti::SetUp();
        for (int s = 0; s < 4; s++) {
            tietokone[s] = 0;
            koneen_taso[s] = TASO_KESKI;
        }
        koneen_siemen = 99;
        unohda_koneen_lyonti();
    }
    void TearDown() override {
        for (int s = 0; s < 4; s++) tietokone[s] = 0;
    }
};

// A state that tries every path: pucks still falling into a pocket (the landing draws random numbers),
// seat 0 one puck short of winning with that puck in front of a pocket, the mouse on.
void valmistele_kipea_tila(void) {
    uusi_peli(2);
    for (int i = 1; i <= 7; i++) {
        kiekko[i].pussissa = 1;
        kiekko[i].pussi = 0;
        kiekko[i].zl = -0.5f;
        kiekko[i].z = -(float)i;
        pussi[0]++;
    }
    pussissa[0] = 7;
    kiekko[8].x = 14;
    kiekko[8].y = -80;
    ShowCursor(FALSE);
}

TEST_F(TekoalyTest, ThinkingLeavesLiveStateSoundCursorAndRandUntouched) {
    valmistele_kipea_tila();
    kylva_arpa(&peli.arpa, 77);
    ARPA arpa = peli.arpa;
    int odotettu = arvo_luku(&arpa);
    PELI ennen = peli;
    int lokia = w32_log_count(), kohdistin = w32_cursor_counter();
    HAKU *h = new HAKU;
    aloita_haku(h, TASO_VAIKEA);
    EXPECT_TRUE(samat(peli, ennen));
    int viipaleita = 0;
    float paras = -1e9f;
    while (!jatka_hakua(h, 30000)) {
        viipaleita++;
        ASSERT_TRUE(samat(peli, ennen)) << "after slice " << viipaleita;
    }
    EXPECT_TRUE(samat(peli, ennen));
    for (int i = 0; i < h->kokeiltu; i++) paras = fmaxf(paras, h->pisteet[i]);
    EXPECT_GT(viipaleita, 2) << "the search is spread over ticks";
    EXPECT_GT(paras, 500) << "a winning shot was among those tried, so the win's path ran too";
    EXPECT_EQ(fsound_test_play_count(), 0);
    EXPECT_EQ(w32_log_count(), lokia);
    EXPECT_EQ(w32_cursor_counter(), kohdistin);
    EXPECT_EQ(peli.tapahtumat.maara, 0);
    EXPECT_EQ(arvo_luku(&peli.arpa), odotettu);
    delete h;
}

// What may change in one tick of the input step, for the seat on turn: the rules of a person's mouse.
struct Raja {
    const char *nimi;
    int vaihe;  // the phase the seat starts in
    int loppu;  // the phase it must reach
};

const Raja rajat[] = {
    {"shot", LYO, TORMAILY},
    {"charge taken over", VIRITTAA, TORMAILY},
    {"placing a returned puck", JATANAPPI, LYO},
    {"pucks moving", TORMAILY, TORMAILY},
};

// Who plays the seat: the computer (-1) or one of the arena's person-like players.
const int pelaajat[] = {-1, GEOMETRINEN, HUOLELLINEN, HUOLETON, OHJATTU, KESKELLE};

// A person-like player's seat is a person's, its controls the arena's players' instead of the mouse's.
class TekoalyRajat : public TekoalyTest, public ::testing::WithParamInterface<std::tuple<int, Raja, int>> {
protected:
    void SetUp() override {
        TekoalyTest::SetUp();
        hiiri = kytke_ihmiset();
    }
    void TearDown() override {
        irrota_ihmiset(hiiri);
        TekoalyTest::TearDown();
    }
    OHJAIN hiiri;
};

void tarkista_tikki(int s, const PELI &ennen, int *sallittu_siirto) {
    const PALLO *lyoja = &kiekko[9 * s];
    const PALLO *alussa = &ennen.kiekko[9 * s];
    if (!lyoja->pussissa && vuoronvaihe != TORMAILY) {
        if (s < 2) {
            EXPECT_EQ(lyoja->y, alussa->y);
            EXPECT_GE(lyoja->x, 15);
            EXPECT_LE(lyoja->x, 85);
        } else {
            EXPECT_EQ(lyoja->x, alussa->x);
            EXPECT_GE(lyoja->y, -85);
            EXPECT_LE(lyoja->y, -15);
        }
    }
    EXPECT_GE(lyontikulma, tahtays_min[s]);
    EXPECT_LE(lyontikulma, tahtays_max[s]);
    float kasvu = voima - ennen.voima;
    EXPECT_TRUE(voima == 0 || kasvu == 0 || voima == 0.5f || voima == ennen.voima + 0.01f) << voima;
    EXPECT_LE(voima, 0.5f);
    int alku = ennen.vuoronvaihe;
    bool siirtyma_sallittu = alku == vuoronvaihe || (alku == LYO && vuoronvaihe == VIRITTAA) ||
                             (alku == VIRITTAA && vuoronvaihe == TORMAILY) ||
                             (alku == JATANAPPI && vuoronvaihe == LYO);
    EXPECT_TRUE(siirtyma_sallittu) << alku << " to " << vuoronvaihe;
    for (int i = 0; i < kiekkoja; i++) {
        if (i == 9 * s || i == *sallittu_siirto) continue;
        EXPECT_EQ(kiekko[i].x, ennen.kiekko[i].x) << i;
        EXPECT_EQ(kiekko[i].y, ennen.kiekko[i].y) << i;
    }
    if (*sallittu_siirto >= 0 && (kiekko[*sallittu_siirto].x != ennen.kiekko[*sallittu_siirto].x)) {
        const PALLO *p = &kiekko[*sallittu_siirto];
        EXPECT_NEAR(hypotf(p->x - 50, p->y + 50), 10, 1e-3) << "on the circle round the centre";
        EXPECT_EQ(onko_paikka_vapaa(p->x, p->y, p->r, *sallittu_siirto), 1);
    }
}

TEST_P(TekoalyRajat, EveryTickStaysWithinAPersonsLimits) {
    int s = std::get<0>(GetParam());
    const Raja &r = std::get<1>(GetParam());
    int pelaaja = std::get<2>(GetParam());
    uusi_peli(4);
    hiirentila = 0;
    // Shots in which nothing moves pass the turn round to the seat, its striker on its start spot.
    while (vuoro != s) {
        vuoronvaihe = TORMAILY;
        for (int i = 0; i < kiekkoja; i++) kiekko[i].liike.i = kiekko[i].liike.j = 0;
        pelilogiikka();
    }
    int jatettava_nyt = -1;
    if (r.vaihe == JATANAPPI) {
        // A puck of the seat before came back out of pocket 1.
        int i = 9 * ((s + 3) % 4) + 4;
        kiekko[i].x = 12;
        kiekko[i].y = -88;
        jatettava = i;
        jattokulma = 0;
        jatettava_nyt = i;
    }
    if (r.vaihe == TORMAILY) kiekko[9 * s].liike.i = 0.3f;
    vuoronvaihe = r.vaihe;
    voima = r.vaihe == VIRITTAA ? 0.2f : 0;
    tietokone[s] = pelaaja < 0;
    for (int p = 0; p < 4; p++) aseta_ihminen(p, p == s ? pelaaja : -1, 4321);
    int tikkeja = 0;
    bool saavutti = false;
    while (tikkeja++ < 3000) {
        PELI ennen = peli;
        syote();
        tarkista_tikki(s, ennen, &jatettava_nyt);
        if (HasFailure()) return;
        if (vuoronvaihe == r.loppu && r.loppu != r.vaihe) {
            saavutti = true;
            break;
        }
        if (r.vaihe == TORMAILY) {
            // The pucks' motion is the logic step's; the computer leaves them alone.
            saavutti = tikkeja == 50;
            if (saavutti) break;
            continue;
        }
        pelilogiikka();
    }
    EXPECT_TRUE(saavutti) << "after " << tikkeja << " ticks, phase " << vuoronvaihe;
}

INSTANTIATE_TEST_SUITE_P(PaikatJaVaiheet, TekoalyRajat,
                         ::testing::Combine(::testing::Range(0, 4), ::testing::ValuesIn(rajat),
                                            ::testing::ValuesIn(pelaajat)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Raja, int>> &i) {
                             int pelaaja = std::get<2>(i.param);
                             std::string nimi = "seat" + std::to_string(std::get<0>(i.param)) + "_" +
                                                std::get<1>(i.param).nimi + "_" +
                                                (pelaaja < 0 ? "computer" : ihmisten_nimet[pelaaja]);
                             for (char &c : nimi)
                                 if (!isalnum((unsigned char)c)) c = '_';
                             return nimi;
                         });

// Of shots scored within a point of one another the one nearest the striker's spot and aim is played;
// the second and third best are the best of the next ranks down, and a rank that is not there gives the last.
TEST_F(TekoalyTest, NearlyEqualShotsGoToTheNearestAndLesserRanksToTheNextBest) {
    HAKU *h = new HAKU;
    memset(h, 0, sizeof *h);
    h->paikka_alussa = 50;
    h->kulma_alussa = 180;
    const struct {
        float paikka, kulma, pisteet;
    } tried[] = {
        {80, 220, 14.0f},  // the best, far off
        {52, 182, 13.5f},  // nearly as good and near: played
        {20, 150, 13.2f},  // nearly as good, far
        {50, 181, 11.0f},  // the next rank, nearest
        {70, 200, 11.8f},  // its best
        {30, 160, 4.0f},   // the third rank alone
    };
    for (const auto &t : tried) {
        SUUNNITELMA *s = &h->ehdokas[h->kokeiltu];
        s->paikka = t.paikka;
        s->kulma = t.kulma;
        s->lataus = 20;
        h->pisteet[h->kokeiltu++] = t.pisteet;
    }
    const struct {
        int sija;
        float paikka;
    } odotetut[] = {{0, 52}, {1, 50}, {2, 30}, {3, 30}};
    for (const auto &o : odotetut) EXPECT_EQ(valitse_lyonti(h, o.sija).paikka, o.paikka) << "rank " << o.sija;
    delete h;
}

// The arena's hands over a few thousand shots: the aim's error normal with its standard deviation (about
// 4.6 % of draws beyond two of them), the charge off uniformly by up to its ticks, the striker off uniformly
// within its reach; and as played, the aim re-aimed from where the striker came to stand, off by that error
// in whole mouse pixels.
TEST_F(TekoalyTest, AHandsErrorsHaveTheirStatedSpread) {
    struct Kasi {
        const char *nimi;
        const KASI *kasi;
        float kulma, paikka;
        int lataus;
    };
    const Kasi kadet[] = {{"careful", &huolellinen_kasi, 0.25f, 0.3f, 1},
                          {"casual", &huoleton_kasi, 0.6f, 0.3f, 2}};
    const int VETOJA = 4000, PELATTUJA = 1000, LATAUS = 20;
    const float PAIKKA = 50, KULMA = 180;
    for (const Kasi &k : kadet) {
        SCOPED_TRACE(k.nimi);
        uusi_peli(2);
        unsigned int tila = 2024;
        double summa = 0, nelio = 0, paikat = 0, pelattu_nelio = 0;
        int kaukana = 0, latauksia[5] = {0, 0, 0, 0, 0};
        float pienin = 1e9f, suurin = -1e9f;
        for (int n = 0; n < VETOJA; n++) {
            SUUNNITELMA s = {PAIKKA, KULMA, LATAUS, 0, 0, 0, 0};
            kasittele(&s, k.kasi, &tila);
            summa += s.kulman_virhe;
            nelio += s.kulman_virhe * s.kulman_virhe;
            kaukana += fabsf(s.kulman_virhe) > 2 * k.kulma;
            ASSERT_LE(abs(s.lataus - LATAUS), k.lataus);
            latauksia[s.lataus - LATAUS + 2]++;
            pienin = fminf(pienin, s.paikka - PAIKKA);
            suurin = fmaxf(suurin, s.paikka - PAIKKA);
            paikat += s.paikka - PAIKKA;
            if (n >= PELATTUJA) continue;
            kiekko[0].x = 36.9f;
            lyontikulma = KULMA;
            TOTEUTUS t = {0, 0, 0};
            for (int tikki = 0; tikki < 200 && t.vaihe < LATAA; tikki++) {
                OHJAUS o = toteuta(&t, &s);
                ohjaa(&o);
            }
            ASSERT_EQ(t.vaihe, LATAA);
            float pikseleita = (lyontikulma - KULMA) * 10;
            ASSERT_NEAR(pikseleita, roundf(pikseleita), 0.01f) << "whole pixels of aim";
            float virhe = lyontikulma - kulma_kohti(kiekko[0].x, kiekko[0].y, s.kohde_x, s.kohde_y);
            ASSERT_NEAR(virhe, s.kulman_virhe, 0.051f);
            pelattu_nelio += virhe * virhe;
        }
        double keski = summa / VETOJA;
        EXPECT_NEAR(keski, 0, 3 * k.kulma / sqrt(VETOJA));
        EXPECT_NEAR(sqrt(nelio / VETOJA - keski * keski), k.kulma, 0.05 * k.kulma);
        EXPECT_NEAR(kaukana / (double)VETOJA, 0.0455, 0.01);
        for (int d = -k.lataus; d <= k.lataus; d++)
            EXPECT_NEAR(latauksia[d + 2] / (double)VETOJA, 1.0 / (2 * k.lataus + 1), 0.03) << d;
        EXPECT_GE(pienin, -k.paikka);
        EXPECT_LE(suurin, k.paikka);
        EXPECT_LT(pienin, -0.95f * k.paikka);
        EXPECT_GT(suurin, 0.95f * k.paikka);
        EXPECT_NEAR(paikat / VETOJA, 0, 0.02);
        EXPECT_NEAR(sqrt(pelattu_nelio / PELATTUJA), k.kulma, 0.08 * k.kulma) << "as played";
    }
}

// Seats 1 to 3 are the computer's, seat 0 a person's: with the mouse off nothing moves for seat 0, and
// with it on only the mouse does.
TEST_F(TekoalyTest, NeverActsForAPersonsSeat) {
    uusi_peli(4);
    tietokone[1] = tietokone[2] = tietokone[3] = 1;
    hiirentila = 0;
    tikki();
    PELI ennen = peli;
    for (int i = 0; i < 300; i++) tikki();
    EXPECT_TRUE(samat(peli, ennen));
    hiirentila = 1;
    siirra_hiirta(-30, 0);
    tikki();
    EXPECT_FLOAT_EQ(lyontikulma, 183);
    EXPECT_EQ(vuoronvaihe, LYO);
}

// While the computer plays a seat a person's mouse moves nothing, and the cursor still goes back to the
// centre, so nothing piles up for when the seat is handed back.
TEST_F(TekoalyTest, TheMouseDoesNotActForAComputerSeat) {
    uusi_peli(2);
    tietokone[0] = 1;
    siirra_hiirta(-200, 50);
    napit(1, 1);
    tikki();
    EXPECT_EQ(lyontikulma, 180);
    EXPECT_EQ(kiekko[0].x, 36.9f);
    EXPECT_EQ(vuoronvaihe, LYO);
    EXPECT_TRUE(kursori_keskella());
}

// The seat changes hands at every stage of its shot; whoever holds it then goes on from where it is.
TEST_F(TekoalyTest, ASeatChangesHandsSafelyMidShot) {
    struct Vaihto {
        const char *milloin;
        bool (*nyt)(void);
    };
    const Vaihto vaihdot[] = {
        {"thinking", [] { return true; }},
        {"sliding or aiming", [] { return kiekko[0].x != 36.9f || lyontikulma != 180; }},
        {"charging", [] { return vuoronvaihe == VIRITTAA; }},
    };
    for (const Vaihto &v : vaihdot) {
        SCOPED_TRACE(v.milloin);
        uusi_peli(2);
        tietokone[0] = 1;
        int tikkeja = 0;
        while (!v.nyt() && tikkeja++ < 2000) tikki();
        ASSERT_TRUE(v.nyt());
        tietokone[0] = 0;
        // The person holds no button: a charge is released at once, otherwise the aim follows the mouse.
        siirra_hiirta(-10, 0);
        int vaihe = vuoronvaihe;
        float kulma = lyontikulma;
        tikki();
        if (vaihe == VIRITTAA) {
            // Released: the pucks move, or with the power still 0 the shot ended at once and passed the turn.
            EXPECT_EQ(voima, 0);
            EXPECT_TRUE(vuoronvaihe == TORMAILY || vuoro == 1);
            continue;
        } else {
            EXPECT_EQ(vuoronvaihe, LYO);
            EXPECT_FLOAT_EQ(lyontikulma, fminf(kulma + 1, 270));
        }
        // Handed back to the computer, the seat's shot is played to its end.
        tietokone[0] = 1;
        for (tikkeja = 0; vuoro == 0 && vuoronvaihe != TORMAILY && tikkeja < 2000; tikkeja++) tikki();
        EXPECT_TRUE(vuoronvaihe == TORMAILY || vuoro != 0);
    }
}

TEST_F(TekoalyTest, PlayersMenuSetsSeatsAndStrengthWithTheirMarks) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszMenuName = "VALIKKO";
    wc.lpszClassName = "OpenGL";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND ikkuna = CreateWindowExA(0, "OpenGL", "QUINDO", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, NULL, NULL,
                                  wc.hInstance, NULL);
    ASSERT_NE(ikkuna, nullptr);
    HMENU valikko = GetMenu(ikkuna);
    auto merkki = [valikko](UINT id) {
        DWORD ennen = CheckMenuItem(valikko, id, MF_BYCOMMAND | MF_UNCHECKED);
        CheckMenuItem(valikko, id, MF_BYCOMMAND | ennen);
        return ennen;
    };
    WndProc(ikkuna, WM_COMMAND, IDM_COMPUTER_SEAT_2, 0);
    WndProc(ikkuna, WM_COMMAND, IDM_COMPUTER_SEAT_4, 0);
    EXPECT_EQ(tietokone[0] + 2 * tietokone[1] + 4 * tietokone[2] + 8 * tietokone[3], 10);
    EXPECT_EQ(merkki(IDM_COMPUTER_SEAT_1), (DWORD)MF_UNCHECKED);
    EXPECT_EQ(merkki(IDM_COMPUTER_SEAT_2), (DWORD)MF_CHECKED);
    EXPECT_EQ(merkki(IDM_COMPUTER_SEAT_4), (DWORD)MF_CHECKED);
    WndProc(ikkuna, WM_COMMAND, IDM_COMPUTER_SEAT_2, 0);
    EXPECT_EQ(tietokone[1], 0);
    EXPECT_EQ(merkki(IDM_COMPUTER_SEAT_2), (DWORD)MF_UNCHECKED);
    const struct {
        UINT id;
        int taso;
    } tasot[] = {{IDM_HARD, TASO_VAIKEA}, {IDM_EASY, TASO_HELPPO}, {IDM_MEDIUM, TASO_KESKI}};
    for (const auto &t : tasot) {
        WndProc(ikkuna, WM_COMMAND, t.id, 0);
        for (int s = 0; s < 4; s++) EXPECT_EQ(koneen_taso[s], t.taso);
        for (UINT id = IDM_EASY; id <= IDM_HARD; id++)
            EXPECT_EQ(merkki(id), id == t.id ? (DWORD)MF_CHECKED : (DWORD)MF_UNCHECKED) << id;
    }
    EXPECT_EQ(pelaajia, 3) << "no new game";
    DestroyWindow(ikkuna);
}

}  // namespace

// The program's own game over many seeds: four seats, seats 2 and 3 the computer's at Easy, seat 1 a
// person who passes with a weak quick shot (held from one tick to six). Every computer turn must end in a
// shot, and the turn must come round to seat 4.
TEST_F(TekoalyTest, EasyComputerSeatsAlwaysShootAfterAWeakShot) {
    const int TURN_TICKS = 3000;  // thinking, sliding, aiming and charging take well under two hundred
    for (unsigned siemen = 1; siemen <= 120; siemen++) {
        int lataus = 1 + (int)(siemen % 6);
        SCOPED_TRACE("seed " + std::to_string(siemen) + ", charged " + std::to_string(lataus) + " ticks");
        kylva_arpa(&peli.arpa, siemen);
        koneen_siemen = siemen * 2654435761u | 1u;
        uusi_peli(4);
        unohda_koneen_lyonti();
        for (int s = 0; s < 4; s++) {
            tietokone[s] = s == 1 || s == 2;
            koneen_taso[s] = TASO_HELPPO;
        }
        napit(0, 1);
        tikit(lataus);
        napit(0, 0);
        int tikkeja = 0, odottanut = 0, vuorossa = vuoro, vaihe = vuoronvaihe;
        while (vuoro != 3 && tikkeja++ < 40000) {
            tikki();
            if (vuoro != vuorossa || (vaihe == TORMAILY) != (vuoronvaihe == TORMAILY)) odottanut = 0;
            vuorossa = vuoro;
            vaihe = vuoronvaihe;
            ASSERT_LT(++odottanut, TURN_TICKS) << "seat " << vuoro + 1 << " stuck in phase " << vuoronvaihe;
        }
        EXPECT_EQ(vuoro, 3) << "the turn never came round";
        EXPECT_GE(soittoja(aani4), 3) << "seat 1 and both computer seats shot";
    }
}
