// Playing samples, and the log of every play that the tests read back.
#include "fsound_internal.h"
#include "fsound_testing.h"

#include <limits.h>

typedef struct {
    FSOUND_SAMPLE *sample;
    int channel;
} PLAY;

static PLAY play_log[FSOUND_TEST_LOG_SIZE];
static int play_count = 0;

static void log_play(FSOUND_SAMPLE *sample, int channel) {
    if (play_count < FSOUND_TEST_LOG_SIZE) {
        play_log[play_count].sample = sample;
        play_log[play_count].channel = channel;
    }
    if (play_count < INT_MAX) play_count++;  // a long game must not overflow the count
}

// Only live handles reach the mixer, so a sample freed earlier plays nothing instead of freed memory.
static int start_playing(int channel, FSOUND_SAMPLE *sample) {
    if (channel != FSOUND_FREE || !fsound_device_is_open() || !fsound_sample_live(sample)) return -1;
    return Mix_PlayChannel(-1, sample->chunk, 0);
}

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE *sample) {
    int played = start_playing(channel, sample);
    log_play(sample, played);
    return played;
}

static int logged(int i) {
    return i >= 0 && i < play_count && i < FSOUND_TEST_LOG_SIZE;
}

int fsound_test_play_count(void) {
    return play_count;
}

FSOUND_SAMPLE *fsound_test_play(int i) {
    return logged(i) ? play_log[i].sample : NULL;
}

int fsound_test_play_channel(int i) {
    return logged(i) ? play_log[i].channel : -1;
}

void fsound_test_clear(void) {
    play_count = 0;
}
