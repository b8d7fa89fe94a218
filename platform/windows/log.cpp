// The Windows build's log file: what a player started from Explorer never sees on standard error.
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include "win32_text.h"

#define LOG_FOLDER L"\\QUINDO"
#define LOG_NAME L"\\quindo.log"
#define LOG_MAX_BYTES (64L * 1024 - 1)  // the file never grows past this
#define LOG_KEEP_BYTES (16L * 1024)     // at most this much of the earlier runs is kept at a start
#define RUN_MARK "=== "                 // opens each run's first line
#define PATH_SIZE 1024

static FILE *log_file = NULL;
static int log_tried = 0, log_full = 0;
static long log_bytes = 0;

static int log_path(WCHAR *path, int size) {
    DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", path, (DWORD)size);
    if (n == 0 || n + wcslen(LOG_FOLDER) + wcslen(LOG_NAME) >= (DWORD)size) return 0;
    wcscat(path, LOG_FOLDER);
    if (!CreateDirectoryW(path, NULL) && GetLastError() != ERROR_ALREADY_EXISTS) return 0;
    wcscat(path, LOG_NAME);
    return 1;
}

// The earlier runs that end within the last LOG_KEEP_BYTES, whole: from the first run mark there on.
static long kept_runs(FILE *f, char *kept, long size) {
    long start = size > LOG_KEEP_BYTES ? size - LOG_KEEP_BYTES : 0;
    if (fseek(f, start, SEEK_SET) != 0) return 0;
    long n = (long)fread(kept, 1, (size_t)(size - start), f);
    if (start == 0) return n;
    for (long i = 0; i + 1 < n; i++) {
        if (kept[i] == '\n' && strncmp(kept + i + 1, RUN_MARK, strlen(RUN_MARK)) == 0) {
            memmove(kept, kept + i + 1, (size_t)(n - i - 1));
            return n - i - 1;
        }
    }
    return 0;
}

static FILE *open_trimmed(const WCHAR *path) {
    static char kept[LOG_KEEP_BYTES];
    long n = 0;
    FILE *f = _wfopen(path, L"rb");
    if (f) {
        if (fseek(f, 0, SEEK_END) == 0) n = kept_runs(f, kept, ftell(f));
        fclose(f);
    }
    f = _wfopen(path, L"wb");
    if (f && n > 0 && fwrite(kept, 1, (size_t)n, f) != (size_t)n) n = 0;
    log_bytes = n;
    return f;
}

static void write_line(const char *line) {
    long bytes = (long)strlen(line) + 2;
    if (log_bytes + bytes > LOG_MAX_BYTES) return;
    fprintf(log_file, "%s\r\n", line);
    fflush(log_file);
    log_bytes += bytes;
}

void quindo_log_begin(void) {
    WCHAR path[PATH_SIZE], program[PATH_SIZE];
    if (log_tried) return;
    log_tried = 1;
    if (!log_path(path, PATH_SIZE) || !(log_file = open_trimmed(path))) return;
    char program_utf8[4 * PATH_SIZE], line[4 * PATH_SIZE + 128];
    DWORD n = GetModuleFileNameW(NULL, program, PATH_SIZE);
    if (n == 0 || n >= PATH_SIZE) program[0] = 0;
    wide_to_utf8(program, program_utf8, sizeof program_utf8);
    SYSTEMTIME t;
    GetLocalTime(&t);
    snprintf(line, sizeof line, RUN_MARK "quindo %s started %04d-%02d-%02d %02d:%02d:%02d: %s",
             QUINDO_VERSION, t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, program_utf8);
    write_line(line);
}

// A run that would pass the limit says so once, in the room kept for that line.
void quindo_log_line(const char *utf8_line) {
    static const char full[] =
        "quindo: the log is full; this run's further reports went to standard error only";
    quindo_log_begin();
    if (!log_file || log_full) return;
    if (log_bytes + (long)strlen(utf8_line) + 2 + (long)sizeof full + 2 > LOG_MAX_BYTES) {
        log_full = 1;
        write_line(full);
        return;
    }
    write_line(utf8_line);
}
