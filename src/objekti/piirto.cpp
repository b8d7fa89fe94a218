// Display lists of a static model's meshes, and drawing a whole model in place.
#include "objekti.h"

#include <GL/gl.h>

#include "mathlib.h"

static void laheta_lista_kulma(const POLYGONI *p, int c) {
    const VEKTORI *n = p->vektori[c];
    const VERTEKSI *v = p->verteksi[c];
    glNormal3f(n->i, n->j, n->k);
    glTexCoord2f(v->tx, v->ty);
    glVertex3f(v->x, v->y, v->z);
}

// glGenLists answers 0 when it has no names to give; then nothing is compiled.
void tee_lista(MALLI *m) {
    if (m->osia < 1 || m->osia >= MESHIEN_RAJA) return;
    GLuint ensimmainen = glGenLists(m->osia);
    if (ensimmainen == 0) return;
    m->id = (int)ensimmainen;
    for (int i = 0; i < m->osia; i++) {
        const MESH *mesh = &m->mesh[i];
        glNewList(ensimmainen + i, GL_COMPILE);
        glBegin(GL_TRIANGLES);
        for (int t = 0; t < mesh->polygoneja; t++) {
            for (int c = 0; c < 3; c++) laheta_lista_kulma(&mesh->polygoni[t], c);
        }
        glEnd();
        glEndList();
    }
}

static void aseta_tekstuurin_generointi(int paalla) {
    if (paalla) {
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    } else {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
}

// Only a material the model really has can texture a mesh.
static void aseta_pinnoite(const MALLI *m, const MESH *mesh) {
    if (m->pinnoitettu == 1 && mesh->pinnoitettu == 1 && m->materiaali && mesh->materiaali >= 0 &&
        mesh->materiaali < m->materiaaleja) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, (GLuint)(signed char)m->materiaali[mesh->materiaali].tekstuuri);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
}

// A vertex carried by no bone of the model, or any vertex while the bone matrices are missing,
// is drawn where it is stored.
static void laheta_luun_kulma(const MALLI *m, const POLYGONI *p, int c) {
    const VEKTORI *n = p->vektori[c];
    const VERTEKSI *v = p->verteksi[c];
    glTexCoord2f(v->tx, v->ty);
    glNormal3f(n->i, n->j, n->k);
    if (v->bone_id < 0 || v->bone_id >= m->luita || !m->m_pBones) {
        glVertex3f(v->x, v->y, v->z);
        return;
    }
    const float(*luu)[4] = m->m_pBones[v->bone_id].mFinal;
    const vec3_t paikka = {v->x, v->y, v->z};
    vec3_t kierretty;
    VectorRotate(paikka, luu, kierretty);
    const vec3_t siirretty = {kierretty[0] + luu[0][3], kierretty[1] + luu[1][3], kierretty[2] + luu[2][3]};
    glVertex3fv(siirretty);
}

static void piirra_luiden_mukaan(const MALLI *m, const MESH *mesh) {
    glBegin(GL_TRIANGLES);
    for (int t = 0; t < mesh->polygoneja; t++) {
        for (int c = 0; c < 3; c++) laheta_luun_kulma(m, &mesh->polygoni[t], c);
    }
    glEnd();
}

void piirra_malli(MALLI *m, float x, float y, float z, float kx, float ky, float kz) {
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(kx, 1.0f, 0.0f, 0.0f);
    glRotatef(ky, 0.0f, 1.0f, 0.0f);
    glRotatef(kz, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < m->osia; i++) {
        const MESH *mesh = &m->mesh[i];
        aseta_tekstuurin_generointi(mesh->env == 1);
        aseta_pinnoite(m, mesh);
        if (m->animoitu == 1) {
            piirra_luiden_mukaan(m, mesh);
        } else {
            glCallList((GLuint)(m->id + i));
        }
    }
    glPopMatrix();
}
