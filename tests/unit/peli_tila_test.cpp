// The game's globals as the program finds them before start-up and the first game touch them.
#include <gtest/gtest.h>
#include <string.h>

#include "peli/peli.h"

namespace {

// One global by name, address and size.
struct Muisti {
    const char *nimi;
    const void *alku;
    size_t koko;
};
#define MUISTI(globaali) \
    { #globaali, &(globaali), sizeof(globaali) }

int nollaa(const Muisti &m) {
    const unsigned char *tavu = (const unsigned char *)m.alku;
    for (size_t i = 0; i < m.koko; i++) {
        if (tavu[i] != 0) return 0;
    }
    return 1;
}

// Nothing has happened yet: no pucks, no turn, no camera, no pockets, no mouse, no models and no sounds.
TEST(PeliTila, EverythingStartsEmptyButThePlayersTheDistanceAndTheLight) {
    const Muisti tyhjat[] = {
        MUISTI(kiekko),       MUISTI(kiekkoja),     MUISTI(vuoro),       MUISTI(vuoronvaihe),
        MUISTI(lyontikulma),  MUISTI(voima),        MUISTI(keppix),      MUISTI(keppiy),
        MUISTI(kam),          MUISTI(pussit),       MUISTI(pussissa),    MUISTI(pussi),
        MUISTI(nappipussiin), MUISTI(latkapussiin), MUISTI(jatettava),   MUISTI(jattokulma),
        MUISTI(voittaja),     MUISTI(hiirentila),   MUISTI(hiirennappi), MUISTI(mpos),
        MUISTI(done),         MUISTI(kiekkomalli),  MUISTI(lauta),       MUISTI(keppi),
        MUISTI(aani1),        MUISTI(aani2),        MUISTI(aani3),       MUISTI(aani4),
        MUISTI(aani5),
    };
    for (const Muisti &m : tyhjat) EXPECT_TRUE(nollaa(m)) << m.nimi;
    EXPECT_EQ(vuoronvaihe, LYO);
    EXPECT_EQ(pelaajia, 3);
    EXPECT_EQ(etaisyys, 50.0f);
    const GLfloat valkoinen[4] = {1, 1, 1, 1};
    const GLfloat yla[4] = {50, -50, 100, 1};
    EXPECT_EQ(memcmp(LightAmbient, valkoinen, sizeof valkoinen), 0);
    EXPECT_EQ(memcmp(LightDiffuse, valkoinen, sizeof valkoinen), 0);
    EXPECT_EQ(memcmp(LightPosition, yla, sizeof yla), 0);
}

}  // namespace
