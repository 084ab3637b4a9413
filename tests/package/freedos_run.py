#!/usr/bin/env python3
"""Boots FreeDOS from a copy of its diskette with CLKSYNC.ZIP unpacked into
A:\\FDOS, the DOS directory, runs BIN\\CLKSYNC from there and checks the
report it leaves on the screen: three lines in yellow, light red and light
green, the CMOS clock as qemu started it, the DOS clock set to it, and
ERRORLEVEL 0. The clocks set are the virtual machine's.

usage: freedos_run.py CLKSYNC.ZIP DISKETTE WORKDIR
Ends with 77 (skipped) when there is no DISKETTE.
"""
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
CMOS_START = "2001-02-03T04:05:06"
# The date as the report shows it, and the minutes a slow boot reaches.
DATE, TIME = "02/03/01", r"04:0[5-9]:[0-5][0-9]"
SCREEN, COLUMNS, ROWS = 0xB8000, 80, 25
STARTUP = 0x07  # FreeDOS's grey on black at the prompt
REPORT = [
    (rf" CMOS Clock time:  {DATE} {TIME}", 0x0E),
    (r" CMOS/DOS Clock differential was: -?00:0[0-2]", 0x0C),
    (rf" DOS Clock set to: {DATE} {TIME}", 0x0A),
]
AUTOEXEC = r"""@ECHO OFF
CD \FDOS
BIN\CLKSYNC
IF ERRORLEVEL 1 GOTO FAILED
ECHO passed>A:\DONE.TXT
GOTO END
:FAILED
ECHO failed>A:\DONE.TXT
:END
"""


def mtools(*args):
    env = dict(os.environ, MTOOLS_SKIP_CHECK="1")
    return subprocess.run(args, check=True, capture_output=True, env=env).stdout


def prepare(package, diskette, work):
    image = os.path.join(work, "A.IMG")
    shutil.copyfile(diskette, image)
    unpacked = os.path.join(work, "FDOS")
    subprocess.run(["unzip", "-q", package, "-d", unpacked], check=True)
    mtools("mcopy", "-s", "-i", image, unpacked, "::")
    batch = os.path.join(work, "AUTOEXEC.BAT")
    with open(batch, "w", newline="\r\n") as f:
        f.write(AUTOEXEC)
    mtools("mcopy", "-o", "-i", image, batch, "::AUTOEXEC.BAT")
    return image


class Qmp:
    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        for _ in range(100):
            try:
                self.sock.connect(path)
                break
            except (FileNotFoundError, ConnectionRefusedError):
                time.sleep(0.1)
        self.replies = self.sock.makefile("r")
        self.replies.readline()  # the greeting
        self.command("qmp_capabilities")

    def command(self, name, **arguments):
        self.sock.sendall(json.dumps({"execute": name, "arguments": arguments}).encode())
        while True:
            reply = json.loads(self.replies.readline())
            if "event" in reply:
                continue
            if "error" in reply:
                raise RuntimeError(f"qmp {name}: {reply['error']}")
            return reply


def boot_and_dump(image, work, seconds=120):
    """The screen once the batch has written A:\\DONE.TXT, and that file."""
    sock, dump = os.path.join(work, "qmp.sock"), os.path.join(work, "SCREEN.BIN")
    qemu = subprocess.Popen(
        ["qemu-system-i386", "-M", "pc", "-m", "16", "-display", "none",
         "-nic", "none", "-drive", f"file={image},format=raw,if=floppy",
         "-boot", "a", "-rtc", f"base={CMOS_START},clock=vm",
         "-qmp", f"unix:{sock},server,nowait"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        qmp = Qmp(sock)
        deadline = time.monotonic() + seconds
        done = b""
        while not done.strip() and time.monotonic() < deadline:
            time.sleep(0.5)
            try:
                done = mtools("mtype", "-i", image, "::DONE.TXT")
            except subprocess.CalledProcessError:
                pass
        if not done.strip():
            raise RuntimeError(f"the batch did not finish in {seconds} s")
        qmp.command("pmemsave", val=SCREEN, size=COLUMNS * ROWS * 2, filename=dump)
        qmp.command("quit")
    finally:
        try:
            qemu.wait(timeout=10)
        except subprocess.TimeoutExpired:
            qemu.kill()
    with open(dump, "rb") as f:
        return f.read(), done.decode("ascii").strip()


def check(screen, done):
    failures = []
    if done != "passed":
        failures.append(f"BIN\\CLKSYNC ended with ERRORLEVEL 1 or above ({done})")
    for row, (pattern, colour) in enumerate(REPORT):
        cells = screen[row * COLUMNS * 2:(row + 1) * COLUMNS * 2]
        text = cells[0::2].decode("cp437").rstrip()
        attributes = cells[1::2]
        if not re.fullmatch(pattern, text):
            failures.append(f"row {row}: {text!r}, want {pattern!r}")
            continue
        want = bytes([colour] * len(text) + [STARTUP] * (COLUMNS - len(text)))
        if attributes != want:
            failures.append(f"row {row}: colours {attributes.hex()}, want {want.hex()}")
    return failures


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    package, diskette, workdir = argv[1:]
    if not os.path.isfile(diskette):
        print(f"skipped: no FreeDOS diskette at {diskette}")
        return SKIPPED
    os.makedirs(workdir, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=workdir) as work:
        image = prepare(package, diskette, work)
        screen, done = boot_and_dump(image, work)
        for row in range(4):
            print(screen[row * 160:(row + 1) * 160:2].decode("cp437").rstrip())
        failures = check(screen, done)
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
