// The checks of the small Windows test programs: a failed one is printed with its line and counted.
#ifndef QUINDO_TARKISTUS_H
#define QUINDO_TARKISTUS_H

#include <stdio.h>

static int failures = 0;

static void check(int ok, const char *what, int line) {
    if (ok) return;
    printf("line %d: failed: %s\n", line, what);
    failures++;
}
#define CHECK(condition) check((condition) != 0, #condition, __LINE__)

#endif
