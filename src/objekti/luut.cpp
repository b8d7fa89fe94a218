// Skeleton set-up and keyframe animation: rest matrices, vertices into bone space, poses per frame.
#include "objekti.h"

#include <stdlib.h>
#include <string.h>

#include "mathlib.h"

// The file's angles are radians; the matrix builder takes degrees.
static const float PII_FLOAT = 3.14159274f;

static float asteiksi(float r) {
    return r * 180.0f / PII_FLOAT;
}

static void kopioi_matriisi(const float lahde[3][4], float kohde[3][4]) {
    memcpy(kohde, lahde, sizeof(float[3][4]));
}

static void kulmamatriisi(float kx, float ky, float kz, float matriisi[3][4]) {
    const vec3_t kulmat = {asteiksi(kx), asteiksi(ky), asteiksi(kz)};
    AngleMatrix(kulmat, matriisi);
}

static void lepoasennot(MALLI *m) {
    for (int j = 0; j < m->luita; j++) {
        const LUU *luu = &m->luu[j];
        Bone_t *b = &m->m_pBones[j];
        kulmamatriisi(luu->kx, luu->ky, luu->kz, b->mRelative);
        b->mRelative[0][3] = luu->x;
        b->mRelative[1][3] = luu->y;
        b->mRelative[2][3] = luu->z;
        if (luu->vanhempi >= 0) {
            R_ConcatTransforms(m->m_pBones[luu->vanhempi].mAbsolute, b->mRelative, b->mAbsolute);
        } else {
            kopioi_matriisi(b->mRelative, b->mAbsolute);
        }
        kopioi_matriisi(b->mAbsolute, b->mFinal);
    }
}

static int kantaa_luu(const MALLI *m, int bone_id) {
    return bone_id >= 0 && bone_id < m->luita;
}

static void verteksit_luiden_tilaan(MALLI *m) {
    for (int i = 0; i < m->osia; i++) {
        MESH *mesh = &m->mesh[i];
        for (int v = 0; v < mesh->vertekseja; v++) {
            VERTEKSI *p = &mesh->verteksi[v];
            if (!kantaa_luu(m, p->bone_id)) continue;
            const float(*lepo)[4] = m->m_pBones[p->bone_id].mAbsolute;
            const vec3_t ero = {p->x - lepo[0][3], p->y - lepo[1][3], p->z - lepo[2][3]};
            vec3_t paikka;
            VectorIRotate(ero, lepo, paikka);
            p->x = paikka[0];
            p->y = paikka[1];
            p->z = paikka[2];
        }
    }
}

// A vertex whose bone number names no bone of the model stays in model space, as one with a
// negative number does.
void asetaluut(MALLI *m) {
    m->m_pBones = NULL;
    if (m->luita < 1) return;
    m->m_pBones = (Bone_t *)calloc((size_t)m->luita, sizeof(Bone_t));
    if (!m->m_pBones) return;
    lepoasennot(m);
    verteksit_luiden_tilaan(m);
}

// The current key is the first at or after the clock, the previous one the key before it;
// -1 stands for none. Returns the weight of the current key when both exist.
static float etsi_avaimet(const KEHYS *avaimet, int maara, float kehys, int *edellinen, int *nykyinen) {
    *nykyinen = -1;
    for (int a = 0; a < maara; a++) {
        if (avaimet[a].aika >= kehys) {
            *nykyinen = a;
            break;
        }
    }
    *edellinen = *nykyinen < 0 ? maara - 1 : *nykyinen - 1;
    if (*edellinen < 0 || *nykyinen < 0) return 0.0f;
    const KEHYS *e = &avaimet[*edellinen], *n = &avaimet[*nykyinen];
    return (kehys - e->aika) / (n->aika - e->aika);
}

// A bone without position keys keeps its rest position: the key transform moves it nowhere.
static void avainpaikka(const LUU *luu, float kehys, vec3_t paikka) {
    int e, n;
    float s = etsi_avaimet(luu->m_kehys, luu->m_kehyksia, kehys, &e, &n);
    paikka[0] = paikka[1] = paikka[2] = 0.0f;
    if (e >= 0 && n >= 0) {
        const KEHYS *a = &luu->m_kehys[e], *b = &luu->m_kehys[n];
        paikka[0] = a->x + (b->x - a->x) * s;
        paikka[1] = a->y + (b->y - a->y) * s;
        paikka[2] = a->z + (b->z - a->z) * s;
    } else if (e >= 0 || n >= 0) {
        const KEHYS *k = &luu->m_kehys[e >= 0 ? e : n];
        paikka[0] = k->x;
        paikka[1] = k->y;
        paikka[2] = k->z;
    }
}

// A bone without rotation keys keeps its rest rotation: the key transform turns it nowhere.
static void avainkierto(const LUU *luu, float kehys, float matriisi[3][4]) {
    int e, n;
    float s = etsi_avaimet(luu->r_kehys, luu->r_kehyksia, kehys, &e, &n);
    if (e >= 0 && n >= 0) {
        const KEHYS *a = &luu->r_kehys[e], *b = &luu->r_kehys[n];
        const vec3_t ka = {a->x, a->y, a->z}, kb = {b->x, b->y, b->z};
        vec4_t qa, qb, q;
        AngleQuaternion(ka, qa);
        AngleQuaternion(kb, qb);
        QuaternionSlerp(qa, qb, s, q);
        QuaternionMatrix(q, matriisi);
    } else if (e >= 0 || n >= 0) {
        const KEHYS *k = &luu->r_kehys[e >= 0 ? e : n];
        kulmamatriisi(k->x, k->y, k->z, matriisi);
    } else {
        kulmamatriisi(0.0f, 0.0f, 0.0f, matriisi);
    }
}

static void asento(MALLI *m, int j) {
    const LUU *luu = &m->luu[j];
    Bone_t *b = &m->m_pBones[j];
    if (luu->m_kehyksia == 0 && luu->r_kehyksia == 0) {
        kopioi_matriisi(b->mAbsolute, b->mFinal);
        return;
    }
    float avain[3][4];
    vec3_t paikka;
    avainkierto(luu, m->kehys, avain);
    avainpaikka(luu, m->kehys, paikka);
    avain[0][3] = paikka[0];
    avain[1][3] = paikka[1];
    avain[2][3] = paikka[2];
    R_ConcatTransforms(b->mRelative, avain, b->mRelativeFinal);
    if (luu->vanhempi < 0) {
        kopioi_matriisi(b->mRelativeFinal, b->mFinal);
    } else {
        R_ConcatTransforms(m->m_pBones[luu->vanhempi].mFinal, b->mRelativeFinal, b->mFinal);
    }
}

// Without its bone arrays (a static model, or bone matrices that could not be allocated) only the
// clock moves.
void AdvanceFrame(MALLI *m, float dt) {
    m->kehys += dt;
    if (!(m->kehys <= (float)m->kehyksia)) m->kehys = 0.0f;
    if (!m->animoitu || !m->luu || !m->m_pBones) return;
    for (int j = 0; j < m->luita; j++) asento(m, j);
}
