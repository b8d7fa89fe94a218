// 16-bit mono PCM WAV files, written by the generator and by the tests that need a sound file.
#ifndef QUINDO_PCM_WAV_H
#define QUINDO_PCM_WAV_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

// The 44-byte RIFF header, then the samples, all little-endian. Returns 1 when the file was written
// and closed.
int kirjoita_pcm_wav(const char *polku, const int16_t *naytteet, size_t maara, uint32_t taajuus);

// Little-endian fields, whatever the byte order of the machine; the icon file is written with them too.
void kirjoita32(FILE *f, uint32_t v);
void kirjoita16(FILE *f, uint16_t v);

#endif
