#include "datetime/format.h"

// The routine of each time format letter, read only by AppendTime.
static const LetterFormat TimeFormats[] = {
    {'C', AppendTimeC}, {'H', AppendTimeH}, {'L', AppendTimeL},
    {'M', AppendTimeM}, {'N', AppendTimeN}, {'S', AppendTimeS},
};

void AppendTime(Text &text, char letter, DateTimeRec rec)
{
    AppendFormat(TimeFormats, sizeof TimeFormats / sizeof TimeFormats[0], text, letter, rec);
}

Text TimeStr(const Text &format, DateTimeRec rec)
{
    Text text = EmptyText();
    AppendTime(text, FormatLetter(format), rec);
    return text;
}
