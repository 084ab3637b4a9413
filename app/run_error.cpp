#include "app/app.h"
#include "datetime/numtext.h"
#include "platform/platform.h"

void RunError(uint16_t error, const void *site, bool stdOutFailed)
{
    Text report = TextOf("Runtime error ");
    AppendChar(report, Digits[error / 100 % 10]);
    Append(report, TwoDigits(error));
    Append(report, " at ");
    char location[32];
    AppendBytes(report, location, PlatCodeLocation(site, location, sizeof location));
    AppendChar(report, '.');
    // The error channel may be standard output, closed or full: the report
    // must still reach the user.
    if (PlatErrorReport(report.Bytes, report.Length, stdOutFailed) != 0)
        PlatConsoleLine(report.Bytes, report.Length);
    PlatExit((uint8_t)error);
}
