// assetgen OUTDIR [ICONDIR NAME]: writes every texture, model and sound the game loads under OUTDIR, and
// the program's icons as ICONDIR/NxN/apps/NAME.png when asked.
#include <stdio.h>

#include "assetgen.h"

int main(int argc, char **argv) {
    if (argc != 2 && argc != 4) {
        fprintf(stderr, "usage: assetgen OUTDIR [ICONDIR NAME]\n");
        return 2;
    }
    if (!tee_aineistot(argv[1])) return 1;
    return argc == 2 || tee_kuvakkeet(argv[2], argv[3]) ? 0 : 1;
}
