/*
 * Returns the first variable argument, which must be an int.
 */
#include <stdarg.h>
int First(int n, ...)
{
    va_list a;
    va_start(a, n);
    int f = va_arg(a, int);
    va_end(a);
    return f;
}
