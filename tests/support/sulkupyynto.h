// The close request a window manager sends when a window's close box is pressed, for end-to-end tests.
#ifndef QUINDO_TEST_SULKUPYYNTO_H
#define QUINDO_TEST_SULKUPYYNTO_H

#include <X11/Xlib.h>
#include <string.h>

// Returns nonzero when the request was sent.
static inline int laheta_sulkupyynto(Display *d, Window ikkuna) {
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = ikkuna;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    int lahti = XSendEvent(d, ikkuna, False, NoEventMask, &e);
    XFlush(d);
    return lahti;
}

#endif
