// Icon 1: a corner of the wooden board with a pocket and a red puck, drawn once at 32 by 32; the same
// artwork at the sizes desktops ask for.
#include "resources.h"

#include <math.h>
#include <stddef.h>

#define ICON_SIZE 32  // the artwork's own units: one unit is one pixel of icon 1
// Levels per channel: 8 * 8 * 4 = 256 colours at most, as a 256-colour icon allows; blue gets the fewest
// since wood and the red puck need it least.
#define RED_LEVELS 8
#define GREEN_LEVELS 8
#define BLUE_LEVELS 4

typedef struct {
    float r, g, b;
} COLOUR;

static unsigned char icon_pixels[ICON_SIZE * ICON_SIZE * 4];
static int icon_drawn;

static const ICON_RESOURCE icon_1 = {IDI_QUINDO, ICON_SIZE, ICON_SIZE, icon_pixels};

static float distance(float x, float y, float cx, float cy) {
    return sqrtf((x - cx) * (x - cx) + (y - cy) * (y - cy));
}

// Plywood with growth rings bending around a knot off the icon, lighter and darker bands.
static COLOUR wood(float x, float y) {
    float rings = sinf(distance(x, y * 0.35f, -20.0f, -6.0f) * 1.3f) * 0.5f + 0.5f;
    float grain = sinf(x * 0.9f + y * 0.15f) * 0.04f;
    float shade = 0.78f + 0.22f * rings + grain;
    COLOUR c = {0.86f * shade, 0.62f * shade, 0.36f * shade};
    return c;
}

static COLOUR rim(float x, float y) {
    float band = sinf((x + y) * 0.8f) * 0.05f;
    COLOUR c = {0.42f + band, 0.22f + band, 0.10f};
    return c;
}

static COLOUR board(float x, float y) {
    if (x < 4.0f || y < 4.0f) return rim(x, y);
    return wood(x, y);
}

static COLOUR pocket(float d, COLOUR under) {
    if (d > 7.0f) return under;
    float depth = d / 7.0f;
    COLOUR c = {0.06f + 0.10f * depth, 0.04f + 0.06f * depth, 0.03f + 0.04f * depth};
    return c;
}

// The puck: a red disc with a lighter bevel ring and a highlight towards the upper left.
static COLOUR puck(float x, float y, COLOUR under) {
    float d = distance(x, y, 21.5f, 21.5f);
    if (d > 8.5f) {
        if (d < 9.5f && x > y - 2.0f) {
            COLOUR shadow = {under.r * 0.55f, under.g * 0.55f, under.b * 0.55f};
            return shadow;
        }
        return under;
    }
    float light = 1.0f - distance(x, y, 18.0f, 18.0f) / 14.0f;
    COLOUR c = {0.70f + 0.30f * light, 0.08f + 0.12f * light, 0.08f + 0.10f * light};
    if (d > 6.5f) {
        c.r *= 0.80f;
        c.g *= 0.80f;
        c.b *= 0.80f;
    }
    if (d > 3.0f && d < 4.0f) {
        c.r = 0.95f;
        c.g = 0.85f;
        c.b = 0.55f;
    }
    return c;
}

static unsigned char quantised(float value, int levels) {
    if (value < 0.0f) value = 0.0f;
    if (value > 1.0f) value = 1.0f;
    int level = (int)(value * (levels - 1) + 0.5f);
    return (unsigned char)(level * 255 / (levels - 1));
}

// The picture at a point, in the artwork's units.
static COLOUR artwork(float x, float y) {
    COLOUR c = board(x, y);
    c = pocket(distance(x, y, 9.5f, 9.5f), c);
    return puck(x, y, c);
}

static void put_pixel(unsigned char *p, COLOUR c, const int levels[3]) {
    p[0] = quantised(c.r, levels[0]);
    p[1] = quantised(c.g, levels[1]);
    p[2] = quantised(c.b, levels[2]);
    p[3] = 255;
}

// Icon 1 samples each pixel at its centre, so its edges stay crisp in few colours.
static void draw_icon_1(void) {
    const int levels[3] = {RED_LEVELS, GREEN_LEVELS, BLUE_LEVELS};
    for (int y = 0; y < ICON_SIZE; y++)
        for (int x = 0; x < ICON_SIZE; x++)
            put_pixel(&icon_pixels[(y * ICON_SIZE + x) * 4], artwork(x + 0.5f, y + 0.5f), levels);
}

// In full colour each pixel averages a grid of samples, so the round edges are smooth at any size.
#define SAMPLES 4
void draw_icon_artwork(int size, unsigned char *rgba) {
    const int full_colour[3] = {256, 256, 256};
    float unit = (float)ICON_SIZE / (float)size;
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            COLOUR sum = {0.0f, 0.0f, 0.0f};
            for (int j = 0; j < SAMPLES; j++) {
                for (int i = 0; i < SAMPLES; i++) {
                    COLOUR c = artwork((x + (i + 0.5f) / SAMPLES) * unit, (y + (j + 0.5f) / SAMPLES) * unit);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                }
            }
            COLOUR mean = {sum.r / (SAMPLES * SAMPLES), sum.g / (SAMPLES * SAMPLES),
                           sum.b / (SAMPLES * SAMPLES)};
            put_pixel(&rgba[((size_t)y * size + x) * 4], mean, full_colour);
        }
    }
}

const ICON_RESOURCE *find_icon_resource(int id) {
    if (id != IDI_QUINDO) return NULL;
    if (!icon_drawn) {
        draw_icon_1();
        icon_drawn = 1;
    }
    return &icon_1;
}
