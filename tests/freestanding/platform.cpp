/*
 * Clears the screen, then halves n, keeping the .5 of odd values.
 */
#include "platform/platform.h"
double Half(int32_t n) { PlatClearScreen(); return n * 0.5; }
