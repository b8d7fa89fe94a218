// The audio device behind FSOUND_SetOutput and FSOUND_Init: SDL's audio with SDL_mixer on top.
#include <SDL2/SDL.h>
#include <alsa/asoundlib.h>
#include <stdio.h>
#include <stdlib.h>

#include "fsound_backend.h"
#include "fsound_internal.h"
#include "fsound_testing.h"
#include "win32_text.h"

#define OUTPUT_SDL_CHOICE (-1)
// About 23 ms at 44100 Hz: short enough that a click sounds with the hit that made it.
#define MIXER_CHUNK_FRAMES 1024

static int requested_output = OUTPUT_SDL_CHOICE;
static int device_open = 0;
static int exit_hook_set = 0;
static int start_refused = 0;
static int master_volume = FSOUND_MAX_VOLUME;

void FSOUND_SetSFXMasterVolume(int volume) {
    master_volume = fsound_clamp_volume(volume);
    if (device_open) Mix_Volume(-1, master_volume * MIX_MAX_VOLUME / FSOUND_MAX_VOLUME);
}

int fsound_device_is_open(void) {
    return device_open;
}

signed char FSOUND_SetOutput(int outputtype) {
    if (device_open || !fsound_known_output(outputtype)) return 0;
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
    master_volume = FSOUND_MAX_VOLUME;
}

static int start_sdl_audio(int silent) {
    if (start_refused) {
        SDL_SetError("the sound library was made to fail");
        return 0;
    }
    // SDL would turn Ctrl+C and kill into events nobody reads; the window layer ends the program on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The silent driver whatever the environment asks for; SDL_Quit clears the hints.
    if (silent) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

static int open_mixer(int rate, int channels) {
    if (Mix_OpenAudio(rate, AUDIO_S16SYS, 2, MIXER_CHUNK_FRAMES) != 0) return 0;
    if (Mix_AllocateChannels(channels) == channels) return 1;
    Mix_CloseAudio();
    return 0;
}

// SDL's reason why the output did not open, kept past SDL_Quit.
static char reason[256];

// ALSA tells its own errors on standard error while SDL probes the devices; the game says it once itself.
static void alsa_quiet(const char *, int, const char *, int, const char *, ...) {}

static int open_output(int rate, int channels, int silent) {
    snd_lib_error_set_handler(alsa_quiet);
    int opened = start_sdl_audio(silent) && open_mixer(rate, channels);
    snd_lib_error_set_handler(NULL);
    if (opened) return 1;
    snprintf(reason, sizeof reason, "%s", SDL_GetError());
    SDL_Quit();
    return 0;
}

// A machine without a sound device still plays, silently, and says so once.
signed char FSOUND_Init(int mixrate, int maxchannels, unsigned int flags) {
    if (device_open) return 1;
    if (mixrate <= 0 || maxchannels <= 0) return 0;
    if (!exit_hook_set) {
        atexit(close_device);
        exit_hook_set = 1;
    }
    int silent = requested_output == FSOUND_OUTPUT_NOSOUND;
    if (!open_output(mixrate, maxchannels, silent)) {
        if (silent) {
            w32_report("the sound library cannot start: %s", reason);
            return 0;
        }
        w32_report(
            "no sound output could be opened (%s); playing without sound. SDL_AUDIODRIVER chooses "
            "the output: see the README",
            reason);
        if (!open_output(mixrate, maxchannels, 1)) {
            w32_report("the sound library cannot start: %s", reason);
            return 0;
        }
    }
    device_open = 1;
    FSOUND_SetSFXMasterVolume(master_volume);
    return 1;
}

int fsound_test_playing(void) {
    return device_open ? Mix_Playing(-1) : 0;
}

void fsound_test_shutdown(void) {
    close_device();
}

void fsound_test_refuse_start(int refuse) {
    start_refused = refuse != 0;
}
