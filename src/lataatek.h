// TGA images into GL textures under ids the caller chooses.
#ifndef QUINDO_LATAATEK_H
#define QUINDO_LATAATEK_H

#include <stdio.h>

extern unsigned int texFormat;  // GL pixel format of the image read last

int loadTGA(const char *name, int id);
int loadTGA_NEAREST(const char *name, int id);
int tarkista_koko(int x);
unsigned char *getData(FILE *s, int sz, int iBits);
unsigned char *getRGBA(FILE *s, int size);
unsigned char *getRGB(FILE *s, int size);
unsigned char *getGray(FILE *s, int size);

#endif
