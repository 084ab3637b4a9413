// The ratio of each pair, C library time over ours, printed after the
// usual table. A pair's goal is a ratio of at least 2.
#ifndef CLKSYNC_BENCH_RATIO_REPORT_H
#define CLKSYNC_BENCH_RATIO_REPORT_H

#include <benchmark/benchmark.h>

// Notes the time of each run named PAIR/ours or PAIR/libc; the median of
// repetitions wins over single repetitions when there are several.
void NoteRuns(const std::vector<benchmark::BenchmarkReporter::Run> &runs);
// Prints the table of pairs; gives the number of pairs below their goal.
int PrintRatios(FILE *out);

// The library hands results only to a reporter object, so this one
// forwards them to NoteRuns and keeps the usual console table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        NoteRuns(runs);
    }
};

#endif
