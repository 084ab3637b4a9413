/*
 * Turns the case table's patterns and moments into what a runner compares with, and picks rows and
 * outcomes by machine. Moments pass through seconds counted in UTC, so offsets are plain integer
 * sums. Placeholder values go into patterns as regular expressions, so literal text has to be
 * escaped before it gets there.
 */
#include "tests/cases/case.h"

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "tests/help_text.h"

namespace cases {

// Scans once from left to right; inserted values are not scanned again. Braces that match no
// placeholder, such as the quantifier {2}, are copied through unchanged.
std::string Fill(const std::string &pattern, const Fills &fills)
{
    static const struct {
        const char *Name;
        std::string Fills::*Value;
    } holes[] = {
        {"{cmos}", &Fills::Cmos},
        {"{diff}", &Fills::Diff},
        {"{dos}", &Fills::Dos},
        {"{addr}", &Fills::Addr},
        {"{version}", &Fills::Version},
    };
    std::string out;
    for (size_t at = 0; at < pattern.size();) {
        bool filled = false;
        for (const auto &hole : holes) {
            std::string name = hole.Name;
            if (pattern.compare(at, name.size(), name) == 0) {
                // The group keeps a value's alternatives together: "a|b" without it would split
                // the whole pattern in two.
                out += "(" + fills.*hole.Value + ")";
                at += name.size();
                filled = true;
                break;
            }
        }
        if (!filled)
            out += pattern[at++];
    }
    return out;
}

std::string Literal(const std::string &text)
{
    std::string out;
    for (char ch : text) {
        if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos)
            out += '\\';
        out += ch;
    }
    return out;
}

// With seconds 0 and slack 1 the result is "-00:01|00:00|00:01|-00:00"; 3661 with slack 0 gives
// "1:01:01".
std::string DiffFill(int64_t seconds, int64_t slack)
{
    std::string alternatives;
    for (int64_t s = seconds - slack; s <= seconds + slack; s++) {
        int64_t whole = llabs(s);
        char text[40];
        if (whole >= 3600)
            snprintf(text, sizeof text, "%s%lld:%02lld:%02lld", s < 0 ? "-" : "",
                     (long long)(whole / 3600), (long long)(whole / 60 % 60), (long long)(whole % 60));
        else
            snprintf(text, sizeof text, "%s%02lld:%02lld", s < 0 ? "-" : "", (long long)(whole / 60),
                     (long long)(whole % 60));
        alternatives += (alternatives.empty() ? "" : "|") + std::string(text);
    }
    // Clocks a fraction of a second apart either way show 00:00 or -00:00.
    if (slack > 0 && seconds - slack <= 0 && seconds + slack >= 0)
        alternatives += "|-00:00";
    return alternatives;
}

int64_t MomentSeconds(const std::string &moment)
{
    struct tm fields = {};
    char end;
    // The seventh conversion only succeeds when something follows the seconds, so trailing text
    // makes the count 7 and is refused.
    if (sscanf(moment.c_str(), "%d-%d-%d %d:%d:%d%c", &fields.tm_year, &fields.tm_mon,
               &fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &end) != 6)
        return INT64_MIN;
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    return (int64_t)timegm(&fields);
}

std::string MomentText(int64_t seconds)
{
    time_t at = (time_t)seconds;
    struct tm fields;
    gmtime_r(&at, &fields);
    char text[40];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
    return text;
}

// Cuts by fixed columns, so the text must have the full padded form: "2024-03-15 12:34:56" becomes
// "03/15/24 12:34:56".
std::string ShownMoment(const std::string &moment)
{
    return moment.substr(5, 2) + "/" + moment.substr(8, 2) + "/" + moment.substr(2, 2) + " " +
           moment.substr(11);
}

std::vector<Line> HelpScreen()
{
    std::vector<Line> lines;
    for (const std::string &text : HelpText())
        lines.push_back({Colour::Brown, Literal(text)});
    return lines;
}

// The first Differ that shares a bit with machine wins. The reference points into row and lives no
// longer than it.
const Want &WantOn(const Case &row, unsigned machine)
{
    for (const Differ &differ : row.Differs)
        if (differ.On & machine)
            return differ.After;
    return row.After;
}

const std::vector<Case> &Table()
{
    // Built on the first call and constant afterwards, which keeps the pointers RowsOn hands out
    // valid.
    static const std::vector<Case> rows = [] {
        std::vector<Case> all;
        for (const std::vector<Case> *section : {&CommonRows(), &DosRows(), &VmRows(), &PcRows()})
            all.insert(all.end(), section->begin(), section->end());
        return all;
    }();
    return rows;
}

std::vector<const Case *> RowsOn(unsigned machine)
{
    std::vector<const Case *> rows;
    for (const Case &row : Table())
        if (row.On & machine)
            rows.push_back(&row);
    return rows;
}

}  // namespace cases
