// The audio device behind FSOUND_SetOutput and FSOUND_Init: a mixer thread feeding waveOut, or feeding
// nothing at the same pace when the output is silent.
#include <stdio.h>
#include <stdlib.h>

#include "fsound_backend.h"
#include "win32_text.h"
#include "winmm_internal.h"

#define OUTPUT_SYSTEM_CHOICE (-1)
// About 23 ms at 44100 Hz each: short enough that a click sounds with the hit that made it, and four of
// them queued ride over the game's own busy moments.
#define BUFFER_FRAMES 1024
#define BUFFER_COUNT 4

CRITICAL_SECTION winmm_lock;

static int requested_output = OUTPUT_SYSTEM_CHOICE;
static int device_open = 0;
static int mix_rate = 0;
static HWAVEOUT wave_out = NULL;  // NULL while the output is silent
static HANDLE buffer_done = NULL;
static HANDLE mixer_thread = NULL;
static volatile LONG stopping = 0;
static WAVEHDR headers[BUFFER_COUNT];
static short buffers[BUFFER_COUNT][BUFFER_FRAMES * 2];

int winmm_rate(void) {
    return mix_rate;
}

int winmm_device_is_open(void) {
    return device_open;
}

signed char FSOUND_SetOutput(int outputtype) {
    if (device_open || !fsound_known_output(outputtype)) return 0;
    requested_output = outputtype;
    return 1;
}

static void mix_into(short *buffer) {
    EnterCriticalSection(&winmm_lock);
    winmm_mix(buffer, BUFFER_FRAMES);
    LeaveCriticalSection(&winmm_lock);
}

static void queue_buffer(WAVEHDR *header) {
    mix_into((short *)header->lpData);
    waveOutWrite(wave_out, header, sizeof *header);
}

// Refills every buffer the device has played; the device signals each one it finishes.
static DWORD WINAPI feed_device(LPVOID unused) {
    for (int i = 0; i < BUFFER_COUNT; i++) queue_buffer(&headers[i]);
    while (!stopping) {
        WaitForSingleObject(buffer_done, 100);
        for (int i = 0; i < BUFFER_COUNT && !stopping; i++)
            if (headers[i].dwFlags & WHDR_DONE) queue_buffer(&headers[i]);
    }
    return 0;
}

// Silent output: the channels still play through at the device's pace, so they come free as they would.
static DWORD WINAPI feed_nothing(LPVOID unused) {
    DWORD buffer_ms = (DWORD)(1000L * BUFFER_FRAMES / mix_rate);
    while (!stopping) {
        mix_into(buffers[0]);
        Sleep(buffer_ms ? buffer_ms : 1);
    }
    return 0;
}

// MMSYSERR_NOERROR once the device is open with its buffers prepared.
static MMRESULT open_wave_out(int rate) {
    WAVEFORMATEX format;
    ZeroMemory(&format, sizeof format);
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = (DWORD)rate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    buffer_done = CreateEventA(NULL, FALSE, FALSE, NULL);
    if (!buffer_done) return MMSYSERR_NOMEM;
    MMRESULT result = waveOutOpen(&wave_out, WAVE_MAPPER, &format, (DWORD_PTR)buffer_done, 0, CALLBACK_EVENT);
    if (result != MMSYSERR_NOERROR) {
        wave_out = NULL;
        return result;
    }
    for (int i = 0; i < BUFFER_COUNT; i++) {
        ZeroMemory(&headers[i], sizeof headers[i]);
        headers[i].lpData = (LPSTR)buffers[i];
        headers[i].dwBufferLength = sizeof buffers[i];
        waveOutPrepareHeader(wave_out, &headers[i], sizeof headers[i]);
    }
    return MMSYSERR_NOERROR;
}

static void close_wave_out(void) {
    if (wave_out) {
        waveOutReset(wave_out);
        for (int i = 0; i < BUFFER_COUNT; i++)
            waveOutUnprepareHeader(wave_out, &headers[i], sizeof headers[i]);
        waveOutClose(wave_out);
        wave_out = NULL;
    }
    if (buffer_done) CloseHandle(buffer_done);
    buffer_done = NULL;
}

static void close_device(void) {
    if (!device_open) return;
    stopping = 1;
    if (buffer_done) SetEvent(buffer_done);
    WaitForSingleObject(mixer_thread, INFINITE);
    CloseHandle(mixer_thread);
    close_wave_out();
    EnterCriticalSection(&winmm_lock);
    winmm_free_all_samples();
    winmm_close_channels();
    LeaveCriticalSection(&winmm_lock);
    device_open = 0;
}

// A machine without a sound device still plays the game, silently, and says so once.
static void open_output(int rate) {
    if (requested_output == FSOUND_OUTPUT_NOSOUND) return;
    MMRESULT result = open_wave_out(rate);
    if (result == MMSYSERR_NOERROR) return;
    close_wave_out();
    WCHAR wide_reason[MAXERRORLENGTH] = L"";
    char reason[4 * MAXERRORLENGTH];
    waveOutGetErrorTextW(result, wide_reason, MAXERRORLENGTH);
    wide_to_utf8(wide_reason, reason, sizeof reason);
    w32_report("no sound output could be opened (waveOut: %s); playing without sound", reason);
}

signed char FSOUND_Init(int mixrate, int maxchannels, unsigned int flags) {
    static int lock_made = 0;
    if (device_open) return 1;
    if (mixrate <= 0 || maxchannels <= 0) return 0;
    if (!lock_made) {
        InitializeCriticalSection(&winmm_lock);
        atexit(close_device);
        lock_made = 1;
    }
    if (!winmm_open_channels(maxchannels)) return 0;
    mix_rate = mixrate;
    stopping = 0;
    open_output(mixrate);
    mixer_thread = CreateThread(NULL, 0, wave_out ? feed_device : feed_nothing, NULL, 0, NULL);
    if (!mixer_thread) {
        close_wave_out();
        winmm_close_channels();
        return 0;
    }
    device_open = 1;
    return 1;
}
