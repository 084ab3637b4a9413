/*
 * Decides from two environment values; a non-empty NO_COLOR overrules whatever TERM names.
 */
#include <string.h>

#include "platform/linux/screen_escapes.h"

bool ScreenEscapesWanted(const char *term, const char *noColor)
{
    if (noColor != nullptr && noColor[0] != '\0')
        return false;
    return term != nullptr && term[0] != '\0' && strcmp(term, "dumb") != 0;
}
