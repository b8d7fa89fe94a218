// Shared set-up of the generator tests: every asset written once per suite into a scratch folder.
#ifndef QUINDO_ASSETGEN_TESTI_H
#define QUINDO_ASSETGEN_TESTI_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>

#include "assetgen.h"

class AineistoTesti : public ::testing::Test {
protected:
    static inline std::filesystem::path kansio;

    static void SetUpTestSuite() {
        char malli[] = "/tmp/quindo-assetgen-XXXXXX";
        ASSERT_NE(mkdtemp(malli), nullptr);
        kansio = malli;
        ASSERT_EQ(tee_aineistot(malli), 1);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(kansio); }

    // A generated file, opened for reading; a missing one fails the test.
    static FILE *avaa(const char *alikansio, const char *nimi) {
        FILE *f = fopen((kansio / alikansio / nimi).c_str(), "rb");
        EXPECT_NE(f, nullptr) << nimi;
        return f;
    }
};

#endif
