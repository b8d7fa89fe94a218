// Every file the game loads, as the data folder holds it.
#ifndef QUINDO_PELIN_TIEDOSTOT_H
#define QUINDO_PELIN_TIEDOSTOT_H

// Lists the paths relative to the data folder. The bytes \xC3\xA4 are "ä" in UTF-8, escaped so
// that the name does not hang on the source's encoding; the dot after them ends the hex escape.
static const char *const PELIN_TIEDOSTOT[] = {
    "textures/vari1.tga",  "textures/vari2.tga",        "textures/vari3.tga",  "textures/vari4.tga",
    "textures/vari5.tga",  "textures/sein\xC3\xA4.tga", "textures/lattia.tga", "textures/napit.tga",
    "textures/vaneri.tga", "textures/reuna.tga",        "textures/keppi.tga",  "textures/won.tga",
    "textures/ohjeet.tga", "models/bigpuck.m3d",        "models/nappula.m3d",  "models/quindo.m3d",
    "models/keppi.m3d",    "sounds/reuna.wav",          "sounds/kjak.wav",     "sounds/pussi.wav",
    "sounds/keppi.wav",    "sounds/tapu.wav",
};

#endif
