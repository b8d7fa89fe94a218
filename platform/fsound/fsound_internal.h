// What the sound layer's files share among themselves: the sample record and the device state.
#ifndef QUINDO_FSOUND_INTERNAL_H
#define QUINDO_FSOUND_INTERNAL_H

#include <SDL2/SDL_mixer.h>

#include "fsound.h"

// Every loaded sample stays on one list until it is freed, so that a handle can be checked before use
// and whatever the game still holds at exit is released with the device.
struct FSOUND_SAMPLE {
    Mix_Chunk *chunk;
    FSOUND_SAMPLE *next;
};

// 1 from a successful FSOUND_Init until the device is closed again.
int fsound_device_is_open(void);

// 1 when sample is a handle that was loaded and not yet freed.
int fsound_sample_live(const FSOUND_SAMPLE *sample);
void fsound_free_all_samples(void);

#endif
