// Writes small 16-bit PCM WAV files for sound tests.
#ifndef QUINDO_TEST_WAV_H
#define QUINDO_TEST_WAV_H

// A sine tone of `frames` frames at `hz`, amplitude 0..1, mono at 44100 Hz. Returns 1 on success.
int kirjoita_testi_wav(const char *path, double hz, double amplitude, int frames);

#endif
