// The program's entry: hands the process over to WinMain as Windows would start it.
#include <string.h>

#include "peli/peli.h"

// The arguments after the program name joined by spaces, as Windows passes the command line.
static char komentorivi[4096];

static void kokoa_komentorivi(int argc, char **argv) {
    size_t pituus = 0;
    komentorivi[0] = 0;
    for (int i = 1; i < argc; i++) {
        size_t osa = strlen(argv[i]);
        size_t erotin = i > 1 ? 1 : 0;
        if (pituus + erotin + osa >= sizeof komentorivi) break;
        if (erotin) komentorivi[pituus++] = ' ';
        memcpy(komentorivi + pituus, argv[i], osa);
        pituus += osa;
        komentorivi[pituus] = 0;
    }
}

int main(int argc, char **argv) {
    kokoa_komentorivi(argc, argv);
    return WinMain(GetModuleHandleA(NULL), NULL, komentorivi, SW_SHOW);
}
