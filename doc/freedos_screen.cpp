// freedos_screen DISKETTE RTC_BASE OUT.DUMP PROGRAM... -- LINE...
// Boots the FreeDOS diskette in qemu with its CMOS clock started at
// RTC_BASE ("YYYY-MM-DDThh:mm:ss"), the DOS programs on A:, runs the batch
// LINEs and saves the screen as it is then (80x25 cells, then the
// cursor's row and column) to OUT.DUMP, for doc/screen_png.py.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/dos/freedos_run.h"

namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    if (argc < 5) {
        fputs("usage: freedos_screen DISKETTE RTC_BASE OUT.DUMP PROGRAM... -- LINE...\n", stderr);
        return 2;
    }
    char pattern[] = "/tmp/freedos-screen.XXXXXX";
    if (!mkdtemp(pattern)) {
        perror("mkdtemp");
        return 1;
    }
    std::string folder = pattern, batch;
    int i = 4;
    for (; i < argc && strcmp(argv[i], "--") != 0; i++) {
        std::error_code error;
        fs::copy_file(argv[i], folder + "/" + fs::path(argv[i]).filename().string(), error);
        if (error) {
            fprintf(stderr, "freedos_screen: %s: %s\n", argv[i], error.message().c_str());
            fs::remove_all(folder);
            return 1;
        }
    }
    for (i++; i < argc; i++)
        batch += std::string(argv[i]) + "\r\n";
    std::ofstream(folder + "/RUN.BAT", std::ios::binary) << batch;

    FreeDosRun run;
    run.Image = argv[1];
    run.RtcBase = argv[2];
    std::string problem = RunFreeDos(folder, run);
    if (problem.empty())
        fs::copy_file(folder + "/SCREEN.QMP", argv[3], fs::copy_options::overwrite_existing);
    fs::remove_all(folder);
    if (!problem.empty()) {
        fprintf(stderr, "freedos_screen: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
