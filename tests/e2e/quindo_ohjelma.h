// The real program in its own window on a private Xvfb display: starting and ending it, screenshots,
// xdotool, and waits that poll for what the test expects instead of sleeping a fixed time.
#ifndef QUINDO_E2E_OHJELMA_H
#define QUINDO_E2E_OHJELMA_H

// The Game menu's items by their place: the player counts from 0, then the network's items, then Exit.
#define PELI_EXIT 5

#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would clash with its names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <math.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sulkupyynto.h"
#include "xvfb.h"

const int RUUTU_L = 1024, RUUTU_K = 768;
const int KESKUS_X = RUUTU_L / 2, KESKUS_Y = RUUTU_K / 2;
const int TIKKI_MS = 34;         // the shortest time a tick can take
const int OHJE_OTSIKKO_X = 220;  // the "Help" title in the menu bar, right of "Game", "Players" and "Options"

typedef std::vector<unsigned char> Kuva;  // the root window, RGB

struct Alue {
    int x, y, l, k;
};
const Alue EI_MITAAN = {0, 0, 0, 0};
const Alue KOKO_RUUTU = {0, 0, RUUTU_L, RUUTU_K};

static inline int sisalla(const Alue &a, int x, int y) {
    return x >= a.x && x < a.x + a.l && y >= a.y && y < a.y + a.k;
}

static inline double nyt_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static inline void odota(int ms) {
    if (ms > 0) usleep(ms * 1000);
}

// Reads the mixed output of the disk driver (16-bit stereo at 44100 Hz) as mono.
static inline std::vector<float> lue_ulostulo(const std::string &tiedosto) {
    std::vector<float> ulos;
    FILE *f = fopen(tiedosto.c_str(), "rb");
    if (!f) return ulos;
    short kehys[2];
    while (fread(kehys, sizeof kehys, 1, f) == 1) ulos.push_back((kehys[0] + kehys[1]) / 65536.0f);
    fclose(f);
    return ulos;
}

// 1024 frames of a sample's sound, `ohi` frames after its first audible one (16-bit mono PCM WAV).
static inline std::vector<float> lue_alku(const std::string &tiedosto, long ohi) {
    std::vector<float> t;
    long kuuluvia = 0;
    FILE *f = fopen(tiedosto.c_str(), "rb");
    if (!f) return t;
    unsigned char otsake[44];
    if (fread(otsake, 1, 44, f) == 44 && memcmp(otsake + 36, "data", 4) == 0) {
        short s;
        while (fread(&s, 2, 1, f) == 1 && t.size() < 1024) {
            if (kuuluvia == 0 && abs(s) < 300) continue;
            if (kuuluvia++ >= ohi) t.push_back(s / 32768.0f);
        }
    }
    fclose(f);
    return t;
}

// The best normalised correlation of the template anywhere in the output.
static inline double paras_osuma(const std::vector<float> &x, const std::vector<float> &t) {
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

class QuindoOhjelma : public ::testing::Test {
protected:
    XVFB_NAYTTO naytto = {};
    Display *nayttoyhteys = NULL;
    pid_t ohjelma = 0;
    std::string kansio, aanitiedosto, tulostetiedosto;
    Alue ikkuna = {0, 0, 0, 0};
    unsigned long ikkunan_id = 0;
    double lataus_alkoi = 0;  // when the right button went down
    // The program and the folder it is started in: the build's own unless a test says otherwise.
    std::string ohjelman_polku = "./quindo", aloituskansio;
    std::vector<std::string> valitsimet;  // the program's command line
    int valikkorivi = 25;                 // the menu bar's height at the top of the window
    const char *xvfb_ilman = NULL;        // an X extension the display goes without
    int ikkunamanageri = 0;               // 1: openbox manages the windows, as a desktop would
    pid_t openbox = 0;

    void SetUp() override {
        const char *ajo = getenv("QUINDO_RUN_DIR");
        ASSERT_NE(ajo, nullptr);
        if (aloituskansio.empty()) aloituskansio = ajo;
        char malli[] = "/tmp/quindo-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(malli), nullptr);
        kansio = malli;
        aanitiedosto = kansio + "/aani.raw";
        tulostetiedosto = kansio + "/tuloste.txt";
        ASSERT_TRUE(kaynnista_xvfb_ilman(&naytto, RUUTU_L, RUUTU_K, xvfb_ilman));
        nayttoyhteys = XOpenDisplay(naytto.name);
        ASSERT_NE(nayttoyhteys, nullptr);
        if (ikkunamanageri) {
            ASSERT_NO_FATAL_FAILURE(kaynnista_openbox());
        }
        ASSERT_NO_FATAL_FAILURE(ennen_ohjelmaa());
        kaynnista_ohjelma();
    }

    // Starts the program and waits for its first window and its first settled frames; a test may start
    // it again once it has ended.
    void kaynnista_ohjelma(void) {
        ikkunan_id = 0;
        ohjelma = fork();
        ASSERT_GE(ohjelma, 0);
        if (ohjelma == 0) {
            FILE *tuloste = freopen(tulostetiedosto.c_str(), "a", stderr);
            if (!tuloste || dup2(fileno(tuloste), 1) < 0) _exit(126);
            aja_ohjelma();
            _exit(127);
        }
        char tuloste[256], haku[160];
        snprintf(haku, sizeof haku, "timeout 60 xdotool search --sync --name '%s' 2>/dev/null | head -n 1",
                 ensimmainen_ikkuna());
        // A window that goes while xdotool looks at it (a failed start-up's) ends the search with nothing.
        for (double loppu = nyt_ms() + 60000; !ikkunan_id && nyt_ms() < loppu;)
            if (aja_tuloste(haku, tuloste, sizeof tuloste)) ikkunan_id = strtoul(tuloste, NULL, 10);
        ASSERT_NE(ikkunan_id, 0u);
        ASSERT_TRUE(geometria(ikkunan_id, &ikkuna));
        ASSERT_TRUE(odota_lepoa(500, 30000)) << "the first frames never settled";
    }

    // What the display needs before the program starts.
    virtual void ennen_ohjelmaa(void) {}

    void kaynnista_openbox(void) {
        openbox = fork();
        ASSERT_GE(openbox, 0);
        if (openbox == 0) {
            execlp("openbox", "openbox", "--sm-disable", (char *)NULL);
            _exit(127);
        }
        Atom tarkistus = XInternAtom(nayttoyhteys, "_NET_SUPPORTING_WM_CHECK", False);
        for (double loppu = nyt_ms() + 20000; nyt_ms() < loppu; odota(50))
            if (!ominaisuus(DefaultRootWindow(nayttoyhteys), tarkistus, XA_WINDOW).empty()) return;
        FAIL() << "openbox did not start";
    }

    // A window property of 32-bit items of the type (atoms, windows, Motif's hints); empty if none.
    std::vector<unsigned long> ominaisuus(Window w, Atom nimi, Atom tyyppi) {
        std::vector<unsigned long> arvot;
        Atom saatu_tyyppi;
        int muoto;
        unsigned long n, jaljella;
        unsigned char *data = NULL;
        if (XGetWindowProperty(nayttoyhteys, w, nimi, 0, 64, False, tyyppi, &saatu_tyyppi, &muoto, &n,
                               &jaljella, &data) == Success &&
            data && muoto == 32) {
            for (unsigned long i = 0; i < n; i++) arvot.push_back(((unsigned long *)data)[i]);
        }
        if (data) XFree(data);
        return arvot;
    }

    // Where a window is on the screen: a window manager's frame moves it inside the frame, where xdotool
    // reports its place.
    int geometria(unsigned long id, Alue *a) {
        if (!ikkunamanageri) return lue_geometria(id, a);
        Window lapsi;
        XWindowAttributes m;
        if (!XGetWindowAttributes(nayttoyhteys, id, &m)) return 0;
        a->l = m.width;
        a->k = m.height;
        return XTranslateCoordinates(nayttoyhteys, id, DefaultRootWindow(nayttoyhteys), 0, 0, &a->x, &a->y,
                                     &lapsi);
    }

    // The title of the first window the program shows, as a pattern for xdotool.
    virtual const char *ensimmainen_ikkuna(void) { return "^QUINDO$"; }

    // In the child, with its output going to tulostetiedosto: becomes the program under test.
    virtual void aja_ohjelma(void) {
        if (chdir(aloituskansio.c_str()) != 0) _exit(126);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", aanitiedosto.c_str(), 1);
        setenv("XDG_CONFIG_HOME", asetuskansio().c_str(), 1);  // each test starts from the defaults
        std::vector<char *> argv = {(char *)"quindo"};
        for (const std::string &v : valitsimet) argv.push_back((char *)v.c_str());
        argv.push_back(NULL);
        execv(ohjelman_polku.c_str(), argv.data());
    }

    std::string asetusjuuri;  // XDG_CONFIG_HOME when a test names one
    std::string asetuskansio(void) const { return asetusjuuri.empty() ? kansio + "/asetukset" : asetusjuuri; }

    void TearDown() override {
        if (ohjelma > 0) {
            kill(ohjelma, SIGKILL);  // whatever state a failed test left it in
            waitpid(ohjelma, NULL, 0);
        }
        if (openbox > 0) {
            kill(openbox, SIGTERM);
            waitpid(openbox, NULL, 0);
        }
        if (nayttoyhteys) XCloseDisplay(nayttoyhteys);
        pysayta_xvfb(&naytto);
        aja_komento(("rm -rf '" + kansio + "'").c_str());
    }

    // 0 when the window is gone (a window can vanish between being listed and being asked).
    static int lue_geometria(unsigned long id, Alue *a) {
        char komento[128], tuloste[256];
        snprintf(komento, sizeof komento, "xdotool getwindowgeometry --shell %lu 2>/dev/null", id);
        if (!aja_tuloste(komento, tuloste, sizeof tuloste)) return 0;
        const char *x = strstr(tuloste, "X="), *y = strstr(tuloste, "Y="), *l = strstr(tuloste, "WIDTH="),
                   *k = strstr(tuloste, "HEIGHT=");
        if (!(x && y && l && k)) return 0;
        a->x = atoi(x + 2);
        a->y = atoi(y + 2);
        a->l = atoi(l + 6);
        a->k = atoi(k + 7);
        return 1;
    }

    static void xdo(const char *komento) {
        std::string k = std::string("xdotool ") + komento;
        EXPECT_EQ(aja_komento(k.c_str()), 0) << komento;
    }

    // Exit status after the program ends by itself, or -1 when it does not within `ms`.
    int odota_loppua(int ms = 30000) {
        for (double loppu = nyt_ms() + ms; nyt_ms() < loppu; odota(50)) {
            int tila;
            if (waitpid(ohjelma, &tila, WNOHANG) == ohjelma) {
                ohjelma = 0;
                return WIFEXITED(tila) ? WEXITSTATUS(tila) : -1;
            }
        }
        return -1;
    }

    // How well a sample of the game's sounds folder, from `ohi` frames in, shows up in what was played.
    double kuuluu(const char *aani, long ohi = 0) {
        std::string polku = std::string(getenv("QUINDO_RUN_DIR")) + "/sounds/" + aani;
        return paras_osuma(lue_ulostulo(aanitiedosto), lue_alku(polku, ohi));
    }

    static std::string tiedosto(const std::string &polku) {
        std::string s;
        FILE *f = fopen(polku.c_str(), "r");
        if (!f) return s;
        char rivi[1024];
        while (fgets(rivi, sizeof rivi, f)) s += rivi;
        fclose(f);
        return s;
    }

    std::string ohjelman_tuloste(void) { return tiedosto(tulostetiedosto); }

    // The root window straight from the server: much quicker than a screenshot tool, so polls see
    // short-lived states too.
    Kuva kuva(void) {
        Kuva k((size_t)RUUTU_L * RUUTU_K * 3);
        XImage *img = XGetImage(nayttoyhteys, DefaultRootWindow(nayttoyhteys), 0, 0, RUUTU_L, RUUTU_K,
                                AllPlanes, ZPixmap);
        EXPECT_NE(img, nullptr);
        if (!img) return k;
        for (int y = 0; y < RUUTU_K; y++) {
            for (int x = 0; x < RUUTU_L; x++) {
                unsigned long p = XGetPixel(img, x, y);
                unsigned char *q = &k[((size_t)y * RUUTU_L + x) * 3];
                q[0] = (p >> 16) & 0xff;
                q[1] = (p >> 8) & 0xff;
                q[2] = p & 0xff;
            }
        }
        XDestroyImage(img);
        return k;
    }

    static const unsigned char *pikseli(const Kuva &k, int x, int y) {
        return &k[((size_t)y * RUUTU_L + x) * 3];
    }

    // Pixels of the game's client area (below the menu bar) inside `vain` and outside `pois` that differ
    // clearly.
    int eroja(const Kuva &a, const Kuva &b, Alue pois = EI_MITAAN, Alue vain = KOKO_RUUTU) {
        int n = 0;
        for (int y = ikkuna.y + 30; y < ikkuna.y + ikkuna.k; y++) {
            for (int x = ikkuna.x; x < ikkuna.x + ikkuna.l; x++) {
                if (sisalla(pois, x, y) || !sisalla(vain, x, y)) continue;
                const unsigned char *p = pikseli(a, x, y), *q = pikseli(b, x, y);
                if (abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 40) n++;
            }
        }
        return n;
    }

    // Waits until the picture has not changed for `vakaa_ms`; 0 when that does not happen within `ms`.
    int odota_lepoa(int vakaa_ms, int ms, Alue pois = EI_MITAAN, Alue vain = KOKO_RUUTU) {
        Kuva edellinen = kuva();
        double muuttui = nyt_ms();
        for (double loppu = nyt_ms() + ms; nyt_ms() < loppu; odota(40)) {
            Kuva k = kuva();
            if (eroja(edellinen, k, pois, vain) > 0) {
                edellinen = k;
                muuttui = nyt_ms();
            } else if (nyt_ms() - muuttui >= vakaa_ms) {
                return 1;
            }
        }
        return 0;
    }

    // Waits until the picture differs from `ennen` by more than `vahintaan` pixels.
    int odota_muutosta(const Kuva &ennen, int vahintaan, int ms, Alue pois = EI_MITAAN,
                       Alue vain = KOKO_RUUTU) {
        for (double loppu = nyt_ms() + ms; nyt_ms() < loppu; odota(20)) {
            if (eroja(ennen, kuva(), pois, vain) > vahintaan) return 1;
        }
        return 0;
    }

    // Waits until two pictures in a row differ: something moves.
    int odota_liiketta(int ms) {
        Kuva edellinen = kuva();
        for (double loppu = nyt_ms() + ms; nyt_ms() < loppu; odota(20)) {
            Kuva k = kuva();
            if (eroja(edellinen, k) > 200) return 1;
            edellinen = k;
        }
        return 0;
    }

    void hiiri_osoitteessa(int *x, int *y) {
        Window juuri, lapsi;
        int wx, wy;
        unsigned int napit;
        *x = *y = -1;
        XQueryPointer(nayttoyhteys, DefaultRootWindow(nayttoyhteys), &juuri, &lapsi, x, y, &wx, &wy, &napit);
    }

    // Where the game puts the pointer back: the middle of its client area, below the menu bar.
    void asiakasalueen_keskus(int *x, int *y) const {
        *x = ikkuna.x + ikkuna.l / 2;
        *y = ikkuna.y + valikkorivi + (ikkuna.k - valikkorivi) / 2;
    }

    int hiiri_keskella(void) {
        int x, y, kx, ky;
        hiiri_osoitteessa(&x, &y);
        asiakasalueen_keskus(&kx, &ky);
        return x == kx && y == ky;
    }

    // Whether the cursor shown over the game window has any visible pixel.
    int kohdistin_nakyy(void) {
        XFixesCursorImage *c = XFixesGetCursorImage(nayttoyhteys);
        int nakyy = 0;
        for (int i = 0; c && i < c->width * c->height; i++) {
            if ((c->pixels[i] >> 24) & 0xff) nakyy = 1;
        }
        if (c) XFree(c);
        return nakyy;
    }

    // The cursor hides exactly when the game takes the mouse, in the same key or menu command.
    int odota_kohdistinta(int nakyy, int ms = 10000) {
        for (double loppu = nyt_ms() + ms; nyt_ms() < loppu; odota(20)) {
            if (kohdistin_nakyy() == nakyy) return 1;
        }
        return 0;
    }

    // Space toggles the mouse mode; waits until the game has taken (or given back) the mouse.
    void aseta_hiiri(int paalla) {
        int x, y;
        asiakasalueen_keskus(&x, &y);
        char komento[64];
        snprintf(komento, sizeof komento, "mousemove %d %d", x, y);
        xdo(komento);  // over the window, and no offset for the game to read
        ASSERT_EQ(kohdistin_nakyy(), paalla) << "the mouse mode is already as wanted";
        xdo("key space");
        ASSERT_TRUE(odota_kohdistinta(!paalla)) << "the mouse mode did not change";
    }

    // With the mouse on, the game puts the pointer back at the window's centre on its next tick.
    int hiiri_palaa_keskelle(int ms = 10000) {
        xdo("mousemove 700 500");
        for (double loppu = nyt_ms() + ms; nyt_ms() < loppu; odota(20)) {
            if (hiiri_keskella()) return 1;
        }
        return 0;
    }

    // A relative pointer move, read by the game's next tick. The game reads the pointer and then puts it
    // back at the centre, so a move that lands between the two is lost: the pointer is back at the centre
    // and the picture stays as it was. Such a move is sent again. The move must change the picture outside
    // `pois` (where the stick may be drawing back meanwhile).
    int siirra_hiirta(int dx, int dy, Alue pois = EI_MITAAN) {
        char komento[96];
        snprintf(komento, sizeof komento, "mousemove_relative -- %d %d", dx, dy);
        for (int yritys = 0; yritys < 3; yritys++) {
            Kuva ennen = kuva();
            xdo(komento);
            double keskella = -1;
            for (double loppu = nyt_ms() + 10000; nyt_ms() < loppu; odota(20)) {
                if (eroja(ennen, kuva(), pois) > 200) return 1;
                if (!hiiri_keskella())
                    keskella = -1;
                else if (keskella < 0)
                    keskella = nyt_ms();
                else if (nyt_ms() - keskella > 1500)
                    break;
            }
        }
        return 0;
    }

    // The seat whose badge at the left is outlined: the outline is white where the badge's square is
    // clear around its round picture. -1 when no single badge has it.
    int vuoro_kuvasta(const Kuva &k, int paikkoja) {
        const double yksikko =
            (ikkuna.k / 2) / (35 * tan(22.5 * M_PI / 180));  // pixels per eye unit at the badges
        int cx = ikkuna.x + ikkuna.l / 2, cy = ikkuna.y + ikkuna.k / 2;
        int vasen = (int)lround(cx - 19 * yksikko), oikea = (int)lround(cx - 15 * yksikko);
        int paikka = -1;
        for (int i = 0; i < paikkoja; i++) {
            int yla = (int)lround(cy - (11 - 4 * i - 0.2) * yksikko) + 8;
            int ala = (int)lround(cy - (11 - 4 * i - 3.8) * yksikko) - 8;
            int valkoisia = 0;
            for (int y = yla; y < ala; y++) {
                for (int d = -3; d <= 2; d++) {
                    const unsigned char *p = pikseli(k, vasen + d, y), *q = pikseli(k, oikea + d, y);
                    valkoisia += p[0] > 235 && p[1] > 235 && p[2] > 235;
                    valkoisia += q[0] > 235 && q[1] > 235 && q[2] > 235;
                }
            }
            if (valkoisia > 4 * (ala - yla)) {
                if (paikka >= 0) return -1;
                paikka = i;
            }
        }
        return paikka;
    }

    // A menu item: the title, then the item in the menu that drops down.
    // The tallest menu popup open under the menu bar (FLTK's popups are unnamed); 0 if none.
    int ponnahdus(Alue *a = NULL) {
        char komento[320], tuloste[96];
        snprintf(
            komento, sizeof komento,
            "xwininfo -root -children 2>/dev/null | sed -n 's/.*(has no name): () *\\([0-9]*\\)x\\([0-9]*\\)"
            "+\\([-0-9]*\\)+\\([-0-9]*\\).*/\\3 \\4 \\1 \\2/p' | awk '$2 >= %d' | sort -k4 -n | tail -n 1",
            ikkuna.y + 15);
        Alue p = {0, 0, 0, 0};
        if (!aja_tuloste(komento, tuloste, sizeof tuloste) ||
            sscanf(tuloste, "%d %d %d %d", &p.x, &p.y, &p.l, &p.k) != 4)
            return 0;
        if (a) *a = p;
        return p.k > 0;
    }

    int odota_ponnahdusta(int auki, int ms = 10000) {
        for (double loppu = nyt_ms() + ms; nyt_ms() < loppu; odota(50)) {
            if ((ponnahdus() > 0) == auki) return 1;
        }
        return 0;
    }

    // Clicks the item only once its popup shows and waits for the popup to close, so that a busy machine
    // cannot lose the click on the game's view; a title click that opened nothing is tried again.
    void valikko(int otsikko_x, int kohta_y) {
        char komento[160];
        int auki = 0;
        for (int yritys = 0; yritys < 3 && !auki; yritys++) {
            snprintf(komento, sizeof komento, "mousemove %d %d click 1", ikkuna.x + otsikko_x, ikkuna.y + 11);
            xdo(komento);
            auki = odota_ponnahdusta(1);
        }
        ASSERT_TRUE(auki) << "the menu at " << otsikko_x << " never opened";
        odota(200);  // the popup's items are drawn after it maps
        snprintf(komento, sizeof komento, "mousemove %d %d click 1", ikkuna.x + otsikko_x + 14,
                 ikkuna.y + kohta_y);
        xdo(komento);
        ASSERT_TRUE(odota_ponnahdusta(0)) << "the item at " << kohta_y << " did not close its menu";
    }
    // What a menu's rows show, read with the menu open and closed again: the dark pixels in each row's
    // mark box, and in its text (a greyed item's text is light). Empty when the menu did not open.
    struct ValikonRivit {
        std::vector<int> merkit, tekstit;
    };
    ValikonRivit valikon_rivit(int otsikko_x, int rivit) {
        ValikonRivit r;
        char komento[96];
        snprintf(komento, sizeof komento, "mousemove %d %d click 1", ikkuna.x + otsikko_x, ikkuna.y + 11);
        xdo(komento);
        Alue p = EI_MITAAN;
        if (!odota_ponnahdusta(1)) return r;
        odota(300);  // the items are drawn after the popup maps
        if (!ponnahdus(&p)) return r;
        Kuva k = kuva();
        for (int rivi = 0; rivi < rivit; rivi++) {
            int cy = p.y + p.k * (2 * rivi + 1) / (2 * rivit);
            r.merkit.push_back(tummia_alueella(k, p.x + 3, p.x + 20, cy));
            r.tekstit.push_back(tummia_alueella(k, p.x + 24, p.x + p.l - 4, cy));
        }
        xdo("key Escape");
        EXPECT_TRUE(odota_ponnahdusta(0));
        return r;
    }
    static int tummia_alueella(const Kuva &k, int x0, int x1, int cy) {
        int tummia = 0;
        for (int y = cy - 6; y <= cy + 6; y++) {
            for (int x = x0; x < x1; x++) {
                const unsigned char *v = pikseli(k, x, y);
                tummia += (v[0] + v[1] + v[2]) / 3 < 60;
            }
        }
        return tummia;
    }
    // 2, 3, 4 Players, Host network game, Join network game..., Exit
    void peli_valikko(int kohta) { valikko(20, 36 + 21 * kohta); }
    // Seats 1 to 4, then Easy, Medium and Hard: the separator is a line under seat 4, in no row of its own.
    void pelaajat_valikko(int kohta) { valikko(84, 36 + 21 * kohta); }
    void ohje_valikko(int kohta) {
        valikko(OHJE_OTSIKKO_X, 36 + 20 * kohta);
    }  // How to play, Controls, About

    // The X window of the help or about box: the other top-level window under the caption "QUINDO"; 0 if
    // none.
    unsigned long laatikon_id(unsigned long muu_ikkuna = 0) {
        char tuloste[256];
        if (!aja_tuloste("xdotool search --onlyvisible --name '^QUINDO$'", tuloste, sizeof tuloste)) return 0;
        for (char *rivi = strtok(tuloste, "\n"); rivi; rivi = strtok(NULL, "\n")) {
            unsigned long id = strtoul(rivi, NULL, 10);
            if (id && id != ikkunan_id && id != muu_ikkuna) return id;
        }
        return 0;
    }

    int laatikko(Alue *a) {
        unsigned long id = laatikon_id();
        return id && geometria(id, a);
    }

    // The window's child of the root: a window manager's frame around it, or the window itself.
    Window ylin(Window w) {
        Window juuri, vanhempi = w, *lapset = NULL;
        unsigned int n;
        while (w && XQueryTree(nayttoyhteys, w, &juuri, &vanhempi, &lapset, &n) && vanhempi != juuri) {
            if (lapset) XFree(lapset);
            lapset = NULL;
            w = vanhempi;
        }
        if (lapset) XFree(lapset);
        return w;
    }

    // Whether window a lies above window b in the server's stacking order: what the screen shows even
    // where a's old picture is still drawn on b.
    int paalla(unsigned long a, unsigned long b) {
        Window juuri, vanhempi, *lapset = NULL, ylin_a = ylin(a), ylin_b = ylin(b);
        unsigned int n;
        int a_kohta = -1, b_kohta = -1;
        if (!XQueryTree(nayttoyhteys, DefaultRootWindow(nayttoyhteys), &juuri, &vanhempi, &lapset, &n))
            return 0;
        for (unsigned int i = 0; i < n; i++) {  // from the bottom up
            if (lapset[i] == ylin_a) a_kohta = (int)i;
            if (lapset[i] == ylin_b) b_kohta = (int)i;
        }
        if (lapset) XFree(lapset);
        return a_kohta >= 0 && b_kohta >= 0 && a_kohta > b_kohta;
    }

    // Clicks the game window beside the open box; 1 when the box is still above it.
    int laatikko_pysyy_paalla(void) {
        char komento[96];
        snprintf(komento, sizeof komento, "mousemove %d %d click 1", ikkuna.x + 40, ikkuna.y + ikkuna.k - 40);
        xdo(komento);
        odota(1000);
        return paalla(laatikon_id(), ikkunan_id);
    }

    int odota_laatikkoa(int auki, Alue *a, int ms = 10000) {
        for (double loppu = nyt_ms() + ms; nyt_ms() < loppu; odota(50)) {
            if (laatikko(a) == auki) return 1;
        }
        return 0;
    }

    void sulje_laatikko(const Alue &a) {
        char komento[128];
        snprintf(komento, sizeof komento, "mousemove %d %d click 1", a.x + a.l / 2, a.y + a.k - 25);
        xdo(komento);
        Alue b;
        EXPECT_TRUE(odota_laatikkoa(0, &b)) << "the box did not close";
    }

    // What the close box does: the window manager asks the window to close.
    void pyyda_sulkemaan(void) { laheta_sulkupyynto(nayttoyhteys, ikkunan_id); }

    // Where the cue stick lies in the follow view: from the striker under the camera down the screen.
    Alue keppi(void) {
        Alue a = {KESKUS_X - 25, KESKUS_Y + 30, 50, ikkuna.y + ikkuna.k - KESKUS_Y - 30};
        return a;
    }

    // Presses the right button and waits until the stick starts to draw back: only aiming turns into
    // charging, so from then on the previous shot is surely over, even where the camera does not see.
    void aloita_lataus(void) {
        Kuva ennen = kuva();
        lataus_alkoi = nyt_ms();
        xdo("mousedown 3");
        ASSERT_TRUE(odota_muutosta(ennen, 50, 60000, EI_MITAAN, keppi())) << "the stick did not draw back";
    }

    // The stick moves on every tick until the power is full, so a still stick means full power,
    // whatever the pace of the ticks; 51 ticks cannot pass sooner than this.
    void odota_taytta_voimaa(void) {
        odota((int)(lataus_alkoi + 52 * TIKKI_MS - nyt_ms()));
        ASSERT_TRUE(odota_lepoa(800, 20000, EI_MITAAN, keppi())) << "the stick never stopped drawing back";
    }

    void lataa_taysi_voima(void) {
        aloita_lataus();
        if (!HasFatalFailure()) odota_taytta_voimaa();
    }

    // "Game > 2 Players" with the keyboard: the menu opened by a click on its title at (x, y) in the window,
    // then Down and Return. The new game takes the mouse, and Return's release must not give it back.
    // The keys are sent only once the popup shows under the title: on a busy machine it may open late, and
    // keys sent before it would go to the game. A title click that opened nothing is tried again.
    void kaksi_pelaajaa_nappaimin(int x, int y) {
        char komento[96];
        const Alue valikon_alue = {ikkuna.x + x - 10, ikkuna.y + 30, 120, 60};
        int auki = 0;
        for (int yritys = 0; yritys < 3 && !auki; yritys++) {
            Kuva ennen = kuva();
            snprintf(komento, sizeof komento, "mousemove %d %d click 1", ikkuna.x + x, ikkuna.y + y);
            xdo(komento);
            auki = odota_muutosta(ennen, 50, 10000, EI_MITAAN, valikon_alue);
        }
        ASSERT_TRUE(auki) << "the Game menu never opened";
        xdo("sleep 0.3 key Down sleep 0.3 key Return");
        ASSERT_TRUE(odota_kohdistinta(0)) << "the new game did not take the mouse";
        odota(500);
        EXPECT_EQ(kohdistin_nakyy(), 0) << "the game gave the mouse back";
        EXPECT_TRUE(hiiri_palaa_keskelle());
    }

    // A full-power shot from the aim the test has set, until every puck is at rest again.
    void laukaise_ja_odota_lepoa(void) {
        Kuva ennen = kuva();
        lataa_taysi_voima();
        if (HasFatalFailure()) return;
        xdo("mouseup 3");
        ASSERT_TRUE(odota_liiketta(10000)) << "the shot did not start";
        EXPECT_GT(eroja(ennen, kuva()), 500);
        ASSERT_TRUE(odota_lepoa(1000, 60000)) << "the pucks never came to rest";
    }

    // What a shot that pocketed nothing sounded like, once the program has ended.
    void kuuluivat_keppi_ja_tormays(void) {
        EXPECT_GT(kuuluu("keppi.wav"), 0.9);  // the stick
        EXPECT_GT(kuuluu("kjak.wav"), 0.9);   // puck on puck
        EXPECT_LT(kuuluu("tapu.wav"), 0.6);   // nobody won
    }
};

#endif
