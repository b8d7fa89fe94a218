// Fuzz target: any bytes as a settings file, read through the profile calls for the game's keys, then
// written to with a new value and read again.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "fuzz_tiedosto.h"
#include "win32.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const char *polku = kirjoita_syote(data, size);
    if (!polku) return 0;
    static const char *const avaimet[][2] = {
        {"QUINDO", "Version"}, {"Game", "Players"}, {"Window", "X"}, {"Options", "Volume"}};
    char arvo[32];
    for (const auto &a : avaimet) {
        GetPrivateProfileStringA(a[0], a[1], "", arvo, sizeof arvo, polku);
        GetPrivateProfileIntA(a[0], a[1], -1, polku);
    }
    WritePrivateProfileStringA("Options", "Volume", "2", polku);
    GetPrivateProfileStringA("Options", "Volume", "", arvo, sizeof arvo, polku);
    if (strcmp(arvo, "2") != 0) __builtin_trap();  // a written value must read back
    return 0;
}
