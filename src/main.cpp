// The program's entry: the command line and the data folder as a Linux program has them, then the
// process handed over to WinMain as Windows would start it.
#include <signal.h>
#include <stdio.h>
#include <string.h>

#include "kaynnistys.h"
#include "peli/peli.h"
#include "verkko/verkkopeli.h"

#define KOMENTORIVIN_KOKO 256

int main(int argc, char **argv) {
    // A report to a standard error whose reader has gone is lost, and must not end the game with it.
    signal(SIGPIPE, SIG_IGN);
    int koodi = kasittele_valitsimet(argc, argv, stdout, stderr);
    if (koodi != JATKA_PELIIN) return koodi;
    static char komentorivi[KOMENTORIVIN_KOKO];
    pelin_komentorivi(argc, argv, komentorivi, sizeof komentorivi);
    if (!siirry_datakansioon()) return 1;
    kytke_verkkopeli(&verkkovalinta);
    // The password is the network's to keep, as a key only.
    memset(verkkovalinta.salasana, 0, sizeof verkkovalinta.salasana);
    return WinMain(GetModuleHandleA(NULL), NULL, komentorivi, SW_SHOW);
}
