// Asset paths and reports in the Windows build: the game's own paths (backslashes, Windows-1252) are native
// here, and what goes wrong is also said on standard error, as the Linux build says it.
#ifndef QUINDO_WIN32_TEXT_H
#define QUINDO_WIN32_TEXT_H

#include <stdio.h>

// fopen as the system takes the path: every loader opens its files with this.
FILE *open_game_file(const char *path, const char *mode);

// One line on standard error, "quindo: " and the formatted UTF-8 text. Line breaks in the text become
// single spaces, so each report stays one line.
void w32_report(const char *format, ...) __attribute__((format(printf, 1, 2)));

// A text in the system's ANSI code page (the game's Windows-1252) as UTF-8, always terminated.
void ansi_to_utf8(const char *text, char *out, int size);

#endif
