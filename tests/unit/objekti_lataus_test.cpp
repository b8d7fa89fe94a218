// The text model reader: what it stores, every count test and message, the files it leaves closed.
#include <dirent.h>
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "objekti/objekti.h"
#include "latausvirhe.h"
#include "objekti_malliteksti.h"
#include "tapausnimi.h"
#include "testiymparisto.h"
#include "win32_testing.h"

// Checks a model reader by writing small text files and loading them. A test describes its file in
// a MALLIKUVAUS, lataa() writes that to a private folder and loads it into the shared m, and the
// test then looks at m or at the message box shown. Failure tests end in odota_virhe, which also
// demands that m was left empty. Because m is reused, tests that load in a loop empty it before
// the next pass. TearDown compares the number of open files with the count taken in SetUp, so a
// file left open fails the test that caused it.
class Lukija : public ::testing::Test {
protected:
    // polku starts as malli.m3d in the private folder; a test may point it elsewhere before
    // loading, and viesti() then builds the expected message from the new path.
    std::string kansio, polku;
    MALLI m;
    int tiedostoja_alussa = 0;

    void SetUp() override {
        aloita_ilman_nayttoa();
        kansio = tee_testikansio();
        // tee_testikansio returns an empty string when it fails; going on would turn polku into
        // "/malli.m3d", a file in the root folder.
        ASSERT_FALSE(kansio.empty());
        polku = kansio + "/malli.m3d";
        memset(&m, 0, sizeof m);
        alusta_malli(&m);
        // Taken last, so that whatever the set-up itself opened belongs to the baseline and not to
        // the test.
        tiedostoja_alussa = avoimia_tiedostoja();
    }
    void TearDown() override {
        EXPECT_EQ(avoimia_tiedostoja(), tiedostoja_alussa) << "a model file was left open";
        tuhoa_malli(&m);
        poista_testikansio(kansio);
    }
    // Returns the loader's own result, 1 or 0. The default flag loads without animation; tests of
    // bones pass 0 instead. The file is rewritten on every call, so one description can be changed
    // and loaded again.
    int lataa(const MALLIKUVAUS &k, int flags = EI_ANIM) {
        EXPECT_TRUE(kirjoita_tiedosto(polku, malliteksti(&k)));
        return lataa_malli_milkshape(&m, polku.c_str(), flags);
    }
    // The one box a failed load shows, with the path in place of %s.
    void odota_virhe(const std::string &viesti) {
        // A fatal failure in the helper only leaves the helper; this wrapper also ends
        // odota_virhe, so that the checks below do not pile up on a wrong box.
        ASSERT_NO_FATAL_FAILURE(odota_latausvirhe(viesti));
        EXPECT_EQ(m.osia, 0);
        EXPECT_EQ(m.mesh, nullptr);
        EXPECT_EQ(m.luu, nullptr);
        // 0 means there was nothing to free: the failed load has already released the meshes and
        // bones it had read.
        EXPECT_EQ(tuhoa_malli(&m), 0);
    }
    // The path goes in last in all three overloads because the message formats end in %s, with the
    // numbers before it. muotoile cuts at 511 characters, so these suit only the short test paths.
    std::string viesti(const char *muoto) { return muotoile(muoto, polku.c_str()); }
    std::string viesti(const char *muoto, int a) { return muotoile(muoto, a, polku.c_str()); }
    std::string viesti(const char *muoto, int a, int b) { return muotoile(muoto, a, b, polku.c_str()); }
};

// The values differ from field to field, so that a swapped column or index shows up. Vertex,
// normal and triangle numbers count from 0 in the file.
TEST_F(Lukija, ReadsEveryFieldOfAValidFile) {
    MALLIKUVAUS k;
    k.frames = "Frames: 42";
    k.frame = "Frame: 3.5";
    k.materiaali = 2;
    k.verteksit = {{0, 0, 0, 0.25f, 0.5f, -1}, {1, 0, 0, 1, 0, 3}, {0, 1, 0, 0, 1, 7}};
    k.normaalit = {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
    k.kolmiot = {{0, 1, 2, 2, 1, 0}, {2, 1, 0, 0, 0, 0}};
    // The count has to be set along with kolmiot: the writer emits polygoneja rows, and its
    // default of 1 would leave out the second triangle.
    k.polygoneja = 2;
    ASSERT_EQ(lataa(k), 1);
    EXPECT_EQ(w32_box_count(), 0);
    EXPECT_EQ(m.kehyksia, 42);
    EXPECT_FLOAT_EQ(m.kehys, 3.5f);
    ASSERT_EQ(m.osia, 1);
    const MESH *mesh = &m.mesh[0];
    EXPECT_EQ(mesh->materiaali, 2);
    EXPECT_EQ(mesh->pinnoitettu, 1);
    EXPECT_EQ(mesh->env, 0);
    ASSERT_EQ(mesh->vertekseja, 3);
    EXPECT_FLOAT_EQ(mesh->verteksi[0].tx, 0.25f);
    EXPECT_FLOAT_EQ(mesh->verteksi[0].ty, 0.5f);
    EXPECT_EQ(mesh->verteksi[0].bone_id, -1);
    EXPECT_FLOAT_EQ(mesh->verteksi[1].x, 1.0f);
    EXPECT_EQ(mesh->verteksi[2].bone_id, 7);
    ASSERT_EQ(mesh->vektoreita, 3);
    EXPECT_FLOAT_EQ(mesh->vektori[1].j, 1.0f);
    ASSERT_EQ(mesh->polygoneja, 2);
    const POLYGONI *p = &mesh->polygoni[0];
    EXPECT_EQ(p->verteksi[0], &mesh->verteksi[0]);
    EXPECT_EQ(p->verteksi[2], &mesh->verteksi[2]);
    // The triangle row is 0 1 2 followed by 2 1 0: its first three numbers pick vertices, the last
    // three pick normals, so corner 0 takes normal 2.
    EXPECT_EQ(p->vektori[0], &mesh->vektori[2]);
    EXPECT_EQ(p->vektori[2], &mesh->vektori[0]);
    EXPECT_FLOAT_EQ(p->normaali.k, 1.0f);
    // The face normal comes from the winding of the corners, not from the normals in the file.
    // Corners 0 1 2 run counter-clockwise and give +1; corners 2 1 0 give -1, although all three
    // use normal 0, which points along +z.
    EXPECT_FLOAT_EQ(mesh->polygoni[1].normaali.k, -1.0f);
    EXPECT_EQ(m.materiaaleja, 0);
    // The flag of the whole model stays 0 even though its mesh has a material; the reader sets
    // only the flag of the mesh.
    EXPECT_EQ(m.pinnoitettu, 0);
    EXPECT_EQ(m.animoitu, 0);
    EXPECT_EQ(m.flat, 0);
}

TEST_F(Lukija, MissingFileIsReported) {
    polku = kansio + "/ei_ole.m3d";
    EXPECT_EQ(lataa_malli_milkshape(&m, polku.c_str(), EI_ANIM), 0);
    odota_virhe(viesti("Can't open file: %s"));
}

TEST_F(Lukija, MessageOfAVeryLongPathIsCutNotOverrun) {
    // The name is far longer than the message may be, and its folder does not exist, so the load
    // fails on opening.
    polku = "/ei_ole/" + std::string(3000, 'a') + ".m3d";
    EXPECT_EQ(lataa_malli_milkshape(&m, polku.c_str(), EI_ANIM), 0);
    ASSERT_EQ(w32_box_count(), 1);
    std::string teksti = w32_box(0)->text;
    EXPECT_GT(teksti.size(), 900u);
    EXPECT_LT(teksti.size(), 1024u);
    // Compares only as much as was shown: the text must be an exact beginning of the full message,
    // wherever between 901 and 1023 characters it was cut.
    EXPECT_EQ(teksti, ("Can't open file: " + polku).substr(0, teksti.size()));
}

// Row helpers: one line of a mesh block replaced (see KORVAUS), and three meshes of these triangle counts.
static MALLIKUVAUS *korvaa(MALLIKUVAUS *k, int mesh, char lohko, int rivi, const char *teksti) {
    // Returning k lets a row replace a line and set a count in one expression, as in
    // korvaa(...)->polygoneja = 4.
    k->korvaus = {mesh, lohko, rivi, teksti};
    return k;
}

static void kolme_meshia(MALLIKUVAUS *k, int a, int b, int c) {
    // osia must equal the length of the list, since the writer takes the triangle count of mesh m
    // from element m - 1.
    k->osia = 3;
    k->polygoneja_meshissa = {a, b, c};
}

// Each row changes one thing of a valid file; the load fails with the message given.
typedef struct {
    // Used both in failure output and, through tapauksen_nimi, as the test's name, so it must be
    // unique in the table.
    const char *nimi;
    void (*muuta)(MALLIKUVAUS *k);
    const char *muoto;
    // Numbers count from 1, which is what lets 0 stand for "none". For a polygon error a is the
    // polygon and b the mesh: 3, 1 is the third polygon of the first mesh.
    int a, b;  // the numbers of the message; 0 when it has none
} VIRHERIVI;

// Two rows need a closer look. Triangles are limited over the whole model: 5000 in the first mesh
// pass, 4999 more make 9999 in the second, so the message names mesh 2 and the third mesh is never
// judged. The row with normal index 2 lowers the normal count to 2, which leaves 0 and 1 as valid
// indices; its vertex indices 0 1 2 stay valid, so only the normal can be at fault.
static const VIRHERIVI virheet[] = {
    {"meshes 0", [](MALLIKUVAUS *k) { k->osia = 0; }, "Bad number of meshes in file %s.", 0, 0},
    {"meshes 100", [](MALLIKUVAUS *k) { k->osia = 100; }, "Bad number of meshes in file %s.", 0, 0},
    {"meshes -1", [](MALLIKUVAUS *k) { k->meshes = "Meshes: -1"; }, "Bad number of meshes in file %s.", 0, 0},
    {"meshes unreadable", [](MALLIKUVAUS *k) { k->meshes = "Meshes: many"; },
     "Bad number of meshes in file %s.", 0, 0},
    {"frames unreadable", [](MALLIKUVAUS *k) { k->frames = "Frames 30"; }, "Bad number of meshes in file %s.",
     0, 0},
    {"frame unreadable", [](MALLIKUVAUS *k) { k->frame = "Frame: x"; }, "Bad number of meshes in file %s.", 0,
     0},
    {"mesh header unreadable", [](MALLIKUVAUS *k) { k->mesh_nimi = "\"mesh\" x"; },
     "Bad number of meshes in file %s.", 0, 0},
    {"vertices 0", [](MALLIKUVAUS *k) { k->vertekseja = 0; },
     "Bad number of vertices in %dth mesh in file %s", 1, 0},
    {"vertices unreadable", [](MALLIKUVAUS *k) { korvaa(k, 1, 'v', 0, "three"); },
     "Bad number of vertices in %dth mesh in file %s", 1, 0},
    {"vertices more than the file holds", [](MALLIKUVAUS *k) { korvaa(k, 1, 'v', 0, "100000000"); },
     "Bad number of vertices in %dth mesh in file %s", 1, 0},
    {"vertex line short", [](MALLIKUVAUS *k) { korvaa(k, 1, 'v', 2, "0 1 2 3"); },
     "Bad number of vertices in %dth mesh in file %s", 1, 0},
    {"normals 0", [](MALLIKUVAUS *k) { k->vektoreita = 0; }, "Bad number of normals in %dth mesh in file: %s",
     1, 0},
    {"normal line unreadable", [](MALLIKUVAUS *k) { korvaa(k, 1, 'n', 3, "0 0 up"); },
     "Bad number of normals in %dth mesh in file: %s", 1, 0},
    {"polygons 0", [](MALLIKUVAUS *k) { k->polygoneja = 0; },
     "Bad number of polygons in %dth mesh in file %s", 1, 0},
    {"polygons 9999", [](MALLIKUVAUS *k) { k->polygoneja = 9999; },
     "Bad number of polygons in %dth mesh in file %s", 1, 0},
    {"polygon total reaches 9999 in the second mesh", [](MALLIKUVAUS *k) { kolme_meshia(k, 5000, 4999, 1); },
     "Bad number of polygons in %dth mesh in file %s", 2, 0},
    {"polygon count unreadable", [](MALLIKUVAUS *k) { korvaa(k, 1, 't', 0, ""); },
     "Bad number of polygons in %dth mesh in file %s", 1, 0},
    {"third polygon of first mesh has -1",
     [](MALLIKUVAUS *k) { korvaa(k, 1, 't', 3, "0 0 1 2 0 -1 2")->polygoneja = 4; },
     "Error in %dth polygon of %dth mesh in file %s.", 3, 1},
    {"first polygon of second mesh has -1 as its first vertex",
     [](MALLIKUVAUS *k) { korvaa(k, 2, 't', 1, "0 -1 1 2 0 1 2")->osia = 2; },
     "Error in %dth polygon of %dth mesh in file %s.", 1, 2},
    {"vertex index at the vertex count", [](MALLIKUVAUS *k) { korvaa(k, 1, 't', 1, "0 0 1 3 0 1 2"); },
     "Error in %dth polygon of %dth mesh in file %s.", 1, 1},
    {"normal index at the normal count",
     [](MALLIKUVAUS *k) { korvaa(k, 1, 't', 1, "0 0 1 2 0 1 2")->vektoreita = 2; },
     "Error in %dth polygon of %dth mesh in file %s.", 1, 1},
    {"polygon line short", [](MALLIKUVAUS *k) { korvaa(k, 1, 't', 1, "0 0 1 2 0 1"); },
     "Error in %dth polygon of %dth mesh in file %s.", 1, 1},
    {"materials 20", [](MALLIKUVAUS *k) { k->materiaaleja = 20; }, "Bad number of materials in file %s.", 0,
     0},
    {"materials -1", [](MALLIKUVAUS *k) { k->materials = "Materials: -1"; },
     "Bad number of materials in file %s.", 0, 0},
    {"materials unreadable", [](MALLIKUVAUS *k) { k->materials = "Materials:"; },
     "Bad number of materials in file %s.", 0, 0},
    {"bones 100", [](MALLIKUVAUS *k) { k->luita = 100; }, "Bad number of bones in file %s.", 0, 0},
    {"bones -1", [](MALLIKUVAUS *k) { k->bones = "Bones: -1"; }, "Bad number of bones in file %s.", 0, 0},
    {"bones unreadable", [](MALLIKUVAUS *k) { k->bones = "Bone: 1"; }, "Bad number of bones in file %s.", 0,
     0},
};

class LukijanVirheet : public Lukija, public ::testing::WithParamInterface<VIRHERIVI> {};

TEST_P(LukijanVirheet, FailsWithTheMessageOfItsCount) {
    const VIRHERIVI &r = GetParam();
    // Every row must fail alike with and without animation; bad bone counts are therefore refused
    // even when the bones would not be read.
    for (int flags : {EI_ANIM, 0}) {
        // Starts the pass with no boxes recorded, because odota_virhe expects exactly one.
        aloita_ilman_nayttoa();
        MALLIKUVAUS k;
        r.muuta(&k);
        EXPECT_EQ(lataa(k, flags), 0) << r.nimi;
        // The first non-zero number from the right picks the overload: b set gives two numbers,
        // only a gives one, neither gives the path alone.
        odota_virhe(r.b ? viesti(r.muoto, r.a, r.b) : r.a ? viesti(r.muoto, r.a) : viesti(r.muoto));
    }
}

INSTANTIATE_TEST_SUITE_P(Rivit, LukijanVirheet, ::testing::ValuesIn(virheet),
                         [](const ::testing::TestParamInfo<VIRHERIVI> &i) {
                             // GoogleTest accepts only letters, digits and underscores in such
                             // names, while the row texts hold spaces and minus signs.
                             return tapauksen_nimi(i.param.nimi);
                         });

// The accepted side of the limits in the failure table: 99 meshes against 100, 19 materials
// against 20, 99 bones against 100.
TEST_F(Lukija, CountsAtTheirLimitsLoad) {
    struct {
        const char *nimi;
        void (*muuta)(MALLIKUVAUS *k);
    } rivit[] = {
        {"one mesh", [](MALLIKUVAUS *k) { k->osia = 1; }},
        {"99 meshes", [](MALLIKUVAUS *k) { k->osia = 99; }},
        {"polygons total 9998",
         [](MALLIKUVAUS *k) {
             k->osia = 2;
             // 5000 + 4998 = 9998, one triangle below the total that is refused.
             k->polygoneja_meshissa = {5000, 4998};
         }},
        {"one vertex, one normal",
         [](MALLIKUVAUS *k) {
             // The writer wraps its indices by the counts, so with one vertex and one normal the
             // triangle becomes 0 0 0 with normals 0 0 0. It has no area, yet the reader must take
             // it.
             k->vertekseja = 1;
             k->vektoreita = 1;
         }},
        {"materials 0", [](MALLIKUVAUS *k) { k->materiaaleja = 0; }},
        {"materials 19", [](MALLIKUVAUS *k) { k->materiaaleja = 19; }},
        {"bones 99 with EI_ANIM", [](MALLIKUVAUS *k) { k->luita = 99; }},
    };
    for (const auto &r : rivit) {
        aloita_ilman_nayttoa();
        MALLIKUVAUS k;
        r.muuta(&k);
        EXPECT_EQ(lataa(k), 1) << r.nimi;
        EXPECT_EQ(w32_box_count(), 0) << r.nimi << ": " << (w32_box_count() ? w32_box(0)->text : "");
        EXPECT_EQ(m.osia, k.osia) << r.nimi;
        // 1 says a model was really freed; it also empties m for the next row.
        EXPECT_EQ(tuhoa_malli(&m), 1) << r.nimi;
    }
}

TEST_F(Lukija, MaterialLinesAreSkippedWhateverTheyHold) {
    MALLIKUVAUS k;
    // The writer adds nine lines for each material, one name and eight rows of numbers, so 18
    // lines lie between this count and the bone count that the reader must still find.
    k.materiaaleja = 2;
    ASSERT_EQ(lataa(k), 1);
    EXPECT_EQ(m.materiaaleja, 2);
    EXPECT_EQ(m.pinnoitettu, 0);
    // Only the count is kept; no material array is allocated for it.
    EXPECT_EQ(m.materiaali, nullptr);
}

TEST_F(Lukija, EnvIsTheNameBeginningWithEnvAfterItsQuote) {
    struct {
        const char *nimi;
        // The match is case-sensitive and starts right after the opening quote: "envmap" matches,
        // "Env" and "xenv" do not, and envy without a quote fails too.
        int env;
    } rivit[] = {{"\"envmap\"", 1}, {"\"env\"", 1}, {"\"en\"", 0},
                 {"\"Env\"", 0},    {"envy", 0},    {"\"xenv\"", 0}};
    for (const auto &r : rivit) {
        MALLIKUVAUS k;
        k.mesh_nimi = r.nimi;
        ASSERT_EQ(lataa(k), 1) << r.nimi;
        EXPECT_EQ(m.mesh[0].env, r.env) << r.nimi;
        tuhoa_malli(&m);
    }
}

TEST_F(Lukija, MeshIsCoatedWhenItHasAMaterial) {
    // 0 is a valid material index, so only the negative one means no material. The file lists no
    // materials at all, which shows that the index is not checked against the material count.
    for (int materiaali : {-1, 0, 5}) {
        MALLIKUVAUS k;
        k.materiaali = materiaali;
        ASSERT_EQ(lataa(k), 1);
        EXPECT_EQ(m.mesh[0].pinnoitettu, materiaali >= 0 ? 1 : 0) << materiaali;
        EXPECT_EQ(m.pinnoitettu, 0);
        tuhoa_malli(&m);
    }
}

TEST_F(Lukija, FlagFourSetsFlatAndOtherBitsDoNothing) {
    MALLIKUVAUS k;
    struct {
        // Bit 4 works with or without EI_ANIM. The row with 4 alone still gives a model that is
        // not animated, because the file has no bones.
        int flags, flat;
    } rivit[] = {{EI_ANIM, 0}, {EI_ANIM | 4, 1}, {4, 1}, {EI_ANIM | 2 | 8 | 64, 0}};
    for (const auto &r : rivit) {
        ASSERT_EQ(lataa(k, r.flags), 1);
        EXPECT_EQ(m.flat, r.flat) << r.flags;
        EXPECT_EQ(m.animoitu, 0);
        tuhoa_malli(&m);
    }
}

static LUUKUVAUS luu(const char *nimi, const char *vanhempi) {
    LUUKUVAUS l;
    // Names carry their quotes, since the writer puts them in the file as they are. The rest pose
    // stays at zero and the key lists empty unless a test fills them.
    l.nimi = nimi;
    l.vanhempi = vanhempi;
    return l;
}

TEST_F(Lukija, EiAnimKeepsTheBoneCountButReadsNoBones) {
    MALLIKUVAUS k;
    k.luut = {luu("\"a\"", "\"\""), luu("\"b\"", "\"a\"")};
    ASSERT_EQ(lataa(k, EI_ANIM), 1);
    EXPECT_EQ(m.luita, 2);
    EXPECT_EQ(m.animoitu, 0);
    EXPECT_EQ(m.luu, nullptr);
    EXPECT_EQ(m.m_pBones, nullptr);
}

TEST_F(Lukija, BoneBlocksAreNotReadWithEiAnim) {
    MALLIKUVAUS k;
    // The file claims three bones but holds no bone blocks, so an attempt to read them would run
    // into the GroupComments line and fail.
    k.luita = 3;
    ASSERT_EQ(lataa(k, EI_ANIM), 1);
    EXPECT_EQ(m.luita, 3);
}

TEST_F(Lukija, NoBonesMeansStaticEvenWithoutEiAnim) {
    MALLIKUVAUS k;
    ASSERT_EQ(lataa(k, 0), 1);
    EXPECT_EQ(m.luita, 0);
    EXPECT_EQ(m.animoitu, 0);
    EXPECT_EQ(m.luu, nullptr);
}

TEST_F(Lukija, ParentLookup) {
    MALLIKUVAUS k;
    k.luut = {luu("\"juuri\"", "\"toinen\""), luu("\"toinen\"", "\"juuri\""), luu("\"tyhja\"", "\"\""),
              luu("\"toinen\"", "\"juuri\""), luu("\"lapsi\"", "\"toinen\""), luu("\"orpo\"", "\"ei_ole\""),
              luu("\"itse\"", "\"itse\"")};
    ASSERT_EQ(lataa(k, 0), 1);
    ASSERT_EQ(m.animoitu, 1);
    ASSERT_EQ(m.luita, 7);
    // The first bone gets -1 whatever parent it names. The others search only the bones before
    // them and take the nearest match: "lapsi" finds "toinen" at 1 and 3 and gets 3. A name that
    // is not found, or is the bone's own, falls back to bone 0, as for "orpo" and "itse".
    const int odotettu[] = {-1, 0, 0, 0, 3, 0, 0};
    for (int j = 0; j < 7; j++) EXPECT_EQ(m.luu[j].vanhempi, odotettu[j]) << j;
    // Names are stored as the whole line, quotes and line feed included; the parent line is read
    // the same way, so the two compare equal.
    EXPECT_STREQ(m.luu[0].nimi, "\"juuri\"\n");
}

TEST_F(Lukija, CarriageReturnsBeforeLineEndsAreDropped) {
    MALLIKUVAUS k;
    k.rivin_loppu = "\r\n";
    k.luut = {luu("\"a\"", "\"\""), luu("\"b\"", "\"a\"")};
    ASSERT_EQ(lataa(k, 0), 1);
    // With the carriage return kept, the name would end in "\r\n" and differ from that of a file
    // with plain line feeds.
    EXPECT_STREQ(m.luu[1].nimi, "\"b\"\n");
    EXPECT_EQ(m.luu[1].vanhempi, 0);
    EXPECT_FLOAT_EQ(m.mesh[0].vektori[0].k, 1.0f);
}

TEST_F(Lukija, LongBoneNamesAreCutToTheNameField) {
    std::string pitka = "\"" + std::string(60, 'x') + "\"";
    MALLIKUVAUS k;
    k.luut = {luu("\"a\"", "\"\""), luu(pitka.c_str(), "\"a\""), luu("\"c\"", pitka.c_str())};
    ASSERT_EQ(lataa(k, 0), 1);
    EXPECT_EQ(strlen(m.luu[1].nimi), sizeof(m.luu[1].nimi) - 1);
    EXPECT_EQ(std::string(m.luu[1].nimi), pitka.substr(0, sizeof(m.luu[1].nimi) - 1));
    // The 62-character name is cut alike in the bone's own line and in the child's parent line, so
    // they still match. Cutting only one of them would send the child to bone 0.
    EXPECT_EQ(m.luu[2].vanhempi, 1);
}

TEST_F(Lukija, OverlongLinesAreCutAndTheRestDropped) {
    MALLIKUVAUS k;
    k.korvaus.mesh = 1;
    k.korvaus.lohko = 'v';
    k.korvaus.rivi = 2;
    // Row 2 is the second of three vertices. If the tail of this line of over 300 characters were
    // taken as a line of its own, the third vertex would be read from "9 9 9" and the load would
    // fail.
    k.korvaus.teksti = "0 5 6 7 0.5 0.25 -1" + std::string(300, ' ') + "9 9 9";
    ASSERT_EQ(lataa(k), 1);
    EXPECT_FLOAT_EQ(m.mesh[0].verteksi[1].x, 5.0f);
    EXPECT_FLOAT_EQ(m.mesh[0].verteksi[1].ty, 0.25f);
    EXPECT_EQ(m.mesh[0].vektoreita, 3);
    EXPECT_EQ(m.mesh[0].polygoneja, 1);
}

static KEHYS avain(float aika, float x, float y, float z) {
    // The time comes first in the file and in this call, but last in KEHYS.
    KEHYS a = {x, y, z, aika};
    return a;
}

TEST_F(Lukija, KeyCountsFrom0To100AreAccepted) {
    MALLIKUVAUS k;
    LUUKUVAUS a = luu("\"a\"", "\"\"");
    // Time and x both equal the index, so checking key 99 proves that the last of the 100 keys
    // landed in its own slot.
    for (int i = 0; i < 100; i++) a.paikat.push_back(avain((float)i, (float)i, 0, 0));
    LUUKUVAUS b = luu("\"b\"", "\"a\"");
    b.kierrot = {avain(0, 0, 0, 0.5f)};
    k.luut = {a, b};
    ASSERT_EQ(lataa(k, 0), 1) << (w32_box_count() ? w32_box(0)->text : "");
    EXPECT_EQ(m.luu[0].m_kehyksia, 100);
    EXPECT_EQ(m.luu[0].r_kehyksia, 0);
    EXPECT_FLOAT_EQ(m.luu[0].m_kehys[99].aika, 99.0f);
    EXPECT_FLOAT_EQ(m.luu[0].m_kehys[99].x, 99.0f);
    EXPECT_EQ(m.luu[1].m_kehyksia, 0);
    ASSERT_EQ(m.luu[1].r_kehyksia, 1);
    EXPECT_FLOAT_EQ(m.luu[1].r_kehys[0].z, 0.5f);
    EXPECT_NE(m.m_pBones, nullptr);
    EXPECT_EQ(tuhoa_malli(&m), 1);
    EXPECT_EQ(m.luu, nullptr);
    EXPECT_EQ(m.m_pBones, nullptr);
}

TEST_F(Lukija, BadKeyCountsNameTheirBone) {
    struct {
        int paikkoja, kiertoja;
        // For the last row only: the count of 1 is legal, but its key line has three numbers where
        // a key needs four.
        const char *avainrivi;
    } rivit[] = {{101, 0, nullptr}, {0, 101, nullptr}, {-1, 0, nullptr}, {0, -1, nullptr}, {1, 0, "1 2 3"}};
    for (const auto &r : rivit) {
        aloita_ilman_nayttoa();
        LUUKUVAUS b = luu("\"b\"", "\"a\"");
        b.paikkoja = r.paikkoja;
        b.kiertoja = r.kiertoja;
        MALLIKUVAUS k;
        k.luut = {luu("\"a\"", "\"\""), b};
        std::string teksti = malliteksti(&k);
        if (r.avainrivi) {
            // The one key line of the second bone, right after its count "1".
            size_t kohta = teksti.rfind("\n1\n");
            // The triangle count of the mesh is also a line "1", hence the search from the end.
            // The 3 steps over the line feed, the digit and the next line feed, to the start of
            // the following line.
            teksti.insert(kohta + 3, std::string(r.avainrivi) + "\n");
        }
        ASSERT_TRUE(kirjoita_tiedosto(polku, teksti));
        EXPECT_EQ(lataa_malli_milkshape(&m, polku.c_str(), 0), 0);
        // Bones count from 1 in the message: the first bone is valid, so the fault is in bone 2.
        odota_virhe(viesti("Bad number of keyframes in bone %d in file %s.", 2));
    }
}

TEST_F(Lukija, UnreadableRestPoseIsABadBone) {
    MALLIKUVAUS k;
    k.luut = {luu("\"a\"", "\"\"")};
    std::string teksti = malliteksti(&k);
    size_t kohta = teksti.find("8 0 0 0 0 0 0");
    ASSERT_NE(kohta, std::string::npos);
    // 13 is the length of the text searched for; what remains has two of the six rest pose
    // numbers. The message is the one for the bone count, without a bone number.
    teksti.replace(kohta, 13, "8 0 0");
    ASSERT_TRUE(kirjoita_tiedosto(polku, teksti));
    EXPECT_EQ(lataa_malli_milkshape(&m, polku.c_str(), 0), 0);
    odota_virhe(viesti("Bad number of bones in file %s."));
}

// A file cut after each of its lines in turn fails with the message of the block it ends in.
TEST_F(Lukija, FileEndingEarlyFailsWithTheMessageOfItsBlock) {
    MALLIKUVAUS k;
    LUUKUVAUS a = luu("\"a\"", "\"\"");
    a.paikat = {avain(0, 1, 2, 3)};
    a.kierrot = {avain(0, 0, 0, 0)};
    k.luut = {a};
    const char *meshes = "Bad number of meshes in file %s.";
    const char *vertices = "Bad number of vertices in %dth mesh in file %s";
    const char *normals = "Bad number of normals in %dth mesh in file: %s";
    const char *polygons = "Bad number of polygons in %dth mesh in file %s";
    const char *polygon = "Error in %dth polygon of %dth mesh in file %s.";
    const char *materials = "Bad number of materials in file %s.";
    const char *bones = "Bad number of bones in file %s.";
    const char *keys = "Bad number of keyframes in bone %d in file %s.";
    // Message for a file of n lines, n = 0 .. 27; 28 lines make the whole model.
    const char *odotettu[] = {meshes,   meshes,   meshes,   meshes,    meshes,    meshes,  meshes,
                              vertices, vertices, vertices, vertices,  normals,   normals, normals,
                              normals,  polygons, polygon,  materials, materials, bones,   bones,
                              bones,    bones,    bones,    keys,      keys,      keys,    keys};
    // n lines means that line n + 1 is the first one missing. With n = 15 the triangle count is
    // missing, which is a bad number of polygons; with n = 16 the count 1 is there but its
    // triangle is not, which is an error in polygon 1 of mesh 1.
    for (int n = 0; n < 28; n++) {
        aloita_ilman_nayttoa();
        k.rivit_enintaan = n;
        EXPECT_EQ(lataa(k, 0), 0) << n;
        const char *muoto = odotettu[n];
        // Compares pointers, not text; this works because the table holds the very pointers
        // declared above.
        std::string s = muoto == polygon ? viesti(muoto, 1, 1)
                        : (muoto == vertices || muoto == normals || muoto == polygons || muoto == keys)
                            ? viesti(muoto, 1)
                            : viesti(muoto);
        // odota_virhe takes no extra text, so the trace is what tells which length failed.
        SCOPED_TRACE(n);
        odota_virhe(s);
    }
    // The complete file has a 29th line, GroupComments; loading without it shows that the reader
    // needs nothing after the last key.
    k.rivit_enintaan = 28;
    aloita_ilman_nayttoa();
    EXPECT_EQ(lataa(k, 0), 1);
    EXPECT_EQ(w32_box_count(), 0);
}

TEST_F(Lukija, StaticLoadStopsAtTheBoneCount) {
    MALLIKUVAUS k;
    k.luut = {luu("\"a\"", "\"\"")};
    k.rivit_enintaan = 21;
    ASSERT_EQ(lataa(k, EI_ANIM), 1);
    EXPECT_EQ(m.luita, 1);
}

TEST_F(Lukija, DestroyingIsSafeInEveryState) {
    EXPECT_EQ(tuhoa_malli(&m), 0);
    MALLIKUVAUS k;
    k.osia = 3;
    ASSERT_EQ(lataa(k), 1);
    EXPECT_EQ(tuhoa_malli(&m), 1);
    EXPECT_EQ(m.osia, 0);
    EXPECT_EQ(m.mesh, nullptr);
    // The first call cleared the pointers and the count, so a second one finds nothing to free and
    // returns 0.
    EXPECT_EQ(tuhoa_malli(&m), 0);
}

TEST_F(Lukija, DestroyRefusesMeshCountsOutsideItsLimits) {
    // This array is on the stack, so tuhoa_malli must not free it; with a count outside its limits
    // it has to return 0 and leave the pointer alone.
    MESH mesh[1] = {};
    m.mesh = mesh;
    for (int osia : {0, -1, 101}) {
        m.osia = osia;
        EXPECT_EQ(tuhoa_malli(&m), 0) << osia;
        EXPECT_EQ(m.mesh, mesh);
    }
    // Makes m forget the stack array without freeing it, before TearDown destroys the model.
    alusta_malli(&m);
    EXPECT_EQ(m.mesh, nullptr);
    EXPECT_EQ(m.osia, 0);
}
