// Start-up to the first frame and the cost of an idle tick, in a real window, timed the same way by the
// Linux and the Windows build of the game so that the two can be set side by side (scripts/bench-windows).
// Run from the folder that holds the assets: ajastus [TICKS].
#include "ikkuna/ikkuna.h"  // the platform header first: the GL header needs it on Windows

#include <GL/gl.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "peli/peli.h"

typedef std::chrono::steady_clock KELLO;

static double ms_valilla(KELLO::time_point alku, KELLO::time_point loppu) {
    return std::chrono::duration<double, std::milli>(loppu - alku).count();
}

// What the main loop does between ticks: every waiting message handled.
static void kasittele_viestit(void) {
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

static double tikki_ms(void) {
    kasittele_viestit();
    KELLO::time_point alku = KELLO::now();
    peliaskel();
    glFinish();
    return ms_valilla(alku, KELLO::now());
}

int main(int argc, char **argv) {
    int tikkeja = argc > 1 ? atoi(argv[1]) : 300;
    if (tikkeja < 1) tikkeja = 1;
    KELLO::time_point alku = KELLO::now();
    if (!luo_ikkuna("QUINDO", 800, 600, 0)) return 1;
    alusta_peli();
    tikki_ms();
    double kaynnistys = ms_valilla(alku, KELLO::now());
    long long seinakello = (long long)std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();

    // Mouse control off and nothing moving: the tick of a game that waits for its player.
    std::vector<double> tikit;
    for (int i = 0; i < tikkeja; i++) tikit.push_back(tikki_ms());
    std::vector<double> jarjestyksessa = tikit;
    std::sort(jarjestyksessa.begin(), jarjestyksessa.end());
    double summa = 0;
    for (double t : tikit) summa += t;

    printf("first frame at %lld ms since the epoch\n", seinakello);
    printf("start-up to first frame %.1f ms\n", kaynnistys);
    printf("idle tick %.3f ms mean, %.3f ms median over %d ticks\n", summa / tikkeja,
           jarjestyksessa[jarjestyksessa.size() / 2], tikkeja);
    fflush(stdout);
    vapauta_resurssit();
    tuhoa_ikkuna();
    return 0;
}
