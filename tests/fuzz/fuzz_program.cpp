// The whole program on the simulated PC: any arguments, any CMOS
// registers, any DOS clock, any one failure of the output.
//
// Input, byte by byte (missing bytes read as 0):
//   0-6   CMOS century, year, month, day, hours, minutes, seconds (BCD or not)
//   7-14  DOS year (little-endian), month, day, hour, minute, second, hundredths
//   15    the failing operation: kind mod 7 (0 none, 1 open, 2 write,
//         3 end of line, 4 close, 5 a full device, 6 a screen write)
//   16    its error number; 0 means no failure
//   17    for a full device the bytes it takes, for a screen write which
//         one fails (from 1)
//   18    extra copies of the last argument
//   19-   arguments: a length byte (255 adds the next byte, at most 300),
//         then that many bytes, any values
#include "platform/sim/sim.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

struct Fault {
    uint8_t Kind;
    uint8_t Error;
    uint8_t Count;
};

void Inject(const Fault &fault)
{
    SimPc &pc = Sim();
    switch (fault.Error == 0 ? 0 : fault.Kind % 7) {
    case 1: pc.StdFaults.Open = fault.Error; break;
    case 2: pc.StdFaults.Write = fault.Error; break;
    case 3: pc.StdFaults.EndLine = fault.Error; break;
    case 4: pc.StdFaults.Close = fault.Error; break;
    case 5: pc.StdFaults.Room = fault.Count; break;
    case 6: pc.ScreenFailAt = fault.Count, pc.ScreenFailError = fault.Error; break;
    default: break;
    }
}

// The error number that a failure of this kind reports, 0 for none.
int ErrorOf(const Fault &fault)
{
    if (fault.Error == 0 || fault.Kind % 7 == 0)
        return 0;
    return fault.Kind % 7 == 5 ? 101 : fault.Error;
}

std::vector<std::string> ReadArgs(ByteReader &in)
{
    uint8_t copies = NextByte(in);
    std::vector<std::string> args;
    while (in.At < in.Size) {
        size_t length = NextByte(in);
        if (length == 255)
            length += NextByte(in);
        if (length > 300)
            length = 300;
        if (length > in.Size - in.At)
            length = in.Size - in.At;
        args.emplace_back((const char *)in.Data + in.At, length);
        in.At += length;
    }
    if (!args.empty())
        args.insert(args.end(), copies, args.back());
    return args;
}

int Bcd(uint8_t b)
{
    return (b & 0x0F) + (b >> 4) * 10;
}

bool PackedBcd(uint8_t b)
{
    return (b & 0x0F) <= 9 && (b >> 4) <= 9;
}

// What the CMOS registers say, decoded as the BIOS gives it.
struct Reading {
    int Year, Month, Day, Hour, Minute, Second;
    bool Valid;  // packed BCD throughout, and a real date and time
};

int MonthDays(int year, int month)
{
    static const int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && year % 4 == 0 && year != 1900 ? 29 : days[month];
}

Reading Decode(const RtcDateRegs &date, const RtcTimeRegs &time)
{
    Reading r = {Bcd(date.Century) * 100 + Bcd(date.Year), Bcd(date.Month), Bcd(date.Day),
                 Bcd(time.Hours), Bcd(time.Minutes), Bcd(time.Seconds), false};
    bool bcd = PackedBcd(date.Century) && PackedBcd(date.Year) && PackedBcd(date.Month) &&
               PackedBcd(date.Day) && PackedBcd(time.Hours) && PackedBcd(time.Minutes) &&
               PackedBcd(time.Seconds);
    r.Valid = bcd && r.Month >= 1 && r.Month <= 12 && r.Day >= 1 &&
              r.Day <= MonthDays(r.Year, r.Month) && r.Hour < 24 && r.Minute < 60 &&
              r.Second < 60;
    return r;
}

// A year below 100 is read in DOS's window, 1980 to 2079.
int WindowedYear(int year)
{
    return year >= 100 ? year : (year >= 80 ? 1900 + year : 2000 + year);
}

bool DosTakes(const Reading &r)
{
    int year = WindowedYear(r.Year);
    return r.Valid && year >= 1980 && year <= 2099;
}

bool SameDate(const DosDateRegs &d, const Reading &r)
{
    return d.Year == WindowedYear(r.Year) && d.Month == r.Month && d.Day == r.Day;
}

bool SameTime(const DosTimeRegs &t, const Reading &r)
{
    return t.Hour == r.Hour && t.Minute == r.Minute && t.Second == r.Second && t.Hundredths == 50;
}

bool SameDate(const DosDateRegs &a, const DosDateRegs &b)
{
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

bool SameTime(const DosTimeRegs &a, const DosTimeRegs &b)
{
    return a.Hour == b.Hour && a.Minute == b.Minute && a.Second == b.Second &&
           a.Hundredths == b.Hundredths;
}

// All or nothing: DOS is asked for the CMOS date and then its time, both
// taken, or for nothing; the DOS clock is then the CMOS reading or as it
// was, never a mixture.
void CheckSets(const Reading &cmos, const DosDateRegs &oldDate, const DosTimeRegs &oldTime)
{
    const SimPc &pc = Sim();
    Require(pc.DosRequests.empty() || pc.DosRequests.size() == 2,
            "the date and the time are set together or not at all");
    Require(pc.DosRequests.empty() || DosTakes(cmos),
            "only a valid reading in DOS's range is set");
    for (const SimDosRequest &request : pc.DosRequests) {
        Require(request.Accepted, "DOS refuses nothing it is asked");
        if (request.IsDate)
            Require(SameDate(request.Date, cmos), "the date set is the CMOS date");
        else
            Require(SameTime(request.Time, cmos), "the time set is the CMOS time, hundredths 50");
    }
    bool old = SameDate(pc.DosDate, oldDate) && SameTime(pc.DosTime, oldTime);
    bool set = SameDate(pc.DosDate, cmos) && SameTime(pc.DosTime, cmos);
    Require(old || set, "the DOS clock is as it was or the CMOS reading");
}

void CheckStatus(int status, int error, const Reading &cmos)
{
    const SimPc &pc = Sim();
    if (pc.ErrorReport.empty()) {
        Require(status == 0 || status == 1 || status == 2 || status == 3,
                "a run ends with 0, the help with 1, no reading with 2, a clock not set with 3",
                std::to_string(status));
    } else {
        char head[32];
        std::snprintf(head, sizeof head, "Runtime error %03d at ", error);
        Require(status == error, "a failure ends with its error number", std::to_string(status));
        Require(pc.ErrorReport.rfind(head, 0) == 0, "the report names the error", pc.ErrorReport);
    }
    if (status == 1 && pc.ErrorReport.empty())
        Require(pc.DosRequests.empty() && pc.StdOut.empty(), "the help sets and writes nothing");
    bool finished = pc.ErrorReport.empty() && status != 1;
    if (finished) {
        // The reading comes before any output, so nothing but the help
        // or the reading decides the status.
        Require(status == (!cmos.Valid ? 2 : DosTakes(cmos) ? 0 : 3),
                "the status follows from the reading", std::to_string(status));
        Require((status == 0) == !pc.DosRequests.empty(), "a run ends with 0 exactly when it set the clock",
                std::to_string(status));
        Require(pc.StdOut.empty() || Shaped(pc.StdOut, "CMOS Clock: dd/dd/dd dd:dd:dd\r\n"),
                "standard output is empty or the one line", pc.StdOut);
        Require(status != 2 || (pc.StdOut.empty() && pc.ConsoleMessage.size() > 0),
                "no reading writes nothing on standard output, its line on the console");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ByteReader in{data, size, 0};
    SimReset();
    SimPc &pc = Sim();
    pc.RtcDate = {NextByte(in), NextByte(in), NextByte(in), NextByte(in)};
    pc.RtcTime = {NextByte(in), NextByte(in), NextByte(in)};
    pc.DosDate.Year = NextWord(in);
    pc.DosDate.Month = NextByte(in);
    pc.DosDate.Day = NextByte(in);
    pc.DosTime = {NextByte(in), NextByte(in), NextByte(in), NextByte(in)};
    Fault fault{NextByte(in), NextByte(in), NextByte(in)};
    Inject(fault);
    pc.Args = ReadArgs(in);

    Reading cmos = Decode(pc.RtcDate, pc.RtcTime);
    DosDateRegs oldDate = pc.DosDate;
    DosTimeRegs oldTime = pc.DosTime;
    int status = SimRun();
    CheckStatus(status, ErrorOf(fault), cmos);
    CheckSets(cmos, oldDate, oldTime);
    return 0;
}
