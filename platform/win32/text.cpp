// Windows-1252 text to UTF-8, and the game's backslash asset paths to POSIX ones.
#include "win32_text.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The largest file of each kind the game loads, with room to spare: a texture is at most 512 by 512 pixels
// of 32 bits, a model a few thousand triangles, a sound some seconds. Anything larger is no asset of ours.
typedef struct {
    const char *extension;
    const char *kind;
    long largest;
} ASSET_KIND;

static const ASSET_KIND asset_kinds[] = {
    {".tga", "texture", 2L * 1024 * 1024},
    {".m3d", "model", 16L * 1024 * 1024},
    {".wav", "sound", 64L * 1024 * 1024},
};

static const ASSET_KIND *kind_of(const char *path) {
    size_t length = strlen(path);
    for (const ASSET_KIND &k : asset_kinds) {
        size_t n = strlen(k.extension);
        if (length >= n && strcasecmp(path + length - n, k.extension) == 0) return &k;
    }
    return NULL;
}

static const char *not_regular(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

// Without blocking, so a FIFO does not hold the open until a writer comes; it is refused anyway.
static int open_asset(const char *real) {
    int fd = open(real, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        w32_report("cannot open %s: %s", real, strerror(errno));
        return -1;
    }
    struct stat s;
    const ASSET_KIND *kind = kind_of(real);
    int refused = 1;
    if (fstat(fd, &s) != 0)
        w32_report("cannot open %s: %s", real, strerror(errno));
    else if (!S_ISREG(s.st_mode))
        w32_report("cannot open %s: it is %s, not a regular file", real, not_regular(s.st_mode));
    else if (kind && s.st_size > kind->largest)
        w32_report("cannot open %s: %lld bytes, more than a %s can be (at most %ld)", real,
                   (long long)s.st_size, kind->kind, kind->largest);
    else
        refused = 0;
    if (refused) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FILE *open_game_file(const char *path, const char *mode) {
    char real[PATH_MAX];
    if (!path || !mode || mode[0] != 'r' || strchr(mode, '+')) {
        errno = EINVAL;
        return NULL;
    }
    if (!posix_path(path, real, sizeof real)) {
        w32_report("cannot open a file whose name is longer than %d bytes", PATH_MAX - 1);
        errno = ENAMETOOLONG;
        return NULL;
    }
    int fd = open_asset(real);
    if (fd < 0) return NULL;
    FILE *f = fdopen(fd, mode);
    if (!f) close(fd);
    return f;
}

void w32_report(const char *format, ...) {
    va_list args;
    va_start(args, format);
    write_report_line(program_invocation_short_name, format, args);
    va_end(args);
}
