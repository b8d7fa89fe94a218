// The network game in the live program: what the program's entry calls before the game starts.
#ifndef QUINDO_VERKKOPELI_H
#define QUINDO_VERKKOPELI_H

#include "kaynnistys.h"

// Puts the network into the live game's loop and menu; hosts or joins at start-up as v asks.
void kytke_verkkopeli(const VERKKOVALINTA *v);

#endif
