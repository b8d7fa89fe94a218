// Opening the game's files in the Windows build, its texts turned into UTF-16, and its reports.
#include "win32_text.h"

#include <errno.h>
#include <stdarg.h>
#include <string.h>

#include "report_line.h"

// Text reaches the system through UTF-16: names and modes go from Windows-1252 to wide characters
// for opening files, and system messages come back as UTF-8. Conversions use fixed stack buffers
// and give an empty string, not a cut one, when the result does not fit.
#define GAME_CODE_PAGE 1252  // the code page the game's texts and file names are written in
#define PATH_SIZE 4096
#define MODE_SIZE 8
#define TEXT_SIZE 8192

int cp1252_to_wide(const char *text, WCHAR *out, int size) {
    if (size <= 0) return 0;
    int n = MultiByteToWideChar(GAME_CODE_PAGE, 0, text, -1, out, size);
    if (n > 0) return 1;
    // A failed conversion may leave out partly filled with no terminator, so it is emptied.
    out[0] = 0;
    return 0;
}

void wide_to_utf8(const WCHAR *text, char *out, int size) {
    if (!WideCharToMultiByte(CP_UTF8, 0, text, -1, out, size, NULL, NULL)) out[0] = 0;
}

void cp1252_to_utf8(const char *text, char *out, int size) {
    WCHAR wide[TEXT_SIZE];
    // The result can go unchecked: a text of 8192 characters or more leaves wide empty, and out
    // becomes empty too.
    cp1252_to_wide(text, wide, TEXT_SIZE);
    wide_to_utf8(wide, out, size);
}

void system_error_text(DWORD code, char *out, int size) {
    WCHAR wide[1024];
    if (!FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, code, 0, wide, 1024,
                        NULL)) {
        snprintf(out, size, "error %lu", (unsigned long)code);
        return;
    }
    wide_to_utf8(wide, out, size);
    report_one_line(out);
    // Trailing spaces and full stops go, so "Access is denied. " ends as "Access is denied" and
    // can sit inside a longer report.
    for (size_t n = strlen(out); n > 0 && (out[n - 1] == ' ' || out[n - 1] == '.'); n--) out[n - 1] = 0;
}

FILE *open_game_file(const char *path, const char *mode) {
    WCHAR wide_path[PATH_SIZE], wide_mode[MODE_SIZE];
    if (!path || !mode) {
        errno = EINVAL;
        return NULL;
    }
    if (!cp1252_to_wide(path, wide_path, PATH_SIZE) || !cp1252_to_wide(mode, wide_mode, MODE_SIZE)) {
        errno = ENAMETOOLONG;
        return NULL;
    }
    return _wfopen(wide_path, wide_mode);
}

void w32_report(const char *format, ...) {
    char text[TEXT_SIZE];
    va_list args;
    va_start(args, format);
    format_report_line(text, sizeof text, format, args);
    va_end(args);
    fprintf(stderr, "quindo: %s\n", text);
    fflush(stderr);
    // The prefix takes 8 characters, so the longest text, 8191 and its terminator, still fits.
    char line[TEXT_SIZE + 16];
    snprintf(line, sizeof line, "quindo: %s", text);
    quindo_log_line(line);
}
