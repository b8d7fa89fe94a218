// TGA loader checks that come before any GL call: sizes, pixel readers, and every refused file.
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "lataatek.h"
#include "lataatek_tga.h"
#include "latausvirhe.h"
#include "tapausnimi.h"
#include "testiymparisto.h"
#include "win32_testing.h"

#include <GL/gl.h>

// Size check, pixel readers and whole loads are tested in turn, the last two on real temporary
// files. A refused file starts as the default TGAKUVAUS, a 64 by 64 image of type 2 and depth 32.
// One row of hylatyt alters it, tga_tiedosto turns it into bytes, and both loaders must then
// return 0 and leave one message box. texFormat is a global that the readers write, so tests
// preset it to see whether a call touched it.
TEST(TarkistaKoko, AcceptsOnlyThePowersOfTwoFrom64To512) {
    for (int x = -1; x <= 1100; x++) {
        int odotettu = x == 64 || x == 128 || x == 256 || x == 512;
        // The result must be exactly 0 or 1; another nonzero value for an accepted size would
        // fail.
        EXPECT_EQ(tarkista_koko(x), odotettu) << x;
    }
}

static FILE *tiedosto_jossa(const std::string &sisalto) {
    FILE *f = tmpfile();
    fwrite(sisalto.data(), 1, sisalto.size(), f);
    // Without the rewind the reader would start at the end of what was just written.
    rewind(f);
    return f;
}

TEST(PikseliLukijat, SwapRedAndBlueAndSetTheFormat) {
    struct {
        // Depth 16 takes the same path as 8, one byte per pixel, so its two pixels use up two
        // bytes and not four.
        int bitit;
        std::string tiedosto, odotettu;
        unsigned int muoto;
    } rivit[] = {
        {32, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8),
         std::string("\x03\x02\x01\x04\x07\x06\x05\x08", 8), GL_RGBA},
        {24, std::string("\x01\x02\x03\x04\x05\x06", 6), std::string("\x03\x02\x01\x06\x05\x04", 6), GL_RGB},
        {8, std::string("\x01\x02", 2), std::string("\x01\x02", 2), GL_ALPHA},
        {16, std::string("\x09\x0a", 2), std::string("\x09\x0a", 2), GL_ALPHA},
    };
    for (auto &r : rivit) {
        // The extra bytes let ftell expose a reader that takes too much; at end of file it could
        // not move further.
        FILE *f = tiedosto_jossa(r.tiedosto + "tail");
        // Cleared for each row, because the last two expect the same format and a stale value
        // would pass.
        texFormat = 0;
        unsigned char *p = getData(f, 2, r.bitit);
        ASSERT_NE(p, nullptr) << r.bitit;
        EXPECT_EQ(std::string((char *)p, r.odotettu.size()), r.odotettu) << r.bitit;
        EXPECT_EQ(texFormat, r.muoto) << r.bitit;
        EXPECT_EQ(ftell(f), (long)r.odotettu.size()) << "reads exactly the pixels";
        free(p);
        fclose(f);
    }
}

TEST(PikseliLukijat, ShortReadGivesNullAndKeepsTheFormat) {
    // Four pixels need 16, 12 and 4 bytes from these readers, so three bytes are too few even for
    // getGray.
    unsigned char *(*lukijat[])(FILE *, int) = {getRGBA, getRGB, getGray};
    for (auto lue : lukijat) {
        FILE *f = tiedosto_jossa("abc");
        texFormat = 12345;
        EXPECT_EQ(lue(f, 4), nullptr);
        EXPECT_EQ(texFormat, 12345u);
        fclose(f);
    }
}

// Each row is a file the loader refuses; no GL context is current, so none may be needed.
typedef struct {
    const char *nimi;
    void (*muuta)(TGAKUVAUS *k);
    const char *muoto;  // %s is the path; a size message gets width and height first
} HYLATTY;

// Messages are compared whole, so these four texts must keep the loader's exact spelling.
static const char *TYYPPI = "File %s is bad image type.";
static const char *KOKO = "Image size %dX%d in file %s is not suportet.";
static const char *SYVYYS = "File %s has bad color depth.";
static const char *DATA = "File %s has bad image data.";

static const HYLATTY hylatyt[] = {
    {"type 1", [](TGAKUVAUS *k) { k->tyyppi = 1; }, TYYPPI},
    {"type 0", [](TGAKUVAUS *k) { k->tyyppi = 0; }, TYYPPI},
    {"type 9", [](TGAKUVAUS *k) { k->tyyppi = 9; }, TYYPPI},
    {"type 10", [](TGAKUVAUS *k) { k->tyyppi = 10; }, TYYPPI},
    {"type 11", [](TGAKUVAUS *k) { k->tyyppi = 11; }, TYYPPI},
    {"colour map 1", [](TGAKUVAUS *k) { k->varikartta = 1; }, TYYPPI},
    {"type 3 with colour map",
     [](TGAKUVAUS *k) {
         k->tyyppi = 3;
         // The default type is 2; this row shows that a colour map is refused with type 3 as well.
         k->varikartta = 1;
     },
     TYYPPI},
    {"32 by 32", [](TGAKUVAUS *k) { k->leveys = k->korkeus = 32; }, KOKO},
    {"100 by 100", [](TGAKUVAUS *k) { k->leveys = k->korkeus = 100; }, KOKO},
    {"1024 by 1024",
     [](TGAKUVAUS *k) {
         k->leveys = k->korkeus = 1024;
         // One byte per pixel keeps the generated file at 1 MiB instead of 4.
         k->syvyys = 8;
     },
     KOKO},
    {"64 by 100", [](TGAKUVAUS *k) { k->korkeus = 100; }, KOKO},
    {"1024 by 64", [](TGAKUVAUS *k) { k->leveys = 1024; }, KOKO},
    {"0 by 0", [](TGAKUVAUS *k) { k->leveys = k->korkeus = 0; }, KOKO},
    {"size and depth both bad",
     [](TGAKUVAUS *k) {
         // Width 100 and depth 16 are each refused alone; expecting KOKO fixes that size is judged
         // before depth.
         k->leveys = 100;
         k->syvyys = 16;
     },
     KOKO},
    {"depth 16", [](TGAKUVAUS *k) { k->syvyys = 16; }, SYVYYS},
    {"depth 15", [](TGAKUVAUS *k) { k->syvyys = 15; }, SYVYYS},
    {"depth 0", [](TGAKUVAUS *k) { k->syvyys = 0; }, SYVYYS},
    {"depth 33", [](TGAKUVAUS *k) { k->syvyys = 33; }, SYVYYS},
    {"no pixel data", [](TGAKUVAUS *k) { k->pikselitavuja = 0; }, DATA},
    {"one pixel byte short", [](TGAKUVAUS *k) { k->pikselitavuja = 64 * 64 * 4 - 1; }, DATA},
    {"image ID takes the last pixel bytes",
     [](TGAKUVAUS *k) {
         k->tunniste = "abc";
         // With the 3 ID bytes the file is as long as a complete image without an ID, 18 + 16384
         // bytes, so only a loader that skips the ID finds the data short.
         k->pikselitavuja = 64 * 64 * 4 - 3;
     },
     DATA},
};

// TEST_F tests on this fixture get the directory but no row, so they must not call GetParam.
class HylattyTga : public ::testing::TestWithParam<HYLATTY> {
protected:
    std::string kansio, polku;
    void SetUp() override {
        aloita_ilman_nayttoa();
        // A writable array, since mkdtemp replaces the X characters in place.
        char malli[] = "/tmp/quindo_tga_XXXXXX";
        ASSERT_NE(mkdtemp(malli), nullptr);
        kansio = malli;
        polku = kansio + "/kuva.tga";
    }
    void TearDown() override {
        // The file goes first because rmdir removes only an empty directory. Some tests never
        // create it, so a failing remove is ignored.
        remove(polku.c_str());
        rmdir(kansio.c_str());
    }
};

static std::string muotoile(const char *muoto, const TGAKUVAUS *k, const std::string &polku) {
    char viesti[2048];
    // The pointer is compared, not the text, so size rows must use KOKO itself. Width 64 and
    // height 100 give "64X100".
    if (muoto == KOKO) {
        snprintf(viesti, sizeof viesti, KOKO, k->leveys, k->korkeus, polku.c_str());
    } else {
        snprintf(viesti, sizeof viesti, muoto, polku.c_str());
    }
    return viesti;
}

TEST_P(HylattyTga, IsRefusedWithItsMessageAndTheFileClosed) {
    const HYLATTY &r = GetParam();
    TGAKUVAUS k;
    r.muuta(&k);
    ASSERT_TRUE(kirjoita_tga(polku, tga_tiedosto(&k)));
    // Counted after the test file is written and closed. The descriptor that the counting itself
    // opens is in both counts and cancels out.
    int tiedostoja = avoimia_tiedostoja();
    for (int (*lataa)(const char *, int) : {loadTGA, loadTGA_NEAREST}) {
        // Repeated for each loader, as exactly one box is expected after every load.
        aloita_ilman_nayttoa();
        texFormat = 777;
        EXPECT_EQ(lataa(polku.c_str(), 5), 0);
        ASSERT_NO_FATAL_FAILURE(odota_latausvirhe(muotoile(r.muoto, &k, polku)));
        EXPECT_EQ(avoimia_tiedostoja(), tiedostoja);
        EXPECT_EQ(texFormat, 777u) << "no pixel reader succeeded";
    }
}

INSTANTIATE_TEST_SUITE_P(Rivit, HylattyTga, ::testing::ValuesIn(hylatyt),
                         [](const ::testing::TestParamInfo<HYLATTY> &i) {
                             // Test names may hold only letters, digits and underscores, while the
                             // row names contain spaces.
                             return tapauksen_nimi(i.param.nimi);
                         });

TEST_F(HylattyTga, FileShorterThanItsHeaderIsABadImageType) {
    TGAKUVAUS k;
    std::string koko = tga_tiedosto(&k);
    // All lengths are below the 18 byte header. From 3 on the valid type byte is present, yet the
    // file must still be refused.
    for (size_t n : {0, 1, 3, 12, 17}) {
        aloita_ilman_nayttoa();
        ASSERT_TRUE(kirjoita_tga(polku, koko.substr(0, n)));
        EXPECT_EQ(loadTGA(polku.c_str(), 1), 0) << n;
        ASSERT_EQ(w32_box_count(), 1);
        EXPECT_EQ(std::string(w32_box(0)->text), "File " + polku + " is bad image type.") << n;
    }
}

TEST_F(HylattyTga, MissingFileCannotBeOpened) {
    EXPECT_EQ(loadTGA(polku.c_str(), 1), 0);
    ASSERT_EQ(w32_box_count(), 1);
    EXPECT_EQ(std::string(w32_box(0)->text), "Can't open file " + polku + ".");
    EXPECT_STREQ(w32_box(0)->caption, "ERROR");
}

TEST_F(HylattyTga, MessageOfAVeryLongPathIsCutNotOverrun) {
    std::string pitka = "/ei_ole/" + std::string(3000, 'b') + ".tga";
    EXPECT_EQ(loadTGA(pitka.c_str(), 1), 0);
    ASSERT_EQ(w32_box_count(), 1);
    std::string teksti = w32_box(0)->text;
    EXPECT_GT(teksti.size(), 900u);
    EXPECT_LT(teksti.size(), 1024u);
    // The cut falls inside the 3012 character path, so the closing full stop is absent from the
    // expected text.
    EXPECT_EQ(teksti, ("Can't open file " + pitka).substr(0, teksti.size()));
}
