// Models: the in-memory records, the text model reader, display lists, skeleton and transforms.
#ifndef QUINDO_OBJEKTI_H
#define QUINDO_OBJEKTI_H

#include "geometria.h"

// Load flags: read no skeleton, compile the meshes into display lists; mark the model flat.
#define EI_ANIM 1
#define LIPPU_FLAT 4

// No model has more meshes than this: the reader takes fewer, display lists are made for fewer, and
// tuhoa_malli frees no count above it.
#define MESHIEN_RAJA 100
// Nor a mesh this many triangles or more.
#define KOLMIOIDEN_RAJA 9999

typedef struct {
    int vertekseja;
    int polygoneja;
    int vektoreita;
    int materiaali;  // negative: no material
    VERTEKSI *verteksi;
    POLYGONI *polygoni;
    VEKTORI *vektori;
    int env;          // drawn with sphere-mapped texture coordinates
    int pinnoitettu;  // has a material
} MESH;

typedef struct {
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float emissive[4];
    float shininess;
    float transparency;
    char tekstuuri;  // GL texture name, as a signed 8-bit number
} MATERIAALI;

typedef struct {
    float x, y, z;
    float aika;  // in animation frames
} KEHYS;

typedef struct {
    char nimi[50];  // the name line as read, quotes and line end included
    float x, y, z;
    float xx, yy, zz;
    float kx, ky, kz;  // radians
    int vanhempi;      // -1 for the root
    int m_kehyksia;
    int r_kehyksia;
    KEHYS *m_kehys;
    KEHYS *r_kehys;
} LUU;

typedef struct {
    float mRelative[3][4];
    float mAbsolute[3][4];
    float mRelativeFinal[3][4];
    float mFinal[3][4];
} Bone_t;

typedef struct MALLI {
    int osia;
    int luita;
    int materiaaleja;
    int kehyksia;
    float kehys;
    int id;  // list id + i holds mesh i
    MESH *mesh;
    MATERIAALI *materiaali;
    LUU *luu;
    Bone_t *m_pBones;
    int animoitu;
    int pinnoitettu;
    int flat;
} MALLI;

// Reader (lataus.cpp).
int lataa_malli_milkshape(MALLI *m, const char *avattava, int flags);
void alusta_malli(MALLI *m);
int tuhoa_malli(MALLI *m);

// Display lists and drawing (piirto.cpp).
void tee_lista(MALLI *m);
void piirra_malli(MALLI *m, float x, float y, float z, float kx, float ky, float kz);

// Skeleton and animation (luut.cpp).
void asetaluut(MALLI *m);
void AdvanceFrame(MALLI *m, float dt);

// Transforms and face normals (muunnos.cpp).
void laske_normaali(POLYGONI *p);
void pyorita_verteksi(VERTEKSI *v, float kulmax, float kulmay, float kulmaz);
void pyorita_malli(MALLI *m, float kx, float ky, float kz);
void skaalaa_malli(MALLI *m, float skaalain);

#endif
