// The host against peers that break the rules: each bad packet is refused, the host's game stays as it
// was, and an honest player stays connected and keeps getting the game.
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "peli/tila.h"
#include "tekoaly/tekoaly.h"
#include "verkko/verkko.h"
#include "verkko/verkko_sisainen.h"

// Runs a real host and its ENet clients in one thread over the loopback address. Nothing moves by
// itself: palvele has to serve the host and the clients in turn before a packet, an
// acknowledgement or a disconnection is seen. liity takes a client through the challenge to a seat
// or a refusal, and the messages it receives collect in its ASIAKAS. The tests then send packets,
// well formed or not, and compare the host's game hash, its tick number and the peers' connections
// with what they were before.
#define PORTTI 25190
#define SALASANA "puck"

// One client as the tests see it. paikka is its seat, or -1 if it was not welcomed; suljettu
// becomes 1 when ENet reports the disconnection; saadut holds the decoded messages in order of
// arrival.
typedef struct {
    ENetHost *enet;
    ENetPeer *isanta;
    int paikka;
    int suljettu;
    std::vector<VIESTI> saadut;
    std::vector<std::vector<uint8_t>> tietueet;
} ASIAKAS;

static void palvele(ASIAKAS **asiakkaat, int n, int ms) {
    for (int kierros = 0; kierros < ms; kierros++) {
        verkko_palvele(1);
        for (int i = 0; i < n; i++) {
            ENetEvent e;
            // With a timeout of 0 the call does not wait, so the loop empties what has arrived and
            // goes on to the next client.
            while (enet_host_service(asiakkaat[i]->enet, &e, 0) > 0) {
                if (e.type == ENET_EVENT_TYPE_DISCONNECT) asiakkaat[i]->suljettu = 1;
                if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
                VIESTI v;
                if (pura_viesti(e.packet->data, e.packet->dataLength, &v)) asiakkaat[i]->saadut.push_back(v);
                // ENet hands a received packet over to the caller, who has to free it.
                enet_packet_destroy(e.packet);
            }
        }
    }
}

// The host holds its next tick until its players have acknowledged what it sent them reliably (a new
// record, the seats after one was closed), at most a second.
static int tikki_kun_perilla(ASIAKAS **asiakkaat, int n) {
    for (int i = 0; i < 150; i++) {
        if (verkko_tikki()) return 1;
        // The acknowledgements are sent only while the clients are served, so calling verkko_tikki
        // again without this would not help.
        palvele(asiakkaat, n, 10);
    }
    return 0;
}

// Searches from the newest message back, and returns NULL if none has the type. The pointer leads
// into saadut, so it is good only until palvele adds another message.
static const VIESTI *viimeisin(const ASIAKAS *a, int tyyppi) {
    // The index is unsigned, so it is tested before it is decreased: the last pass has i = 0, and
    // an empty list is not entered.
    for (size_t i = a->saadut.size(); i-- > 0;) {
        if (a->saadut[i].tyyppi == tyyppi) return &a->saadut[i];
    }
    return NULL;
}

static void laheta_tavut(ASIAKAS *a, const uint8_t *data, size_t n, int kanava) {
    ENetPacket *p = enet_packet_create(
        data, n, kanava == KANAVA_VARMA ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    ASSERT_EQ(enet_peer_send(a->isanta, (enet_uint8)kanava, p), 0);
    // Puts the packet on the wire at once instead of at the client's next service call.
    enet_host_flush(a->enet);
}

static void laheta_viesti(ASIAKAS *a, const VIESTI *v) {
    uint8_t data[TIETUE_ENINTAAN + 64];
    size_t n = koodaa_viesti(v, data, sizeof data);
    ASSERT_GT(n, 0u);
    // Only runs of ticks travel on the unreliable channel; the other types go reliably, so a test
    // can count on their arrival.
    laheta_tavut(a, data, n, v->tyyppi == V_TIKIT ? KANAVA_NOPEA : KANAVA_VARMA);
}

// Connects and answers the challenge with the password's proof and the given versions.
static void liity(ASIAKAS *a, const char *salasana, uint16_t versio) {
    a->enet = enet_host_create(NULL, 1, KANAVIA, 0, 0);
    ASSERT_NE(a->enet, nullptr);
    ASSERT_TRUE(pakkaa(a->enet));
    ENetAddress osoite;
    enet_address_set_host(&osoite, "127.0.0.1");
    osoite.port = PORTTI;
    a->isanta = enet_host_connect(a->enet, &osoite, KANAVIA, 0);
    for (int i = 0; i < 200 && !viimeisin(a, V_HAASTE); i++) palvele(&a, 1, 5);
    const VIESTI *haaste = viimeisin(a, V_HAASTE);
    ASSERT_NE(haaste, nullptr);
    VIESTI v;
    memset(&v, 0, sizeof v);
    v.tyyppi = V_LIITY;
    v.versio = versio;
    // Sends the host's own rules hash back, so only the password or the version given by the
    // caller can cause a refusal.
    v.saannot = haaste->saannot;
    uint8_t avain[AVAIN_KOKO];
    salasanan_avain(salasana, avain);
    // The proof is made from the key and this challenge's nonce, so the password itself is not
    // part of the message and a new challenge needs a new proof.
    laske_todiste(avain, haaste->nonssi, v.todiste);
    laheta_viesti(a, &v);
    // Either outcome ends the wait: the game's state after a welcome, or a refusal. A refused
    // client has no V_TERVETULOA and gets seat -1.
    for (int i = 0; i < 100 && !viimeisin(a, V_TILA) && !viimeisin(a, V_HYLKAYS); i++) palvele(&a, 1, 5);
    const VIESTI *tervetuloa = viimeisin(a, V_TERVETULOA);
    a->paikka = tervetuloa ? tervetuloa->paikka : -1;
}

static void sulje(ASIAKAS *a) {
    // This must come before the destruction of the ENet host, which frees its peers too. It is
    // skipped when the host has already closed the connection.
    if (a->isanta && !a->suljettu) enet_peer_disconnect_now(a->isanta, 0);
    if (a->enet) enet_host_destroy(a->enet);
    a->enet = NULL;
}

// Starts a host for three players and joins the honest one, which gets seat 1. That leaves a seat
// for one more client in a test.
class VerkkoIsanta : public ::testing::Test {
protected:
    ASIAKAS rehellinen{};

    void SetUp() override {
        ASSERT_EQ(enet_initialize(), 0);
        pelaajia = 3;
        alusta_pelitila();
        hiirentila = 0;  // the host's person gives no controls: only what arrives moves the game
        for (int s = 0; s < 4; s++) tietokone[s] = 0;
        char virhe[200];
        ASSERT_TRUE(verkko_isannoi("127.0.0.1", PORTTI, SALASANA, virhe, sizeof virhe)) << virhe;
        liity(&rehellinen, SALASANA, PROTOKOLLAN_VERSIO);
        ASSERT_EQ(rehellinen.paikka, 1);
        ASSERT_NE(viimeisin(&rehellinen, V_TILA), nullptr);
        // A few of the host's own ticks, so that there is a past to send controls for.
        for (int i = 0; i < 3; i++) ASSERT_TRUE(verkko_tikki());
    }

    void TearDown() override {
        verkko_lopeta();
        sulje(&rehellinen);
    }

    // Builds controls that differ from valid ones only where a test changes them. The season is
    // read from the newest V_TILA, so the honest player must have received one, and a packet is
    // not turned away merely for an old season.
    VIESTI tikki(uint32_t tikki_nro, int paikka) {
        VIESTI v;
        memset(&v, 0, sizeof v);
        v.tyyppi = V_TIKKI;
        v.kausi = viimeisin(&rehellinen, V_TILA)->kausi;
        v.tikki = tikki_nro;
        v.paikka = (uint8_t)paikka;
        v.ohjaus.liput = OHJ_ANNETTU | OHJ_OIKEA;
        v.ohjaus.dx = 40;
        return v;
    }
};

typedef struct {
    const char *nimi;
    int sulkee;  // the host closes the peer; otherwise it only ignores what it sent
} TAPAUS;

TEST_F(VerkkoIsanta, RefusesEachBadPacketAndKeepsTheGameAndTheHonestPlayer) {
    const TAPAUS tapaukset[] = {
        {"controls for another player's seat", 1},
        {"controls for its own seat out of turn", 1},
        {"controls for a past tick", 0},
        {"controls for a far future tick", 1},
        {"far future ticks on the unreliable channel", 0},
        {"a packet longer than its type", 1},
        {"a truncated packet", 1},
        {"a packet larger than any message", 0},
        {"a message only the host sends", 1},
        {"a flood of packets", 1},
    };
    for (const TAPAUS &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        ASIAKAS roisto{};
        // Each case gets a new peer, because the host closes most of them.
        liity(&roisto, SALASANA, PROTOKOLLAN_VERSIO);
        ASSERT_GE(roisto.paikka, 2);
        ASIAKAS *molemmat[2] = {&rehellinen, &roisto};
        palvele(molemmat, 2, 50);
        // Taken after the join has settled, so that a later difference can only come from the bad
        // packet.
        uint64_t ennen = pelin_tiiviste();
        uint32_t tikki_nyt = verkko_tila()->tikki;
        std::string nimi = t.nimi;
        VIESTI v = tikki(tikki_nyt, roisto.paikka);
        std::vector<uint8_t> tavut(TIETUE_ENINTAAN + 64);
        if (nimi == "controls for another player's seat") {
            v.paikka = 1;
            laheta_viesti(&roisto, &v);
        } else if (nimi == "controls for its own seat out of turn") {
            laheta_viesti(&roisto, &v);
        } else if (nimi == "controls for a past tick") {
            // One tick late is what an honest but slow player could send too, so the table expects
            // it to be ignored without closing the peer.
            v.tikki = tikki_nyt - 1;
            laheta_viesti(&roisto, &v);
        } else if (nimi == "controls for a far future tick") {
            v.tikki = tikki_nyt + 100000;
            laheta_viesti(&roisto, &v);
        } else if (nimi == "far future ticks on the unreliable channel") {
            v.tyyppi = V_TIKIT;
            v.tikki = tikki_nyt + 100000;
            v.tikkeja = 1;
            v.paikat[0] = (uint8_t)roisto.paikka;
            laheta_viesti(&roisto, &v);
        } else if (nimi == "a packet longer than its type" || nimi == "a truncated packet") {
            size_t n = koodaa_viesti(&v, tavut.data(), tavut.size());
            // One byte less or one more than the encoded length; the spare byte is 0 because the
            // buffer starts zeroed.
            laheta_tavut(&roisto, tavut.data(), nimi == "a truncated packet" ? n - 1 : n + 1, KANAVA_VARMA);
        } else if (nimi == "a packet larger than any message") {
            // Filled with the type byte of V_TIKKI, so the packet starts like a valid message and
            // only its size is wrong.
            std::vector<uint8_t> suuri(64 * 1024, V_TIKKI);
            laheta_tavut(&roisto, suuri.data(), suuri.size(), KANAVA_VARMA);
        } else if (nimi == "a message only the host sends") {
            VIESTI paikat;
            memset(&paikat, 0, sizeof paikat);
            paikat.tyyppi = V_PAIKAT;
            laheta_viesti(&roisto, &paikat);
        } else {
            // A single late packet is only ignored, as an earlier case shows, so here it is their
            // number that makes the host close the peer.
            v.tikki = tikki_nyt - 1;
            for (int i = 0; i < 2000; i++) laheta_viesti(&roisto, &v);
        }
        palvele(molemmat, 2, 300);
        EXPECT_EQ(pelin_tiiviste(), ennen);
        EXPECT_EQ(verkko_tila()->tikki, tikki_nyt);
        EXPECT_EQ(roisto.suljettu, t.sulkee);
        EXPECT_FALSE(rehellinen.suljettu);
        // The honest player still gets the host's next tick.
        size_t saatuja = rehellinen.saadut.size();
        ASSERT_TRUE(tikki_kun_perilla(&molemmat[0], 1));
        palvele(molemmat, 2, 50);
        const VIESTI *seuraava = viimeisin(&rehellinen, V_TIKKI);
        ASSERT_GT(rehellinen.saadut.size(), saatuja);
        ASSERT_NE(seuraava, nullptr);
        // The host's tick number has not moved since before the bad packet, so the next tick sent
        // carries that same number.
        EXPECT_EQ(seuraava->tikki, tikki_nyt);
        sulje(&roisto);
        // Only the honest client is served, since the other's ENet host is gone. The rounds let
        // the host notice the departure before the next peer joins.
        palvele(molemmat, 1, 20);
    }
}

TEST_F(VerkkoIsanta, PlaysAndRelaysThePlayersControlsOnItsTurn) {
    ASIAKAS katsoja{};
    liity(&katsoja, SALASANA, PROTOKOLLAN_VERSIO);
    ASIAKAS *kaikki[2] = {&rehellinen, &katsoja};
    // Gives the turn to the honest player's seat before the new game is started and sent out.
    vuoro = 1;
    verkko_uusi_peli();
    palvele(kaikki, 2, 50);
    uint32_t tikki_nyt = verkko_tila()->tikki;
    VIESTI v = tikki(tikki_nyt, 1);
    v.kausi = viimeisin(&rehellinen, V_TILA)->kausi;
    float kulma = lyontikulma;
    laheta_viesti(&rehellinen, &v);
    palvele(kaikki, 2, 50);
    ASSERT_TRUE(verkko_tikki());
    EXPECT_EQ(verkko_tila()->tikki, tikki_nyt + 1);
    EXPECT_NE(lyontikulma, kulma);  // the player's mouse turned the aim
    palvele(kaikki, 2, 50);
    // The onlooker must get the very controls that were played: the same tick, seat 1 and an
    // offset of 40.
    const VIESTI *valitetty = viimeisin(&katsoja, V_TIKKI);
    ASSERT_NE(valitetty, nullptr);
    EXPECT_EQ(valitetty->tikki, tikki_nyt);
    EXPECT_EQ(valitetty->paikka, 1);
    EXPECT_EQ(valitetty->ohjaus.dx, 40);
    sulje(&katsoja);
}

TEST_F(VerkkoIsanta, RefusesAWrongPasswordAndAnotherVersionNamingBoth) {
    ASIAKAS vaara_sana{}, vanha{};
    liity(&vaara_sana, "pocket", PROTOKOLLAN_VERSIO);
    liity(&vanha, SALASANA, PROTOKOLLAN_VERSIO + 1);
    ASSERT_NE(viimeisin(&vaara_sana, V_HYLKAYS), nullptr);
    EXPECT_EQ(viimeisin(&vaara_sana, V_HYLKAYS)->syy, HYLATTY_SALASANA);
    const VIESTI *h = viimeisin(&vanha, V_HYLKAYS);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->syy, HYLATTY_VERSIO);
    // The refusal carries the host's version, not the client's, so the refused player can be told
    // what the host runs.
    EXPECT_EQ(h->versio, PROTOKOLLAN_VERSIO);
    EXPECT_EQ(viimeisin(&vanha, V_TILA), nullptr);
    char teksti[200];
    // The version 7 and the hash are made up, to tell the other side's numbers from this program's
    // own in the text.
    hylkayksen_teksti(HYLATTY_VERSIO, 7, 0xabcdef12u, teksti, sizeof teksti);
    EXPECT_NE(strstr(teksti, "version 7 (rules abcdef12)"), nullptr) << teksti;
    char oma[64];
    snprintf(oma, sizeof oma, "version %u (rules %08x)", PROTOKOLLAN_VERSIO, saantojen_tiiviste());
    EXPECT_NE(strstr(teksti, oma), nullptr) << teksti;
    // Only the honest player counts; the refused clients took no seat.
    EXPECT_EQ(verkko_tila()->pelaajia_mukana, 1);
    sulje(&vaara_sana);
    sulje(&vanha);
}
