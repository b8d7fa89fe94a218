// The settings file: what each kind of file gives (missing, empty, garbage, truncated, a huge line, unknown
// keys, values out of range, someone else's), one warning at most and never a crash; saving only what
// changed, by renaming a whole new file over the old, and playing on where it cannot be saved.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "ikkuna/asetukset.h"
#include "ikkuna/ikkuna.h"
#include "ikkuna/valinnat.h"
#include "peli/peli.h"
#include "pelin_ikkuna.h"
#include "tapausnimi.h"
#include "tekoaly/tekoaly.h"
#include "testiymparisto.h"
#include "win32_testing.h"

namespace {

LRESULT CALLBACK tavallinen(HWND h, UINT msg, WPARAM w, LPARAM l) {
    return DefWindowProcA(h, msg, w, l);
}

const char HYVA[] =
    "[QUINDO]\nVersion=1\n[Game]\nPlayers=4\nComputer1=0\nComputer2=1\nComputer3=0\nComputer4=0\n"
    "Strength=3\n[Options]\nSound=0\nVolume=2\n[Window]\nX=40\nY=30\nWidth=648\nHeight=516\nMaximized=0\n"
    "FullScreen=0\n";

struct Tiedosto {
    const char *nimi;
    std::string sisalto;  // none: no file at all
    int on_tiedosto;
    // What the game then has: players, seat 2 the computer's, strength, sound, volume, the window's left.
    int pelaajat, kone2, taso, aani, voimakkuus, x;
    int varoituksia;
};

std::string katkaistu(void) {
    std::string s = HYVA;
    return s.substr(0, s.find("Volume=2") + 7);  // "Volume" cut after its '='
}

const char ROSKAA[] = "\x7f\x45LF\x02\x01\0\0\xff\xfe[=]=\n\n=\x01";  // binary, with NULs

const int OLETUS_X = (1024 - 808) / 2;  // the window the game makes, centred on the headless screen

const Tiedosto tiedostot[] = {
    {"missing", "", 0, 3, 0, TASO_KESKI, 1, 4, OLETUS_X, 0},
    {"empty", "", 1, 3, 0, TASO_KESKI, 1, 4, OLETUS_X, 1},
    {"garbage", std::string(ROSKAA, sizeof ROSKAA - 1), 1, 3, 0, TASO_KESKI, 1, 4, OLETUS_X, 1},
    {"a valid file", HYVA, 1, 4, 1, TASO_VAIKEA, 0, 2, 40, 0},
    {"truncated in a value", katkaistu(), 1, 4, 1, TASO_VAIKEA, 0, 4, OLETUS_X, 0},
    {"a huge line", std::string("[QUINDO]\nVersion=1\n;") + std::string(100000, 'x') + "\n" + (HYVA + 19), 1,
     4, 1, TASO_VAIKEA, 0, 2, 40, 0},
    {"unknown keys and sections", std::string(HYVA) + "[Network]\nPort=9\n[Game]\nColour=red\n", 1, 4, 1,
     TASO_VAIKEA, 0, 2, 40, 0},
    {"values out of range",
     "[QUINDO]\nVersion=1\n[Game]\nPlayers=5\nComputer2=1\nStrength=0\n[Options]\n"
     "Sound=2\nVolume=3\n[Window]\nX=99999\n",
     1, 3, 1, TASO_KESKI, 1, 3, OLETUS_X, 1},
    // The reader trims the blanks round a value, as Windows does.
    // Kept, but no bigger than the screen and not off it.
    {"a window off the screen", std::string(HYVA, strstr(HYVA, "X=40") - HYVA) + "X=5000\nY=30\nWidth=648\n",
     1, 4, 1, TASO_VAIKEA, 0, 2, (1024 - 648) / 2, 0},
    {"a window bigger than the screen",
     std::string(HYVA, strstr(HYVA, "X=40") - HYVA) + "X=-20\nY=0\nWidth=30000\n", 1, 4, 1, TASO_VAIKEA, 0, 2,
     -20, 0},
    {"numbers with words", "[QUINDO]\nVersion=1\n[Game]\nPlayers=4x\nStrength= 3\n[Options]\nVolume=two\n", 1,
     3, 0, TASO_VAIKEA, 1, 4, OLETUS_X, 1},
    {"someone else's", "[Game]\nPlayers=4\nComputer2=1\n[Window]\nX=5\n", 1, 3, 0, TASO_KESKI, 1, 4, OLETUS_X,
     1},
    {"another version", std::string("[QUINDO]\nVersion=2\n") + (HYVA + 19), 1, 3, 0, TASO_KESKI, 1, 4,
     OLETUS_X, 1},
};

class AsetuksetTest : public ::testing::TestWithParam<Tiedosto> {
protected:
    std::string kansio, tiedosto;

    void SetUp() override {
        aloita_ilman_nayttoa();
        char malli[] = "/tmp/quindo-asetukset-XXXXXX";
        ASSERT_NE(mkdtemp(malli), nullptr);
        kansio = malli;
        tiedosto = kansio + "/quindo.ini";
        // The defaults as the program starts with them.
        pelaajia = 3;
        for (int s = 0; s < 4; s++) {
            tietokone[s] = 0;
            koneen_taso[s] = TASO_KESKI;
        }
        aanet_paalla = 1;
        aanenvoimakkuus = VOIMAKKUUDEN_ASKELIA;
        koko_ruutu = 0;
        liittymisosoite[0] = 0;
        hwnd = luo_pelin_ikkuna(tavallinen);
        ASSERT_NE(hwnd, (HWND)NULL);
    }
    void TearDown() override {
        DestroyWindow(hwnd);
        hwnd = NULL;
        std::string k = "rm -rf '" + kansio + "'";
        ASSERT_EQ(system(k.c_str()), 0);
    }

    void kirjoita(const std::string &s) {
        std::ofstream f(tiedosto, std::ios::binary);
        f << s;
    }

    std::string luettu(void) {
        std::ifstream f(tiedosto, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // Loads the settings and puts them to use; returns the warnings, one to a line.
    int lataa(void) {
        testing::internal::CaptureStderr();
        lue_asetukset(hwnd, 1, tiedosto.c_str());
        ota_asetukset_kayttoon(hwnd);
        std::string virheet = testing::internal::GetCapturedStderr();
        int rivit = 0;
        for (size_t i = 0; (i = virheet.find(tiedosto, i)) != std::string::npos; i++) rivit++;
        EXPECT_EQ(rivit, (int)std::count(virheet.begin(), virheet.end(), '\n')) << virheet;
        return rivit;
    }

    // The window's left edge; its size never more than the screen's.
    static int vasen(void) {
        WINDOWPLACEMENT p;
        p.length = sizeof p;
        EXPECT_TRUE(GetWindowPlacement(hwnd, &p));
        EXPECT_LE(p.rcNormalPosition.right - p.rcNormalPosition.left, GetSystemMetrics(SM_CXSCREEN));
        return p.rcNormalPosition.left;
    }

    static long inode(const std::string &polku) {
        struct stat s;
        return stat(polku.c_str(), &s) == 0 ? (long)s.st_ino : -1;
    }
};

TEST_P(AsetuksetTest, EachFileGivesTheDefaultsOrItsValidValues) {
    const Tiedosto &t = GetParam();
    if (t.on_tiedosto) kirjoita(t.sisalto);
    EXPECT_EQ(lataa(), t.varoituksia);
    EXPECT_EQ(pelaajia, t.pelaajat);
    EXPECT_EQ(tietokone[1], t.kone2);
    for (int s = 0; s < 4; s++) EXPECT_EQ(koneen_taso[s], t.taso) << s;
    EXPECT_EQ(aanet_paalla, t.aani);
    EXPECT_EQ(aanenvoimakkuus, t.voimakkuus);
    EXPECT_EQ(vasen(), t.x);
}

INSTANTIATE_TEST_SUITE_P(Tiedostot, AsetuksetTest, ::testing::ValuesIn(tiedostot),
                         [](const ::testing::TestParamInfo<Tiedosto> &i) {
                             return tapauksen_nimi(i.param.nimi);
                         });

// The join address: kept as it stands when it comes back from the file as it went in, else dropped with
// the one warning.
TEST_F(AsetuksetTest, TheJoinAddressIsKeptOnlyWhenItIsOneWordOfPlainText) {
    struct {
        const char *arvo, *saatu;
        int varoituksia;
    } tapaukset[] = {
        {"192.168.1.5:24913", "192.168.1.5:24913", 0},
        {"[::1]:24913", "[::1]:24913", 0},
        {"table.lan", "table.lan", 0},
        {"two words", "", 1},
        {"h\xc3\xa4st.lan", "", 1},
        {"quoted\"host", "", 1},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.arvo);
        liittymisosoite[0] = 0;
        kirjoita(std::string(HYVA) + "[Network]\nJoinAddress=" + t.arvo + "\n");
        EXPECT_EQ(lataa(), t.varoituksia);
        EXPECT_STREQ(liittymisosoite, t.saatu);
    }
    liittymisosoite[0] = 0;
    kirjoita(std::string(HYVA) + "[Network]\nJoinAddress=" + std::string(TEKSTIASETUKSEN_KOKO, 'x') + "\n");
    EXPECT_EQ(lataa(), 1);
    EXPECT_STREQ(liittymisosoite, "");
}

class TallennusTest : public AsetuksetTest {};

// A new address alone is a change to save; the next start offers it again.
TEST_F(TallennusTest, AJoinAddressIsSavedAndReadBack) {
    kirjoita(HYVA);
    ASSERT_EQ(lataa(), 0);
    long ennen = inode(tiedosto);
    snprintf(liittymisosoite, sizeof liittymisosoite, "%s", "10.0.0.7:24913");
    tallenna_asetukset(hwnd);
    EXPECT_NE(inode(tiedosto), ennen);
    EXPECT_NE(luettu().find("[Network]\nJoinAddress=10.0.0.7:24913\n"), std::string::npos) << luettu();
    long jalkeen = inode(tiedosto);
    tallenna_asetukset(hwnd);
    EXPECT_EQ(inode(tiedosto), jalkeen) << "written though nothing changed";
    liittymisosoite[0] = 0;
    ASSERT_EQ(lataa(), 0);
    EXPECT_STREQ(liittymisosoite, "10.0.0.7:24913");
}

// Nothing changed, nothing written (the unknown key stays); a change writes a new whole file in its place,
// which the next start reads back.
TEST_F(TallennusTest, OnlyAChangeWritesAndItReplacesTheFileWhole) {
    kirjoita(std::string(HYVA) + "Extra=1\n");
    ASSERT_EQ(lataa(), 0);
    long ennen = inode(tiedosto);
    tallenna_asetukset(hwnd);
    EXPECT_NE(luettu().find("Extra=1"), std::string::npos) << "written though nothing changed";
    EXPECT_EQ(inode(tiedosto), ennen);

    aanenvoimakkuus = 1;
    tallenna_asetukset(hwnd);
    EXPECT_NE(inode(tiedosto), ennen) << "not a new file renamed into place";
    EXPECT_EQ(inode(tiedosto + ".tmp"), -1);
    std::string uusi = luettu();
    EXPECT_NE(uusi.find("Volume=1\n"), std::string::npos) << uusi;
    EXPECT_NE(uusi.find("Players=4\n"), std::string::npos) << uusi;

    aanenvoimakkuus = 4;
    ASSERT_EQ(lataa(), 0);
    EXPECT_EQ(aanenvoimakkuus, 1);
    EXPECT_EQ(vasen(), 40);
}

// A folder in the way of the temporary file stands for a folder that cannot be written (the tests may run
// as root, whom permissions do not stop): one warning, the old file kept, the game's values kept.
TEST_F(TallennusTest, WhereItCannotBeSavedTheGamePlaysOnWithOneWarning) {
    kirjoita(HYVA);
    ASSERT_EQ(lataa(), 0);
    ASSERT_EQ(mkdir((tiedosto + ".tmp").c_str(), 0700), 0);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; i++) {
        aanenvoimakkuus = i;
        tallenna_asetukset(hwnd);
    }
    std::string virheet = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(virheet.begin(), virheet.end(), '\n'), 1) << virheet;
    EXPECT_NE(virheet.find(tiedosto), std::string::npos) << virheet;
    EXPECT_EQ(luettu(), HYVA);
    EXPECT_EQ(aanenvoimakkuus, 2);
}

// --no-settings: nothing is read and nothing is written.
TEST_F(TallennusTest, WithoutSettingsNothingIsReadOrWritten) {
    kirjoita(HYVA);
    lue_asetukset(hwnd, 0, tiedosto.c_str());
    ota_asetukset_kayttoon(hwnd);
    EXPECT_EQ(pelaajia, 3);
    aanenvoimakkuus = 1;
    tallenna_asetukset(hwnd);
    EXPECT_EQ(luettu(), HYVA);
}

}  // namespace
