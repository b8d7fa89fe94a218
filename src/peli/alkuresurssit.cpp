// The start-up resources' globals, outside the game record: the models, the light and the sound samples.
#include "peli/peli.h"

MALLI kiekkomalli[2];
MALLI lauta;
MALLI keppi;
GLfloat LightAmbient[4] = {1.0f, 1.0f, 1.0f, 1.0f};
GLfloat LightDiffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
GLfloat LightPosition[4] = {50.0f, -50.0f, 100.0f, 1.0f};
FSOUND_SAMPLE *aani1 = NULL;
FSOUND_SAMPLE *aani2 = NULL;
FSOUND_SAMPLE *aani3 = NULL;
FSOUND_SAMPLE *aani4 = NULL;
FSOUND_SAMPLE *aani5 = NULL;
