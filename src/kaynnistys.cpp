// The program's options and its data folder: what a Linux program does before the game starts.
#include "kaynnistys.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ohjaimet.h"

// Turns the command line into settings or an early exit, then finds the folder with the game's
// assets and makes it the working folder. kasittele_valitsimet runs first, filling the shared
// verkkovalinta and saying whether to end or go on. pelin_komentorivi then picks the game's own
// words out of the same argv. siirry_datakansioon comes last and puts each candidate folder
// through the test in kelpaa before changing into the one that passed.
#define KANSION_KOKO 4096

static const char *const KAYTTORIVI = "Usage: quindo [OPTION]\n";

static const char *const VALITSIMET =
    "\n"
    "Options:\n"
    "      --fullscreen   start in full screen (F11 or Alt+Enter switches)\n"
    "      --no-settings  play with the default settings and save none\n"
    "      --host [PORT]  host a network game (port 24913 unless given)\n"
    "      --join HOST[:PORT]\n"
    "                     join the network game hosted there\n"
    "      --password WORD\n"
    "                     the word a network game's players must give\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the version and exit\n";

// The options the game itself reads from the command line WinMain gets.
static const char *const PELIN_VALITSIMET[] = {"--fullscreen", "--no-settings"};

// OHJAIMET has to be a string literal, since it is joined to its neighbours at compile time.
static const char *const OHJE =
    "\n"
    "Controls (also in the game's Help > Controls):\n" OHJAIMET
    "\n"
    "Environment: QUINDO_DATA names the data folder; SDL_AUDIODRIVER=dummy plays\n"
    "without a sound device.\n";

// What was asked for is only done once it is all written: a full disk or a closed output is a failure,
// as it is for the standard tools.
static int kirjoitettu(FILE *ulos, FILE *virheet) {
    // Printed text may still sit in the stream's buffer, so a failed write can first show at the
    // flush; ferror catches one that failed earlier.
    if (fflush(ulos) == 0 && !ferror(ulos)) return 0;
    fprintf(virheet, "quindo: cannot write to standard output: %s\n", strerror(errno));
    return 1;
}

// Static storage starts it all zero, which reads as VALINTA_EI_VERKKOA and the default port.
VERKKOVALINTA verkkovalinta;

static int lue_portti(const char *teksti, unsigned short *portti) {
    char *loppu;
    unsigned long p = strtoul(teksti, &loppu, 10);
    // Empty text and trailing characters fail, as in "80x", and so does 0, which stands for the
    // default port.
    if (!teksti[0] || *loppu || p == 0 || p > 65535) return 0;
    *portti = (unsigned short)p;
    return 1;
}

// Returns the arguments it took (1 or 2), 0 when argv[i] is no network option, -1 when it is one that is
// wrong.
static int verkon_valitsin(int argc, char **argv, int i) {
    const char *arvo = i + 1 < argc ? argv[i + 1] : NULL;
    if (strcmp(argv[i], "--host") == 0) {
        verkkovalinta.rooli = VALINTA_ISANNOI;
        // A next word that is no valid port is left for the caller's loop to judge: "--host 5000"
        // takes 2 arguments, while "--host 70000" takes 1 and 70000 is then reported as an unknown
        // option.
        return arvo && lue_portti(arvo, &verkkovalinta.portti) ? 2 : 1;
    }
    if (strcmp(argv[i], "--join") == 0) {
        // The length check keeps the strcpy below in bounds: 255 characters and the terminator
        // fill osoite.
        if (!arvo || !arvo[0] || strlen(arvo) >= sizeof verkkovalinta.osoite) return -1;
        verkkovalinta.rooli = VALINTA_LIITY;
        strcpy(verkkovalinta.osoite, arvo);
        return 2;
    }
    if (strcmp(argv[i], "--password") == 0) {
        if (!arvo || strlen(arvo) >= sizeof verkkovalinta.salasana) return -1;
        strcpy(verkkovalinta.salasana, arvo);
        verkkovalinta.salasana_annettu = 1;
        // Blanked in argv itself, and only after the copy is made. The argument is now an empty
        // string, which pelin_komentorivi later passes over.
        memset(argv[i + 1], 0, strlen(argv[i + 1]));
        return 2;
    }
    return 0;
}

static int pelin_valitsin(const char *sana) {
    for (size_t i = 0; i < sizeof PELIN_VALITSIMET / sizeof PELIN_VALITSIMET[0]; i++) {
        if (strcmp(sana, PELIN_VALITSIMET[i]) == 0) return 1;
    }
    return 0;
}

int kasittele_valitsimet(int argc, char **argv, FILE *ulos, FILE *virheet) {
    for (int i = 1; i < argc; i++) {
        int otettu = verkon_valitsin(argc, argv, i);
        if (otettu > 0) {
            // The loop's own i++ covers the option, so only its value is added: --join at 1 gives
            // i = 2 here and 3 on the next round.
            i += otettu - 1;
            continue;
        }
        if (otettu < 0) {
            fprintf(virheet, "quindo: option '%s' needs a value\n%s%s", argv[i], KAYTTORIVI, VALITSIMET);
            return 2;
        }
        if (pelin_valitsin(argv[i])) continue;
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
            fprintf(ulos, "%sA 3D tabletop pocket game for two to four players who share one mouse.\n%s%s",
                    KAYTTORIVI, VALITSIMET, OHJE);
            return kirjoitettu(ulos, virheet);
        }
        if (strcmp(argv[i], "--version") == 0) {
            fprintf(ulos, "quindo %s\n", QUINDO_VERSION);
            return kirjoitettu(ulos, virheet);
        }
        fprintf(virheet, "quindo: unknown option '%s'\n%s%s", argv[i], KAYTTORIVI, VALITSIMET);
        return 2;
    }
    return JATKA_PELIIN;
}

void pelin_komentorivi(int argc, char **argv, char *rivi, size_t koko) {
    size_t kaytetty = 0;
    rivi[0] = 0;
    for (int i = 1; i < argc; i++) {
        size_t pituus = strlen(argv[i]);
        // The 2 is for a separating space and the terminator: --fullscreen (12) and --no-settings
        // (13) need 12 + 13 + 2 = 27 bytes. An option that does not fit is left out whole.
        if (!pelin_valitsin(argv[i]) || kaytetty + pituus + 2 > koko) continue;
        if (kaytetty) rivi[kaytetty++] = ' ';
        memcpy(rivi + kaytetty, argv[i], pituus + 1);
        kaytetty += pituus;
    }
}

static int pitaa_datan(const char *kansio) {
    char tekstuurit[KANSION_KOKO];
    struct stat s;
    // A path cut short could name some other folder, so it counts as holding no data.
    if (snprintf(tekstuurit, sizeof tekstuurit, "%s/textures", kansio) >= (int)sizeof tekstuurit) return 0;
    return stat(tekstuurit, &s) == 0 && S_ISDIR(s.st_mode);
}

// kansio is written only when the candidate passes, so several can be tried in turn.
static int kelpaa(const char *ehdokas, char *kansio, size_t koko) {
    if (!pitaa_datan(ehdokas) || strlen(ehdokas) >= koko) return 0;
    strcpy(kansio, ehdokas);
    return 1;
}

// The folder the program file is in: "." when the path names none.
static void ohjelman_kansio(const char *ohjelma, char *oma, size_t koko) {
    snprintf(oma, koko, "%s", ohjelma);
    // The last slash is cut off unless it is the root: "/usr/bin/quindo" gives "/usr/bin", but
    // "/quindo" gives "/".
    char *kauttaviiva = strrchr(oma, '/');
    if (!kauttaviiva)
        snprintf(oma, koko, ".");
    else
        kauttaviiva[kauttaviiva == oma ? 1 : 0] = 0;
}

int valitse_datakansio(const char *ymparisto, const char *ohjelma, char *kansio, size_t koko, char *virhe,
                       size_t virheen_koko) {
    const char *alku = "quindo: cannot find the game's data (textures/, models/, sounds/) in";
    // There is no fall-back from here, so a mistyped folder is reported instead of other data
    // being used quietly.
    if (ymparisto && ymparisto[0]) {
        if (kelpaa(ymparisto, kansio, koko)) return 1;
        snprintf(virhe, virheen_koko, "%s %s, the folder QUINDO_DATA names", alku, ymparisto);
        return 0;
    }
    char oma[KANSION_KOKO], asennettu[2 * KANSION_KOKO];
    ohjelman_kansio(ohjelma, oma, sizeof oma);
    snprintf(asennettu, sizeof asennettu, "%s/%s", oma, QUINDO_DATA_FROM_BIN);
    if (kelpaa(oma, kansio, koko) || kelpaa(asennettu, kansio, koko)) return 1;
    snprintf(virhe, virheen_koko, "%s %s or %s; QUINDO_DATA can name the folder that holds it", alku, oma,
             asennettu);
    return 0;
}

// SDL opens its disk output file after the change of folder: a relative name was meant from the folder the
// user started in.
static void pida_aanitiedosto_paikallaan(void) {
    const char *nimi = getenv("SDL_DISKAUDIOFILE");
    char kansio[KANSION_KOKO], polku[2 * KANSION_KOKO];
    if (!nimi || !nimi[0] || nimi[0] == '/' || !getcwd(kansio, sizeof kansio)) return;
    snprintf(polku, sizeof polku, "%s/%s", kansio, nimi);
    setenv("SDL_DISKAUDIOFILE", polku, 1);
}

int siirry_datakansioon(void) {
    char ohjelma[KANSION_KOKO], kansio[KANSION_KOKO], virhe[3 * KANSION_KOKO];
    ssize_t n = readlink("/proc/self/exe", ohjelma, sizeof ohjelma - 1);
    // readlink writes no terminator, hence the byte held back above. On failure the path becomes
    // empty, which ohjelman_kansio turns into ".".
    ohjelma[n > 0 ? n : 0] = 0;
    if (!valitse_datakansio(getenv("QUINDO_DATA"), ohjelma, kansio, sizeof kansio, virhe, sizeof virhe)) {
        fprintf(stderr, "%s\n", virhe);
        return 0;
    }
    // Must come before chdir, because it reads the starting folder with getcwd.
    pida_aanitiedosto_paikallaan();
    if (chdir(kansio) != 0) {
        fprintf(stderr, "quindo: cannot change into the data folder %s\n", kansio);
        return 0;
    }
    return 1;
}
