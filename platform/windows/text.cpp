// Opening the game's files in the Windows build, and its reports on standard error.
#include "win32_text.h"

#include <errno.h>
#include <stdarg.h>

#include "report_line.h"
#include "win32.h"

#define TEXT_SIZE 8192

FILE *open_game_file(const char *path, const char *mode) {
    if (!path || !mode) {
        errno = EINVAL;
        return NULL;
    }
    return fopen(path, mode);
}

void ansi_to_utf8(const char *text, char *out, int size) {
    WCHAR wide[TEXT_SIZE];
    out[0] = 0;
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, wide, TEXT_SIZE) > 0 &&
        !WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, size, NULL, NULL))
        out[0] = 0;
}

void w32_report(const char *format, ...) {
    va_list args;
    va_start(args, format);
    write_report_line("quindo", format, args);
    va_end(args);
}
