// Asset paths in the Windows build: the game's own paths (backslashes, Windows-1252) are native here.
#ifndef QUINDO_WIN32_TEXT_H
#define QUINDO_WIN32_TEXT_H

#include <stdio.h>

// fopen as the system takes the path: every loader opens its files with this.
FILE *open_game_file(const char *path, const char *mode);

#endif
