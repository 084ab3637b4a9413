#include "datetime/format.h"

// The routine of each date format letter. Only AppendDate reads the table,
// so a program that calls the routines themselves links none of the others.
static const LetterFormat DateFormats[] = {
    {'C', AppendDateC}, {'D', AppendDateD}, {'E', AppendDateE},
    {'M', AppendDateM}, {'N', AppendDateN}, {'O', AppendDateO},
    {'S', AppendDateS}, {'U', AppendDateU}, {'W', AppendDateW},
};

void AppendDate(Text &text, char letter, DateTimeRec rec)
{
    AppendFormat(DateFormats, sizeof DateFormats / sizeof DateFormats[0], text, letter, rec);
}

Text DateStr(const Text &format, DateTimeRec rec)
{
    Text text = EmptyText();
    AppendDate(text, FormatLetter(format), rec);
    return text;
}
