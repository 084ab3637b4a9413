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

// What the CMOS registers say, decoded as the BIOS gives it.
struct Reading {
    int Year, Month, Day, Hour, Minute, Second;
};

Reading Decode(const RtcDateRegs &date, const RtcTimeRegs &time)
{
    return {Bcd(date.Century) * 100 + Bcd(date.Year), Bcd(date.Month), Bcd(date.Day),
            Bcd(time.Hours), Bcd(time.Minutes), Bcd(time.Seconds)};
}

// A year below 100 is read in DOS's window, 1980 to 2079.
int WindowedYear(int year)
{
    return year >= 100 ? year : (year >= 80 ? 1900 + year : 2000 + year);
}

bool FourDigitsOrWindowed(int year)
{
    return year < 100 || (year >= 1000 && year <= 9999);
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

std::string RequestText(const SimDosRequest &request)
{
    for (const std::string &entry : Sim().Log)
        if (entry.rfind(request.IsDate ? "DosSetDate" : "DosSetTime", 0) == 0)
            return entry;
    return "";
}

// Nothing is lost: what DOS takes is the CMOS reading, and what it does
// not take leaves the DOS clock as it was.
void CheckSets(const Reading &cmos, const DosDateRegs &oldDate, const DosTimeRegs &oldTime)
{
    const SimPc &pc = Sim();
    Require(pc.DosRequests.size() <= 2, "the date and the time are set once each");
    for (const SimDosRequest &request : pc.DosRequests) {
        std::string detail = RequestText(request) + " year " + std::to_string(cmos.Year);
        if (request.IsDate) {
            Require(FourDigitsOrWindowed(cmos.Year), "a year not four digits sets no date", detail);
            Require(!request.Accepted || SameDate(request.Date, cmos),
                    "the date DOS takes is the CMOS date", detail);
        } else {
            Require(!request.Accepted || SameTime(request.Time, cmos),
                    "the time DOS takes is the CMOS time, hundredths 50", detail);
        }
    }
    Require(SameDate(pc.DosDate, oldDate) || SameDate(pc.DosDate, cmos),
            "the DOS date is the old one or the CMOS one");
    Require(SameTime(pc.DosTime, oldTime) || SameTime(pc.DosTime, cmos),
            "the DOS time is the old one or the CMOS one");
}

// A whole run asks DOS to set each of the date and the time that two
// digits a field can hold, and no other.
void CheckAsked(const Reading &cmos)
{
    bool date = false, time = false;
    for (const SimDosRequest &request : Sim().DosRequests)
        (request.IsDate ? date : time) = true;
    bool wantDate = FourDigitsOrWindowed(cmos.Year) && cmos.Month < 100 && cmos.Day < 100;
    bool wantTime = cmos.Hour < 100 && cmos.Minute < 100 && cmos.Second < 100;
    std::string detail = std::to_string(cmos.Year) + "-" + std::to_string(cmos.Month) + "-" +
                         std::to_string(cmos.Day) + " " + std::to_string(cmos.Hour) + ":" +
                         std::to_string(cmos.Minute) + ":" + std::to_string(cmos.Second);
    Require(date == wantDate, "the date is set when two digits hold its fields", detail);
    Require(time == wantTime, "the time is set when two digits hold its fields", detail);
}

void CheckStatus(int status, int error)
{
    const SimPc &pc = Sim();
    if (pc.ErrorReport.empty()) {
        Require(status == 0 || status == 1 || status == 3,
                "a run ends with 0, the help with 1, a clock not set with 3", std::to_string(status));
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
        bool bothTaken = pc.DosRequests.size() == 2;
        for (const SimDosRequest &request : pc.DosRequests)
            bothTaken = bothTaken && request.Accepted;
        Require((status == 0) == bothTaken, "a run ends with 0 exactly when DOS took both",
                std::to_string(status));
        Require(pc.StdOut.empty() || Shaped(pc.StdOut, "CMOS Clock: dd/dd/dd dd:dd:dd\r\n"),
                "standard output is empty or the one line", pc.StdOut);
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
    CheckStatus(status, ErrorOf(fault));
    CheckSets(cmos, oldDate, oldTime);
    if (Sim().ErrorReport.empty() && status != 1)
        CheckAsked(cmos);
    return 0;
}
