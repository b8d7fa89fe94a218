// cmake --install into a scratch prefix: exactly the program, its data and what desktops, software
// centres and man read, each valid; the program started from elsewhere, and again after the whole
// prefix has moved.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "asennettu.h"

namespace {

// Runs the build's own cmake --install into scratch folders and checks what it leaves there. The
// Asennus tests share one prefix, installed once, and only read it; the removal test and the two
// start tests install their own because they delete, run or move it. Paths, the version and this
// id come from environment variables, and an unset one reads as an empty string. Outside tools
// judge the desktop entry, metainfo and manual page, while the file list is compared as a whole
// set.
const std::string TUNNUS = ymparisto("QUINDO_APP_ID");

// Installs the build into `prefix`; the output of cmake --install in `tuloste`.
int asenna(const fs::path &prefix, std::string *tuloste) {
    // The quotes keep paths with spaces in one piece for the shell. The result is cmake's exit
    // status, so callers compare it with 0 and show `tuloste` when it differs.
    return aja("'" + ymparisto("QUINDO_CMAKE") + "' --install '" + ymparisto("QUINDO_BINARY_DIR") +
                   "' --prefix '" + prefix.string() + "'",
               tuloste);
}

// The install is made once before the first test and removed after the last. Tests here must leave
// the prefix as they found it, since the others read the same files.
class Asennus : public ::testing::Test {
protected:
    static inline fs::path kansio, prefix;

    static void SetUpTestSuite() {
        kansio = tilapainen_kansio();
        // An empty path means the scratch folder could not be made. Going on would turn the prefix
        // into plain "prefix", relative to the current folder.
        ASSERT_FALSE(kansio.empty());
        prefix = kansio / "prefix";
        std::string tuloste;
        ASSERT_EQ(asenna(prefix, &tuloste), 0) << tuloste;
    }
    static void TearDownTestSuite() { fs::remove_all(kansio); }
};

// The README's lines that remove an install, run as they stand but for sudo: every file and every folder
// the install made are gone, and nothing outside the prefix.
TEST(Poisto, TheReadmesLinesRemoveEveryFileAndFolderTheInstallMade) {
    fs::path kansio = tilapainen_kansio(), prefix = kansio / "prefix";
    ASSERT_FALSE(kansio.empty());
    std::string tuloste;
    ASSERT_EQ(asenna(prefix, &tuloste), 0) << tuloste;
    // Another install test may write the build's manifest next: this install's is kept aside at once.
    fs::copy_file(fs::path(ymparisto("QUINDO_BINARY_DIR")) / "install_manifest.txt", kansio / "manifest");
    std::string readme = sisalto(ymparisto("QUINDO_SOURCE_DIR") + "/README.md");
    // This sentence of the README marks where the commands start, so rewording it there makes this
    // test fail until the text here follows.
    size_t alku = readme.find("(the ones the install made):\n\n");
    ASSERT_NE(alku, std::string::npos);
    std::string komennot;
    // From the end of the marker's first line, +2 steps over its newline and the blank line's, to
    // the start of the indented block. Lines are taken while they begin with four spaces. With "
    // rm x" at 100 its newline is at 108, so 108 - 100 - 4 = 4 characters, "rm x", are kept.
    for (size_t i = readme.find('\n', alku) + 2; readme.compare(i, 4, "    ") == 0;
         i = readme.find('\n', i) + 1)
        komennot += readme.substr(i + 4, readme.find('\n', i) - i - 4) + "\n";
    for (size_t i; (i = komennot.find("sudo ")) != std::string::npos;) komennot.erase(i, 5);
    // 26 is the length of the path being replaced. The new name does not contain the old one, so
    // the search runs out and the loop ends.
    for (size_t i; (i = komennot.find("build/install_manifest.txt")) != std::string::npos;)
        komennot.replace(i, 26, "manifest");
    ASSERT_EQ(aja("cd '" + kansio.string() + "' && " + komennot, &tuloste), 0) << komennot << tuloste;
    // The prefix folder itself must be gone, while the manifest beside it remains, which shows
    // that the removal stopped at the prefix.
    EXPECT_FALSE(fs::exists(prefix)) << komennot;
    EXPECT_TRUE(fs::exists(kansio / "manifest"));
    fs::remove_all(kansio);
}

// Every file of the build's own data folders, the same bytes, and besides them only the program, its
// icons and what desktops, software centres, man and readers read.
TEST_F(Asennus, InstallsTheProgramItsDataAndItsDesktopFilesAndNothingElse) {
    std::set<std::string> odotetut = {"bin/quindo",
                                      "share/applications/" + TUNNUS + ".desktop",
                                      "share/metainfo/" + TUNNUS + ".metainfo.xml",
                                      "share/man/man6/quindo.6",
                                      "share/doc/quindo/README.md",
                                      "share/doc/quindo/copyright",
                                      "share/doc/quindo/changelog"};
    for (const char *koko : {"32x32", "48x48", "64x64", "128x128", "256x256"})
        odotetut.insert(std::string("share/icons/hicolor/") + koko + "/apps/" + TUNNUS + ".png");
    // The data files are listed from the run folder instead of by hand, so a new texture needs no
    // change here. For example textures/vari1.tga there is expected at
    // share/quindo/textures/vari1.tga.
    fs::path ajo = ymparisto("QUINDO_RUN_DIR");
    for (const char *kansio_nimi : {"textures", "models", "sounds"}) {
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(ajo / kansio_nimi)) {
            if (!e.is_regular_file()) continue;
            std::string data = "share/quindo/" + fs::relative(e.path(), ajo).string();
            odotetut.insert(data);
            // Comparing inside EXPECT_TRUE keeps binary contents out of the failure message, which
            // shows the file's name instead.
            EXPECT_TRUE(sisalto(prefix / data) == sisalto(e.path())) << data;
        }
    }
    std::set<std::string> asennetut;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(prefix))
        if (!e.is_directory()) asennetut.insert(fs::relative(e.path(), prefix).string());
    // Comparing whole sets catches a missing file and an unexpected one alike.
    EXPECT_EQ(asennetut, odotetut);
    // Were the run folder's data folders empty, both sets would lack the data and still agree; one
    // known file rules that out.
    EXPECT_EQ(asennetut.count("share/quindo/textures/vari1.tga"), 1u) << "the data is there";
    EXPECT_NE(fs::status(prefix / "bin/quindo").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(sisalto(prefix / "share/doc/quindo/README.md"),
              sisalto(ymparisto("QUINDO_SOURCE_DIR") + "/README.md"));
}

TEST_F(Asennus, TheDesktopEntryNamesTheProgramItsIconAndItsCategoriesAndIsValid) {
    fs::path tiedosto = prefix / "share/applications" / (TUNNUS + ".desktop");
    std::string merkinta = sisalto(tiedosto), tuloste;
    // The newline in front ties each key to the start of a line, so "GenericName=QUINDO" cannot
    // pass for "Name=QUINDO". The end is left open, so "Comment=" matches whatever value follows.
    for (const std::string &rivi : std::vector<std::string>{
             "Type=Application", "Name=QUINDO", "GenericName=", "Comment=", "Exec=quindo", "Icon=" + TUNNUS,
             "Categories=Game;BoardGame;", "Keywords="})
        EXPECT_NE(merkinta.find("\n" + rivi), std::string::npos) << rivi;
    EXPECT_EQ(aja("desktop-file-validate '" + tiedosto.string() + "'", &tuloste), 0) << tuloste;
    // The validator can print hints and still exit with 0, so silence is required as well.
    EXPECT_EQ(tuloste, "");
}

TEST_F(Asennus, TheMetainfoHasItsIdAScreenshotAndThisReleaseAndIsValid) {
    fs::path tiedosto = prefix / "share/metainfo" / (TUNNUS + ".metainfo.xml");
    std::string tiedot = sisalto(tiedosto), tuloste;
    EXPECT_NE(tiedot.find("<id>" + TUNNUS + "</id>"), std::string::npos);
    EXPECT_NE(tiedot.find("<launchable type=\"desktop-id\">" + TUNNUS + ".desktop</launchable>"),
              std::string::npos);
    EXPECT_TRUE(
        std::regex_search(tiedot, std::regex("<screenshot type=\"default\">\\s*<caption>[^<]+</caption>\\s*"
                                             "<image>https://[^<]+\\.png</image>")));
    EXPECT_TRUE(std::regex_search(tiedot, std::regex("<release version=\"" + ymparisto("QUINDO_VERSION") +
                                                     "\" date=\"\\d{4}-\\d\\d-\\d\\d\"")));
    // --no-net keeps the validator from fetching the screenshot, so the test needs no network.
    // Errors and warnings are then looked for in the text, while milder notes are let through.
    EXPECT_EQ(aja("appstreamcli validate --no-net '" + tiedosto.string() + "'", &tuloste), 0) << tuloste;
    EXPECT_EQ(tuloste.find("E:"), std::string::npos) << tuloste;
    EXPECT_EQ(tuloste.find("W:"), std::string::npos) << tuloste;
}

TEST_F(Asennus, TheManualPageRendersWithoutWarningsAndCoversWhatItShould) {
    std::string tuloste;
    std::string sivu = "'" + (prefix / "share/man/man6/quindo.6").string() + "'";
    // The order of the redirections matters: errors first go where standard output pointed, into
    // the capture, and only then is the page itself thrown away. Swapped round, both would be lost
    // and the check would see nothing.
    EXPECT_EQ(aja("MANWIDTH=80 man --warnings -l " + sivu + " 2>&1 >/dev/null", &tuloste), 0);
    EXPECT_EQ(tuloste, "") << "man's warnings";
    // A fixed width makes the line breaks the same on each terminal. "right button" is found only
    // if both words fall on one line.
    ASSERT_EQ(aja("MANWIDTH=80 man -l " + sivu, &tuloste), 0);
    for (const char *osa : {"NAME", "SYNOPSIS", "OPTIONS", "CONTROLS", "FILES", "ENVIRONMENT", "--help",
                            "--version", "QUINDO_DATA", "SDL_AUDIODRIVER", "share/quindo", "right button"})
        EXPECT_NE(tuloste.find(osa), std::string::npos) << osa;
    EXPECT_NE(tuloste.find("quindo " + ymparisto("QUINDO_VERSION")), std::string::npos);
}

TEST_F(Asennus, EveryIconIsTheSizeItsFolderNames) {
    for (int koko : {32, 48, 64, 128, 256}) {
        std::string nimi = std::to_string(koko) + "x" + std::to_string(koko);
        int l = 0, k = 0;
        std::vector<unsigned char> rgba;
        EXPECT_TRUE(lue_imagemagickilla(
            (prefix / "share/icons/hicolor" / nimi / "apps" / (TUNNUS + ".png")).string(), &l, &k, &rgba))
            << nimi;
        EXPECT_EQ(std::to_string(l) + "x" + std::to_string(k), nimi);
    }
}

// Each start has its own prefix, installed afresh.
class AsennettuKaynnistys : public AsennettuPeli {
protected:
    fs::path juuri;
    // Only the folder is made here; the program starts later, through kaynnista, once the test has
    // installed it.
    void SetUp() override { juuri = tilapainen_kansio(); }
    void TearDown() override {
        // The base class finishes first, while the prefix it started the program from still
        // exists.
        AsennettuPeli::TearDown();
        fs::remove_all(juuri);
    }
};

TEST_F(AsennettuKaynnistys, StartsFromTheRootFolderShowsItsIconAndEndsFromTheMenu) {
    std::string tuloste;
    ASSERT_EQ(asenna(juuri / "usr", &tuloste), 0) << tuloste;
    // A fatal failure inside kaynnista leaves only that function. The wrapper ends the test too,
    // before the icon check asks for a window that may not be there.
    ASSERT_NO_FATAL_FAILURE(kaynnista(juuri / "usr/bin/quindo"));
    nayttaa_kuvakkeen_ja_loppuu_valikosta(juuri / "usr/share/icons/hicolor/32x32/apps" / (TUNNUS + ".png"));
}

TEST_F(AsennettuKaynnistys, StartsAfterTheWholePrefixHasMoved) {
    std::string tuloste;
    ASSERT_EQ(asenna(juuri / "ennen", &tuloste), 0) << tuloste;
    // rename does not create the new parent folder, so it has to exist first. After the move
    // nothing is left at the old path, and a program that remembered it would not find its data.
    fs::create_directories(juuri / "muualla");
    fs::rename(juuri / "ennen", juuri / "muualla/jalkeen");
    ASSERT_NO_FATAL_FAILURE(kaynnista(juuri / "muualla/jalkeen/bin/quindo"));
    nayttaa_kuvakkeen_ja_loppuu_valikosta(juuri / "muualla/jalkeen/share/icons/hicolor/32x32/apps" /
                                          (TUNNUS + ".png"));
}

}  // namespace
