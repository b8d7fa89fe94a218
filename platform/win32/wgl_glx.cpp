// Pixel format, WGL contexts and SwapBuffers in a real window: an FLTK GL child window on GLX.
//
// The one pixel format is double-buffered RGBA with at least 16 depth bits. The context is our own GLX
// context, so it can be made current before the window is shown (on an unmapped stand-in of the same
// visual) and the game's textures and display lists live on once the window appears.
#include "wgl_backend.h"
#include "win32_text.h"

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Group.H>
#include <FL/x.H>
#include <GL/glx.h>
#include <X11/Xutil.h>
#include <stdlib.h>

#define FORMAT_NUMBER 1

static int visual_attributes[] = {
    GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 1,   GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE,
    1,        GLX_DEPTH_SIZE,   16,           None};

// Draws nothing by itself: the game draws and presents with SwapBuffers, so an expose only tells the
// window procedure (WM_PAINT) instead of swapping in a half-drawn frame.
class W32_GL_CHILD : public Fl_Gl_Window {
public:
    W32_WINDOW *owner;
    W32_GL_CHILD(int x, int y, int w, int h) : Fl_Gl_Window(x, y, w, h), owner(NULL) {}
    void draw() override {}
    void flush() override { w32_post_paint(owner); }
    int handle(int event) override;
};

typedef struct {
    W32_GL_CHILD *child;
    Window stand_in;  // unmapped, for a context made current before the window is shown
    Colormap stand_in_colours;
} SURFACE;

struct WGL_CONTEXT {
    GLXContext context;
    XVisualInfo *visual;
};

int W32_GL_CHILD::handle(int event) {
    switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_MOVE:
    case FL_DRAG:
    case FL_MOUSEWHEEL:
    case FL_KEYDOWN:
    case FL_KEYUP: w32_client_event(owner, event, Fl::event_x(), Fl::event_y()); return 1;
    case FL_ENTER:
    case FL_LEAVE: return 1;
    default: return Fl_Gl_Window::handle(event);
    }
}

static SURFACE *surface_of(W32_WINDOW *w) {
    return (SURFACE *)w->gl;
}

static Window drawable_of(W32_WINDOW *w, WGL_CONTEXT *c) {
    SURFACE *s = surface_of(w);
    Display *d = w32_x_display();
    if (!s || !d) return None;
    if (s->child && s->child->shown()) return fl_xid(s->child);
    if (!s->stand_in && c) {
        Window root = RootWindow(d, c->visual->screen);
        XSetWindowAttributes attributes;
        s->stand_in_colours = XCreateColormap(d, root, c->visual->visual, AllocNone);
        attributes.colormap = s->stand_in_colours;
        attributes.border_pixel = 0;
        s->stand_in = XCreateWindow(d, root, 0, 0, 1, 1, 0, c->visual->depth, InputOutput, c->visual->visual,
                                    CWColormap | CWBorderPixel, &attributes);
    }
    return s->stand_in;
}

int wgl_backend_bind(WGL_CONTEXT *c, W32_WINDOW *w) {
    Display *d = w32_x_display();
    Window drawable = drawable_of(w, c);
    return d && drawable != None && glXMakeCurrent(d, drawable, c->context);
}

void wgl_backend_unbind(void) {
    Display *d = w32_x_display();
    if (d) glXMakeCurrent(d, None, NULL);
}

void wgl_backend_window_gone(W32_WINDOW *w) {
    SURFACE *s = surface_of(w);
    if (!s) return;
    Display *d = w32_x_display();
    if (s->child) s->child->owner = NULL;
    if (d && s->stand_in) XDestroyWindow(d, s->stand_in);
    if (d && s->stand_in_colours) XFreeColormap(d, s->stand_in_colours);
    free(s);
    w->gl = NULL;
}

WGL_CONTEXT *wgl_backend_create(W32_WINDOW *w) {
    Display *d = w32_x_display();
    if (!d) return NULL;
    XVisualInfo *visual = glXChooseVisual(d, DefaultScreen(d), visual_attributes);
    if (!visual) return NULL;
    WGL_CONTEXT *c = (WGL_CONTEXT *)calloc(1, sizeof *c);
    if (c) c->context = glXCreateContext(d, visual, NULL, True);
    if (!c || !c->context) {
        free(c);
        XFree(visual);
        return NULL;
    }
    c->visual = visual;
    return c;
}

void wgl_backend_destroy(WGL_CONTEXT *c) {
    Display *d = w32_x_display();
    if (d) glXDestroyContext(d, c->context);
    XFree(c->visual);
    free(c);
}

static int has_true_colour(Display *d) {
    XVisualInfo v;
    int screen = DefaultScreen(d);
    return XMatchVisualInfo(d, screen, 24, TrueColor, &v) || XMatchVisualInfo(d, screen, 16, TrueColor, &v);
}

// The game's box then says only that the window failed; this line says what the display lacks.
static void report_no_visual(Display *d) {
    int error_base, event_base, depth = DefaultDepth(d, DefaultScreen(d));
    const char *name = DisplayString(d);
    if (!has_true_colour(d))
        w32_report(
            "cannot draw with OpenGL: the display \"%s\" has no true-colour visual (its depth is %d bits)",
            name, depth);
    else if (!glXQueryExtension(d, &error_base, &event_base))
        w32_report("cannot draw with OpenGL: the display \"%s\" has no GLX extension", name);
    else
        w32_report(
            "cannot draw with OpenGL: the display \"%s\" offers no double-buffered RGBA visual with a "
            "depth buffer",
            name);
}

// A window without FLTK parts (headless) has no visual to offer.
int WINAPI ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR *pfd) {
    wgl_register_hooks();
    if (w32_call_fails(W32_CHOOSEPIXELFORMAT, "ChoosePixelFormat")) return 0;
    W32_WINDOW *w = w32_window_from_dc(hdc);
    if (!w || !w->fl || !pfd) return 0;
    if (pfd->iPixelType != PFD_TYPE_RGBA || !(pfd->dwFlags & PFD_SUPPORT_OPENGL)) return 0;
    if (Fl_Gl_Window::can_do(visual_attributes)) return FORMAT_NUMBER;
    report_no_visual(w32_x_display());
    return 0;
}

static void add_gl_child(W32_WINDOW *w) {
    Fl_Group *client = w32_client_group(w);
    SURFACE *s = (SURFACE *)calloc(1, sizeof *s);
    if (!client || !s) {
        free(s);
        return;
    }
    client->begin();
    s->child = new W32_GL_CHILD(client->x(), client->y(), client->w(), client->h());
    s->child->mode(visual_attributes);
    s->child->owner = w;
    client->end();
    client->resizable(s->child);
    if (client->window() && client->window()->shown()) s->child->show();
    w->gl = s;
}

BOOL WINAPI SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR *pfd) {
    wgl_register_hooks();
    if (w32_call_fails(W32_SETPIXELFORMAT, "SetPixelFormat")) return FALSE;
    W32_WINDOW *w = w32_window_from_dc(hdc);
    if (!w || !w->fl || format != FORMAT_NUMBER) return FALSE;
    if (w->pixel_format) return w->pixel_format == format;
    add_gl_child(w);
    if (!w->gl) return FALSE;
    w->pixel_format = format;
    return TRUE;
}

BOOL WINAPI SwapBuffers(HDC hdc) {
    if (w32_call_fails(W32_SWAPBUFFERS, "SwapBuffers")) return FALSE;
    W32_WINDOW *w = w32_window_from_dc(hdc);
    Display *d = w32_x_display();
    if (!w || !w->pixel_format || !d) return FALSE;
    Window drawable = drawable_of(w, wgl_current_on(w));
    if (drawable == None) return FALSE;
    glXSwapBuffers(d, drawable);
    return TRUE;
}
