// Test WAV files: a sine tone through the generator's WAV writer.
#include "wav.h"

#include <math.h>
#include <stdint.h>

#include <vector>

#include "pcm_wav.h"

int kirjoita_testi_wav(const char *path, double hz, double amplitude, int frames) {
    const uint32_t rate = 44100;
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; i++) {
        double s = amplitude * sin(2.0 * M_PI * hz * i / rate);
        samples.push_back((int16_t)lrint(s * 32767.0));
    }
    return kirjoita_pcm_wav(path, samples.data(), samples.size(), rate);
}
