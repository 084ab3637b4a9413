#!/bin/sh
# check_386.sh COM [MAP [COM MAP]...]: fails when the code of a .COM holds an
# x87 instruction or one that a 386 lacks. With the linker map only the code
# is disassembled; the data that follows it would decode as noise. More
# pairs check more images, such as the unpacked program and the unpacker
# that heads the packed .COM: each runs on the same machine.
set -eu
check() {  # COM [MAP]
    com=$1
    length=$(stat -c %s "$com")
    if [ $# -ge 2 ]; then
        # The output section's line starts in the first column; the lines
        # of input sections, discarded ones included, are indented.
        length=$(awk '/^\.text[ \t]/ && NF >= 3 { print $3; exit }' "$2")
    fi
    if [ $((length)) -le 0 ]; then
        echo "no code to check in $com"
        return 1
    fi
    objdump -D -b binary -m i8086 --adjust-vma=0x100 \
            --stop-address=$((0x100 + length)) "$com" |
    awk -F'\t' -v com="$com" '
        NF >= 3 {
            split($3, word, " ")
            op = word[1]
            if (op ~ /^(rep|repz|repnz|lock|addr32|data32|data16|addr16|cs|ds|es|ss|fs|gs)$/)
                op = word[2]
            bad = op ~ /^f/                                          # x87
            bad = bad || op ~ /^(cmov|bswap|cmpxchg|xadd|invd|wbinvd|invlpg)/
            bad = bad || op ~ /^(cpuid|rdtsc|rdmsr|wrmsr|rdpmc|rsm|sys|ud[012]|nop[lwq])/
            bad = bad || op ~ /^(emms|movnt|pause|prefetch|clflush|[lms]fence|endbr)/
            bad = bad || $3 ~ /%[xy]?mm[0-9]/ || $3 ~ /\(bad\)/
            if (bad) { print com ": not for a 386:" $0; found = 1 }
            count++
        }
        END {
            if (count == 0) { print com ": nothing disassembled"; exit 1 }
            exit found
        }'
}
if [ $# -le 2 ]; then
    check "$@"
    exit
fi
status=0
while [ $# -ge 2 ]; do
    check "$1" "$2" || status=1
    shift 2
done
if [ $# -ne 0 ]; then
    echo "a .COM without its map: $1"
    status=1
fi
exit $status
