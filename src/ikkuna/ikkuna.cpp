// The game window: creation, teardown and the projection that follows its size.
#include "ikkuna/ikkuna.h"

HWND hwnd = NULL;
HDC hdc = NULL;
HGLRC hrc = NULL;
HINSTANCE hinstance = NULL;
int fullscreen = 0;
int keskusx = 0, keskusy = 0;
