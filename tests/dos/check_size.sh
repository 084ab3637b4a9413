#!/bin/sh
# check_size.sh FILE: fails when FILE, the shipped CLKSYNC.COM, is larger
# than the program's size goal of 6 KiB. The goal lives here alone; the
# size benchmark asks this script for its verdict.
goal=6144
size=$(stat -c %s "$1")
echo "$1: $size bytes (goal <= $goal)"
[ "$size" -le "$goal" ]
