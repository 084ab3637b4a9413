#!/usr/bin/env python3
"""Writes the DOS user document, DOS text (CR LF), with its ERRORLEVEL
table made from the exit-status table of README.md, the one place where
the statuses are written:

    <!-- statuses: ... -->
    | Status | Meaning |
    |---|---|
    | 0 | the run is done ...; Linux: or ... |
    <!-- end statuses -->

In a meaning, "Linux: ..." up to a "DOS:" or the end is left out, and a
row whose meaning begins with "Linux:" is left out whole; the "DOS:"
labels go, `code` is put in double quotes, each meaning becomes a
sentence, wrapped under its status to at most 78 columns.

usage: statuses.py README.md DOCUMENT.IN OUT.TXT
  DOCUMENT.IN holds the line %ERRORLEVELS% where the table goes.
"""
import re
import sys
import textwrap

PLACEHOLDER = "%ERRORLEVELS%"
WIDTH, STATUS_COLUMNS = 78, 8


def readme_rows(text):
    """(status, meaning) of each row of the table between the markers."""
    start = re.search(r"<!-- statuses:.*?-->\n", text, re.S)
    end = text.find("<!-- end statuses -->", start.end() if start else 0)
    if not start or end < 0:
        sys.exit("README.md: no <!-- statuses: --> ... <!-- end statuses --> table")
    rows = []
    for line in text[start.end():end].splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) != 2 or cells[0] == "Status" or set(cells[0]) <= set("-:"):
            continue
        rows.append((cells[0], cells[1]))
    if not rows:
        sys.exit("README.md: the statuses table has no rows")
    return rows


def dos_meaning(meaning):
    """The meaning as DOS has it, or None for a status Linux's alone."""
    if meaning.startswith("Linux:"):
        return None
    text = re.sub(r"\s*\bLinux: .*?(?=\s*\bDOS: |$)", "", meaning)
    text = re.sub(r"\bDOS: (\w)", lambda m: m.group(1).upper(), text)
    text = re.sub(r"`([^`]*)`", r'"\1"', text).strip().rstrip(";,.")
    return text[0].upper() + text[1:] + "."


def table(rows):
    lines = []
    for status, meaning in rows:
        text = dos_meaning(meaning)
        if text is None:
            continue
        lines += textwrap.wrap(text, WIDTH,
                               initial_indent="  " + status.ljust(STATUS_COLUMNS),
                               subsequent_indent=" " * (2 + STATUS_COLUMNS),
                               break_long_words=False, break_on_hyphens=False)
    return lines


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    readme, document, out = argv[1:]
    with open(readme, encoding="utf-8") as f:
        rows = readme_rows(f.read())
    with open(document, encoding="ascii") as f:
        lines = f.read().splitlines()
    if lines.count(PLACEHOLDER) != 1:
        sys.exit(f"{document}: no line {PLACEHOLDER}, or more than one")
    at = lines.index(PLACEHOLDER)
    lines[at:at + 1] = table(rows)
    with open(out, "w", encoding="ascii", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv)
