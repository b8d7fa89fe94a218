// TGA files uploaded as real textures, read back from the GL; refused files leave the GL untouched.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "lataatek.h"
#include "testiymparisto.h"
#include "win32_testing.h"

#include "../unit/lataatek_tga.h"
#include "osmesa_context.h"

#include <GL/gl.h>

// What a load sets for the whole context rather than for its texture.
typedef struct {
    // The bound 2D texture, the unpack alignment and the texture environment mode. A successful
    // load changes them; a refused one must leave them alone.
    GLint sidottu, tasaus, ymparisto;
} KONTEKSTIN_TILA;

// Only reads. Call it before tekseelit or parametri, because both of those bind a texture
// themselves and would hide what the load left bound.
static KONTEKSTIN_TILA kontekstin_tila(void) {
    KONTEKSTIN_TILA t = {0, 0, 0};
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &t.sidottu);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &t.tasaus);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &t.ymparisto);
    return t;
}

// Each test describes an image in a TGAKUVAUS, lets lataa write it to polku and load it, and reads
// the texture back with tekseelit and parametri. Successive loads overwrite the same file, so what
// remains of an earlier load is its texture.
class Tekstuuri : public ::testing::Test {
protected:
    GL_TESTIKONTEKSTI gl = {};
    std::string kansio, polku;

    void SetUp() override {
        aloita_ilman_nayttoa();
        ASSERT_TRUE(luo_testikonteksti(&gl, 64, 64));
        char malli[] = "/tmp/quindo_tgagl_XXXXXX";
        ASSERT_NE(mkdtemp(malli), nullptr);
        kansio = malli;
        polku = kansio + "/kuva.tga";
    }
    void TearDown() override {
        tuhoa_testikonteksti(&gl);
        // rmdir removes only an empty folder, so the file goes first; a test that writes other
        // files there must delete them itself.
        remove(polku.c_str());
        rmdir(kansio.c_str());
    }
    // lataaja sends the same file through either loadTGA or loadTGA_NEAREST. The loader runs even
    // if writing the file failed, which is recorded separately.
    int lataa(const TGAKUVAUS &k, int id, int (*lataaja)(const char *, int) = loadTGA) {
        EXPECT_TRUE(kirjoita_tga(polku, tga_tiedosto(&k)));
        return lataaja(polku.c_str(), id);
    }
    // Takes the size from the texture rather than from the caller, so a wrong width or height
    // gives a vector of another length and fails the comparison. Leaves id bound and the pack
    // alignment at 1.
    std::vector<unsigned char> tekseelit(int id, GLenum muoto, int tavuja) {
        glBindTexture(GL_TEXTURE_2D, (GLuint)id);
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        std::vector<unsigned char> t((size_t)w * h * tavuja);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // A level without an image reports size 0, and t.data() may then be null.
        if (!t.empty()) glGetTexImage(GL_TEXTURE_2D, 0, muoto, GL_UNSIGNED_BYTE, t.data());
        return t;
    }
    GLint parametri(int id, GLenum nimi) {
        // The texture stays bound after the call.
        glBindTexture(GL_TEXTURE_2D, (GLuint)id);
        GLint arvo = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, nimi, &arvo);
        return arvo;
    }
};

// What the texture must hold: the file's pixels in file row order, red and blue exchanged.
static std::vector<unsigned char> odotetut(const TGAKUVAUS &k) {
    int tavuja = k.syvyys / 8;
    std::vector<unsigned char> t;
    for (int y = 0; y < k.korkeus; y++) {
        for (int x = 0; x < k.leveys; x++) {
            // With three or four channels 0 and 2 change places, while 1 and 3 stay: c = 0 takes
            // file byte 2. One-channel images pass unchanged.
            for (int c = 0; c < tavuja; c++)
                t.push_back(tga_tavu(x, y, tavuja >= 3 && c != 1 && c != 3 ? 2 - c : c));
        }
    }
    return t;
}

TEST_F(Tekstuuri, UploadsTheFilesPixelsInTheFormatOfItsDepth) {
    struct {
        int leveys, korkeus, syvyys, tyyppi;
        // odotetut looks at neither string, so rows that set them must still give the same
        // unshifted pixels.
        const char *tunniste, *perassa;
        GLenum muoto;
    } rivit[] = {
        {256, 64, 32, 2, "", "", GL_RGBA},
        {512, 512, 24, 2, "", "", GL_RGB},
        {64, 64, 8, 2, "", "", GL_ALPHA},
        {64, 128, 24, 3, "", "", GL_RGB},
        {128, 64, 32, 3, "", "", GL_RGBA},
        {64, 64, 8, 3, "", "", GL_ALPHA},
        {64, 64, 32, 2, "image id", "", GL_RGBA},
        {64, 256, 24, 2, "", "TRUEVISION-XFILE.", GL_RGB},
        {128, 128, 8, 3, "x", "\x01\x02\x03", GL_ALPHA},
    };
    int id = 1;
    for (auto &r : rivit) {
        SCOPED_TRACE(testing::Message()
                     << r.leveys << "x" << r.korkeus << " depth " << r.syvyys << " type " << r.tyyppi);
        TGAKUVAUS k;
        k.leveys = r.leveys;
        k.korkeus = r.korkeus;
        k.syvyys = r.syvyys;
        k.tyyppi = r.tyyppi;
        k.tunniste = r.tunniste;
        k.perassa = r.perassa;
        // Cleared so that the previous row's format cannot satisfy the check below.
        texFormat = 0;
        ASSERT_EQ(lataa(k, id), 1);
        EXPECT_EQ(w32_box_count(), 0);
        EXPECT_EQ(texFormat, r.muoto);
        EXPECT_EQ(tekseelit(id, r.muoto, r.syvyys / 8), odotetut(k));
        // tekseelit has left id bound, so the level queries here read the texture just loaded.
        GLint sisainen = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &sisainen);
        EXPECT_EQ(sisainen, (GLint)r.muoto);
        // An unspecified level has width 0; starting from -1 shows that the query did write a
        // value.
        GLint seuraava = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &seuraava);
        EXPECT_EQ(seuraava, 0) << "no mipmap levels";
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        id++;
    }
}

TEST_F(Tekstuuri, SetsItsParametersAndTheContextWideState) {
    // Both differ from the values expected after the load, so neither check can pass on state the
    // load did not touch.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    TGAKUVAUS k;
    ASSERT_EQ(lataa(k, 7), 1);
    // Read before the parametri calls, which bind texture 7 themselves and would mask a load that
    // did not.
    const KONTEKSTIN_TILA t = kontekstin_tila();
    EXPECT_EQ(t.sidottu, 7);
    EXPECT_EQ(t.tasaus, 1);
    EXPECT_EQ(t.ymparisto, GL_MODULATE);
    EXPECT_EQ(parametri(7, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(parametri(7, GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(parametri(7, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(parametri(7, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_TRUE(glIsTexture(7)) << "the caller's id is the texture name";
}

TEST_F(Tekstuuri, NearestDiffersOnlyInTheFilters) {
    TGAKUVAUS k;
    k.syvyys = 24;
    ASSERT_EQ(lataa(k, 2, loadTGA), 1);
    ASSERT_EQ(lataa(k, 3, loadTGA_NEAREST), 1);
    EXPECT_EQ(parametri(3, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(parametri(3, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(parametri(3, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(parametri(3, GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(tekseelit(2, GL_RGB, 3), tekseelit(3, GL_RGB, 3));
}

TEST_F(Tekstuuri, LoadingUnderAnIdInUseReplacesItsTexture) {
    TGAKUVAUS k;
    ASSERT_EQ(lataa(k, 4), 1);
    // Width and depth both change, so texels or a size kept from the first image cannot match.
    k.leveys = 128;
    k.syvyys = 24;
    ASSERT_EQ(lataa(k, 4), 1);
    EXPECT_EQ(tekseelit(4, GL_RGB, 3), odotetut(k));
}

TEST_F(Tekstuuri, RefusedFileMakesNoGlCall) {
    TGAKUVAUS hyva;
    ASSERT_EQ(lataa(hyva, 4), 1);
    const std::vector<unsigned char> ennen = tekseelit(4, GL_RGBA, 4);
    // tekseelit left texture 4 bound, so this marks that texture. Neither loader sets this filter,
    // and finding it later shows that the parameters were not touched.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    struct {
        // Each function spoils one field of a description that would otherwise load; nullptr
        // stands for a path with no file.
        const char *nimi;
        void (*muuta)(TGAKUVAUS *k);
    } rivit[] = {
        {"type", [](TGAKUVAUS *k) { k->tyyppi = 10; }},
        {"size", [](TGAKUVAUS *k) { k->leveys = 100; }},
        {"depth", [](TGAKUVAUS *k) { k->syvyys = 16; }},
        {"data", [](TGAKUVAUS *k) { k->pikselitavuja = 100; }},
        {"missing", nullptr},
    };
    for (auto &r : rivit) {
        SCOPED_TRACE(r.nimi);
        aloita_ilman_nayttoa();
        // These three values differ from what a load of texture 4 would leave: 4, 1 and
        // GL_MODULATE. They are set again for every row, so one row's outcome cannot hide
        // another's.
        glBindTexture(GL_TEXTURE_2D, 9);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
        int tulos;
        if (r.muuta) {
            TGAKUVAUS k;
            k.leveys = 128;
            k.syvyys = 24;
            r.muuta(&k);
            tulos = lataa(k, 4);
        } else {
            tulos = loadTGA((kansio + "/ei_ole.tga").c_str(), 4);
        }
        EXPECT_EQ(tulos, 0);
        EXPECT_EQ(w32_box_count(), 1);
        // Has to come before parametri and tekseelit, which bind texture 4.
        const KONTEKSTIN_TILA t = kontekstin_tila();
        EXPECT_EQ(t.sidottu, 9);
        EXPECT_EQ(t.tasaus, 8);
        EXPECT_EQ(t.ymparisto, GL_DECAL);
        EXPECT_EQ(parametri(4, GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_NEAREST);
        EXPECT_EQ(tekseelit(4, GL_RGBA, 4), ennen);
    }
}

// Under GL_MODULATE an alpha texture keeps the current colour and takes its alpha from the image.
TEST_F(Tekstuuri, EightBitImageIsAnAlphaMaskUnderModulate) {
    TGAKUVAUS k;
    k.syvyys = 8;
    ASSERT_EQ(lataa(k, 6, loadTGA_NEAREST), 1);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    // Blending is off, so the window takes the modulated colour directly: 0.5 and 0.25 become
    // about 128 and 64, and an alpha of 1 leaves the texel's own alpha.
    glColor4f(1.0f, 0.5f, 0.25f, 1.0f);
    // With the default matrices the quad covers the whole window, and the checks expect texel (x,
    // y) at pixel (x, y).
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    for (int y : {0, 17, 63}) {
        for (int x : {0, 30, 63}) {
            const unsigned char *p = testipikseli(&gl, x, y);
            EXPECT_EQ(p[0], 255);
            EXPECT_NEAR(p[1], 128, 1);
            EXPECT_NEAR(p[2], 64, 1);
            EXPECT_NEAR(p[3], tga_tavu(x, y, 0), 1) << x << "," << y << ": file row 0 is texture row 0";
        }
    }
}
