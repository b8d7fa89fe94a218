// Samples: WAV files read into mixer chunks, kept on the list of live samples until freed.
#include <limits.h>
#include <stdlib.h>

#include "fsound_internal.h"
#include "win32_text.h"

static FSOUND_SAMPLE *live_samples = NULL;

int fsound_sample_live(const FSOUND_SAMPLE *sample) {
    for (const FSOUND_SAMPLE *s = live_samples; s; s = s->next)
        if (s == sample) return 1;
    return 0;
}

static void unlink_sample(FSOUND_SAMPLE *sample) {
    FSOUND_SAMPLE **link = &live_samples;
    while (*link != sample) link = &(*link)->next;
    *link = sample->next;
}

// Mix_FreeChunk first halts every channel still playing the chunk.
static void release_sample(FSOUND_SAMPLE *sample) {
    Mix_FreeChunk(sample->chunk);
    free(sample);
}

// Every sample takes a slot of its own and plays as a plain stereo-mixed sound, so the slot index, the mode
// and the length (which matters only for samples in memory) change nothing for a file.
FSOUND_SAMPLE *FSOUND_Sample_Load(int index, const char *name, unsigned int mode, int length) {
    char path[PATH_MAX];
    if (!fsound_device_is_open() || !name || !posix_path(name, path, sizeof path)) return NULL;
    // Opened here, so that a file that cannot be a sound is refused with its reason before SDL_mixer reads.
    FILE *f = open_game_file(name, "rb");
    if (!f) return NULL;
    SDL_RWops *file = SDL_RWFromFP(f, SDL_TRUE);
    if (!file) fclose(f);
    Mix_Chunk *chunk = file ? Mix_LoadWAV_RW(file, 1) : NULL;
    if (!chunk) {
        w32_report("cannot load sound %s: %s", path, Mix_GetError());
        return NULL;
    }
    FSOUND_SAMPLE *sample = (FSOUND_SAMPLE *)malloc(sizeof *sample);
    if (!sample) {
        Mix_FreeChunk(chunk);
        return NULL;
    }
    sample->chunk = chunk;
    sample->next = live_samples;
    live_samples = sample;
    return sample;
}

// A handle that is not live (NULL, already freed) is left alone.
void FSOUND_Sample_Free(FSOUND_SAMPLE *sample) {
    if (!fsound_sample_live(sample)) return;
    unlink_sample(sample);
    release_sample(sample);
}

void fsound_free_all_samples(void) {
    while (live_samples) {
        FSOUND_SAMPLE *sample = live_samples;
        live_samples = sample->next;
        release_sample(sample);
    }
}
