// The network game: one machine hosts, up to three players join, each plays their own seats. Only the
// seats' controls, the record's hashes and whole records travel, over ENet, and every packet is checked
// before use.
#ifndef QUINDO_VERKKO_H
#define QUINDO_VERKKO_H

#include <stddef.h>
#include <stdint.h>

// Free of well-known uses.
#define VERKON_OLETUSPORTTI 24913
#define HUKASSA_MS 5000  // a peer silent this long is lost

// The role of this machine.
#define VERKKO_POIS 0
#define VERKKO_ISANTA 1
#define VERKKO_PELAAJA 2

// What happened, for the window or a tool to show.
#define TAPAHTUI_LIITTYI 1         // host: a player joined (paikka: the seat)
#define TAPAHTUI_LAHTI 2           // host: a player left or was lost; the computer plays the seat
#define TAPAHTUI_PALASI 3          // host: a lost player's seat goes back to them at its next turn
#define TAPAHTUI_HYLATTY 4         // host: a peer was refused or closed for what it sent
#define TAPAHTUI_MUKANA 5          // player: joined, with a seat
#define TAPAHTUI_EI_PAASTY 6       // player: the join failed or was refused (teksti says why)
#define TAPAHTUI_ISANTA_LOPETTI 7  // player: the host is gone; the game goes on here
#define TAPAHTUI_UUSI_TILA 8       // a record came from the host (a new game, a join, a resync)

typedef struct {
    int tyyppi;
    int paikka;
    char teksti[200];
} TAPAHTUMA;

// What a tool or a test watches; any of them may be NULL.
typedef struct {
    void (*tikki_ajettu)(uint32_t tikki, int oma);  // a tick ran here; oma: from this machine's controller
    void (*lyonti_paattyi)(uint32_t tikki, uint64_t tiiviste);
    void (*tapahtui)(const TAPAHTUMA *t);
} VERKON_KUUNTELIJA;

typedef struct {
    int rooli;
    int oma_paikka;              // player: the seat this machine plays; host: 0
    int etapaikka[4];            // 1: a remote player plays the seat
    int pelaajia_mukana;         // host: remote players joined
    uint32_t tikki;              // the next tick this machine runs
    int uudelleen_tahdistuksia;  // records sent (host) or asked for (player) after a hash differed
    uint64_t tavuja_lahetetty;   // payload bytes of every packet sent
    uint64_t tavuja_vastaanotettu;
    uint64_t tavuja_johdolla_ulos;  // what ENet itself sent, its headers and acknowledgements too
    uint64_t paketteja_johdolla_ulos;
    uint64_t tunnus;    // player: the token that gets this seat back after a loss
    uint64_t pelin_ns;  // thread CPU time in the game's own ticks, to tell apart what the network costs
} VERKON_TILA;

// Starts hosting on the port; salasana may be NULL. On failure returns 0 with the reason in virhe.
int verkko_isannoi(const char *sidottu_osoite, unsigned short portti, const char *salasana, char *virhe,
                   size_t koko);
// Starts joining; the answer comes as TAPAHTUI_MUKANA or TAPAHTUI_EI_PAASTY.
int verkko_liity(const char *osoite, unsigned short portti, const char *salasana, char *virhe, size_t koko);
// Reads HOST[:PORT] (IPv6 in brackets); returns 0 if it is no address.
int lue_osoite(const char *teksti, char *isanta, size_t koko, unsigned short *portti);
void verkko_kuuntelija(const VERKON_KUUNTELIJA *k);
// A player's token from an earlier connection, for a player that comes back as a new process.
void verkko_muista_tunnus(uint64_t tunnus);

// Handles what has arrived, waiting at most odota_ms for it.
void verkko_palvele(int odota_ms);
// One pass of the game's tick in a network game: runs the next tick if its controls are here (or this
// machine gives them); returns 1 if a tick ran and the picture should be drawn.
int verkko_tikki(void);
// Milliseconds to the next pass: shorter while ticks wait in the queue, so that one that may play does not
// wait long and a machine behind catches up without leaving out a tick's picture.
int verkko_vali(int tavallinen);
// Host: a new game was set up here; every player starts it from this machine's record.
void verkko_uusi_peli(void);
void verkko_lopeta(void);
const VERKON_TILA *verkko_tila(void);
// The text of a refusal, naming both versions when they differ.
void hylkayksen_teksti(int syy, unsigned versio, uint32_t saannot, char *ulos, size_t koko);

#endif
