// A clock whose date and time come from one reading of it (the RTC
// device, clock_gettime), asked for by the program as a date call and a
// time call: each date call takes a new reading and the time call that
// follows is served from it, so a run at midnight cannot pair one day's
// date with the next day's time. A time call before any date call takes
// a reading of its own.
#ifndef CLKSYNC_HELD_READING_H
#define CLKSYNC_HELD_READING_H

template <typename Reading>
struct Held {
    bool Taken;     // false until the first reading
    Reading Value;  // the latest reading
};

enum ClockCall { DateCall, TimeCall };

template <typename Reading>
const Reading &HeldReading(Held<Reading> &held, ClockCall call, Reading (*take)(void))
{
    if (call == DateCall || !held.Taken) {
        held.Value = take();
        held.Taken = true;
    }
    return held.Value;
}

#endif
