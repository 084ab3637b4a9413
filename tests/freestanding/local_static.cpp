/*
 * The first call stores PlatArgCount's result; later calls return that value.
 */
#include "platform/platform.h"
int Once() { static int t = PlatArgCount(); return t; }
