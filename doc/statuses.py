#!/usr/bin/env python3
"""The exit statuses from their one table, doc/statuses.md (its rows
between <!-- statuses --> and <!-- end statuses -->: Status, Constant,
--help, Meaning), into every document that lists them.

usage: statuses.py TABLE dos DOCUMENT.IN OUT.TXT
         DOS text (CR LF) with the line %ERRORLEVELS% made DOS's table
       statuses.py TABLE man PAGE.IN OUT.1
         the man page with the line %EXIT_STATUSES% made Linux's .TP list
       statuses.py TABLE usage OUT.H
         a header defining CLKSYNC_EXIT_STATUSES, the lines of --help
       statuses.py TABLE check README.md HEADER...
         fails when README.md's table is not the table's statuses and
         meanings, or a constant of the headers (enum Exit... or Error...
         = N, #define ..._STATUS N) is missing from the table or has
         another value, or a constant of the table is in none of them
       statuses.py TABLE write-readme README.md
         puts the table's statuses and meanings into README.md's table

In a meaning, "DOS: ..." up to a "Linux:" or the end is DOS's alone,
"Linux: ..." up to a "DOS:" or the end Linux's alone; a row whose meaning
begins with one of them is that platform's alone.
"""
import re
import sys
import textwrap

TABLE_START, TABLE_END = "<!-- statuses -->", "<!-- end statuses -->"
README_START = re.compile(r"<!-- statuses:.*?-->\n", re.S)
PLATFORMS = ("DOS", "Linux")


def table_rows(path):
    """(status, constant, help, meaning) of each row, in order."""
    text = open(path, encoding="utf-8").read()
    start, end = text.find(TABLE_START), text.find(TABLE_END)
    if start < 0 or end < start:
        sys.exit(f"{path}: no {TABLE_START} ... {TABLE_END} table")
    rows = []
    for line in text[start + len(TABLE_START):end].splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) == 1 and not cells[0]:
            continue
        if len(cells) != 4:
            sys.exit(f"{path}: a row without four cells: {line}")
        if cells[0] == "Status" or set(cells[0]) <= set("-:"):
            continue
        rows.append(tuple(cells))
    if not rows:
        sys.exit(f"{path}: the table has no rows")
    return rows


def meaning_on(platform, meaning):
    """The meaning as one platform has it, as a sentence, or None."""
    other = [p for p in PLATFORMS if p != platform][0]
    if meaning.startswith(other + ":"):
        return None
    text = re.sub(rf"\s*\b{other}: .*?(?=\s*\b{platform}: |$)", "", meaning)
    text = re.sub(rf"\b{platform}: (\w)", lambda m: m.group(1).upper(), text)
    text = text.strip().rstrip(";,.")
    return text[0].upper() + text[1:] + "."


def replace_line(lines, placeholder, new, where):
    if lines.count(placeholder) != 1:
        sys.exit(f"{where}: no line {placeholder}, or more than one")
    at = lines.index(placeholder)
    lines[at:at + 1] = new


def dos(rows, document, out):
    lines = []
    for status, _, _, meaning in rows:
        text = meaning_on("DOS", meaning)
        if text is not None:
            text = re.sub(r"`([^`]*)`", r'"\1"', text)
            lines += textwrap.wrap(text, 78, initial_indent="  " + status.ljust(8),
                                   subsequent_indent=" " * 10,
                                   break_long_words=False, break_on_hyphens=False)
    doc = open(document, encoding="ascii").read().splitlines()
    replace_line(doc, "%ERRORLEVELS%", lines, document)
    with open(out, "w", encoding="ascii", newline="\r\n") as f:
        f.write("\n".join(doc) + "\n")


def roff(text):
    """Markdown's `code` in bold; roff's escapes for - and \\."""
    def bold(match):
        return r"\fB" + match.group(1).replace("-", r"\-") + r"\fR"
    parts = re.split(r"(`[^`]*`)", text.replace("\\", r"\e"))
    return "".join(re.sub(r"`([^`]*)`", bold, part) for part in parts)


def man(rows, page, out):
    lines = []
    for status, _, _, meaning in rows:
        text = meaning_on("Linux", meaning)
        if text is not None:
            lines += [".TP", r"\fB" + status + r"\fR"]
            lines += [line if not line.startswith((".", "'")) else r"\&" + line
                      for line in textwrap.wrap(roff(text), 72, break_long_words=False,
                                                break_on_hyphens=False)]
    doc = open(page, encoding="utf-8").read().splitlines()
    replace_line(doc, "%EXIT_STATUSES%", lines, page)
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(doc) + "\n")


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '\\n"'


def usage(rows, out):
    lines = []
    for status, _, help_line, meaning in rows:
        if meaning_on("Linux", meaning) is None:
            continue
        if help_line == "-":
            sys.exit(f"status {status} is Linux's and has no --help line")
        lines += textwrap.wrap(help_line, 73, initial_indent="  " + status.ljust(5),
                               subsequent_indent=" " * 9, break_long_words=False,
                               break_on_hyphens=False)
    text = ("// Made by doc/statuses.py from doc/statuses.md: edit the table.\n"
            "#define CLKSYNC_EXIT_STATUSES \\\n"
            + " \\\n".join("    " + c_string(line) for line in lines) + "\n")
    write_if_changed(out, text)


def write_if_changed(path, text):
    try:
        if open(path, encoding="utf-8").read() == text:
            return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def readme_table(rows):
    return ["| Status | Meaning |", "|---|---|"] + [
        f"| {status} | {meaning} |" for status, _, _, meaning in rows]


def readme_span(text, path):
    start = README_START.search(text)
    end = text.find(TABLE_END, start.end() if start else 0)
    if not start or end < 0:
        sys.exit(f"{path}: no <!-- statuses: ... --> ... {TABLE_END} table")
    return start.end(), end


def header_constants(paths):
    found = {}
    for path in paths:
        text = open(path, encoding="utf-8").read()
        for name, value in re.findall(r"\b((?:Exit|Error)\w+)\s*=\s*(\d+)", text):
            found[name] = (value, path)
        for name, value in re.findall(r"#define\s+(\w+_STATUS)\s+(\d+)", text):
            found[name] = (value, path)
    return found


def check(rows, readme, headers):
    failures = []
    text = open(readme, encoding="utf-8").read()
    start, end = readme_span(text, readme)
    have = text[start:end].strip().splitlines()
    want = readme_table(rows)
    if have != want:
        failures.append(f"{readme}'s table is not doc/statuses.md's "
                        f"(doc/statuses.py TABLE write-readme {readme} puts it there)")
        for line in sorted(set(have) ^ set(want)):
            failures.append(("  README: " if line in have else "  table:  ") + line[:100])
    constants = header_constants(headers)
    table = {constant: status for status, constant, _, _ in rows if constant != "-"}
    for constant, status in table.items():
        if constant not in constants:
            failures.append(f"{constant} (status {status}) is in none of the headers")
        elif constants[constant][0] != status:
            value, path = constants[constant]
            failures.append(f"{path}: {constant} is {value}, the table says {status}")
    for constant, (value, path) in constants.items():
        if constant not in table:
            failures.append(f"{path}: {constant} = {value} is not in the table")
    for line in failures:
        print("FAIL", line)
    if failures:
        sys.exit(1)
    print(f"ok   {len(rows)} statuses: the README and {len(table)} constants agree")


def write_readme(rows, readme):
    text = open(readme, encoding="utf-8").read()
    start, end = readme_span(text, readme)
    write_if_changed(readme, text[:start] + "\n".join(readme_table(rows)) + "\n" + text[end:])


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    rows, command, args = table_rows(argv[1]), argv[2], argv[3:]
    if command == "dos" and len(args) == 2:
        dos(rows, *args)
    elif command == "man" and len(args) == 2:
        man(rows, *args)
    elif command == "usage" and len(args) == 1:
        usage(rows, *args)
    elif command == "check" and len(args) >= 2:
        check(rows, args[0], args[1:])
    elif command == "write-readme" and len(args) == 1:
        write_readme(rows, *args)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
