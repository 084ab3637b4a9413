// runtimes RUNS NAME PROGRAM [ARG...]
//
// Runs PROGRAM once with its output shown on standard error (through a
// pipe, so that it sees no terminal there either), then RUNS times with its output
// thrown away, and prints one line:
//   NAME runs=RUNS median_us=.. min_us=.. max_us=.. peak_kib=..
// The time of a run is from before fork to after its wait: what a shell
// user waits for. peak_kib is the largest resident set of any run. Any
// run that fails ends this one with status 1, so that a broken command is
// never timed.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

static double NowMicroseconds()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// The child's side of a run: its output to the pipe, or thrown away.
static void StartChild(char **command, int output)
{
    dup2(output, 1);
    dup2(output, 2);
    execv(command[0], command);
    perror(command[0]);
    _exit(127);
}

// Copies what the child wrote to standard error, up to its end.
static void ShowOutput(int from)
{
    char buffer[4096];
    ssize_t got;
    bool newline = true;
    while ((got = read(from, buffer, sizeof buffer)) > 0) {
        fwrite(buffer, 1, (size_t)got, stderr);
        newline = buffer[got - 1] == '\n';
    }
    if (!newline)
        fputc('\n', stderr);
    fflush(stderr);
}

// One run; gives its time and resident set, or exits on failure.
static double RunOnce(char **command, bool quiet, long &peakKib)
{
    int pipeEnds[2] = {-1, -1};
    int output = quiet ? open("/dev/null", O_WRONLY) : (pipe(pipeEnds) == 0 ? pipeEnds[1] : -1);
    if (output < 0) {
        perror("runtimes: output");
        exit(1);
    }
    double start = NowMicroseconds();
    pid_t child = fork();
    if (child < 0) {
        perror("runtimes: fork");
        exit(1);
    }
    if (child == 0)
        StartChild(command, output);
    close(output);
    if (!quiet) {
        ShowOutput(pipeEnds[0]);
        close(pipeEnds[0]);
    }
    int status;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) != child) {
        perror("runtimes: wait4");
        exit(1);
    }
    double elapsed = NowMicroseconds() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "runtimes: %s failed with status %d\n", command[0], status);
        exit(1);
    }
    peakKib = std::max(peakKib, usage.ru_maxrss);
    return elapsed;
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: runtimes RUNS NAME PROGRAM [ARG...]\n");
        return 2;
    }
    int runs = atoi(argv[1]);
    const char *name = argv[2];
    char **command = argv + 3;
    if (runs < 1) {
        fprintf(stderr, "runtimes: RUNS must be at least 1\n");
        return 2;
    }

    long peakKib = 0;
    RunOnce(command, false, peakKib);
    fflush(stdout);
    std::vector<double> times;
    for (int i = 0; i < runs; i++)
        times.push_back(RunOnce(command, true, peakKib));
    std::sort(times.begin(), times.end());
    double median = runs % 2 ? times[runs / 2] : (times[runs / 2 - 1] + times[runs / 2]) / 2;
    printf("%s runs=%d median_us=%.0f min_us=%.0f max_us=%.0f peak_kib=%ld\n", name, runs, median,
           times.front(), times.back(), peakKib);
    return 0;
}
