// How the program starts as a Linux program: its help, and the order in which it looks for its data.
#include "kaynnistys.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ohjaimet.h"
#include "tapausnimi.h"

namespace fs = std::filesystem;

namespace {

// Rewinding comes first because the stream has just been written and stands at its end; it also
// lets an update stream go from writing to reading. The caller still owns the stream and closes
// it.
std::string luettu(FILE *f) {
    std::string s;
    rewind(f);
    // An int holds what fgetc returns, so a byte of 0xFF is not taken for EOF.
    for (int c; (c = fgetc(f)) != EOF;) s += (char)c;
    return s;
}

// Each control as --help (and the game's Help > Controls box) names it, and as the manual page does.
struct OHJAIN {
    // Both are matched as plain substrings: ohjeessa in the printed help, sivulla in the
    // unformatted manual source, so its macros, quotes and backslashes must be spelled as they
    // stand there.
    const char *ohjeessa, *sivulla;
};

// Two tests share these rows, so rewording a control in the help or the manual page means changing
// its column here.
const OHJAIN ohjaimet[] = {
    {"Space, Enter or Esc", ".BR Space \", \" Enter \" or \" Esc"},
    {"move the mouse left or right to aim", "Mouse left or right"},
    {"up or down to tilt the camera", "Mouse up or down"},
    {"hold the left button", "Left button held"},
    {"hold the right button to charge the shot", "Right button held"},
    {"round the centre circle", "round the centre circle"},
    {"Mouse wheel", "Mouse wheel"},
    {"G: the aim guide", ".B G\n"},
    {"Tab, held", ".B Tab\n"},
    {"P: pause", ".B P\n"},
    {"M: sound", ".B M\n"},
    {"+ and -", ".BR + \" and \" \\-"},
    {"F11 or Alt+Enter", ".BR F11 \" or \" Alt+Enter"},
    {"Game menu: 2, 3 or 4 Players", ".B Game menu"},
    {"Players menu: Computer plays seat", ".B Players menu"},
    {"Easy, Medium", ".BR Easy"},
};

TEST(Kaynnistys, HelpNamesTheOptionsAndEveryControl) {
    char *argv[] = {(char *)"quindo", (char *)"--help"};
    FILE *ulos = tmpfile();
    ASSERT_NE(ulos, nullptr);
    ASSERT_EQ(kasittele_valitsimet(2, argv, ulos, stderr), 0);
    std::string u = luettu(ulos);
    fclose(ulos);
    EXPECT_NE(u.find("  -h, --help"), std::string::npos) << u;
    EXPECT_NE(u.find("      --version"), std::string::npos) << u;
    // The heading's own newline is the first one after ohjaus, so the list must start on the very
    // next line. The controls are then searched from the heading on, so a match in the options
    // above cannot count.
    size_t ohjaus = u.find("Controls (also in the game's Help > Controls):\n");
    ASSERT_NE(ohjaus, std::string::npos) << u;
    EXPECT_EQ(u.find(OHJAIMET), u.find('\n', ohjaus) + 1) << "the box's list, whole";
    for (const OHJAIN &o : ohjaimet) EXPECT_NE(u.find(o.ohjeessa, ohjaus), std::string::npos) << o.ohjeessa;
}

TEST(Kaynnistys, ManualPageListsTheSameControls) {
    // The test needs this variable in its environment; the assertion stops it before a null
    // pointer reaches std::string.
    const char *lahde = getenv("QUINDO_SOURCE_DIR");
    ASSERT_NE(lahde, nullptr);
    std::ifstream f(std::string(lahde) + "/packaging/quindo.6.in");
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration. A page that cannot be opened leaves sivu empty, and the heading assertions
    // below then fail.
    std::string sivu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t alku = sivu.find(".SH CONTROLS\n"), loppu = sivu.find(".SH FILES\n");
    ASSERT_NE(alku, std::string::npos);
    ASSERT_NE(loppu, std::string::npos);
    // Only the text between the two headings counts, so FILES has to come after CONTROLS in the
    // page.
    std::string osa = sivu.substr(alku, loppu - alku);
    for (const OHJAIN &o : ohjaimet) EXPECT_NE(osa.find(o.sivulla), std::string::npos) << o.sivulla;
}

// What was asked for is not done when it cannot be written: exit code 1 and the reason on the error stream.
TEST(Kaynnistys, HelpAndVersionToAFullOutputFailWith1) {
    for (const char *valitsin : {"--help", "-h", "--version"}) {
        SCOPED_TRACE(valitsin);
        char *argv[] = {(char *)"quindo", (char *)valitsin};
        // Opening /dev/full succeeds and writing to it fails with ENOSPC. Short text can wait in
        // the stdio buffer, so the error may show only at a flush, which has to happen before the
        // result is returned, not at the fclose below.
        FILE *taysi = fopen("/dev/full", "w");
        FILE *virheet = tmpfile();
        ASSERT_NE(taysi, nullptr);
        ASSERT_NE(virheet, nullptr);
        EXPECT_EQ(kasittele_valitsimet(2, argv, taysi, virheet), 1);
        EXPECT_EQ(luettu(virheet), "quindo: cannot write to standard output: No space left on device\n");
        fclose(taysi);
        fclose(virheet);
    }
}

// A layout of folders under a scratch folder: the program at `ohjelma`, these folders made, QUINDO_DATA
// as given (relative to the scratch folder, "" set but empty, NULL unset).
struct KANSIO_TAPAUS {
    const char *kuvaus;
    const char *ymparisto;
    const char *ohjelma;
    // Made under the scratch folder before the call. The program file itself is never created,
    // only the folder it would be in.
    std::vector<const char *> kansiot;
    const char *valittu;  // NULL: none holds the data
    const char *virhe;    // the line's folders, after "... in "
};

class Datakansio : public ::testing::TestWithParam<KANSIO_TAPAUS> {
protected:
    std::string juuri;
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char malli[] = "/tmp/quindo-kaynnistys-XXXXXX";
        ASSERT_NE(mkdtemp(malli), nullptr);
        juuri = malli;
    }
    void TearDown() override { fs::remove_all(juuri); }
    std::string polku(const char *nimi) { return juuri + "/" + nimi; }
};

// One command line without the program's name, and what it should give. After an exit code of 2
// the remaining fields are not compared.
struct Verkkovalitsin {
    std::vector<std::string> argumentit;
    int koodi;
    int rooli;
    unsigned short portti;
    const char *osoite;
    const char *salasana;
};

// The network options fill the choice; the password is taken off the command line, which others can read.
TEST(Kaynnistys, NetworkOptionsFillTheChoiceAndTakeThePasswordOffTheCommandLine) {
    // The port after --host is optional, so an option following it is not read as one. 70000 is
    // refused because a port ends at 65535. With --join the port stays inside osoite and portti
    // remains 0.
    const Verkkovalitsin tapaukset[] = {
        {{"--host"}, JATKA_PELIIN, VALINTA_ISANNOI, 0, "", ""},
        {{"--host", "25000"}, JATKA_PELIIN, VALINTA_ISANNOI, 25000, "", ""},
        {{"--host", "--password", "sana"}, JATKA_PELIIN, VALINTA_ISANNOI, 0, "", "sana"},
        {{"--join", "example.org:25000"}, JATKA_PELIIN, VALINTA_LIITY, 0, "example.org:25000", ""},
        {{"--password", "x", "--join", "[::1]"}, JATKA_PELIIN, VALINTA_LIITY, 0, "[::1]", "x"},
        {{"--join"}, 2, VALINTA_EI_VERKKOA, 0, "", ""},
        {{"--password"}, 2, VALINTA_EI_VERKKOA, 0, "", ""},
        {{"--host", "70000"}, 2, VALINTA_ISANNOI, 0, "", ""},
    };
    for (const Verkkovalitsin &t : tapaukset) {
        std::vector<std::string> kopiot = {"quindo"};
        kopiot.insert(kopiot.end(), t.argumentit.begin(), t.argumentit.end());
        std::vector<char *> argv;
        // The pointers go into kopiot, which is complete by now and must not grow while argv is in
        // use. The strings are writable, as blanking the password needs. No NULL closes this argv,
        // so the parser has to go by the count.
        for (std::string &a : kopiot) argv.push_back(&a[0]);
        // The choice is global; without this, a value left by the previous row could satisfy the
        // next.
        memset(&verkkovalinta, 0, sizeof verkkovalinta);
        FILE *virheet = tmpfile();
        ASSERT_NE(virheet, nullptr);
        int koodi = kasittele_valitsimet((int)argv.size(), argv.data(), stdout, virheet);
        fclose(virheet);
        SCOPED_TRACE(kopiot.back());
        EXPECT_EQ(koodi, t.koodi);
        if (koodi != JATKA_PELIIN) continue;
        EXPECT_EQ(verkkovalinta.rooli, t.rooli);
        EXPECT_EQ(verkkovalinta.portti, t.portti);
        EXPECT_STREQ(verkkovalinta.osoite, t.osoite);
        EXPECT_STREQ(verkkovalinta.salasana, t.salasana);
        EXPECT_EQ(verkkovalinta.salasana_annettu, t.salasana[0] != 0);
        for (size_t i = 1; i < argv.size(); i++) {
            // The untouched row tells where the option stood, one place earlier than in argv,
            // which begins with the program's name. In the third row argumentit[1] is
            // "--password", so argv[3], once "sana", must now be empty.
            if (strcmp(t.argumentit[i - 1].c_str(), "--password") == 0) {
                EXPECT_STREQ(argv[i + 1], "");
            }
        }
    }
}

TEST_P(Datakansio, IsTheFirstThatHoldsTheData) {
    const KANSIO_TAPAUS &t = GetParam();
    for (const char *k : t.kansiot) fs::create_directories(polku(k));
    // Wherever the layout has a folder tiedosto, a file named textures is in it.
    std::ofstream(polku("tiedosto/textures")) << "not a folder";
    // Unset and empty both give an empty string here; the call below keeps them apart by passing
    // NULL only for unset.
    std::string ymparisto = t.ymparisto && t.ymparisto[0] ? polku(t.ymparisto) : "";
    char kansio[4096] = "", virhe[8192] = "";
    int loytyi = valitse_datakansio(t.ymparisto ? ymparisto.c_str() : NULL, polku(t.ohjelma).c_str(), kansio,
                                    sizeof kansio, virhe, sizeof virhe);
    if (t.valittu) {
        EXPECT_EQ(loytyi, 1) << virhe;
        EXPECT_EQ(std::string(kansio), polku(t.valittu));
        EXPECT_STREQ(virhe, "");
    } else {
        EXPECT_EQ(loytyi, 0) << kansio;
        std::string odotettu = "quindo: cannot find the game's data (textures/, models/, sounds/) in ";
        std::string v = virhe;
        // The scratch folder's name differs on each run, so every occurrence is cut out:
        // "/tmp/quindo-kaynnistys-ab12cd/p/bin" becomes "p/bin".
        for (size_t i; (i = v.find(juuri + "/")) != std::string::npos;) v.erase(i, juuri.size() + 1);
        EXPECT_EQ(v, odotettu + t.virhe);
        EXPECT_EQ(v.find('\n'), std::string::npos) << "one line";
    }
}

// The expected path is the joined text, not a normalised one. It is resolved through p/bin, so the
// installed layout's row makes that folder too, though it holds no data.
#define ASENNETTU "p/bin/" QUINDO_DATA_FROM_BIN

INSTANTIATE_TEST_SUITE_P(
    Kaynnistys, Datakansio,
    ::testing::Values(
        KANSIO_TAPAUS{
            "QUINDO_DATA first", "oma", "build/quindo", {"oma/textures", "build/textures"}, "oma", ""},
        KANSIO_TAPAUS{"QUINDO_DATA alone even when it is wrong",
                      "oma",
                      "build/quindo",
                      {"oma", "build/textures"},
                      NULL,
                      "oma, the folder QUINDO_DATA names"},
        KANSIO_TAPAUS{"QUINDO_DATA empty is unset", "", "build/quindo", {"build/textures"}, "build", ""},
        KANSIO_TAPAUS{"the build tree", NULL, "build/quindo", {"build/textures"}, "build", ""},
        KANSIO_TAPAUS{"the build tree before an installed layout",
                      NULL,
                      "p/bin/quindo",
                      {"p/bin/textures", "p/share/quindo/textures"},
                      "p/bin",
                      ""},
        KANSIO_TAPAUS{"the installed layout",
                      NULL,
                      "p/bin/quindo",
                      {"p/bin", "p/share/quindo/textures"},
                      ASENNETTU,
                      ""},
        KANSIO_TAPAUS{"a file named textures is no data",
                      NULL,
                      "tiedosto/quindo",
                      {"tiedosto"},
                      NULL,
                      "tiedosto or tiedosto/" QUINDO_DATA_FROM_BIN
                      "; QUINDO_DATA can name the folder that holds it"},
        KANSIO_TAPAUS{"none",
                      NULL,
                      "p/bin/quindo",
                      {"p/bin", "p/share/quindo"},
                      NULL,
                      "p/bin or " ASENNETTU "; QUINDO_DATA can name the folder that holds it"}),
    [](const ::testing::TestParamInfo<KANSIO_TAPAUS> &i) { return tapauksen_nimi(i.param.kuvaus); });

// The process itself: its folder changes, and the disk sound output named relative to where it started
// stays there.
TEST(Kaynnistys, ChangesIntoTheDataFolderAndKeepsARelativeSoundFileWhereItWasStarted) {
    char malli[] = "/tmp/quindo-kaynnistys-XXXXXX";
    ASSERT_NE(mkdtemp(malli), nullptr);
    fs::path juuri = malli;
    fs::create_directories(juuri / "data/textures");
    fs::create_directories(juuri / "alku");
    // The working folder and the environment belong to the whole process, so both are dealt with
    // at the end for the tests that follow.
    fs::path ennen = fs::current_path();
    fs::current_path(juuri / "alku");
    setenv("QUINDO_DATA", (juuri / "data").c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", "aani.raw", 1);
    EXPECT_EQ(siirry_datakansioon(), 1);
    EXPECT_EQ(fs::current_path(), juuri / "data");
    // The relative name has to be made absolute against the starting folder before the change of
    // folder, or the sound would land in data.
    EXPECT_STREQ(getenv("SDL_DISKAUDIOFILE"), (juuri / "alku/aani.raw").c_str());
    unsetenv("QUINDO_DATA");
    unsetenv("SDL_DISKAUDIOFILE");
    // Go back before deleting, so that the process is not left standing in a removed folder.
    fs::current_path(ennen);
    fs::remove_all(juuri);
}

}  // namespace
