// The "ERROR" box the file loaders show when a file cannot be read.
#ifndef QUINDO_VIRHE_H
#define QUINDO_VIRHE_H

void ilmoita_latausvirhe(const char *muoto, ...) __attribute__((format(printf, 1, 2)));

#endif
