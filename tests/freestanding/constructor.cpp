/*
 * A global whose constructor calls PlatArgCount, so it needs startup code.
 */
#include "platform/platform.h"
struct Count { int n; Count() : n(PlatArgCount()) {} };
Count counted;
