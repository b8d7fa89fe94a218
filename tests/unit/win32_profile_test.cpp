// The profile calls on an INI file as Windows answers them: lookups, fallbacks, numbers, writing, removing,
// and the files around them (attributes, delete, the atomic move, folders).
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tapausnimi.h"
#include "win32.h"

namespace {

const char TIEDOSTO[] =
    "[Game]\nPlayers = 4\nName=two words\n\n[options]\nVolume=3x\nSound=1\n"
    "[Game]\nPlayers=2\nStrength=-3\nnot a line\n";

struct Haku {
    const char *nimi;
    const char *osio, *avain, *oletus;
    const char *arvo;  // what GetPrivateProfileStringA gives
    int luku;          // and GetPrivateProfileIntA with the fallback 7
};

// clang-format off
const Haku haut[] = {
    {"a value", "Options", "Sound", "x", "1", 1},
    {"blanks trimmed, the first of two", "Game", "Players", "x", "4", 4},
    {"names without case", "GAME", "players", "x", "4", 4},
    {"words", "Game", "Name", "x", "two words", 0},
    {"a section again, below zero", "Game", "Strength", "x", "-3", 0},
    {"leading digits", "Options", "Volume", "x", "3x", 3},
    {"a missing key", "Game", "Colour", "grey", "grey", 7},
    {"a missing section", "Network", "Port", "", "", 7},
    {"no fallback", "Network", "Port", NULL, "", 7},
};
// clang-format on

class Profiili : public ::testing::Test {
protected:
    std::string kansio, tiedosto;
    void SetUp() override {
        char malli[] = "/tmp/quindo-profiili-XXXXXX";
        ASSERT_NE(mkdtemp(malli), nullptr);
        kansio = malli;
        tiedosto = kansio + "/p.ini";
        std::ofstream(tiedosto) << TIEDOSTO;
    }
    void TearDown() override {
        std::string k = "rm -rf '" + kansio + "'";
        ASSERT_EQ(system(k.c_str()), 0);
    }
    std::string luettu(const std::string &polku) {
        std::ifstream f(polku);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::string arvo(const char *osio, const char *avain) {
        char out[64];
        GetPrivateProfileStringA(osio, avain, "-", out, sizeof out, tiedosto.c_str());
        return out;
    }
};

class Hakutaulu : public Profiili, public ::testing::WithParamInterface<Haku> {};

TEST_P(Hakutaulu, EachLookupGivesWhatWindowsGives) {
    const Haku &h = GetParam();
    char out[64];
    DWORD n = GetPrivateProfileStringA(h.osio, h.avain, h.oletus, out, sizeof out, tiedosto.c_str());
    EXPECT_STREQ(out, h.arvo);
    EXPECT_EQ(n, strlen(h.arvo));
    EXPECT_EQ((int)GetPrivateProfileIntA(h.osio, h.avain, 7, tiedosto.c_str()), h.luku);
}

INSTANTIATE_TEST_SUITE_P(Haut, Hakutaulu, ::testing::ValuesIn(haut),
                         [](const ::testing::TestParamInfo<Haku> &i) {
                             return tapauksen_nimi(i.param.nimi);
                         });

// A value too long for the buffer is cut to fit, terminated; a file that is not there is an empty profile.
TEST_F(Profiili, ShortBuffersAndMissingFiles) {
    char out[4];
    EXPECT_EQ(GetPrivateProfileStringA("Game", "Name", "", out, sizeof out, tiedosto.c_str()), 3u);
    EXPECT_STREQ(out, "two");
    EXPECT_EQ(GetPrivateProfileStringA("Game", "Name", "", out, 0, tiedosto.c_str()), 0u);
    char pitka[16];
    std::string puuttuva = kansio + "/none.ini";
    EXPECT_EQ(GetPrivateProfileStringA("Game", "Players", "d", pitka, sizeof pitka, puuttuva.c_str()), 1u);
    EXPECT_STREQ(pitka, "d");
    EXPECT_EQ(GetFileAttributesA(puuttuva.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesA(tiedosto.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Writing replaces a key's value or adds the key, a section's keys kept together; a NULL value removes the
// key and a NULL key the section; a new file is made.
TEST_F(Profiili, WritingReplacesAddsAndRemoves) {
    const char *t = tiedosto.c_str();
    EXPECT_TRUE(WritePrivateProfileStringA("game", "PLAYERS", "3", t));
    EXPECT_TRUE(WritePrivateProfileStringA("Game", "Colour", "red", t));
    EXPECT_TRUE(WritePrivateProfileStringA("Network", "Port", "9", t));
    EXPECT_EQ(arvo("Game", "Players"), "3");
    EXPECT_EQ(arvo("Game", "Colour"), "red");
    EXPECT_EQ(arvo("Network", "Port"), "9");
    EXPECT_EQ(arvo("Options", "Sound"), "1");
    std::string s = luettu(tiedosto);
    EXPECT_LT(s.find("Colour=red"), s.find("[options]")) << s;
    EXPECT_TRUE(WritePrivateProfileStringA("Game", "Colour", NULL, t));
    EXPECT_EQ(arvo("Game", "Colour"), "-");
    EXPECT_TRUE(WritePrivateProfileStringA("Options", NULL, NULL, t));
    EXPECT_EQ(arvo("Options", "Sound"), "-");
    EXPECT_EQ(arvo("Game", "Strength"), "-3");

    std::string uusi = kansio + "/new.ini";
    EXPECT_TRUE(WritePrivateProfileStringA("QUINDO", "Version", "1", uusi.c_str()));
    EXPECT_EQ(luettu(uusi), "[QUINDO]\nVersion=1\n");
    EXPECT_FALSE(WritePrivateProfileStringA("QUINDO", "Version", "1", (kansio + "/no/such.ini").c_str()));
}

// MoveFileExA replaces only when asked to, and the file keeps its contents; DeleteFileA and CreateDirectoryA
// answer as Windows does.
TEST_F(Profiili, TheFilesAroundTheProfile) {
    std::string toinen = kansio + "/other.ini";
    std::ofstream(toinen) << "[A]\nb=c\n";
    EXPECT_FALSE(MoveFileExA(toinen.c_str(), tiedosto.c_str(), 0));
    EXPECT_TRUE(MoveFileExA(toinen.c_str(), tiedosto.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(luettu(tiedosto), "[A]\nb=c\n");
    EXPECT_EQ(GetFileAttributesA(toinen.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(DeleteFileA(tiedosto.c_str()));
    EXPECT_FALSE(DeleteFileA(tiedosto.c_str()));
    std::string alikansio = kansio + "/sub";
    EXPECT_TRUE(CreateDirectoryA(alikansio.c_str(), NULL));
    EXPECT_FALSE(CreateDirectoryA(alikansio.c_str(), NULL));
}

// The settings folder: under XDG_CONFIG_HOME when it is absolute, else under ~/.config, made with every
// folder above it that is missing, and none where a file stands in the way.
TEST_F(Profiili, TheSettingsFolderFollowsXdgConfigHome) {
    const char *ennen = getenv("XDG_CONFIG_HOME"), *koti = getenv("HOME");
    std::string vanha = ennen ? ennen : "", vanha_koti = koti ? koti : "";
    char kansio_[4096];
    std::string xdg = kansio + "/a/b";
    setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    ASSERT_TRUE(quindo_settings_folder(kansio_, sizeof kansio_));
    EXPECT_EQ(std::string(kansio_), xdg + "/quindo/");
    struct stat s;
    EXPECT_EQ(stat(kansio_, &s), 0);
    setenv("XDG_CONFIG_HOME", "relative/path", 1);
    setenv("HOME", kansio.c_str(), 1);
    ASSERT_TRUE(quindo_settings_folder(kansio_, sizeof kansio_));
    EXPECT_EQ(std::string(kansio_), kansio + "/.config/quindo/");
    setenv("XDG_CONFIG_HOME", tiedosto.c_str(), 1);
    EXPECT_FALSE(quindo_settings_folder(kansio_, sizeof kansio_));
    if (ennen)
        setenv("XDG_CONFIG_HOME", vanha.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    if (koti) setenv("HOME", vanha_koti.c_str(), 1);
}

}  // namespace
