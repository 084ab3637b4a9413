// Dates and times as text, in a format chosen by the first letter of a
// format text (upper-cased; the empty text means N). An unknown letter
// gives the empty text.
//
// Date formats: C day number, D day of the year, E DD/MM/YY, M month name,
// N "5 Jan 1995", O YY/MM/DD, S YYYYMMDD, U MM/DD/YY, W weekday name.
// Time formats: C 12-hour clock "1:07pm", H hour, L HH:MM:SS.hh,
// M minutes since midnight, N HH:MM:SS, S seconds since midnight.
//
// A month outside 1 to 12 has the empty name in formats M and N.
#ifndef CLKSYNC_FORMAT_H
#define CLKSYNC_FORMAT_H

#include "datetime/stamp.h"
#include "datetime/text.h"

Text DateStr(const Text &format, DateTimeRec rec);
Text TimeStr(const Text &format, DateTimeRec rec);
// The same of a stamp's reading; its kind is not looked at.
Text StampDateStr(const Text &format, ClockStamp stamp);
Text StampTimeStr(const Text &format, ClockStamp stamp);

// The upper-cased first character of format, N when it is empty.
char FormatLetter(const Text &format);

// The same texts appended to text, by the letter FormatLetter gives, for
// callers that build a line.
void AppendDate(Text &text, char letter, DateTimeRec rec);
void AppendTime(Text &text, char letter, DateTimeRec rec);

// One routine a format, appending to text: AppendDateU is date format U.
// A caller that knows its formats calls these, and a program links only
// the formats it uses (the DOS program's size counts).
void AppendDateC(Text &text, DateTimeRec rec);
void AppendDateD(Text &text, DateTimeRec rec);
void AppendDateE(Text &text, DateTimeRec rec);
void AppendDateM(Text &text, DateTimeRec rec);
void AppendDateN(Text &text, DateTimeRec rec);
void AppendDateO(Text &text, DateTimeRec rec);
void AppendDateS(Text &text, DateTimeRec rec);
void AppendDateU(Text &text, DateTimeRec rec);
void AppendDateW(Text &text, DateTimeRec rec);
void AppendTimeC(Text &text, DateTimeRec rec);
void AppendTimeH(Text &text, DateTimeRec rec);
void AppendTimeL(Text &text, DateTimeRec rec);
void AppendTimeM(Text &text, DateTimeRec rec);
void AppendTimeN(Text &text, DateTimeRec rec);
void AppendTimeS(Text &text, DateTimeRec rec);

// A format letter and its routine: the formatters' tables, which
// AppendFormat looks letter up in (no routine for it: nothing appended).
struct LetterFormat {
    char Letter;
    void (*Append)(Text &text, DateTimeRec rec);
};
void AppendFormat(const LetterFormat *table, size_t count, Text &text, char letter,
                  DateTimeRec rec);

#endif
