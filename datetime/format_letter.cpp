#include "datetime/format.h"

char FormatLetter(const Text &format)
{
    return format.Length == 0 ? 'N' : UpperChar(format.Bytes[0]);
}
