// How the program starts as a Linux program: its options, and the folder its data is read from.
#ifndef QUINDO_KAYNNISTYS_H
#define QUINDO_KAYNNISTYS_H

#include <stddef.h>
#include <stdio.h>

// kasittele_valitsimet's answer when the game is to start.
#define JATKA_PELIIN -1

// A network game asked for on the command line: --host [PORT], --join HOST[:PORT], --password WORD.
#define VALINTA_EI_VERKKOA 0
#define VALINTA_ISANNOI 1
#define VALINTA_LIITY 2
typedef struct {
    int rooli;
    unsigned short portti;  // --host's; 0 for the default
    char osoite[256];       // --join's, as written
    char salasana[128];     // taken off the command line, which other users can read
    int salasana_annettu;
} VERKKOVALINTA;
extern VERKKOVALINTA verkkovalinta;

// --help and --version print to ulos (exit code 0, or 1 when ulos cannot take it all); the network
// options fill verkkovalinta; the game's own options (--fullscreen, --no-settings) are left for it;
// anything else on the command line is a mistake, told on virheet with the usage (2). Returns the exit
// code to end with, or JATKA_PELIIN when the game is to start.
int kasittele_valitsimet(int argc, char **argv, FILE *ulos, FILE *virheet);
// The game's own options, joined by spaces, as the command line WinMain gets on Windows.
void pelin_komentorivi(int argc, char **argv, char *rivi, size_t koko);

// The data folder, the first of: `ymparisto` (QUINDO_DATA) when set and not empty, alone; the folder of
// the program `ohjelma` when it holds textures/; the installed data next to it. A folder holds the data
// when it has textures/ in it. Writes the folder into kansio and returns 1; when none holds the data,
// writes one line naming the folders tried into virhe and returns 0.
int valitse_datakansio(const char *ymparisto, const char *ohjelma, char *kansio, size_t koko, char *virhe,
                       size_t virheen_koko);

// Changes into this process's data folder, so the game's relative asset paths hold wherever it was
// started from; a relative SDL_DISKAUDIOFILE keeps naming a file in the folder it was started in.
// Returns 0 after telling standard error why it could not.
int siirry_datakansioon(void);

#endif
