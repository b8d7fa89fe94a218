// Fuzz target: any bytes as a TGA file, loaded with both filters under one texture id.
#include <stddef.h>
#include <stdint.h>

#include "fuzz_tiedosto.h"
#include "lataatek.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    valmistele_ymparisto();
    const char *polku = kirjoita_syote(data, size);
    if (!polku) return 0;
    loadTGA(polku, 1);
    loadTGA_NEAREST(polku, 2);
    return 0;
}
