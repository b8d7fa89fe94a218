// A line of text made at run time in the hint strip near the window's bottom ("Player 2 joined"): this
// machine's display state, kept out of the game record.
#ifndef QUINDO_ILMOITUS_H
#define QUINDO_ILMOITUS_H

#define ILMOITUKSEN_PITUUS 200  // bytes kept, longer text is cut at a character
#define ILMOITUS_HETKI_MS 6000  // how long a line shown for a moment stays

// Shown until replaced or cleared; NULL or "" clears.
void nayta_ilmoitus(const char *teksti);
// Shown for ILMOITUS_HETKI_MS over the lasting line, which then comes back (if any); NULL or "" ends the
// moment at once.
void nayta_ilmoitus_hetken(const char *teksti);

// The text the frame shows now, "" for none; a moment that has run out ends here.
const char *naytettava_ilmoitus(void);

// The text's first ILMOITUKSEN_PITUUS bytes laid out for a window this wide: broken at spaces into at most
// ILMOITUKSEN_RIVEJA lines, each centred; a word wider than the window breaks where it must, and text that
// still does not fit ends the last line with "...". The glyphs are drawn texel for pixel; bytes outside
// printable ASCII as '?'.
#define ILMOITUKSEN_RIVEJA 3
typedef struct {
    int alku, pituus;  // the bytes of the text on this line
    int x;             // window pixels from the left edge to the line's first filled column
    int y;             // window pixels from the bottom edge to the bottom of the line's glyph cells
    int leveys;        // pixels from the first filled column to the last, the dots ending it included
} ILMOITUKSEN_RIVI;
typedef struct {
    int riveja;
    ILMOITUKSEN_RIVI rivi[ILMOITUKSEN_RIVEJA];
    int jatkuu;  // 1: the text goes on past the last line
} ILMOITUKSEN_ASETTELU;
void aseta_ilmoitus(const char *teksti, int ikkunan_leveys, ILMOITUKSEN_ASETTELU *a);

#endif
