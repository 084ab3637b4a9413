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
    int Fault;  // the errno of a control sequence that failed, else 0
} Screen = {2, false, 0};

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
    int err = WriteAll(Screen.Fd, sequence, strlen(sequence));
    if (Screen.Fault == 0)
        Screen.Fault = err;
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

// A failure is said as Linux users read it, before the runtime error
// report that follows it.
uint16_t PlatScreenWrite(const char *bytes, size_t length)
{
    int err = Screen.Fault != 0 ? Screen.Fault : WriteAll(Screen.Fd, bytes, length);
    if (err == 0)
        return 0;
    Complain("write error", err);
    return ErrorWriteFault;
}

uint16_t PlatScreenEndLine(void)
{
    return PlatScreenWrite("\n", 1);
}
