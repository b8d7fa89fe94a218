// The WAV writer: a plain RIFF header and little-endian samples, whatever the byte order of the machine.
#include "pcm_wav.h"

#include <stdio.h>

// Writes mono 16-bit samples front to back: the sizes come from the sample count before any
// output, so the header needs no patching afterwards.
void kirjoita32(FILE *f, uint32_t v) {
    unsigned char b[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16),
                          (unsigned char)(v >> 24)};
    fwrite(b, 1, 4, f);
}

void kirjoita16(FILE *f, uint16_t v) {
    unsigned char b[2] = {(unsigned char)v, (unsigned char)(v >> 8)};
    fwrite(b, 1, 2, f);
}

int kirjoita_pcm_wav(const char *polku, const int16_t *naytteet, size_t maara, uint32_t taajuus) {
    FILE *f = fopen(polku, "wb");
    if (!f) return 0;
    uint32_t tavuja = (uint32_t)maara * 2;
    fwrite("RIFF", 1, 4, f);
    // Counts what follows this field: the 44-byte header less its first 8, plus the samples, so
    // 100 samples give 236.
    kirjoita32(f, 36 + tavuja);
    fwrite("WAVEfmt ", 1, 8, f);
    kirjoita32(f, 16);
    kirjoita16(f, 1);  // PCM
    kirjoita16(f, 1);  // mono
    kirjoita32(f, taajuus);
    kirjoita32(f, taajuus * 2);
    kirjoita16(f, 2);
    kirjoita16(f, 16);
    fwrite("data", 1, 4, f);
    kirjoita32(f, tavuja);
    // The cast keeps the bit pattern: -2 becomes 0xFFFE, stored as FE FF.
    for (size_t i = 0; i < maara; i++) kirjoita16(f, (uint16_t)naytteet[i]);
    return fclose(f) == 0;
}
