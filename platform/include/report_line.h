// How both platforms write a report on standard error: one line however many the text has.
#ifndef QUINDO_REPORT_LINE_H
#define QUINDO_REPORT_LINE_H

#include <stdarg.h>
#include <stdio.h>

// Line breaks (and Windows' carriage returns) become single spaces, in place.
static inline void report_one_line(char *text) {
    char *out = text;
    for (const char *p = text; *p; p++) {
        if (*p == '\r') continue;
        if (*p != '\n') {
            *out++ = *p;
            continue;
        }
        *out++ = ' ';
        while (p[1] == ' ') p++;
    }
    *out = 0;
}

// A report's text, formatted and made one line.
static inline void format_report_line(char *text, size_t size, const char *format, va_list args) {
    vsnprintf(text, size, format, args);
    report_one_line(text);
}

// The whole report: "program: text" on standard error as one line.
static inline void write_report_line(const char *program, const char *format, va_list args) {
    char text[8192];
    format_report_line(text, sizeof text, format, args);
    fprintf(stderr, "%s: %s\n", program, text);
    fflush(stderr);
}

#endif
