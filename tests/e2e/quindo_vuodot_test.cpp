// The sanitizer build of the real program: one shot, then out through the menu or the close box; it must
// end with 0 and with no leak or undefined behaviour reported.
#include "quindo_ohjelma.h"

namespace {

enum Ulos { VALIKOSTA, SULKURUUDUSTA };

class QuindoVuodotTest : public QuindoOhjelma, public ::testing::WithParamInterface<Ulos> {};

TEST_P(QuindoVuodotTest, OneShotAndOutLeavesNoReport) {
    aseta_hiiri(1);
    ASSERT_TRUE(siirra_hiirta(0, 300)) << "the camera did not tilt";
    lataa_taysi_voima();
    xdo("mouseup 3");
    ASSERT_TRUE(odota_liiketta(20000)) << "the shot did not start";
    ASSERT_TRUE(odota_lepoa(1000, 180000)) << "the pucks never came to rest";
    aseta_hiiri(0);
    if (GetParam() == VALIKOSTA)
        peli_valikko(PELI_EXIT);
    else
        pyyda_sulkemaan();
    EXPECT_EQ(odota_loppua(60000), 0);
    std::string tuloste = ohjelman_tuloste();
    EXPECT_EQ(tuloste.find("ERROR: LeakSanitizer"), std::string::npos) << tuloste;
    EXPECT_EQ(tuloste.find("ERROR: AddressSanitizer"), std::string::npos) << tuloste;
    EXPECT_EQ(tuloste.find("runtime error"), std::string::npos) << tuloste;
}

INSTANTIATE_TEST_SUITE_P(Ulos, QuindoVuodotTest, ::testing::Values(VALIKOSTA, SULKURUUDUSTA),
                         [](const ::testing::TestParamInfo<Ulos> &i) {
                             return std::string(i.param == VALIKOSTA ? "GameExit" : "CloseBox");
                         });

}  // namespace
