// A private Xvfb display for end-to-end tests, always stopped again.
#ifndef QUINDO_TEST_XVFB_H
#define QUINDO_TEST_XVFB_H

#include <sys/types.h>

typedef struct {
    pid_t pid;
    int number;     // the display number Xvfb chose
    char name[32];  // ":N"
} XVFB_NAYTTO;

// Starts Xvfb on a free display of the given size (depth 24) and sets DISPLAY for this process and
// its children. Returns 1 when the display answers.
int kaynnista_xvfb(XVFB_NAYTTO *n, int width, int height);
// The same with one of the server's extensions left out (e.g. "GLX": a display without OpenGL).
int kaynnista_xvfb_ilman(XVFB_NAYTTO *n, int width, int height, const char *extension);
// The same at another depth and, unless `without` is NULL, without that extension of the server ("GLX").
int kaynnista_xvfb_syvyydella(XVFB_NAYTTO *n, int width, int height, int depth, const char *without);
// Stops it (idempotent); DISPLAY is unset.
void pysayta_xvfb(XVFB_NAYTTO *n);

// Runs a shell command with DISPLAY set; returns its exit status (-1 when it did not run).
int aja_komento(const char *command);
// Runs a command and returns its standard output (at most size - 1 bytes); 1 on exit status 0.
int aja_tuloste(const char *command, char *out, int size);

#endif
