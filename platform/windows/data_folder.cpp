// Where the Windows build reads its data: the folder it was started in when that holds the data, else
// the program's own folder, so a shortcut or a command prompt elsewhere starts it as well. Runs before
// WinMain, which then finds its relative asset paths; the run's first log line is written here too.
#include <wchar.h>

#include "win32.h"
#include "win32_text.h"

#define PATH_SIZE 1024
#define DATA_MARK L"\\textures"  // a folder holds the data when it has this one in it

static int holds_data(const WCHAR *folder) {
    WCHAR path[PATH_SIZE];
    if (swprintf(path, PATH_SIZE, L"%ls" DATA_MARK, folder) < 0) return 0;
    DWORD a = GetFileAttributesW(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

static int program_folder(WCHAR *folder, DWORD size) {
    DWORD n = GetModuleFileNameW(NULL, folder, size);
    if (n == 0 || n >= size) return 0;
    WCHAR *last = wcsrchr(folder, L'\\');
    if (!last) return 0;
    *last = 0;
    return 1;
}

static int find_data(void) {
    WCHAR here[PATH_SIZE], own[PATH_SIZE];
    quindo_log_begin();
    DWORD n = GetCurrentDirectoryW(PATH_SIZE, here);
    if (n == 0 || n >= PATH_SIZE) here[0] = 0;
    if (holds_data(here)) return 1;
    if (program_folder(own, PATH_SIZE) && holds_data(own)) return SetCurrentDirectoryW(own) != 0;
    char here_utf8[4 * PATH_SIZE], own_utf8[4 * PATH_SIZE];
    wide_to_utf8(here, here_utf8, sizeof here_utf8);
    wide_to_utf8(own, own_utf8, sizeof own_utf8);
    w32_report("cannot find the game's data (textures\\, models\\, sounds\\) in %s or %s", here_utf8,
               own_utf8);
    return 0;
}

static const int found = find_data();
