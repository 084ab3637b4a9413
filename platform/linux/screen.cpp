#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "platform/linux/ansi_colour.h"
#include "platform/linux/linux.h"
#include "platform/linux/screen_escapes.h"
#include "platform/platform.h"

// The screen is the controlling terminal, so that redirecting standard
// output never takes the report with it; without a terminal it is
// standard error.
static struct {
    int Fd;
    bool Escapes;
    bool Fault;
} Screen = {2, false, false};

void PlatConsoleStart(void)
{
    int fd = OpenHigh("/dev/tty", O_WRONLY | O_NOCTTY);
    Screen.Fd = fd >= 0 ? fd : 2;
    Screen.Escapes = isatty(Screen.Fd) == 1 &&
                     ScreenEscapesWanted(getenv("TERM"), getenv("NO_COLOR"));
}

// A control sequence has no result to hand back; a failure is kept and
// reported by the next screen write.
static void Control(const char *sequence)
{
    if (!Screen.Escapes)
        return;
    if (WriteAll(Screen.Fd, sequence, strlen(sequence)) != 0)
        Screen.Fault = true;
}

void PlatClearScreen(void)
{
    Control("\x1b[H\x1b[2J");
}

void PlatSetTextColour(uint8_t colour)
{
    char sequence[16];
    Control(AnsiColourSequence(colour, sequence, sizeof sequence));
}

void PlatNormalColours(void)
{
    // The terminal's own defaults stand for the colours found at start.
    Control("\x1b[0m");
}

uint16_t PlatScreenWrite(const char *bytes, size_t length)
{
    if (Screen.Fault)
        return ErrorWriteFault;
    return WriteAll(Screen.Fd, bytes, length) == 0 ? 0 : ErrorWriteFault;
}

uint16_t PlatScreenEndLine(void)
{
    return PlatScreenWrite("\n", 1);
}
