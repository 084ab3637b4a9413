#!/usr/bin/env python3
"""Writes the package's copyright file in Debian's machine-readable form
(DEP-5) from the project's LICENSE: the copyright line and the terms that
follow it, under the licence's Debian name.

usage: copyright.py LICENSE PACKAGE OUT
"""
import re
import sys

# The project's licence and its name in Debian's list.
LICENSE_NAMES = {"MIT License": "Expat"}
NOTICE = re.compile(r"^Copyright \(c\) (.+)$")


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    source, package, out = argv[1:]
    with open(source, encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")
    name = LICENSE_NAMES.get(lines[0])
    notice = next((m for m in map(NOTICE.match, lines) if m), None)
    if name is None or notice is None:
        sys.exit(f"{source}: not a licence with a copyright line that this knows")
    terms = lines[lines.index(notice.group(0)) + 1:]
    while terms and not terms[0]:
        terms.pop(0)
    text = "\n".join(" " + line if line else " ." for line in terms)
    with open(out, "w", encoding="utf-8") as f:
        f.write("Format: https://www.debian.org/doc/packaging-manuals/"
                "copyright-format/1.0/\n"
                f"Upstream-Name: {package}\n\n"
                "Files: *\n"
                f"Copyright: {notice.group(1)}\n"
                f"License: {name}\n{text}\n")


if __name__ == "__main__":
    main(sys.argv)
