// Test helper: TGA files byte by byte, with a pixel pattern a test can predict.
#ifndef QUINDO_TEST_LATAATEK_TGA_H
#define QUINDO_TEST_LATAATEK_TGA_H

#include <stdio.h>

#include <string>

typedef struct TGAKUVAUS {
    int leveys = 64, korkeus = 64, syvyys = 32;
    int tyyppi = 2, varikartta = 0;
    std::string tunniste;     // the image ID field
    long pikselitavuja = -1;  // pixel bytes written, when not all of them
    std::string perassa;      // bytes after the pixel data
} TGAKUVAUS;

// Byte c of the file's pixel (x, y), row y counted in file order.
static inline unsigned char tga_tavu(int x, int y, int c) {
    return (unsigned char)(x * 3 + y * 17 + c * 71 + (x * y) / 5);
}

static inline std::string tga_tiedosto(const TGAKUVAUS *k) {
    std::string t(18, '\0');
    t[0] = (char)k->tunniste.size();
    t[1] = (char)k->varikartta;
    t[2] = (char)k->tyyppi;
    t[12] = (char)(k->leveys & 255);
    t[13] = (char)(k->leveys >> 8);
    t[14] = (char)(k->korkeus & 255);
    t[15] = (char)(k->korkeus >> 8);
    t[16] = (char)k->syvyys;
    t[17] = (char)(k->syvyys == 32 ? 8 : 0);
    t += k->tunniste;
    int tavuja = k->syvyys / 8 > 0 ? k->syvyys / 8 : 1;
    std::string pikselit;
    for (int y = 0; y < k->korkeus; y++) {
        for (int x = 0; x < k->leveys; x++) {
            for (int c = 0; c < tavuja; c++) pikselit += (char)tga_tavu(x, y, c);
        }
    }
    if (k->pikselitavuja >= 0) pikselit.resize((size_t)k->pikselitavuja);
    return t + pikselit + k->perassa;
}

static inline int kirjoita_tga(const std::string &polku, const std::string &sisalto) {
    FILE *f = fopen(polku.c_str(), "wb");
    if (!f) return 0;
    size_t n = fwrite(sisalto.data(), 1, sisalto.size(), f);
    return (fclose(f) == 0) && n == sisalto.size();
}

#endif
