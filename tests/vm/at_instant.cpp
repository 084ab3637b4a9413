// The virtual machine's helper for runs at a chosen instant: sets the
// system clock to SET, sleeps until START (both in nanoseconds since the
// epoch), runs the program, then prints "ran=N", the nanoseconds from
// START to the program's end on the monotonic clock, so that the caller
// knows whether an instant between fell within the run.
// usage: at_instant SET START PROGRAM [ARG...]
// Built static: the machine has no C library.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static struct timespec FromNanoseconds(long long ns)
{
    return {(time_t)(ns / 1000000000), (long)(ns % 1000000000)};
}

static long long Monotonic()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: at_instant SET START PROGRAM [ARG...]\n");
        return 125;
    }
    struct timespec set = FromNanoseconds(atoll(argv[1]));
    struct timespec start = FromNanoseconds(atoll(argv[2]));
    if (clock_settime(CLOCK_REALTIME, &set) != 0) {
        perror("at_instant: clock_settime");
        return 125;
    }
    int err;
    while ((err = clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &start, nullptr)) == EINTR) {
    }
    if (err != 0) {
        fprintf(stderr, "at_instant: clock_nanosleep: %s\n", strerror(err));
        return 125;
    }
    long long began = Monotonic();
    pid_t child = fork();
    if (child == 0) {
        execv(argv[3], argv + 3);
        perror("at_instant: exec");
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        perror("at_instant: fork/wait");
        return 125;
    }
    printf("ran=%lld\n", Monotonic() - began);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 126;
}
