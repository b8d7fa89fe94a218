// Ray against one triangle and against every triangle of a model.
#include "tormays.h"

#include "vektori.h"
// Only the model record's layout: the math layer links nothing of the model layer.
#include "objekti/objekti.h"

static const float EI_OSUMAA = -1.0f;

static double pistetulo_pisteeseen(const VEKTORI *n, float x, float y, float z) {
    return (double)n->i * x + (double)n->j * y + (double)n->k * z;
}

// The unit normal of the edge a->b and the vector a->p. On the edge line it is NaN,
// and NaN never passes testaa_suuntaisuus: a boundary hit is a miss.
static void reunan_normaali(const VERTEKSI *a, const VERTEKSI *b, const VERTEKSI *p, VEKTORI *c) {
    VEKTORI reuna = {};
    VEKTORI pisteeseen = {};
    tee_vektori(a, b, &reuna);
    tee_vektori(a, p, &pisteeseen);
    ristitulo(&reuna, &pisteeseen, c);
}

float sade_ja_polygoni(const _SADE *sade, const POLYGONI *p) {
    const VEKTORI *n = &p->normaali;
    const VERTEKSI *a = p->verteksi[0];
    const VERTEKSI *b = p->verteksi[1];
    const VERTEKSI *c = p->verteksi[2];

    const double n_suunta = (double)n->i * sade->i + (double)n->j * sade->j + (double)n->k * sade->k;
    const float d = (float)-pistetulo_pisteeseen(n, a->x, a->y, a->z);
    // A ray parallel to the plane divides by zero: t is infinite or NaN, and so is every
    // edge normal below, which makes it a miss without a test of its own.
    const float t = (float)((-pistetulo_pisteeseen(n, sade->x, sade->y, sade->z) - d) / n_suunta);
    if (t < 0) return EI_OSUMAA;

    VERTEKSI osuma = {};
    osuma.x = (float)(sade->x + (double)t * sade->i);
    osuma.y = (float)(sade->y + (double)t * sade->j);
    osuma.z = (float)(sade->z + (double)t * sade->k);

    // Inside exactly when the point is on the same side of all three edges, whichever
    // way the triangle is wound.
    VEKTORI c0 = {}, c1 = {}, c2 = {};
    reunan_normaali(a, b, &osuma, &c0);
    reunan_normaali(b, c, &osuma, &c1);
    reunan_normaali(c, a, &osuma, &c2);
    if (testaa_suuntaisuus(&c0, &c1) && testaa_suuntaisuus(&c1, &c2)) return t;
    return EI_OSUMAA;
}

float sade_ja_malli(const _SADE *sade, const MALLI *m) {
    float et = EI_OSUMAA;
    for (int osa = 0; osa < m->osia; osa++) {
        const MESH *mesh = &m->mesh[osa];
        for (int i = 0; i < mesh->polygoneja; i++) {
            const float t = sade_ja_polygoni(sade, &mesh->polygoni[i]);
            // A hit at t = 0 is the origin itself lying on the surface: not counted.
            if (!(t > 0)) continue;
            if (et < 0) et = t;
            if (et > t) et = t;
        }
    }
    return et;
}
