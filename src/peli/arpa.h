// The game's random numbers: for a seed, the very sequence that glibc's rand() gives after srand, on
// every platform, kept in the game record so that a copy of the game draws on a copy of them.
#ifndef QUINDO_ARPA_H
#define QUINDO_ARPA_H

#include <stdint.h>

// The additive feedback generator: r[i] = r[i - 3] + r[i - 31], each draw the sum's top 31 bits.
#define ARVAN_ASTE 31
#define ARVAN_VALI 3
#define ARVAN_HUKKA (10 * ARVAN_ASTE)  // draws thrown away after seeding, to mix the seed through

typedef struct {
    uint32_t r[ARVAN_ASTE];
    int32_t etu, taka;  // the two taps: r[etu] += r[taka]
} ARPA;

// The next number, 0 to 2^31 - 1.
constexpr int32_t arvo_luku(ARPA *a) {
    uint32_t summa = a->r[a->etu] += a->r[a->taka];
    if (++a->etu == ARVAN_ASTE) a->etu = 0;
    if (++a->taka == ARVAN_ASTE) a->taka = 0;
    return (int32_t)(summa >> 1);
}

// The seed, as a signed 32-bit number like glibc's, spread by multiplying by 16807 modulo 2^31 - 1
// without overflow (Schrage's method); 0 seeds as 1.
constexpr void kylva_arpa(ARPA *a, uint32_t siemen) {
    int32_t sana = (int32_t)(siemen ? siemen : 1u);
    a->r[0] = (uint32_t)sana;
    for (int i = 1; i < ARVAN_ASTE; i++) {
        int32_t yla = sana / 127773, ala = sana % 127773;
        sana = 16807 * ala - 2836 * yla;
        if (sana < 0) sana += 2147483647;
        a->r[i] = (uint32_t)sana;
    }
    a->etu = ARVAN_VALI;
    a->taka = 0;
    for (int i = 0; i < ARVAN_HUKKA; i++) arvo_luku(a);
}

#endif
