// The waveOut sound backend's rules, run under Wine from the Windows build's folder: opening, loading,
// playing on free channels, overlapping, freeing and their misuse, as the Linux backend's tests check them.
// fsound_winmm_test [nosound]: with "nosound" the output is chosen silent, otherwise the system's device.
#include <stdio.h>
#include <string.h>

#include "fsound.h"
#include "tarkistus.h"
#include "win32.h"

#define CHANNELS 4
#define RATE 44100

static void put(FILE *f, unsigned long value, int bytes) {
    for (int i = 0; i < bytes; i++) fputc((int)((value >> (8 * i)) & 0xFF), f);
}

// The test's own files go to the temporary folder; the game's come from the folder it runs in.
static const char *own_path(const char *name, char *path) {
    DWORD n = GetTempPathA(MAX_PATH, path);
    snprintf(path + n, MAX_PATH - n, "%s", name);
    return path;
}

// A WAV file of `frames` frames of a square wave; `cut` bytes of the data are left out of the file.
static void write_wav(const char *name, int format_tag, int channels, int bits, int rate, long frames,
                      long cut) {
    long data = frames * channels * bits / 8;
    char path[MAX_PATH];
    FILE *f = fopen(own_path(name, path), "wb");
    fputs("RIFF", f);
    put(f, 36 + data, 4);
    fputs("WAVEfmt ", f);
    put(f, 16, 4);
    put(f, format_tag, 2);
    put(f, channels, 2);
    put(f, rate, 4);
    put(f, rate * channels * bits / 8, 4);
    put(f, channels * bits / 8, 2);
    put(f, bits, 2);
    fputs("data", f);
    put(f, data, 4);
    for (long i = 0; i < data - cut; i++) fputc((i / 40) % 2 ? 0x20 : 0xE0, f);
    fclose(f);
}

static FSOUND_SAMPLE *load(const char *name) {
    return FSOUND_Sample_Load(FSOUND_FREE, name, FSOUND_2D, 0);
}

static FSOUND_SAMPLE *load_own(const char *name) {
    char path[MAX_PATH];
    return load(own_path(name, path));
}

static void before_init(void) {
    write_wav("winmm_test_short.wav", 1, 1, 8, 22050, 1100, 0);
    CHECK(load_own("winmm_test_short.wav") == NULL);
    CHECK(FSOUND_PlaySound(FSOUND_FREE, NULL) == -1);
    FSOUND_Sample_Free(NULL);
    const struct {
        int type;
        signed char accepted;
    } outputs[] = {{3, 0}, {-1, 0}, {FSOUND_OUTPUT_WINMM, 1}, {FSOUND_OUTPUT_DSOUND, 1}};
    for (const auto &o : outputs) CHECK(FSOUND_SetOutput(o.type) == o.accepted);
    CHECK(FSOUND_Init(0, CHANNELS, 0) == 0);
    CHECK(FSOUND_Init(RATE, 0, 0) == 0);
}

static void loading(void) {
    write_wav("winmm_test_float.wav", 3, 1, 16, RATE, 100, 0);  // IEEE float: not PCM
    write_wav("winmm_test_cut.wav", 1, 1, 16, RATE, 100, 50);
    write_wav("winmm_test_24bit.wav", 1, 1, 24, RATE, 100, 0);
    const char *missing_or_not_wav[] = {NULL, "sounds\\none.wav", "textures\\lattia.tga"};
    for (const char *name : missing_or_not_wav) CHECK(load(name) == NULL);
    const char *refused[] = {"winmm_test_float.wav", "winmm_test_cut.wav", "winmm_test_24bit.wav"};
    for (const char *name : refused) CHECK(load_own(name) == NULL);
    write_wav("winmm_test_stereo.wav", 1, 2, 16, 48000, 4800, 0);
    FSOUND_SAMPLE *stereo = load_own("winmm_test_stereo.wav");
    CHECK(stereo != NULL);
    FSOUND_Sample_Free(stereo);
}

// Overlapping plays of one sample take a channel each until none is free; freeing stops them.
static void channels(void) {
    FSOUND_SAMPLE *stick = load("sounds\\keppi.wav");
    FSOUND_SAMPLE *applause = load("sounds\\tapu.wav");
    CHECK(stick != NULL && applause != NULL);
    CHECK(FSOUND_PlaySound(0, stick) == -1);  // only FSOUND_FREE picks a channel
    for (int i = 0; i < CHANNELS; i++) CHECK(FSOUND_PlaySound(FSOUND_FREE, stick) == i);
    CHECK(FSOUND_PlaySound(FSOUND_FREE, applause) == -1);
    FSOUND_Sample_Free(stick);
    CHECK(FSOUND_PlaySound(FSOUND_FREE, stick) == -1);
    FSOUND_Sample_Free(stick);
    CHECK(FSOUND_PlaySound(FSOUND_FREE, applause) == 0);
    FSOUND_Sample_Free(applause);
}

// A 50 ms sample has played through well within half a second, silent output or not.
static void channels_come_free(void) {
    FSOUND_SAMPLE *tick = load_own("winmm_test_short.wav");
    CHECK(tick != NULL);
    for (int i = 0; i < CHANNELS; i++) CHECK(FSOUND_PlaySound(FSOUND_FREE, tick) == i);
    Sleep(500);
    CHECK(FSOUND_PlaySound(FSOUND_FREE, tick) == 0);
    FSOUND_Sample_Free(tick);
}

int main(int argc, char **argv) {
    int silent = argc > 1 && strcmp(argv[1], "nosound") == 0;
    before_init();
    if (silent) CHECK(FSOUND_SetOutput(FSOUND_OUTPUT_NOSOUND) == 1);
    CHECK(FSOUND_Init(RATE, CHANNELS, 0) == 1);
    CHECK(FSOUND_Init(RATE, CHANNELS, 0) == 1);
    CHECK(FSOUND_SetOutput(FSOUND_OUTPUT_WINMM) == 0);
    loading();
    channels();
    channels_come_free();
    printf("%s: %d failed\n", silent ? "silent output" : "system output", failures);
    return failures ? 1 : 0;
}
