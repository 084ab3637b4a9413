// The packed .COM's unpacker in DOSBox: the image it rebuilds in memory is
// the program's own, byte for byte, and it refuses to run in a memory block
// too small for its copy.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/dos/dosbox_run.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Case {
    const char *Name;
    const char *Held;        // KiB that LOADFIX holds meanwhile, or ""
    const char *Command;     // one batch line, its output to the case's .OUT
    std::string Out;         // what it writes on standard output
    const char *ErrorLevel;  // as IF ERRORLEVEL sees it
};

struct Outcome {
    std::string Out, ErrorLevel;
};

// One DOSBox run for the whole table.
std::vector<Outcome> RunInDosBox(const std::vector<Case> &cases)
{
    std::string folder = DosFolder("clksync-unp-");
    if (folder.empty())
        return {};
    fs::path dir(folder);
    for (const char *com : {CLKSYNC_COM, UNPDUMP_COM})
        fs::copy_file(com, dir / fs::path(com).filename());
    std::ostringstream bat;
    bat << "@ECHO OFF\r\n";
    for (size_t i = 0; i < cases.size(); i++) {
        std::string c = "C" + std::to_string(i);
        if (*cases[i].Held)
            bat << "LOADFIX -" << cases[i].Held << " > NUL\r\n";
        bat << cases[i].Command << " > " << c << ".OUT\r\n";
        for (int level : {0, 1, 254})
            bat << "IF ERRORLEVEL " << level << " IF NOT ERRORLEVEL " << level + 1
                << " ECHO " << level << ">>" << c << ".EL\r\n";
        // No level above 255 to compare with.
        bat << "IF ERRORLEVEL 255 ECHO 255>>" << c << ".EL\r\n";
        if (*cases[i].Held)
            bat << "LOADFIX -F > NUL\r\n";
    }
    std::ofstream(dir / "RUN.BAT", std::ios::binary) << bat.str();
    DosBoxRun run;
    run.Commands = "call RUN.BAT\n";
    EXPECT_EQ(RunDosBox(folder, run), 0) << "DOSBox in " << folder;
    std::vector<Outcome> outcomes;
    for (size_t i = 0; i < cases.size(); i++) {
        std::string c = "C" + std::to_string(i);
        outcomes.push_back({ReadFile(dir / (c + ".OUT")), ReadFile(dir / (c + ".EL"))});
    }
    if (!getenv("CLKSYNC_KEEP_DOS"))
        fs::remove_all(dir);
    return outcomes;
}

TEST(DosBoxUnpack, Table)
{
    std::string image = ReadFile(CLKSYNC_UNP);
    ASSERT_GT(image.size(), 4096u);
    const std::string noRoom = "Not enough memory\r\n";
    // DOSBox's DOS has 632 KiB free. LOADFIX holds some of it, below the
    // program, which then runs in what is left: the unpacker wants 64 KiB.
    // (CLKSYNC /? writes its help on the screen only.)
    std::vector<Case> cases = {
        {"rebuilt image", "", "UNPDUMP", image, "0\r\n"},
        {"rebuilt image, loaded higher", "64", "UNPDUMP", image, "0\r\n"},
        {"program runs", "", "CLKSYNC /?", "", "1\r\n"},
        {"program runs in 71 KiB", "560", "CLKSYNC /?", "", "1\r\n"},
        {"59 KiB are too few", "572", "CLKSYNC /?", noRoom, "255\r\n"},
        {"31 KiB are too few", "600", "CLKSYNC /?", noRoom, "255\r\n"},
        {"31 KiB are too few to rebuild", "600", "UNPDUMP", noRoom, "255\r\n"},
    };
    std::vector<Outcome> outcomes = RunInDosBox(cases);
    ASSERT_EQ(outcomes.size(), cases.size());
    for (size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE(cases[i].Name);
        EXPECT_TRUE(outcomes[i].Out == cases[i].Out)
            << outcomes[i].Out.size() << " bytes out, " << cases[i].Out.size() << " expected";
        EXPECT_EQ(outcomes[i].ErrorLevel, cases[i].ErrorLevel);
    }
}

}  // namespace
