// A joining player: the handshake, the host's record and ticks, played a few ticks behind so that the
// picture runs evenly, the player's own seats' controls sent to the host, and the game going on alone
// once the host is gone.
#include <stdio.h>
#include <string.h>

#include "verkko/verkko_sisainen.h"

// Network events come in through pelaaja_tapahtuma, while pelaaja_tikki plays at most one tick per
// call; both work on the shared verkko that verkko_liity sets up. There vaihe separates the
// handshake from a seated player, and tila_saatu says whether a record has been loaded, before
// which nothing is played. The host's ticks wait in the queue, its hashes and seat changes in
// ajastetut, until the local tick count reaches them. A connection that breaks off ends here if no
// record has come, otherwise in isanta_poissa, and both shut ENet down.
static void ei_paasty(const char *miksi) {
    ilmoita(TAPAHTUI_EI_PAASTY, -1, miksi);
    lopeta_enet();
}

// The game goes on here, every other seat by this machine's computer.
static void isanta_poissa(void) {
    // Read first, so that the seat announced at the end does not depend on what lopeta_enet leaves
    // in verkko.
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
    // ENet raises no disconnect event on this side after this call, so the ending is run here
    // directly. Callers must return at once, as the network is shut down when this method ends.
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
    // A token of zero claims no seat: the host looks for a lost player's seat only with a nonzero
    // one.
    vastaus.tunnus = verkko.tunnus;
    // The proof is computed from the key and the host's nonce, so the password itself is not sent.
    laske_todiste(verkko.avain, v->nonssi, vastaus.todiste);
    laheta(verkko.isanta, &vastaus);
}

static void tila(const VIESTI *v) {
    if (!palauta_tietue(v->tietue, v->tietueen_koko)) {
        virheellinen("a game record out of range");
        return;
    }
    verkko.kausi = v->kausi;
    verkko.tila.tikki = v->tikki;
    verkko.tila_saatu = 1;
    paikat_paikalle(v->omistajat);
    // Whatever was queued or put off belongs to the game before this record and would be applied
    // to the wrong state.
    tyhjenna_jono();
    verkko.ajastettuja = 0;
    ilmoita(TAPAHTUI_UUSI_TILA, verkko.tila.oma_paikka, "");
}

static void tiiviste(uint32_t tikki, uint64_t h) {
    // Play is not stopped on a difference: it goes on until the new record arrives. The host
    // ignores a request that comes within a second of the last one it served.
    if (vertaa_tiivistetta(tikki, h)) return;
    verkko.tila.uudelleen_tahdistuksia++;
    ilmoita(TAPAHTUI_HYLATTY, -1, "This game differed from the host's: its record is asked for.");
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_PYYDA_TILA;
    v.tikki = tikki;
    laheta(verkko.isanta, &v);
}

static void ajastettu_nyt(const VIESTI *v) {
    if (v->tyyppi == V_TIIVISTE) tiiviste(v->tikki, v->tiiviste);
    if (v->tyyppi == V_PAIKAT) paikat_paikalle(v->omistajat);
}

// What is for a tick this machine has already played takes effect now, the rest before that tick.
static void ajastettu(const VIESTI *v) {
    // tila.tikki is the next tick to play. When it is 120, a message for 120 acts now and one for
    // 121 is stored.
    if (v->tikki <= verkko.tila.tikki) {
        ajastettu_nyt(v);
    } else if (verkko.ajastettuja < AJASTETTUJA) {
        verkko.ajastetut[verkko.ajastettuja++] = *v;
    } else {
        // Dropping the message instead would lose a seat change and leave the owners wrong here.
        virheellinen("too much ahead");
    }
}

static void ajastetut_nyt(void) {
    for (int i = 0; i < verkko.ajastettuja;) {
        if (verkko.ajastetut[i].tikki > verkko.tila.tikki) {
            i++;
            continue;
        }
        // Copied out because the move overwrites the slot. The index then stays, as the next entry
        // has slid into it: at tick 11, entries for 10, 12 and 11 leave just the one for 12.
        VIESTI v = verkko.ajastetut[i];
        memmove(&verkko.ajastetut[i], &verkko.ajastetut[i + 1],
                sizeof(VIESTI) * (size_t)(verkko.ajastettuja - i - 1));
        verkko.ajastettuja--;
        ajastettu_nyt(&v);
    }
}

static int ota_tikki(uint32_t tikki, uint8_t paikka, const TIKIN_OHJAUS *o) {
    // Ticks already held, and ticks after a gap, are skipped without error. Zero is returned only
    // when the connection has been given up, and the caller's loop must then stop.
    if (tikki != odotettu_tikki()) return 1;
    if (jonoon(tikki, paikka, o, 0)) return 1;
    virheellinen("too much ahead");
    return 0;
}

// A tick already here came on the other channel; the reliable one is in order, so a tick beyond the one
// due there is no honest host's.
static void isannan_tikki(const VIESTI *v) {
    if (v->kausi != verkko.kausi) return;  // before the record this machine has now
    if (v->tyyppi == V_TIKKI) {
        if (v->tikki > odotettu_tikki()) {
            virheellinen("a tick out of order");
        } else {
            ota_tikki(v->tikki, v->paikka, &v->ohjaus);
        }
        return;
    }
    // A batch may overlap what is here: with 43 due, five ticks from 40 on skip 40 to 42 and queue
    // 43 and 44.
    for (int i = 0; i < v->tikkeja; i++) {
        if (!ota_tikki(v->tikki + (uint32_t)i, v->paikat[i], &v->ohjaukset[i])) return;
    }
}

static void mukana(const VIESTI *v) {
    verkko.vaihe = VAIHE_MUKANA;
    // This is the connection's number, compared with omistajat to find whose turn it is; v->paikka
    // is the seat at the table, counted from zero.
    verkko.paikka_nro = v->paikka_nro;
    verkko.tunnus = v->tunnus;
    verkko.tila.tunnus = v->tunnus;
    verkko.tila.oma_paikka = v->paikka;
    char teksti[80];
    snprintf(teksti, sizeof teksti, "You play seat %d.", v->paikka + 1);
    ilmoita(TAPAHTUI_MUKANA, v->paikka, teksti);
}

static void vastaanota(const ENetPacket *paketti) {
    verkko.tila.tavuja_vastaanotettu += paketti->dataLength;
    verkko.isanta_kuultu = enet_time_get();
    VIESTI v;
    if (!pura_viesti(paketti->data, paketti->dataLength, &v)) {
        virheellinen("a malformed packet");
        return;
    }
    // Each message type has its phase: challenge, refusal and welcome during the handshake, the
    // record after the welcome, the others after a record.
    int kattelee = verkko.vaihe == VAIHE_KATTELEE;
    // The unreliable channel overtakes the reliable one: ticks may come before the record they follow.
    if (v.tyyppi == V_TIKIT && !verkko.tila_saatu) return;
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
    } else if (!kattelee && verkko.tila_saatu && (v.tyyppi == V_TIKKI || v.tyyppi == V_TIKIT)) {
        isannan_tikki(&v);
    } else if (!kattelee && verkko.tila_saatu && (v.tyyppi == V_TIIVISTE || v.tyyppi == V_PAIKAT)) {
        ajastettu(&v);
    } else {
        virheellinen("a message out of place");
    }
}

void pelaaja_tapahtuma(const ENetEvent *e) {
    if (e->type == ENET_EVENT_TYPE_CONNECT) {
        verkko.vaihe = VAIHE_KATTELEE;
        valmistele_vertainen(e->peer);
    } else if (e->type == ENET_EVENT_TYPE_RECEIVE) {
        vastaanota(e->packet);
    } else if (e->type == ENET_EVENT_TYPE_DISCONNECT) {
        // ENet reports a failed attempt as a disconnect too; vaihe tells them apart, since the
        // connect event moves it on.
        if (verkko.tila_saatu) {
            isanta_poissa();
        } else {
            ei_paasty(verkko.vaihe == VAIHE_EI_YHTEYTTA ? "No host answered at that address."
                                                        : "The host closed the connection.");
        }
    }
}

int pelaaja_tikki(void) {
    if (verkko.isanta && verkko.tila_saatu && vertainen_hukassa(verkko.isanta, verkko.isanta_kuultu)) {
        // A reset raises no event, so the game's switch to playing alone is made here.
        enet_peer_reset(verkko.isanta);
        isanta_poissa();
        return 0;
    }
    if (!verkko.tila_saatu) return 0;
    // Seat changes due at this tick must be in force before the owner of the turn is looked up
    // below.
    ajastetut_nyt();
    if (verkko.jonossa > 0) {
        if (!jonon_vuoro(PELAAJAN_PUSKURI)) return 0;
        TIKIN_OHJAUS o = jonon_paa()->ohjaus;
        jonosta_pois();
        aja_eta(&o);
        return 1;
    }
    int paikka = paikka_vuorossa();
    if (verkko.omistajat[paikka] != verkko.paikka_nro) return 0;
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_TIKKI;
    v.kausi = verkko.kausi;
    // Taken before aja_oma plays the tick. The host does not relay these controls back to their
    // sender, so they are played here at once.
    v.tikki = verkko.tila.tikki;
    v.paikka = (uint8_t)paikka;
    aja_oma(&v.ohjaus);
    muista_tikki(&v, 0);
    laheta_tikki(verkko.isanta, &v);
    return 1;
}

void verkko_muista_tunnus(uint64_t tunnus) {
    verkko.tunnus = tunnus;
}

void pelaaja_lopeta(void) {
    if (verkko.isanta) enet_peer_disconnect(verkko.isanta, 0);
    lopeta_enet();
}

int verkko_liity(const char *osoite, unsigned short portti, const char *salasana, char *virhe, size_t koko) {
    uint64_t tunnus = verkko.tunnus;  // a lost player's token, to get the seat back
    if (!alusta_enet(virhe, koko)) return 0;
    // Put back so that the token outlasts alusta_enet whatever that resets.
    verkko.tunnus = tunnus;
    ENetAddress a;
    if (enet_address_set_host(&a, osoite) != 0) {
        snprintf(virhe, koko, "The address %s could not be found.", osoite);
        return 0;
    }
    a.port = portti;
    verkko.enet = enet_host_create(NULL, 1, KANAVIA, 0, 0);
    if (!verkko.enet) {
        snprintf(virhe, koko, "The network could not be started.");
        return 0;
    }
    if (!pakkaa(verkko.enet)) {
        snprintf(virhe, koko, "The network could not be started.");
        lopeta_enet();
        return 0;
    }
    verkko.enet->maximumPacketSize = TIETUE_ENINTAAN + 64;
    verkko.isanta = enet_host_connect(verkko.enet, &a, KANAVIA, 0);
    if (!verkko.isanta) {
        snprintf(virhe, koko, "The network could not be started.");
        lopeta_enet();
        return 0;
    }
    salasanan_avain(salasana ? salasana : "", verkko.avain);
    // Success means only that the attempt is under way; its outcome comes later through
    // pelaaja_tapahtuma.
    verkko.tila.rooli = VERKKO_PELAAJA;
    return 1;
}
