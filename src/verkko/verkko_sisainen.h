// What the network module's own files share: the game as the network sees it, the password proof and
// the transport's limits.
#ifndef QUINDO_VERKKO_SISAINEN_H
#define QUINDO_VERKKO_SISAINEN_H

#include <stddef.h>
#include <stdint.h>

#include "verkko/viesti.h"

// The game record as it travels: its exact size, copied out, checked and put back.
size_t tietueen_koko(void);
void tallenna_tietue(uint8_t *ulos);
// Puts the record in data into the game when every field is in range; returns 0 and changes nothing
// otherwise. The machine's own mouse mode and view stay its own.
int palauta_tietue(const uint8_t *data, size_t koko);
// The hash of what every peer's game must agree on (not the view or the mouse mode).
uint64_t pelin_tiiviste(void);
// The hash of the rules' data: two builds whose rules differ must not play together.
uint32_t saantojen_tiiviste(void);

int paikka_vuorossa(void);
int pelaajia_pelissa(void);
int lyonti_kaynnissa(void);
// One tick from the seat's own controller here (the mouse or the computer); what it gave goes to o.
void aja_oma_tikki(TIKIN_OHJAUS *o);
// One tick with controls that came over the network.
void aja_etatikki(const TIKIN_OHJAUS *o);
// Hands a seat to this machine's Medium computer.
void anna_koneelle(int paikka);

// The password proof: a keyed hash of the host's nonce, so that the password itself never travels.
#define AVAIN_KOKO 32
void salasanan_avain(const char *salasana, uint8_t avain[AVAIN_KOKO]);
void laske_todiste(const uint8_t avain[AVAIN_KOKO], const uint8_t nonssi[NONSSI_KOKO],
                   uint8_t todiste[TODISTE_KOKO]);
int todiste_kelpaa(const uint8_t avain[AVAIN_KOKO], const uint8_t nonssi[NONSSI_KOKO],
                   const uint8_t todiste[TODISTE_KOKO]);
// Unpredictable bytes from the system.
int satunnaiset_tavut(uint8_t *ulos, size_t n);

#endif

// --- The module's state, shared by the host's and the player's halves ---
#include <enet/enet.h>

#include "verkko/verkko.h"

// Ticks that came ahead of the picture, with what else arrived between them, in order. A full queue
// means the sender runs far ahead of any honest peer.
#define JONON_KOKO 512
typedef struct {
    uint32_t tikki;
    uint8_t paikka;
    TIKIN_OHJAUS ohjaus;
    int lahettaja;    // host: the slot it came from
    uint32_t saapui;  // enet_time_get() at arrival
} JONON_ALKIO;

// Ticks of others a player holds back against the jitter of the network.
#define PELAAJAN_PUSKURI 1

// Player: the seats' changes and the host's hashes for ticks not yet played here.
#define AJASTETTUJA 16

// The ticks this machine sent last, sent again with each new one on the unreliable channel. The last
// tick of a turn has no next one to bring it if it is lost, so they also go again on their own for a
// few periods after the stream stops, instead of waiting for the reliable channel's resend.
#define PERAAN_TOISTOJA 3
typedef struct {
    uint32_t ensimmainen;
    int maara;
    uint8_t paikat[TIKIT_ENINTAAN];
    TIKIN_OHJAUS ohjaukset[TIKIT_ENINTAAN];
    uint16_t kausi;
    uint32_t lahetetty;  // enet_time_get() of the last send
    int toistoja;        // sends still due after the stream stopped
    int paitsi;          // host: the slot the last tick came from, which needs none of them
} VIIMEISET;

#define KANAVA_VARMA 0
#define KANAVA_NOPEA 1
#define KANAVIA 2

#define LYONTIEN_MUISTI 16  // shot-end hashes kept for a host's hash that comes after this machine played on

#define VAIHE_EI_YHTEYTTA 0
#define VAIHE_KATTELEE 1  // connected, the password and versions being checked
#define VAIHE_MUKANA 2

// Host: one connection, joined or still in the handshake.
typedef struct {
    int vaihe;
    int paikka_nro;  // 1 to ETAPELAAJIA_ENINTAAN once joined
    uint8_t nonssi[NONSSI_KOKO];
    uint32_t yhdistyi;     // when it connected, to close one that never finishes the handshake
    uint32_t kuultu;       // when its last packet came
    uint32_t jakson_alku;  // the flood check counts packets per second
    int jakson_paketit;
} YHTEYS;

#define YHTEYKSIA (ETAPELAAJIA_ENINTAAN + 2)  // two more than can join, so that they can be told it is full

typedef struct {
    ENetHost *enet;
    VERKON_TILA tila;
    VERKON_KUUNTELIJA kuuntelija;
    uint16_t kausi;               // how many records the host has sent
    uint8_t omistajat[PAIKKOJA];  // who plays each seat: OMISTAJA_ISANTA or a slot
    JONON_ALKIO jono[JONON_KOKO];
    int jonon_alku, jonossa;
    VIIMEISET viimeiset;
    struct {
        uint32_t tikki;
        uint64_t tiiviste;
    } lyonnit[LYONTIEN_MUISTI];
    int lyonteja;
    int tavallinen_vali;        // the game's tick period, as the last verkko_vali call gave it
    uint8_t avain[AVAIN_KOKO];  // the password's key; the password itself is not kept
    int salasana_kaytossa;
    // the host's half
    YHTEYS yhteydet[YHTEYKSIA];
    ENetPeer *paikan_vertainen[ETAPELAAJIA_ENINTAAN + 1];  // by slot
    uint64_t tunnukset[PAIKKOJA];  // the token of the remote player a seat belongs to, kept while lost
    int palaava[PAIKKOJA];         // the slot a seat goes back to once the seat is not on turn
    // the player's half
    ENetPeer *isanta;
    int vaihe;
    int paikka_nro;
    uint64_t tunnus;
    int tila_saatu;          // a record has come: the game may run
    uint32_t isanta_kuultu;  // when the host's last packet came
    VIESTI ajastetut[AJASTETTUJA];
    int ajastettuja;
} VERKKO;

extern VERKKO verkko;

void valmistele_vertainen(ENetPeer *p);
// Packets squeezed with ENet's own range coder: a record is mostly zeros.
int pakkaa(ENetHost *h);
// No packet, not even ENet's ping, for HUKASSA_MS; `kuultu` is when the game last got one from it.
int vertainen_hukassa(const ENetPeer *p, uint32_t kuultu);
void laheta(ENetPeer *vertainen, const VIESTI *v);
void ilmoita(int tyyppi, int paikka, const char *teksti);
// Runs one tick and does what follows it: the counter, the listener, the shot-end hash.
void aja_oma(TIKIN_OHJAUS *o);
void aja_eta(const TIKIN_OHJAUS *o);
int jonoon(uint32_t tikki, uint8_t paikka, const TIKIN_OHJAUS *o, int lahettaja);
const JONON_ALKIO *jonon_paa(void);
void jonosta_pois(void);
void tyhjenna_jono(void);
// The tick that a tick coming in now must have: the one after those already here.
uint32_t odotettu_tikki(void);
// A tick's controls to one peer on both channels, with the last few sent again on the unreliable one.
void laheta_tikki(ENetPeer *vertainen, const VIESTI *tikki);
// `paitsi`: the host's slot the tick came from (0 for none).
void muista_tikki(const VIESTI *tikki, int paitsi);
// Whether the queue's first tick is to be played now, with `puskuri` ticks held back for the jitter.
int jonon_vuoro(int puskuri);
// Compares a hash of the host's with this machine's own of the same tick; 0 when they differ.
int vertaa_tiivistetta(uint32_t tikki, uint64_t tiiviste);
void paivita_johtotilastot(void);
void lopeta_enet(void);
int alusta_enet(char *virhe, size_t koko);
uint64_t uusi_tunnus(void);
void paikat_paikalle(const uint8_t *omistajat);

// The host's and the player's handling of ENet's events and of a pass of the tick.
void isanta_tapahtuma(const ENetEvent *e);
int isanta_tikki(void);
void isanta_lopeta(void);
void pelaaja_tapahtuma(const ENetEvent *e);
int pelaaja_tikki(void);
void pelaaja_lopeta(void);
