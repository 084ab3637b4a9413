// One headless DOSBox run for a host test: a private folder mounted as C:,
// an emulated 386, the given commands, then DOSBox exits.
#ifndef CLKSYNC_TESTS_DOSBOX_RUN_H
#define CLKSYNC_TESTS_DOSBOX_RUN_H

#include <string>

struct DosBoxRun {
    std::string Commands;     // autoexec lines after "C:", each ending in \n
    std::string FakeTime;     // "YYYY-MM-DD hh:mm:ss" for the CMOS clock, or ""
    int TimeoutSeconds = 60;  // a program that hangs ends the run
    bool MaxCycles = false;   // as fast as the host allows
};

// A new folder under TMPDIR (or /tmp) whose name begins with prefix;
// the empty string when none could be made.
std::string DosFolder(const std::string &prefix);

// Removes a folder that DosFolder made, unless the environment variable
// CLKSYNC_KEEP_DOS is set: then it is kept, and its name printed, for a
// look at what the run left there.
void DropDosFolder(const std::string &folder);

// Runs DOSBox on folder as run says and gives system()'s status; its own
// output goes to folder/dosbox.log. Only the emulated PC's clock is
// faked: the monotonic clock stays real so that DOSBox keeps its pace.
int RunDosBox(const std::string &folder, const DosBoxRun &run);

#endif
