// Profiles: Windows' private profile calls on an INI file read with inih, and the file calls around them.
#include "win32_internal.h"

#include <errno.h>
#include <ini.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#define NAME_SIZE 128
#define VALUE_SIZE 1024
#define FOLDER_MODE 0700
#define SETTINGS_FOLDER_NAME "quindo"

typedef struct {
    char section[NAME_SIZE];
    char key[NAME_SIZE];
    char value[VALUE_SIZE];
} ENTRY;

typedef struct {
    ENTRY *entries;
    int count, capacity;
} PROFILE;

static int add_entry(PROFILE *p, const char *section, const char *key, const char *value) {
    if (p->count == p->capacity) {
        int capacity = p->capacity ? 2 * p->capacity : 16;
        ENTRY *grown = (ENTRY *)realloc(p->entries, (size_t)capacity * sizeof *grown);
        if (!grown) return 0;
        p->entries = grown;
        p->capacity = capacity;
    }
    ENTRY *e = &p->entries[p->count++];
    snprintf(e->section, sizeof e->section, "%s", section);
    snprintf(e->key, sizeof e->key, "%s", key);
    snprintf(e->value, sizeof e->value, "%s", value);
    return 1;
}

static int keep_entry(void *user, const char *section, const char *key, const char *value) {
    return add_entry((PROFILE *)user, section, key, value);
}

// Lines inih cannot read are passed over, as Windows passes them over; a file that cannot be read is
// an empty profile.
static void read_profile(const char *file, PROFILE *p) {
    memset(p, 0, sizeof *p);
    FILE *f = file ? fopen(file, "r") : NULL;
    if (!f) return;
    ini_parse_file(f, keep_entry, p);
    fclose(f);
}

static ENTRY *find_entry(PROFILE *p, const char *section, const char *key) {
    for (int i = 0; i < p->count; i++) {
        ENTRY *e = &p->entries[i];
        if (strcasecmp(e->section, section) == 0 && strcasecmp(e->key, key) == 0) return e;
    }
    return NULL;
}

DWORD WINAPI GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR out, DWORD size,
                                      LPCSTR file) {
    if (!out || size == 0) return 0;
    PROFILE p;
    read_profile(file, &p);
    const ENTRY *e = section && key ? find_entry(&p, section, key) : NULL;
    snprintf(out, size, "%s", e ? e->value : (fallback ? fallback : ""));
    free(p.entries);
    return (DWORD)strlen(out);
}

// As Windows: the leading digits of the value, 0 below zero, the fallback when the key is missing.
UINT WINAPI GetPrivateProfileIntA(LPCSTR section, LPCSTR key, int fallback, LPCSTR file) {
    char value[VALUE_SIZE];
    if (!GetPrivateProfileStringA(section, key, "", value, sizeof value, file)) return (UINT)fallback;
    long number = strtol(value, NULL, 10);
    return number < 0 ? 0 : (UINT)number;
}

static int write_profile(const char *file, const PROFILE *p) {
    FILE *f = fopen(file, "w");
    if (!f) return 0;
    for (int i = 0; i < p->count; i++) {
        const ENTRY *e = &p->entries[i];
        int first_of_section = 1;
        for (int j = 0; j < i; j++) first_of_section &= strcasecmp(p->entries[j].section, e->section) != 0;
        if (!first_of_section) continue;
        fprintf(f, "%s[%s]\n", i ? "\n" : "", e->section);
        for (int j = i; j < p->count; j++) {
            if (strcasecmp(p->entries[j].section, e->section) == 0)
                fprintf(f, "%s=%s\n", p->entries[j].key, p->entries[j].value);
        }
    }
    int ok = !ferror(f);
    return fclose(f) == 0 && ok;
}

static void remove_entries(PROFILE *p, const char *section, const char *key) {
    int kept = 0;
    for (int i = 0; i < p->count; i++) {
        ENTRY *e = &p->entries[i];
        int match = strcasecmp(e->section, section) == 0 && (!key || strcasecmp(e->key, key) == 0);
        if (!match) p->entries[kept++] = *e;
    }
    p->count = kept;
}

// A NULL value removes the key, a NULL key the whole section, as on Windows.
BOOL WINAPI WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!section || !file) return FALSE;
    PROFILE p;
    read_profile(file, &p);
    ENTRY *e = key && value ? find_entry(&p, section, key) : NULL;
    int ok = 1;
    if (e)
        snprintf(e->value, sizeof e->value, "%s", value);
    else if (key && value)
        ok = add_entry(&p, section, key, value);
    else
        remove_entries(&p, section, key);
    ok = ok && write_profile(file, &p);
    free(p.entries);
    return ok ? TRUE : FALSE;
}

#define FILE_ATTRIBUTE_DIRECTORY 0x10
#define FILE_ATTRIBUTE_NORMAL 0x80

DWORD WINAPI GetFileAttributesA(LPCSTR file) {
    struct stat s;
    if (!file || stat(file, &s) != 0) return INVALID_FILE_ATTRIBUTES;
    return S_ISDIR(s.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL WINAPI DeleteFileA(LPCSTR file) {
    return file && unlink(file) == 0;
}

// rename() replaces the old file at once; without the flag an existing file is kept, as on Windows.
BOOL WINAPI MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
    if (!from || !to) return FALSE;
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && access(to, F_OK) == 0) return FALSE;
    return rename(from, to) == 0;
}

BOOL WINAPI CreateDirectoryA(LPCSTR folder, LPVOID security) {
    (void)security;
    return folder && mkdir(folder, FOLDER_MODE) == 0;
}

// The folder and every missing one above it, as XDG_CONFIG_HOME may name one that is not there yet.
static int made(const char *folder) {
    char path[VALUE_SIZE];
    snprintf(path, sizeof path, "%s", folder);
    for (char *p = path + 1; *p; p++) {
        if (*p != '/') continue;
        *p = 0;
        int ok = mkdir(path, FOLDER_MODE) == 0 || errno == EEXIST;
        *p = '/';
        if (!ok) return 0;
    }
    return mkdir(path, FOLDER_MODE) == 0 || errno == EEXIST;
}

int quindo_settings_folder(char *folder, size_t size) {
    const char *config = getenv("XDG_CONFIG_HOME"), *home = getenv("HOME");
    char base[VALUE_SIZE];
    // A relative XDG_CONFIG_HOME is invalid under the XDG base-directory rules and is passed over.
    if (config && config[0] == '/')
        snprintf(base, sizeof base, "%s", config);
    else if (home && home[0])
        snprintf(base, sizeof base, "%s/.config", home);
    else
        return 0;
    if ((size_t)snprintf(folder, size, "%s/%s/", base, SETTINGS_FOLDER_NAME) >= size) return 0;
    return made(folder);
}
