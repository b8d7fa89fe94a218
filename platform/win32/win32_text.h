// Windows-1252 text and backslash asset paths turned into what Linux shows and opens.
#ifndef QUINDO_WIN32_TEXT_H
#define QUINDO_WIN32_TEXT_H

#include <stddef.h>
#include <stdio.h>

// Converts a Windows-1252 string to UTF-8 into out (always terminated when size > 0).
// Returns 1 when the whole text fitted, 0 when it was cut short at a character boundary.
int cp1252_to_utf8(const char *text, char *out, size_t size);

// Turns a game path such as "textures\\sein\xE4.tga" into "textures/seinä.tga":
// backslashes become slashes and the Windows-1252 text becomes UTF-8.
// Returns 1 when the whole path fitted, 0 otherwise (out then holds no usable path).
int posix_path(const char *path, char *out, size_t size);

// fopen through posix_path, for reading only: every loader opens its files with this. Only a regular file
// opens, and no larger than the largest asset of its kind (by its extension: texture, model, sound); what
// keeps a file from opening is said on standard error, naming the file.
FILE *open_game_file(const char *path, const char *mode);

// One line on standard error, "program: " and the formatted UTF-8 text, as a Linux program reports what
// went wrong. Line breaks in the text become single spaces, so each report stays one line.
void w32_report(const char *format, ...) __attribute__((format(printf, 1, 2)));

#endif
