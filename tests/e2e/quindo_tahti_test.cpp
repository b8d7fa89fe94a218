// The main loop in a real window on Xvfb on the real tick counter: while nothing happens it sleeps
// between its passes, and the ticks still come 34 to 36 ms apart.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "fsound_testing.h"
#include "ikkuna/ikkuna.h"
#include "peli/peli.h"
#include "win32_testing.h"
#include "xvfb.h"

namespace {

const int TAHTEJA = 60;
const int LAMMITYS = 5;  // the first frames build the GL state and are slower

TEST(TahtiTest, IdleLoopWaitsBetweenPassesAndKeepsThe34MsPace) {
    XVFB_NAYTTO naytto;
    ASSERT_EQ(kaynnista_xvfb(&naytto, 1024, 768), 1);
    const char *ajo = getenv("QUINDO_RUN_DIR");
    ASSERT_NE(ajo, nullptr);
    ASSERT_EQ(chdir(ajo), 0);
    w32_reset();
    w32_set_headless(0);
    w32_record_boxes(1);
    ASSERT_EQ(luo_ikkuna("QUINDO", 800, 600, 0), 1);
    alusta_peli();

    SILMUKKA s;
    aloita_silmukka(&s);
    for (int n = 0; n < LAMMITYS;) n += silmukan_kierros(&s) == KIERROS_TAHTI;
    std::vector<DWORD> alut, loput;
    int kierroksia = 0;
    while ((int)alut.size() <= TAHTEJA) {
        if (silmukan_kierros(&s) == KIERROS_TAHTI) {
            alut.push_back(s.alku_aika);
            loput.push_back(GetTickCount());
        }
        kierroksia++;
    }
    vapauta_resurssit();
    tuhoa_ikkuna();
    fsound_test_shutdown();
    pysayta_xvfb(&naytto);

    // A tick whose own work took longer than 34 ms rightly delays the next one; the wait must not.
    std::vector<DWORD> valit;
    int myohassa = 0;
    for (size_t i = 1; i < alut.size(); i++) {
        DWORD vali = alut[i] - alut[i - 1], tyo = loput[i - 1] - alut[i - 1];
        valit.push_back(vali);
        if (vali > std::max<DWORD>(tyo, 34) + 2) myohassa++;
    }
    std::sort(valit.begin(), valit.end());
    printf("ticks: %d periods %u..%u ms, median %u, %d late beyond their own work; %.1f passes a tick\n",
           TAHTEJA, valit.front(), valit.back(), valit[valit.size() / 2], myohassa,
           (double)kierroksia / TAHTEJA);
    EXPECT_GE(valit.front(), 34u);
    EXPECT_LE(valit[valit.size() / 2], 36u);
    // Only now and then, when the machine is busy with something else.
    EXPECT_LE(myohassa, TAHTEJA / 10);
    // Each empty pass waits about a millisecond; a spinning loop would make hundreds of thousands.
    EXPECT_LE(kierroksia, 60 * TAHTEJA);
}

}  // namespace
