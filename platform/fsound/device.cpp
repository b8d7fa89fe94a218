// The audio device behind FSOUND_SetOutput and FSOUND_Init: SDL's audio with SDL_mixer on top.
#include <SDL2/SDL.h>
#include <stdlib.h>

#include "fsound_internal.h"
#include "fsound_testing.h"

#define OUTPUT_SDL_CHOICE (-1)
// About 23 ms at 44100 Hz: short enough that a click sounds with the hit that made it.
#define MIXER_CHUNK_FRAMES 1024

static int requested_output = OUTPUT_SDL_CHOICE;
static int device_open = 0;
static int exit_hook_set = 0;

int fsound_device_is_open(void) { return device_open; }

static int known_output(int type) {
    return type == FSOUND_OUTPUT_NOSOUND || type == FSOUND_OUTPUT_WINMM || type == FSOUND_OUTPUT_DSOUND;
}

signed char FSOUND_SetOutput(int outputtype) {
    if (device_open || !known_output(outputtype)) return 0;
    requested_output = outputtype;
    return 1;
}

static void close_device(void) {
    if (device_open) {
        Mix_HaltChannel(-1);
        fsound_free_all_samples();
        Mix_CloseAudio();
        SDL_Quit();
        device_open = 0;
    }
    requested_output = OUTPUT_SDL_CHOICE;
}

static int start_sdl_audio(void) {
    // No sound means SDL's silent driver, whatever the environment asks for; SDL_Quit clears the hint.
    if (requested_output == FSOUND_OUTPUT_NOSOUND)
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

static int open_mixer(int rate, int channels) {
    if (Mix_OpenAudio(rate, AUDIO_S16SYS, 2, MIXER_CHUNK_FRAMES) != 0) return 0;
    if (Mix_AllocateChannels(channels) == channels) return 1;
    Mix_CloseAudio();
    return 0;
}

signed char FSOUND_Init(int mixrate, int maxchannels, unsigned int flags) {
    if (device_open) return 1;
    if (mixrate <= 0 || maxchannels <= 0) return 0;
    if (!exit_hook_set) {
        atexit(close_device);
        exit_hook_set = 1;
    }
    if (!start_sdl_audio() || !open_mixer(mixrate, maxchannels)) {
        SDL_Quit();
        return 0;
    }
    device_open = 1;
    return 1;
}

int fsound_test_playing(void) { return device_open ? Mix_Playing(-1) : 0; }

void fsound_test_shutdown(void) { close_device(); }
