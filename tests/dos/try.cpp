// dos_try [ARGUMENTS...]: runs CLKSYNC.COM once in DOSBox with the
// arguments, as a step of the DOS runner, and shows what it left on
// the DOS screen (in colour on a terminal), what it wrote on standard
// output and its exit status. The clocks are those of the emulated PC,
// whose CMOS clock starts at the host's time; the host's clock is only
// read. platform/dos/try.sh builds and runs it.
#include <gtest/gtest.h>

#include <stdio.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/dos/machines.h"

namespace {

const int Columns = 80, Rows = 25;

// DOS text as the host's: LF line ends, none at the end when trimmed.
std::string HostText(const std::string &text, bool trimmed)
{
    std::string out;
    for (char c : text)
        if (c != '\r')
            out += c;
    if (trimmed)
        out.erase(out.find_last_not_of('\n') + 1);
    return out;
}

// The ANSI colour of a CGA colour's low three bits (blue, green, red).
int Ansi(int cga) { return "04261537"[cga & 7] - '0'; }

// The screen's rows up to the last that is not blank, each cell as its
// character (printable ASCII, else "?") and, with colour, its attribute.
void PrintScreen(const dos::Outcome &o, bool colour)
{
    const std::string &screen = o.Screen;
    int last = -1;
    for (int row = 0; row < Rows; row++)
        if (!dos::RowText(o, row).empty())
            last = row;
    for (int row = 0; row <= last; row++) {
        std::string line;
        size_t end = 0;
        for (int col = 0; col < Columns; col++) {
            unsigned char ch = screen[(row * Columns + col) * 2];
            unsigned char at = screen[(row * Columns + col) * 2 + 1];
            if (colour) {
                char code[24];
                snprintf(code, sizeof code, "\033[%d;%dm", (at & 8 ? 90 : 30) + Ansi(at),
                         40 + Ansi(at >> 4));
                line += code;
            }
            line += ch >= 32 && ch < 127 ? (char)ch : '?';
            if (ch != ' ')
                end = line.size();
        }
        line.resize(end);
        printf("%s%s\n", line.c_str(), colour ? "\033[0m" : "");
    }
}

std::string HostNow()
{
    time_t now = time(nullptr);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", gmtime(&now));
    return text;
}

}  // namespace

int main(int argc, char **argv)
{
    std::string args, cmos = HostNow();
    for (int i = 1; i < argc; i++)
        args += (i > 1 ? " " : "") + std::string(argv[i]);
    std::vector<dos::Outcome> outcomes =
        dos::RunSteps(dos::DosBoxMachine(), {CLKSYNC_COM, SETSPY_COM, SCRDUMP_COM, CLKREGS_COM},
                      cmos, {{.Name = "try", .Args = args}});
    if (testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed() || outcomes.size() != 1)
        return 1;
    const dos::Outcome &o = outcomes[0];
    puts("--- screen");
    PrintScreen(o, isatty(1));
    puts("--- standard output");
    fputs(HostText(o.Out, false).c_str(), stdout);
    printf("--- exit status %d\n", o.Status);
    return 0;
}
