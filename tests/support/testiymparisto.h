// Where the tests without a display start: the Win32 layer reset and headless, and the run folder.
#ifndef QUINDO_TESTIYMPARISTO_H
#define QUINDO_TESTIYMPARISTO_H

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "win32_testing.h"

// Boxes are recorded rather than shown, so a test can read what a loader or the game said.
static inline void aloita_ilman_nayttoa(void) {
    w32_reset();
    w32_set_headless(1);
    w32_record_boxes(1);
}

// The program and its generated assets live here; the game opens its files relative to it.
// Call through ASSERT_NO_FATAL_FAILURE.
static inline void siirry_ajokansioon(void) {
    const char *ajo = getenv("QUINDO_RUN_DIR");
    ASSERT_NE(ajo, nullptr);
    ASSERT_EQ(chdir(ajo), 0);
}

#endif
