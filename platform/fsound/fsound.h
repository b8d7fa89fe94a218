// The sample interface of the sound library the game calls, on SDL2_mixer.
#ifndef QUINDO_FSOUND_H
#define QUINDO_FSOUND_H

typedef struct FSOUND_SAMPLE FSOUND_SAMPLE;

#define FSOUND_FREE (-1)   // any free sample slot or channel
#define FSOUND_2D 0x2000   // a plain two-dimensional sample

#define FSOUND_OUTPUT_NOSOUND 0
#define FSOUND_OUTPUT_WINMM 1
#define FSOUND_OUTPUT_DSOUND 2

signed char FSOUND_SetOutput(int outputtype);
// Opens the audio device; nonzero when sound works.
signed char FSOUND_Init(int mixrate, int maxchannels, unsigned int flags);
// Loads a WAV file (a game path, backslashes allowed); NULL when it cannot be read.
FSOUND_SAMPLE *FSOUND_Sample_Load(int index, const char *name, unsigned int mode, int length);
// Plays on any free channel; returns the channel, or -1 when nothing was played.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE *sample);
void FSOUND_Sample_Free(FSOUND_SAMPLE *sample);

#endif
