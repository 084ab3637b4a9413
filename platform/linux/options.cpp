#include <string.h>

#include "platform/linux/linux.h"
#include "platform/linux/long_option.h"
#include "platform/platform.h"

[[noreturn]] static void Refuse(const char *argument)
{
    // Standard error is the last place to report to: its results are
    // not looked at.
    static const char hint[] = "'\nTry 'clksync --help' for more information.\n";
    WriteAll(2, "clksync: unknown option '", 25);
    WriteAll(2, argument, strlen(argument));
    WriteAll(2, hint, sizeof hint - 1);
    PlatExit(ExitUsage);
}

void LongOptions(int count, char **values)
{
    enum LongOption asked = NoLongOption;
    for (int i = 1; i < count; i++) {
        enum LongOption option = LongOptionOf(values[i]);
        if (option == UnknownOption)
            Refuse(values[i]);
        if (asked == NoLongOption)
            asked = option;
    }
    if (asked == HelpOption)
        ShowUsage();
    if (asked == VersionOption)
        ShowVersion();
}

__attribute__((noinline)) void PrintAndEnd(const char *text, size_t length)
{
    // A failed write is reported like any other of the program's.
    uint16_t error = PlatStdOpen();
    if (error == 0)
        error = PlatStdWrite(text, length);
    if (error != 0)
        RunError(error, __builtin_return_address(0), true);
    PlatExit(0);
}
