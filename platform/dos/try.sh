#!/bin/sh
# try.sh [ARGUMENTS...]: builds CLKSYNC.COM, runs it once in DOSBox with the
# arguments and shows what it left on the DOS screen (in colour on a
# terminal), what it wrote on standard output and its exit status. The
# clocks are those of the emulated PC; the host's clock is only read.
set -eu
src=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$src/build}
cmake -S "$src" -B "$build" > /dev/null
cmake --build "$build" --target dos > /dev/null
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$build/CLKSYNC.COM" "$build/tests/dos/SCRDUMP.COM" "$dir"
printf '@ECHO OFF\r\nCLKSYNC %s > OUT.TXT\r\n' "$*" > "$dir/RUN.BAT"
for level in $(seq 0 255); do
    printf 'IF ERRORLEVEL %d IF NOT ERRORLEVEL %d ECHO %d>>EXIT.TXT\r\n' \
           "$level" $((level + 1)) "$level" >> "$dir/RUN.BAT"
done
printf 'SCRDUMP > SCREEN.BIN\r\n' >> "$dir/RUN.BAT"
printf '[sdl]\noutput=surface\n[mixer]\nnosound=true\n[autoexec]\nmount c "%s"\nc:\ncall RUN.BAT\nexit\n' \
       "$dir" > "$dir/dosbox.conf"
(cd "$dir" && HOME="$dir" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout 60 dosbox -conf dosbox.conf > dosbox.log 2>&1)

colour=0
[ -t 1 ] && colour=1
echo "--- screen"
# Cells are character and attribute bytes, 80 to a row; trailing blank
# rows are left out.
od -An -v -tu1 -N4000 "$dir/SCREEN.BIN" | awk -v colour=$colour '
    BEGIN { split("0 4 2 6 1 5 3 7", ansi, " ") }
    { for (i = 1; i <= NF; i++) cell[n++] = $i }
    END {
        last = -1
        for (r = 0; r < 25; r++)
            for (c = 0; c < 80; c++)
                if (cell[(r * 80 + c) * 2] != 32) last = r
        for (r = 0; r <= last; r++) {
            line = ""
            for (c = 0; c < 80; c++) {
                ch = cell[(r * 80 + c) * 2]; at = cell[(r * 80 + c) * 2 + 1]
                text = (ch >= 32 && ch < 127) ? sprintf("%c", ch) : "?"
                if (colour) {
                    fg = at % 16
                    code = (fg >= 8 ? 90 : 30) + ansi[fg % 8 + 1]
                    bg = 40 + ansi[int(at / 16) % 8 + 1]
                    text = sprintf("\033[%d;%dm%s", code, bg, text)
                }
                line = line text
            }
            if (colour) line = line "\033[0m"
            sub(/ +$/, "", line)
            print line
        }
    }'
echo "--- standard output"
tr -d '\r' < "$dir/OUT.TXT"
echo "--- exit status $(tr -d '\r\n' < "$dir/EXIT.TXT")"
