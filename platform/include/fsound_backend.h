// What both sound backends share beyond the interface itself.
#ifndef QUINDO_FSOUND_BACKEND_H
#define QUINDO_FSOUND_BACKEND_H

#include "fsound.h"

// The output types FSOUND_SetOutput takes; every one but NOSOUND means the system's own device.
static inline int fsound_known_output(int type) {
    return type == FSOUND_OUTPUT_NOSOUND || type == FSOUND_OUTPUT_WINMM || type == FSOUND_OUTPUT_DSOUND;
}

#define FSOUND_MAX_VOLUME 255

static inline int fsound_clamp_volume(int volume) {
    return volume < 0 ? 0 : (volume > FSOUND_MAX_VOLUME ? FSOUND_MAX_VOLUME : volume);
}

#endif
