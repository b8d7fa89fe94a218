// Icon 1 as a Windows icon file for the Windows build's resource script: the artwork the Linux build shows,
// 32 by 32 in 256 colours.
#include <stdio.h>
#include <string.h>

#include "assetgen.h"
#include "pcm_wav.h"
#include "resources.h"

#define PALETTE_SIZE 256
#define DIB_HEADER_BYTES 40

typedef struct {
    unsigned char bgrx[PALETTE_SIZE][4];
    int used;
} PALETTE;

// The artwork is drawn in at most 256 colours, so each pixel finds an exact entry.
static int palette_index(PALETTE *p, const unsigned char *rgba) {
    for (int i = 0; i < p->used; i++)
        if (p->bgrx[i][0] == rgba[2] && p->bgrx[i][1] == rgba[1] && p->bgrx[i][2] == rgba[0]) return i;
    if (p->used == PALETTE_SIZE) return -1;
    unsigned char *e = p->bgrx[p->used];
    e[0] = rgba[2];
    e[1] = rgba[1];
    e[2] = rgba[0];
    e[3] = 0;
    return p->used++;
}

// The colour rows bottom-up, as a bitmap keeps them; 0 where the palette ran out.
static int index_pixels(const ICON_RESOURCE *icon, PALETTE *p, unsigned char *indices) {
    memset(p, 0, sizeof *p);
    for (int y = 0; y < icon->height; y++) {
        for (int x = 0; x < icon->width; x++) {
            int i = palette_index(p, &icon->rgba[((size_t)y * icon->width + x) * 4]);
            if (i < 0) return 0;
            indices[(size_t)(icon->height - 1 - y) * icon->width + x] = (unsigned char)i;
        }
    }
    return 1;
}

// One image: the directory, the bitmap header (twice the height: colours, then the transparency mask),
// the palette, the colour indices, and a mask that leaves every pixel opaque.
static void write_ico(FILE *f, const ICON_RESOURCE *icon, const PALETTE *p, const unsigned char *indices) {
    uint32_t mask_row = (uint32_t)((icon->width + 31) / 32 * 4);
    uint32_t pixels = (uint32_t)(icon->width * icon->height);
    uint32_t masks = mask_row * (uint32_t)icon->height;
    uint32_t image = DIB_HEADER_BYTES + PALETTE_SIZE * 4 + pixels + masks;
    kirjoita16(f, 0);
    kirjoita16(f, 1);  // an icon
    kirjoita16(f, 1);  // one image
    fputc(icon->width, f);
    fputc(icon->height, f);
    fputc(0, f);  // 0 colours means 256
    fputc(0, f);
    kirjoita16(f, 1);  // planes
    kirjoita16(f, 8);  // bits per pixel
    kirjoita32(f, image);
    kirjoita32(f, 6 + 16);
    kirjoita32(f, DIB_HEADER_BYTES);
    kirjoita32(f, (uint32_t)icon->width);
    kirjoita32(f, (uint32_t)icon->height * 2);
    kirjoita16(f, 1);
    kirjoita16(f, 8);
    kirjoita32(f, 0);  // uncompressed
    kirjoita32(f, pixels + masks);
    kirjoita32(f, 0);
    kirjoita32(f, 0);
    kirjoita32(f, PALETTE_SIZE);
    kirjoita32(f, 0);
    fwrite(p->bgrx, 4, PALETTE_SIZE, f);
    fwrite(indices, 1, pixels, f);
    for (uint32_t i = 0; i < masks; i++) fputc(0, f);
}

int tee_kuvake_ico(const char *polku) {
    const ICON_RESOURCE *icon = find_icon_resource(IDI_QUINDO);
    static unsigned char indices[256 * 256];
    PALETTE palette;
    if (!icon || icon->width > 255 || icon->height > 255 || !index_pixels(icon, &palette, indices)) {
        fprintf(stderr, "assetgen: icon %d does not fit a 256-colour icon file\n", IDI_QUINDO);
        return 0;
    }
    FILE *f = fopen(polku, "wb");
    if (!f) {
        fprintf(stderr, "assetgen: cannot write %s\n", polku);
        return 0;
    }
    write_ico(f, icon, &palette, indices);
    return fclose(f) == 0;
}
