// The game's globals as the program finds them before start-up and the first game touch them.
#include <gtest/gtest.h>
#include <string.h>

#include "peli/peli.h"

namespace {

int nollaa(const void *alku, size_t koko)
{
    const unsigned char *tavu = (const unsigned char *)alku;
    for (size_t i = 0; i < koko; i++) {
        if (tavu[i] != 0)
            return 0;
    }
    return 1;
}

TEST(PeliTila, ValuesAtLoad)
{
    EXPECT_TRUE(nollaa(kiekko, sizeof kiekko));
    EXPECT_EQ(kiekkoja, 0);
    EXPECT_EQ(pelaajia, 3);
    EXPECT_EQ(vuoro, 0);
    EXPECT_EQ(vuoronvaihe, LYO);
    EXPECT_EQ(lyontikulma, 0.0f);
    EXPECT_EQ(voima, 0.0f);
    EXPECT_EQ(keppix, 0.0f);
    EXPECT_EQ(keppiy, 0.0f);
    EXPECT_EQ(etaisyys, 50.0f);
    EXPECT_TRUE(nollaa(&kam, sizeof kam));
    EXPECT_TRUE(nollaa(pussit, sizeof pussit));
    EXPECT_TRUE(nollaa(pussissa, sizeof pussissa));
    EXPECT_TRUE(nollaa(pussi, sizeof pussi));
    EXPECT_EQ(nappipussiin, 0);
    EXPECT_EQ(latkapussiin, 0);
    EXPECT_EQ(jatettava, 0);
    EXPECT_EQ(jattokulma, 0.0f);
    EXPECT_EQ(voittaja, 0);
    EXPECT_EQ(hiirentila, 0);
    EXPECT_TRUE(nollaa(hiirennappi, sizeof hiirennappi));
    EXPECT_TRUE(nollaa(&mpos, sizeof mpos));
    EXPECT_EQ(done, 0);
}

TEST(PeliTila, ResourcesAtLoad)
{
    EXPECT_TRUE(nollaa(kiekkomalli, sizeof kiekkomalli));
    EXPECT_TRUE(nollaa(&lauta, sizeof lauta));
    EXPECT_TRUE(nollaa(&keppi, sizeof keppi));
    const GLfloat valo[4] = {1, 1, 1, 1};
    const GLfloat paikka[4] = {50, -50, 100, 1};
    EXPECT_EQ(memcmp(LightAmbient, valo, sizeof valo), 0);
    EXPECT_EQ(memcmp(LightDiffuse, valo, sizeof valo), 0);
    EXPECT_EQ(memcmp(LightPosition, paikka, sizeof paikka), 0);
    EXPECT_EQ(aani1, nullptr);
    EXPECT_EQ(aani2, nullptr);
    EXPECT_EQ(aani3, nullptr);
    EXPECT_EQ(aani4, nullptr);
    EXPECT_EQ(aani5, nullptr);
}

}  // namespace
