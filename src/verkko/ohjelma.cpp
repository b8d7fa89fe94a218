// The network game in the live program: the command line's and the Game menu's host and join, the
// tick of the main loop handed to the network, and what the players are told.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <stdio.h>
#include <string.h>

#include "ikkuna/asetukset.h"
#include "ikkuna/ikkuna.h"
#include "ikkuna/valinnat.h"
#include "kaynnistys.h"
#include "peli/ilmoitus.h"
#include "peli/peli.h"
#include "tekoaly/tekoaly.h"
#include "verkko/verkko.h"
#include "verkko/verkkopeli.h"
#include "win32_layer.h"

#define OTSIKKO "QUINDO"

static VERKKOVALINTA valinta;
static char osoite_muistissa[TEKSTIASETUKSEN_KOKO];  // as last typed or given
static char liitytaan[TEKSTIASETUKSEN_KOKO];         // the address of the join under way
static char laatikon_teksti[200];                    // a box to show once the network's pass is over

static int verkossa(void) {
    return verkko_tila()->rooli != VERKKO_POIS;
}

// How others join, while the host waits for them: every address of this machine they might reach it at.
static char odotusrivi[ILMOITUKSEN_PITUUS];

static void lisaa_osoite(const char *osoite, unsigned short portti, int ensimmainen) {
    size_t n = strlen(odotusrivi);
    snprintf(odotusrivi + n, sizeof odotusrivi - n, "%s%s:%u", ensimmainen ? "" : " or ", osoite, portti);
    printf("Waiting for players: others join with quindo --join %s:%u\n", osoite, portti);
}

static void kerro_osoitteet(unsigned short portti) {
    struct ifaddrs *osoitteet = NULL;
    snprintf(odotusrivi, sizeof odotusrivi, "Waiting for players: others join with quindo --join ");
    int kerrottu = 0;
    if (getifaddrs(&osoitteet) == 0) {
        for (struct ifaddrs *a = osoitteet; a; a = a->ifa_next) {
            if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
            char teksti[INET_ADDRSTRLEN];
            const struct sockaddr_in *ip = (const struct sockaddr_in *)a->ifa_addr;
            if (ntohl(ip->sin_addr.s_addr) >> 24 == 127) continue;
            inet_ntop(AF_INET, &ip->sin_addr, teksti, sizeof teksti);
            lisaa_osoite(teksti, portti, !kerrottu);
            kerrottu = 1;
        }
        freeifaddrs(osoitteet);
    }
    if (!kerrottu) lisaa_osoite("127.0.0.1", portti, 1);
    fflush(stdout);
}

// The host's line stays while no player has joined.
static void nayta_odotus(void) {
    const VERKON_TILA *t = verkko_tila();
    nayta_ilmoitus(t->rooli == VERKKO_ISANTA && t->pelaajia_mukana == 0 ? odotusrivi : NULL);
}

// An address too long for the settings is not remembered rather than remembered cut.
static void muista_mahtuva(char *muisti, const char *osoite) {
    size_t n = strlen(osoite);
    muisti[0] = 0;
    if (n < TEKSTIASETUKSEN_KOKO) memcpy(muisti, osoite, n + 1);
}

// An address is remembered once a join through it has worked.
static void muista_osoite(void) {
    if (!liitytaan[0]) return;
    snprintf(liittymisosoite, sizeof liittymisosoite, "%s", liitytaan);
    tallenna_asetukset(hwnd);
}

static void tapahtui(const TAPAHTUMA *t) {
    if (t->teksti[0]) fprintf(stderr, "quindo: %s\n", t->teksti);
    if (t->teksti[0]) nayta_ilmoitus_hetken(t->teksti);
    nayta_odotus();
    if (t->tyyppi == TAPAHTUI_MUKANA) muista_osoite();
    if (t->tyyppi == TAPAHTUI_ISANTA_LOPETTI || t->tyyppi == TAPAHTUI_EI_PAASTY)
        snprintf(laatikon_teksti, sizeof laatikon_teksti, "%s", t->teksti);
}

static const char *salasana(void) {
    return valinta.salasana_annettu ? valinta.salasana : NULL;
}

// The network keeps only a key made from it.
static void unohda_salasana(void) {
    memset(valinta.salasana, 0, sizeof valinta.salasana);
}

static void isannoi_portissa(unsigned short portti) {
    char virhe[200];
    if (!verkko_isannoi(NULL, portti, salasana(), virhe, sizeof virhe)) {
        nayta_laatikko(hwnd, virhe, OTSIKKO, MB_OK | MB_ICONERROR);
        return;
    }
    unohda_salasana();
    kerro_osoitteet(portti);
    nayta_odotus();
}

static void liity_osoitteeseen(const char *teksti) {
    char isanta[256], virhe[200];
    unsigned short portti;
    if (!lue_osoite(teksti, isanta, sizeof isanta, &portti)) {
        snprintf(virhe, sizeof virhe, "\"%.150s\" is no address: give HOST or HOST:PORT.", teksti);
        nayta_laatikko(hwnd, virhe, OTSIKKO, MB_OK | MB_ICONERROR);
        return;
    }
    if (!verkko_liity(isanta, portti, salasana(), virhe, sizeof virhe)) {
        nayta_laatikko(hwnd, virhe, OTSIKKO, MB_OK | MB_ICONERROR);
        return;
    }
    muista_mahtuva(liitytaan, teksti);
    unohda_salasana();
}

static void alussa(void) {
    VERKON_KUUNTELIJA k = {NULL, NULL, tapahtui};
    verkko_kuuntelija(&k);
    if (valinta.rooli == VALINTA_ISANNOI)
        isannoi_portissa(valinta.portti ? valinta.portti : VERKON_OLETUSPORTTI);
    if (valinta.rooli == VALINTA_LIITY) liity_osoitteeseen(valinta.osoite);
}

// What the menus show of who plays where, as last shown.
typedef struct {
    int rooli, pelaajia;
    int koneet[4], merkit[4];
} VALIKON_NAKYMA;
static VALIKON_NAKYMA valikossa;

static int paikan_merkki(int paikka);

// The network changes the seats and the game behind the menus' back: they follow when it did.
static void paivita_valikko(void) {
    VALIKON_NAKYMA nyt;
    memset(&nyt, 0, sizeof nyt);
    nyt.rooli = verkko_tila()->rooli;
    nyt.pelaajia = pelaajia;
    for (int s = 0; s < 4; s++) {
        nyt.koneet[s] = tietokone[s];
        nyt.merkit[s] = paikan_merkki(s);
    }
    if (memcmp(&nyt, &valikossa, sizeof nyt) == 0) return;
    valikossa = nyt;
    nayta_pelaajat(hwnd);
}

static void palvele(void) {
    if (verkossa()) verkko_palvele(0);
    paivita_valikko();
}

static int tikki(void) {
    int ajettiin;
    if (verkossa()) {
        verkko_palvele(0);
        ajettiin = verkko_tikki();
    } else {
        syote();
        pelilogiikka();
        ajettiin = 1;
    }
    if (laatikon_teksti[0]) {
        char teksti[sizeof laatikon_teksti];
        memcpy(teksti, laatikon_teksti, sizeof teksti);
        laatikon_teksti[0] = 0;
        nayta_laatikko(hwnd, teksti, OTSIKKO, MB_OK | MB_ICONINFORMATION);
    }
    return ajettiin;
}

static int vali(int tavallinen) {
    return verkossa() ? verkko_vali(tavallinen) : tavallinen;
}

static void uusi_peli(void) {
    verkko_uusi_peli();
}

static int saa_aloittaa(void) {
    return verkko_tila()->rooli != VERKKO_PELAAJA;
}

static void isannoi(void) {
    if (!verkossa()) isannoi_portissa(VERKON_OLETUSPORTTI);
}

static void liity(void) {
    if (verkossa()) return;
    if (!osoite_muistissa[0]) snprintf(osoite_muistissa, sizeof osoite_muistissa, "%s", liittymisosoite);
    if (w32_ask_line(OTSIKKO, "Join the network game at (HOST or HOST:PORT):", osoite_muistissa,
                     sizeof osoite_muistissa))
        liity_osoitteeseen(osoite_muistissa);
}

// The host's own seat is its player's; a joining player's is the one it was given.
static int paikan_merkki(int paikka) {
    const VERKON_TILA *t = verkko_tila();
    if (!verkossa()) return PAIKKA_TAVALLINEN;
    if (t->etapaikka[paikka]) return PAIKKA_ETA;
    return paikka == t->oma_paikka ? PAIKKA_OMA : PAIKKA_TAVALLINEN;
}

void kytke_verkkopeli(const VERKKOVALINTA *v) {
    valinta = *v;
    if (v->rooli == VALINTA_LIITY) muista_mahtuva(osoite_muistissa, v->osoite);
    verkkokoukut = {alussa,       palvele, tikki, vali,          uusi_peli,
                    saa_aloittaa, isannoi, liity, paikan_merkki, verkossa};
}
