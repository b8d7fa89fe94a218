// In-place model transforms (rotation, scaling) and the face normal of a triangle.
#include "objekti.h"

#include <math.h>

#include "matikka.h"

// A triangle of zero area has no plane: it gets the zero normal, which no ray test can hit
// and which nothing divides by.
void laske_normaali(POLYGONI *p) {
    const VERTEKSI *a = p->verteksi[0], *b = p->verteksi[1], *c = p->verteksi[2];
    const float e1x = b->x - a->x, e1y = b->y - a->y, e1z = b->z - a->z;
    const float e2x = c->x - a->x, e2y = c->y - a->y, e2z = c->z - a->z;
    // Cross product of the edges leaving corner 0, so the corner order decides which way the
    // normal points. Corners (0,0,0), (2,0,0) and (0,2,0) give (0,0,4), which is divided by its
    // length 4 to (0,0,1).
    const float nx = e1y * e2z - e1z * e2y;
    const float ny = e1z * e2x - e1x * e2z;
    const float nz = e1x * e2y - e1y * e2x;
    const float pituus = (float)sqrt((double)nx * nx + (double)ny * ny + (double)nz * nz);
    if (pituus == 0.0f) {
        p->normaali.i = p->normaali.j = p->normaali.k = 0.0f;
        return;
    }
    p->normaali.i = nx / pituus;
    p->normaali.j = ny / pituus;
    p->normaali.k = nz / pituus;
}

// Turns about x, then y, then z, in radians, with the same steps as pyorita3d, so vertices and
// normals turn alike. Results stay in locals until the end because later steps still read the old
// coordinates.
void pyorita_verteksi(VERTEKSI *v, float kulmax, float kulmay, float kulmaz) {
    const double cx = cos((double)kulmax), sx = sin((double)kulmax);
    const double cy = cos((double)kulmay), sy = sin((double)kulmay);
    const double cz = cos((double)kulmaz), sz = sin((double)kulmaz);
    const float y1 = (float)(cx * v->y - sx * v->z);
    const float z1 = (float)(cx * v->z + sx * v->y);
    const float z2 = (float)(cy * z1 - sy * v->x);
    const float x2 = (float)(cy * v->x + sy * z1);
    const float x3 = (float)(cz * x2 - sz * y1);
    const float y3 = (float)(cz * y1 + sz * x2);
    v->x = x3;
    v->y = y3;
    v->z = z2;
}

static void pyorita_normaali(VEKTORI *n, float kx, float ky, float kz) {
    pyorita3d(&n->i, &n->j, &n->k, kx, ky, kz);
}

// Walks the arrays rather than the triangle corners, so a vertex shared by several triangles turns
// only once. Display lists already compiled keep their old coordinates.
void pyorita_malli(MALLI *m, float kx, float ky, float kz) {
    for (int i = 0; i < m->osia; i++) {
        MESH *mesh = &m->mesh[i];
        for (int v = 0; v < mesh->vertekseja; v++) pyorita_verteksi(&mesh->verteksi[v], kx, ky, kz);
        for (int k = 0; k < mesh->vektoreita; k++) pyorita_normaali(&mesh->vektori[k], kx, ky, kz);
        for (int t = 0; t < mesh->polygoneja; t++) pyorita_normaali(&mesh->polygoni[t].normaali, kx, ky, kz);
    }
}

// Normals are left alone: one nonzero factor on all three axes doesn't change the direction
// laske_normaali would compute.
void skaalaa_malli(MALLI *m, float skaalain) {
    for (int i = 0; i < m->osia; i++) {
        MESH *mesh = &m->mesh[i];
        for (int v = 0; v < mesh->vertekseja; v++) {
            mesh->verteksi[v].x *= skaalain;
            mesh->verteksi[v].y *= skaalain;
            mesh->verteksi[v].z *= skaalain;
        }
    }
}
