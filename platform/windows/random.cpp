// rand() and srand() of the Windows build on a state that initstate() and setstate() can swap: they take
// the place of the C runtime's, whose state is out of reach, so the game's calls stay plain rand().
#include <stdlib.h>
#include <string.h>

#include "win32.h"

static char first_state[sizeof(unsigned int)] = {1};  // seed 1 until srand(), as in any C runtime
static char *state_now = first_state;

static unsigned int load_state(void) {
    unsigned int s;
    memcpy(&s, state_now, sizeof s);
    return s;
}

static void store_state(unsigned int s) {
    memcpy(state_now, &s, sizeof s);
}

// The C runtime's own steps, so that a seed draws the numbers it drew there.
extern "C" int rand(void) {
    unsigned int s = load_state() * 214013u + 2531011u;
    store_state(s);
    return (int)((s >> 16) & RAND_MAX);
}

extern "C" void srand(unsigned int seed) {
    store_state(seed);
}

char *initstate(unsigned int seed, char *state, size_t size) {
    if (!state || size < sizeof(unsigned int)) return NULL;
    char *previous = setstate(state);
    store_state(seed);
    return previous;
}

char *setstate(char *state) {
    char *previous = state_now;
    state_now = state;
    return previous;
}
