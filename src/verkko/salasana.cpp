// The join password: only a keyed hash of the host's fresh nonce travels, and only the key (a hash of
// the password) is kept.
#include <nettle/hmac.h>
#include <nettle/memops.h>
#include <nettle/sha2.h>
#include <string.h>
#include <sys/random.h>

#include "verkko/verkko_sisainen.h"

// The key is SHA-256 over a fixed prefix followed by the password, and the proof is HMAC-SHA256 of
// the nonce under that key. The checking side recomputes the proof from its own copy of the key
// and compares the two.
#define AVAIMEN_SUOLA "QUINDO network game password"

void salasanan_avain(const char *salasana, uint8_t avain[AVAIN_KOKO]) {
    struct sha256_ctx c;
    sha256_init(&c);
    sha256_update(&c, sizeof AVAIMEN_SUOLA - 1, (const uint8_t *)AVAIMEN_SUOLA);
    sha256_update(&c, strlen(salasana), (const uint8_t *)salasana);
    sha256_digest(&c, AVAIN_KOKO, avain);
}

void laske_todiste(const uint8_t avain[AVAIN_KOKO], const uint8_t nonssi[NONSSI_KOKO],
                   uint8_t todiste[TODISTE_KOKO]) {
    struct hmac_sha256_ctx c;
    hmac_sha256_set_key(&c, AVAIN_KOKO, avain);
    hmac_sha256_update(&c, NONSSI_KOKO, nonssi);
    hmac_sha256_digest(&c, TODISTE_KOKO, todiste);
}

int todiste_kelpaa(const uint8_t avain[AVAIN_KOKO], const uint8_t nonssi[NONSSI_KOKO],
                   const uint8_t todiste[TODISTE_KOKO]) {
    uint8_t oikea[TODISTE_KOKO];
    laske_todiste(avain, nonssi, oikea);
    // The time memeql_sec takes does not depend on where the first differing byte lies.
    return memeql_sec(oikea, todiste, TODISTE_KOKO);
}

int satunnaiset_tavut(uint8_t *ulos, size_t n) {
    // getrandom may give fewer bytes than asked for, so the loop goes on from where it stopped.
    while (n > 0) {
        ssize_t saatu = getrandom(ulos, n, 0);
        if (saatu <= 0) return 0;
        ulos += saatu;
        n -= (size_t)saatu;
    }
    return 1;
}
