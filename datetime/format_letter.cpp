/*
 * Reduces a format text to one letter and runs the routine that a table pairs with it.
 */
#include "datetime/format.h"

char FormatLetter(const Text &format)
{
    return format.Length == 0 ? 'N' : UpperChar(format.Bytes[0]);
}

void AppendFormat(const LetterFormat *table, size_t count, Text &text, char letter,
                  DateTimeRec rec)
{
    for (size_t i = 0; i < count; i++) {
        // The first match wins; a later entry with the same letter is never reached.
        if (table[i].Letter == letter) {
            table[i].Append(text, rec);
            return;
        }
    }
}
