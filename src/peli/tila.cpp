// The game's global state with its values before anything runs.
#include "peli/peli.h"

PALLO kiekko[KIEKKOJA_ENINTAAN];
int kiekkoja = 0;
int pelaajia = 3;
int vuoro = 0;
int vuoronvaihe = LYO;
float lyontikulma = 0;
float voima = 0;
float keppix = 0, keppiy = 0;
float etaisyys = 50.0f;
_KAMERA kam;
VERTEKSI pussit[4];
signed char pussissa[4];
signed char pussi[4];
int nappipussiin = 0;
int latkapussiin = 0;
int jatettava = 0;
float jattokulma = 0;
signed char voittaja = 0;
int hiirentila = 0;
int hiirennappi[2];
POINT mpos;
int hiljaa = 0;

int done = 0;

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
