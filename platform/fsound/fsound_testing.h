// Test hooks of the sound layer: what was played, what is sounding now, and a clean shutdown between tests.
// The game itself never includes this.
#ifndef QUINDO_FSOUND_TESTING_H
#define QUINDO_FSOUND_TESTING_H

#include "fsound.h"

// The log of FSOUND_PlaySound calls since the last clear, oldest first, also those that played nothing.
// It keeps the first FSOUND_TEST_LOG_SIZE calls; later ones are counted but not kept.
#define FSOUND_TEST_LOG_SIZE 4096
int fsound_test_play_count(void);
// The sample handed to call i (NULL for a NULL sample or i out of range), and what the call returned.
FSOUND_SAMPLE *fsound_test_play(int i);
int fsound_test_play_channel(int i);
void fsound_test_clear(void);

// How many channels are sounding right now; 0 while the device is closed.
int fsound_test_playing(void);

// What process exit does: stops every channel, frees every sample still loaded, closes the device and SDL,
// and forgets the requested output. The next FSOUND_Init starts afresh and reads SDL_AUDIODRIVER again.
void fsound_test_shutdown(void);

// While on, SDL's audio refuses to start on every driver, the silent one too: a sound library that cannot
// start at all, so FSOUND_Init fails.
void fsound_test_refuse_start(int refuse);

#endif
