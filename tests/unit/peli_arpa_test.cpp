// The game's random numbers: for any seed, the very sequence of glibc's rand() after srand, which the
// games played so far drew; the live record starts as rand() does before any srand.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "peli/tila.h"

namespace {

// Seeds of every kind: 0 (seeds as 1), small, the tests' own, and those with the top bit set, which
// glibc takes as negative numbers.
const unsigned int siemenet[] = {0u,         1u,          2u,          77u,         20240u,
                                 123456789u, 2147483647u, 2147483648u, 3000000000u, 4294967295u};

class ArpaTest : public ::testing::TestWithParam<unsigned int> {};

TEST_P(ArpaTest, DrawsWhatGlibcRandDrawsAfterSrand) {
    ARPA a;
    kylva_arpa(&a, GetParam());
    srand(GetParam());
    for (int n = 0; n < 2000; n++) ASSERT_EQ(arvo_luku(&a), rand()) << "draw " << n;
}

INSTANTIATE_TEST_SUITE_P(Siemenet, ArpaTest, ::testing::ValuesIn(siemenet));

TEST(Arpa, TheLiveRecordStartsAsAnUnseededRand) {
    ARPA a = peli.arpa;
    ARPA yksi;
    kylva_arpa(&yksi, 1);
    for (int n = 0; n < 100; n++) ASSERT_EQ(arvo_luku(&a), arvo_luku(&yksi)) << "draw " << n;
}

// A copy draws on its own: the original's numbers go on as if the copy had drawn none.
TEST(Arpa, ACopyDrawsWithoutMovingTheOriginal) {
    ARPA a;
    kylva_arpa(&a, 5);
    ARPA kopio = a;
    int ensimmainen = arvo_luku(&kopio);
    for (int n = 0; n < 10; n++) arvo_luku(&kopio);
    EXPECT_EQ(arvo_luku(&a), ensimmainen);
}

}  // namespace
