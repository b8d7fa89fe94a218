// Meshes being built and the writer of the text model format the game's reader takes line by line.
#include <stdio.h>
#include <string.h>

#include "assetgen.h"

// Collects points and triangles into meshes and writes them out as one text model. A mesh is reset
// here, then filled through lisaa_piste, whose returned indices are what lisaa_kolmio and
// lisaa_nelio take. The triangle list is flat, three indices to a triangle. kirjoita_malli checks
// the whole set before it opens the file, so a refused model leaves an existing file as it was.
void verkko_alusta(VERKKO *v, const char *nimi) {
    snprintf(v->nimi, sizeof v->nimi, "%s", nimi);
    v->pisteet.clear();
    v->kolmiot.clear();
}

int lisaa_piste(VERKKO *v, double x, double y, double z, double nx, double ny, double nz, double s,
                double t) {
    PISTE p = {(float)x, (float)y, (float)z, (float)nx, (float)ny, (float)nz, (float)s, (float)t};
    v->pisteet.push_back(p);
    return (int)v->pisteet.size() - 1;
}

// Winds the triangle to agree with its points' normals, so callers may give the corners in either
// order. The cross product of two edges is compared with the sum of the three normals. Corners
// (0,0,0), (1,0,0), (0,1,0) give (0,0,1); if the normals are all (0,0,-1), suunta is -3 and the
// triangle is stored as a, c, b.
void lisaa_kolmio(VERKKO *v, int a, int b, int c) {
    const PISTE &p = v->pisteet[(size_t)a], &q = v->pisteet[(size_t)b], &r = v->pisteet[(size_t)c];
    double ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z;
    double wx = r.x - p.x, wy = r.y - p.y, wz = r.z - p.z;
    double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
    double suunta = nx * (p.nx + q.nx + r.nx) + ny * (p.ny + q.ny + r.ny) + nz * (p.nz + q.nz + r.nz);
    // The squared length is four times the squared area, so areas below 5e-8 are dropped.
    if (nx * nx + ny * ny + nz * nz < 1e-14) return;  // no area: nothing to draw
    v->kolmiot.push_back(a);
    if (suunta >= 0) {
        v->kolmiot.push_back(b);
        v->kolmiot.push_back(c);
    } else {
        v->kolmiot.push_back(c);
        v->kolmiot.push_back(b);
    }
}

// The corners must follow each other round the edge, because the split runs from a to c. If two
// neighbouring corners coincide, one half has no area and a single triangle remains.
void lisaa_nelio(VERKKO *v, int a, int b, int c, int d) {
    lisaa_kolmio(v, a, b, c);
    lisaa_kolmio(v, a, c, d);
}

// Every line stays well inside the reader's 77 characters: coordinates of a few hundred units
// with four decimals are at most 10 characters each.
static void kirjoita_verkko(FILE *f, const VERKKO *v) {
    fprintf(f, "\"%s\" 0 -1\n", v->nimi);
    fprintf(f, "%d\n", (int)v->pisteet.size());
    for (const PISTE &p : v->pisteet) fprintf(f, "0 %.4f %.4f %.4f %.5f %.5f -1\n", p.x, p.y, p.z, p.s, p.t);
    // One normal is written per point, in the same order, so a point's index is also its normal's.
    // That is why each triangle line below repeats a, b, c.
    fprintf(f, "%d\n", (int)v->pisteet.size());
    for (const PISTE &p : v->pisteet) fprintf(f, "%.5f %.5f %.5f\n", p.nx, p.ny, p.nz);
    int kolmioita = (int)v->kolmiot.size() / 3;
    fprintf(f, "%d\n", kolmioita);
    for (int i = 0; i < kolmioita; i++) {
        int a = v->kolmiot[(size_t)i * 3], b = v->kolmiot[(size_t)i * 3 + 1],
            c = v->kolmiot[(size_t)i * 3 + 2];
        fprintf(f, "0 %d %d %d %d %d %d 1\n", a, b, c, a, b, c);
    }
}

int kirjoita_malli(const VERKKO *verkot, int maara, const char *polku) {
    int kolmioita = 0;
    for (int i = 0; i < maara; i++) {
        kolmioita += (int)verkot[i].kolmiot.size() / 3;
        if (verkot[i].kolmiot.empty() || strchr(verkot[i].nimi, ' ')) {
            fprintf(stderr, "assetgen: mesh %s of %s is empty or badly named\n", verkot[i].nimi, polku);
            return 0;
        }
    }
    // The triangle limit applies to the sum over all meshes: 9998 passes, 9999 is refused.
    if (maara < 1 || maara > 99 || kolmioita >= 9999) {
        fprintf(stderr, "assetgen: %s has %d meshes and %d triangles\n", polku, maara, kolmioita);
        return 0;
    }
    FILE *f = fopen(polku, "w");
    if (!f) {
        fprintf(stderr, "assetgen: cannot write %s\n", polku);
        return 0;
    }
    fprintf(f, "// MilkShape 3D ASCII\n\nFrames: 1\nFrame: 1\n\nMeshes: %d\n", maara);
    for (int i = 0; i < maara; i++) kirjoita_verkko(f, &verkot[i]);
    fprintf(f, "\nMaterials: 0\n\nBones: 0\n");
    // Buffered output may reach the disk only at this point, so a write error can first show here.
    if (fclose(f) != 0) {
        fprintf(stderr, "assetgen: cannot write %s\n", polku);
        return 0;
    }
    return 1;
}
