/*
 * Builds and edits length-counted texts in place. Appending routines first ask Fitting how much
 * room is left, so Length never passes the capacity and its 8 bits suffice.
 */
#include "datetime/text.h"

Text EmptyText()
{
    Text text;
    // Bytes stays unset: only the first Length bytes of a text have meaning.
    text.Length = 0;
    return text;
}

// How many of length more bytes fit after text: the one place where a
// text that grows past its capacity is cut.
static size_t Fitting(const Text &text, size_t length)
{
    // This cannot wrap below zero as long as Length is at most TextCapacity.
    size_t room = TextCapacity - text.Length;
    return length < room ? length : room;
}

Text TextOf(const char *chars)
{
    Text text = EmptyText();
    Append(text, chars);
    return text;
}

void AppendBytes(Text &text, const char *bytes, size_t length)
{
    length = Fitting(text, length);
    for (size_t i = 0; i < length; i++)
        text.Bytes[text.Length + i] = bytes[i];
    text.Length = (uint8_t)(text.Length + length);
}

void Append(Text &text, const Text &more)
{
    // A text may be appended to itself: the length is passed by value, and the copy writes only
    // past the bytes it reads.
    AppendBytes(text, more.Bytes, more.Length);
}

void AppendAtMost(Text &text, const char *chars, size_t most)
{
    most = Fitting(text, most);
    size_t length = text.Length;
    // The count is tested before the byte is read, so chars needs no NUL when it holds at least
    // most characters.
    for (size_t i = 0; i < most && chars[i] != '\0'; i++)
        text.Bytes[length++] = chars[i];
    text.Length = (uint8_t)length;
}

void Append(Text &text, const char *chars)
{
    AppendAtMost(text, chars, TextCapacity);
}

void AppendChar(Text &text, char c)
{
    if (Fitting(text, 1) == 1)
        text.Bytes[text.Length++] = c;
}

void CutText(Text &text, size_t capacity)
{
    // A shorter text is left alone, since raising Length would expose unset bytes.
    if (text.Length > capacity)
        text.Length = (uint8_t)capacity;
}

char UpperChar(char c)
{
    return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
}
