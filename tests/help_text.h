// The help's three lines as the program shows them, 59 characters each,
// trailing blanks and all: tests/help.txt, the one copy the tests share
// (the program keeps its own). CLKSYNC_HELP_TEXT names the file.
#ifndef CLKSYNC_TESTS_HELP_TEXT_H
#define CLKSYNC_TESTS_HELP_TEXT_H

#include <fstream>
#include <string>
#include <vector>

inline const std::vector<std::string> &HelpText()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> read;
        std::ifstream in(CLKSYNC_HELP_TEXT);
        for (std::string line; std::getline(in, line);)
            read.push_back(line);
        return read;
    }();
    return lines;
}

#endif
