#!/bin/bash
# check_386_selftest.sh CHECKER: the checker must pass 386 code and fail
# each instruction that a 386 without a coprocessor cannot run.
set -u
checker=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0
testing() {  # name, expected (pass/fail), bytes as printf escapes[, map]
    printf "$3" > "$dir/code.com"
    map=()
    if [ $# -ge 4 ]; then
        printf "$4" > "$dir/code.map"
        map=("$dir/code.map")
    fi
    if "$checker" "$dir/code.com" "${map[@]}" > /dev/null; then got=pass; else got=fail; fi
    if [ "$got" != "$2" ]; then echo "FAIL $1: $got, expected $2"; status=1; fi
}
testing "386 code"          pass '\x66\x55\x66\x0f\xaf\xc1\x0f\xb6\xc0\xcd\x21\xc3'
testing "32-bit operand"    pass '\x66\x89\xe5\x67\x66\x8b\x45\x08\x66\xc3'
testing "cmov"              fail '\x90\x0f\x44\xc1\xc3'
testing "fld"               fail '\xd9\xc0'
testing "fild with prefix"  fail '\x67\xdb\x04\x24'
testing "fwait"             fail '\x9b'
testing "bswap"             fail '\x66\x0f\xc8'
testing "xadd"              fail '\x0f\xc1\xc8'
testing "cpuid"             fail '\x0f\xa2'
testing "long nop"          fail '\x0f\x1f\x00'
testing "sse register"      fail '\x66\x0f\xef\xc0'
# With a linker map only the code is read: data past it may look like
# anything. The map lists discarded input sections first, indented.
discarded=' .text          0x00000000        0x0 start.o\n'
testing "data after code"   pass '\x90\xc3\x0f\x44\xc1' '.text           0x00000100        0x2\n'
testing "code by the map"   fail '\x90\xc3\x0f\x44\xc1' "$discarded"'.text           0x00000100        0x5\n'
testing "map without code"  fail '\x90\xc3' "$discarded"
# Two images with their maps, as for the packed .COM: each is checked.
pair() {  # name, expected, first bytes, second bytes
    printf "$3" > "$dir/one.com"
    printf "$4" > "$dir/two.com"
    printf '.text           0x00000100        0x2\n' > "$dir/one.map"
    printf '.text           0x00000100        0x2\n' > "$dir/two.map"
    if "$checker" "$dir/one.com" "$dir/one.map" "$dir/two.com" "$dir/two.map" \
            > /dev/null; then got=pass; else got=fail; fi
    if [ "$got" != "$2" ]; then echo "FAIL $1: $got, expected $2"; status=1; fi
}
pair "both images 386"      pass '\x90\xc3' '\x61\xc3'
pair "first image not"      fail '\x0f\xa2' '\x61\xc3'
pair "second image not"     fail '\x90\xc3' '\x0f\xa2'
exit $status
