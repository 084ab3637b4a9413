#!/usr/bin/env python3
"""Writes the Debian changelog of the package from CHANGELOG.md: one entry
a release, newest first, each bullet of the release an item.

usage: changelog.py CHANGELOG.md PACKAGE "NAME <ADDRESS>" OUT
"""
import datetime
import email.utils
import re
import sys
import textwrap

HEADING = re.compile(r"^## (\S+) \((\d{4})-(\d\d)-(\d\d)\)$")


def releases(lines):
    """(version, date, [bullet text]) for each release, in file order."""
    found = []
    for line in lines:
        heading = HEADING.match(line)
        if heading:
            date = datetime.date(*(int(part) for part in heading.groups()[1:]))
            found.append((heading.group(1), date, []))
        elif found and line.startswith("- "):
            found[-1][2].append(line[2:].strip())
        elif found and found[-1][2] and line.startswith("  ") and line.strip():
            found[-1][2][-1] += " " + line.strip()
    return found


def entry(package, maintainer, version, date, bullets):
    midnight = datetime.datetime.combine(date, datetime.time(),
                                         datetime.timezone.utc)
    items = [textwrap.fill(text, 79, initial_indent="  * ",
                           subsequent_indent="    ") for text in bullets]
    return (f"{package} ({version}) unstable; urgency=medium\n\n"
            + "\n".join(items)
            + f"\n\n -- {maintainer}  {email.utils.format_datetime(midnight)}\n")


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    source, package, maintainer, out = argv[1:]
    with open(source, encoding="utf-8") as f:
        found = releases(f.read().splitlines())
    if not found or any(not bullets for _, _, bullets in found):
        sys.exit(f"{source}: every release needs at least one '- ' item")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(entry(package, maintainer, *release)
                          for release in found))


if __name__ == "__main__":
    main(sys.argv)
