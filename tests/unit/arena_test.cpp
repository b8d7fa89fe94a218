// The arena: one seed gives the same games with any number of processes, and the aim chosen with the
// geometry of the contact point pockets as a careful person's hand plays it (the figure aimed at the
// puck's centre is printed beside it).
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "ihmiset.h"
#include "peli_testi.h"

namespace {

// The arena's lines with the times cut off their ends, as they depend on the machine; and its exit status.
std::string arenan_rivit(const std::string &valinnat, int *tila) {
    const char *ajo = getenv("QUINDO_RUN_DIR");
    std::string komento = std::string(ajo ? ajo : ".") + "/quindo-arena " + valinnat;
    FILE *p = popen(komento.c_str(), "r");
    std::string rivit;
    char rivi[1024];
    while (p && fgets(rivi, sizeof rivi, p)) {
        std::string r = rivi;
        for (const char *aika : {"; worst tick", ", think max"}) r = r.substr(0, r.find(aika));
        rivit += r + "\n";
    }
    *tila = p ? pclose(p) : -1;
    return rivit;
}

TEST(Arena, OneSeedGivesTheSameGamesWithAnyNumberOfProcesses) {
    const std::string peli =
        "--games 6 --seed 11 --max-shots 60 --seats careful,medium --seats geometric,casual,easy";
    int yksi, nelja;
    std::string yhdella = arenan_rivit(peli + " --jobs 1", &yksi),
                neljalla = arenan_rivit(peli + " --jobs 4", &nelja);
    EXPECT_EQ(yksi, 0);
    EXPECT_EQ(nelja, 0);
    EXPECT_NE(yhdella.find("arena: careful beat medium"), std::string::npos) << yhdella;
    EXPECT_NE(yhdella.find("arena: geometric beat casual,easy"), std::string::npos) << yhdella;
    EXPECT_EQ(yhdella, neljalla);
}

// The seat is a person's, played by an arena player instead of the mouse.
class ArenanPelaajat : public PeliTesti {
protected:
    void SetUp() override {
        PeliTesti::SetUp();
        hiiri = kytke_ihmiset();
    }
    void TearDown() override { irrota_ihmiset(hiiri); }
    OHJAIN hiiri;
};

// One seat alone for 200 shots, a new game after each win: its own small pucks pocketed a shot, net of
// those given back for a pocketed striker.
double pusseja_lyonnille(int laji) {
    const int LYONTEJA = 200;
    uusi_peli(1);
    hiirentila = 0;
    aseta_ihminen(0, laji, 99);
    int lyonteja = 0, pusseja = 0, alussa = 0;
    for (long tikkeja = 0; lyonteja < LYONTEJA && tikkeja < 400000; tikkeja++) {
        int vaihe = vuoronvaihe, ennen = pussissa[0];
        tikki();
        if (vaihe != TORMAILY && vuoronvaihe == TORMAILY) alussa = ennen;
        if (vaihe == TORMAILY && vuoronvaihe != TORMAILY) {
            lyonteja++;
            pusseja += pussissa[0] - alussa;
        }
        if (vuoronvaihe == VOITTAJA) alusta_pelitila();
    }
    EXPECT_EQ(lyonteja, LYONTEJA);
    return (double)pusseja / lyonteja;
}

TEST_F(ArenanPelaajat, AimingAtTheContactPointPocketsAQuarterPuckAShot) {
    double kosketuskohtaan = pusseja_lyonnille(OHJATTU), keskelle = pusseja_lyonnille(KESKELLE);
    printf("own pucks a shot, careful hand: aimed at the contact point %.3f, at the puck's centre %.3f\n",
           kosketuskohtaan, keskelle);
    EXPECT_GE(kosketuskohtaan, 0.25);
}

}  // namespace
