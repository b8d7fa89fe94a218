// What the model and texture loader tests share: the one "ERROR" box of a refused file, and the count
// of open files that shows whether a loader closed what it opened.
#ifndef QUINDO_LATAUSVIRHE_H
#define QUINDO_LATAUSVIRHE_H

#include <dirent.h>
#include <gtest/gtest.h>

#include <string>

#include "win32_testing.h"

// Call through ASSERT_NO_FATAL_FAILURE.
static inline void odota_latausvirhe(const std::string &teksti) {
    ASSERT_EQ(w32_box_count(), 1);
    EXPECT_EQ(std::string(w32_box(0)->text), teksti);
    EXPECT_STREQ(w32_box(0)->caption, "ERROR");
    EXPECT_EQ(w32_box(0)->flags, (UINT)(MB_OK | MB_ICONINFORMATION));
}

static inline int avoimia_tiedostoja(void) {
    DIR *d = opendir("/proc/self/fd");
    int n = 0;
    while (readdir(d)) n++;
    closedir(d);
    return n;
}

#endif
