#!/bin/sh
# check_size.sh FILE LIMIT: fails when FILE is larger than LIMIT bytes.
size=$(stat -c %s "$1")
echo "$1: $size bytes (limit $2)"
[ "$size" -le "$2" ]
