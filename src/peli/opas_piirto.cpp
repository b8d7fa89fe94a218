// The aim guide drawn on the board and the power meter in the on-screen display.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <math.h>

#include "peli/opas.h"
#include "peli/peli.h"
#include "peli/peli_sisainen.h"

int tahtaysapu = 1;
int yleiskuva = 0;
int sarkain = 0;

#define OPAAN_KORKEUS 0.08f  // above the plywood and its paint, under every puck
#define OPAAN_LEVEYS 3.0f    // pixels
#define RENKAAN_LOHKOJA 40
#define LAHDON_PITUUS 14.0f  // board units of the struck puck's line

// Each stretch of the way fainter than the one before it.
static const float osan_peitto[OPAAN_OSIA] = {0.9f, 0.45f};

static void viiva(float x0, float y0, float x1, float y1) {
    glVertex3f(x0, y0, OPAAN_KORKEUS);
    glVertex3f(x1, y1, OPAAN_KORKEUS);
}

static void rengas(float x, float y, float r) {
    glBegin(GL_LINE_LOOP);
    for (int n = 0; n < RENKAAN_LOHKOJA; n++) {
        double a = 2 * M_PI * n / RENKAAN_LOHKOJA;
        glVertex3f((float)(x + r * cos(a)), (float)(y + r * sin(a)), OPAAN_KORKEUS);
    }
    glEnd();
}

// Lines and rings of flat colour, blended, hidden by whatever stands in front of them.
static void aloita_viivat(void) {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(OPAAN_LEVEYS);
}

void piirra_opas(void) {
    OPAS o;
    laske_opas(&o);
    if (o.osia == 0) return;
    aloita_viivat();
    float x = o.alku_x, y = o.alku_y;
    for (int n = 0; n < o.osia; n++) {
        const OPAAN_OSA *osa = &o.osa[n];
        glColor4f(1.0f, 1.0f, 1.0f, osan_peitto[n]);
        glBegin(GL_LINES);
        viiva(x, y, osa->x, osa->y);
        glEnd();
        rengas(osa->x, osa->y, o.r);
        x = osa->x;
        y = osa->y;
    }
    if (o.kiekko >= 0) {
        const PALLO *k = &kiekko[o.kiekko];
        glColor4f(1.0f, 0.78f, 0.2f, 0.95f);
        glBegin(GL_LINES);
        viiva(k->x, k->y, k->x + LAHDON_PITUUS * o.lahto_i, k->y + LAHDON_PITUUS * o.lahto_j);
        glEnd();
    }
    glPopAttrib();
}

// The meter: a bar in window pixels centred above the bottom hints, filled with the charge from the left,
// with a mark where the seat's last shot was released.
#define MITTARIN_LEVEYS 240
#define MITTARIN_KORKEUS 14
#define MITTARI_ALHAALTA 60  // pixels from the window's bottom edge to the bar's
#define MITTARIN_REUNUS 6    // the least room left at the window's sides
#define MERKIN_YLITYS 4      // how far the mark reaches above and below the bar

typedef struct {
    float x0, y0, x1, y1;
} LAATIKKO;

static LAATIKKO mittarin_paikka(int leveys) {
    float l = (float)MITTARIN_LEVEYS;
    if (leveys - 2 * MITTARIN_REUNUS < MITTARIN_LEVEYS) l = (float)(leveys - 2 * MITTARIN_REUNUS);
    LAATIKKO b;
    b.x0 = floorf(((float)leveys - l) / 2);
    b.x1 = b.x0 + l;
    b.y0 = (float)MITTARI_ALHAALTA;
    b.y1 = b.y0 + MITTARIN_KORKEUS;
    return b;
}

static void suorakulmio(float x0, float y0, float x1, float y1) {
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
}

// Green at no power through yellow to red at the cap.
static void tehon_vari(float osa) {
    glColor4f(fminf(1.0f, 2 * osa), fminf(1.0f, 2 * (1 - osa)), 0.1f, 1.0f);
}

static void tayte(const LAATIKKO *b, float osa) {
    float x = b->x0 + (b->x1 - b->x0) * osa;
    glBegin(GL_QUADS);
    tehon_vari(0);
    glVertex2f(b->x0, b->y0);
    tehon_vari(osa);
    glVertex2f(x, b->y0);
    glVertex2f(x, b->y1);
    tehon_vari(0);
    glVertex2f(b->x0, b->y1);
    glEnd();
}

static void merkki(const LAATIKKO *b, float osa) {
    float x = b->x0 + (b->x1 - b->x0) * osa;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    suorakulmio(x - 1, b->y0 - MERKIN_YLITYS, x + 1, b->y1 + MERKIN_YLITYS);
    glEnd();
}

void piirra_voimamittari(const int *ikkuna) {
    if (vuoronvaihe != LYO && vuoronvaihe != VIRITTAA) return;
    LAATIKKO b = mittarin_paikka(ikkuna[2]);
    aloita_ikkunan_pikselit(ikkuna);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 0.0f, 0.55f);
    glBegin(GL_QUADS);
    suorakulmio(b.x0 - 2, b.y0 - 2, b.x1 + 2, b.y1 + 2);
    glEnd();
    if (vuoronvaihe == VIRITTAA) tayte(&b, voima / TAYSI_VOIMA);
    if (viime_laukaisu[vuoro] > 0) merkki(&b, viime_laukaisu[vuoro] / TAYSI_VOIMA);
    glLineWidth(1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 0.8f);
    glBegin(GL_LINE_LOOP);
    suorakulmio(b.x0 - 1.5f, b.y0 - 1.5f, b.x1 + 1.5f, b.y1 + 1.5f);
    glEnd();
    lopeta_ikkunan_pikselit();
}
