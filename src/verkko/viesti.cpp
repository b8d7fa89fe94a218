// The network game's messages on the wire: little-endian fields in a fixed order per type, each packet
// exactly its type's size. HAASTE, LIITY and HYLKAYS keep their layout in every version, so that a
// mismatched build can still be told which versions met.
#include "verkko/viesti.h"

#include <string.h>

// Turns a VIESTI into packet bytes and back through two cursors built alike: a position that never
// moves back and an error flag that, once set, makes each later read or write do nothing, so the
// switches need no check after every field. koodaa_viesti writes the type byte and then its
// fields; pura_viesti reads the type, fills the fields in the same order and then tests their
// ranges. The read and write switches must therefore change together, field for field.
typedef struct {
    const uint8_t *data;
    size_t koko, kohta;
    int virhe;
} LUKIJA;

// Here virhe means a full buffer, an unknown type or a tick count out of range.
typedef struct {
    uint8_t *data;
    size_t koko, kohta;
    int virhe;
} KIRJOITTAJA;

static uint64_t lue(LUKIJA *l, int tavuja) {
    // Subtracting is sound because kohta never passes koko, so the difference cannot wrap. With 3
    // bytes left, a 4-byte read sets virhe, returns 0 and leaves kohta where it was.
    if (l->virhe || l->koko - l->kohta < (size_t)tavuja) {
        l->virhe = 1;
        return 0;
    }
    uint64_t arvo = 0;
    // Lowest byte first, whatever the machine's own byte order: the bytes 0x34 0x12 give 0x1234.
    // The widening must come before the shift, which reaches 56 bits in an 8-byte field.
    for (int i = 0; i < tavuja; i++) arvo |= (uint64_t)l->data[l->kohta + i] << (8 * i);
    l->kohta += (size_t)tavuja;
    return arvo;
}

static void lue_tavut(LUKIJA *l, uint8_t *ulos, size_t n) {
    if (l->virhe || l->koko - l->kohta < n) {
        l->virhe = 1;
        return;
    }
    memcpy(ulos, l->data + l->kohta, n);
    l->kohta += n;
}

static void kirjoita(KIRJOITTAJA *k, uint64_t arvo, int tavuja) {
    if (k->virhe || k->koko - k->kohta < (size_t)tavuja) {
        k->virhe = 1;
        return;
    }
    // The cast keeps the low 8 bits of each shifted value, so whatever lies above the field's
    // width is dropped.
    for (int i = 0; i < tavuja; i++) k->data[k->kohta + i] = (uint8_t)(arvo >> (8 * i));
    k->kohta += (size_t)tavuja;
}

static void kirjoita_tavut(KIRJOITTAJA *k, const uint8_t *data, size_t n) {
    if (k->virhe || k->koko - k->kohta < n) {
        k->virhe = 1;
        return;
    }
    memcpy(k->data + k->kohta, data, n);
    k->kohta += n;
}

// Copies the 16 bits unchanged into a signed type, so that 0xFFFF reads as -1 and 0xE000 as -8192,
// the lowest offset ohjaus_kelpaa accepts.
static int16_t etumerkillinen(uint64_t arvo) {
    uint16_t u = (uint16_t)arvo;
    int16_t s;
    memcpy(&s, &u, sizeof s);
    return s;
}

// The entries are unsigned, so only the upper end needs a test: 0 is the host and 1 to 3 are the
// remote slots.
static int omistajat_kelpaavat(const uint8_t *omistajat) {
    for (int s = 0; s < PAIKKOJA; s++) {
        if (omistajat[s] > ETAPELAAJIA_ENINTAAN) return 0;
    }
    return 1;
}

// A flag bit outside OHJ_KAIKKI refuses the controls, so liput 8 fails while 7 passes. The offset
// limits are inclusive: 8192 passes, 8193 does not.
static int ohjaus_kelpaa(const TIKIN_OHJAUS *o) {
    return (o->liput & ~OHJ_KAIKKI) == 0 && o->dx >= -SIIRTO_ENINTAAN && o->dx <= SIIRTO_ENINTAAN &&
           o->dy >= -SIIRTO_ENINTAAN && o->dy <= SIIRTO_ENINTAAN;
}

static void lue_ohjaus(LUKIJA *l, uint8_t *paikka, TIKIN_OHJAUS *o) {
    *paikka = (uint8_t)lue(l, 1);
    o->liput = (uint8_t)lue(l, 1);
    o->dx = etumerkillinen(lue(l, 2));
    o->dy = etumerkillinen(lue(l, 2));
}

// Takes 6 bytes per tick, in the order lue_ohjaus reads them. A negative offset goes out as its
// 16-bit pattern, which etumerkillinen turns back.
static void kirjoita_ohjaus(KIRJOITTAJA *k, uint8_t paikka, const TIKIN_OHJAUS *o) {
    kirjoita(k, paikka, 1);
    kirjoita(k, o->liput, 1);
    kirjoita(k, (uint16_t)o->dx, 2);
    kirjoita(k, (uint16_t)o->dy, 2);
}

static void lue_kentat(LUKIJA *l, VIESTI *v) {
    switch (v->tyyppi) {
    case V_HAASTE:
        v->versio = (uint16_t)lue(l, 2);
        v->saannot = (uint32_t)lue(l, 4);
        lue_tavut(l, v->nonssi, NONSSI_KOKO);
        break;
    case V_LIITY:
        v->versio = (uint16_t)lue(l, 2);
        v->saannot = (uint32_t)lue(l, 4);
        v->tunnus = lue(l, 8);
        lue_tavut(l, v->todiste, TODISTE_KOKO);
        break;
    case V_HYLKAYS:
        v->syy = (uint8_t)lue(l, 1);
        v->versio = (uint16_t)lue(l, 2);
        v->saannot = (uint32_t)lue(l, 4);
        break;
    case V_TERVETULOA:
        v->paikka_nro = (uint8_t)lue(l, 1);
        v->paikka = (uint8_t)lue(l, 1);
        v->tunnus = lue(l, 8);
        break;
    case V_TILA:
        v->kausi = (uint16_t)lue(l, 2);
        v->tikki = (uint32_t)lue(l, 4);
        lue_tavut(l, v->omistajat, PAIKKOJA);
        v->tietueen_koko = (uint16_t)lue(l, 2);
        // The record is the rest of the packet, pointed at, never copied into a buffer of its size.
        if (!l->virhe && v->tietueen_koko <= TIETUE_ENINTAAN && l->koko - l->kohta >= v->tietueen_koko) {
            v->tietue = l->data + l->kohta;
            l->kohta += v->tietueen_koko;
        } else {
            l->virhe = 1;
        }
        break;
    case V_TIKKI:
        v->kausi = (uint16_t)lue(l, 2);
        v->tikki = (uint32_t)lue(l, 4);
        lue_ohjaus(l, &v->paikka, &v->ohjaus);
        break;
    case V_TIKIT:
        v->kausi = (uint16_t)lue(l, 2);
        v->tikki = (uint32_t)lue(l, 4);
        v->tikkeja = (uint8_t)lue(l, 1);
        // Must come before the loop, because the count indexes paikat and ohjaukset, which hold
        // TIKIT_ENINTAAN entries. A count of 9 sets virhe and the loop never starts.
        if (v->tikkeja < 1 || v->tikkeja > TIKIT_ENINTAAN) l->virhe = 1;
        for (int i = 0; i < v->tikkeja && !l->virhe; i++) lue_ohjaus(l, &v->paikat[i], &v->ohjaukset[i]);
        break;
    case V_TIIVISTE:
        v->tikki = (uint32_t)lue(l, 4);
        v->tiiviste = lue(l, 8);
        break;
    case V_PAIKAT:
        v->tikki = (uint32_t)lue(l, 4);
        lue_tavut(l, v->omistajat, PAIKKOJA);
        break;
    case V_PYYDA_TILA: v->tikki = (uint32_t)lue(l, 4); break;
    default: l->virhe = 1;
    }
}

// Runs only after lue_kentat has succeeded, and the V_TIKIT loop relies on that for a bounded
// tikkeja. A zero token is refused in V_TERVETULOA but passes in V_LIITY, where it marks a new
// player. Types that fall to the default have no narrower range than their field's width.
static int kentat_kelpaavat(const VIESTI *v) {
    switch (v->tyyppi) {
    case V_HYLKAYS: return v->syy >= 1 && v->syy < HYLKAYKSIA;
    case V_TERVETULOA:
        return v->paikka_nro >= 1 && v->paikka_nro <= ETAPELAAJIA_ENINTAAN && v->paikka < PAIKKOJA &&
               v->tunnus != 0;
    case V_TILA:
    case V_PAIKAT: return omistajat_kelpaavat(v->omistajat);
    case V_TIKKI: return v->paikka < PAIKKOJA && ohjaus_kelpaa(&v->ohjaus);
    case V_TIKIT:
        for (int i = 0; i < v->tikkeja; i++) {
            if (v->paikat[i] >= PAIKKOJA || !ohjaus_kelpaa(&v->ohjaukset[i])) return 0;
        }
        return 1;
    default: return 1;
    }
}

int pura_viesti(const uint8_t *data, size_t koko, VIESTI *v) {
    // Fields that the packet's type does not carry stay zero.
    memset(v, 0, sizeof *v);
    LUKIJA l = {data, koko, 0, 0};
    v->tyyppi = (uint8_t)lue(&l, 1);
    if (l.virhe) return 0;
    lue_kentat(&l, v);
    // Trailing bytes are as hostile as missing ones.
    if (l.virhe || l.kohta != koko || !kentat_kelpaavat(v)) {
        // Wipes what was read before the fault was found, including a tietue pointer into the
        // packet.
        memset(v, 0, sizeof *v);
        return 0;
    }
    return 1;
}

static void kirjoita_kentat(KIRJOITTAJA *k, const VIESTI *v) {
    switch (v->tyyppi) {
    case V_HAASTE:
        kirjoita(k, v->versio, 2);
        kirjoita(k, v->saannot, 4);
        kirjoita_tavut(k, v->nonssi, NONSSI_KOKO);
        break;
    case V_LIITY:
        kirjoita(k, v->versio, 2);
        kirjoita(k, v->saannot, 4);
        kirjoita(k, v->tunnus, 8);
        kirjoita_tavut(k, v->todiste, TODISTE_KOKO);
        break;
    case V_HYLKAYS:
        kirjoita(k, v->syy, 1);
        kirjoita(k, v->versio, 2);
        kirjoita(k, v->saannot, 4);
        break;
    case V_TERVETULOA:
        kirjoita(k, v->paikka_nro, 1);
        kirjoita(k, v->paikka, 1);
        kirjoita(k, v->tunnus, 8);
        break;
    case V_TILA:
        kirjoita(k, v->kausi, 2);
        kirjoita(k, v->tikki, 4);
        kirjoita_tavut(k, v->omistajat, PAIKKOJA);
        kirjoita(k, v->tietueen_koko, 2);
        // The caller must keep tietue valid for tietueen_koko bytes; the copy is made only if all
        // of them fit.
        kirjoita_tavut(k, v->tietue, v->tietueen_koko);
        break;
    case V_TIKKI:
        kirjoita(k, v->kausi, 2);
        kirjoita(k, v->tikki, 4);
        kirjoita_ohjaus(k, v->paikka, &v->ohjaus);
        break;
    case V_TIKIT:
        kirjoita(k, v->kausi, 2);
        kirjoita(k, v->tikki, 4);
        kirjoita(k, v->tikkeja, 1);
        // The count byte may already be written by now, but virhe skips the loop and makes
        // koodaa_viesti return 0.
        if (v->tikkeja < 1 || v->tikkeja > TIKIT_ENINTAAN) k->virhe = 1;
        for (int i = 0; i < v->tikkeja && !k->virhe; i++) kirjoita_ohjaus(k, v->paikat[i], &v->ohjaukset[i]);
        break;
    case V_TIIVISTE:
        kirjoita(k, v->tikki, 4);
        kirjoita(k, v->tiiviste, 8);
        break;
    case V_PAIKAT:
        kirjoita(k, v->tikki, 4);
        kirjoita_tavut(k, v->omistajat, PAIKKOJA);
        break;
    case V_PYYDA_TILA: kirjoita(k, v->tikki, 4); break;
    default: k->virhe = 1;
    }
}

// The size follows from the type: a V_TIKKI takes 1 + 2 + 4 + 6 = 13 bytes, a V_TIKIT with three
// ticks 1 + 2 + 4 + 1 + 18 = 26. When it returns 0, ulos may still hold the fields written before
// the error.
size_t koodaa_viesti(const VIESTI *v, uint8_t *ulos, size_t koko) {
    KIRJOITTAJA k = {ulos, koko, 0, 0};
    kirjoita(&k, v->tyyppi, 1);
    kirjoita_kentat(&k, v);
    return k.virhe ? 0 : k.kohta;
}
