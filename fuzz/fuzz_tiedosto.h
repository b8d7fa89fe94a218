// Fuzz helper: the input bytes as a file the loaders can open, and a GL context to load under.
#ifndef QUINDO_FUZZ_TIEDOSTO_H
#define QUINDO_FUZZ_TIEDOSTO_H

#include <stddef.h>
#include <stdint.h>

// Puts the input in this process's own file in memory and returns a path that opens it (NULL on failure).
const char *kirjoita_syote(const uint8_t *data, size_t size);

// Makes an off-screen GL context current once per process; boxes are recorded, never shown.
void valmistele_ymparisto(void);

#endif
