// The real program in a real window on a private Xvfb display, driven with xdotool: start-up, the
// mouse-mode keys, sliding, aiming and shooting, the help box, the menu, and both ways out.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would clash with its names.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <dlfcn.h>
#include <math.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "xvfb.h"

namespace {

const int RUUTU_L = 1024, RUUTU_K = 768;
const int KESKUS_X = RUUTU_L / 2, KESKUS_Y = RUUTU_K / 2;

// The X calls the checks need, taken from the system's libraries at run time: the cursor image (XFixes)
// and the close request a window manager would send.
struct XKirjasto {
    void *x11 = NULL, *xfixes = NULL;
    Display *(*avaa)(const char *);
    int (*sulje)(Display *);
    Atom (*atomi)(Display *, const char *, Bool);
    Status (*laheta)(Display *, Window, Bool, long, XEvent *);
    int (*huuhdo)(Display *);
    int (*vapauta)(void *);
    XFixesCursorImage *(*kohdistin)(Display *);

    int lataa() {
        x11 = dlopen("libX11.so.6", RTLD_NOW);
        xfixes = dlopen("libXfixes.so.3", RTLD_NOW);
        if (!x11 || !xfixes) return 0;
        avaa = (Display * (*)(const char *)) dlsym(x11, "XOpenDisplay");
        sulje = (int (*)(Display *))dlsym(x11, "XCloseDisplay");
        atomi = (Atom(*)(Display *, const char *, Bool))dlsym(x11, "XInternAtom");
        laheta = (Status(*)(Display *, Window, Bool, long, XEvent *))dlsym(x11, "XSendEvent");
        huuhdo = (int (*)(Display *))dlsym(x11, "XFlush");
        vapauta = (int (*)(void *))dlsym(x11, "XFree");
        kohdistin = (XFixesCursorImage * (*)(Display *)) dlsym(xfixes, "XFixesGetCursorImage");
        return avaa && sulje && atomi && laheta && huuhdo && vapauta && kohdistin;
    }
};

XKirjasto xk;

typedef std::vector<unsigned char> Kuva;  // the root window, RGB

struct Alue {
    int x, y, l, k;
};

class QuindoTest : public ::testing::Test {
protected:
    XVFB_NAYTTO naytto;
    pid_t ohjelma = 0;
    std::string kansio, aanitiedosto;
    Alue ikkuna = {0, 0, 0, 0};
    unsigned long ikkunan_id = 0;

    void SetUp() override {
        ASSERT_TRUE(xk.lataa()) << "libX11 or libXfixes missing";
        const char *ajo = getenv("QUINDO_RUN_DIR");
        ASSERT_NE(ajo, nullptr);
        char malli[] = "/tmp/quindo-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(malli), nullptr);
        kansio = malli;
        aanitiedosto = kansio + "/aani.raw";
        ASSERT_TRUE(kaynnista_xvfb(&naytto, RUUTU_L, RUUTU_K));
        ohjelma = fork();
        ASSERT_GE(ohjelma, 0);
        if (ohjelma == 0) {
            if (chdir(ajo) != 0) _exit(126);
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", aanitiedosto.c_str(), 1);
            execl("./quindo", "quindo", (char *)NULL);
            _exit(127);
        }
        char tuloste[256];
        ASSERT_TRUE(aja_tuloste("timeout 20 xdotool search --sync --name '^QUINDO$' 2>/dev/null | head -n 1",
                                tuloste, sizeof tuloste));
        ikkunan_id = strtoul(tuloste, NULL, 10);
        ASSERT_NE(ikkunan_id, 0u);
        lue_geometria(ikkunan_id, &ikkuna);
        usleep(700 * 1000);  // the first frames
    }

    void TearDown() override {
        if (ohjelma > 0) {
            kill(ohjelma, SIGKILL);  // SDL turns SIGTERM into an event the game never reads
            waitpid(ohjelma, NULL, 0);
        }
        pysayta_xvfb(&naytto);
        aja_komento(("rm -rf '" + kansio + "'").c_str());
    }

    static void lue_geometria(unsigned long id, Alue *a) {
        char komento[128], tuloste[256];
        snprintf(komento, sizeof komento, "xdotool getwindowgeometry --shell %lu", id);
        ASSERT_TRUE(aja_tuloste(komento, tuloste, sizeof tuloste));
        const char *x = strstr(tuloste, "X="), *y = strstr(tuloste, "Y="), *l = strstr(tuloste, "WIDTH="),
                   *k = strstr(tuloste, "HEIGHT=");
        ASSERT_TRUE(x && y && l && k);
        a->x = atoi(x + 2);
        a->y = atoi(y + 2);
        a->l = atoi(l + 6);
        a->k = atoi(k + 7);
    }

    static void xdo(const char *komento) {
        std::string k = std::string("xdotool ") + komento;
        EXPECT_EQ(aja_komento(k.c_str()), 0) << komento;
    }

    static void odota(int ms) { usleep(ms * 1000); }

    // Exit status after the program ends by itself, or -1 when it does not within ten seconds.
    int odota_loppua() {
        for (int i = 0; i < 200; i++) {
            int tila;
            if (waitpid(ohjelma, &tila, WNOHANG) == ohjelma) {
                ohjelma = 0;
                return WIFEXITED(tila) ? WEXITSTATUS(tila) : -1;
            }
            odota(50);
        }
        return -1;
    }

    Kuva kuva() {
        std::string tiedosto = kansio + "/ruutu.rgb";
        std::string komento = "import -window root -depth 8 rgb:" + tiedosto;
        EXPECT_EQ(aja_komento(komento.c_str()), 0);
        Kuva k((size_t)RUUTU_L * RUUTU_K * 3);
        FILE *f = fopen(tiedosto.c_str(), "rb");
        if (f) {
            EXPECT_EQ(fread(k.data(), 1, k.size(), f), k.size());
            fclose(f);
        }
        return k;
    }

    static const unsigned char *pikseli(const Kuva &k, int x, int y) { return &k[((size_t)y * RUUTU_L + x) * 3]; }

    // Pixels of the game's client area (below the menu bar) outside `pois` that differ clearly.
    int eroja(const Kuva &a, const Kuva &b, Alue pois = {0, 0, 0, 0}) {
        int n = 0;
        for (int y = ikkuna.y + 30; y < ikkuna.y + ikkuna.k; y++) {
            for (int x = ikkuna.x; x < ikkuna.x + ikkuna.l; x++) {
                if (x >= pois.x && x < pois.x + pois.l && y >= pois.y && y < pois.y + pois.k) continue;
                const unsigned char *p = pikseli(a, x, y), *q = pikseli(b, x, y);
                if (abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 40) n++;
            }
        }
        return n;
    }

    // Yellow like seat 2's badge, in the strip at the window's left edge where the badges stand.
    int keltaisia_vasemmalla(const Kuva &k) {
        int n = 0;
        for (int y = ikkuna.y + 30; y < ikkuna.y + ikkuna.k; y++) {
            for (int x = ikkuna.x; x < ikkuna.x + 100; x++) {
                const unsigned char *p = pikseli(k, x, y);
                if (p[0] > 180 && p[1] > 150 && p[2] < 90) n++;
            }
        }
        return n;
    }

    // Mostly red around (x, y), as the striker is (its small light centre spot aside).
    static int punainen(const Kuva &k, int x, int y) {
        int n = 0;
        for (int j = y - 8; j < y + 8; j++) {
            for (int i = x - 8; i < x + 8; i++) {
                const unsigned char *p = pikseli(k, i, j);
                if (p[0] > 120 && p[1] < 90 && p[2] < 90) n++;
            }
        }
        return n > 100;
    }

    static void hiiri_osoitteessa(int *x, int *y) {
        char tuloste[128];
        ASSERT_TRUE(aja_tuloste("xdotool getmouselocation --shell", tuloste, sizeof tuloste));
        *x = atoi(strstr(tuloste, "X=") + 2);
        *y = atoi(strstr(tuloste, "Y=") + 2);
    }

    // Mouse mode on: the game puts the pointer back at the screen centre every tick.
    int hiiri_ohjaa(void) {
        xdo("mousemove 700 500");
        odota(300);
        int x, y;
        hiiri_osoitteessa(&x, &y);
        return x == KESKUS_X && y == KESKUS_Y;
    }

    // Whether the pointer's cursor over the game window has any visible pixel.
    int kohdistin_nakyy(void) {
        xdo("mousemove 512 400");
        odota(200);
        Display *d = xk.avaa(naytto.name);
        if (!d) return -1;
        XFixesCursorImage *c = xk.kohdistin(d);
        int nakyy = 0;
        for (int i = 0; c && i < c->width * c->height; i++)
            if ((c->pixels[i] >> 24) & 0xff) nakyy = 1;
        if (c) xk.vapauta(c);
        xk.sulje(d);
        return nakyy;
    }

    void valikko(int otsikko_x, int kohta_y) {
        char komento[128];
        snprintf(komento, sizeof komento, "mousemove %d %d click 1", ikkuna.x + otsikko_x, ikkuna.y + 11);
        xdo(komento);
        odota(300);
        snprintf(komento, sizeof komento, "mousemove %d %d click 1", ikkuna.x + otsikko_x + 14,
                 ikkuna.y + kohta_y);
        xdo(komento);
    }
    void peli_valikko(int kohta) { valikko(20, 36 + 21 * kohta); }  // 2, 3, 4 Players, Exit
    void ohje_valikko(int kohta) { valikko(84, 36 + 20 * kohta); }  // How to play, About

    // The help or about box: the other top-level window under the caption "QUINDO".
    int laatikko(Alue *a) {
        char tuloste[256];
        if (!aja_tuloste("xdotool search --name '^QUINDO$'", tuloste, sizeof tuloste)) return 0;
        for (char *rivi = strtok(tuloste, "\n"); rivi; rivi = strtok(NULL, "\n")) {
            unsigned long id = strtoul(rivi, NULL, 10);
            if (id && id != ikkunan_id) {
                lue_geometria(id, a);
                return 1;
            }
        }
        return 0;
    }

    void sulje_laatikko(const Alue &a) {
        char komento[128];
        snprintf(komento, sizeof komento, "mousemove %d %d click 1", a.x + a.l / 2, a.y + a.k - 25);
        xdo(komento);
        odota(300);
    }

    // A full-power shot: the right button held well past the 51 ticks that reach full power. The camera
    // is tilted first (the mouse moved down), so that it looks across the board at where the pucks go.
    // Along the line turns seat 0's aim to 90 degrees: the striker then runs to the cushions and back
    // for the longest time.
    void lyo(int pitkin_linjaa = 0) {
        xdo("mousemove 512 384");
        odota(100);
        for (int i = 0; i < 2; i++) {
            xdo(pitkin_linjaa ? "mousemove_relative -- 460 300" : "mousemove_relative -- 0 300");
            odota(150);
        }
        xdo("mousedown 3");
        odota(2300);
        xdo("mouseup 3");
    }
};

TEST_F(QuindoTest, StartsAsAThreePlayerGameWithTheCursorVisible) {
    Kuva k = kuva();
    EXPECT_GT(keltaisia_vasemmalla(k), 200);  // the third seat's badge
    EXPECT_TRUE(punainen(k, KESKUS_X, KESKUS_Y));  // seat 0's striker under the camera
    EXPECT_EQ(kohdistin_nakyy(), 1);
    EXPECT_FALSE(hiiri_ohjaa());
    // Mouse mode off: moving the mouse changes nothing.
    Kuva ennen = kuva();
    xdo("mousemove 300 300");
    odota(300);
    EXPECT_EQ(eroja(ennen, kuva()), 0);
}

TEST_F(QuindoTest, SpaceEnterAndEscToggleMouseControl) {
    const char *nappaimet[] = {"space", "Return", "Escape", "space"};
    int paalla = 0;
    for (const char *n : nappaimet) {
        SCOPED_TRACE(n);
        std::string k = std::string("key ") + n;
        xdo(k.c_str());
        paalla = !paalla;
        odota(200);
        EXPECT_EQ(hiiri_ohjaa(), paalla);
        EXPECT_EQ(kohdistin_nakyy(), !paalla);
    }
}

// The camera follows the striker, so sliding it moves the board under it, sideways; aiming turns the view;
// the striker stays in the middle throughout.
TEST_F(QuindoTest, MouseSlidesTheStrikerAndAims) {
    xdo("key space");
    odota(200);
    xdo("mousemove 512 384");
    odota(200);
    Kuva a = kuva();
    xdo("mousedown 1");
    odota(100);
    xdo("mousemove_relative -- 100 0");
    odota(300);
    xdo("mouseup 1");
    odota(200);
    Kuva b = kuva();
    EXPECT_GT(eroja(a, b), 10000);
    EXPECT_TRUE(punainen(b, KESKUS_X, KESKUS_Y));
    // The striker went 10 units towards +x, so the board's picture moved left: find the shift of a band.
    int paras = 0;
    long pienin = -1;
    int rivi = KESKUS_Y + 150;
    for (int siirto = -300; siirto <= 300; siirto++) {
        long summa = 0;
        for (int x = ikkuna.x + 310; x < ikkuna.x + ikkuna.l - 310; x++) {
            for (int y = rivi - 20; y < rivi + 20; y += 4) {
                const unsigned char *p = pikseli(a, x, y), *q = pikseli(b, x + siirto, y);
                summa += abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]);
            }
        }
        if (pienin < 0 || summa < pienin) {
            pienin = summa;
            paras = siirto;
        }
    }
    EXPECT_LT(paras, -60);
    EXPECT_GT(paras, -250);

    xdo("mousemove_relative -- 150 0");
    odota(300);
    Kuva c = kuva();
    EXPECT_GT(eroja(b, c), 10000);
    EXPECT_TRUE(punainen(c, KESKUS_X, KESKUS_Y));
}

// Reads the mixed output of the disk driver (16-bit stereo at 44100 Hz) as mono.
std::vector<float> lue_ulostulo(const std::string &tiedosto) {
    std::vector<float> ulos;
    FILE *f = fopen(tiedosto.c_str(), "rb");
    if (!f) return ulos;
    short kehys[2];
    while (fread(kehys, sizeof kehys, 1, f) == 1) ulos.push_back((kehys[0] + kehys[1]) / 65536.0f);
    fclose(f);
    return ulos;
}

// The first 1024 frames of a sample's sound, from its first audible frame (16-bit mono PCM WAV).
std::vector<float> lue_alku(const std::string &tiedosto) {
    std::vector<float> t;
    FILE *f = fopen(tiedosto.c_str(), "rb");
    if (!f) return t;
    unsigned char otsake[44];
    if (fread(otsake, 1, 44, f) == 44 && memcmp(otsake + 36, "data", 4) == 0) {
        short s;
        while (fread(&s, 2, 1, f) == 1 && t.size() < 1024) {
            if (t.empty() && abs(s) < 300) continue;
            t.push_back(s / 32768.0f);
        }
    }
    fclose(f);
    return t;
}

// The best normalised correlation of the template anywhere in the output.
double paras_osuma(const std::vector<float> &x, const std::vector<float> &t) {
    size_t m = t.size();
    if (m == 0 || x.size() < m) return 0;
    double tt = 0;
    for (float v : t) tt += (double)v * v;
    std::vector<double> neliot(x.size() + 1, 0);
    for (size_t i = 0; i < x.size(); i++) neliot[i + 1] = neliot[i] + (double)x[i] * x[i];
    double paras = 0;
    for (size_t i = 0; i + m <= x.size(); i++) {
        double xx = neliot[i + m] - neliot[i];
        if (xx < 1e-6 * m) continue;
        double xt = 0;
        for (size_t j = 0; j < m; j++) xt += (double)x[i + j] * t[j];
        double r = xt / sqrt(xx * tt);
        if (r > paras) paras = r;
    }
    return paras;
}

TEST_F(QuindoTest, RightButtonShootsThePucksMoveAndSoundsPlay) {
    xdo("key space");
    odota(200);
    Kuva ennen = kuva();
    lyo();
    Kuva a = kuva();
    Kuva b = kuva();
    EXPECT_GT(eroja(ennen, a), 500);
    EXPECT_GT(eroja(a, b), 500);  // still moving
    odota(4500);
    Kuva c = kuva();
    odota(500);
    EXPECT_EQ(eroja(c, kuva()), 0);  // at rest, the next seat's turn

    xdo("key space");
    odota(200);
    peli_valikko(3);
    EXPECT_EQ(odota_loppua(), 0);

    const char *ajo = getenv("QUINDO_RUN_DIR");
    std::vector<float> ulos = lue_ulostulo(aanitiedosto);
    ASSERT_GT(ulos.size(), 44100u);
    std::string aanet = std::string(ajo) + "/sounds/";
    EXPECT_GT(paras_osuma(ulos, lue_alku(aanet + "keppi.wav")), 0.9);  // the stick
    EXPECT_GT(paras_osuma(ulos, lue_alku(aanet + "kjak.wav")), 0.9);   // puck on puck
    EXPECT_LT(paras_osuma(ulos, lue_alku(aanet + "tapu.wav")), 0.6);   // nobody won
}

TEST_F(QuindoTest, HelpBoxShowsAndNothingMovesWhileItIsOpen) {
    xdo("key space");
    odota(200);
    lyo(1);
    xdo("key space");  // the mouse back to the user, to reach the menu
    ohje_valikko(0);
    odota(500);
    Alue ohje;
    ASSERT_TRUE(laatikko(&ohje));
    // Four lines of text, the longest one about ninety characters.
    EXPECT_GT(ohje.l, 500);
    EXPECT_GT(ohje.k, 100);
    EXPECT_LT(ohje.k, 220);
    Kuva a = kuva();
    odota(1000);
    Kuva b = kuva();
    EXPECT_EQ(eroja(a, b, ohje), 0);
    sulje_laatikko(ohje);
    EXPECT_FALSE(laatikko(&ohje));
    Kuva c = kuva();
    odota(200);
    EXPECT_GT(eroja(c, kuva()), 200);  // the shot goes on

    ohje_valikko(1);
    odota(500);
    Alue tietoja;
    ASSERT_TRUE(laatikko(&tietoja));
    EXPECT_LT(tietoja.k, ohje.k);  // three lines
    sulje_laatikko(tietoja);
}

TEST_F(QuindoTest, TwoPlayersRestartsWithTwoBadgesAndExitEndsWith0) {
    EXPECT_GT(keltaisia_vasemmalla(kuva()), 200);
    peli_valikko(0);
    odota(400);
    EXPECT_EQ(keltaisia_vasemmalla(kuva()), 0);
    EXPECT_TRUE(hiiri_ohjaa());  // a new game from the menu turns mouse control on
    EXPECT_EQ(kohdistin_nakyy(), 0);
    xdo("key space");
    odota(200);
    peli_valikko(3);
    EXPECT_EQ(odota_loppua(), 0);
}

// What the close box does: the window manager asks the window to close.
TEST_F(QuindoTest, CloseBoxEndsWith0) {
    Display *d = xk.avaa(naytto.name);
    ASSERT_NE(d, nullptr);
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = ikkunan_id;
    e.xclient.message_type = xk.atomi(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)xk.atomi(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    xk.laheta(d, ikkunan_id, False, NoEventMask, &e);
    xk.huuhdo(d);
    xk.sulje(d);
    EXPECT_EQ(odota_loppua(), 0);
}

}  // namespace
