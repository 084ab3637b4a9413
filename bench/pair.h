// A pair: one of the library's routines and the C library call that gives
// the same text from the same input, timed side by side.
//
// Each side is a function of the input index. The library's side returns
// its Text as callers get it; the C library's side writes into a buffer
// and returns the length, as strftime and snprintf do.
#ifndef CLKSYNC_BENCH_PAIR_H
#define CLKSYNC_BENCH_PAIR_H

#include <stddef.h>

#include <benchmark/benchmark.h>

#include "bench/inputs.h"
#include "datetime/text.h"

typedef Text (*OursSide)(size_t input);
typedef size_t (*LibcSide)(size_t input, char *buffer, size_t size);

enum { LibcBufferSize = 64 };

// Each pass takes the next input, so neither side can be folded to a
// constant or hoisted out of the loop.
template <OursSide ours>
void TimeOurs(benchmark::State &state)
{
    size_t input = 0;
    for (auto _ : state) {
        Text text = ours(input & InputMask);
        benchmark::DoNotOptimize(text);
        input++;
    }
}

template <LibcSide libc>
void TimeLibc(benchmark::State &state)
{
    char buffer[LibcBufferSize];
    size_t input = 0;
    for (auto _ : state) {
        size_t length = libc(input & InputMask, buffer, sizeof buffer);
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
        input++;
    }
}

// True when both sides give the same bytes for every input; otherwise
// shows the first input where they part and gives false.
bool SameText(const char *pair, OursSide ours, LibcSide libc);

// Checks the pair and, when both sides agree, registers pair/ours and
// pair/libc. Gives false when they disagree.
template <OursSide ours, LibcSide libc>
bool AddPair(const char *pair)
{
    if (!SameText(pair, ours, libc))
        return false;
    benchmark::RegisterBenchmark((std::string(pair) + "/ours").c_str(), TimeOurs<ours>);
    benchmark::RegisterBenchmark((std::string(pair) + "/libc").c_str(), TimeLibc<libc>);
    return true;
}

// Each adds its family of pairs; false when a pair disagrees.
bool AddDatePairs();
bool AddTimePairs();
bool AddElapsedPairs();
bool AddNumberPairs();

#endif
