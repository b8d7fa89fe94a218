// The host: it checks every joining peer, hands out seats, accepts a seat's controls only from the
// player who owns it and only for the tick due, relays them to the others, and sends its record when a
// game starts, someone joins or a player's hash differed.
#include <stdio.h>
#include <string.h>

#include "verkko/verkko_sisainen.h"

#define KATTELY_MS HUKASSA_MS  // a peer that has not joined by then is closed
// An honest peer sends two packets a tick of its own; sixteen, even after a stall, is a flood.
#define PAKETTEJA_TIKISSA_ENINTAAN 16
#define TILAPYYNNON_VALI_MS 1000  // records sent on request at most this often
#define PAKETIN_KOKO_ENINTAAN (TIETUE_ENINTAAN + 64)
#define ODOTTAVAA_DATAA_ENINTAAN 65536

#define TILAN_ODOTUS_MS 1000

static uint32_t viimeisin_tilapyynto;
static uint32_t tila_lahetetty;  // when the last record went out, until every player has it

static YHTEYS *yhteys(ENetPeer *p) {
    size_t i = (size_t)(p - verkko.enet->peers);
    return i < YHTEYKSIA ? &verkko.yhteydet[i] : NULL;
}

static void laheta_mukanaoleville(const VIESTI *v, int paitsi) {
    for (int n = 1; n <= ETAPELAAJIA_ENINTAAN; n++) {
        if (n != paitsi) laheta(verkko.paikan_vertainen[n], v);
    }
}

// Everyone starts over from this machine's record, its random numbers too.
static void laheta_tila(void) {
    static uint8_t tietue[TIETUE_ENINTAAN];
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_TILA;
    v.kausi = ++verkko.kausi;
    v.tikki = verkko.tila.tikki;
    memcpy(v.omistajat, verkko.omistajat, PAIKKOJA);
    tallenna_tietue(tietue);
    v.tietue = tietue;
    v.tietueen_koko = (uint16_t)tietueen_koko();
    tyhjenna_jono();
    laheta_mukanaoleville(&v, 0);
    tila_lahetetty = enet_time_get();
}

// After a record the host plays on only once every player has it (or after a while, for one that
// never acknowledges), so that a new game starts for all at once instead of with the others behind.
static int tila_perilla(void) {
    if (!tila_lahetetty) return 1;
    int perilla = enet_time_get() - tila_lahetetty > TILAN_ODOTUS_MS;
    for (int n = 1; n <= ETAPELAAJIA_ENINTAAN && !perilla; n++) {
        ENetPeer *p = verkko.paikan_vertainen[n];
        if (p && (!enet_list_empty(&p->sentReliableCommands) || !enet_list_empty(&p->outgoingCommands)))
            break;
        if (n == ETAPELAAJIA_ENINTAAN) perilla = 1;
    }
    if (perilla) tila_lahetetty = 0;
    return perilla;
}

static void laheta_paikat(void) {
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_PAIKAT;
    v.tikki = verkko.tila.tikki;
    memcpy(v.omistajat, verkko.omistajat, PAIKKOJA);
    paikat_paikalle(verkko.omistajat);
    laheta_mukanaoleville(&v, 0);
}

static void paikan_teksti(const char *muoto, int paikka, int tyyppi) {
    char teksti[100];
    snprintf(teksti, sizeof teksti, muoto, paikka + 1);
    ilmoita(tyyppi, paikka, teksti);
}

// The computer takes the seats of a slot at once; the seat stays the player's to come back to.
static void vapauta_paikka_nro(int n) {
    for (int s = 0; s < PAIKKOJA; s++) {
        if (verkko.palaava[s] == n) verkko.palaava[s] = 0;
        if (verkko.omistajat[s] != n) continue;
        verkko.omistajat[s] = OMISTAJA_ISANTA;
        anna_koneelle(s);
        paikan_teksti("The player of seat %d left: the computer plays it.", s, TAPAHTUI_LAHTI);
    }
    verkko.paikan_vertainen[n] = NULL;
    verkko.tila.pelaajia_mukana--;
    // Its ticks still queued were never played nor relayed.
    tyhjenna_jono();
    laheta_paikat();
}

static void unohda_yhteys(ENetPeer *p) {
    YHTEYS *y = yhteys(p);
    if (!y) return;
    if (y->vaihe == VAIHE_MUKANA) vapauta_paikka_nro(y->paikka_nro);
    memset(y, 0, sizeof *y);
}

static void sulje(ENetPeer *p, const char *miksi) {
    char teksti[160];
    snprintf(teksti, sizeof teksti, "A peer was closed: %s.", miksi);
    ilmoita(TAPAHTUI_HYLATTY, -1, teksti);
    unohda_yhteys(p);
    enet_peer_disconnect_now(p, 0);
}

static void hylkaa_liittyminen(ENetPeer *p, int syy) {
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_HYLKAYS;
    v.syy = (uint8_t)syy;
    v.versio = PROTOKOLLAN_VERSIO;
    v.saannot = saantojen_tiiviste();
    laheta(p, &v);
    char teksti[200];
    hylkayksen_teksti(syy, PROTOKOLLAN_VERSIO, v.saannot, teksti, sizeof teksti);
    ilmoita(TAPAHTUI_HYLATTY, -1, teksti);
    memset(yhteys(p), 0, sizeof(YHTEYS));
    // Later, so that the refusal is delivered first.
    enet_peer_disconnect_later(p, 0);
}

static int paikka_on_etapelaajan(int s) {
    return verkko.omistajat[s] != OMISTAJA_ISANTA || verkko.palaava[s] != 0;
}

// A free seat in seats alku to loppu - 1: one no player has had, else one a lost player had.
static int vapaa_paikka(int alku, int loppu) {
    for (int s = alku; s < loppu; s++) {
        if (verkko.tunnukset[s] == 0) return s;
    }
    for (int s = alku; s < loppu; s++) {
        if (!paikka_on_etapelaajan(s)) return s;
    }
    return -1;
}

// A lost player's own seat; else a free seat of the game being played, else one beyond it.
static int valitse_paikka(uint64_t tunnus) {
    for (int s = 1; s < PAIKKOJA; s++) {
        if (tunnus != 0 && verkko.tunnukset[s] == tunnus && !paikka_on_etapelaajan(s)) return s;
    }
    int s = vapaa_paikka(1, pelaajia_pelissa());
    return s >= 0 ? s : vapaa_paikka(1, PAIKKOJA);
}

// A player who comes back before its old connection is found lost replaces it.
static void korvaa_vanha_yhteys(uint64_t tunnus) {
    for (int s = 0; s < PAIKKOJA && tunnus != 0; s++) {
        int n = verkko.omistajat[s] ? verkko.omistajat[s] : verkko.palaava[s];
        if (verkko.tunnukset[s] == tunnus && n != 0 && verkko.paikan_vertainen[n])
            sulje(verkko.paikan_vertainen[n], "its player joined again");
    }
}

static void ota_mukaan(ENetPeer *p, YHTEYS *y, uint64_t tunnus) {
    korvaa_vanha_yhteys(tunnus);
    int s = valitse_paikka(tunnus);
    int n = 1;
    while (n <= ETAPELAAJIA_ENINTAAN && verkko.paikan_vertainen[n]) n++;
    if (s < 0 || n > ETAPELAAJIA_ENINTAAN) {
        hylkaa_liittyminen(p, HYLATTY_TAYNNA);
        return;
    }
    int palaa = tunnus != 0 && verkko.tunnukset[s] == tunnus;
    if (!palaa) verkko.tunnukset[s] = uusi_tunnus();
    y->vaihe = VAIHE_MUKANA;
    y->paikka_nro = n;
    verkko.paikan_vertainen[n] = p;
    verkko.tila.pelaajia_mukana++;
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_TERVETULOA;
    v.paikka_nro = (uint8_t)n;
    v.paikka = (uint8_t)s;
    v.tunnus = verkko.tunnukset[s];
    laheta(p, &v);
    // A seat on turn goes back to its player when its turn is over, not in the middle of it.
    if (palaa && paikka_vuorossa() == s) {
        verkko.palaava[s] = n;
        paikan_teksti("The player of seat %d is back and plays from their next turn.", s, TAPAHTUI_PALASI);
    } else {
        verkko.omistajat[s] = (uint8_t)n;
        paikan_teksti("A player joined at seat %d.", s, TAPAHTUI_LIITTYI);
    }
    paikat_paikalle(verkko.omistajat);
    laheta_tila();
}

static void kattelyn_viesti(ENetPeer *p, YHTEYS *y, const VIESTI *v) {
    if (v->tyyppi != V_LIITY) {
        sulje(p, "it sent something else than a join");
    } else if (v->versio != PROTOKOLLAN_VERSIO || v->saannot != saantojen_tiiviste()) {
        hylkaa_liittyminen(p, HYLATTY_VERSIO);
    } else if (verkko.salasana_kaytossa && !todiste_kelpaa(verkko.avain, y->nonssi, v->todiste)) {
        hylkaa_liittyminen(p, HYLATTY_SALASANA);
    } else {
        ota_mukaan(p, y, v->tunnus);
    }
}

// Controls only for the tick due after those already queued, and only for a seat the sender owns; the
// seat on turn is checked again when the tick is played. A tick already here came on the other channel.
// Returns 0 once the peer is closed.
static int ota_etatikki(ENetPeer *p, const YHTEYS *y, uint32_t tikki, uint8_t paikka, const TIKIN_OHJAUS *o) {
    if (tikki != odotettu_tikki()) return 1;
    if (verkko.omistajat[paikka] != y->paikka_nro) {
        sulje(p, "controls for a seat it does not play");
    } else if (verkko.jonossa == 0 && paikka != paikka_vuorossa()) {
        sulje(p, "controls out of turn");
    } else if (!jonoon(tikki, paikka, o, y->paikka_nro)) {
        sulje(p, "too many controls ahead");
    } else {
        return 1;
    }
    return 0;
}

static void etatikki(ENetPeer *p, const YHTEYS *y, const VIESTI *v) {
    if (v->kausi != verkko.kausi) return;  // sent before the sender had the latest record
    if (v->tyyppi == V_TIKKI) {
        // The reliable channel is in order: a tick beyond the one due is no honest peer's.
        if (v->tikki > odotettu_tikki()) {
            sulje(p, "controls for a tick not due");
        } else {
            ota_etatikki(p, y, v->tikki, v->paikka, &v->ohjaus);
        }
        return;
    }
    for (int i = 0; i < v->tikkeja; i++) {
        if (!ota_etatikki(p, y, v->tikki + (uint32_t)i, v->paikat[i], &v->ohjaukset[i])) return;
    }
}

static void pelaajan_viesti(ENetPeer *p, YHTEYS *y, const VIESTI *v) {
    if (v->tyyppi == V_TIKKI || v->tyyppi == V_TIKIT) {
        etatikki(p, y, v);
    } else if (v->tyyppi == V_PYYDA_TILA) {
        uint32_t nyt = enet_time_get();
        if (nyt - viimeisin_tilapyynto < TILAPYYNNON_VALI_MS) return;
        viimeisin_tilapyynto = nyt;
        verkko.tila.uudelleen_tahdistuksia++;
        laheta_tila();
    } else {
        sulje(p, "a message only the host sends");
    }
}

static int tulvii(YHTEYS *y) {
    uint32_t nyt = enet_time_get();
    if (nyt - y->jakson_alku >= 1000) {
        y->jakson_alku = nyt;
        y->jakson_paketit = 0;
    }
    return ++y->jakson_paketit > PAKETTEJA_TIKISSA_ENINTAAN * 1000 / verkko.tavallinen_vali;
}

static void vastaanota(ENetPeer *p, const ENetPacket *paketti) {
    YHTEYS *y = yhteys(p);
    if (!y || y->vaihe == VAIHE_EI_YHTEYTTA) return;
    verkko.tila.tavuja_vastaanotettu += paketti->dataLength;
    y->kuultu = enet_time_get();
    VIESTI v;
    if (tulvii(y)) {
        sulje(p, "a flood of packets");
    } else if (!pura_viesti(paketti->data, paketti->dataLength, &v)) {
        sulje(p, "a malformed packet");
    } else if (y->vaihe == VAIHE_KATTELEE) {
        kattelyn_viesti(p, y, &v);
    } else {
        pelaajan_viesti(p, y, &v);
    }
}

static void yhdistyi(ENetPeer *p) {
    YHTEYS *y = yhteys(p);
    if (!y) {
        enet_peer_disconnect_now(p, 0);
        return;
    }
    memset(y, 0, sizeof *y);
    y->vaihe = VAIHE_KATTELEE;
    y->yhdistyi = y->jakson_alku = y->kuultu = enet_time_get();
    valmistele_vertainen(p);
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_HAASTE;
    v.versio = PROTOKOLLAN_VERSIO;
    v.saannot = saantojen_tiiviste();
    if (!satunnaiset_tavut(y->nonssi, NONSSI_KOKO)) {
        enet_peer_disconnect_now(p, 0);
        memset(y, 0, sizeof *y);
        return;
    }
    memcpy(v.nonssi, y->nonssi, NONSSI_KOKO);
    laheta(p, &v);
}

void isanta_tapahtuma(const ENetEvent *e) {
    if (e->type == ENET_EVENT_TYPE_CONNECT) yhdistyi(e->peer);
    if (e->type == ENET_EVENT_TYPE_RECEIVE) vastaanota(e->peer, e->packet);
    if (e->type == ENET_EVENT_TYPE_DISCONNECT) unohda_yhteys(e->peer);
}

// ENet's own timeout waits for its resend timer, which on a quiet line can be seconds late.
static void sulje_hiljaiset(void) {
    uint32_t nyt = enet_time_get();
    for (size_t i = 0; i < YHTEYKSIA && i < verkko.enet->peerCount; i++) {
        YHTEYS *y = &verkko.yhteydet[i];
        ENetPeer *p = &verkko.enet->peers[i];
        if (y->vaihe == VAIHE_KATTELEE && nyt - y->yhdistyi > KATTELY_MS) {
            sulje(p, "no join in time");
        } else if (y->vaihe == VAIHE_MUKANA && vertainen_hukassa(p, y->kuultu)) {
            unohda_yhteys(p);
            enet_peer_reset(p);
        }
    }
}

static void palauta_paikat(void) {
    int muuttui = 0;
    for (int s = 0; s < PAIKKOJA; s++) {
        if (!verkko.palaava[s] || paikka_vuorossa() == s) continue;
        verkko.omistajat[s] = (uint8_t)verkko.palaava[s];
        verkko.palaava[s] = 0;
        muuttui = 1;
    }
    if (muuttui) laheta_paikat();
}

static void valita_tikki(const TIKIN_OHJAUS *o, uint32_t tikki, int paikka, int paitsi) {
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_TIKKI;
    v.kausi = verkko.kausi;
    v.tikki = tikki;
    v.paikka = (uint8_t)paikka;
    v.ohjaus = *o;
    muista_tikki(&v, paitsi);
    for (int n = 1; n <= ETAPELAAJIA_ENINTAAN; n++) {
        if (n != paitsi) laheta_tikki(verkko.paikan_vertainen[n], &v);
    }
}

int isanta_tikki(void) {
    sulje_hiljaiset();
    if (!tila_perilla()) return 0;
    palauta_paikat();
    int paikka = paikka_vuorossa();
    if (verkko.jonossa > 0) {
        if (!jonon_vuoro(0)) return 0;
        JONON_ALKIO a = *jonon_paa();
        jonosta_pois();
        if (a.paikka != paikka || verkko.omistajat[paikka] != a.lahettaja) {
            sulje(verkko.paikan_vertainen[a.lahettaja], "controls out of turn");
            return 0;
        }
        uint32_t tikki = verkko.tila.tikki;
        aja_eta(&a.ohjaus);
        valita_tikki(&a.ohjaus, tikki, paikka, a.lahettaja);
        return 1;
    }
    if (verkko.omistajat[paikka] != OMISTAJA_ISANTA) return 0;
    uint32_t tikki = verkko.tila.tikki;
    TIKIN_OHJAUS o;
    aja_oma(&o);
    valita_tikki(&o, tikki, paikka, 0);
    return 1;
}

void verkko_uusi_peli(void) {
    if (verkko.tila.rooli == VERKKO_ISANTA) laheta_tila();
}

void isanta_lopeta(void) {
    for (int n = 1; n <= ETAPELAAJIA_ENINTAAN; n++) {
        if (verkko.paikan_vertainen[n]) enet_peer_disconnect(verkko.paikan_vertainen[n], 0);
    }
    lopeta_enet();
}

int verkko_isannoi(const char *sidottu_osoite, unsigned short portti, const char *salasana, char *virhe,
                   size_t koko) {
    if (!alusta_enet(virhe, koko)) return 0;
    ENetAddress osoite;
    osoite.host = ENET_HOST_ANY;
    osoite.port = portti;
    if (sidottu_osoite && enet_address_set_host(&osoite, sidottu_osoite) != 0) {
        snprintf(virhe, koko, "The address %s is not this machine's.", sidottu_osoite);
        return 0;
    }
    verkko.enet = enet_host_create(&osoite, YHTEYKSIA, KANAVIA, 0, 0);
    if (!verkko.enet) {
        snprintf(virhe, koko, "The network game could not use port %u: another program may have it.", portti);
        return 0;
    }
    if (!pakkaa(verkko.enet)) {
        snprintf(virhe, koko, "The network could not be started.");
        lopeta_enet();
        return 0;
    }
    // ENet then refuses to gather a packet or a backlog larger than any message, whatever a peer claims.
    verkko.enet->maximumPacketSize = PAKETIN_KOKO_ENINTAAN;
    verkko.enet->maximumWaitingData = ODOTTAVAA_DATAA_ENINTAAN;
    verkko.salasana_kaytossa = salasana != NULL;
    if (salasana) salasanan_avain(salasana, verkko.avain);
    verkko.tila.rooli = VERKKO_ISANTA;
    verkko.tila.oma_paikka = 0;
    return 1;
}
