// The tick is silent by construction: it reports its sounds and the winner's cursor into the game record,
// in order, and only the live loop's toteuta_tapahtumat plays and shows them.
#include "peli_testi.h"

namespace {

TEST_F(PeliTesti, TheTickReportsInOrderAndTheLiveLoopCarriesOut) {
    tyhjenna_lauta();
    aseta_kiekko(1, 2.0f, -50, -0.2f, 0);      // into the x = 0 cushion
    aseta_kiekko(2, 14.0f, -14, -0.2f, 0.2f);  // into pocket 0
    vuoronvaihe = TORMAILY;
    pelilogiikka();
    EXPECT_EQ(fsound_test_play_count(), 0);
    ASSERT_EQ(peli.tapahtumat.maara, 2);
    EXPECT_EQ(peli.tapahtumat.laji[0], REUNAN_AANI);
    EXPECT_EQ(peli.tapahtumat.laji[1], PUSSIN_AANI);
    toteuta_tapahtumat();
    EXPECT_EQ(peli.tapahtumat.maara, 0);
    ASSERT_EQ(fsound_test_play_count(), 2);
    EXPECT_EQ(fsound_test_play(0), aani1);
    EXPECT_EQ(fsound_test_play(1), aani3);
}

// A win found on a copy of the game, as the computer finds one while it tries shots, leaves the live game
// with its mouse and cursor; the same win in the live game gives the cursor back after the tick.
TEST_F(PeliTesti, AWinOnACopyIsHeardAndSeenByNobody) {
    ShowCursor(FALSE);
    int piilossa = w32_cursor_counter();
    pussissa[1] = 8;
    PELI elava = peli;
    pelilogiikka();
    EXPECT_EQ(vuoronvaihe, VOITTAJA);
    EXPECT_EQ(hiirentila, 0);
    peli = elava;
    EXPECT_EQ(hiirentila, 1);
    EXPECT_EQ(fsound_test_play_count(), 0);
    EXPECT_EQ(w32_cursor_counter(), piilossa);
    pelilogiikka();
    EXPECT_EQ(w32_cursor_counter(), piilossa);
    toteuta_tapahtumat();
    EXPECT_EQ(w32_cursor_counter(), piilossa + 1);
    EXPECT_EQ(soittoja(aani5), 1);
}

}  // namespace
