// What the waveOut sound backend's files share: the sample record, the mixer and the lock over both.
#ifndef QUINDO_WINMM_INTERNAL_H
#define QUINDO_WINMM_INTERNAL_H

#include "fsound.h"
#include "win32.h"

#include <mmsystem.h>  // left out of the lean windows.h

// A sample is kept as 16-bit stereo frames at the mixing rate, so mixing only adds. Every loaded sample
// stays on one list until it is freed, so that a handle can be checked before use.
struct FSOUND_SAMPLE {
    short *frames;  // interleaved left and right
    long count;     // frames
    FSOUND_SAMPLE *next;
};

// The mixer thread and the game's thread meet only under this lock: channels and the sample list.
extern CRITICAL_SECTION winmm_lock;

// The mixing rate, and 1 from a successful FSOUND_Init until the device is closed again.
int winmm_rate(void);
int winmm_device_is_open(void);

// The channels: made by FSOUND_Init, dropped at close. Called with the lock held.
int winmm_open_channels(int count);
void winmm_close_channels(void);
void winmm_stop_sample(const FSOUND_SAMPLE *sample);
// Adds what the channels play next into `frames` stereo frames of silence, and moves them on.
void winmm_mix(short *out, int frames);

int winmm_sample_live(const FSOUND_SAMPLE *sample);
void winmm_free_all_samples(void);

#endif
