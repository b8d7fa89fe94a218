// A box that asks for one line of text, for the network game's address: FLTK's own input dialog.
#include "win32_internal.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <stdio.h>
#include <string.h>

int w32_ask_line(LPCSTR caption, LPCSTR prompt, char *answer, size_t size) {
    w32_log("AskLine");
    if (!w32_windows_possible() || size == 0) return 0;
    fl_message_title(caption);
    const char *given = fl_input("%s", answer, prompt);
    if (!given) return 0;
    snprintf(answer, size, "%s", given);
    return 1;
}
