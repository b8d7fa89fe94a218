// ImageMagick for tests: image files made, and read back, by a program that is not ours.
#ifndef QUINDO_TEST_IMAGEMAGICK_H
#define QUINDO_TEST_IMAGEMAGICK_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>

#include <string>
#include <vector>

// The real ImageMagick binary, past any wrapper put in front of `convert`.
static inline std::string convert_ohjelma(void) {
    for (const char *nimi : {"convert-im6.q16", "convert-im7.q16", "convert"}) {
        std::string komento = std::string("command -v ") + nimi + " >/dev/null 2>&1";
        if (system(komento.c_str()) == 0) return nimi;
    }
    return "";
}

// Reads an image file as 8-bit RGBA, rows top-down, through ImageMagick's own readers (for PNG, libpng
// and zlib, which check every checksum). Returns 0 when ImageMagick refuses the file.
static inline int lue_imagemagickilla(const std::string &polku, int *leveys, int *korkeus,
                                      std::vector<unsigned char> *rgba) {
    std::string komento = convert_ohjelma() + " '" + polku + "' -depth 8 -alpha on pam:- 2>/dev/null";
    FILE *p = popen(komento.c_str(), "r");
    if (!p) return 0;
    char rivi[128];
    *leveys = *korkeus = 0;
    while (fgets(rivi, sizeof rivi, p) && strcmp(rivi, "ENDHDR\n") != 0) {
        sscanf(rivi, "WIDTH %d", leveys);
        sscanf(rivi, "HEIGHT %d", korkeus);
    }
    rgba->assign((size_t)*leveys * *korkeus * 4, 0);
    size_t luettu = fread(rgba->data(), 1, rgba->size(), p);
    int tila = pclose(p);
    return WIFEXITED(tila) && WEXITSTATUS(tila) == 0 && *leveys > 0 && luettu == rgba->size();
}

#endif
