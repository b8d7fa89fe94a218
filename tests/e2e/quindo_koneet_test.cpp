// Computer seats in the real program: seats set to the computer through the Players menu play their
// turns with no mouse input for them, and four computer seats play a game to its winner.
#include "quindo_ohjelma.h"

namespace {

class QuindoKoneetTest : public QuindoOhjelma {
protected:
    // Pixels of the most shown seat colour on the winner's banner below the middle of the view.
    int bannerin_vari(const Kuva &k) {
        const double yksikko = (ikkuna.k / 2) / (20 * tan(22.5 * M_PI / 180));  // at the banner's depth
        int cx = ikkuna.x + ikkuna.l / 2, cy = ikkuna.y + ikkuna.k / 2;
        int varit[4] = {0, 0, 0, 0};
        for (int y = cy; y < cy + (int)(4 * yksikko); y++) {
            for (int x = cx - (int)(4.5 * yksikko); x < cx + (int)(4.5 * yksikko); x++) {
                const unsigned char *p = pikseli(k, x, y);
                varit[0] += p[0] > 150 && p[1] < 80 && p[2] < 80;
                varit[1] += p[2] > 150 && p[0] < 80 && p[1] < 80;
                varit[2] += p[0] > 200 && p[1] > 180 && p[2] < 60;
                varit[3] += p[0] < 20 && p[1] < 20 && p[2] < 20;  // seat 4's banner is drawn black
            }
        }
        int eniten = 0;
        for (int v : varit) eniten = v > eniten ? v : eniten;
        printf("banner colours: %d red, %d blue, %d yellow, %d black\n", varit[0], varit[1], varit[2],
               varit[3]);
        return eniten;
    }

    // Dark pixels in the mark box of each row of the Players menu: four seats, then Easy, Medium and Hard.
    std::vector<int> pelaajien_merkit(void) {
        std::vector<int> merkit = valikon_rivit(84, 7).merkit;
        for (int m : merkit) printf("%d ", m);
        printf("dark pixels in the Players menu's marks\n");
        return merkit;
    }

    // The seat on turn as the badges show it, once the same seat shows twice in a row.
    int vuorossa(void) {
        int a = vuoro_kuvasta(kuva(), 4);
        odota(100);
        return vuoro_kuvasta(kuva(), 4) == a ? a : -1;
    }
};

TEST_F(QuindoKoneetTest, SeatsTwoAndThreeByComputerPlayWithoutTheMouse) {
    peli_valikko(2);  // 4 Players, which takes the mouse
    ASSERT_TRUE(odota_kohdistinta(0));
    pelaajat_valikko(1);
    pelaajat_valikko(2);
    std::vector<int> ennen = pelaajien_merkit();
    ASSERT_EQ(ennen.size(), 7u);
    pelaajat_valikko(4);  // Easy: it seldom keeps the turn, so the turns go round
    std::vector<int> merkit = pelaajien_merkit();
    ASSERT_EQ(merkit.size(), 7u);
    EXPECT_GT(merkit[1], merkit[0] + 10) << "seat 2 checked, seat 1 not";
    EXPECT_GT(merkit[2], merkit[3] + 10) << "seat 3 checked, seat 4 not";
    EXPECT_GT(merkit[4], ennen[4] + 5) << "Easy marked";
    EXPECT_GT(merkit[4], merkit[5] + 5) << "Easy, not Medium";
    ASSERT_TRUE(odota_lepoa(500, 30000));
    ASSERT_EQ(vuorossa(), 0);
    // Seat 1, a person, passes the turn with a weak shot; from then on the test touches nothing.
    xdo("mousedown 3 sleep 0.2 mouseup 3");
    int nahty[4] = {0, 0, 0, 0}, liikkeita = 0;
    double loppu = nyt_ms() + 180000;
    while (nyt_ms() < loppu && !(nahty[1] && nahty[2] && vuorossa() == 3)) {
        int s = vuorossa();
        if (s >= 0) nahty[s] = 1;
        if (s == 1 || s == 2) liikkeita += odota_liiketta(2000);
    }
    EXPECT_TRUE(nahty[1]) << "seat 2 never had its turn";
    EXPECT_TRUE(nahty[2]) << "seat 3 never had its turn";
    EXPECT_EQ(vuorossa(), 3) << "the turn came to seat 4";
    EXPECT_GE(liikkeita, 2) << "pucks moved in the computer seats' turns";
    // Seat 4 is a person's: the game waits for them.
    EXPECT_TRUE(odota_lepoa(3000, 20000));
    EXPECT_EQ(vuorossa(), 3);
    peli_valikko(PELI_EXIT);
    EXPECT_EQ(odota_loppua(), 0);
    EXPECT_GT(kuuluu("keppi.wav"), 0.9);
}

TEST_F(QuindoKoneetTest, FourComputerSeatsPlayAGameToItsWinner) {
    peli_valikko(2);
    ASSERT_TRUE(odota_kohdistinta(0));
    std::vector<int> ennen = pelaajien_merkit();
    ASSERT_EQ(ennen.size(), 7u);
    for (int kohta = 0; kohta < 4; kohta++) pelaajat_valikko(kohta);
    pelaajat_valikko(6);  // Hard: the shortest games
    std::vector<int> merkit = pelaajien_merkit();
    ASSERT_EQ(merkit.size(), 7u);
    for (int rivi = 0; rivi < 4; rivi++)
        EXPECT_GT(merkit[rivi], ennen[rivi] + 10) << "seat " << rivi + 1 << " checked";
    EXPECT_GT(merkit[6], merkit[5] + 5) << "Hard, not Medium";
    double alku = nyt_ms();
    ASSERT_TRUE(odota_kohdistinta(1, 400000)) << "no winner gave the mouse back";
    printf("won after %.0f s\n", (nyt_ms() - alku) / 1000);
    ASSERT_TRUE(odota_lepoa(800, 60000));
    EXPECT_GT(bannerin_vari(kuva()), 3000);
    peli_valikko(PELI_EXIT);
    EXPECT_EQ(odota_loppua(), 0);
    EXPECT_GT(kuuluu("tapu.wav", 44100), 0.9);
}

}  // namespace
