// PNG files without a compressor, written by the generator (icons) and the preview (pictures of frames).
#ifndef QUINDO_PNG_KUVA_H
#define QUINDO_PNG_KUVA_H

typedef struct {
    int leveys, korkeus;
    const unsigned char *rgba;  // leveys * korkeus pixels, 8 bits a channel
    int alhaalta_ylos;          // rows run bottom-up, as GL reads a frame back
    int alfa;                   // 0 writes RGB and drops the alpha channel
} PNG_KUVA;

// Returns 1 when the file was written and closed.
int kirjoita_png(const char *polku, const PNG_KUVA *k);

#endif
