/*
 * Builds and reads diskette images by running mtools through the shell, an exit status of 0
 * counting as success. To fill a diskette it formats the image, copies the named file in, asks how
 * many bytes are left and copies in a file of just that size.
 */
#include "tests/dos/fat_image.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string ShellQuoted(const std::string &text)
{
    std::string out = "'";
    // A quote closes the string, follows escaped, and opens it again: it's becomes 'it'\''s'.
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

namespace {

bool Shell(const std::string &command) { return system(command.c_str()) == 0; }

// The bytes free on image as mdir reports them, or -1.
long FreeBytes(const std::string &image)
{
    std::string count = image + ".free";
    // The pipeline's status is that of tr, so a failing mdir shows only as an empty count, which
    // gives -1 below.
    if (!Shell("mdir -i " + ShellQuoted(image) + " :: | grep 'bytes free' | tr -cd 0-9 > " +
               ShellQuoted(count)))
        return -1;
    std::ifstream in(count);
    std::string digits;
    in >> digits;
    fs::remove(count);
    return digits.empty() ? -1 : std::stol(digits);
}

bool CopyIn(const std::string &image, const std::string &file, const std::string &text)
{
    // The unnamed stream closes at the end of this statement, so mcopy finds the whole text.
    std::ofstream(file, std::ios::binary) << text;
    bool done = Shell("mcopy -i " + ShellQuoted(image) + " " + ShellQuoted(file) + " ::");
    fs::remove(file);
    return done;
}

}  // namespace

bool MakeFullDiskette(const std::string &image, const std::string &name,
                      const std::string &text)
{
    std::string dir = fs::path(image).parent_path().string();
    if (!Shell("mformat -C -f 1440 -i " + ShellQuoted(image) + " ::") ||
        !CopyIn(image, dir + "/" + name, text))
        return false;
    long free = FreeBytes(image);
    // Both -1 (no count) and 0 (no room for a filler) stop here.
    return free > 0 && CopyIn(image, dir + "/FILL.BIN", std::string(free, 'f')) &&
           FreeBytes(image) == 0;
}

bool CopyFilesOut(const std::string &image, const std::string &dir)
{
    std::error_code error;
    fs::create_directories(dir, error);
    return Shell("mcopy -s -n -o -i " + ShellQuoted(image) + " '::*' " + ShellQuoted(dir) + " > " +
                 ShellQuoted(image + ".log") + " 2>&1");
}
