// Windows-1252 text to UTF-8, and the game's backslash asset paths to POSIX ones.
#include "win32_text.h"

#include <errno.h>
#include <limits.h>
#include <stdarg.h>

#include "report_line.h"

// The 0x80-0x9F row, where Windows-1252 differs from Latin-1. The five holes of the code page show as the
// replacement character, so a stray byte is visible instead of turning into an invisible control code.
static const unsigned short cp1252_row_80[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

static unsigned int code_point(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F) return cp1252_row_80[c - 0x80];
    return c;
}

static int encode_utf8(unsigned int cp, char *bytes) {
    if (cp < 0x80) {
        bytes[0] = (char)cp;
        return 1;
    }
    if (cp < 0x800) {
        bytes[0] = (char)(0xC0 | (cp >> 6));
        bytes[1] = (char)(0x80 | (cp & 0x3F));
        return 2;
    }
    bytes[0] = (char)(0xE0 | (cp >> 12));
    bytes[1] = (char)(0x80 | ((cp >> 6) & 0x3F));
    bytes[2] = (char)(0x80 | (cp & 0x3F));
    return 3;
}

// Shared by both conversions: `slashes` turns backslashes into slashes on the way.
static int convert(const char *text, char *out, size_t size, int slashes) {
    if (!out || size == 0) return 0;
    size_t used = 0;
    out[0] = 0;
    if (!text) return 1;
    for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
        char bytes[3];
        unsigned char c = (slashes && *p == '\\') ? '/' : *p;
        int n = encode_utf8(code_point(c), bytes);
        if (used + n >= size) return 0;
        for (int i = 0; i < n; i++) out[used++] = bytes[i];
        out[used] = 0;
    }
    return 1;
}

int cp1252_to_utf8(const char *text, char *out, size_t size) {
    return convert(text, out, size, 0);
}

int posix_path(const char *path, char *out, size_t size) {
    if (!path) {
        if (out && size > 0) out[0] = 0;
        return 0;
    }
    if (convert(path, out, size, 1)) return 1;
    if (out && size > 0) out[0] = 0;
    return 0;
}

FILE *open_game_file(const char *path, const char *mode) {
    char real[PATH_MAX];
    if (!path || !mode) {
        errno = EINVAL;
        return NULL;
    }
    if (!posix_path(path, real, sizeof real)) {
        errno = ENAMETOOLONG;
        return NULL;
    }
    return fopen(real, mode);
}

void w32_report(const char *format, ...) {
    va_list args;
    va_start(args, format);
    write_report_line(program_invocation_short_name, format, args);
    va_end(args);
}
