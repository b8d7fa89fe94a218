// The camera's view transform loaded into the GL.
#include <GL/gl.h>

#include "kamera.h"

// Loads the identity first, so this must be the first transform of a frame.
void aseta_kamera(const _KAMERA *k) {
    glLoadIdentity();
    glRotatef(-k->kx, 1, 0, 0);
    glRotatef(-k->ky, 0, 1, 0);
    glRotatef(-k->kz, 0, 0, 1);
    glTranslatef(-k->x, -k->y, -k->z);
}
