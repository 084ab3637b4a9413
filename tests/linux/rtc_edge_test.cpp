// The rule that finds the RTC's edge, fed with readings and the monotonic
// times around them as a run would take them: one line a stretch of
// readings, one case a sequence of them.
#include <errno.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/linux/rtc_edge_rule.h"

namespace {

const long long Us = 1000;  // nanoseconds
const long long Ms = 1000 * Us;

// Readings of one second of the RTC (or failing with Error), the first
// beginning at From, then one every Every until To, each taking Takes.
struct Stretch {
    int Second;
    long long From, To, Every = Ms, Takes = 50 * Us;
    int Error = 0;
};

struct Outcome {
    EdgeVerdict Verdict;
    size_t At;         // the reading it came at, from 0
    long long Edge;    // EdgeFound
    int Error;         // EdgeUnreadable
};

std::vector<RtcReading> Readings(const std::vector<Stretch> &stretches)
{
    std::vector<RtcReading> readings;
    for (const Stretch &stretch : stretches)
        for (long long start = stretch.From; start <= stretch.To; start += stretch.Every) {
            RtcReading reading = {};
            reading.Error = stretch.Error;
            reading.Fields.tm_sec = stretch.Second;
            reading.Fields.tm_min = 20;
            reading.Start = start;
            reading.End = start + stretch.Takes;
            readings.push_back(reading);
        }
    return readings;
}

Outcome Watch(const std::vector<RtcReading> &readings)
{
    EdgeWatch watch = {};
    for (size_t i = 0; i < readings.size(); i++) {
        EdgeStep step = EdgeWatchNext(&watch, readings[i]);
        if (step.Verdict != EdgeNotYet)
            return {step.Verdict, i, step.Edge, step.Error};
    }
    return {EdgeNotYet, readings.size(), 0, 0};
}

// An outcome in a line, for the case's message.
std::string Shown(const Outcome &outcome)
{
    static const char *const Verdicts[] = {"not yet", "found", "not running", "unreadable"};
    return std::string(Verdicts[outcome.Verdict]) + " at reading " + std::to_string(outcome.At) +
           ", edge " + std::to_string(outcome.Edge) + " ns, error " + std::to_string(outcome.Error);
}

}  // namespace

TEST(LinuxRtcEdge, FoundNotTrustedNotRunningFailed)
{
    struct {
        const char *Name;
        std::vector<Stretch> Readings;
        Outcome Want;
    } cases[] = {
        // The first change, midway from the start of the reading before
        // to the end of the first one in the new second.
        {"change at the 4th reading", {{5, 0, 2 * Ms}, {6, 3 * Ms, 9 * Ms}},
         {EdgeFound, 3, 2 * Ms + 525 * Us, 0}},
        {"change at the 2nd reading", {{5, 0, 0}, {6, Ms, 9 * Ms}}, {EdgeFound, 1, 525 * Us, 0}},
        // 10 ms from the start before to the end is trusted, more is not:
        // the edge is the next one, a second later.
        {"gap of 10 ms", {{5, 0, 0}, {6, 9950 * Us, 9950 * Us}}, {EdgeFound, 1, 5 * Ms, 0}},
        {"gap of 10.001 ms, the next edge",
         {{5, 0, 0}, {6, 9951 * Us, 1009951 * Us}, {7, 1010951 * Us, 1020000 * Us}},
         {EdgeFound, 1002, 1009951 * Us + 525 * Us, 0}},
        {"stopped 600 ms, the next edge",
         {{5, 0, Ms}, {6, 600 * Ms, 1599 * Ms}, {7, 1600 * Ms, 1610 * Ms}},
         {EdgeFound, 1002, 1599 * Ms + 525 * Us, 0}},
        // A second that lasts past 1.1 s since the last change (or the
        // first reading) is a clock that has stopped.
        {"still for 1.1 s", {{5, 0, 1099 * Ms}, {5, 1100 * Ms - 50 * Us, 1100 * Ms}},
         {EdgeNotYet, 1101, 0, 0}},
        {"still past 1.1 s", {{5, 0, 2 * 1000 * Ms}}, {EdgeNotRunning, 1100, 0, 0}},
        {"still past 1.1 s from an untrusted change",
         {{5, 0, Ms}, {6, 20 * Ms, 2000 * Ms}}, {EdgeNotRunning, 1102, 0, 0}},
        {"readings of 400 ms, still", {{5, 0, 2000 * Ms, 400 * Ms, 400 * Ms}},
         {EdgeNotRunning, 2, 0, 0}},
        // A reading that fails ends the watch with its error, at once.
        {"the first reading fails", {{0, 0, 0, Ms, 0, ENOENT}, {5, Ms, 2 * Ms}},
         {EdgeUnreadable, 0, 0, ENOENT}},
        {"a later reading fails", {{5, 0, 2 * Ms}, {0, 3 * Ms, 3 * Ms, Ms, 50 * Us, EIO}, {6, 4 * Ms, 5 * Ms}},
         {EdgeUnreadable, 3, 0, EIO}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Shown(Watch(Readings(c.Readings))), Shown(c.Want)) << c.Name;
}
