// The folder of this user's settings in the Windows build: QUINDO under the roaming application data.
#include <stdio.h>
#include <stdlib.h>

#include "win32.h"

int quindo_settings_folder(char *folder, size_t size) {
    const char *appdata = getenv("APPDATA");
    if (!appdata || !appdata[0]) return 0;
    if ((size_t)snprintf(folder, size, "%s\\QUINDO\\", appdata) >= size) return 0;
    return CreateDirectoryA(folder, NULL) || GetLastError() == ERROR_ALREADY_EXISTS;
}
