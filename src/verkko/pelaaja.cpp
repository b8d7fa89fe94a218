// A joining player: the handshake, the host's record and ticks, played a few ticks behind so that the
// picture runs evenly, the player's own seats' controls sent to the host, and the game going on alone
// once the host is gone.
#include <stdio.h>
#include <string.h>

#include "verkko/verkko_sisainen.h"

// Ticks of others held back against the jitter of the network.
#define PUSKURI 2

static void ei_paasty(const char *miksi) {
    ilmoita(TAPAHTUI_EI_PAASTY, -1, miksi);
    lopeta_enet();
}

// The game goes on here, every other seat by this machine's computer.
static void isanta_poissa(void) {
    int oma = verkko.tila.oma_paikka;
    for (int s = 0; s < PAIKKOJA; s++) {
        if (s != oma) anna_koneelle(s);
    }
    lopeta_enet();
    ilmoita(TAPAHTUI_ISANTA_LOPETTI, oma, "The host ended the network game");
}

static void virheellinen(const char *miksi) {
    char teksti[160];
    snprintf(teksti, sizeof teksti, "The host sent %s; the game goes on here.", miksi);
    ilmoita(TAPAHTUI_HYLATTY, -1, teksti);
    if (verkko.isanta) enet_peer_disconnect_now(verkko.isanta, 0);
    if (verkko.tila_saatu) {
        isanta_poissa();
    } else {
        ei_paasty("The host sent what this game cannot read.");
    }
}

static void haaste(const VIESTI *v) {
    if (v->versio != PROTOKOLLAN_VERSIO || v->saannot != saantojen_tiiviste()) {
        char teksti[200];
        hylkayksen_teksti(HYLATTY_VERSIO, v->versio, v->saannot, teksti, sizeof teksti);
        enet_peer_disconnect_now(verkko.isanta, 0);
        ei_paasty(teksti);
        return;
    }
    VIESTI vastaus;
    memset(&vastaus, 0, sizeof vastaus);
    vastaus.tyyppi = V_LIITY;
    vastaus.versio = PROTOKOLLAN_VERSIO;
    vastaus.saannot = saantojen_tiiviste();
    vastaus.tunnus = verkko.tunnus;
    laske_todiste(verkko.avain, v->nonssi, vastaus.todiste);
    laheta(verkko.isanta, &vastaus);
}

static void tila(const VIESTI *v) {
    if (!palauta_tietue(v->tietue, v->tietueen_koko)) {
        virheellinen("a game record out of range");
        return;
    }
    kylva_peli(v->siemen);
    verkko.kausi = v->kausi;
    verkko.tila.tikki = v->tikki;
    verkko.tila_saatu = 1;
    paikat_paikalle(v->omistajat);
    tyhjenna_jono();
    ilmoita(TAPAHTUI_UUSI_TILA, verkko.tila.oma_paikka, "");
}

static void tiiviste(uint32_t tikki, uint64_t h) {
    if (vertaa_tiivistetta(tikki, h)) return;
    verkko.tila.uudelleen_tahdistuksia++;
    ilmoita(TAPAHTUI_HYLATTY, -1, "This game differed from the host's: its record is asked for.");
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_PYYDA_TILA;
    v.tikki = tikki;
    laheta(verkko.isanta, &v);
}

// What is for a tick this machine has already played takes effect now; the rest waits in the queue in
// the order it came.
static void ajastettu(const VIESTI *v) {
    int myohassa = verkko.jonossa == 0 && v->tikki <= verkko.tila.tikki;
    if (v->tyyppi == V_TIIVISTE && myohassa) {
        tiiviste(v->tikki, v->tiiviste);
    } else if (v->tyyppi == V_PAIKAT && myohassa) {
        paikat_paikalle(v->omistajat);
    } else if (!jonoon(v, 0)) {
        virheellinen("too much ahead");
    }
}

static void host_tikki(const VIESTI *v) {
    if (v->kausi != verkko.kausi) return;  // before the record this machine has now
    if (v->tikki != verkko.tila.tikki + (uint32_t)tikkeja_jonossa()) {
        virheellinen("a tick out of order");
    } else if (!jonoon(v, 0)) {
        virheellinen("too much ahead");
    }
}

static void mukana(const VIESTI *v) {
    verkko.vaihe = VAIHE_MUKANA;
    verkko.paikka_nro = v->paikka_nro;
    verkko.tunnus = v->tunnus;
    verkko.tila.oma_paikka = v->paikka;
    char teksti[80];
    snprintf(teksti, sizeof teksti, "You play seat %d.", v->paikka + 1);
    ilmoita(TAPAHTUI_MUKANA, v->paikka, teksti);
}

static void vastaanota(const ENetPacket *paketti) {
    verkko.tila.tavuja_vastaanotettu += paketti->dataLength;
    VIESTI v;
    if (!pura_viesti(paketti->data, paketti->dataLength, &v)) {
        virheellinen("a malformed packet");
        return;
    }
    int kattelee = verkko.vaihe == VAIHE_KATTELEE;
    if (kattelee && v.tyyppi == V_HAASTE) {
        haaste(&v);
    } else if (kattelee && v.tyyppi == V_HYLKAYS) {
        char teksti[200];
        hylkayksen_teksti(v.syy, v.versio, v.saannot, teksti, sizeof teksti);
        enet_peer_disconnect_now(verkko.isanta, 0);
        ei_paasty(teksti);
    } else if (kattelee && v.tyyppi == V_TERVETULOA) {
        mukana(&v);
    } else if (!kattelee && v.tyyppi == V_TILA) {
        tila(&v);
    } else if (!kattelee && verkko.tila_saatu && v.tyyppi == V_TIKKI) {
        host_tikki(&v);
    } else if (!kattelee && verkko.tila_saatu && (v.tyyppi == V_TIIVISTE || v.tyyppi == V_PAIKAT)) {
        ajastettu(&v);
    } else {
        virheellinen("a message out of place");
    }
}

void pelaaja_tapahtuma(const ENetEvent *e) {
    if (e->type == ENET_EVENT_TYPE_CONNECT) {
        verkko.vaihe = VAIHE_KATTELEE;
        enet_peer_timeout(e->peer, 0, HUKASSA_MS, HUKASSA_MS);
    } else if (e->type == ENET_EVENT_TYPE_RECEIVE) {
        vastaanota(e->packet);
    } else if (e->type == ENET_EVENT_TYPE_DISCONNECT) {
        if (verkko.tila_saatu) {
            isanta_poissa();
        } else {
            ei_paasty(verkko.vaihe == VAIHE_EI_YHTEYTTA ? "No host answered at that address."
                                                         : "The host closed the connection.");
        }
    }
}

// The seats' changes and the hashes before the next tick, then that tick if it is due.
static int aja_jonosta(void) {
    const JONON_ALKIO *a;
    while ((a = jonon_paa()) && a->viesti.tyyppi != V_TIKKI) {
        VIESTI v = a->viesti;
        jonosta_pois();
        if (v.tyyppi == V_TIIVISTE) tiiviste(v.tikki, v.tiiviste);
        if (v.tyyppi == V_PAIKAT) paikat_paikalle(v.omistajat);
    }
    if (!jonon_vuoro(PUSKURI)) return 0;
    TIKIN_OHJAUS o = jonon_paa()->viesti.ohjaus;
    jonosta_pois();
    aja_eta(&o);
    return 1;
}

int pelaaja_tikki(void) {
    if (!verkko.tila_saatu) return 0;
    if (verkko.jonossa > 0) return aja_jonosta();
    int paikka = paikka_vuorossa();
    if (verkko.omistajat[paikka] != verkko.paikka_nro) return 0;
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_TIKKI;
    v.kausi = verkko.kausi;
    v.tikki = verkko.tila.tikki;
    v.paikka = (uint8_t)paikka;
    aja_oma(&v.ohjaus);
    laheta(verkko.isanta, &v);
    return 1;
}

void pelaaja_lopeta(void) {
    if (verkko.isanta) enet_peer_disconnect(verkko.isanta, 0);
    lopeta_enet();
}

int verkko_liity(const char *osoite, unsigned short portti, const char *salasana, char *virhe, size_t koko) {
    uint64_t tunnus = verkko.tunnus;  // a lost player's token, to get the seat back
    if (!alusta_enet(virhe, koko)) return 0;
    verkko.tunnus = tunnus;
    ENetAddress a;
    if (enet_address_set_host(&a, osoite) != 0) {
        snprintf(virhe, koko, "The address %s could not be found.", osoite);
        return 0;
    }
    a.port = portti;
    verkko.enet = enet_host_create(NULL, 1, 1, 0, 0);
    if (!verkko.enet) {
        snprintf(virhe, koko, "The network could not be started.");
        return 0;
    }
    verkko.enet->maximumPacketSize = TIETUE_ENINTAAN + 64;
    verkko.isanta = enet_host_connect(verkko.enet, &a, 1, 0);
    if (!verkko.isanta) {
        snprintf(virhe, koko, "The network could not be started.");
        lopeta_enet();
        return 0;
    }
    salasanan_avain(salasana ? salasana : "", verkko.avain);
    verkko.tila.rooli = VERKKO_PELAAJA;
    return 1;
}
