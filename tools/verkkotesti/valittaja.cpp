// quindo-relay: a test relay for UDP on loopback that drops, duplicates, reorders and delays packets, so
// that the network game can be tried over a bad line.
//
//   quindo-relay --listen PORT --to PORT [--drop PERCENT] [--duplicate PERCENT] [--delay MIN-MAX]
//                [--seconds S] [--seed N]
//
// Each client that sends to 127.0.0.1:LISTEN gets a socket of its own towards 127.0.0.1:TO. Every packet
// is held for a delay drawn between MIN and MAX ms, so that packets overtake each other. It ends by
// itself after S seconds.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

// The number of client sockets is fixed for the whole run: a ninth client's packets are read and
// thrown away, as no slot is ever freed.
#define ASIAKKAITA 8
#define ODOTTAVIA 4096
#define PAKETTI_ENINTAAN 2048

typedef struct {
    struct sockaddr_in osoite;  // the client's
    int pistoke;                // towards the target
} ASIAKAS;

typedef struct {
    double aika;
    int pistoke;
    struct sockaddr_in kohde;
    int koko;
    unsigned char data[PAKETTI_ENINTAAN];
} ODOTTAVA;

// The entries in use are always the first odottavia ones, in no order of time; pida appends and
// laheta_erat removes.
static ODOTTAVA odottavat[ODOTTAVIA];
static int odottavia;
static unsigned int arpa_tila = 12345;

static double nyt_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

// A xorshift generator: from a state of zero it would return zero for ever, which is why --seed is
// forced odd in main.
static unsigned int arpa(void) {
    arpa_tila ^= arpa_tila << 13;
    arpa_tila ^= arpa_tila >> 17;
    arpa_tila ^= arpa_tila << 5;
    return arpa_tila;
}

// Draws in hundredths of a percent: with p = 10 the values 0-999 of 0-9999 count as a hit. At 0 it
// never hits and at 100 it always does, but a number is drawn either way.
static int prosentti(int p) {
    return (int)(arpa() % 10000u) < p * 100;
}

static struct sockaddr_in loopback(int portti) {
    struct sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons((unsigned short)portti);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Copies the packet into the queue with the socket and address it is to leave by, so the caller's
// buffer may be reused at once. Both directions of traffic go through here.
static void pida(int pistoke, const struct sockaddr_in *kohde, const unsigned char *data, int koko,
                 int viive_min, int viive_max) {
    if (odottavia == ODOTTAVIA || koko > PAKETTI_ENINTAAN) return;  // a full line drops, as a router would
    ODOTTAVA *o = &odottavat[odottavia++];
    // Both ends of the range can be drawn: 40-160 gives a remainder of 0-120 and so a delay of
    // 40-160 ms. Each packet draws its own, which is what lets a later one leave first.
    o->aika = nyt_ms() + viive_min + (double)(arpa() % (unsigned)(viive_max - viive_min + 1));
    o->pistoke = pistoke;
    o->kohde = *kohde;
    o->koko = koko;
    memcpy(o->data, data, (size_t)koko);
}

// Sends every packet whose time has come. The last entry is moved into the gap, and i stays put so
// that the moved one is looked at too; this makes removal cheap but scrambles the queue, so due
// packets may leave in any order.
static void laheta_erat(void) {
    double nyt = nyt_ms();
    for (int i = 0; i < odottavia;) {
        ODOTTAVA *o = &odottavat[i];
        if (o->aika > nyt) {
            i++;
            continue;
        }
        sendto(o->pistoke, o->data, (size_t)o->koko, 0, (const struct sockaddr *)&o->kohde, sizeof o->kohde);
        *o = odottavat[--odottavia];
    }
}

static int kayttoohje(void) {
    fprintf(stderr,
            "usage: quindo-relay --listen PORT --to PORT [--drop PERCENT] [--duplicate PERCENT] [--delay "
            "MIN-MAX]\n"
            "                    [--seconds S] [--seed N]\n");
    return 2;
}

int main(int argc, char **argv) {
    int kuuntele = 0, kohde = 0, pudota = 10, kahdenna = 2, viive_min = 40, viive_max = 160, sekunteja = 600;
    for (int i = 1; i + 1 < argc; i += 2) {
        const char *arvo = argv[i + 1];
        if (strcmp(argv[i], "--listen") == 0)
            kuuntele = atoi(arvo);
        else if (strcmp(argv[i], "--to") == 0)
            kohde = atoi(arvo);
        else if (strcmp(argv[i], "--drop") == 0)
            pudota = atoi(arvo);
        else if (strcmp(argv[i], "--duplicate") == 0)
            kahdenna = atoi(arvo);
        else if (strcmp(argv[i], "--delay") == 0) {
            if (sscanf(arvo, "%d-%d", &viive_min, &viive_max) != 2) return kayttoohje();
        } else if (strcmp(argv[i], "--seconds") == 0)
            sekunteja = atoi(arvo);
        else if (strcmp(argv[i], "--seed") == 0)
            arpa_tila = (unsigned)strtoul(arvo, NULL, 10) | 1u;
        else
            return kayttoohje();
    }
    // The loop above takes options in pairs and stops before a lone last word, so an even argc
    // means that an option has no value. The delay range must not be reversed, as pida takes a
    // remainder by its width.
    if (argc % 2 == 0 || kuuntele <= 0 || kohde <= 0 || viive_min < 0 || viive_max < viive_min ||
        sekunteja < 1 || pudota < 0 || pudota > 100 || kahdenna < 0 || kahdenna > 100)
        return kayttoohje();
    int kuuntelija = socket(AF_INET, SOCK_DGRAM, 0);
    struct sockaddr_in oma = loopback(kuuntele), kohteen = loopback(kohde);
    if (kuuntelija < 0 || bind(kuuntelija, (struct sockaddr *)&oma, sizeof oma) != 0) {
        perror("quindo-relay");
        return 1;
    }
    ASIAKAS asiakkaat[ASIAKKAITA];
    int asiakkaita = 0;
    double loppu = nyt_ms() + sekunteja * 1000.0;
    unsigned char data[PAKETTI_ENINTAAN];
    while (nyt_ms() < loppu) {
        struct pollfd p[ASIAKKAITA + 1];
        p[0].fd = kuuntelija;
        p[0].events = POLLIN;
        for (int i = 0; i < asiakkaita; i++) {
            p[i + 1].fd = asiakkaat[i].pistoke;
            p[i + 1].events = POLLIN;
        }
        // Waits at most 1 ms even with no traffic, because held packets must leave on time whether
        // or not anything arrives.
        poll(p, (nfds_t)(asiakkaita + 1), 1);
        laheta_erat();
        for (int i = 0; i <= asiakkaita; i++) {
            if (!(p[i].revents & POLLIN)) continue;
            struct sockaddr_in lahettaja;
            socklen_t pituus = sizeof lahettaja;
            ssize_t n = recvfrom(p[i].fd, data, sizeof data, 0, (struct sockaddr *)&lahettaja, &pituus);
            if (n <= 0) continue;
            int pistoke;
            struct sockaddr_in minne;
            // Slot 0 is the listening socket, so the packet comes from a client; slot i belongs to
            // client i - 1 and carries the target's answers.
            if (i == 0) {
                int a = 0;
                // A client is known by its address and port together; the search ends at
                // asiakkaita when it is new.
                while (a < asiakkaita && (asiakkaat[a].osoite.sin_port != lahettaja.sin_port ||
                                          asiakkaat[a].osoite.sin_addr.s_addr != lahettaja.sin_addr.s_addr))
                    a++;
                if (a == asiakkaita) {
                    if (asiakkaita == ASIAKKAITA) continue;
                    asiakkaat[a].osoite = lahettaja;
                    // The socket is not bound, so the system gives it a port of its own at the
                    // first send, and the target sees each client as a separate peer.
                    asiakkaat[a].pistoke = socket(AF_INET, SOCK_DGRAM, 0);
                    if (asiakkaat[a].pistoke < 0) continue;
                    asiakkaita++;
                }
                pistoke = asiakkaat[a].pistoke;
                minne = kohteen;
            } else {
                // Answers leave from the listening socket, so that the client gets them from the
                // same port it sent to.
                pistoke = kuuntelija;
                minne = asiakkaat[i - 1].osoite;
            }
            if (prosentti(pudota)) continue;
            pida(pistoke, &minne, data, (int)n, viive_min, viive_max);
            // The second copy draws its own delay, so it can arrive before the first one. A
            // dropped packet never gets this far.
            if (prosentti(kahdenna)) pida(pistoke, &minne, data, (int)n, viive_min, viive_max);
        }
    }
    return 0;
}
