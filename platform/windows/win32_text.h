// Asset paths, texts and reports in the Windows build: the game's own paths and texts (backslashes,
// Windows-1252) are turned into UTF-16 for the system's wide calls, so the player's code page does not
// matter, and what goes wrong is said on standard error, as the Linux build says it, and in a log file.
#ifndef QUINDO_WIN32_TEXT_H
#define QUINDO_WIN32_TEXT_H

#include <stddef.h>
#include <stdio.h>

#include "win32.h"

// A Windows-1252 text as UTF-16 into out (size characters, always terminated when size > 0).
// Returns 1 when the whole text fitted, 0 (out then empty) when it did not.
int cp1252_to_wide(const char *text, WCHAR *out, int size);

// A Windows-1252 text as UTF-8, always terminated.
void cp1252_to_utf8(const char *text, char *out, int size);

// A UTF-16 text as UTF-8, always terminated.
void wide_to_utf8(const WCHAR *text, char *out, int size);

// The system's own words for an error code from GetLastError, as one UTF-8 line.
void system_error_text(DWORD code, char *out, int size);

// Opens a game file named in Windows-1252 through the wide C runtime call: every loader opens its files
// with this.
FILE *open_game_file(const char *path, const char *mode);

// One line on standard error, "quindo: " and the formatted UTF-8 text, also added to the log file. Line
// breaks in the text become single spaces, so each report stays one line.
void w32_report(const char *format, ...) __attribute__((format(printf, 1, 2)));

// The log file, %LOCALAPPDATA%\QUINDO\quindo.log: opened when the program starts (or at its first
// report), when it also gets a line naming this run. It keeps the last few runs, under 64 KB in all.
void quindo_log_begin(void);
void quindo_log_line(const char *utf8_line);

#endif
