// The Debian package as scripts/package builds it: its control fields, lintian's verdict, and its program
// started from a root it was unpacked into.
#include <gtest/gtest.h>

#include <regex>

#include "asennettu.h"

namespace {

// Builds one Debian package for the whole run and unpacks it without installing it; the tests then
// question it in different ways. The environment's SetUp fills the static paths before the first
// test, and everything after reads them: dpkg-deb and lintian work on the .deb, the file and start
// tests on the unpacked root. Nothing is rebuilt between tests, so they must leave both unchanged.
const std::string TUNNUS = ymparisto("QUINDO_APP_ID");

// One package for the whole run, built in a scratch folder of its own and unpacked beside it.
class Paketti : public ::testing::Environment {
public:
    // Static, so that kentta and the tests can reach the paths without holding the environment
    // object, which gtest owns.
    static inline fs::path kansio, deb, juuri;

    void SetUp() override {
        kansio = tilapainen_kansio();
        ASSERT_FALSE(kansio.empty());
        std::string tuloste;
        ASSERT_EQ(aja("'" + ymparisto("QUINDO_SOURCE_DIR") + "/scripts/package' '" +
                          (kansio / "build").string() + "'",
                      &tuloste),
                  0)
            << tuloste;
        std::smatch osuma;
        // The package's path is taken from the end of the script's output: the last run of
        // characters without spaces, ending in .deb, with only white space after it.
        ASSERT_TRUE(std::regex_search(tuloste, osuma, std::regex("(\\S+\\.deb)\\s*$"))) << tuloste;
        // The match points into `tuloste`, which the next command overwrites, so the path is
        // copied out first.
        deb = osuma.str(1);
        juuri = kansio / "root";
        // -x only unpacks the files, so it runs no package scripts and needs no root rights.
        ASSERT_EQ(aja("dpkg-deb -x '" + deb.string() + "' '" + juuri.string() + "'", &tuloste), 0) << tuloste;
    }
    void TearDown() override { fs::remove_all(kansio); }
};

::testing::Environment *const paketti = ::testing::AddGlobalTestEnvironment(new Paketti);

// Asked for a single field, dpkg-deb prints the value without its name but with a final newline,
// hence the "\n" in the comparisons.
std::string kentta(const char *nimi) {
    std::string arvo;
    EXPECT_EQ(aja("dpkg-deb -f '" + Paketti::deb.string() + "' " + nimi, &arvo), 0) << nimi;
    return arvo;
}

TEST(Paketti, ControlFieldsNameTheGameItsSectionAndItsComputedDependencies) {
    EXPECT_EQ(kentta("Package"), "quindo\n");
    EXPECT_EQ(kentta("Version"), ymparisto("QUINDO_VERSION") + "\n");
    EXPECT_EQ(kentta("Section"), "games\n");
    std::string riippuvuudet = kentta("Depends");
    for (const char *kirjasto :
         {"libc6", "libfltk1.3", "libfltk-gl1.3", "libsdl2-mixer-2.0-0", "libglu1-mesa"})
        EXPECT_NE(riippuvuudet.find(kirjasto), std::string::npos) << kirjasto << " in " << riippuvuudet;
    std::string kuvaus = kentta("Description");
    // The short description starts with a small letter and is 11 to 80 characters long: one letter
    // plus 10 to 79 more. At least four indented lines of long description must follow.
    EXPECT_TRUE(std::regex_search(kuvaus, std::regex("^[a-z][^\n]{10,79}\n( [^\n]+\n){4,}"))) << kuvaus;
}

TEST(Paketti, LintianFindsNoError) {
    std::string tuloste;
    // The exit status is left aside because the verdict is read from the text. A display limit of
    // 0 lists each finding instead of cutting repeated ones short.
    aja("lintian --tag-display-limit 0 '" + Paketti::deb.string() + "'", &tuloste);
    EXPECT_FALSE(std::regex_search(tuloste, std::regex("(^|\n)E: "))) << tuloste;
    // Only silence or the notice about root passes, so warnings fail the test as well as errors.
    EXPECT_TRUE(
        std::regex_search(tuloste, std::regex("^(running with root privileges is not recommended!\n)?$")))
        << "lintian warns:\n"
        << tuloste;
}

TEST(Paketti, HoldsTheGameWhereDebianKeepsItAndTheFilesDebianWants) {
    for (const std::string &polku : std::vector<std::string>{
             "usr/games/quindo", "usr/share/quindo/textures/vari1.tga",
             "usr/share/applications/" + TUNNUS + ".desktop",
             "usr/share/metainfo/" + TUNNUS + ".metainfo.xml",
             "usr/share/icons/hicolor/256x256/apps/" + TUNNUS + ".png", "usr/share/man/man6/quindo.6.gz",
             "usr/share/doc/quindo/copyright", "usr/share/doc/quindo/changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(Paketti::juuri / polku)) << polku;
    // The program belongs in usr/games here, so even an empty usr/bin would mean the install used
    // the wrong folder.
    EXPECT_FALSE(fs::exists(Paketti::juuri / "usr/bin"));
}

class PaketinPeli : public AsennettuPeli {};

TEST_F(PaketinPeli, StartsFromTheUnpackedRootAndEndsFromTheMenu) {
    // From usr/games, ../share/quindo leads to usr/share/quindo inside the unpacked root, so the
    // package's own data can be found there.
    ASSERT_NO_FATAL_FAILURE(kaynnista(Paketti::juuri / "usr/games/quindo"));
    nayttaa_kuvakkeen_ja_loppuu_valikosta(Paketti::juuri / "usr/share/icons/hicolor/32x32/apps" /
                                          (TUNNUS + ".png"));
}

}  // namespace
