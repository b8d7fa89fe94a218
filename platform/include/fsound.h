// The sample interface of the sound library the game calls. Two backends provide it: platform/fsound on
// SDL2_mixer (Linux) and platform/winmm on the system's waveOut with a mixer of its own (Windows).
#ifndef QUINDO_FSOUND_H
#define QUINDO_FSOUND_H

typedef struct FSOUND_SAMPLE FSOUND_SAMPLE;

#define FSOUND_FREE (-1)  // any free sample slot or channel
#define FSOUND_2D 0x2000  // a plain two-dimensional sample

#define FSOUND_OUTPUT_NOSOUND 0
#define FSOUND_OUTPUT_WINMM 1
#define FSOUND_OUTPUT_DSOUND 2

// Chooses the output before FSOUND_Init: NOSOUND is silent, the others take the system's device (on
// Linux the one SDL picks; SDL_AUDIODRIVER names another). FALSE for an unknown type or once the device
// is open.
signed char FSOUND_SetOutput(int outputtype);
// Opens the audio device at mixrate Hz, 16-bit stereo, with maxchannels channels; nonzero when sound works.
// Once open, further calls change nothing and return TRUE. The device closes at process exit.
signed char FSOUND_Init(int mixrate, int maxchannels, unsigned int flags);
// Loads a WAV file (a game path, backslashes allowed); NULL when it cannot be read or the device is not open.
FSOUND_SAMPLE *FSOUND_Sample_Load(int index, const char *name, unsigned int mode, int length);
// Plays on any free channel (channel FSOUND_FREE); returns the channel, or -1 when nothing was played:
// no free channel, a NULL or freed sample, or the device not open.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE *sample);
// The loudness of every sound, playing or to come: 0 (silent) to 255 (as recorded, the start). Kept
// across FSOUND_Init; out-of-range values are clamped.
void FSOUND_SetSFXMasterVolume(int volume);
// Stops the sample where it is playing and frees it; NULL or an already freed sample is left alone.
void FSOUND_Sample_Free(FSOUND_SAMPLE *sample);

#endif
