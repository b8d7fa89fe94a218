// The asset generator's shared parts: random numbers, noise, images, meshes and the entry points.
#ifndef QUINDO_ASSETGEN_H
#define QUINDO_ASSETGEN_H

#include <stdint.h>

#include <vector>

// Writes textures/, models/ and sounds/ under `hakemisto` (created when missing).
// Returns 1 when every file was written.
int tee_aineistot(const char *hakemisto);

// Icon 1 as a Windows .ico file, for the Windows build's resource script.
int tee_kuvake_ico(const char *polku);

// The three topics, each into its own folder that already exists.
int tee_tekstuurit(const char *kansio);
int tee_mallit(const char *kansio);
int tee_aanet(const char *kansio);
// The board with its table and room, written to one model file.
int tee_lauta(const char *polku);
// The program's icon as kansio/NxN/apps/nimi.png in every size a desktop needs (folders created when
// missing). Returns 1 when every file was written.
int tee_kuvakkeet(const char *kansio, const char *nimi);

// Creates a folder unless it is there already; says on standard error when it cannot.
int tee_kansio(const char *polku);

// Joins a folder and a file name into out; returns 0 when it does not fit.
int yhdista_polku(char *out, int koko, const char *kansio, const char *nimi);

// Deterministic random numbers (splitmix64): every asset seeds its own generator.
typedef struct {
    uint64_t tila;
} ARPA;

void arpa_alusta(ARPA *a, uint64_t siemen);
uint32_t arpa_luku(ARPA *a);
double arpa_tasainen(ARPA *a);  // in [0, 1)
double arpa_vali(ARPA *a, double ala, double yla);

// Value noise in [0, 1] that repeats every jakso_x by jakso_y lattice cells, so textures tile.
double kohina(double x, double y, int jakso_x, int jakso_y, uint32_t siemen);
// Several octaves of kohina, each twice the frequency and half the weight of the last.
double kohina_oktaavit(double x, double y, int jakso_x, int jakso_y, int oktaaveja, uint32_t siemen);

double rajaa(double v, double ala, double yla);
double tasainen_askel(double reuna0, double reuna1, double x);  // smoothstep
double sekoita(double a, double b, double t);

// An image being drawn: RGBA in 0..1 per channel, row 0 is texture t = 0.
typedef struct {
    int leveys, korkeus;
    std::vector<float> rgba;
} KUVA;

void kuva_alusta(KUVA *k, int leveys, int korkeus);
float *kuva_pikseli(KUVA *k, int x, int y);
void kuva_aseta(KUVA *k, int x, int y, double r, double g, double b, double a);
// Writes an uncompressed TGA (type 2), 24 bits or 32 bits with alpha, bottom-left origin,
// so the loader's row 0 is the image's row 0.
int kirjoita_tga(const KUVA *k, const char *polku, int bitteja);

// Blocky bitmap lettering in the game's font (peli/kirjasin.h). Rows of a glyph run downwards; the caller
// says which way that is in the image. Returns how far the point (u, v), in glyph cells from the text's
// top-left corner, lies outside the text's filled cells (0 inside).
double tekstin_etaisyys(const char *teksti, double u, double v);
// Width of a text in glyph cells (glyphs are 5 wide, 7 high, with one cell between).
int tekstin_leveys(const char *teksti);
// The same for running text: each glyph only as wide as it is filled, a narrow space, and the
// descenders of lower-case letters below the capitals.
double tiiviin_tekstin_etaisyys(const char *teksti, double u, double v);
int tiiviin_tekstin_leveys(const char *teksti);

// One mesh being built: vertices with their own normals and texture coordinates.
typedef struct {
    float x, y, z;
    float nx, ny, nz;
    float s, t;
} PISTE;

typedef struct {
    char nimi[32];
    std::vector<PISTE> pisteet;
    std::vector<int> kolmiot;  // three vertex indices each
} VERKKO;

void verkko_alusta(VERKKO *v, const char *nimi);
int lisaa_piste(VERKKO *v, double x, double y, double z, double nx, double ny, double nz, double s, double t);
// Adds a triangle and turns it so that it faces where its corners' normals point: the GL culls
// clockwise faces, and this way a mesh is only as right as its normals.
void lisaa_kolmio(VERKKO *v, int a, int b, int c);
void lisaa_nelio(VERKKO *v, int a, int b, int c, int d);
// Writes the meshes as a text model with no materials and no bones.
int kirjoita_malli(const VERKKO *verkot, int maara, const char *polku);

#endif
