// What the install tests share: scratch folders, commands and their output, the installed program on
// a private Xvfb ending from its menu, and its window icon.
#ifndef QUINDO_ASENNETTU_H
#define QUINDO_ASENNETTU_H

#include <X11/Xatom.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "imagemagick.h"
#include "quindo_ohjelma.h"

namespace fs = std::filesystem;

static inline std::string ymparisto(const char *nimi) {
    const char *arvo = getenv(nimi);
    return arvo ? arvo : "";
}

static inline std::string tilapainen_kansio(void) {
    char malli[] = "/tmp/quindo-asennus-XXXXXX";
    return mkdtemp(malli) ? malli : "";
}

// A command's exit status, with its standard output and error (together) in `tuloste`.
static inline int aja(const std::string &komento, std::string *tuloste) {
    std::string tiedosto = fs::temp_directory_path() / ("quindo-tuloste-" + std::to_string(getpid()));
    int tila = aja_komento(("(" + komento + ") >'" + tiedosto + "' 2>&1").c_str());
    tuloste->clear();
    FILE *f = fopen(tiedosto.c_str(), "r");
    for (int c; f && (c = fgetc(f)) != EOF;) *tuloste += (char)c;
    if (f) fclose(f);
    fs::remove(tiedosto);
    return tila;
}

static inline std::string sisalto(const fs::path &p) {
    std::string s;
    FILE *f = fopen(p.c_str(), "rb");
    for (int c; f && (c = fgetc(f)) != EOF;) s += (char)c;
    if (f) fclose(f);
    return s;
}

// The installed program started from the root folder, as a desktop starts it, wherever it lies.
class AsennettuPeli : public QuindoOhjelma {
protected:
    void SetUp() override {}  // each test starts the program where it lies, with kaynnista
    void kaynnista(const fs::path &polku) {
        ohjelman_polku = polku.string();
        aloituskansio = "/";
        QuindoOhjelma::SetUp();
    }

    // The icon the window shows its window manager (_NET_WM_ICON: width, height, then ARGB pixels).
    std::vector<unsigned long> ikkunan_kuvake(void) {
        std::vector<unsigned long> kuvake;
        Atom tyyppi;
        int muoto;
        unsigned long maara, jaljella;
        unsigned char *data = NULL;
        Atom nimi = XInternAtom(nayttoyhteys, "_NET_WM_ICON", False);
        if (XGetWindowProperty(nayttoyhteys, ikkunan_id, nimi, 0, 1 << 20, False, XA_CARDINAL, &tyyppi,
                               &muoto, &maara, &jaljella, &data) == Success &&
            data) {
            // Format 32 comes as signed longs: the pixels with alpha's top bit set would widen.
            const long *arvot = (const long *)data;
            for (unsigned long i = 0; i < maara; i++)
                kuvake.push_back((unsigned long)arvot[i] & 0xFFFFFFFFul);
        }
        if (data) XFree(data);
        return kuvake;
    }

    // The window shows the installed 32 by 32 icon, and "Game > Exit" ends the program with 0.
    void nayttaa_kuvakkeen_ja_loppuu_valikosta(const fs::path &kuvake) {
        int l, k;
        std::vector<unsigned char> png;
        ASSERT_TRUE(lue_imagemagickilla(kuvake.string(), &l, &k, &png)) << kuvake;
        std::vector<unsigned long> odotettu = {(unsigned long)l, (unsigned long)k};
        for (size_t i = 0; i < png.size(); i += 4)
            odotettu.push_back((unsigned long)png[i + 3] << 24 | png[i] << 16 | png[i + 1] << 8 | png[i + 2]);
        std::vector<unsigned long> ikkunan = ikkunan_kuvake();
        ASSERT_GE(ikkunan.size(), odotettu.size()) << "the window has no icon";
        ikkunan.resize(odotettu.size());
        EXPECT_TRUE(ikkunan == odotettu) << "the window's icon is not the installed 32x32 icon";
        peli_valikko(PELI_EXIT);
        EXPECT_EQ(odota_loppua(), 0) << ohjelman_tuloste();
    }
};

#endif
