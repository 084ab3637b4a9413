/*
 * Runs one DOSBox session in a throwaway folder that holds everything the run reads and writes.
 * The caller takes the folder from DosFolder, puts its files there, passes it to RunDosBox and
 * ends with DropDosFolder; the folder's path is all that the three share.
 */
#include "tests/dos/dosbox_run.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

std::string DosFolder(const std::string &prefix)
{
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
    // mkdtemp writes the final name over the Xs, so it needs a writable buffer that ends in a
    // zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    return mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

void DropDosFolder(const std::string &folder)
{
    if (getenv("CLKSYNC_KEEP_DOS"))
        printf("kept %s\n", folder.c_str());
    else
        std::filesystem::remove_all(folder);
}

int RunDosBox(const std::string &folder, const DosBoxRun &run)
{
    // A 386, so that a later instruction stops the run.
    std::ofstream(folder + "/dosbox.conf", std::ios::binary)
        << "[sdl]\noutput=surface\n[cpu]\ncore=normal\ncputype=386\n"
        << (run.MaxCycles ? "cycles=max\n" : "")
        << "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n[autoexec]\n"
        << "mount c \"" << folder << "\"\nc:\n" << run.Commands << "exit\n";
    // DOSBox writes its own config under HOME; give it ours.
    std::string command = "cd '" + folder + "' && HOME='" + folder +
                          "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TZ=UTC "
                          "timeout " + std::to_string(run.TimeoutSeconds) + " ";
    // The @ lets the clock run on from that time; without it faketime would hold the clock still.
    if (!run.FakeTime.empty())
        command += "env FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f '@" + run.FakeTime + "' ";
    command += "dosbox -conf dosbox.conf > dosbox.log 2>&1";
    // When timeout ends the run it exits with 124, which system() gives as 124 * 256 = 31744.
    return system(command.c_str());
}
