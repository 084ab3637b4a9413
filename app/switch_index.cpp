#include "app/app.h"
#include "platform/platform.h"

static bool IsSwitchChar(char c)
{
    return c == '/' || c == '-';
}

static Text Argument(int32_t index)
{
    Text arg = EmptyText();
    arg.Length = (uint8_t)PlatArg(index, arg.Bytes, TextCapacity);
    return arg;
}

// The switch letter of arg as a one-character text, or the empty text for
// an argument that is not a switch. A doubled switch character takes the
// letter after it, so that "--help" asks for help and never for a run.
static Text SwitchLetter(const Text &arg)
{
    Text letter = EmptyText();
    if (arg.Length < 2 || !IsSwitchChar(arg.Bytes[0]))
        return letter;
    size_t at = IsSwitchChar(arg.Bytes[1]) ? 2 : 1;
    if (at < arg.Length)
        AppendChar(letter, UpperChar(arg.Bytes[at]));
    return letter;
}

static bool SameText(const Text &a, const Text &b)
{
    if (a.Length != b.Length)
        return false;
    for (size_t i = 0; i < a.Length; i++)
        if (a.Bytes[i] != b.Bytes[i])
            return false;
    return true;
}

int32_t SwitchIndex(const Text &letter)
{
    Text wanted = UpperStr(letter);
    int32_t found = 0;
    for (int32_t i = PlatArgCount(); i > 0 && found == 0; i--) {
        Text given = SwitchLetter(Argument(i));
        if (given.Length == 1 && SameText(given, wanted))
            found = i;
    }
    return found;
}

bool SwitchGiven(const Text &letter)
{
    return SwitchIndex(letter) != 0;
}
