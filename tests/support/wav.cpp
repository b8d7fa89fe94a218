// Test WAV writer: RIFF header plus little-endian 16-bit samples.
#include "wav.h"

#include <math.h>
#include <stdint.h>
#include <stdio.h>

static void put32(FILE *f, uint32_t v) {
    unsigned char b[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16),
                          (unsigned char)(v >> 24)};
    fwrite(b, 1, 4, f);
}

static void put16(FILE *f, uint16_t v) {
    unsigned char b[2] = {(unsigned char)v, (unsigned char)(v >> 8)};
    fwrite(b, 1, 2, f);
}

int kirjoita_testi_wav(const char *path, double hz, double amplitude, int frames) {
    FILE *f = fopen(path, "wb");
    if (!f) return 0;
    const uint32_t rate = 44100, data = (uint32_t)frames * 2;
    fwrite("RIFF", 1, 4, f);
    put32(f, 36 + data);
    fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);
    put16(f, 1);
    put32(f, rate);
    put32(f, rate * 2);
    put16(f, 2);
    put16(f, 16);
    fwrite("data", 1, 4, f);
    put32(f, data);
    for (int i = 0; i < frames; i++) {
        double s = amplitude * sin(2.0 * M_PI * hz * i / rate);
        put16(f, (uint16_t)(int16_t)lrint(s * 32767.0));
    }
    return fclose(f) == 0;
}
