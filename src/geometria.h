// The shapes of the math layer, which the models are built from: vectors, vertices and triangles.
#ifndef QUINDO_GEOMETRIA_H
#define QUINDO_GEOMETRIA_H

typedef struct {
    float i, j, k;
    float pituus;  // cached length, valid only after an operation that sets it
} VEKTORI;

typedef struct {
    float x, y, z;
    float tx, ty;
    int bone_id;  // negative: carried by no bone
} VERTEKSI;

typedef struct {
    VERTEKSI *verteksi[3];  // into the mesh's vertex array
    VEKTORI normaali;       // unit face normal
    VEKTORI *vektori[3];    // into the mesh's normal array, one per corner
} POLYGONI;

#endif
