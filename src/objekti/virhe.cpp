// The message box the model and texture loaders share for a file they refuse.
#include "virhe.h"

#include <stdarg.h>
#include <stdio.h>

#include "win32.h"

// A path can be as long as the system allows, so the text is cut rather than the buffer overrun.
void ilmoita_latausvirhe(const char *muoto, ...) {
    char viesti[1024];
    va_list args;
    va_start(args, muoto);
    vsnprintf(viesti, sizeof viesti, muoto, args);
    va_end(args);
    MessageBoxA(NULL, viesti, "ERROR", MB_OK | MB_ICONINFORMATION);
}
