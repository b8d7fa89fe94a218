// assetgen OUTDIR [ICONDIR NAME]: writes every texture, model and sound the game loads under OUTDIR, and
// the program's icons as ICONDIR/NxN/apps/NAME.png when asked.
// assetgen --ico FILE: writes icon 1 as a Windows icon file, for the Windows build.
#include <stdio.h>
#include <string.h>

#include "assetgen.h"

int main(int argc, char **argv) {
    if (argc == 3 && strcmp(argv[1], "--ico") == 0) return tee_kuvake_ico(argv[2]) ? 0 : 1;
    if (argc != 2 && argc != 4) {
        fprintf(stderr, "usage: assetgen OUTDIR [ICONDIR NAME] | assetgen --ico FILE\n");
        return 2;
    }
    if (!tee_aineistot(argv[1])) return 1;
    return argc == 2 || tee_kuvakkeet(argv[2], argv[3]) ? 0 : 1;
}
