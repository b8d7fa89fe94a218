// One frame: the camera from the phase, the board, the aim guide, pucks and stick, the seat badges with
// their scores, the hints, the power meter, the winner and the line of text.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <math.h>

#include "ikkuna/valinnat.h"
#include "matikka.h"
#include "peli/kirjasin.h"
#include "peli/opas.h"
#include "peli/peli.h"
#include "peli/peli_sisainen.h"

// Straight down on the middle of the board.
static void ylhaalta(_KAMERA *k) {
    k->x = 50.0f;
    k->y = -50.0f;
    k->z = 125.0f;
    k->kx = 0.0f;
    k->ky = 0.0f;
    k->kz = 0.0f;
}

static int seuraavassa_vaiheessa(void) {
    return vuoronvaihe == LYO || vuoronvaihe == VIRITTAA || vuoronvaihe == TORMAILY;
}

// The overview shows the board from above by a camera of its own, so that the follow view comes back
// exactly as it was.
static int yleiskuvassa(void) {
    return (yleiskuva || sarkain) && seuraavassa_vaiheessa();
}

int seurantanakyma(void) {
    return seuraavassa_vaiheessa() && !yleiskuvassa();
}

static void aseta_kamera_vaiheelle(void) {
    if (vuoronvaihe == JATANAPPI || vuoronvaihe == VOITTAJA) {
        // The angles go to 0 so that the follow view starts untilted when the phase changes back.
        ylhaalta(&kam);
        aseta_kamera(&kam);
        return;
    }
    double a = radiaani(kam.kx);
    double b = radiaani(lyontikulma);
    kam.x = (float)(keppix - sin(a) * etaisyys * sin(b));
    kam.y = (float)(keppiy + sin(a) * etaisyys * cos(b));
    kam.z = (float)(cos(a) * etaisyys);
    kam.kz = lyontikulma + 180.0f;
    if (yleiskuvassa()) {
        _KAMERA yla = kam;
        ylhaalta(&yla);
        aseta_kamera(&yla);
    } else {
        aseta_kamera(&kam);
    }
}

static void piirra_lista(int tekstuuri, int lista) {
    glBindTexture(GL_TEXTURE_2D, (GLuint)tekstuuri);
    glCallList((GLuint)lista);
}

static void piirra_lauta(void) {
    piirra_lista(TEKSTUURI_VANERI, lauta.id + 0);
    piirra_lista(TEKSTUURI_REUNA, lauta.id + 4);
    piirra_lista(TEKSTUURI_VARI5, lauta.id + 1);
    piirra_lista(TEKSTUURI_SEINA, lauta.id + 3);
    piirra_lista(TEKSTUURI_LATTIA, lauta.id + 2);
}

static void piirra_paikan_kiekot(int paikka) {
    glBindTexture(GL_TEXTURE_2D, (GLuint)TEKSTUURI_VARI(paikka));
    for (int i = KIEKKOJA_PAIKALLA * paikka; i < KIEKKOJA_PAIKALLA * (paikka + 1); i++) {
        const PALLO *k = &kiekko[i];
        glPushMatrix();
        // On the board z holds nothing meaningful.
        glTranslatef(k->x, k->y, k->pussissa == 1 ? k->z : 0.0f);
        glCallList((GLuint)kiekkomalli[k->tyyppi].id);
        glPopMatrix();
    }
}

static void piirra_kiekot(void) {
    piirra_paikan_kiekot(0);
    piirra_paikan_kiekot(1);
    if (pelaajia > 2) piirra_paikan_kiekot(2);
    if (pelaajia > 3) piirra_paikan_kiekot(3);
}

static void piirra_keppi(void) {
    glBindTexture(GL_TEXTURE_2D, TEKSTUURI_KEPPI);
    glPushMatrix();
    glTranslatef(keppix, keppiy, 0.5f);
    glRotatef(lyontikulma, 0.0f, 0.0f, 1.0f);
    glRotatef(15.0f, 1.0f, 0.0f, 0.0f);
    // Drawn back along its axis by the power being charged.
    glTranslatef(0.0f, 20.0f * voima + 2.0f, 0.0f);
    glCallList((GLuint)keppi.id);
    glPopMatrix();
}

// The on-screen display keeps the size it has in the 800 by 600 window the game asks for, and its
// place from the window's top-left corner (the badges) or from its middle (the winner, the hints):
// each part is drawn in an 800 by 600 viewport laid there, under the projection of that window.
#define NAYTON_LEVEYS 800
#define NAYTON_KORKEUS 600
#define NAYTON_SYVYYS 35.0f  // the badges' distance in front of the eye

// The hint atlas (laid out in peli/kirjasin.h): one hint to a band, the pips after them, the glyphs last.
#define OHJE_PELAA 0      // "Press Space to play"
#define OHJE_JATA 1       // "Move the mouse to place the puck - click to confirm"
#define OHJE_UUSI_PELI 2  // "Game > 2/3/4 Players for a new game"
#define PIPPIEN_KAISTA 3
#define OHJE_TAUKO 4  // "Paused - press P to play on"
#define KAISTAN_KORKEUS ((float)OHJEKAISTAN_KORKEUS)
#define ATLAKSEN_LEVEYS ((float)OHJEATLAKSEN_LEVEYS)
#define ATLAKSEN_KORKEUS ((float)OHJEATLAKSEN_KORKEUS)
// Below this window height the badges and pips shrink with the window, so that every seat's shows: they
// then take the room of a display this high.
#define MERKKIEN_KORKEUS 400
#define MERKKIEN_TILA 412
#define PIPIN_KOKO 16.0f  // texels, drawn as as many pixels

// Eye-space length of one pixel of the display at the badges' depth.
static float pikseli(void) {
    return (float)(NAYTON_SYVYYS * tan(radiaani(NAKOKENTTA / 2)) / (NAYTON_KORKEUS / 2));
}

// Lays the display's viewport with its bottom-left corner at (x, y) in the window.
static void nayton_paikka(int x, int y) {
    glViewport(x, y, NAYTON_LEVEYS, NAYTON_KORKEUS);
}

static void vasempaan_ylakulmaan(const GLint *ikkuna) {
    if (ikkuna[3] >= MERKKIEN_KORKEUS) {
        nayton_paikka(0, ikkuna[3] - NAYTON_KORKEUS);
        return;
    }
    int leveys = NAYTON_LEVEYS * ikkuna[3] / MERKKIEN_TILA,
        korkeus = NAYTON_KORKEUS * ikkuna[3] / MERKKIEN_TILA;
    glViewport(0, ikkuna[3] - korkeus, leveys, korkeus);
}

static void keskelle(const GLint *ikkuna) {
    nayton_paikka((ikkuna[2] - NAYTON_LEVEYS) / 2, (ikkuna[3] - NAYTON_KORKEUS) / 2);
}

static void alas_keskelle(const GLint *ikkuna) {
    nayton_paikka((ikkuna[2] - NAYTON_LEVEYS) / 2, 0);
}

static void aloita_naytto(void) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    aseta_projektio(NAYTON_LEVEYS, NAYTON_KORKEUS);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, TEKSTUURI_NAPIT);
    // Under the identity: lights the winner's puck from eye space.
    glLightfv(GL_LIGHT1, GL_POSITION, LightPosition);
}

static void lopeta_naytto(const GLint *ikkuna) {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glViewport(ikkuna[0], ikkuna[1], ikkuna[2], ikkuna[3]);
}

// One textured square at the badges' depth, corners from the top-left one anticlockwise, with t
// growing down the screen.
static void nelio(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1) {
    glTexCoord2f(s0, t0);
    glVertex3f(x0, y0, -NAYTON_SYVYYS);
    glTexCoord2f(s0, t1);
    glVertex3f(x0, y1, -NAYTON_SYVYYS);
    glTexCoord2f(s1, t1);
    glVertex3f(x1, y1, -NAYTON_SYVYYS);
    glTexCoord2f(s1, t0);
    glVertex3f(x1, y0, -NAYTON_SYVYYS);
}

static void piirra_merkit(void) {
    glBegin(GL_QUADS);
    for (int i = 0; i < pelaajia; i++) {
        float s0 = 0.5f * (float)(i % 2);
        float t0 = 0.5f * (float)(i / 2);
        float y = 11.0f - 4.0f * (float)i;
        nelio(-19.0f, y, -15.0f, y - 4.0f, s0, t0, s0 + 0.5f, t0 + 0.5f);
    }
    glEnd();
}

static void piirra_vuoromerkki(void) {
    float y0 = 11.0f - 4.0f * (float)vuoro;
    glBegin(GL_LINE_LOOP);
    glVertex3f(-19.0f, y0 - 0.2f, -NAYTON_SYVYYS);
    glVertex3f(-19.0f, y0 - 3.8f, -NAYTON_SYVYYS);
    glVertex3f(-15.0f, y0 - 3.8f, -NAYTON_SYVYYS);
    glVertex3f(-15.0f, y0 - 0.2f, -NAYTON_SYVYYS);
    glEnd();
}

// Eight pips in two rows of four to the right of a seat's badge, one filled for each of its small
// pucks in a pocket, the top row first: 16 pixels each, 18 apart, the first 8 pixels from the
// badge, the rows either side of the badge's middle.
static void piirra_pipit(int paikka, float px) {
    float vasen = -15.0f + 8 * px, yla = 9.0f - 4.0f * (float)paikka + 17 * px;
    float t0 = PIPPIEN_KAISTA * KAISTAN_KORKEUS / ATLAKSEN_KORKEUS, t1 = t0 + PIPIN_KOKO / ATLAKSEN_KORKEUS;
    for (int j = 0; j < NAPPULOITA_PAIKALLA; j++) {
        float x = vasen + (float)(18 * (j % 4)) * px, y = yla - (float)(18 * (j / 4)) * px;
        float s0 = j < pussissa[paikka] ? 0.0f : PIPIN_KOKO / ATLAKSEN_LEVEYS;
        nelio(x, y, x + PIPIN_KOKO * px, y - PIPIN_KOKO * px, s0, t0, s0 + PIPIN_KOKO / ATLAKSEN_LEVEYS, t1);
    }
}

static void piirra_pisteet(void) {
    float px = pikseli();
    glBindTexture(GL_TEXTURE_2D, TEKSTUURI_OHJEET);
    glEnable(GL_BLEND);
    glBegin(GL_QUADS);
    for (int i = 0; i < pelaajia; i++) piirra_pipit(i, px);
    glEnd();
    glDisable(GL_BLEND);
}

// What the players need to do next, if the frame should say it: -1 when nothing.
static int ohje(void) {
    if (tauolla) return OHJE_TAUKO;
    if (vuoronvaihe == VOITTAJA) return OHJE_UUSI_PELI;
    if (hiirentila == 0) return OHJE_PELAA;
    if (vuoronvaihe == JATANAPPI) return OHJE_JATA;
    return -1;
}

// A hint's band, centred across the display with its top `yla` pixels down from the display's
// top, texel for pixel so that the lettering stays sharp.
static void piirra_ohjeen_kaista(int kaista, float yla, int ikkunan_leveys) {
    float px = pikseli();
    // Only a window narrower than the band gets it narrowed to its width, so that no hint is cut.
    float kapeus = ikkunan_leveys < ATLAKSEN_LEVEYS ? (float)ikkunan_leveys / ATLAKSEN_LEVEYS : 1.0f;
    float x0 = -ATLAKSEN_LEVEYS / 2 * kapeus * px, y0 = (NAYTON_KORKEUS / 2 - yla) * px;
    float t0 = (float)kaista * KAISTAN_KORKEUS / ATLAKSEN_KORKEUS;
    glBindTexture(GL_TEXTURE_2D, TEKSTUURI_OHJEET);
    glEnable(GL_BLEND);
    glBegin(GL_QUADS);
    nelio(x0, y0, -x0, y0 - KAISTAN_KORKEUS * kapeus * px, 0.0f, t0, 1.0f,
          t0 + KAISTAN_KORKEUS / ATLAKSEN_KORKEUS);
    glEnd();
    glDisable(GL_BLEND);
}

// The new-game hint just under the banner, the others 16 pixels above the window's bottom edge.
static void piirra_ohje(const GLint *ikkuna) {
    int kaista = ohje();
    if (kaista < 0) return;
    if (kaista == OHJE_UUSI_PELI) {
        keskelle(ikkuna);
        piirra_ohjeen_kaista(kaista, 462.0f, ikkuna[2]);
    } else {
        alas_keskelle(ikkuna);
        piirra_ohjeen_kaista(kaista, NAYTON_KORKEUS - 16.0f - KAISTAN_KORKEUS, ikkuna[2]);
    }
}

static void aseta_voittajan_vari(void) {
    switch (voittaja) {
    case 0: glColor3f(1.0f, 0.0f, 0.0f); break;
    case 1: glColor3f(0.0f, 0.0f, 1.0f); break;
    case 2: glColor3f(1.0f, 1.0f, 0.0f); break;
    case 3: glColor3f(0.0f, 0.0f, 0.0f); break;
    default: break;
    }
}

static void piirra_voittaja(void) {
    glBindTexture(GL_TEXTURE_2D, (GLuint)TEKSTUURI_VARI(voittaja));
    glLoadIdentity();
    glTranslatef(0.0f, 3.0f, -20.0f);
    glCallList((GLuint)kiekkomalli[LATKA].id);

    glBindTexture(GL_TEXTURE_2D, TEKSTUURI_VOITTO);
    glTranslatef(0.0f, -5.0f, 0.0f);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    aseta_voittajan_vari();
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.5f);
    glVertex3f(-5.0f, -2.5f, 0.0f);
    glTexCoord2f(1.0f, 0.5f);
    glVertex3f(5.0f, -2.5f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(5.0f, 2.5f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-5.0f, 2.5f, 0.0f);
    glEnd();
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
}

void piirra_maailma(void) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    aseta_kamera_vaiheelle();
    // Under the camera, so the light stays put in the world.
    glLightfv(GL_LIGHT1, GL_POSITION, LightPosition);

    piirra_lauta();
    if (tahtaysapu) piirra_opas();
    piirra_kiekot();
    piirra_keppi();
}

// In a network game, past the pips: a triangle pointing at the badge of the seat played here ("you"), a
// ring beside the seats played on another machine.
#define MERKIN_KOKO 14  // pixels
static void piirra_verkkomerkit(float px) {
    glDisable(GL_TEXTURE_2D);
    for (int i = 0; i < pelaajia; i++) {
        int merkki = verkkokoukut.paikan_merkki(i);
        float x = -15.0f + (float)(8 + 4 * 18 + 6) * px, y = 9.0f - 4.0f * (float)i, r = MERKIN_KOKO / 2 * px;
        if (merkki == PAIKKA_OMA) {
            glBegin(GL_TRIANGLES);
            glVertex3f(x, y, -NAYTON_SYVYYS);
            glVertex3f(x + 2 * r, y + r, -NAYTON_SYVYYS);
            glVertex3f(x + 2 * r, y - r, -NAYTON_SYVYYS);
            glEnd();
        } else if (merkki == PAIKKA_ETA) {
            glBegin(GL_LINE_LOOP);
            for (int k = 0; k < 16; k++) {
                double a = 2 * M_PI * k / 16;
                glVertex3f(x + r + r * (float)cos(a), y + r * (float)sin(a), -NAYTON_SYVYYS);
            }
            glEnd();
        }
    }
    glEnable(GL_TEXTURE_2D);
}

void aloita_ikkunan_pikselit(const int *ikkuna) {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, ikkuna[2], 0, ikkuna[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(ikkuna[0], ikkuna[1], ikkuna[2], ikkuna[3]);
}

void lopeta_ikkunan_pikselit(void) {
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void renderoi(void) {
    piirra_maailma();

    GLint ikkuna[4];
    glGetIntegerv(GL_VIEWPORT, ikkuna);
    aloita_naytto();
    vasempaan_ylakulmaan(ikkuna);
    piirra_merkit();
    glDisable(GL_ALPHA_TEST);
    // No colour or texture coordinate of its own: white modulated by the atlas.
    piirra_vuoromerkki();
    piirra_pisteet();
    if (verkkokoukut.paikan_merkki) piirra_verkkomerkit(pikseli());
    piirra_ohje(ikkuna);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);

    if (vuoronvaihe == VOITTAJA) {
        keskelle(ikkuna);
        piirra_voittaja();
    }
    lopeta_naytto(ikkuna);
    if (tahtaysapu) piirra_voimamittari(ikkuna);
    piirra_ilmoitus(ikkuna);

    glEnable(GL_DEPTH_TEST);
    SwapBuffers(hdc);
}
