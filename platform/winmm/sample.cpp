// Samples: PCM WAV files (8 or 16 bits, mono or stereo) turned into 16-bit stereo at the mixing rate, kept
// on the list of live samples until freed.
#include <stdlib.h>
#include <string.h>

#include "win32_text.h"
#include "winmm_internal.h"

#define MAX_WAV_BYTES (64L * 1024 * 1024)

typedef struct {
    const unsigned char *data;
    long bytes;
    int channels, bits, rate;
} PCM;

static FSOUND_SAMPLE *live_samples = NULL;

int winmm_sample_live(const FSOUND_SAMPLE *sample) {
    for (const FSOUND_SAMPLE *s = live_samples; s; s = s->next)
        if (s == sample) return 1;
    return 0;
}

static unsigned long little_endian(const unsigned char *p, int bytes) {
    unsigned long v = 0;
    for (int i = bytes - 1; i >= 0; i--) v = (v << 8) | p[i];
    return v;
}

static unsigned char *read_file(const char *name, long *size) {
    FILE *f = open_game_file(name, "rb");
    if (!f) return NULL;
    unsigned char *bytes = NULL;
    if (fseek(f, 0, SEEK_END) == 0 && (*size = ftell(f)) > 0 && *size <= MAX_WAV_BYTES &&
        fseek(f, 0, SEEK_SET) == 0) {
        bytes = (unsigned char *)malloc((size_t)*size);
        if (bytes && fread(bytes, 1, (size_t)*size, f) != (size_t)*size) {
            free(bytes);
            bytes = NULL;
        }
    }
    fclose(f);
    return bytes;
}

static int read_format(const unsigned char *chunk, unsigned long size, PCM *pcm) {
    if (size < 16 || little_endian(chunk, 2) != WAVE_FORMAT_PCM) return 0;
    pcm->channels = (int)little_endian(chunk + 2, 2);
    pcm->rate = (int)little_endian(chunk + 4, 4);
    pcm->bits = (int)little_endian(chunk + 14, 2);
    return (pcm->channels == 1 || pcm->channels == 2) && (pcm->bits == 8 || pcm->bits == 16) && pcm->rate > 0;
}

// Walks the RIFF chunks for "fmt " and "data"; every other chunk is skipped.
static int parse_wav(const unsigned char *file, long size, PCM *pcm) {
    if (size < 12 || memcmp(file, "RIFF", 4) != 0 || memcmp(file + 8, "WAVE", 4) != 0) return 0;
    int have_format = 0;
    pcm->data = NULL;
    for (long at = 12; at + 8 <= size;) {
        unsigned long chunk = little_endian(file + at + 4, 4);
        const unsigned char *body = file + at + 8;
        if (chunk > (unsigned long)(size - at - 8)) return 0;
        if (memcmp(file + at, "fmt ", 4) == 0) have_format = read_format(body, chunk, pcm);
        if (memcmp(file + at, "data", 4) == 0) {
            pcm->data = body;
            pcm->bytes = (long)chunk;
        }
        at += 8 + (long)chunk + (long)(chunk & 1);
    }
    return have_format && pcm->data;
}

static int pcm_value(const PCM *pcm, long frame, int channel) {
    int c = pcm->channels == 2 ? channel : 0;
    if (pcm->bits == 8) return ((int)pcm->data[frame * pcm->channels + c] - 128) * 256;
    const unsigned char *p = pcm->data + 2 * (frame * pcm->channels + c);
    return (short)(unsigned short)little_endian(p, 2);
}

// Linear interpolation when the file's rate is not the mixing rate.
static short *to_mix_format(const PCM *pcm, long *count) {
    long in_frames = pcm->bytes / (pcm->channels * pcm->bits / 8);
    if (in_frames <= 0) return NULL;
    *count = (long)((long long)in_frames * winmm_rate() / pcm->rate);
    if (*count <= 0) *count = 1;
    short *frames = (short *)malloc((size_t)*count * 2 * sizeof(short));
    if (!frames) return NULL;
    for (long f = 0; f < *count; f++) {
        double at = (double)f * pcm->rate / winmm_rate();
        long i = (long)at;
        long j = i + 1 < in_frames ? i + 1 : i;
        double t = at - (double)i;
        for (int c = 0; c < 2; c++)
            frames[2 * f + c] = (short)(pcm_value(pcm, i, c) * (1 - t) + pcm_value(pcm, j, c) * t);
    }
    return frames;
}

// NULL with the reason when the file cannot be read as a sample.
static FSOUND_SAMPLE *sample_of(const char *name, const char **reason) {
    long size = 0;
    unsigned char *file = read_file(name, &size);
    if (!file) {
        *reason = "the file cannot be read";
        return NULL;
    }
    PCM pcm;
    FSOUND_SAMPLE *sample = NULL;
    long count = 0;
    int wav = parse_wav(file, size, &pcm);
    short *frames = wav ? to_mix_format(&pcm, &count) : NULL;
    free(file);
    if (frames) sample = (FSOUND_SAMPLE *)malloc(sizeof *sample);
    if (!sample) {
        *reason = wav ? "out of memory" : "not a PCM WAV file of 8 or 16 bits, mono or stereo";
        free(frames);
        return NULL;
    }
    sample->frames = frames;
    sample->count = count;
    return sample;
}

// Every sample takes a slot of its own and plays as a plain stereo sound, so the slot index, the mode
// and the length (which matters only for samples in memory) change nothing for a file.
FSOUND_SAMPLE *FSOUND_Sample_Load(int index, const char *name, unsigned int mode, int length) {
    if (!winmm_device_is_open() || !name) return NULL;
    const char *reason = NULL;
    FSOUND_SAMPLE *sample = sample_of(name, &reason);
    if (!sample) {
        char shown[1024];
        cp1252_to_utf8(name, shown, sizeof shown);
        w32_report("cannot load sound %s: %s", shown, reason);
        return NULL;
    }
    EnterCriticalSection(&winmm_lock);
    sample->next = live_samples;
    live_samples = sample;
    LeaveCriticalSection(&winmm_lock);
    return sample;
}

static void release_sample(FSOUND_SAMPLE *sample) {
    free(sample->frames);
    free(sample);
}

// A handle that is not live (NULL, already freed) is left alone; a channel playing it stops first.
void FSOUND_Sample_Free(FSOUND_SAMPLE *sample) {
    if (!winmm_device_is_open()) return;  // nothing is live then, and the lock may not exist yet
    EnterCriticalSection(&winmm_lock);
    int live = winmm_sample_live(sample);
    if (live) {
        winmm_stop_sample(sample);
        FSOUND_SAMPLE **link = &live_samples;
        while (*link != sample) link = &(*link)->next;
        *link = sample->next;
    }
    LeaveCriticalSection(&winmm_lock);
    if (live) release_sample(sample);
}

void winmm_free_all_samples(void) {
    while (live_samples) {
        FSOUND_SAMPLE *sample = live_samples;
        live_samples = sample->next;
        release_sample(sample);
    }
}
