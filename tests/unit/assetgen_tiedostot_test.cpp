// The generator's output as a whole: every file the game opens, the same bytes on every run, and
// model files laid out line by line as the game's strict reader takes them.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen_testi.h"
#include "pelin_tiedostot.h"

namespace fs = std::filesystem;

namespace {

const char *const MALLIT[] = {"models/bigpuck.m3d", "models/nappula.m3d", "models/quindo.m3d",
                              "models/keppi.m3d"};

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string.
std::string sisalto(const fs::path &p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Lines come without their line breaks, and a break at the very end of the file adds no empty last
// line; the layout test's final line count depends on that.
std::vector<std::string> rivit(const fs::path &p) {
    std::vector<std::string> r;
    std::ifstream f(p);
    std::string rivi;
    while (std::getline(f, rivi)) r.push_back(rivi);
    return r;
}

// The tests share one set of assets, written before the first of them runs, so none may add,
// change or remove a file under kansio; the second run below gets a folder of its own.
class TiedostotTest : public AineistoTesti {};

TEST_F(TiedostotTest, WritesEveryFileTheGameOpensAndNothingElse) {
    size_t loytyi = 0;
    for (const char *t : PELIN_TIEDOSTOT) {
        EXPECT_TRUE(fs::is_regular_file(kansio / t)) << t;
        EXPECT_GT(fs::file_size(kansio / t), 44u) << t;
    }
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(kansio))
        if (e.is_regular_file()) loytyi++;
    // With each listed file found above, an equal count means there is no unlisted one.
    EXPECT_EQ(loytyi, sizeof PELIN_TIEDOSTOT / sizeof PELIN_TIEDOSTOT[0]);
}

TEST_F(TiedostotTest, ASecondRunWritesTheSameBytes) {
    char malli[] = "/tmp/quindo-assetgen-XXXXXX";
    ASSERT_NE(mkdtemp(malli), nullptr);
    fs::path toinen = malli;
    ASSERT_EQ(tee_aineistot(malli), 1);
    // Comparing inside EXPECT_TRUE makes a mismatch report the file's name and not the contents of
    // both files.
    for (const char *t : PELIN_TIEDOSTOT) EXPECT_TRUE(sisalto(kansio / t) == sisalto(toinen / t)) << t;
    fs::remove_all(toinen);
}

TEST_F(TiedostotTest, AnUnwritableFolderIsReportedAsAFailure) {
    // A texture stands where a folder would have to be, so nothing can be created beneath it.
    EXPECT_EQ(tee_aineistot((kansio / "textures" / "vari1.tga" / "sisalla").c_str()), 0);
}

// The reader takes lines 3, 4 and 6 by their formats, then mesh blocks, then one skipped line
// before "Materials:" and one before "Bones:", and reads lines into an 80-character buffer.
TEST_F(TiedostotTest, ModelFilesFollowTheReadersLayoutLineByLine) {
    for (const char *m : MALLIT) {
        std::vector<std::string> r = rivit(kansio / m);
        ASSERT_GT(r.size(), 10u) << m;
        // 77 characters, a line break and the terminating zero make 79, or 80 with a two-byte
        // break, which still fits the reader's buffer.
        for (size_t i = 0; i < r.size(); i++) EXPECT_LE(r[i].size(), 77u) << m << " line " << i + 1;
        int kehyksia = -1, mesheja = -1;
        float kehys = -1;
        EXPECT_EQ(sscanf(r[2].c_str(), "Frames: %d", &kehyksia), 1) << m;
        EXPECT_EQ(sscanf(r[3].c_str(), "Frame: %f", &kehys), 1) << m;
        ASSERT_EQ(sscanf(r[5].c_str(), "Meshes: %d", &mesheja), 1) << m;
        size_t i = 6;
        int kolmioita = 0;
        for (int k = 0; k < mesheja; k++) {
            char nimi[80];
            int liput, materiaali, n;
            // %79s leaves room for the terminating zero and stops at a blank, so a name with a
            // blank in it would break the two numbers after it.
            ASSERT_EQ(sscanf(r[i++].c_str(), "%79s %d %d", nimi, &liput, &materiaali), 3) << m;
            EXPECT_EQ(nimi[0], '"');
            EXPECT_EQ(nimi[strlen(nimi) - 1], '"') << nimi;  // one token: no blanks in the name
            EXPECT_NE(strncmp(nimi, "\"env", 4), 0) << nimi;
            EXPECT_EQ(materiaali, -1);
            ASSERT_EQ(sscanf(r[i++].c_str(), "%d", &n), 1);
            // n is reused for the point, normal and triangle counts in turn, so the first two are
            // kept for the index checks below.
            int pisteita = n;
            for (int j = 0; j < n; j++) {
                float x, y, z, s, t;
                int f, luu;
                ASSERT_EQ(sscanf(r[i++].c_str(), "%d %f %f %f %f %f %d", &f, &x, &y, &z, &s, &t, &luu), 7);
            }
            ASSERT_EQ(sscanf(r[i++].c_str(), "%d", &n), 1);
            int normaaleja = n;
            // The normals' lines are stepped over unparsed; only their number matters here.
            i += (size_t)n;
            ASSERT_EQ(sscanf(r[i++].c_str(), "%d", &n), 1);
            kolmioita += n;
            for (int j = 0; j < n; j++) {
                int f, v[6];
                ASSERT_EQ(
                    sscanf(r[i++].c_str(), "%d %d %d %d %d %d %d", &f, v, v + 1, v + 2, v + 3, v + 4, v + 5),
                    7);
                // The first three indices pick points and the last three normals, both from 0:
                // with 4 points and 1 normal, "0 0 1 3 0 0 0" passes, while a point index of 4
                // fails.
                for (int c = 0; c < 3; c++) {
                    EXPECT_TRUE(v[c] >= 0 && v[c] < pisteita);
                    EXPECT_TRUE(v[c + 3] >= 0 && v[c + 3] < normaaleja);
                }
            }
        }
        EXPECT_LT(kolmioita, 9999) << m;
        // Four lines must remain after the last mesh: a skipped one, "Materials:", another skipped
        // one and "Bones:". One mesh of 4 points, 1 normal and 2 triangles takes 11 lines, so i
        // ends at 17, the two headings are r[18] and r[20], and the file has 21 lines.
        ASSERT_EQ(i + 4, r.size()) << m;
        int maara = -1;
        EXPECT_EQ(sscanf(r[i + 1].c_str(), "Materials: %d", &maara), 1);
        EXPECT_EQ(maara, 0);
        EXPECT_EQ(sscanf(r[i + 3].c_str(), "Bones: %d", &maara), 1);
        EXPECT_EQ(maara, 0);
    }
}

}  // namespace
