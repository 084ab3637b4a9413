// The PC text palette as ANSI terminal colours.
#ifndef CLKSYNC_ANSI_COLOUR_H
#define CLKSYNC_ANSI_COLOUR_H

#include <stddef.h>
#include <stdint.h>

// The SGR foreground code of PC colour 0-15 (brown 6 is 33, yellow 14 is
// 93); only the low four bits count, as the background and blink bits
// are never asked for.
int AnsiForeground(uint8_t colour);
// "\x1b[<code>m" into out (NUL-terminated); returns out.
const char *AnsiColourSequence(uint8_t colour, char *out, size_t capacity);

#endif
