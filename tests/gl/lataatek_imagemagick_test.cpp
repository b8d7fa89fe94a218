// TGA files written by ImageMagick from a known picture: the uncompressed kinds load, the others are refused.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "imagemagick.h"
#include "lataatek.h"
#include "testiymparisto.h"
#include "win32_testing.h"

#include "osmesa_context.h"

#include <GL/gl.h>

// Writes a known picture as PAM and PGM, has ImageMagick's convert turn it into TGA files, and
// checks what loadTGA makes of them. The formulas kuvan_tavu and harmaa_tavu tie the steps
// together: kirjoita writes from them, tiedosto_ylhaalta recognises the file's row order by them,
// and the texels read back are compared with them. Run-length and palette files must instead
// return 0 and raise one message box.
#define KOKO 64

// The picture, top row first as image files store it: red across, green down, a pattern in blue,
// alpha half on the right.
static unsigned char kuvan_tavu(int x, int y, int c) {
    switch (c) {
    // At x = 63 this reaches 252, so the ramp never wraps.
    case 0: return (unsigned char)(x * 4);
    case 1: return (unsigned char)(y * 4);
    // At x = y = 63 the product 3969 wraps to 129.
    case 2: return (unsigned char)((x * y) & 255);
    default: return x < KOKO / 2 ? 255 : 128;
    }
}

static unsigned char harmaa_tavu(int x, int y) {
    // Row 0 starts with 0 and row 63 with 315 & 255 = 59, so the two end rows can be told apart.
    return (unsigned char)((x * 3 + y * 5) & 255);
}

static int kirjoita(const std::string &polku, const std::string &otsake, int kanavia, int harmaa) {
    FILE *f = fopen(polku.c_str(), "wb");
    if (!f) return 0;
    fputs(otsake.c_str(), f);
    for (int y = 0; y < KOKO; y++) {
        for (int x = 0; x < KOKO; x++) {
            for (int c = 0; c < kanavia; c++) fputc(harmaa ? harmaa_tavu(x, y) : kuvan_tavu(x, y, c), f);
        }
    }
    // Buffered bytes may reach the disk only at fclose, so its result decides whether the write
    // succeeded.
    return fclose(f) == 0;
}

class ImageMagick : public ::testing::Test {
protected:
    GL_TESTIKONTEKSTI gl = {};
    std::string kansio, convert;

    void SetUp() override {
        aloita_ilman_nayttoa();
        convert = convert_ohjelma();
        ASSERT_FALSE(convert.empty()) << "ImageMagick's convert is needed (scripts/setup installs it)";
        ASSERT_TRUE(luo_testikonteksti(&gl, 16, 16));
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array.
        char malli[] = "/tmp/quindo_im_XXXXXX";
        ASSERT_NE(mkdtemp(malli), nullptr);
        kansio = malli;
        // The sizes in both headers are written out as 64 and must change together with KOKO.
        ASSERT_TRUE(kirjoita(kansio + "/kuva.pam",
                             "P7\nWIDTH 64\nHEIGHT 64\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", 4,
                             0));
        ASSERT_TRUE(kirjoita(kansio + "/harmaa.pgm", "P5\n64 64\n255\n", 1, 1));
    }
    void TearDown() override {
        tuhoa_testikonteksti(&gl);
        std::string komento = "rm -rf '" + kansio + "'";
        EXPECT_EQ(system(komento.c_str()), 0);
    }
    std::string tee(const char *lahde, const char *valinnat, const char *nimi) {
        std::string kohde = kansio + "/" + nimi;
        // The paths are quoted but valinnat is not, so the shell splits it into separate options.
        std::string komento = convert + " '" + kansio + "/" + lahde + "' " + valinnat + " '" + kohde + "'";
        // EXPECT, because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_EQ(system(komento.c_str()), 0) << komento;
        return kohde;
    }
};

typedef struct {
    const char *lahde, *valinnat, *nimi;
    // Bits per pixel; divided by 8 it gives the channel count, and it also selects the GL format
    // expected from the load.
    int syvyys;
    int ylhaalta;  // file row 0 is the picture's top row: 1, its bottom row: 0, either: -1
} HYVA;

static unsigned char tiedoston_tavu(int x, int y, int c, int tavuja) {
    if (tavuja == 1) return harmaa_tavu(x, y);
    // File channels 0, 1, 2 and 3 are picture channels 2, 1, 0 and 3.
    return kuvan_tavu(x, y, c < 3 ? 2 - c : c);  // the file keeps blue first
}

// Which picture row the file stores first, read from the file itself: 1 top, 0 bottom, -1 neither.
static int tiedosto_ylhaalta(const std::string &polku, int tavuja) {
    FILE *f = fopen(polku.c_str(), "rb");
    if (!f) return -1;
    std::vector<unsigned char> t(18 + KOKO * tavuja);
    size_t n = fread(t.data(), 1, t.size(), f);
    fclose(f);
    if (n != t.size()) return -1;
    // The first stored row is compared with the picture's top row, then with its bottom row. A
    // match at y = 0 returns 1, one at y = 63 returns 0.
    for (int y : {0, KOKO - 1}) {
        int sama = 1;
        for (int x = 0; x < KOKO; x++) {
            for (int c = 0; c < tavuja; c++)
                sama &= t[18 + t[0] + x * tavuja + c] == tiedoston_tavu(x, y, c, tavuja);
        }
        if (sama) return y == 0;
    }
    return -1;
}

TEST_F(ImageMagick, UncompressedFilesLoadWithThePicturesPixels) {
    const HYVA rivit[] = {
        // ImageMagick 6 writes its rows top first even where the header claims a bottom-left origin,
        // so for these the order is taken from the file.
        {"kuva.pam", "-compress None", "rgba.tga", 32, -1},
        {"kuva.pam", "-alpha off -compress None", "rgb.tga", 24, -1},
        {"harmaa.pgm", "-compress None", "harmaa.tga", 8, -1},
        {"kuva.pam", "-flip -compress None", "alhaalta.tga", 32, 0},
        {"kuva.pam", "-orient TopLeft -compress None", "ylhaalta.tga", 32, 1},
        {"kuva.pam", "-alpha off -orient TopLeft -compress None", "ylhaalta24.tga", 24, 1},
    };
    // Each file gets an id of its own, so a texture from an earlier row cannot stand in for a load
    // that stored nothing.
    int id = 1;
    for (const HYVA &r : rivit) {
        SCOPED_TRACE(r.nimi);
        std::string polku = tee(r.lahde, r.valinnat, r.nimi);
        int tavuja = r.syvyys / 8;
        int ylhaalta = tiedosto_ylhaalta(polku, tavuja);
        // Rows marked -1 accept either order, but one of the two must match; otherwise the texel
        // check would have no known order to follow.
        ASSERT_NE(ylhaalta, -1) << "the file holds the picture";
        if (r.ylhaalta >= 0) {
            EXPECT_EQ(ylhaalta, r.ylhaalta);
        }
        ASSERT_EQ(loadTGA(polku.c_str(), id), 1) << (w32_box_count() ? w32_box(0)->text : "");
        GLenum muoto = r.syvyys == 32 ? GL_RGBA : r.syvyys == 24 ? GL_RGB : GL_ALPHA;
        EXPECT_EQ(texFormat, muoto);
        std::vector<unsigned char> t((size_t)KOKO * KOKO * tavuja);
        glBindTexture(GL_TEXTURE_2D, (GLuint)id);
        // Keeps the rows tightly packed, as the index below assumes, whatever KOKO * tavuja comes
        // to.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, muoto, GL_UNSIGNED_BYTE, t.data());
        int virheita = 0;
        for (int rivi = 0; rivi < KOKO; rivi++) {
            // Texture row 0 (t = 0) is the file's first row, whichever picture row that is.
            int y = ylhaalta ? rivi : KOKO - 1 - rivi;
            for (int x = 0; x < KOKO; x++) {
                for (int c = 0; c < tavuja; c++) {
                    // Picture order, red first: the load has to have undone the file's blue-first
                    // order.
                    int odotettu = tavuja == 1 ? harmaa_tavu(x, y) : kuvan_tavu(x, y, c);
                    // virheita counts every differing byte, but only the first five are reported
                    // one by one.
                    if (t[((size_t)rivi * KOKO + x) * tavuja + c] != odotettu && virheita++ < 5) {
                        ADD_FAILURE() << "texel " << x << "," << rivi << " channel " << c << ": "
                                      << (int)t[((size_t)rivi * KOKO + x) * tavuja + c] << " != " << odotettu;
                    }
                }
            }
        }
        EXPECT_EQ(virheita, 0);
        id++;
    }
}

TEST_F(ImageMagick, CompressedAndColourMappedFilesAreRefused) {
    const char *rivit[][2] = {
        {"-compress RLE", "rle32.tga"},
        {"-alpha off -compress RLE", "rle24.tga"},
        {"-type Palette", "paletti.tga"},
    };
    for (auto &r : rivit) {
        SCOPED_TRACE(r[1]);
        // Repeated for each row, since exactly one box is expected after each load.
        aloita_ilman_nayttoa();
        std::string polku = tee("kuva.pam", r[0], r[1]);
        EXPECT_EQ(loadTGA(polku.c_str(), 1), 0);
        ASSERT_EQ(w32_box_count(), 1);
        EXPECT_EQ(std::string(w32_box(0)->text), "File " + polku + " is bad image type.");
    }
    aloita_ilman_nayttoa();
    // The grey case stands apart because the loop converts kuva.pam only.
    std::string polku = tee("harmaa.pgm", "-compress RLE", "rle8.tga");
    EXPECT_EQ(loadTGA(polku.c_str(), 1), 0);
    ASSERT_EQ(w32_box_count(), 1);
    EXPECT_EQ(std::string(w32_box(0)->text), "File " + polku + " is bad image type.");
}
