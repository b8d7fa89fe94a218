// The text model reader: MilkShape 3D ASCII files read line by line into a MALLI, and their release.
#include "objekti.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "virhe.h"
#include "win32_text.h"

// Fills a MALLI from a text model file, line by line, and frees it again. The opened file travels
// in a LUKIJA through the header, meshes, materials and bones, in the order the file holds them,
// because nothing seeks back once reading has begun. Counts are checked before memory is allocated
// for them, and each array is stored in the model as soon as it exists, so one cleanup at the top
// level can free a half-read model. A finished model goes to tee_lista or, when it is animated, to
// asetaluut.
#define RIVIN_PITUUS 80
// This gives 99, because tee_lista turns down a model of 100 meshes.
#define MESHEJA_ENINTAAN (MESHIEN_RAJA - 1)
#define MATERIAALEJA_ENINTAAN 19
#define MATERIAALIN_RIVEJA 9
#define LUITA_ENINTAAN 99
#define KEHYKSIA_ENINTAAN 100

typedef struct {
    FILE *f;
    const char *polku;
    long koko;  // bytes in the file: no count may promise more lines than that
    char rivi[RIVIN_PITUUS];
} LUKIJA;

// When the size can't be found, the largest 32-bit value stands in, so that mahtuu_tiedostoon
// doesn't refuse a file merely because its size is unknown. The rewind puts the reader back on the
// first line.
static long tiedoston_koko(FILE *f) {
    long koko = -1;
    if (fseek(f, 0, SEEK_END) == 0) koko = ftell(f);
    rewind(f);
    return koko < 0 ? 0x7fffffffL : koko;
}

static void hylkaa_rivin_loppu(FILE *f) {
    int c;
    do {
        c = getc(f);
    } while (c != '\n' && c != EOF);
}

// Reads one whole line into l->rivi. A line too long for the buffer is cut and the rest of it
// dropped, so the next read still starts on the next line. A carriage return before the line
// end goes, as a text-mode read on Windows drops it.
static int lue_rivi(LUKIJA *l) {
    const int viimeinen = RIVIN_PITUUS - 2;
    // fgets stores at most 79 characters, at 0 to 78, so index 78 changes only when the line
    // nearly fills the buffer. The newline planted here survives a shorter read and keeps old
    // contents from looking like a cut line.
    l->rivi[viimeinen] = '\n';
    if (!fgets(l->rivi, RIVIN_PITUUS, l->f)) return 0;
    // A line of 78 characters and its newline ends with '\n' at index 78 and is whole; one of 77
    // and its newline puts the terminator there. Any other character means the line end is still
    // unread and must be skipped.
    if (l->rivi[viimeinen] != '\n' && l->rivi[viimeinen] != '\0') hylkaa_rivin_loppu(l->f);
    size_t n = strlen(l->rivi);
    if (n >= 2 && l->rivi[n - 2] == '\r' && l->rivi[n - 1] == '\n') {
        l->rivi[n - 2] = '\n';
        l->rivi[n - 1] = '\0';
    }
    return 1;
}

static int ohita_rivit(LUKIJA *l, long maara) {
    for (long i = 0; i < maara; i++) {
        if (!lue_rivi(l)) return 0;
    }
    return 1;
}

// Returns 1 only if the line was read and the number converted; otherwise *arvo may be unset, so
// callers test the result first.
static int lue_kokonaisluku(LUKIJA *l, const char *muoto, int *arvo) {
    return lue_rivi(l) && sscanf(l->rivi, muoto, arvo) == 1;
}

// Every line of a block takes at least one character and its line end (the last line of the
// file may lack the end), so a count above this cannot be met by the rest of the file.
static int mahtuu_tiedostoon(const LUKIJA *l, int rivit) {
    long jaljella = l->koko - ftell(l->f);
    // With 9 bytes left, (9 + 1) / 2 allows 5 lines: four of two bytes and a last one without its
    // line end. The sum is made in long long because adding 1 could overflow a 32-bit long.
    return (long long)rivit <= ((long long)jaljella + 1) / 2;
}

// Clearing the pointers and counts means a second call frees nothing, and loops over the mesh find
// no elements.
static void vapauta_mesh(MESH *mesh) {
    free(mesh->polygoni);
    free(mesh->vektori);
    free(mesh->verteksi);
    mesh->polygoni = NULL;
    mesh->vektori = NULL;
    mesh->verteksi = NULL;
    mesh->polygoneja = 0;
    mesh->vektoreita = 0;
    mesh->vertekseja = 0;
}

// luita must still be the count that luu was allocated with. Bones not yet read hold null key
// pointers from calloc, which free ignores.
static void vapauta_luuranko(MALLI *m) {
    if (m->luu) {
        for (int j = 0; j < m->luita; j++) {
            free(m->luu[j].m_kehys);
            free(m->luu[j].r_kehys);
        }
    }
    free(m->luu);
    free(m->m_pBones);
    m->luu = NULL;
    m->m_pBones = NULL;
    m->animoitu = 0;
}

// A failed load keeps nothing it allocated; the counts it leaves claim no array.
static void vapauta_kesken_jaanyt(MALLI *m, int meshit_varattu) {
    // meshit_varattu is used rather than osia, since osia may hold a rejected count from the
    // header with no array behind it.
    if (m->mesh) {
        for (int i = 0; i < meshit_varattu; i++) vapauta_mesh(&m->mesh[i]);
    }
    free(m->mesh);
    m->mesh = NULL;
    m->osia = 0;
    vapauta_luuranko(m);
}

// Stores the mesh count unchecked; lue_malli tests its range before allocating. The model is
// changed only after every header line has been read.
static int lue_otsake(LUKIJA *l, MALLI *m) {
    int kehyksia, osia;
    float kehys;
    if (!ohita_rivit(l, 2) || !lue_kokonaisluku(l, "Frames: %d", &kehyksia)) return 0;
    if (!lue_rivi(l) || sscanf(l->rivi, "Frame: %f", &kehys) != 1) return 0;
    if (!ohita_rivit(l, 1) || !lue_kokonaisluku(l, "Meshes: %d", &osia)) return 0;
    m->kehyksia = kehyksia;
    m->kehys = kehys;
    m->osia = osia;
    return 1;
}

static int lue_verteksit(LUKIJA *l, MESH *mesh, int n) {
    int maara;
    if (!lue_kokonaisluku(l, "%d", &maara) || maara < 1 || !mahtuu_tiedostoon(l, maara)) {
        ilmoita_latausvirhe("Bad number of vertices in %dth mesh in file %s", n, l->polku);
        return 0;
    }
    mesh->verteksi = (VERTEKSI *)calloc((size_t)maara, sizeof(VERTEKSI));
    if (!mesh->verteksi) {
        ilmoita_latausvirhe("Can't allocate memory for vertices in %dth mesh in file %s.", n, l->polku);
        return 0;
    }
    // The count is set only once the array exists, so it never claims vertices without memory. If
    // a later line fails, the cleanup frees the whole array.
    mesh->vertekseja = maara;
    for (int v = 0; v < maara; v++) {
        VERTEKSI *p = &mesh->verteksi[v];
        int liput;
        // All seven fields must convert. The leading liput is parsed only to step over it and is
        // not kept.
        if (!lue_rivi(l) || sscanf(l->rivi, "%d %f %f %f %f %f %d", &liput, &p->x, &p->y, &p->z, &p->tx,
                                   &p->ty, &p->bone_id) != 7) {
            ilmoita_latausvirhe("Bad number of vertices in %dth mesh in file %s", n, l->polku);
            return 0;
        }
    }
    return 1;
}

static int lue_normaalit(LUKIJA *l, MESH *mesh, int n) {
    int maara;
    if (!lue_kokonaisluku(l, "%d", &maara) || maara < 1 || !mahtuu_tiedostoon(l, maara)) {
        ilmoita_latausvirhe("Bad number of normals in %dth mesh in file: %s", n, l->polku);
        return 0;
    }
    mesh->vektori = (VEKTORI *)calloc((size_t)maara, sizeof(VEKTORI));
    if (!mesh->vektori) {
        ilmoita_latausvirhe("Can't allocate memory for normals in %dth mesh in file %s.", n, l->polku);
        return 0;
    }
    mesh->vektoreita = maara;
    for (int k = 0; k < maara; k++) {
        VEKTORI *v = &mesh->vektori[k];
        if (!lue_rivi(l) || sscanf(l->rivi, "%f %f %f", &v->i, &v->j, &v->k) != 3) {
            ilmoita_latausvirhe("Bad number of normals in %dth mesh in file: %s", n, l->polku);
            return 0;
        }
    }
    return 1;
}

// Corners are linked only to elements of this mesh that exist.
static int lue_kolmio(LUKIJA *l, MESH *mesh, POLYGONI *p) {
    int liput, v[3], k[3];
    if (!lue_rivi(l) ||
        sscanf(l->rivi, "%d %d %d %d %d %d %d", &liput, &v[0], &v[1], &v[2], &k[0], &k[1], &k[2]) != 7) {
        return 0;
    }
    for (int c = 0; c < 3; c++) {
        // Indices count from 0 within this mesh. All six are tested before any pointer is set, so
        // a refused triangle has no links.
        if (v[c] < 0 || v[c] >= mesh->vertekseja || k[c] < 0 || k[c] >= mesh->vektoreita) return 0;
    }
    for (int c = 0; c < 3; c++) {
        p->verteksi[c] = &mesh->verteksi[v[c]];
        p->vektori[c] = &mesh->vektori[k[c]];
    }
    // Needs the three vertex links set above. It also has to happen now, while vertices are in
    // model space, because asetaluut later moves those with a bone into bone space.
    laske_normaali(p);
    return 1;
}

static int lue_kolmiot(LUKIJA *l, MESH *mesh, int n, long long *kolmioita) {
    int maara;
    int luettu = lue_kokonaisluku(l, "%d", &maara);
    // The total runs over all meshes of the model: 6000 triangles followed by 4000 make 10000,
    // which reaches the limit of 9999 and fails the second mesh. long long keeps a huge count from
    // overflowing the sum.
    if (luettu) *kolmioita += maara;
    if (!luettu || maara < 1 || *kolmioita >= KOLMIOIDEN_RAJA) {
        ilmoita_latausvirhe("Bad number of polygons in %dth mesh in file %s", n, l->polku);
        return 0;
    }
    mesh->polygoni = (POLYGONI *)calloc((size_t)maara, sizeof(POLYGONI));
    if (!mesh->polygoni) {
        ilmoita_latausvirhe("Can't allocate memory for polygons in file %s.", l->polku);
        return 0;
    }
    mesh->polygoneja = maara;
    for (int t = 0; t < maara; t++) {
        if (!lue_kolmio(l, mesh, &mesh->polygoni[t])) {
            ilmoita_latausvirhe("Error in %dth polygon of %dth mesh in file %s.", t + 1, n, l->polku);
            return 0;
        }
    }
    return 1;
}

static int lue_mesh(LUKIJA *l, MESH *mesh, int n, long long *kolmioita) {
    // As large as the line buffer, so the unbounded %s can't write past its end.
    char nimi[RIVIN_PITUUS];
    int liput, materiaali;
    if (!lue_rivi(l) || sscanf(l->rivi, "%s %d %d", nimi, &liput, &materiaali) != 3) {
        ilmoita_latausvirhe("Bad number of meshes in file %s.", l->polku);
        return 0;
    }
    // Compares the second to fourth characters of the line, so the first one, such as an opening
    // quote, may be anything.
    mesh->env = l->rivi[1] == 'e' && l->rivi[2] == 'n' && l->rivi[3] == 'v';
    mesh->materiaali = materiaali;
    mesh->pinnoitettu = materiaali >= 0;
    // Triangles come last because they are checked against the vertex and normal counts and keep
    // pointers into both arrays. Those arrays must therefore not be moved or freed while the
    // triangles are in use.
    return lue_verteksit(l, mesh, n) && lue_normaalit(l, mesh, n) && lue_kolmiot(l, mesh, n, kolmioita);
}

// Only the count is kept; the records are skipped, 18 lines for two materials. With pinnoitettu at
// 0, aseta_pinnoite draws the meshes untextured.
static int lue_materiaalit(LUKIJA *l, MALLI *m) {
    int maara;
    if (!ohita_rivit(l, 1) || !lue_kokonaisluku(l, "Materials: %d", &maara) || maara < 0 ||
        maara > MATERIAALEJA_ENINTAAN || !ohita_rivit(l, (long)maara * MATERIAALIN_RIVEJA)) {
        ilmoita_latausvirhe("Bad number of materials in file %s.", l->polku);
        return 0;
    }
    m->materiaaleja = maara;
    m->pinnoitettu = 0;
    return 1;
}

static int lue_luiden_maara(LUKIJA *l, MALLI *m) {
    int maara;
    if (!ohita_rivit(l, 1) || !lue_kokonaisluku(l, "Bones: %d", &maara) || maara < 0 ||
        maara > LUITA_ENINTAAN) {
        ilmoita_latausvirhe("Bad number of bones in file %s.", l->polku);
        return 0;
    }
    m->luita = maara;
    return 1;
}

// The name lines are kept as read, cut to what `nimi` holds; the parent line is cut the same way
// so that the two compare alike.
static void kopioi_nimi(char *kohde, size_t koko, const char *rivi) {
    // With the 50-byte nimi, at most 49 characters are copied and the last byte is left for the
    // terminator.
    size_t n = strnlen(rivi, koko - 1);
    memcpy(kohde, rivi, n);
    kohde[n] = '\0';
}

// Searches only bones before j, so a parent's index is always lower than its child's. The pose
// loops rely on this, as they use the parent's matrix before reaching later bones. An unmatched
// name gives bone 0, and among duplicates the last match wins.
static int etsi_vanhempi(const MALLI *m, int j, const char *vanhemman_nimi) {
    if (j == 0) return -1;
    int vanhempi = 0;
    for (int i = 0; i < j; i++) {
        if (strcmp(m->luu[i].nimi, vanhemman_nimi) == 0) vanhempi = i;
    }
    return vanhempi;
}

// Reads position and rotation keys alike. Keys stay in file order, and etsi_avaimet takes the
// first one at or after the clock, so their times need to ascend.
static int lue_avaimet(LUKIJA *l, int luu_nro, int *maara, KEHYS **avaimet) {
    int n;
    if (!lue_kokonaisluku(l, "%d", &n) || n < 0 || n > KEHYKSIA_ENINTAAN) {
        ilmoita_latausvirhe("Bad number of keyframes in bone %d in file %s.", luu_nro, l->polku);
        return 0;
    }
    // No keys is valid: the pointer and count keep the zeros calloc gave the bone.
    if (n == 0) return 1;
    *avaimet = (KEHYS *)calloc((size_t)n, sizeof(KEHYS));
    if (!*avaimet) {
        ilmoita_latausvirhe("Can't allocate memory for keyframes in bone %d in file %s.", luu_nro, l->polku);
        return 0;
    }
    *maara = n;
    for (int a = 0; a < n; a++) {
        KEHYS *k = &(*avaimet)[a];
        if (!lue_rivi(l) || sscanf(l->rivi, "%f %f %f %f", &k->aika, &k->x, &k->y, &k->z) != 4) {
            ilmoita_latausvirhe("Bad number of keyframes in bone %d in file %s.", luu_nro, l->polku);
            return 0;
        }
    }
    return 1;
}

// The name, parent and rest pose lines of bone j.
static int lue_luun_lepoasento(LUKIJA *l, MALLI *m, int j) {
    LUU *luu = &m->luu[j];
    char vanhemman_nimi[sizeof luu->nimi];
    int liput;
    if (!lue_rivi(l)) return 0;
    kopioi_nimi(luu->nimi, sizeof luu->nimi, l->rivi);
    if (!lue_rivi(l)) return 0;
    kopioi_nimi(vanhemman_nimi, sizeof vanhemman_nimi, l->rivi);
    luu->vanhempi = etsi_vanhempi(m, j, vanhemman_nimi);
    return lue_rivi(l) && sscanf(l->rivi, "%d %f %f %f %f %f %f", &liput, &luu->x, &luu->y, &luu->z, &luu->kx,
                                 &luu->ky, &luu->kz) == 7;
}

static int lue_luu(LUKIJA *l, MALLI *m, int j) {
    LUU *luu = &m->luu[j];
    if (!lue_luun_lepoasento(l, m, j)) {
        ilmoita_latausvirhe("Bad number of bones in file %s.", l->polku);
        return 0;
    }
    return lue_avaimet(l, j + 1, &luu->m_kehyksia, &luu->m_kehys) &&
           lue_avaimet(l, j + 1, &luu->r_kehyksia, &luu->r_kehys);
}

static int lue_luut(LUKIJA *l, MALLI *m) {
    // Zeroed records let vapauta_luuranko walk all the bones even when reading stops partway.
    m->luu = (LUU *)calloc((size_t)m->luita, sizeof(LUU));
    if (!m->luu) {
        ilmoita_latausvirhe("Can't allocate memory for bones in file %s.", l->polku);
        return 0;
    }
    for (int j = 0; j < m->luita; j++) {
        if (!lue_luu(l, m, j)) return 0;
    }
    // Runs once, after every bone is read: it moves the vertices into bone space, and a second run
    // would move them again.
    asetaluut(m);
    return 1;
}

// Everything after the file was opened; on 0 the message has been shown.
static int lue_malli(LUKIJA *l, MALLI *m, int flags, int *meshit_varattu) {
    if (!lue_otsake(l, m) || m->osia < 1 || m->osia > MESHEJA_ENINTAAN) {
        ilmoita_latausvirhe("Bad number of meshes in file %s.", l->polku);
        return 0;
    }
    m->mesh = (MESH *)calloc((size_t)m->osia, sizeof(MESH));
    if (!m->mesh) {
        ilmoita_latausvirhe("Can't allocate memory for meshes in file %s.", l->polku);
        return 0;
    }
    *meshit_varattu = m->osia;
    long long kolmioita = 0;
    for (int i = 0; i < m->osia; i++) {
        if (!lue_mesh(l, &m->mesh[i], i + 1, &kolmioita)) return 0;
    }
    if (!lue_materiaalit(l, m) || !lue_luiden_maara(l, m)) return 0;
    // EI_ANIM or a bone count of 0 makes the model static. The bone lines are then left unread and
    // the meshes compiled into display lists, which needs a current GL context.
    m->animoitu = !(flags & EI_ANIM) && m->luita > 0;
    if (!m->animoitu) {
        tee_lista(m);
        return 1;
    }
    return lue_luut(l, m);
}

// Returns 1 on success and 0 on failure. The model's old pointers are overwritten without being
// freed, so release a loaded model with tuhoa_malli first. If the file can't be opened, the model
// is left untouched.
int lataa_malli_milkshape(MALLI *m, const char *avattava, int flags) {
    FILE *f = open_game_file(avattava, "r");
    if (!f) {
        ilmoita_latausvirhe("Can't open file: %s", avattava);
        return 0;
    }
    LUKIJA l;
    l.f = f;
    l.polku = avattava;
    l.koko = tiedoston_koko(f);
    m->flat = (flags & LIPPU_FLAT) ? 1 : 0;
    m->mesh = NULL;
    m->luu = NULL;
    m->m_pBones = NULL;
    m->animoitu = 0;
    int meshit_varattu = 0;
    int ok = lue_malli(&l, m, flags, &meshit_varattu);
    if (!ok) vapauta_kesken_jaanyt(m, meshit_varattu);
    fclose(f);
    return ok;
}

// Gives tuhoa_malli a defined count to test, so destroying a model that was never loaded returns 0
// without touching its other fields.
void alusta_malli(MALLI *m) {
    m->mesh = NULL;
    m->osia = 0;
}

// Besides the mesh data this also releases the skeleton of an animated model, which nothing
// else would ever free.
int tuhoa_malli(MALLI *m) {
    // A destroyed model has osia 0, so a repeated call stops here.
    if (m->osia < 1 || m->osia > MESHIEN_RAJA) return 0;
    for (int i = 0; i < m->osia; i++) {
        if (m->mesh[i].polygoneja > KOLMIOIDEN_RAJA) return 0;
        vapauta_mesh(&m->mesh[i]);
    }
    free(m->mesh);
    m->mesh = NULL;
    m->osia = 0;
    if (m->animoitu) vapauta_luuranko(m);
    return 1;
}
