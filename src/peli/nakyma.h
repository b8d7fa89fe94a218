// Whether the scene differs from the frame last presented: a tick draws only then, or after an expose.
#ifndef QUINDO_NAKYMA_H
#define QUINDO_NAKYMA_H

// 1 when anything the frame shows changed since the last time this said 1 (camera, pucks, stick,
// phase, badges and pips, hints, the line of text, window size) or the window was exposed; the scene is then
// taken as presented.
int nakyma_muuttui(void);
// The window lost its picture: the next frame is drawn whatever the scene.
void nakyma_paljastui(void);

#endif
