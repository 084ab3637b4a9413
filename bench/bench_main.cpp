// Times each of the date-time library's text routines beside the C
// library call that gives the same text, then prints the ratio of each
// pair.
//
// Besides Google Benchmark's own flags it takes --smoke: one iteration of
// each benchmark, to show that all of them still build and agree.
#include <stdio.h>
#include <string.h>

#include <benchmark/benchmark.h>

#include "bench/inputs.h"
#include "bench/pair.h"
#include "bench/ratio_report.h"

// Removes --smoke from the arguments; true when it was there.
static bool TakeSmoke(int &argc, char **argv)
{
    bool smoke = false;
    int kept = 0;
    for (int i = 0; i < argc; i++) {
        if (i > 0 && strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return smoke;
}

int main(int argc, char **argv)
{
    bool smoke = TakeSmoke(argc, argv);
    FillInputs();
    // Every pair is checked before anything is timed: a pair whose sides
    // disagree would time two different jobs.
    bool same = AddDatePairs();
    same = AddTimePairs() && same;
    same = AddElapsedPairs() && same;
    same = AddNumberPairs() && same;
    if (!same) {
        fprintf(stderr, "the two sides of a pair give different text; nothing timed\n");
        return 1;
    }

    static char minTime[] = "--benchmark_min_time=0";
    static char *smokeArgs[64];
    if (smoke) {
        // A minimum time of 0 stops each benchmark after its first
        // iteration.
        int n = 0;
        for (int i = 0; i < argc && n < 62; i++)
            smokeArgs[n++] = argv[i];
        smokeArgs[n++] = minTime;
        smokeArgs[n] = nullptr;
        argc = n;
        argv = smokeArgs;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!smoke)
        PrintRatios(stdout);
    benchmark::Shutdown();
    return 0;
}
