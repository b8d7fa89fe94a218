// The network's messages: each type encodes and decodes back to itself, a byte too few or too many or a
// field out of range is refused, and the address a player types is read as HOST[:PORT].
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "verkko/verkko.h"
#include "verkko/viesti.h"

// Checks the encoding of messages and the reading of typed addresses without a network. One helper
// builds a valid message of each type, and two tests share that set. The first encodes, decodes
// and encodes again, then tries wrong lengths; the second overwrites one field of an encoded
// packet and expects the decoder to refuse it. Addresses have a table of their own.
static VIESTI viesti(int tyyppi) {
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = (uint8_t)tyyppi;
    return v;
}

static std::vector<VIESTI> joka_tyyppi(void) {
    // Static because the V_TILA message only points at these bytes, and the list outlives this
    // function.
    static uint8_t tietue[40];
    for (size_t i = 0; i < sizeof tietue; i++) tietue[i] = (uint8_t)(i * 7);
    std::vector<VIESTI> kaikki;
    VIESTI v = viesti(V_HAASTE);
    v.versio = 1;
    v.saannot = 0xdeadbeef;
    for (int i = 0; i < NONSSI_KOKO; i++) v.nonssi[i] = (uint8_t)(i + 1);
    kaikki.push_back(v);
    // Starting again from a zeroed message keeps the previous type's fields from leaking into this
    // one.
    v = viesti(V_LIITY);
    v.versio = 2;
    v.saannot = 77;
    v.tunnus = 0x0123456789abcdefull;
    v.todiste[5] = 9;
    kaikki.push_back(v);
    v = viesti(V_HYLKAYS);
    v.syy = HYLATTY_SALASANA;
    v.versio = 1;
    kaikki.push_back(v);
    v = viesti(V_TERVETULOA);
    v.paikka_nro = 3;
    v.paikka = 2;
    v.tunnus = 5;
    kaikki.push_back(v);
    v = viesti(V_TILA);
    v.kausi = 4;
    v.tikki = 1000;
    v.omistajat[1] = 1;
    v.tietue = tietue;
    v.tietueen_koko = sizeof tietue;
    kaikki.push_back(v);
    v = viesti(V_TIKKI);
    v.kausi = 2;
    v.tikki = 99;
    v.paikka = 3;
    // Both ends of the allowed offset range, which must still be accepted; one step further is
    // refused in the range test.
    v.ohjaus = {OHJ_ANNETTU | OHJ_VASEN, -SIIRTO_ENINTAAN, SIIRTO_ENINTAAN};
    kaikki.push_back(v);
    v = viesti(V_TIIVISTE);
    v.tikki = 7;
    v.tiiviste = ~0ull;
    kaikki.push_back(v);
    v = viesti(V_PAIKAT);
    v.omistajat[3] = ETAPELAAJIA_ENINTAAN;
    kaikki.push_back(v);
    v = viesti(V_PYYDA_TILA);
    v.tikki = 12;
    kaikki.push_back(v);
    v = viesti(V_TIKIT);
    v.tikki = 50;
    v.tikkeja = TIKIT_ENINTAAN;
    // Starts at -4, so the run carries negative offsets as well.
    for (int i = 0; i < TIKIT_ENINTAAN; i++) v.ohjaukset[i].dx = (int16_t)(i - 4);
    kaikki.push_back(v);
    return kaikki;
}

TEST(VerkkoViesti, EachTypeComesBackAsItWentAndNoByteTooFewOrTooMany) {
    for (const VIESTI &v : joka_tyyppi()) {
        SCOPED_TRACE(v.tyyppi);
        uint8_t data[128], uudelleen[128];
        size_t n = koodaa_viesti(&v, data, sizeof data);
        ASSERT_GT(n, 0u);
        VIESTI luettu;
        ASSERT_TRUE(pura_viesti(data, n, &luettu));
        // The encoded bytes are compared, not the structures, whose padding and record pointer
        // could differ for equal messages.
        EXPECT_EQ(koodaa_viesti(&luettu, uudelleen, sizeof uudelleen), n);
        EXPECT_EQ(memcmp(data, uudelleen, n), 0);
        // A packet cut at any point must be refused, down to the empty one.
        for (size_t m = 0; m < n; m++) EXPECT_FALSE(pura_viesti(data, m, &luettu)) << m << " bytes";
        data[n] = 0;
        EXPECT_FALSE(pura_viesti(data, n + 1, &luettu));
        // One byte short of room makes the encoder return 0 instead of a cut message.
        EXPECT_EQ(koodaa_viesti(&v, data, n - 1), 0u);
    }
}

// Returns a pointer into the given list, so the list must outlive its use.
static const VIESTI *tyypin(const std::vector<VIESTI> &kaikki, int tyyppi) {
    for (const VIESTI &v : kaikki) {
        if (v.tyyppi == tyyppi) return &v;
    }
    return NULL;
}

// A valid packet of each type with one field overwritten, little-endian, at its place on the wire.
TEST(VerkkoViesti, RefusesFieldsOutOfRange) {
    // kohta is the field's byte offset and tavuja its width, so a change of the wire layout must
    // be followed here. In V_TIKKI the seat is byte 7, the flags byte 8 and the two offsets start
    // at 9 and 11. The record length 41 is one more than the 40 bytes the sample carries.
    struct {
        const char *nimi;
        int tyyppi, kohta, tavuja;
        unsigned arvo;
    } tapaukset[] = {
        {"an unknown type", V_TIKKI, 0, 1, 0},
        {"a type past the last", V_TIKKI, 0, 1, V_TIKIT + 1},
        {"a seat past the fourth", V_TIKKI, 7, 1, PAIKKOJA},
        {"a control flag of no meaning", V_TIKKI, 8, 1, OHJ_KAIKKI + 1},
        {"an offset larger than any screen", V_TIKKI, 9, 2, SIIRTO_ENINTAAN + 1},
        {"a negative offset larger than any screen", V_TIKKI, 11, 2, 0x10000u - SIIRTO_ENINTAAN - 1},
        {"an owner past the third slot", V_PAIKAT, 7, 1, ETAPELAAJIA_ENINTAAN + 1},
        {"no ticks in a run", V_TIKIT, 7, 1, 0},
        {"more ticks in a run than it may hold", V_TIKIT, 7, 1, TIKIT_ENINTAAN + 1},
        {"a refusal without a reason", V_HYLKAYS, 1, 1, 0},
        {"a refusal for no known reason", V_HYLKAYS, 1, 1, HYLKAYKSIA},
        {"a welcome to slot 0", V_TERVETULOA, 1, 1, 0},
        {"a welcome to a seat past the fourth", V_TERVETULOA, 2, 1, PAIKKOJA},
        {"a welcome without a token", V_TERVETULOA, 3, 8, 0},
        {"a record longer than the packet", V_TILA, 11, 2, 41},
        {"a record larger than any", V_TILA, 11, 2, TIETUE_ENINTAAN + 1},
    };
    std::vector<VIESTI> kaikki = joka_tyyppi();
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        uint8_t data[128];
        size_t n = koodaa_viesti(tyypin(kaikki, t.tyyppi), data, sizeof data);
        // Keeps the overwriting inside the encoded packet, whose length must stay valid for the
        // field alone to be at fault.
        ASSERT_GE(n, (size_t)(t.kohta + t.tavuja));
        // The low byte goes first: 41 in two bytes becomes 41, 0. The value has 32 bits, so the
        // upper half of the 8-byte token is written as 0 rather than by shifting too far.
        for (int i = 0; i < t.tavuja; i++) data[t.kohta + i] = (uint8_t)(i < 4 ? t.arvo >> (8 * i) : 0);
        VIESTI luettu;
        EXPECT_FALSE(pura_viesti(data, n, &luettu));
    }
}

TEST(VerkkoViesti, ReadsTheAddressAPlayerTypes) {
    // Brackets separate an IPv6 address from its port; without them ::1 is taken whole as the
    // host. Ports run from 1 to 65535, so 0 and 65536 are both refused.
    struct {
        const char *teksti;
        int kelpaa;
        const char *isanta;
        unsigned short portti;
    } tapaukset[] = {
        {"example.org", 1, "example.org", VERKON_OLETUSPORTTI},
        {"127.0.0.1:25000", 1, "127.0.0.1", 25000},
        {"[::1]:25001", 1, "::1", 25001},
        {"[::1]", 1, "::1", VERKON_OLETUSPORTTI},
        {"::1", 1, "::1", VERKON_OLETUSPORTTI},
        {"host:0", 0, "", 0},
        {"host:65536", 0, "", 0},
        {"host:", 0, "", 0},
        {"host:12x", 0, "", 0},
        {":25000", 0, "", 0},
        {"[::1", 0, "", 0},
        {"", 0, "", 0},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        char isanta[64] = "";
        unsigned short portti = 0;
        ASSERT_EQ(lue_osoite(t.teksti, isanta, sizeof isanta, &portti), t.kelpaa);
        // A refused text promises nothing about the host and port, so they are not compared.
        if (!t.kelpaa) continue;
        EXPECT_STREQ(isanta, t.isanta);
        EXPECT_EQ(portti, t.portti);
    }
}
