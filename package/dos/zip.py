#!/usr/bin/env python3
"""Writes a ZIP archive that is the same, byte for byte, on every build:
Deflate, the entries in the order given, each dated DATE at midnight, no
extra fields. The file is written only when its bytes change, so that what
is made from it is not made again for nothing.

usage: zip.py OUT.ZIP YYYY-MM-DD NAME=FILE...
         DOS entries: the archive attribute and nothing else
       zip.py OUT.ZIP YYYY-MM-DD --tree ROOT PREFIX
         the files git tracks under ROOT (when ROOT is no git checkout,
         such as a tree unpacked from this archive: every file but those
         of .git and of build*/ at the top) as PREFIX/PATH, with their
         Unix modes, so that scripts stay executable
"""
import io
import os
import subprocess
import sys
import zipfile

DOS_ARCHIVE = 0x20
MADE_ON_DOS, MADE_ON_UNIX = 0, 3


def tracked_files(root):
    if not os.path.exists(os.path.join(root, ".git")):
        return sorted(walked_files(root))
    listing = subprocess.run(["git", "-C", root, "ls-files", "-z"],
                             check=True, capture_output=True).stdout
    return sorted(name.decode() for name in listing.split(b"\0") if name)


def walked_files(root):
    for folder, dirs, files in os.walk(root):
        top = folder == root
        # Only git's folder and the build folders are no source: the
        # tree's own dot folders (.ci) are, as git tracks them.
        dirs[:] = [d for d in dirs if d != ".git"
                   and not (top and d.startswith("build"))]
        for name in files:
            yield os.path.relpath(os.path.join(folder, name), root)


def entry(name, date, made_on, attributes):
    info = zipfile.ZipInfo(name, date_time=date)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = made_on
    info.external_attr = attributes
    return info


def archive(date, members):
    """members: (name, path, made_on, attributes) in archive order."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", compresslevel=9) as zf:
        for name, path, made_on, attributes in members:
            with open(path, "rb") as f:
                zf.writestr(entry(name, date, made_on, attributes), f.read())
    return out.getvalue()


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    out, day = argv[1], argv[2]
    date = tuple(int(part) for part in day.split("-")) + (0, 0, 0)
    members = []
    if argv[3] == "--tree":
        root, prefix = argv[4], argv[5]
        for rel in tracked_files(root):
            path = os.path.join(root, rel)
            mode = 0o755 if os.stat(path).st_mode & 0o100 else 0o644
            members.append((prefix + "/" + rel, path, MADE_ON_UNIX,
                            (0o100000 | mode) << 16))
    else:
        for pair in argv[3:]:
            name, _, path = pair.partition("=")
            members.append((name, path, MADE_ON_DOS, DOS_ARCHIVE))
    data = archive(date, members)
    try:
        with open(out, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(out + ".tmp", "wb") as f:
        f.write(data)
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main(sys.argv)
