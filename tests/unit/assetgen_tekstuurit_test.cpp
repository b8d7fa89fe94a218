// The generated textures: the format the loader takes, the banner's used half, the badges' alpha and
// orientation, the hint atlas's layout with the font's glyphs, and seat colours that can be told apart.
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen_testi.h"
#include "peli/kirjasin.h"

namespace fs = std::filesystem;

namespace {

struct Kuva {
    int leveys = 0, korkeus = 0, tyyppi = 0, syvyys = 0, kartta = 0;
    std::vector<unsigned char> data;  // as in the file: rows from row 0, B G R (A)
    int tavuja() const { return syvyys / 8; }
    const unsigned char *pikseli(int x, int y) const { return &data[((size_t)y * leveys + x) * tavuja()]; }
    int alfa(int x, int y) const { return tavuja() == 4 ? pikseli(x, y)[3] : 255; }
    int punainen(int x, int y) const { return pikseli(x, y)[2]; }
    int vihrea(int x, int y) const { return pikseli(x, y)[1]; }
    int sininen(int x, int y) const { return pikseli(x, y)[0]; }
};

class TekstuuritTest : public AineistoTesti {
protected:
    static Kuva lue(const char *nimi) {
        Kuva k;
        FILE *f = avaa("textures", nimi);
        if (!f) return k;
        unsigned char o[18];
        EXPECT_EQ(fread(o, 1, 18, f), 18u);
        k.kartta = o[1];
        k.tyyppi = o[2];
        k.leveys = o[12] | o[13] << 8;
        k.korkeus = o[14] | o[15] << 8;
        k.syvyys = o[16];
        k.data.resize((size_t)k.leveys * k.korkeus * (k.syvyys / 8));
        EXPECT_EQ(fread(k.data.data(), 1, k.data.size(), f), k.data.size()) << nimi;
        fclose(f);
        return k;
    }
};

struct Odotus {
    const char *nimi;
    int syvyys;
};

const Odotus TEKSTUURIT[] = {
    {"vari1.tga", 24},        {"vari2.tga", 24},  {"vari3.tga", 24},  {"vari4.tga", 24},  {"vari5.tga", 24},
    {"sein\xC3\xA4.tga", 24}, {"lattia.tga", 24}, {"napit.tga", 32},  {"vaneri.tga", 24}, {"reuna.tga", 24},
    {"keppi.tga", 24},        {"won.tga", 32},    {"ohjeet.tga", 32},
};

int kelpaava_koko(int x) {
    return x == 64 || x == 128 || x == 256 || x == 512;
}

TEST_F(TekstuuritTest, EveryTextureIsAnUncompressedTrueColourImageOfASizeTheLoaderTakes) {
    for (const Odotus &o : TEKSTUURIT) {
        Kuva k = lue(o.nimi);
        EXPECT_EQ(k.kartta, 0) << o.nimi;
        EXPECT_EQ(k.tyyppi, 2) << o.nimi;
        EXPECT_TRUE(kelpaava_koko(k.leveys)) << o.nimi << " " << k.leveys;
        EXPECT_TRUE(kelpaava_koko(k.korkeus)) << o.nimi << " " << k.korkeus;
        EXPECT_EQ(k.syvyys, o.syvyys) << o.nimi;
        EXPECT_EQ(fs::file_size(kansio / "textures" / o.nimi), 18 + k.data.size()) << o.nimi;
    }
    EXPECT_EQ(lue("vaneri.tga").leveys, 512);
}

TEST_F(TekstuuritTest, TheBannerIsLetteredOnlyInTheHalfTheGameShows) {
    Kuva k = lue("won.tga");
    ASSERT_EQ(k.korkeus, 512);
    long peittavia = 0, vaarassa_puoliskossa = 0;
    for (int y = 0; y < k.korkeus; y++)
        for (int x = 0; x < k.leveys; x++) {
            double t = (y + 0.5) / k.korkeus;
            // Rows 0 and 255 stay clear as well, so filtering does not pull in the other half.
            if ((t >= 0.5 || y == 0 || y == 255) && k.alfa(x, y) > 0) vaarassa_puoliskossa++;
            if (k.alfa(x, y) >= 128) peittavia++;
        }
    EXPECT_EQ(vaarassa_puoliskossa, 0);
    EXPECT_GT(peittavia, 512L * 256 / 10);
    // Transparent at the image's edges too, where linear filtering wraps round.
    for (int y = 0; y < 256; y++) EXPECT_EQ(k.alfa(0, y) + k.alfa(511, y), 0) << y;
}

// White runs down one column of pixels, as (first row, length).
std::vector<std::pair<int, int>> valkoiset_jaksot(const Kuva &k, int x, int y0, int y1) {
    std::vector<std::pair<int, int>> jaksot;
    int alku = -1;
    for (int y = y0; y <= y1; y++) {
        int valkoinen = y < y1 && k.alfa(x, y) > 200 && k.punainen(x, y) > 200 && k.sininen(x, y) > 200;
        if (valkoinen && alku < 0) alku = y;
        if (!valkoinen && alku >= 0) {
            jaksot.push_back({alku, y - alku});
            alku = -1;
        }
    }
    return jaksot;
}

TEST_F(TekstuuritTest, TheBannerReadsUprightWithTGrowingDownTheScreen) {
    // The last letter is "!": its bar comes first in t (top of the screen), its dot last.
    Kuva k = lue("won.tga");
    int oikein = -1;
    for (int x = k.leveys - 1; x >= 0 && oikein < 0; x--)
        if (!valkoiset_jaksot(k, x, 0, 256).empty()) oikein = x;
    ASSERT_GT(oikein, 256);
    auto jaksot = valkoiset_jaksot(k, oikein - 4, 0, 256);
    ASSERT_EQ(jaksot.size(), 2u);
    EXPECT_LT(jaksot[0].first, jaksot[1].first);
    EXPECT_GT(jaksot[0].second, 3 * jaksot[1].second);
}

TEST_F(TekstuuritTest, EachBadgeIsAnOpaqueDiscWithTransparentCellCorners) {
    Kuva k = lue("napit.tga");
    ASSERT_EQ(k.leveys, 256);
    ASSERT_EQ(k.korkeus, 256);
    for (int istuin = 0; istuin < 4; istuin++) {
        int x0 = (istuin % 2) * 128, y0 = (istuin / 2) * 128;
        EXPECT_EQ(k.alfa(x0 + 64, y0 + 64), 255) << istuin;
        EXPECT_EQ(k.alfa(x0 + 64, y0 + 12), 255) << istuin;
        for (int kulma = 0; kulma < 4; kulma++) {
            int x = x0 + (kulma % 2) * 127, y = y0 + (kulma / 2) * 127;
            EXPECT_EQ(k.alfa(x, y), 0) << istuin << " corner " << kulma;
            // The turn marker outline takes its colour from here: white keeps it white.
            EXPECT_GT(k.punainen(x, y) + k.vihrea(x, y) + k.sininen(x, y), 3 * 240) << istuin;
        }
        EXPECT_EQ(k.alfa(x0 + 64 + 60, y0 + 64), 0) << istuin;
    }
}

TEST_F(TekstuuritTest, TheBadgeDigitsReadUprightWithTGrowingDownTheScreen) {
    // Seat 0's "1" has its wide foot at the bottom of the screen: the later rows of its cell.
    Kuva k = lue("napit.tga");
    int ensimmainen = -1, viimeinen = -1, leveimman_rivi = -1, leveys = 0;
    for (int y = 0; y < 128; y++) {
        int rivilla = 0;
        for (int x = 0; x < 128; x++)
            if (k.punainen(x, y) > 220 && k.vihrea(x, y) > 220 && k.sininen(x, y) > 220 &&
                k.alfa(x, y) == 255)
                rivilla++;
        if (rivilla > 0 && (y > 20 && y < 108)) {
            if (ensimmainen < 0) ensimmainen = y;
            viimeinen = y;
        }
        if (rivilla > leveys && y > 20 && y < 108) {
            leveys = rivilla;
            leveimman_rivi = y;
        }
    }
    ASSERT_GE(ensimmainen, 0);
    EXPECT_GT(leveimman_rivi, (ensimmainen + viimeinen) / 2);
}

// The hint atlas as the game draws it: bands of 32 rows, t growing down the screen, each hint
// centred across the 512 columns; the filled and the empty pip at the start of the fourth band and the
// pause hint in the fifth.
TEST_F(TekstuuritTest, TheHintAtlasHoldsOneCentredHintPerBandThenThePips) {
    Kuva k = lue("ohjeet.tga");
    ASSERT_EQ(k.leveys, 512);
    ASSERT_EQ(k.korkeus, 256);
    const int kaistat[4] = {0, 1, 2, 4};
    int leveydet[4];
    for (int i = 0; i < 4; i++) {
        int b = kaistat[i];
        SCOPED_TRACE(b);
        int vasen = 512, oikea = -1, reunalla = 0;
        for (int y = 32 * b; y < 32 * b + 32; y++)
            for (int x = 0; x < 512; x++) {
                // Clear round the band's edges, so that filtering takes nothing from the next one.
                if ((y == 32 * b || y == 32 * b + 31 || x == 0 || x == 511) && k.alfa(x, y) > 0) reunalla++;
                if (k.alfa(x, y) < 128) continue;
                vasen = std::min(vasen, x);
                oikea = std::max(oikea, x);
            }
        EXPECT_EQ(reunalla, 0);
        ASSERT_GE(oikea, 0);
        EXPECT_NEAR((vasen + oikea) / 2.0, 255.5, 2);
        leveydet[i] = oikea - vasen + 1;
    }
    // "Press Space to play" is the shortest, the placing hint the longest, the pause hint between the
    // first and the new-game one.
    EXPECT_LT(leveydet[0], leveydet[3]);
    EXPECT_LT(leveydet[3], leveydet[2]);
    EXPECT_LT(leveydet[2], leveydet[1]);

    EXPECT_EQ(k.alfa(8, 104), 255);
    EXPECT_GT(k.punainen(8, 104) + k.vihrea(8, 104) + k.sininen(8, 104), 3 * 240);
    EXPECT_GT(k.alfa(24, 104), 50);
    EXPECT_LT(k.alfa(24, 104), 200);
    EXPECT_LT(k.punainen(24, 104), 60);
    int pippien_ulkopuolella = 0;
    for (int y = 96; y < 128; y++)
        for (int x = 0; x < 512; x++) {
            int pipissa = y > 96 && y < 111 && x % 16 != 0 && x % 16 != 15 && x < 32;
            if (!pipissa && k.alfa(x, y) > 0) pippien_ulkopuolella++;
        }
    EXPECT_EQ(pippien_ulkopuolella, 0);
}

// FNV-1a over bytes.
uint64_t tiiviste(const unsigned char *p, size_t n) {
    uint64_t h = 0xcbf29ce484222325u;
    for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 0x100000001b3u;
    return h;
}

// The hints and pips byte for byte as the game has shown them since the glyphs joined them (the pause
// hint with the "d" it used to lack): adding to the font must not move a texel of theirs. A change here is
// meant only with a new picture of the hints, and then these figures change with it.
TEST_F(TekstuuritTest, TheHintBandsStayAsTheyWere) {
    Kuva k = lue("ohjeet.tga");
    ASSERT_EQ(k.data.size(), 512u * 256 * 4);
    const uint64_t kaistat[MERKKIEN_KAISTA] = {0xac14d31c1555fceeu, 0x7c5c000a5e238a58u, 0x84f70486d70c3ac8u,
                                               0x92cbe60a8da0dc1eu, 0x3387bdcf07c1e87fu};
    const size_t kaista = 512u * OHJEKAISTAN_KORKEUS * 4;
    for (int b = 0; b < MERKKIEN_KAISTA; b++)
        EXPECT_EQ(tiiviste(&k.data[b * kaista], kaista), kaistat[b]) << "band " << b;
}

// Every printable character's glyph alone in its cell as the font header lays it out: its white texels
// exactly the font's filled cells, two texels each, from the cell's glyph origin; the space and the cell
// after '~' empty; every cell clear along its right column and its top and bottom rows, so that no glyph
// reaches into another.
TEST_F(TekstuuritTest, EveryPrintableCharacterHasItsGlyphInItsCell) {
    Kuva k = lue("ohjeet.tga");
    ASSERT_EQ(k.leveys, OHJEATLAKSEN_LEVEYS);
    ASSERT_EQ(k.korkeus, OHJEATLAKSEN_KORKEUS);
    for (int c = ' '; c <= '~'; c++) {
        SCOPED_TRACE(std::string(1, (char)c));
        const KIRJAIN *m = kirjain((unsigned char)c);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->merkki, c) << "the font is out of code order";
        int x0, y0, alku, loppu;
        merkin_solu(m, &x0, &y0);
        kirjaimen_sarakkeet(m, &alku, &loppu);
        int valkoisia = 0, vaaria = 0, reunalla = 0;
        for (int y = y0; y < y0 + OHJEKAISTAN_KORKEUS; y++)
            for (int x = x0; x < x0 + MERKKISOLUN_LEVEYS; x++) {
                int rx = (x - x0 - MERKIN_VASEN) / MERKIN_SOLU + alku,
                    ry = (y - y0 - MERKIN_YLA) / MERKIN_SOLU;
                int taytetty = x - x0 >= MERKIN_VASEN && y - y0 >= MERKIN_YLA && rx < MERKIN_LEVEYS &&
                               ry < MERKIN_KORKEUS + MERKIN_ALAOSA && m->rivit[ry] && m->rivit[ry][rx] == '#';
                int valkoinen = k.alfa(x, y) == 255 && k.punainen(x, y) > 240 && k.sininen(x, y) > 240;
                valkoisia += valkoinen;
                vaaria += valkoinen != taytetty;
                if ((x == x0 + MERKKISOLUN_LEVEYS - 1 || y == y0 || y == y0 + OHJEKAISTAN_KORKEUS - 1) &&
                    k.alfa(x, y) > 0)
                    reunalla++;
            }
        EXPECT_EQ(vaaria, 0);
        EXPECT_EQ(reunalla, 0);
        EXPECT_EQ(valkoisia > 0, c != ' ');
    }
    int tyhjassa = 0;
    for (int y = 256 - OHJEKAISTAN_KORKEUS; y < 256; y++)
        for (int x = 512 - MERKKISOLUN_LEVEYS; x < 512; x++) tyhjassa += k.alfa(x, y) > 0;
    EXPECT_EQ(tyhjassa, 0);
}

TEST_F(TekstuuritTest, TheHintsReadUprightWithTGrowingDownTheScreen) {
    // The first letter is "P": four cells filled across its top row, its stem alone at the bottom.
    Kuva k = lue("ohjeet.tga");
    int vasen = -1;
    for (int x = 0; x < 512 && vasen < 0; x++)
        for (int y = 0; y < 32; y++)
            if (k.alfa(x, y) == 255 && k.punainen(x, y) > 200) vasen = x;
    ASSERT_GE(vasen, 0);
    std::vector<int> rivit;
    for (int y = 0; y < 32; y++) {
        int n = 0;
        for (int x = vasen; x < vasen + 10; x++)
            if (k.alfa(x, y) == 255 && k.punainen(x, y) > 200) n++;
        if (n > 0) rivit.push_back(n);
    }
    ASSERT_GE(rivit.size(), 10u);
    EXPECT_GT(rivit.front(), 3 * rivit.back());
}

struct Keskiarvo {
    double r, g, b;
};

Keskiarvo kannen_vari(const Kuva &k) {
    Keskiarvo c = {0, 0, 0};
    int n = 0;
    for (int y = 0; y < k.korkeus; y++)
        for (int x = 0; x < k.leveys; x++) {
            double dx = x - k.leveys / 2.0, dy = y - k.korkeus / 2.0;
            if (dx * dx + dy * dy > (0.45 * k.leveys) * (0.45 * k.leveys)) continue;
            c.r += k.punainen(x, y) / 255.0;
            c.g += k.vihrea(x, y) / 255.0;
            c.b += k.sininen(x, y) / 255.0;
            n++;
        }
    c.r /= n;
    c.g /= n;
    c.b /= n;
    return c;
}

TEST_F(TekstuuritTest, TheSeatColoursAreRedBlueYellowAndACharcoalThatStillShows) {
    Keskiarvo c[4];
    const char *nimet[4] = {"vari1.tga", "vari2.tga", "vari3.tga", "vari4.tga"};
    for (int i = 0; i < 4; i++) c[i] = kannen_vari(lue(nimet[i]));
    EXPECT_GT(c[0].r, 2 * c[0].g);
    EXPECT_GT(c[0].r, 2 * c[0].b);
    EXPECT_GT(c[1].b, 2 * c[1].r);
    EXPECT_GT(c[1].b, 1.5 * c[1].g);
    EXPECT_GT(c[2].r, 2 * c[2].b);
    EXPECT_GT(c[2].g, 2 * c[2].b);
    double harmaa = (c[3].r + c[3].g + c[3].b) / 3;
    EXPECT_GT(harmaa, 0.12);
    EXPECT_LT(harmaa, 0.4);
    for (int i = 0; i < 4; i++)
        for (int j = i + 1; j < 4; j++) {
            double d = fabs(c[i].r - c[j].r) + fabs(c[i].g - c[j].g) + fabs(c[i].b - c[j].b);
            EXPECT_GT(d, 0.4) << i << " " << j;
        }
}

}  // namespace
