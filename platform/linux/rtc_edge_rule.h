// Where the RTC's new second began, decided from its readings and the
// monotonic times around each alone: the rule RtcWaitEdge (rtc_edge.h)
// follows, apart from the device it reads.
#ifndef CLKSYNC_RTC_EDGE_RULE_H
#define CLKSYNC_RTC_EDGE_RULE_H

#include <time.h>

struct RtcReading {
    int Error;          // 0, else the errno of a reading that failed
    struct tm Fields;   // the reading, when it did not fail
    long long Start;    // the monotonic clock just before it, in nanoseconds
    long long End;      // and just after it
};

// What the readings so far say; zeroed before the first.
struct EdgeWatch {
    bool Begun;
    struct tm Last;       // the reading before
    long long LastStart;  // when it began
    long long Changed;    // when the second last changed, or the first reading began
};

enum EdgeVerdict {
    EdgeNotYet,      // read again
    EdgeFound,       // Edge is when the new second began
    EdgeNotRunning,  // no change for 1.1 s: the RTC has stopped
    EdgeUnreadable,  // the reading failed with Error
};

struct EdgeStep {
    enum EdgeVerdict Verdict;
    long long Edge;
    int Error;
};

// Takes the next reading. The edge lies between the start of the reading
// before and the end of the first one in the new second, and is placed in
// the middle; a change seen across more than 10 ms between those places it
// no better than that, so the next change is waited for.
struct EdgeStep EdgeWatchNext(struct EdgeWatch *watch, const struct RtcReading &reading);

#endif
