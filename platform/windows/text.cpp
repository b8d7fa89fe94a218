// Opening the game's files in the Windows build.
#include "win32_text.h"

#include <errno.h>

FILE *open_game_file(const char *path, const char *mode) {
    if (!path || !mode) {
        errno = EINVAL;
        return NULL;
    }
    return fopen(path, mode);
}
