// The arguments that begin with "--", which only the Linux program knows.
#ifndef CLKSYNC_LONG_OPTION_H
#define CLKSYNC_LONG_OPTION_H

enum LongOption {
    NoLongOption,  // a DOS switch or an argument the switches ignore
    HelpOption,    // --help
    VersionOption, // --version
    UnknownOption, // any other argument that begins with "--"
};

// What argument is, written exactly. "--" and one character more ("--s",
// "--?") is a doubled switch character before a switch letter, which
// stays a DOS switch; "--" alone or with more than one character after
// it is an option, and one the program does not know is refused, so that
// a mistyped or foreign option (--dry-run, --systohc) never becomes a
// run that sets the clock.
enum LongOption LongOptionOf(const char *argument);

#endif
