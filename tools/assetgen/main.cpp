// assetgen OUTDIR: writes every texture, model and sound the game loads under OUTDIR.
#include <stdio.h>

#include "assetgen.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: assetgen OUTDIR\n");
        return 2;
    }
    return tee_aineistot(argv[1]) ? 0 : 1;
}
