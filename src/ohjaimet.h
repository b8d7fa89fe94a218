// Every control of the game in one text: the "Help > Controls" box and --help show it; the manual page
// lists the same.
#ifndef QUINDO_OHJAIMET_H
#define QUINDO_OHJAIMET_H

// Joins adjacent string literals into one constant at compile time, so the header defines no
// object and the text can also be pasted next to other literals. Each piece carries its own "\n",
// the last one too; leave one out and two lines run together. Two leading spaces mark a line that
// continues the entry above it. Every line but the last needs its closing backslash, with nothing
// after it, and a // comment between the pieces would swallow the rest of the text, since lines
// are spliced before comments are removed.
#define OHJAIMET                                                                            \
    "Space, Enter or Esc: the game takes the mouse; press again to give it back.\n"         \
    "While aiming:\n"                                                                       \
    "  move the mouse left or right to aim (the camera swings behind the cue),\n"           \
    "  up or down to tilt the camera;\n"                                                    \
    "  hold the left button and move left or right to slide the striker along its line,\n"  \
    "  up or down to move the camera nearer or farther;\n"                                  \
    "  hold the right button to charge the shot, release it to shoot.\n"                    \
    "While placing a returned puck: move the mouse to move it round the centre circle,\n"   \
    "  click the left button to put it there.\n"                                            \
    "Mouse wheel: the camera nearer or farther.\n"                                          \
    "G: the aim guide and the power meter on or off (Options > Aim guide).\n"               \
    "Tab, held: the whole board from above (Options > Overview keeps it there).\n"          \
    "P: pause.  M: sound on or off.  + and -: louder and softer.\n"                         \
    "F11 or Alt+Enter: full screen.\n"                                                      \
    "Game menu: 2, 3 or 4 Players starts a new game.\n"                                     \
    "Players menu: Computer plays seat 1 to 4 gives a seat to the computer; Easy, Medium\n" \
    "  or Hard sets how well it plays. Seats not in the game are greyed.\n"

#endif
