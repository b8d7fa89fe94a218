// What the host and the player share: starting and ending ENet, sending, the queue of ticks that came
// ahead of the picture, running a tick and the shot-end hashes.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "verkko/verkko_sisainen.h"

VERKKO verkko;

// The game's tick period until the loop's first verkko_vali says it.
#define OLETUSVALI_MS 34

static int enet_alustettu;

int alusta_enet(char *virhe, size_t koko) {
    if (!enet_alustettu && enet_initialize() != 0) {
        snprintf(virhe, koko, "The network could not be started.");
        return 0;
    }
    enet_alustettu = 1;
    VERKON_KUUNTELIJA k = verkko.kuuntelija;
    memset(&verkko, 0, sizeof verkko);
    verkko.kuuntelija = k;
    verkko.tavallinen_vali = OLETUSVALI_MS;
    return 1;
}

void lopeta_enet(void) {
    if (verkko.enet) {
        enet_host_flush(verkko.enet);
        enet_host_destroy(verkko.enet);
    }
    // What a tool watches, the figures and a player's token (to get the seat back) outlive the game.
    VERKON_KUUNTELIJA k = verkko.kuuntelija;
    VERKON_TILA t = verkko.tila;
    uint64_t tunnus = verkko.tunnus;
    memset(&verkko, 0, sizeof verkko);
    verkko.kuuntelija = k;
    verkko.tila = t;
    verkko.tunnus = tunnus;
    verkko.tila.rooli = VERKKO_POIS;
    for (int s = 0; s < PAIKKOJA; s++) verkko.tila.etapaikka[s] = 0;
}

void verkko_kuuntelija(const VERKON_KUUNTELIJA *k) {
    if (k) {
        verkko.kuuntelija = *k;
    } else {
        memset(&verkko.kuuntelija, 0, sizeof verkko.kuuntelija);
    }
}

const VERKON_TILA *verkko_tila(void) {
    return &verkko.tila;
}

// ENet's own timeout counts from a reliable packet's first send, and its resends back off: on a line that
// loses a tenth of its packets, a packet four times unlucky waits past five seconds while the peer is
// sending all along. So ENet waits long, and a peer counts as lost after HUKASSA_MS without any packet
// (vertainen_hukassa). ENet must not thin out the unreliable ticks either: they are what hides losses.
#define ENETIN_ODOTUS_MS (6 * HUKASSA_MS)
void valmistele_vertainen(ENetPeer *p) {
    enet_peer_timeout(p, 0, ENETIN_ODOTUS_MS, ENETIN_ODOTUS_MS);
    enet_peer_throttle_configure(p, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                 ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
}

int pakkaa(ENetHost *h) {
    return enet_host_compress_with_range_coder(h) == 0;
}

// ENet's own time covers its pings and acknowledgements, `kuultu` the packets the game got: a peer
// whose ticks come on the unreliable channel needs no acknowledgement.
int vertainen_hukassa(const ENetPeer *p, uint32_t kuultu) {
    uint32_t nyt = enet_time_get();
    return p->state == ENET_PEER_STATE_CONNECTED && nyt - p->lastReceiveTime > HUKASSA_MS &&
           nyt - kuultu > HUKASSA_MS;
}

void laheta(ENetPeer *vertainen, const VIESTI *v) {
    static uint8_t puskuri[TIETUE_ENINTAAN + 64];
    size_t n = koodaa_viesti(v, puskuri, sizeof puskuri);
    if (n == 0 || !vertainen) return;
    ENetPacket *p = enet_packet_create(puskuri, n, ENET_PACKET_FLAG_RELIABLE);
    if (!p) return;
    if (enet_peer_send(vertainen, KANAVA_VARMA, p) != 0) {
        enet_packet_destroy(p);
        return;
    }
    verkko.tila.tavuja_lahetetty += n;
}

void ilmoita(int tyyppi, int paikka, const char *teksti) {
    if (!verkko.kuuntelija.tapahtui) return;
    TAPAHTUMA t;
    t.tyyppi = tyyppi;
    t.paikka = paikka;
    snprintf(t.teksti, sizeof t.teksti, "%s", teksti ? teksti : "");
    verkko.kuuntelija.tapahtui(&t);
}

uint64_t uusi_tunnus(void) {
    uint64_t t = 0;
    while (t == 0) {
        if (!satunnaiset_tavut((uint8_t *)&t, sizeof t)) t = (uint64_t)enet_time_get() | 1u;
    }
    return t;
}

void paikat_paikalle(const uint8_t *omistajat) {
    memcpy(verkko.omistajat, omistajat, PAIKKOJA);
    for (int s = 0; s < PAIKKOJA; s++) {
        int oma = verkko.tila.rooli == VERKKO_ISANTA ? omistajat[s] == OMISTAJA_ISANTA
                                                     : omistajat[s] == verkko.paikka_nro;
        verkko.tila.etapaikka[s] = !oma;
    }
}

static void muista_lyonti(uint32_t tikki, uint64_t tiiviste) {
    int i = verkko.lyonteja++ % LYONTIEN_MUISTI;
    verkko.lyonnit[i].tikki = tikki;
    verkko.lyonnit[i].tiiviste = tiiviste;
    if (verkko.kuuntelija.lyonti_paattyi) verkko.kuuntelija.lyonti_paattyi(tikki, tiiviste);
    if (verkko.tila.rooli != VERKKO_ISANTA) return;
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_TIIVISTE;
    v.tikki = tikki;
    v.tiiviste = tiiviste;
    for (int n = 1; n <= ETAPELAAJIA_ENINTAAN; n++) laheta(verkko.paikan_vertainen[n], &v);
}

static void tikin_jalkeen(int lyonti_oli, int oma) {
    uint32_t tikki = verkko.tila.tikki++;
    if (verkko.kuuntelija.tikki_ajettu) verkko.kuuntelija.tikki_ajettu(tikki, oma);
    if (lyonti_oli && !lyonti_kaynnissa()) muista_lyonti(verkko.tila.tikki, pelin_tiiviste());
}

static uint64_t cpu_ns(void) {
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec;
}

void aja_oma(TIKIN_OHJAUS *o) {
    int lyonti = lyonti_kaynnissa();
    uint64_t alku = cpu_ns();
    aja_oma_tikki(o);
    verkko.tila.pelin_ns += cpu_ns() - alku;
    tikin_jalkeen(lyonti, 1);
}

void aja_eta(const TIKIN_OHJAUS *o) {
    int lyonti = lyonti_kaynnissa();
    uint64_t alku = cpu_ns();
    aja_etatikki(o);
    verkko.tila.pelin_ns += cpu_ns() - alku;
    tikin_jalkeen(lyonti, 0);
}

int vertaa_tiivistetta(uint32_t tikki, uint64_t tiiviste) {
    for (int i = 0; i < LYONTIEN_MUISTI && i < verkko.lyonteja; i++) {
        if (verkko.lyonnit[i].tikki == tikki) return verkko.lyonnit[i].tiiviste == tiiviste;
    }
    return 1;  // too old to compare, or a shot this machine never saw end
}

int jonoon(uint32_t tikki, uint8_t paikka, const TIKIN_OHJAUS *o, int lahettaja) {
    if (verkko.jonossa == JONON_KOKO) return 0;
    JONON_ALKIO *a = &verkko.jono[(verkko.jonon_alku + verkko.jonossa++) % JONON_KOKO];
    a->tikki = tikki;
    a->paikka = paikka;
    a->ohjaus = *o;
    a->lahettaja = lahettaja;
    a->saapui = enet_time_get();
    return 1;
}

const JONON_ALKIO *jonon_paa(void) {
    return verkko.jonossa ? &verkko.jono[verkko.jonon_alku] : NULL;
}

void jonosta_pois(void) {
    verkko.jonon_alku = (verkko.jonon_alku + 1) % JONON_KOKO;
    verkko.jonossa--;
}

void tyhjenna_jono(void) {
    verkko.jonon_alku = 0;
    verkko.jonossa = 0;
    verkko.viimeiset.maara = 0;
}

uint32_t odotettu_tikki(void) {
    return verkko.tila.tikki + (uint32_t)verkko.jonossa;
}

// The first tick plays once `puskuri` more have come behind it or once it has waited as long as they
// would take: a steady stream plays `puskuri` ticks behind, a stalled one plays what it has.
int jonon_vuoro(int puskuri) {
    const JONON_ALKIO *a = jonon_paa();
    if (!a) return 0;
    if (verkko.jonossa > puskuri) return 1;
    return enet_time_get() - a->saapui >= (uint32_t)(puskuri * verkko.tavallinen_vali);
}

void muista_tikki(const VIESTI *tikki, int paitsi) {
    VIIMEISET *m = &verkko.viimeiset;
    if (m->maara > 0 && tikki->tikki != m->ensimmainen + (uint32_t)m->maara) m->maara = 0;
    if (m->maara == 0) m->ensimmainen = tikki->tikki;
    if (m->maara == TIKIT_ENINTAAN) {
        memmove(m->paikat, m->paikat + 1, TIKIT_ENINTAAN - 1);
        memmove(m->ohjaukset, m->ohjaukset + 1, sizeof(TIKIN_OHJAUS) * (TIKIT_ENINTAAN - 1));
        m->ensimmainen++;
        m->maara--;
    }
    m->paikat[m->maara] = tikki->paikka;
    m->ohjaukset[m->maara++] = tikki->ohjaus;
    m->kausi = tikki->kausi;
    m->lahetetty = enet_time_get();
    m->toistoja = PERAAN_TOISTOJA;
    m->paitsi = paitsi;
}

static void laheta_viimeiset(ENetPeer *vertainen) {
    const VIIMEISET *m = &verkko.viimeiset;
    if (!vertainen || m->maara == 0) return;
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_TIKIT;
    v.kausi = m->kausi;
    v.tikki = m->ensimmainen;
    v.tikkeja = (uint8_t)m->maara;
    memcpy(v.paikat, m->paikat, sizeof v.paikat);
    memcpy(v.ohjaukset, m->ohjaukset, sizeof v.ohjaukset);
    uint8_t puskuri[64 + TIKIT_ENINTAAN * 8];
    size_t n = koodaa_viesti(&v, puskuri, sizeof puskuri);
    ENetPacket *p = n ? enet_packet_create(puskuri, n, ENET_PACKET_FLAG_UNSEQUENCED) : NULL;
    if (!p) return;
    if (enet_peer_send(vertainen, KANAVA_NOPEA, p) != 0) {
        enet_packet_destroy(p);
        return;
    }
    verkko.tila.tavuja_lahetetty += n;
}

void laheta_tikki(ENetPeer *vertainen, const VIESTI *tikki) {
    laheta(vertainen, tikki);
    laheta_viimeiset(vertainen);
}

// Once a period while the stream has stopped, to whoever got its last tick.
static void toista_viimeiset(void) {
    VIIMEISET *m = &verkko.viimeiset;
    if (m->toistoja == 0 || m->maara == 0) return;
    if (enet_time_get() - m->lahetetty < (uint32_t)verkko.tavallinen_vali) return;
    m->lahetetty = enet_time_get();
    m->toistoja--;
    if (verkko.tila.rooli == VERKKO_PELAAJA) {
        laheta_viimeiset(verkko.isanta);
        return;
    }
    for (int n = 1; n <= ETAPELAAJIA_ENINTAAN; n++) {
        if (n != m->paitsi) laheta_viimeiset(verkko.paikan_vertainen[n]);
    }
}

// A quarter of the period while ticks are queued: one that may play waits no longer than that, and four
// pictures a tick's time catch up while behind.
int verkko_vali(int tavallinen) {
    verkko.tavallinen_vali = tavallinen;
    return verkko.jonossa > 0 ? tavallinen / 4 : tavallinen;
}

void paivita_johtotilastot(void) {
    if (!verkko.enet) return;
    verkko.tila.tavuja_johdolla_ulos += verkko.enet->totalSentData;
    verkko.tila.paketteja_johdolla_ulos += verkko.enet->totalSentPackets;
    verkko.enet->totalSentData = 0;
    verkko.enet->totalSentPackets = 0;
}

void verkko_palvele(int odota_ms) {
    if (!verkko.enet) return;
    ENetEvent e;
    int odota = odota_ms < 0 ? 0 : odota_ms;
    while (verkko.enet && enet_host_service(verkko.enet, &e, (enet_uint32)odota) > 0) {
        odota = 0;
        if (verkko.tila.rooli == VERKKO_ISANTA) {
            isanta_tapahtuma(&e);
        } else {
            pelaaja_tapahtuma(&e);
        }
        if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
    }
    paivita_johtotilastot();
}

int verkko_tikki(void) {
    int ajettiin = 0;
    if (verkko.tila.rooli == VERKKO_ISANTA) ajettiin = isanta_tikki();
    if (verkko.tila.rooli == VERKKO_PELAAJA) ajettiin = pelaaja_tikki();
    if (verkko.enet) toista_viimeiset();
    if (verkko.enet) enet_host_flush(verkko.enet);
    paivita_johtotilastot();
    return ajettiin;
}

void verkko_lopeta(void) {
    if (verkko.tila.rooli == VERKKO_ISANTA) isanta_lopeta();
    if (verkko.tila.rooli == VERKKO_PELAAJA) pelaaja_lopeta();
}

void hylkayksen_teksti(int syy, unsigned versio, uint32_t saannot, char *ulos, size_t koko) {
    switch (syy) {
    case HYLATTY_VERSIO:
        snprintf(ulos, koko,
                 "The host plays network version %u (rules %08x), this game version %u (rules %08x): "
                 "both must run the same release.",
                 versio, (unsigned)saannot, (unsigned)PROTOKOLLAN_VERSIO, (unsigned)saantojen_tiiviste());
        break;
    case HYLATTY_SALASANA: snprintf(ulos, koko, "The host refused the password."); break;
    case HYLATTY_TAYNNA: snprintf(ulos, koko, "The host's game has no free seat."); break;
    default: snprintf(ulos, koko, "The host refused what this game sent."); break;
    }
}

int lue_osoite(const char *teksti, char *isanta, size_t koko, unsigned short *portti) {
    *portti = VERKON_OLETUSPORTTI;
    const char *alku = teksti, *loppu, *kaksoispiste;
    if (*teksti == '[') {
        alku = teksti + 1;
        loppu = strchr(alku, ']');
        if (!loppu) return 0;
        kaksoispiste = loppu[1] == ':' ? loppu + 1 : NULL;
        if (loppu[1] != 0 && !kaksoispiste) return 0;
    } else {
        kaksoispiste = strrchr(teksti, ':');
        // A bare IPv6 address has several colons and no port.
        if (kaksoispiste && strchr(teksti, ':') != kaksoispiste) kaksoispiste = NULL;
        loppu = kaksoispiste ? kaksoispiste : teksti + strlen(teksti);
    }
    size_t n = (size_t)(loppu - alku);
    if (n == 0 || n >= koko) return 0;
    memcpy(isanta, alku, n);
    isanta[n] = 0;
    if (kaksoispiste) {
        char *jaljella;
        unsigned long p = strtoul(kaksoispiste + 1, &jaljella, 10);
        if (*jaljella || p == 0 || p > 65535 || !kaksoispiste[1]) return 0;
        *portti = (unsigned short)p;
    }
    return 1;
}
