// Fuzz target: the network game's message decoder on any bytes; what it accepts must encode back to the
// same bytes.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "verkko/viesti.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    VIESTI v;
    if (!pura_viesti(data, size, &v)) return 0;
    uint8_t uudelleen[TIETUE_ENINTAAN + 64];
    size_t n = koodaa_viesti(&v, uudelleen, sizeof uudelleen);
    if (n != size || memcmp(uudelleen, data, size) != 0) abort();
    return 0;
}
