// The program's icon for desktops: icon 1's artwork as PNG files in the sizes of the hicolor theme.
#include <stdio.h>

#include <vector>

#include "assetgen.h"
#include "png_kuva.h"
#include "resources.h"

static const int KOOT[] = {32, 48, 64, 128, 256};

// At 32 the file is icon 1 itself, so the desktop shows what the window shows.
static int tee_kuvake(const char *kansio, const char *nimi, int koko) {
    char koon_kansio[4096], apps[4096], tiedosto[4096], kansion_nimi[16], tiedoston_nimi[256];
    snprintf(kansion_nimi, sizeof kansion_nimi, "%dx%d", koko, koko);
    if (snprintf(tiedoston_nimi, sizeof tiedoston_nimi, "%s.png", nimi) >= (int)sizeof tiedoston_nimi ||
        !yhdista_polku(koon_kansio, sizeof koon_kansio, kansio, kansion_nimi) ||
        !yhdista_polku(apps, sizeof apps, koon_kansio, "apps") ||
        !yhdista_polku(tiedosto, sizeof tiedosto, apps, tiedoston_nimi))
        return 0;
    if (!tee_kansio(koon_kansio) || !tee_kansio(apps)) return 0;
    const ICON_RESOURCE *ikkunan = find_icon_resource(IDI_QUINDO);
    std::vector<unsigned char> pikselit((size_t)koko * koko * 4);
    if (koko == ikkunan->width)
        pikselit.assign(ikkunan->rgba, ikkunan->rgba + pikselit.size());
    else
        draw_icon_artwork(koko, pikselit.data());
    const PNG_KUVA kuva = {koko, koko, pikselit.data(), 0, 1};
    if (!kirjoita_png(tiedosto, &kuva)) {
        fprintf(stderr, "assetgen: cannot write %s\n", tiedosto);
        return 0;
    }
    return 1;
}

int tee_kuvakkeet(const char *kansio, const char *nimi) {
    if (!tee_kansio(kansio)) return 0;
    for (int koko : KOOT)
        if (!tee_kuvake(kansio, nimi, koko)) return 0;
    return 1;
}
