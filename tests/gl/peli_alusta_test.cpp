// Start-up with the generated assets: what loads in which order under which id, the fixed GL state,
// each missing or broken file stopping start-up at its point with the right boxes, and the release.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fsound_testing.h"
#include "peli/peli.h"
#include "testiymparisto.h"
#include "win32_testing.h"

namespace fs = std::filesystem;

namespace {

// On disk, under the names the game's paths turn into.
const char *const AANET[] = {"sounds/reuna.wav", "sounds/kjak.wav", "sounds/pussi.wav", "sounds/keppi.wav",
                             "sounds/tapu.wav"};
// One row ties three views of the same texture together: the file the tests remove or break, the
// spelling that must turn up in the loader's box, and the GL name it must load under. The two
// spellings differ in more than the slash: \xC3\xA4 is ä in UTF-8 on disk, \xE4 is the same letter
// as a single byte in the game's text.
struct Tekstuuri {
    const char *tiedosto;  // on disk
    const char *polku;     // as the game names it in its boxes
    GLuint id;
};
// The rows stand in load order, which TexturesLoadInTableOrder checks row by row, so they must not
// be sorted by id: 9 comes last, after 23.
const Tekstuuri TEKSTUURIT[] = {
    {"textures/vari1.tga", "textures\\vari1.tga", 1},
    {"textures/vari2.tga", "textures\\vari2.tga", 2},
    {"textures/vari3.tga", "textures\\vari3.tga", 3},
    {"textures/vari4.tga", "textures\\vari4.tga", 4},
    {"textures/vari5.tga", "textures\\vari5.tga", 5},
    {"textures/sein\xC3\xA4.tga", "textures\\sein\xE4.tga", 6},
    {"textures/lattia.tga", "textures\\lattia.tga", 7},
    {"textures/napit.tga", "textures\\napit.tga", 8},
    {"textures/vaneri.tga", "textures\\vaneri.tga", 20},
    {"textures/reuna.tga", "textures\\reuna.tga", 21},
    {"textures/keppi.tga", "textures\\keppi.tga", 22},
    {"textures/won.tga", "textures\\won.tga", 23},
    {"textures/ohjeet.tga", "textures\\ohjeet.tga", 9},
};
// The pointer leads to the game's own global, so a row shows what start-up has put there so far.
struct Malli {
    const char *tiedosto;
    const char *polku;
    MALLI *malli;
};
// Also in load order. kiekkomalli[0] comes first, which is why other tests take its osia of 0 as
// the sign that no model was reached.
const Malli MALLIT[] = {
    {"models/bigpuck.m3d", "models\\bigpuck.m3d", &kiekkomalli[0]},
    {"models/nappula.m3d", "models\\nappula.m3d", &kiekkomalli[1]},
    {"models/quindo.m3d", "models\\quindo.m3d", &lauta},
    {"models/keppi.m3d", "models\\keppi.m3d", &keppi},
};

// Addresses of the handles, not their values, since start-up fills them in later. The order
// matches AANET, so one index k picks both the file and its handle.
FSOUND_SAMPLE **const AANIKAHVAT[] = {&aani1, &aani2, &aani3, &aani4, &aani5};

// The \xE4 escape ends at the o, which is no hex digit, so the text holds a single byte there and
// can be compared with EXPECT_STREQ.
const char ALUSTUSVIRHE[] = "Alustus ep\xE4onnistui.";

// A private copy of the asset tree as the working directory, so files can be removed or broken.
// One piece of GL state: what reading it gives, and what start-up leaves in it.
struct GlTila {
    // The reading expression as source text, printed when the comparison fails.
    const char *nimi;
    std::vector<float> luettu, odotettu;
};
// The # keeps the expression as it is written, so a failure names paalla(GL_DEPTH_TEST) and not a
// number. Everything after the first argument becomes the expected list:
// GL_TILA(liuku(GL_COLOR_CLEAR_VALUE, 4), 0, 0, 0, 0) expects four zeros. The comma inside liuku's
// parentheses does not split the argument.
#define GL_TILA(luku, ...) \
    {                      \
#luku, luku, {     \
            __VA_ARGS__    \
        }                  \
    }

// Every reader returns a vector of floats, even for a flag, so that one loop and one matcher can
// compare all the states.
std::vector<float> paalla(GLenum kyky) {
    return {glIsEnabled(kyky) ? 1.0f : 0.0f};
}

// For states of a single integer: arvo has room for no more. The enum values read here are small
// enough for a float to hold exactly.
std::vector<float> kokonais(GLenum nimi) {
    GLint arvo = 0;
    glGetIntegerv(nimi, &arvo);
    return {(float)arvo};
}

// GL writes as many values as the state has, whatever maara says, so the state may have at most
// four, and maara must not exceed four either.
std::vector<float> liuku(GLenum nimi, int maara) {
    GLfloat arvot[4] = {};
    glGetFloatv(nimi, arvot);
    return std::vector<float>(arvot, arvot + maara);
}

std::vector<float> tekstuurikoordinaatit(GLenum koordinaatti) {
    GLint tapa = 0;
    glGetTexGeniv(koordinaatti, GL_TEXTURE_GEN_MODE, &tapa);
    return {(float)tapa};
}

// Reads light 1, the one start-up turns on. GL returns GL_POSITION in eye space, as the modelview
// matrix transformed it when the light was set.
std::vector<float> valo(GLenum nimi) {
    GLfloat arvot[4] = {};
    glGetLightfv(GL_LIGHT1, nimi, arvot);
    return std::vector<float>(arvot, arvot + 4);
}

// SetUp and TearDown must stand being called again within one test: the order tests use the pair
// to get a fresh asset copy and cleared globals for each round.
class AlustaTest : public ::testing::Test {
protected:
    fs::path kansio;
    fs::path vanha;
    // What luo_ikkuna returned; it chooses the way TearDown releases things. A test that has
    // released everything itself must set it back to 0.
    int luotu = 0;

    void SetUp() override {
        const char *ajo = getenv("QUINDO_RUN_DIR");
        ASSERT_NE(ajo, nullptr);
        // A writable array, because mkdtemp replaces the six X's in place.
        char malli[] = "/tmp/quindo-alusta-XXXXXX";
        ASSERT_NE(mkdtemp(malli), nullptr);
        kansio = malli;
        for (const char *osa : {"textures", "models", "sounds"}) {
            ASSERT_TRUE(fs::is_directory(fs::path(ajo) / osa)) << osa;
            fs::copy(fs::path(ajo) / osa, kansio / osa, fs::copy_options::recursive);
        }
        // Remembered before the move, so that TearDown can step out of the temporary directory
        // before deleting it.
        vanha = fs::current_path();
        fs::current_path(kansio);
        aloita_ilman_nayttoa();
        // The models and sample handles are globals that outlive a test. Cleared here, an osia of
        // 0 or a NULL handle afterwards means that this start-up did not load it.
        memset(kiekkomalli, 0, sizeof kiekkomalli);
        memset(&lauta, 0, sizeof lauta);
        memset(&keppi, 0, sizeof keppi);
        for (FSOUND_SAMPLE **a : AANIKAHVAT) *a = NULL;
    }

    // A failed start-up releases nothing (the program ends); the test does it instead.
    void TearDown() override {
        if (luotu) {
            vapauta_resurssit();
            tuhoa_ikkuna();
        } else {
            // Start-up may have stopped anywhere, so this goes through all handles and models,
            // including those still NULL or zeroed from SetUp.
            for (FSOUND_SAMPLE **a : AANIKAHVAT) FSOUND_Sample_Free(*a);
            for (const Malli &m : MALLIT) tuhoa_malli(m.malli);
        }
        fsound_test_shutdown();
        fs::current_path(vanha);
        fs::remove_all(kansio);
    }

    int kaynnista(void) {
        luotu = luo_ikkuna("QUINDO", 800, 600, 0);
        return luotu;
    }

    // Unlike a removed file, this one still opens, so the failure has to come from its contents.
    void riko(const char *tiedosto) {
        FILE *f = fopen(tiedosto, "wb");
        ASSERT_NE(f, nullptr);
        fputs("not what it should be\n", f);
        fclose(f);
    }

    // Expects the loader's box first and the general one second. The path must be in the game's
    // spelling, with backslashes; it is searched for within the text, as the loader may write more
    // around it. The count is asserted so that a missing second box is not read.
    void odota_lataajan_laatikko_ja_alustusvirhe(const char *polku) {
        ASSERT_EQ(w32_box_count(), 2);
        EXPECT_NE(strstr(w32_box(0)->text, polku), nullptr) << w32_box(0)->text;
        EXPECT_STREQ(w32_box(0)->caption, "ERROR");
        EXPECT_STREQ(w32_box(1)->text, ALUSTUSVIRHE);
        EXPECT_STREQ(w32_box(1)->caption, "Virhe!");
        EXPECT_EQ(w32_box(1)->flags, (UINT)MB_ICONEXCLAMATION);
    }
};

TEST_F(AlustaTest, LoadsEverythingUnderItsIdAndSetsTheGlState) {
    ASSERT_EQ(kaynnista(), 1);
    EXPECT_EQ(w32_box_count(), 0);
    for (FSOUND_SAMPLE **a : AANIKAHVAT) EXPECT_NE(*a, nullptr);
    // Ids 10 to 19 and 24 to 30 are checked too, so a texture loaded under a wrong number shows up
    // as a stray one.
    for (GLuint id = 1; id <= 30; id++) {
        int kaytossa = (id >= 1 && id <= 9) || (id >= 20 && id <= 23);
        EXPECT_EQ(glIsTexture(id), kaytossa ? GL_TRUE : GL_FALSE) << id;
    }
    // Each texture under its id is the image of its own file.
    for (const Tekstuuri &t : TEKSTUURIT) {
        FILE *f = fopen(t.tiedosto, "rb");
        ASSERT_NE(f, nullptr) << t.tiedosto;
        // A TGA header is 18 bytes, with the width in bytes 12 and 13 and the height in 14 and 15,
        // low byte first: 0x00 0x01 gives 0 | 1 << 8 = 256.
        unsigned char otsake[18];
        ASSERT_EQ(fread(otsake, 1, sizeof otsake, f), sizeof otsake);
        fclose(f);
        GLint leveys, korkeus;
        glBindTexture(GL_TEXTURE_2D, t.id);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &leveys);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &korkeus);
        EXPECT_EQ(leveys, otsake[12] | otsake[13] << 8) << t.tiedosto;
        EXPECT_EQ(korkeus, otsake[14] | otsake[15] << 8) << t.tiedosto;
    }
    for (const Malli &m : MALLIT) {
        EXPECT_GE(m.malli->osia, 1) << m.tiedosto;
        EXPECT_EQ(m.malli->animoitu, 0) << m.tiedosto;
        // A model's parts are consecutive display lists starting at its id: with id 10 and three
        // parts, lists 10, 11 and 12 must exist.
        for (int i = 0; i < m.malli->osia; i++) EXPECT_TRUE(glIsList(m.malli->id + i)) << m.tiedosto;
    }
    EXPECT_GE(lauta.osia, 5);

    // Given under the identity, so the light's eye-space position is the world one.
    const GlTila tilat[] = {
        GL_TILA(paalla(GL_DEPTH_TEST), 1),
        GL_TILA(paalla(GL_TEXTURE_2D), 1),
        GL_TILA(paalla(GL_LIGHT1), 1),
        GL_TILA(paalla(GL_CULL_FACE), 1),
        GL_TILA(paalla(GL_LIGHTING), 1),
        GL_TILA(paalla(GL_LIGHT0), 0),
        GL_TILA(paalla(GL_ALPHA_TEST), 0),
        GL_TILA(paalla(GL_BLEND), 0),
        GL_TILA(paalla(GL_TEXTURE_GEN_S), 0),
        GL_TILA(paalla(GL_TEXTURE_GEN_T), 0),
        GL_TILA(kokonais(GL_SHADE_MODEL), GL_SMOOTH),
        GL_TILA(kokonais(GL_DEPTH_FUNC), GL_LEQUAL),
        GL_TILA(kokonais(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST),
        GL_TILA(kokonais(GL_ALPHA_TEST_FUNC), GL_GEQUAL),
        GL_TILA(kokonais(GL_BLEND_SRC), GL_SRC_ALPHA),
        GL_TILA(kokonais(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA),
        GL_TILA(tekstuurikoordinaatit(GL_S), GL_SPHERE_MAP),
        GL_TILA(tekstuurikoordinaatit(GL_T), GL_SPHERE_MAP),
        GL_TILA(liuku(GL_ALPHA_TEST_REF, 1), 0.5f),
        GL_TILA(liuku(GL_LINE_WIDTH, 1), 3.0f),
        GL_TILA(liuku(GL_DEPTH_CLEAR_VALUE, 1), 1.0f),
        GL_TILA(liuku(GL_COLOR_CLEAR_VALUE, 4), 0, 0, 0, 0),
        GL_TILA(valo(GL_AMBIENT), 1, 1, 1, 1),
        GL_TILA(valo(GL_DIFFUSE), 1, 1, 1, 1),
        GL_TILA(valo(GL_POSITION), 50, -50, 100, 1),
    };
    // Pointwise also fails when the two lists differ in length, so a reader must return exactly as
    // many values as its row expects.
    for (const GlTila &t : tilat)
        EXPECT_THAT(t.luettu, ::testing::Pointwise(::testing::FloatEq(), t.odotettu)) << t.nimi;
}

TEST_F(AlustaTest, ReleaseFreesTheSamplesAndTheModels) {
    ASSERT_EQ(kaynnista(), 1);
    // Played before the release as well, so that the -1 below comes from the freeing and not from
    // a sample that never worked.
    for (FSOUND_SAMPLE **a : AANIKAHVAT) EXPECT_GE(FSOUND_PlaySound(FSOUND_FREE, *a), 0);
    vapauta_resurssit();
    // A freed sample plays nothing.
    for (FSOUND_SAMPLE **a : AANIKAHVAT) EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, *a), -1);
    for (const Malli &m : MALLIT) {
        EXPECT_EQ(m.malli->mesh, nullptr) << m.tiedosto;
        EXPECT_EQ(m.malli->osia, 0) << m.tiedosto;
    }
    tuhoa_ikkuna();
    // Keeps TearDown from calling vapauta_resurssit and tuhoa_ikkuna a second time.
    luotu = 0;
}

// Removing sample k and every later one: the samples before it load, k is stored (as NULL) and
// start-up stops with the general message only.
TEST_F(AlustaTest, SamplesLoadInOrderAndAMissingOneStopsStartUpSilently) {
    for (int k = 0; k < 5; k++) {
        SCOPED_TRACE(AANET[k]);
        // The framework has already run SetUp once, and the previous round has deleted files, so
        // each round throws the old state away and starts from a full copy. The last round is
        // cleaned up by the framework's own TearDown.
        TearDown();
        SetUp();
        for (int j = k; j < 5; j++) fs::remove(AANET[j]);
        // SetUp leaves the handle NULL, so without a marker a NULL afterwards would not show that
        // start-up stored it. Any non-null address will do, as the test only compares it.
        FSOUND_SAMPLE *const vanhentunut = (FSOUND_SAMPLE *)&kansio;  // start-up must overwrite it
        *AANIKAHVAT[k] = vanhentunut;
        EXPECT_EQ(kaynnista(), 0);
        EXPECT_EQ(*AANIKAHVAT[k], nullptr);
        // The expectation above does not end the test, so a marker left in place is taken out
        // before TearDown would pass it to FSOUND_Sample_Free.
        if (*AANIKAHVAT[k] == vanhentunut) *AANIKAHVAT[k] = NULL;
        ASSERT_EQ(w32_box_count(), 1);
        EXPECT_STREQ(w32_box(0)->text, ALUSTUSVIRHE);
        for (int j = 0; j < k; j++) EXPECT_NE(*AANIKAHVAT[j], nullptr) << j;
        for (int j = k + 1; j < 5; j++) EXPECT_EQ(*AANIKAHVAT[j], nullptr) << j;
    }
}

TEST_F(AlustaTest, MissingTapuStopsAfterFourSamplesWithOnlyTheGeneralBox) {
    fs::remove("sounds/tapu.wav");
    EXPECT_EQ(kaynnista(), 0);
    ASSERT_EQ(w32_box_count(), 1);
    EXPECT_STREQ(w32_box(0)->text, ALUSTUSVIRHE);
    EXPECT_STREQ(w32_box(0)->caption, "Virhe!");
    EXPECT_NE(aani4, nullptr);
    EXPECT_EQ(aani5, nullptr);
    EXPECT_EQ(kiekkomalli[0].osia, 0);
}

TEST_F(AlustaTest, SoundThatCannotStartStopsStartUpWithOnlyTheGeneralBox) {
    fsound_test_shutdown();
    fsound_test_refuse_start(1);
    EXPECT_EQ(kaynnista(), 0);
    // The refusal is a setting of the sound layer, not of the fixture, so it is lifted before the
    // first ASSERT, which could leave the test early and pass it on to the next one.
    fsound_test_refuse_start(0);
    ASSERT_EQ(w32_box_count(), 1);
    EXPECT_STREQ(w32_box(0)->text, ALUSTUSVIRHE);
    EXPECT_EQ(aani1, nullptr);
}

// Removing texture k and every later one: the loader's box names k, so k is read after all before it.
TEST_F(AlustaTest, TexturesLoadInTableOrder) {
    for (size_t k = 0; k < sizeof TEKSTUURIT / sizeof TEKSTUURIT[0]; k++) {
        SCOPED_TRACE(TEKSTUURIT[k].tiedosto);
        TearDown();
        SetUp();
        // With only k missing, its box would not tell whether later textures had been read
        // already. With all of them gone, the first one tried is named: if napit were read before
        // lattia, lattia's round would show napit.
        for (size_t j = k; j < sizeof TEKSTUURIT / sizeof TEKSTUURIT[0]; j++)
            fs::remove(TEKSTUURIT[j].tiedosto);
        EXPECT_EQ(kaynnista(), 0);
        odota_lataajan_laatikko_ja_alustusvirhe(TEKSTUURIT[k].polku);
        // All samples loaded and no model begun places the textures between the two.
        for (FSOUND_SAMPLE **a : AANIKAHVAT) EXPECT_NE(*a, nullptr);
        EXPECT_EQ(kiekkomalli[0].osia, 0);
    }
}

TEST_F(AlustaTest, MissingWonStopsStartUpWithItsBoxThenTheGeneralOne) {
    fs::remove("textures/won.tga");
    EXPECT_EQ(kaynnista(), 0);
    odota_lataajan_laatikko_ja_alustusvirhe("textures\\won.tga");
}

TEST_F(AlustaTest, BrokenTextureShowsItsBoxFirst) {
    riko("textures/napit.tga");
    EXPECT_EQ(kaynnista(), 0);
    odota_lataajan_laatikko_ja_alustusvirhe("textures\\napit.tga");
}

TEST_F(AlustaTest, ModelsLoadInTableOrder) {
    for (size_t k = 0; k < sizeof MALLIT / sizeof MALLIT[0]; k++) {
        SCOPED_TRACE(MALLIT[k].tiedosto);
        TearDown();
        SetUp();
        for (size_t j = k; j < sizeof MALLIT / sizeof MALLIT[0]; j++) fs::remove(MALLIT[j].tiedosto);
        EXPECT_EQ(kaynnista(), 0);
        odota_lataajan_laatikko_ja_alustusvirhe(MALLIT[k].polku);
        // Models before k stay loaded after the failed start-up, and TearDown frees them one by
        // one.
        for (size_t j = 0; j < k; j++) EXPECT_GE(MALLIT[j].malli->osia, 1) << MALLIT[j].tiedosto;
    }
}

TEST_F(AlustaTest, BrokenModelShowsItsOwnBoxFirst) {
    riko("models/quindo.m3d");
    EXPECT_EQ(kaynnista(), 0);
    odota_lataajan_laatikko_ja_alustusvirhe("models\\quindo.m3d");
    // quindo is the third row, so both kiekkomalli entries are loaded by then, while keppi still
    // has the zero from SetUp.
    EXPECT_GE(kiekkomalli[1].osia, 1);
    EXPECT_EQ(keppi.osia, 0);
}

}  // namespace
