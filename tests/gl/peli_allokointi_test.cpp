// No heap allocation by our code inside a tick (input, logic, drawing), for shots, collisions, pockets,
// a returned puck and a won game.
//
// Method: this test program replaces malloc, calloc, realloc and operator new (forwarding to glibc's
// __libc_* functions). While counting is on, every allocation walks its call stack from the allocator
// upwards: if the first frame outside the C and C++ runtime lies in this program (the game, the Win32 and
// sound layers, all linked in statically), the allocation is ours and counted; if it lies in another
// shared library (Mesa's llvmpipe, GLU, SDL), it is that library's own business and only counted
// separately. So a libc call of ours that allocates inside (fopen, strdup) counts as ours.
#include "ikkuna/ikkuna.h"

#include <GL/gl.h>
#include <execinfo.h>
#include <gtest/gtest.h>
#include <link.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <new>

#include "fsound_testing.h"
#include "peli/peli.h"
#include "testiymparisto.h"
#include "win32_testing.h"

#if !defined(__SANITIZE_ADDRESS__)

namespace {

enum Alue { TUNTEMATON, OMA, AJONAIKA };

struct Segmentti {
    uintptr_t alku, loppu;
    Alue alue;
};

Segmentti segmentit[256];
int segmentteja = 0;
std::atomic<int> laskee{0};
std::atomic<long> omia{0};
std::atomic<long> kirjastojen{0};
thread_local int sisalla = 0;

int on_ajonaikaa(const char *nimi) {
    const char *const kirjastot[] = {"/libc.so", "/libstdc++.so", "/libm.so", "/libgcc_s.so", "/ld-linux"};
    for (const char *k : kirjastot)
        if (strstr(nimi, k)) return 1;
    return 0;
}

int lisaa_segmentit(struct dl_phdr_info *info, size_t, void *) {
    // The first object is the program itself, with an empty name.
    Alue alue = info->dlpi_name[0] == 0 ? OMA : on_ajonaikaa(info->dlpi_name) ? AJONAIKA : TUNTEMATON;
    for (int i = 0; i < info->dlpi_phnum && segmentteja < 256; i++) {
        const ElfW(Phdr) *p = &info->dlpi_phdr[i];
        if (p->p_type != PT_LOAD || !(p->p_flags & PF_X)) continue;
        uintptr_t alku = info->dlpi_addr + p->p_vaddr;
        segmentit[segmentteja++] = {alku, alku + p->p_memsz, alue};
    }
    return 0;
}

Alue alue_osoitteelle(void *osoite) {
    uintptr_t a = (uintptr_t)osoite;
    for (int i = 0; i < segmentteja; i++)
        if (a >= segmentit[i].alku && a < segmentit[i].loppu) return segmentit[i].alue;
    return TUNTEMATON;
}

// Inlined into each allocator, so that frame 0 of the walk is the allocator and frame 1 its caller.
inline __attribute__((always_inline)) void kirjaa(void) {
    if (!laskee.load(std::memory_order_relaxed) || sisalla) return;
    sisalla = 1;
    void *kehykset[64];
    int n = backtrace(kehykset, 64);
    Alue kuka = TUNTEMATON;
    for (int i = 1; i < n; i++) {
        Alue a = alue_osoitteelle(kehykset[i]);
        if (a == AJONAIKA) continue;
        kuka = a;
        break;
    }
    if (kuka == OMA)
        omia++;
    else
        kirjastojen++;
    sisalla = 0;
}

}  // namespace

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void __libc_free(void *);

void *malloc(size_t koko) {
    kirjaa();
    return __libc_malloc(koko);
}
void *calloc(size_t n, size_t koko) {
    kirjaa();
    return __libc_calloc(n, koko);
}
void *realloc(void *p, size_t koko) {
    kirjaa();
    return __libc_realloc(p, koko);
}
void free(void *p) {
    __libc_free(p);
}
}

static inline __attribute__((always_inline)) void *uusi(size_t koko) {
    kirjaa();
    void *p = __libc_malloc(koko ? koko : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void *operator new(size_t koko) {
    return uusi(koko);
}
void *operator new[](size_t koko) {
    return uusi(koko);
}
void operator delete(void *p) noexcept {
    __libc_free(p);
}
void operator delete[](void *p) noexcept {
    __libc_free(p);
}
void operator delete(void *p, size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void *p, size_t) noexcept {
    __libc_free(p);
}

namespace {

class AllokointiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(siirry_ajokansioon());
        aloita_ilman_nayttoa();
        ASSERT_EQ(luo_ikkuna("QUINDO", 800, 600, 0), 1);
        segmentteja = 0;
        dl_iterate_phdr(lisaa_segmentit, NULL);
        void *k[4];
        backtrace(k, 4);  // loads the unwinder, which allocates once
        pelaajia = 4;
        hiirentila = 1;
        hiirennappi[0] = hiirennappi[1] = 0;
        kytke_ohjaimet(1);
        alusta_peli();
        peliaskel();  // the first frame presented makes the layer's copy of it
    }
    void TearDown() override {
        laskee = 0;
        vapauta_resurssit();
        tuhoa_ikkuna();
        fsound_test_shutdown();
    }

    static void laske(int paalla) {
        if (paalla) {
            omia = 0;
            kirjastojen = 0;
        }
        laskee = paalla;
    }
};

// The method itself: a malloc of ours and an fopen of ours count, GL's own allocations do not.
TEST_F(AllokointiTest, CountsOurAllocationsAndNotTheLibraries) {
    laske(1);
    void *p = malloc(100);
    laske(0);
    free(p);
    EXPECT_EQ(omia, 1);

    laske(1);
    FILE *f = fopen("/proc/self/stat", "r");
    laske(0);
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_GE(omia, 1);

    static unsigned char kuva[256 * 256 * 4];
    laske(1);
    glBindTexture(GL_TEXTURE_2D, 99);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, kuva);
    glFinish();
    laske(0);
    EXPECT_EQ(omia, 0);
    EXPECT_GT(kirjastojen, 0);
}

int soitettiin(FSOUND_SAMPLE *aani) {
    for (int i = 0; i < fsound_test_play_count(); i++)
        if (fsound_test_play(i) == aani) return 1;
    return 0;
}

TEST_F(AllokointiTest, NoAllocationInsideATick) {
    fsound_test_clear();
    laske(1);
    // Charge and release a full shot of seat 0 into the rows, and let it run out.
    hiirennappi[1] = 1;
    for (int i = 0; i < 60; i++) peliaskel();
    hiirennappi[1] = 0;
    for (int i = 0; i < 150; i++) peliaskel();
    // A returned puck being placed, with the mouse held and free.
    vuoronvaihe = JATANAPPI;
    jatettava = 5;
    for (int i = 0; i < 5; i++) peliaskel();
    hiirennappi[0] = 1;
    for (int i = 0; i < 5; i++) peliaskel();
    hiirennappi[0] = 0;
    // A puck that drops into pocket 3, then a won game.
    vuoronvaihe = TORMAILY;
    kiekko[20].x = 88;
    kiekko[20].y = -12;
    kiekko[20].liike.i = 0.1f;
    kiekko[20].liike.j = 0.1f;
    for (int i = 0; i < 30; i++) peliaskel();
    pussissa[2] = 8;
    for (int i = 0; i < 5; i++) peliaskel();
    laske(0);
    EXPECT_EQ(omia, 0);
    // The ticks went through the shot, a collision, a cushion, a pocket and the win.
    EXPECT_TRUE(soitettiin(aani4));
    EXPECT_TRUE(soitettiin(aani2));
    EXPECT_TRUE(soitettiin(aani1));
    EXPECT_TRUE(soitettiin(aani3));
    EXPECT_TRUE(soitettiin(aani5));
    EXPECT_EQ(vuoronvaihe, VOITTAJA);
}

}  // namespace

#else

// The sanitizer's runtime owns malloc, so this program cannot put its own in front of it.
TEST(AllokointiTest, NeedsItsOwnMalloc) {
    GTEST_SKIP() << "runs in the build without sanitizers";
}

#endif
