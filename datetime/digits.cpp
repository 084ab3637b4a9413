/*
 * Holds the digit characters that number routines pick by remainder.
 */
#include "datetime/numtext.h"

const char Digits[11] = "0123456789";
