// The network game's messages: their fixed layouts on the wire and a decoder that trusts no byte.
#ifndef QUINDO_VIESTI_H
#define QUINDO_VIESTI_H

#include <stddef.h>
#include <stdint.h>

#include "peli/laudan_mitat.h"

#define PROTOKOLLAN_VERSIO 1

// Message types, the first byte of every packet.
#define V_HAASTE 1      // host: its versions and a fresh nonce for the password proof
#define V_LIITY 2       // player: its versions, the proof and the token of a seat it had
#define V_HYLKAYS 3     // host: the join refused, why, and the host's versions
#define V_TERVETULOA 4  // host: the player's slot, seat and token
#define V_TILA 5        // host: the whole game record at a tick; everyone starts over from it
#define V_TIKKI 6       // one tick's controls of the seat on turn, from its owner or relayed by the host
#define V_TIIVISTE 7    // the record's hash at the end of a shot
#define V_PAIKAT 8      // host: who plays each seat from a tick on
#define V_PYYDA_TILA 9  // player: its hash differed, it asks for the host's record
// The last few ticks again, unreliable and unsequenced: a lost packet's ticks still come with the next
// one instead of after ENet's resend, which on a bad line waits several round trips.
#define V_TIKIT 10

// Why a join was refused.
#define HYLATTY_VERSIO 1
#define HYLATTY_SALASANA 2
#define HYLATTY_TAYNNA 3
#define HYLATTY_VIESTI 4
#define HYLKAYKSIA 5

#define NONSSI_KOKO 16
#define TODISTE_KOKO 32
// Who plays a seat: the host's own machine, or remote slot 1 to ETAPELAAJIA_ENINTAAN.
#define OMISTAJA_ISANTA 0
#define ETAPELAAJIA_ENINTAAN 3
// A mouse offset larger than any screen gives; more is a hostile packet.
#define SIIRTO_ENINTAAN 8192
// The largest game record a TILA message carries; the record's own check fixes its exact size.
#define TIETUE_ENINTAAN 8192

#define TIKIT_ENINTAAN 8  // ticks in one V_TIKIT

// Control flags of a tick.
#define OHJ_ANNETTU 1  // the seat gave controls this tick (a person with the mouse free gives none)
#define OHJ_VASEN 2
#define OHJ_OIKEA 4
#define OHJ_KAIKKI 7

typedef struct {
    uint8_t liput;  // OHJ_*
    int16_t dx, dy;
} TIKIN_OHJAUS;

typedef struct {
    uint8_t tyyppi;
    uint8_t syy;         // HYLKAYS: HYLATTY_*
    uint8_t paikka;      // TIKKI: the seat on turn; TERVETULOA: the player's seat
    uint8_t paikka_nro;  // TERVETULOA: the player's slot, 1 to ETAPELAAJIA_ENINTAAN
    uint16_t versio;     // HAASTE, LIITY, HYLKAYS: the protocol version
    uint16_t kausi;      // TILA, TIKKI, TIKIT: how many records the host has sent; older ticks are stale
    uint32_t saannot;    // HAASTE, LIITY, HYLKAYS: the hash of the rules' data
    uint32_t tikki;      // TILA, TIKKI, TIKIT (the first), TIIVISTE, PAIKAT, PYYDA_TILA
    uint64_t tiiviste;   // TIIVISTE
    uint64_t tunnus;     // LIITY, TERVETULOA: a seat's token, so that a lost player gets it back; 0 if new
    uint8_t omistajat[PAIKKOJA];    // TILA, PAIKAT
    uint8_t nonssi[NONSSI_KOKO];    // HAASTE
    uint8_t todiste[TODISTE_KOKO];  // LIITY
    TIKIN_OHJAUS ohjaus;            // TIKKI
    uint8_t tikkeja;                // TIKIT: 1 to TIKIT_ENINTAAN, from `tikki` on
    uint8_t paikat[TIKIT_ENINTAAN];
    TIKIN_OHJAUS ohjaukset[TIKIT_ENINTAAN];
    uint16_t tietueen_koko;  // TILA
    const uint8_t *tietue;   // TILA: points into the packet, which must outlive the message
} VIESTI;

// Decodes a packet. Returns 1 and fills v only when the size is exactly the type's and every field is
// in its range; 0 otherwise, and then v holds nothing to use.
int pura_viesti(const uint8_t *data, size_t koko, VIESTI *v);
// Encodes v into ulos (at least koko bytes); returns the bytes written, 0 if they do not fit.
size_t koodaa_viesti(const VIESTI *v, uint8_t *ulos, size_t koko);

#endif
