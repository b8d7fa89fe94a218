// The PNG writer: the image data is zlib in stored (uncompressed) deflate blocks, so only the checksums
// need computing.
#include "png_kuva.h"

#include <stdint.h>
#include <stdio.h>

#include <vector>

// Builds a PNG file from raw RGBA pixels. rivit flattens the image into filtered rows,
// zlib_tallennettuna wraps those bytes in a zlib stream, and kirjoita_lohko frames each piece as a
// chunk. kirjoita_png writes the signature and then the chunks in the order the format requires:
// IHDR first, IEND last. The whole stream is built in memory before its chunk is written, because
// a chunk starts with its length.
#define SUURIN_LOHKO 65535  // bytes a stored deflate block holds at most

static uint32_t crc32(const unsigned char *d, size_t n) {
    static uint32_t taulu[256];
    static int taytetty;
    // The table is filled on the first call and kept for later chunks.
    if (!taytetty) {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            taulu[i] = c;
        }
        taytetty = 1;
    }
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++) c = taulu[(c ^ d[i]) & 255] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

static uint32_t adler32(const std::vector<unsigned char> &d) {
    uint32_t a = 1, b = 0;
    for (unsigned char c : d) {
        // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half of the
        // result.
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

static void lisaa32(std::vector<unsigned char> *b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b->push_back((unsigned char)(v >> s));
}

static void kirjoita_lohko(FILE *f, const char *tyyppi, const std::vector<unsigned char> &data) {
    std::vector<unsigned char> lohko;
    lisaa32(&lohko, (uint32_t)data.size());
    lohko.insert(lohko.end(), tyyppi, tyyppi + 4);
    lohko.insert(lohko.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length, hence the start at byte 4. For the
    // empty IEND chunk it covers just the four type letters.
    lisaa32(&lohko, crc32(&lohko[4], lohko.size() - 4));
    fwrite(lohko.data(), 1, lohko.size(), f);
}

// Each row starts with filter type 0 (none).
static std::vector<unsigned char> rivit(const PNG_KUVA *k) {
    std::vector<unsigned char> raaka;
    int kanavia = k->alfa ? 4 : 3;
    for (int r = 0; r < k->korkeus; r++) {
        // PNG rows run top-down: with korkeus 600 and alhaalta_ylos set, output row 0 is read from
        // row 599.
        int y = k->alhaalta_ylos ? k->korkeus - 1 - r : r;
        raaka.push_back(0);
        for (int x = 0; x < k->leveys; x++) {
            const unsigned char *p = &k->rgba[((size_t)y * k->leveys + x) * 4];
            // The source always steps by 4 bytes; with kanavia 3 the alpha byte is left behind.
            raaka.insert(raaka.end(), p, p + kanavia);
        }
    }
    return raaka;
}

static std::vector<unsigned char> zlib_tallennettuna(const std::vector<unsigned char> &raaka) {
    std::vector<unsigned char> z = {0x78, 0x01};
    size_t i = 0;
    // The body runs once even for empty input, as the stream needs a final block. An 800 by 600
    // RGB picture is 600 * 2401 = 1440600 bytes, which makes 21 full blocks and a last one of
    // 64365.
    do {
        size_t n = raaka.size() - i < SUURIN_LOHKO ? raaka.size() - i : SUURIN_LOHKO;
        z.push_back(i + n == raaka.size() ? 1 : 0);  // the last block says so
        z.push_back((unsigned char)(n & 255));
        z.push_back((unsigned char)(n >> 8));
        // The length is repeated with its bits inverted, low byte first: 65535 is stored as FF FF
        // 00 00.
        z.push_back((unsigned char)(~n & 255));
        z.push_back((unsigned char)((~n >> 8) & 255));
        z.insert(z.end(), raaka.begin() + (long)i, raaka.begin() + (long)(i + n));
        i += n;
    } while (i < raaka.size());
    // The checksum is taken over the uncompressed bytes and, unlike the block lengths, goes high
    // byte first.
    lisaa32(&z, adler32(raaka));
    return z;
}

int kirjoita_png(const char *polku, const PNG_KUVA *k) {
    std::vector<unsigned char> otsake;
    lisaa32(&otsake, (uint32_t)k->leveys);
    lisaa32(&otsake, (uint32_t)k->korkeus);
    // 8 bits, RGBA or RGB, deflate, no filter, no interlace
    const unsigned char loput[] = {8, (unsigned char)(k->alfa ? 6 : 2), 0, 0, 0};
    otsake.insert(otsake.end(), loput, loput + 5);
    FILE *f = fopen(polku, "wb");
    if (!f) return 0;
    const unsigned char tunniste[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    fwrite(tunniste, 1, 8, f);
    kirjoita_lohko(f, "IHDR", otsake);
    kirjoita_lohko(f, "IDAT", zlib_tallennettuna(rivit(k)));
    kirjoita_lohko(f, "IEND", std::vector<unsigned char>());
    return fclose(f) == 0;
}
