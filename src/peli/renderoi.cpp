// One frame: the camera from the phase, the board, pucks and stick, the seat badges and the winner.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <math.h>

#include "matikka.h"
#include "peli/peli.h"
#include "peli/peli_sisainen.h"

static void aseta_kamera_vaiheelle(void) {
    if (vuoronvaihe == JATANAPPI || vuoronvaihe == VOITTAJA) {
        // Straight down on the middle of the board; the angles go to 0 so that the follow view
        // starts untilted when the phase changes back.
        kam.x = 50.0f;
        kam.y = -50.0f;
        kam.z = 125.0f;
        kam.kx = 0.0f;
        kam.ky = 0.0f;
        kam.kz = 0.0f;
    } else {
        double a = radiaani(kam.kx);
        double b = radiaani(lyontikulma);
        kam.x = (float)(keppix - sin(a) * etaisyys * sin(b));
        kam.y = (float)(keppiy + sin(a) * etaisyys * cos(b));
        kam.z = (float)(cos(a) * etaisyys);
        kam.kz = lyontikulma + 180.0f;
    }
    aseta_kamera(&kam);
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
    for (int i = 9 * paikka; i < 9 * paikka + 9; i++) {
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

static void aloita_naytto(void) {
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, TEKSTUURI_NAPIT);
    // Under the identity: lights the winner's puck from eye space.
    glLightfv(GL_LIGHT1, GL_POSITION, LightPosition);
}

static void piirra_merkit(void) {
    glBegin(GL_QUADS);
    for (int i = 0; i < pelaajia; i++) {
        float s0 = 0.5f * (float)(i % 2);
        float t0 = 0.5f * (float)(i / 2);
        float y = 11.0f - 4.0f * (float)i;
        glTexCoord2f(s0, t0);
        glVertex3f(-19.0f, y, -35.0f);
        glTexCoord2f(s0, t0 + 0.5f);
        glVertex3f(-19.0f, y - 4.0f, -35.0f);
        glTexCoord2f(s0 + 0.5f, t0 + 0.5f);
        glVertex3f(-15.0f, y - 4.0f, -35.0f);
        glTexCoord2f(s0 + 0.5f, t0);
        glVertex3f(-15.0f, y, -35.0f);
    }
    glEnd();
}

static void piirra_vuoromerkki(void) {
    float y0 = 11.0f - 4.0f * (float)vuoro;
    glBegin(GL_LINE_LOOP);
    glVertex3f(-19.0f, y0 - 0.2f, -35.0f);
    glVertex3f(-19.0f, y0 - 3.8f, -35.0f);
    glVertex3f(-15.0f, y0 - 3.8f, -35.0f);
    glVertex3f(-15.0f, y0 - 0.2f, -35.0f);
    glEnd();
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

void renderoi(void) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    aseta_kamera_vaiheelle();
    // Under the camera, so the light stays put in the world.
    glLightfv(GL_LIGHT1, GL_POSITION, LightPosition);

    piirra_lauta();
    piirra_kiekot();
    piirra_keppi();

    aloita_naytto();
    piirra_merkit();
    glDisable(GL_ALPHA_TEST);
    // No colour or texture coordinate of its own: white modulated by the atlas.
    piirra_vuoromerkki();
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);

    if (vuoronvaihe == VOITTAJA) piirra_voittaja();

    glEnable(GL_DEPTH_TEST);
    SwapBuffers(hdc);
}
