// The mixer: free channels, each playing one sample from its start, summed and clipped to 16 bits.
#include <stdlib.h>

#include "fsound_backend.h"
#include "winmm_internal.h"

typedef struct {
    const FSOUND_SAMPLE *sample;  // NULL while the channel is free
    long position;                // the next frame to play
} CHANNEL;

static CHANNEL *channels = NULL;
static int channel_count = 0;

int winmm_open_channels(int count) {
    channels = (CHANNEL *)calloc((size_t)count, sizeof *channels);
    channel_count = channels ? count : 0;
    return channels != NULL;
}

void winmm_close_channels(void) {
    free(channels);
    channels = NULL;
    channel_count = 0;
}

void winmm_stop_sample(const FSOUND_SAMPLE *sample) {
    for (int i = 0; i < channel_count; i++)
        if (channels[i].sample == sample) channels[i].sample = NULL;
}

static int start_on_free_channel(const FSOUND_SAMPLE *sample) {
    for (int i = 0; i < channel_count; i++) {
        if (!channels[i].sample) {
            channels[i].sample = sample;
            channels[i].position = 0;
            return i;
        }
    }
    return -1;
}

// Only live handles reach the mixer, so a sample freed earlier plays nothing instead of freed memory.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE *sample) {
    if (channel != FSOUND_FREE || !winmm_device_is_open()) return -1;
    EnterCriticalSection(&winmm_lock);
    int played = winmm_sample_live(sample) ? start_on_free_channel(sample) : -1;
    LeaveCriticalSection(&winmm_lock);
    return played;
}

static volatile LONG master_volume = FSOUND_MAX_VOLUME;

void FSOUND_SetSFXMasterVolume(int volume) {
    InterlockedExchange(&master_volume, fsound_clamp_volume(volume));
}

static short clipped(long value) {
    if (value > 32767) return 32767;
    if (value < -32768) return -32768;
    return (short)value;
}

void winmm_mix(short *out, int frames) {
    long volume = master_volume;
    for (int f = 0; f < frames; f++) {
        long left = 0, right = 0;
        for (int i = 0; i < channel_count; i++) {
            CHANNEL *c = &channels[i];
            if (!c->sample) continue;
            const short *frame = &c->sample->frames[2 * c->position];
            left += frame[0];
            right += frame[1];
            if (++c->position >= c->sample->count) c->sample = NULL;
        }
        out[2 * f] = clipped(left * volume / FSOUND_MAX_VOLUME);
        out[2 * f + 1] = clipped(right * volume / FSOUND_MAX_VOLUME);
    }
}
