// The line of text in whole frames under OSMesa, in several window shapes: nothing changes without one; with
// one, only the strip above the bottom hint and the power meter changes, the glyphs read back as their atlas
// cells texel for pixel, and a narrow window breaks the line at spaces. Its layout, its length limit and the
// moment that runs out on the driven tick counter.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kehys.h"
#include "ikkuna/valinnat.h"
#include "osmesa_context.h"
#include "pelin_piirto.h"
#include "peli/ilmoitus.h"
#include "peli/kirjasin.h"
#include "peli/opas.h"
#include "peli/peli.h"
#include "win32_testing.h"

namespace {

// The longest line a network game shows, some 75 characters.
const char *const OSOITE = "Waiting for players: others join with quindo --join 192.168.100.105:24913";

struct Muoto {
    int leveys, korkeus;
};

// What stands at the window's bottom while charging: the hint band 16 to 48 pixels up, the power meter and
// its mark 56 to 78 pixels up.
const int YLIN_MUU = 78;

class IlmoitusTest : public ::testing::TestWithParam<Muoto> {
protected:
    static GL_TESTIKONTEKSTI gl;
    static int valmis;
    static std::vector<unsigned char> atlas;

    static void SetUpTestSuite() {
        valmis = aloita_pelin_piirto(&gl, 800, 600);
        if (!valmis) return;
        glBindTexture(GL_TEXTURE_2D, 9);  // the hints' fixed texture name
        atlas.resize((size_t)OHJEATLAKSEN_LEVEYS * OHJEATLAKSEN_KORKEUS * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
    }
    static void TearDownTestSuite() { lopeta_pelin_piirto(&gl, valmis); }

    // Charging with the mouse free: the bottom hint and the meter both show.
    void SetUp() override {
        ASSERT_TRUE(valmis) << "start-up failed in QUINDO_RUN_DIR";
        ASSERT_TRUE(vaihda_testikoko(&gl, GetParam().leveys, GetParam().korkeus));
        muuta_ikkunan_kokoa(GetParam().leveys, GetParam().korkeus);
        tahtaysapu = 1;
        pelaajia = 2;
        hiirentila = 0;
        alusta_peli();
        vuoronvaihe = VIRITTAA;
        voima = 0.3f;
        nayta_ilmoitus(NULL);
        nayta_ilmoitus_hetken(NULL);
    }
    void TearDown() override {
        nayta_ilmoitus(NULL);
        nayta_ilmoitus_hetken(NULL);
    }

    static Kuva piirra(void) {
        renderoi();
        return lue_kuva(&gl);
    }
    static Kuva piirra_teksti(const char *teksti) {
        nayta_ilmoitus(teksti);
        Kuva k = piirra();
        nayta_ilmoitus(NULL);
        return k;
    }
    static const unsigned char *texeli(int x, int y) {
        return &atlas[((size_t)y * OHJEATLAKSEN_LEVEYS + x) * 4];
    }
    static int valkoinen(const unsigned char *p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; }
};

GL_TESTIKONTEKSTI IlmoitusTest::gl;
int IlmoitusTest::valmis = 0;
std::vector<unsigned char> IlmoitusTest::atlas;

// Cleared, the line leaves the frame pixel for pixel as it was before it came, the state after the frame too.
TEST_P(IlmoitusTest, WithoutALineTheFrameIsUnchanged) {
    Kuva ennen = piirra();
    Kuva rivilla = piirra_teksti(OSOITE);
    EXPECT_FALSE(samat(ennen, rivilla));
    EXPECT_TRUE(samat(ennen, piirra()));
    nayta_ilmoitus("");
    EXPECT_TRUE(samat(ennen, piirra()));
    GLfloat vari[4];
    glGetFloatv(GL_CURRENT_COLOR, vari);
    for (int i = 0; i < 4; i++) EXPECT_EQ(vari[i], 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Every changed pixel lies inside the window, above the bottom hint and the meter, and in the lines the
// layout gives, which are broken at spaces, as many as the width needs and none cut.
TEST_P(IlmoitusTest, TheLineStaysInItsStripAboveTheHintAndTheMeter) {
    Kuva ennen = piirra();
    Kuva k = piirra_teksti(OSOITE);
    ILMOITUKSEN_ASETTELU a;
    aseta_ilmoitus(OSOITE, k.leveys, &a);
    ASSERT_GE(a.riveja, 1);
    EXPECT_EQ(a.jatkuu, 0);
    EXPECT_EQ(a.riveja, k.leveys >= 800 ? 1 : (k.leveys >= 400 ? 2 : 3));
    int pituudet = 0;
    for (int i = 0; i < a.riveja; i++) {
        const ILMOITUKSEN_RIVI &r = a.rivi[i];
        pituudet += r.pituus;
        EXPECT_TRUE(r.alku == 0 || OSOITE[r.alku - 1] == ' ') << i;
        EXPECT_TRUE(OSOITE[r.alku + r.pituus] == ' ' || OSOITE[r.alku + r.pituus] == 0) << i;
        EXPECT_NEAR(r.x + r.leveys / 2.0, k.leveys / 2.0, 1) << i;
    }
    EXPECT_EQ(pituudet + a.riveja - 1, (int)strlen(OSOITE)) << "only the spaces between lines left out";
    int muuttuneita = 0, vaarassa = 0, alin = k.korkeus, ylin = 0, vasen = k.leveys, oikea = 0;
    for (int y = 0; y < k.korkeus; y++)
        for (int x = 0; x < k.leveys; x++) {
            if (ero(ennen, k, x, y) == 0) continue;
            muuttuneita++;
            alin = std::min(alin, y);
            ylin = std::max(ylin, y);
            vasen = std::min(vasen, x);
            oikea = std::max(oikea, x);
            if (y <= YLIN_MUU || x < 2 || x >= k.leveys - 2) vaarassa++;
        }
    EXPECT_GT(muuttuneita, 1500);
    EXPECT_EQ(vaarassa, 0);
    // Capitals' tops to descenders' shadows: the strip is as high as its lines.
    EXPECT_LE(ylin - alin, 24 * (a.riveja - 1) + 24);
    EXPECT_GE(ylin - alin, 24 * (a.riveja - 1) + 14);
    EXPECT_GT(oikea - vasen, k.leveys / 2);
}

// Each glyph's white texels show in the frame as they are in its atlas cell, at the pen the font's advances
// give, and nothing else in the frame turned white.
TEST_P(IlmoitusTest, TheGlyphsReadBackAsTheirAtlasCells) {
    Kuva ennen = piirra();
    Kuva k = piirra_teksti(OSOITE);
    ILMOITUKSEN_ASETTELU a;
    aseta_ilmoitus(OSOITE, k.leveys, &a);
    std::vector<char> kuuluu(k.rgba.size() / 4, 0);
    int texeleja = 0, vaaria = 0;
    for (int i = 0; i < a.riveja; i++) {
        const ILMOITUKSEN_RIVI &r = a.rivi[i];
        int kyna = r.x;
        for (int j = r.alku; j < r.alku + r.pituus; j++) {
            const KIRJAIN *m = kirjain((unsigned char)OSOITE[j]);
            int sx, ty;
            merkin_solu(m, &sx, &ty);
            for (int y = 0; y < OHJEKAISTAN_KORKEUS; y++)
                for (int x = 0; x < MERKKISOLUN_LEVEYS; x++) {
                    const unsigned char *t = texeli(sx + x, ty + y);
                    if (t[3] != 255 || !valkoinen(t)) continue;
                    int px = kyna - MERKIN_VASEN + x, py = r.y + OHJEKAISTAN_KORKEUS - 1 - y;
                    ASSERT_TRUE(px >= 0 && py >= 0 && px < k.leveys && py < k.korkeus);
                    const unsigned char *p = pikseli(k, px, py);
                    texeleja++;
                    kuuluu[(size_t)py * k.leveys + px] = 1;
                    if (abs(p[0] - t[0]) > 3 || abs(p[1] - t[1]) > 3 || abs(p[2] - t[2]) > 3) vaaria++;
                }
            kyna += kirjaimen_askel(m) * MERKIN_SOLU;
        }
    }
    EXPECT_GT(texeleja, 1000);
    EXPECT_EQ(vaaria, 0);
    int muita = 0;
    for (int y = 0; y < k.korkeus; y++)
        for (int x = 0; x < k.leveys; x++)
            if (ero(ennen, k, x, y) > 0 && valkoinen(pikseli(k, x, y)) && !kuuluu[(size_t)y * k.leveys + x])
                muita++;
    EXPECT_EQ(muita, 0);
}

// Bytes outside printable ASCII draw as '?'.
TEST_P(IlmoitusTest, UnknownBytesDrawAsQuestionMarks) {
    Kuva kysymys = piirra_teksti("Seat ? ?? lost\?\?");
    EXPECT_TRUE(samat(kysymys, piirra_teksti("Seat \xE4 \x01\x7F lost\xC3\xA4")));
}

const Muoto muodot[] = {{800, 600}, {1000, 400}, {400, 700}, {PIENIN_LEVEYS, PIENIN_KORKEUS}};

INSTANTIATE_TEST_SUITE_P(Muodot, IlmoitusTest, ::testing::ValuesIn(muodot),
                         [](const ::testing::TestParamInfo<Muoto> &i) {
                             return std::to_string(i.param.leveys) + "x" + std::to_string(i.param.korkeus);
                         });

// Layouts with nothing drawn: each line within the window's width less its margins.
struct Asettelu {
    const char *nimi;
    std::string teksti;
    int leveys;
    int riveja, jatkuu;
};

int lyhin_rivi(const ILMOITUKSEN_ASETTELU &a) {
    int l = 1 << 20;
    for (int i = 0; i < a.riveja; i++) l = std::min(l, a.rivi[i].pituus);
    return l;
}

TEST(IlmoituksenAsettelu, BreaksAtSpacesThenWhereItMustAndEndsWithDots) {
    const Asettelu tapaukset[] = {
        {"empty", "", 800, 0, 0},
        {"spaces only", "    ", 800, 0, 0},
        {"short", "Player 2 joined", 800, 1, 0},
        {"smallest window", "Waiting for players: others join with quindo --join 192.168.1.5:24913",
         PIENIN_LEVEYS, 3, 0},
        {"one long word", std::string(60, 'W'), 400, 2, 0},
        {"far too long", std::string(200, 'm'), 320, 3, 1},
        {"many words",
         "the computer plays it " + std::string("and so on and so forth ") + "and on and on and on", 200, 3,
         1},
    };
    for (const Asettelu &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        ILMOITUKSEN_ASETTELU a;
        aseta_ilmoitus(t.teksti.c_str(), t.leveys, &a);
        EXPECT_EQ(a.riveja, t.riveja);
        EXPECT_EQ(a.jatkuu, t.jatkuu);
        for (int i = 0; i < a.riveja; i++) {
            const ILMOITUKSEN_RIVI &r = a.rivi[i];
            EXPECT_LE(r.leveys, t.leveys - 12) << i;
            EXPECT_GE(r.x, 6) << i;
            EXPECT_NE(t.teksti[r.alku], ' ') << i;
            EXPECT_NE(t.teksti[r.alku + r.pituus - 1], ' ') << i;
            if (i > 0) {
                EXPECT_EQ(r.y + 24, a.rivi[i - 1].y) << "the lines stack upwards";
            }
        }
        if (a.riveja) {
            EXPECT_GT(lyhin_rivi(a), 0);
            EXPECT_EQ(a.rivi[a.riveja - 1].y, 76) << "the lowest line's cells";
        }
    }
}

// The text kept is cut after ILMOITUKSEN_PITUUS bytes; a moment shows over the lasting line and runs out
// after ILMOITUS_HETKI_MS on the tick counter, even across its wrap, and the lasting one comes back.
TEST(IlmoituksenAika, AMomentShowsOverTheLastingLineThenRunsOut) {
    std::string pitka(ILMOITUKSEN_PITUUS + 50, 'x');
    nayta_ilmoitus(pitka.c_str());
    EXPECT_EQ(strlen(naytettava_ilmoitus()), (size_t)ILMOITUKSEN_PITUUS);
    const DWORD alut[] = {1000, 0xFFFFFFFFu - 2000};
    for (DWORD alku : alut) {
        SCOPED_TRACE(alku);
        w32_set_ticks(alku);
        nayta_ilmoitus("Waiting for players");
        nayta_ilmoitus_hetken("Player 2 joined");
        EXPECT_STREQ(naytettava_ilmoitus(), "Player 2 joined");
        w32_advance_ticks(ILMOITUS_HETKI_MS - 1);
        EXPECT_STREQ(naytettava_ilmoitus(), "Player 2 joined");
        w32_advance_ticks(1);
        EXPECT_STREQ(naytettava_ilmoitus(), "Waiting for players");
        nayta_ilmoitus_hetken("Seat 3 was lost: the computer plays it");
        nayta_ilmoitus(NULL);
        EXPECT_STREQ(naytettava_ilmoitus(), "Seat 3 was lost: the computer plays it");
        nayta_ilmoitus_hetken("");
        EXPECT_STREQ(naytettava_ilmoitus(), "");
    }
    w32_use_real_ticks();
}

}  // namespace
