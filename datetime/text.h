// Text: a byte string of at most 255 characters in the PC character set,
// returned by value. No byte is special: 80h-FFh pass through unchanged.
#ifndef CLKSYNC_TEXT_H
#define CLKSYNC_TEXT_H

#include <stddef.h>
#include <stdint.h>

enum { TextCapacity = 255 };

struct Text {
    uint8_t Length;
    char Bytes[TextCapacity];
};

Text EmptyText();
// A text of the characters of a NUL-terminated constant.
Text TextOf(const char *chars);
// Appends as much as fits; what lies past the capacity is cut. Every text
// in the program grows through this one routine.
void AppendBytes(Text &text, const char *bytes, size_t length);
void Append(Text &text, const Text &more);
void Append(Text &text, const char *chars);
// At most the first most characters of chars.
void AppendAtMost(Text &text, const char *chars, size_t most);
void AppendChar(Text &text, char c);
// Keeps the first capacity characters of text.
void CutText(Text &text, size_t capacity);
// a to z become A to Z; every other byte is left as it is.
char UpperChar(char c);

#endif
