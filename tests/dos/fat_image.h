// Diskette images for the DOS tests, made and read on the host with mtools.
#ifndef CLKSYNC_TESTS_FAT_IMAGE_H
#define CLKSYNC_TESTS_FAT_IMAGE_H

#include <string>

// A new 1.44 MB image with one file, name, holding text, and another over
// all the space left, so that no cluster is free; false when mtools failed
// or space is left.
bool MakeFullDiskette(const std::string &image, const std::string &name,
                      const std::string &text);

// Copies every file of image into the folder dir (made if need be);
// mtools' messages go to image.log.
bool CopyFilesOut(const std::string &image, const std::string &dir);

// text in single quotes for the shell.
std::string ShellQuoted(const std::string &text);

#endif
