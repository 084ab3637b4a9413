// Whether the screen gets control sequences (clearing and colours).
#ifndef CLKSYNC_SCREEN_ESCAPES_H
#define CLKSYNC_SCREEN_ESCAPES_H

// For a screen that is a terminal, from the environment's TERM and
// NO_COLOR (null when unset): none for a dumb terminal, for one whose
// kind is not named (TERM unset or empty), which may be as dumb, and when
// NO_COLOR is set to anything but the empty text.
bool ScreenEscapesWanted(const char *term, const char *noColor);

#endif
