// 200 random shots replayed tick by tick against a recording: every tick's pucks, turn state and sounds
// must come out bit for bit as they did when the recording was made.
#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "peli_testi.h"

namespace {

const int LYONTEJA = 200;
const int TIKKIRAJA = 3000;  // ticks one shot may take before the replay gives up on it

// The shots' own random numbers, apart from the game's rand(), which the pockets draw from.
uint32_t arpa = 12345u;

float arvo(float pienin, float suurin) {
    arpa ^= arpa << 13;
    arpa ^= arpa >> 17;
    arpa ^= arpa << 5;
    return pienin + (suurin - pienin) * (float)(arpa % 10000u) / 9999.0f;
}

// FNV-1a over the raw bytes, so that every bit of every float counts.
struct Tiiviste {
    uint64_t h;
};

void sekoita(Tiiviste *t, const void *data, size_t n) {
    const unsigned char *p = (const unsigned char *)data;
    for (size_t i = 0; i < n; i++) {
        t->h ^= p[i];
        t->h *= 1099511628211ull;
    }
}

template <typename T>
void sekoita_arvo(Tiiviste *t, const T &arvo) {
    sekoita(t, &arvo, sizeof arvo);
}

int aania[6];  // plays of each sample in the run, by its number 1 to 5

int aanen_numero(const FSOUND_SAMPLE *aani) {
    const FSOUND_SAMPLE *aanet[5] = {aani1, aani2, aani3, aani4, aani5};
    for (int n = 0; n < 5; n++) {
        if (aanet[n] == aani) return n + 1;
    }
    return 0;
}

// The whole state one tick leaves: every puck record, the turn and its counters, the sounds in order.
void sekoita_tila(Tiiviste *t) {
    sekoita(t, kiekko, sizeof kiekko);
    sekoita_arvo(t, kiekkoja);
    sekoita_arvo(t, vuoro);
    sekoita_arvo(t, vuoronvaihe);
    sekoita_arvo(t, lyontikulma);
    sekoita_arvo(t, voima);
    sekoita_arvo(t, keppix);
    sekoita_arvo(t, keppiy);
    sekoita(t, pussissa, sizeof pussissa);
    sekoita(t, pussi, sizeof pussi);
    sekoita_arvo(t, nappipussiin);
    sekoita_arvo(t, latkapussiin);
    sekoita_arvo(t, jatettava);
    sekoita_arvo(t, jattokulma);
    sekoita_arvo(t, voittaja);
    sekoita_arvo(t, hiirentila);
    for (int i = 0; i < fsound_test_play_count(); i++) {
        int n = aanen_numero(fsound_test_play(i));
        sekoita_arvo(t, n);
        aania[n]++;
    }
    fsound_test_clear();
}

struct Lyonti {
    int tikkeja;
    uint64_t tiiviste;
};

void tikki_talteen(Lyonti *l, Tiiviste *t) {
    tikki();
    sekoita_tila(t);
    l->tikkeja++;
}

// Slides the striker to a random free spot on its line, aims at random within the seat's range and
// releases at a random power, then ticks until the pucks rest.
Lyonti lyo_satunnaisesti(void) {
    static const float kulma_min[4] = {90, -90, 180, 0};
    Lyonti l = {0, 0};
    Tiiviste t = {14695981039346656037ull};
    if (vuoronvaihe == JATANAPPI) {
        napit(0, 0);
        tikki_talteen(&l, &t);
        napit(1, 0);
        tikki_talteen(&l, &t);
        napit(0, 0);
    }
    PALLO *s = &kiekko[9 * vuoro];
    float paikka = arvo(15, 85);
    float x = vuoro < 2 ? paikka : s->x, y = vuoro < 2 ? s->y : -paikka;
    if (onko_paikka_vapaa(x, y, s->r, 9 * vuoro)) {
        s->x = x;
        s->y = y;
    }
    lyontikulma = kulma_min[vuoro] + arvo(0, 180);
    voima = arvo(0.15f, 0.5f);
    vuoronvaihe = VIRITTAA;
    tikki_talteen(&l, &t);
    while (vuoronvaihe == TORMAILY && l.tikkeja < TIKKIRAJA) tikki_talteen(&l, &t);
    l.tiiviste = t.h;
    return l;
}

std::vector<Lyonti> pelaa_lyonnit(void) {
    std::vector<Lyonti> lyonnit;
    int peleja = 0;
    arpa = 12345u;
    memset(aania, 0, sizeof aania);
    uusi_peli(4);
    for (int n = 0; n < LYONTEJA; n++) {
        lyonnit.push_back(lyo_satunnaisesti());
        if (vuoronvaihe == VOITTAJA) uusi_peli(2 + ++peleja % 3);
    }
    return lyonnit;
}

std::string nauhoitteen_polku(void) {
    const char *lahde = getenv("QUINDO_SOURCE_DIR");
    return std::string(lahde ? lahde : ".") + "/tests/unit/peli_toisto.txt";
}

std::vector<Lyonti> lue_nauhoite(const std::string &polku) {
    std::vector<Lyonti> lyonnit;
    FILE *f = fopen(polku.c_str(), "r");
    if (!f) return lyonnit;
    Lyonti l;
    while (fscanf(f, "%d %" SCNx64, &l.tikkeja, &l.tiiviste) == 2) lyonnit.push_back(l);
    fclose(f);
    return lyonnit;
}

// QUINDO_RECORD_REPLAY=1 writes the recording from the code as it is instead of comparing with it.
void kirjoita_nauhoite(const std::string &polku, const std::vector<Lyonti> &lyonnit) {
    FILE *f = fopen(polku.c_str(), "w");
    ASSERT_NE(f, nullptr) << polku;
    for (const Lyonti &l : lyonnit) fprintf(f, "%d %016" PRIx64 "\n", l.tikkeja, l.tiiviste);
    fclose(f);
}

TEST_F(PeliTesti, TwoHundredRecordedShotsReplayBitForBit) {
    std::vector<Lyonti> lyonnit = pelaa_lyonnit();
    std::string polku = nauhoitteen_polku();
    const char *tallenna = getenv("QUINDO_RECORD_REPLAY");
    if (tallenna && strcmp(tallenna, "1") == 0) {
        kirjoita_nauhoite(polku, lyonnit);
        return;
    }
    std::vector<Lyonti> nauhoite = lue_nauhoite(polku);
    ASSERT_EQ(nauhoite.size(), (size_t)LYONTEJA) << polku;
    int tikkeja = 0;
    for (int n = 0; n < LYONTEJA; n++) {
        ASSERT_EQ(lyonnit[n].tikkeja, nauhoite[n].tikkeja) << "shot " << n;
        ASSERT_EQ(lyonnit[n].tiiviste, nauhoite[n].tiiviste) << "shot " << n << " differs within its ticks";
        tikkeja += lyonnit[n].tikkeja;
    }
    printf("replay: %d shots, %d ticks\n", LYONTEJA, tikkeja);
}

// The recording is worth something only if the shots do what a game does: bounce, collide, pocket.
TEST_F(PeliTesti, RecordedShotsBounceCollideAndPocket) {
    std::vector<Lyonti> lyonnit = pelaa_lyonnit();
    int pitkia = 0;
    for (const Lyonti &l : lyonnit) pitkia += l.tikkeja > 20;
    EXPECT_GT(pitkia, LYONTEJA / 2);
    EXPECT_EQ(aania[4], LYONTEJA);
    EXPECT_GT(aania[1], LYONTEJA);
    EXPECT_GT(aania[2], LYONTEJA);
    EXPECT_GT(aania[3], 20);
    printf("replay sounds: %d cushion, %d puck, %d pocket, %d stick, %d winner\n", aania[1], aania[2],
           aania[3], aania[4], aania[5]);
}

}  // namespace
