// Test helper: writes model files in the text model format, valid unless a field says otherwise.
#ifndef QUINDO_TEST_OBJEKTI_MALLITEKSTI_H
#define QUINDO_TEST_OBJEKTI_MALLITEKSTI_H

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <limits.h>

#include <string>
#include <vector>

#define AVAIMIA_ANNETTU INT_MIN

#include "objekti/objekti.h"

typedef struct LUUKUVAUS {
    std::string nimi = "\"luu\"";
    std::string vanhempi = "\"\"";
    float x = 0, y = 0, z = 0, kx = 0, ky = 0, kz = 0;
    std::vector<KEHYS> paikat;
    std::vector<KEHYS> kierrot;
    int paikkoja = AVAIMIA_ANNETTU;  // the count line, when not the number of keys given
    int kiertoja = AVAIMIA_ANNETTU;
} LUUKUVAUS;

// One line of a mesh block replaced: lohko 'v' (vertices), 'n' (normals) or 't' (triangles),
// rivi 0 for the block's count line, 1.. for its element lines.
typedef struct KORVAUS {
    int mesh = 0;  // 1-based; 0 replaces nothing
    char lohko = 'v';
    int rivi = 0;
    std::string teksti;
} KORVAUS;

typedef struct MALLIKUVAUS {
    std::string frames = "Frames: 30";
    std::string frame = "Frame: 1";
    int osia = 1;
    std::string meshes;  // the mesh count line, when not "Meshes: osia"
    std::string mesh_nimi = "\"mesh\"";
    int materiaali = -1;
    int vertekseja = 3, vektoreita = 3, polygoneja = 1;
    std::vector<int> polygoneja_meshissa;   // per mesh, overriding polygoneja
    std::vector<VERTEKSI> verteksit;        // explicit vertices of every mesh (else a ring)
    std::vector<VEKTORI> normaalit;         // explicit normals of every mesh (else +z)
    std::vector<std::vector<int>> kolmiot;  // explicit triangles: three vertex, three normal indices
    int bone_id = -1;
    int materiaaleja = 0;
    std::string materials;  // the material count line, when not "Materials: materiaaleja"
    int luita = -1;         // the bone count line, when not the number of bones given
    std::string bones;
    std::vector<LUUKUVAUS> luut;
    KORVAUS korvaus;
    int rivit_enintaan = -1;  // cut the file after this many lines
    std::string rivin_loppu = "\n";
} MALLIKUVAUS;

static inline std::string muotoile(const char *muoto, ...) __attribute__((format(printf, 1, 2)));
static inline std::string muotoile(const char *muoto, ...) {
    char puskuri[512];
    va_list args;
    va_start(args, muoto);
    vsnprintf(puskuri, sizeof puskuri, muoto, args);
    va_end(args);
    return puskuri;
}

static inline std::string verteksirivi(const MALLIKUVAUS *k, int v) {
    if (!k->verteksit.empty()) {
        const VERTEKSI *p = &k->verteksit[v];
        return muotoile("0 %g %g %g %g %g %d", p->x, p->y, p->z, p->tx, p->ty, p->bone_id);
    }
    double kulma = 2.0 * M_PI * v / k->vertekseja;
    return muotoile("0 %.6f %.6f 0.000000 %.6f %.6f %d", cos(kulma), sin(kulma), 0.5 + 0.5 * cos(kulma),
                    0.5 + 0.5 * sin(kulma), k->bone_id);
}

static inline std::string normaalirivi(const MALLIKUVAUS *k, int n) {
    if (!k->normaalit.empty()) {
        const VEKTORI *v = &k->normaalit[n];
        return muotoile("%g %g %g", v->i, v->j, v->k);
    }
    return "0.000000 0.000000 1.000000";
}

static inline std::string kolmiorivi(const MALLIKUVAUS *k, int t) {
    if (!k->kolmiot.empty()) {
        const std::vector<int> &c = k->kolmiot[t];
        return muotoile("0 %d %d %d %d %d %d", c[0], c[1], c[2], c[3], c[4], c[5]);
    }
    int v = k->vertekseja > 0 ? k->vertekseja : 1, n = k->vektoreita > 0 ? k->vektoreita : 1;
    return muotoile("0 %d %d %d %d %d %d 1", t % v, (t + 1) % v, (t + 2) % v, t % n, (t + 1) % n,
                    (t + 2) % n);
}

static inline void lisaa_lohko(std::vector<std::string> *rivit, const MALLIKUVAUS *k, int mesh, char lohko,
                               int maara, std::string (*rivi)(const MALLIKUVAUS *, int)) {
    const KORVAUS *r = &k->korvaus;
    int korvataan = r->mesh == mesh && r->lohko == lohko;
    rivit->push_back(korvataan && r->rivi == 0 ? r->teksti : muotoile("%d", maara));
    for (int i = 0; i < maara; i++) {
        rivit->push_back(korvataan && r->rivi == i + 1 ? r->teksti : rivi(k, i));
    }
}

static inline void lisaa_avaimet(std::vector<std::string> *rivit, const std::vector<KEHYS> &avaimet,
                                 int maara) {
    rivit->push_back(muotoile("%d", maara != AVAIMIA_ANNETTU ? maara : (int)avaimet.size()));
    for (const KEHYS &a : avaimet) rivit->push_back(muotoile("%.9g %.9g %.9g %.9g", a.aika, a.x, a.y, a.z));
}

static inline std::string malliteksti(const MALLIKUVAUS *k) {
    std::vector<std::string> rivit = {"// MilkShape 3D ASCII",
                                      "",
                                      k->frames,
                                      k->frame,
                                      "",
                                      k->meshes.empty() ? muotoile("Meshes: %d", k->osia) : k->meshes};
    for (int m = 1; m <= k->osia; m++) {
        rivit.push_back(muotoile("%s 0 %d", k->mesh_nimi.c_str(), k->materiaali));
        lisaa_lohko(&rivit, k, m, 'v', k->vertekseja, verteksirivi);
        lisaa_lohko(&rivit, k, m, 'n', k->vektoreita, normaalirivi);
        int t = k->polygoneja_meshissa.empty() ? k->polygoneja : k->polygoneja_meshissa[m - 1];
        lisaa_lohko(&rivit, k, m, 't', t, kolmiorivi);
    }
    rivit.push_back("");
    rivit.push_back(k->materials.empty() ? muotoile("Materials: %d", k->materiaaleja) : k->materials);
    for (int i = 0; i < k->materiaaleja * 9; i++)
        rivit.push_back(i % 9 == 0 ? "\"material\"" : "0.2 0.2 0.2 1");
    rivit.push_back("");
    int luita = k->luita >= 0 ? k->luita : (int)k->luut.size();
    rivit.push_back(k->bones.empty() ? muotoile("Bones: %d", luita) : k->bones);
    for (const LUUKUVAUS &l : k->luut) {
        rivit.push_back(l.nimi);
        rivit.push_back(l.vanhempi);
        rivit.push_back(muotoile("8 %.9g %.9g %.9g %.9g %.9g %.9g", l.x, l.y, l.z, l.kx, l.ky, l.kz));
        lisaa_avaimet(&rivit, l.paikat, l.paikkoja);
        lisaa_avaimet(&rivit, l.kierrot, l.kiertoja);
    }
    rivit.push_back("GroupComments: 0");
    std::string teksti;
    size_t n = k->rivit_enintaan >= 0 ? (size_t)k->rivit_enintaan : rivit.size();
    for (size_t i = 0; i < n && i < rivit.size(); i++) teksti += rivit[i] + k->rivin_loppu;
    return teksti;
}

// A private folder for the files one test writes; removed with everything in it.
static inline std::string tee_testikansio(void) {
    char polku[] = "/tmp/quindo_objekti_XXXXXX";
    return mkdtemp(polku) ? polku : "";
}

static inline void poista_testikansio(const std::string &kansio) {
    std::string komento = "rm -rf '" + kansio + "'";
    if (system(komento.c_str()) != 0) fprintf(stderr, "could not remove %s\n", kansio.c_str());
}

static inline int kirjoita_tiedosto(const std::string &polku, const std::string &sisalto) {
    FILE *f = fopen(polku.c_str(), "wb");
    if (!f) return 0;
    size_t n = fwrite(sisalto.data(), 1, sisalto.size(), f);
    return (fclose(f) == 0) && n == sisalto.size();
}

#endif
