// The program's icons for desktops and the PNG writer behind them, read back by ImageMagick.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assetgen.h"
#include "imagemagick.h"
#include "png_kuva.h"
#include "resources.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a scratch folder of its own, made before it and removed with its contents
// after, so the file count in the size test sees only what that test wrote.
class Kuvakkeet : public ::testing::Test {
protected:
    fs::path kansio;

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so a machine without convert
        // fails these tests instead of skipping them.
        ASSERT_FALSE(convert_ohjelma().empty())
            << "ImageMagick's convert is needed (scripts/setup installs it)";
        // mkdtemp fills in the X's in place, so this must be a writable array, and kansio can take
        // its value only after the call.
        char malli[] = "/tmp/quindo-kuvakkeet-XXXXXX";
        ASSERT_NE(mkdtemp(malli), nullptr);
        kansio = malli;
    }
    void TearDown() override { fs::remove_all(kansio); }
};

struct PNG_TAPAUS {
    int alfa, alhaalta_ylos;
};

// Three by two pixels, each different in every channel, so a swapped row or channel shows.
TEST_F(Kuvakkeet, PngFilesHoldThePixelsInTheirRowOrderWithOrWithoutAlpha) {
    // Four bytes a pixel with alpha last: bytes 0 to 11 are the first row in memory, 12 to 23 the
    // second.
    const unsigned char pikselit[] = {255, 0,  10, 20,  0,   255, 30,  40,  5,   6,   255, 60,
                                      70,  80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180};
    const PNG_TAPAUS tapaukset[] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};
    for (const PNG_TAPAUS &t : tapaukset) {
        SCOPED_TRACE(testing::Message() << "alpha " << t.alfa << ", bottom-up " << t.alhaalta_ylos);
        std::string polku = (kansio / "kuva.png").string();
        const PNG_KUVA kuva = {3, 2, pikselit, t.alhaalta_ylos, t.alfa};
        ASSERT_EQ(kirjoita_png(polku.c_str(), &kuva), 1);
        int l, k;
        std::vector<unsigned char> luettu;
        ASSERT_TRUE(lue_imagemagickilla(polku, &l, &k, &luettu));
        ASSERT_EQ(l, 3);
        ASSERT_EQ(k, 2);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 3; x++)
                for (int c = 0; c < 4; c++) {
                    // A bottom-up source has its first row in memory at the foot of the picture.
                    // At x = 2, y = 0 the source row is then 1 and the index (1 * 3 + 2) * 4 = 20,
                    // so 150, 160, 170, 180 is expected at the top right.
                    int lahde_y = t.alhaalta_ylos ? 1 - y : y;
                    // Without alpha the source still has four bytes a pixel, but the fourth is
                    // dropped and the picture reads back opaque: 20 in the first pixel becomes
                    // 255.
                    int odotettu = c == 3 && !t.alfa ? 255 : pikselit[(lahde_y * 3 + x) * 4 + c];
                    EXPECT_EQ(luettu[(y * 3 + x) * 4 + c], odotettu) << x << "," << y << " channel " << c;
                }
    }
}

// Every size the hicolor theme folders name, and nothing else; at 32 the window's own icon 1, above it
// the same artwork drawn at that size (the largest spans several stored deflate blocks).
TEST_F(Kuvakkeet, EverySizeIsTheIconArtworkAndThe32IsTheWindowIcon) {
    const int koot[] = {32, 48, 64, 128, 256};
    ASSERT_EQ(tee_kuvakkeet(kansio.c_str(), "testi"), 1);
    size_t tiedostoja = 0;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(kansio))
        if (e.is_regular_file()) tiedostoja++;
    // The count rules out extra files; the loop below opens each size by its path, which rules out
    // missing ones.
    EXPECT_EQ(tiedostoja, sizeof koot / sizeof koot[0]);
    const ICON_RESOURCE *ikkunan = find_icon_resource(IDI_QUINDO);
    for (int koko : koot) {
        std::string nimi = std::to_string(koko) + "x" + std::to_string(koko);
        SCOPED_TRACE(nimi);
        int l, k;
        std::vector<unsigned char> luettu;
        ASSERT_TRUE(lue_imagemagickilla((kansio / nimi / "apps" / "testi.png").string(), &l, &k, &luettu));
        EXPECT_EQ(l, koko);
        EXPECT_EQ(k, koko);
        std::vector<unsigned char> odotettu((size_t)koko * koko * 4);
        // The 32 case copies 32 * 32 * 4 = 4096 bytes straight from the resource, so it relies on
        // icon 1 being 32 by 32.
        if (koko == 32)
            odotettu.assign(ikkunan->rgba, ikkunan->rgba + odotettu.size());
        else
            draw_icon_artwork(koko, odotettu.data());
        EXPECT_TRUE(luettu == odotettu);
    }
}

TEST_F(Kuvakkeet, AnUnwritableFolderIsReportedAsAFailure) {
    ASSERT_EQ(tee_kuvakkeet(kansio.c_str(), "testi"), 1);
    // The path runs through a regular file, so no folder can be made under it whatever the user's
    // permissions. The first call is there to create that file.
    std::string tiedoston_alla = (kansio / "32x32" / "apps" / "testi.png" / "sisalla").string();
    EXPECT_EQ(tee_kuvakkeet(tiedoston_alla.c_str(), "testi"), 0);
}

}  // namespace
