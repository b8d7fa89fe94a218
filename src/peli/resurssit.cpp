// Start-up resources: the sound samples, textures and models, the fixed GL state, and their release.
#include "win32.h"

#include <GL/gl.h>

#include "lataatek.h"
#include "peli/peli.h"
#include "peli/peli_sisainen.h"

// Loads the sounds, then the textures, then the models into globals the rest of the game uses, and
// sets the GL state last. alusta stops at the first step that fails and returns 0, so the GL state
// is set only once every load has succeeded. A GL context must be current by then.
// vapauta_resurssit frees the samples and models that those steps stored.
typedef struct {
    const char *tiedosto;
    int id;
} TEKSTUURI;

// In load order, each under its own fixed GL texture name.
static const TEKSTUURI tekstuurit[] = {
    {"textures\\vari1.tga", TEKSTUURI_VARI(0)}, {"textures\\vari2.tga", TEKSTUURI_VARI(1)},
    {"textures\\vari3.tga", TEKSTUURI_VARI(2)}, {"textures\\vari4.tga", TEKSTUURI_VARI(3)},
    {"textures\\vari5.tga", TEKSTUURI_VARI5},   {"textures\\sein\xE4.tga", TEKSTUURI_SEINA},
    {"textures\\lattia.tga", TEKSTUURI_LATTIA}, {"textures\\napit.tga", TEKSTUURI_NAPIT},
    {"textures\\vaneri.tga", TEKSTUURI_VANERI}, {"textures\\reuna.tga", TEKSTUURI_REUNA},
    {"textures\\keppi.tga", TEKSTUURI_KEPPI},   {"textures\\won.tga", TEKSTUURI_VOITTO},
    {"textures\\ohjeet.tga", TEKSTUURI_OHJEET},
};

static int lataa_aani(FSOUND_SAMPLE **aani, const char *tiedosto) {
    *aani = FSOUND_Sample_Load(FSOUND_FREE, tiedosto, FSOUND_2D, 0);
    return *aani != NULL;
}

static int kaynnista_aanet(void) {
    // The output has to be chosen before FSOUND_Init, which opens the device with it.
    FSOUND_SetOutput(FSOUND_OUTPUT_DSOUND);
    if (!FSOUND_Init(44100, 32, 0)) return 0;
    return lataa_aani(&aani1, "sounds\\reuna.wav") && lataa_aani(&aani2, "sounds\\kjak.wav") &&
           lataa_aani(&aani3, "sounds\\pussi.wav") && lataa_aani(&aani4, "sounds\\keppi.wav") &&
           lataa_aani(&aani5, "sounds\\tapu.wav");
}

static int lataa_tekstuurit(void) {
    for (const TEKSTUURI &t : tekstuurit) {
        if (!loadTGA(t.tiedosto, t.id)) return 0;
    }
    return 1;
}

static int lataa_mallit(void) {
    // The puck kinds LATKA and NAPPULA double as indexes into kiekkomalli, so their values must
    // stay within that array.
    return lataa_malli_milkshape(&kiekkomalli[LATKA], "models\\bigpuck.m3d", EI_ANIM) &&
           lataa_malli_milkshape(&kiekkomalli[NAPPULA], "models\\nappula.m3d", EI_ANIM) &&
           lataa_malli_milkshape(&lauta, "models\\quindo.m3d", EI_ANIM) &&
           lataa_malli_milkshape(&keppi, "models\\keppi.m3d", EI_ANIM);
}

static void aseta_gl_tila(void) {
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes too, so a surface drawn again at the same depth covers the earlier one
    // instead of being rejected.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_TEXTURE_2D);
    glAlphaFunc(GL_GEQUAL, 0.5f);                       // switched on only for the seat badges
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // switched on only for the winner banner
    // Only the mode is set here; sphere mapping takes effect where GL_TEXTURE_GEN_S and
    // GL_TEXTURE_GEN_T are enabled.
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glLightfv(GL_LIGHT1, GL_AMBIENT, LightAmbient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, LightDiffuse);
    // GL transforms the position by the modelview matrix current at this call, so setting a camera
    // before it would move the light.
    glLightfv(GL_LIGHT1, GL_POSITION, LightPosition);
    glEnable(GL_LIGHT1);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glLineWidth(3.0f);  // the turn marker
}

int alusta(void) {
    if (!kaynnista_aanet()) return 0;
    if (!lataa_tekstuurit()) return 0;
    if (!lataa_mallit()) return 0;
    aseta_gl_tila();
    return 1;
}

void vapauta_resurssit(void) {
    FSOUND_Sample_Free(aani1);
    FSOUND_Sample_Free(aani2);
    FSOUND_Sample_Free(aani3);
    FSOUND_Sample_Free(aani4);
    FSOUND_Sample_Free(aani5);
    tuhoa_malli(&kiekkomalli[LATKA]);
    tuhoa_malli(&kiekkomalli[NAPPULA]);
    tuhoa_malli(&lauta);
    tuhoa_malli(&keppi);
}
