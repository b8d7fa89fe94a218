// Names of table-driven test cases, made from each row's description.
#ifndef QUINDO_TAPAUSNIMI_H
#define QUINDO_TAPAUSNIMI_H

#include <ctype.h>

#include <string>

// GoogleTest takes only letters, digits and '_' in a name, so everything else becomes '_'.
static inline std::string tapauksen_nimi(const char *kuvaus) {
    std::string s = kuvaus;
    for (char &c : s) c = isalnum((unsigned char)c) ? c : '_';
    return s;
}

#endif
