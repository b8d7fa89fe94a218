// The real program's command line and its missing data, before any window: what it prints where, and
// its exit code.
#include <gtest/gtest.h>

#include "asennettu.h"
#include "tapausnimi.h"

namespace {

// Each row describes one run of the real program: which copy, the environment and arguments it
// gets, and what it must print and return. PrintsAndEnds fills in the placeholders, runs the
// command through a shell from the root folder and catches the two output streams in separate
// files of a scratch folder made for that test. The rows expect 0 after help or version, 2 after
// an unknown argument and 1 when the data is missing. `alku` loosens only the check of standard
// output; errors are compared whole in each case.
struct TAPAUS {
    const char *kuvaus;
    const char *ohjelma;  // "build": the build's own; "yksin": a copy alone in a folder with no data
    const char *ymparisto, *argumentit;
    int koodi;
    const char *ulos, *virheet;  // exactly, or only how the output starts when `alku`; @DATA@,
    int alku;                    // @YKSIN@, @VERSION@: the scratch data folder, the copy's, the version
};

class Komentorivi : public ::testing::TestWithParam<TAPAUS> {
protected:
    std::string juuri;
    void SetUp() override {
        juuri = tilapainen_kansio();
        ASSERT_FALSE(juuri.empty());
    }
    void TearDown() override { fs::remove_all(juuri); }

    // Replaces each placeholder wherever it occurs, so one message may hold @YKSIN@ twice. The
    // search starts again from the front after each replacement, so a value must not contain its
    // own placeholder or the loop would not end. The data folder is only a name: nothing here
    // creates it, which is what the row about QUINDO_DATA relies on.
    std::string korvaa(std::string s) {
        const std::pair<std::string, std::string> sanat[] = {{"@VERSION@", ymparisto("QUINDO_VERSION")},
                                                             {"@YKSIN@", juuri + "/bin"},
                                                             {"@DATA@", juuri + "/data"}};
        for (const auto &[sana, arvo] : sanat)
            for (size_t i; (i = s.find(sana)) != std::string::npos;) s.replace(i, sana.size(), arvo);
        return s;
    }
};

// The usage as it follows an error message. It is a macro of plain literals so that the rows can
// join it to their first line by writing it next to it. The --help text differs, having a
// description after its first line, so those rows check only how it starts.
#define KAYTTO                                                                \
    "Usage: quindo [OPTION]\n\nOptions:\n"                                    \
    "      --fullscreen   start in full screen (F11 or Alt+Enter switches)\n" \
    "      --no-settings  play with the default settings and save none\n"     \
    "      --host [PORT]  host a network game (port 24913 unless given)\n"    \
    "      --join HOST[:PORT]\n"                                              \
    "                     join the network game hosted there\n"               \
    "      --password WORD\n"                                                 \
    "                     the word a network game's players must give\n"      \
    "  -h, --help         show this help and exit\n"                          \
    "      --version      show the version and exit\n"

TEST_P(Komentorivi, PrintsAndEnds) {
    const TAPAUS &t = GetParam();
    std::string ohjelma = ymparisto("QUINDO_RUN_DIR") + "/quindo";
    // With only the program in bin and no share folder beside it, neither place it looks in holds
    // the data.
    if (strcmp(t.ohjelma, "yksin") == 0) {
        fs::create_directories(juuri + "/bin");
        fs::copy_file(ohjelma, juuri + "/bin/quindo");
        ohjelma = juuri + "/bin/quindo";
    }
    // The environment goes unquoted before the program, where the shell takes NAME=value as an
    // assignment for this run alone. The arguments are unquoted too, so "--help --bad" arrives as
    // two. Starting from the root folder keeps the current folder from supplying any data.
    std::string komento = "cd / && " + korvaa(t.ymparisto) + " '" + ohjelma + "' " + t.argumentit + " >'" +
                          juuri + "/ulos' 2>'" + juuri + "/virheet'";
    EXPECT_EQ(aja_komento(komento.c_str()), t.koodi) << komento;
    std::string ulos = sisalto(juuri + "/ulos"), odotettu = korvaa(t.ulos);
    // substr stops at the end of a shorter output, so too little text fails the comparison instead
    // of throwing.
    EXPECT_EQ(t.alku ? ulos.substr(0, odotettu.size()) : ulos, odotettu);
    EXPECT_EQ(sisalto(juuri + "/virheet"), korvaa(t.virheet));
}

// Two rows pin an order of work: --help before a bad option still gives 0 instead of 2, and
// --version gives 0 even where the data is missing, so options are handled before the data is
// looked for.
INSTANTIATE_TEST_SUITE_P(
    Ohjelma, Komentorivi,
    ::testing::Values(
        TAPAUS{"help", "build", "", "--help", 0, "Usage: quindo [OPTION]\nA 3D tabletop pocket game", "", 1},
        TAPAUS{"short help", "build", "", "-h", 0, "Usage: quindo [OPTION]\nA 3D tabletop pocket game", "",
               1},
        TAPAUS{"help wins over what follows", "build", "", "--help --bad", 0, "Usage: quindo [OPTION]\n", "",
               1},
        TAPAUS{"version", "build", "", "--version", 0, "quindo @VERSION@\n", "", 0},
        TAPAUS{"unknown option", "build", "", "--windowed", 2, "",
               "quindo: unknown option '--windowed'\n" KAYTTO, 0},
        TAPAUS{"an argument the game takes none of", "build", "", "board.txt", 2, "",
               "quindo: unknown option 'board.txt'\n" KAYTTO, 0},
        TAPAUS{"QUINDO_DATA without the data", "build", "QUINDO_DATA=@DATA@", "", 1, "",
               "quindo: cannot find the game's data (textures/, models/, sounds/) in @DATA@, the folder "
               "QUINDO_DATA names\n",
               0},
        TAPAUS{"a program with no data beside it", "yksin", "", "", 1, "",
               "quindo: cannot find the game's data (textures/, models/, sounds/) in @YKSIN@ or "
               "@YKSIN@/../share/quindo; QUINDO_DATA can name the folder that holds it\n",
               0},
        TAPAUS{"options before the data", "yksin", "", "--version", 0, "quindo @VERSION@\n", "", 0}),
    [](const ::testing::TestParamInfo<TAPAUS> &i) { return tapauksen_nimi(i.param.kuvaus); });

}  // namespace
