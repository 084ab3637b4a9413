#!/usr/bin/env bash
# Builds the release packages twice from the same tree, the second time
# from a copy of it in another folder, in two new build folders of
# different names and at different times, under the umasks 022 and 077,
# and requires both packages the same byte for byte from each,
# with the same build-id in the program, and lintian's pedantic check
# clean for the Debian package of each. Then builds them a third time from
# the source archive the release ships (SOURCE/CLKSYNC/SOURCES.ZIP, no git
# there), which must give the release again, byte for byte.
# Only the two packages and what they are made from are built.
# A cross build (TOOLCHAIN, its toolchain file) has the Debian package alone.
# usage: reproducible.sh SOURCE_ROOT WORK_FOLDER DEB_NAME [TOOLCHAIN]
set -uo pipefail
root=$1 work=$2 deb=$3 toolchain=${4:-}
targets='dos_package debian_package' packages="CLKSYNC.ZIP $deb"
[ -n "$toolchain" ] && targets=debian_package packages=$deb
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

rm -rf "$work"
mkdir -p "$work"
# The copy: the files git tracks as they are now, and git's own folder (or,
# in a worktree, its .git file), so that the source archive lists the same
# files. A tree that is no git checkout is built from where it is, twice.
copy=$root
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  copy=$work/tree-copy
  mkdir -p "$copy"
  (cd "$root" && { git ls-files -z; printf '.git\0'; } | tar --null -T - -c) | tar -x -C "$copy" ||
    fail "cannot copy the tree to $copy"
fi
# umask, build folder, tree: the second names longer, so that no path can
# line up. A toolchain file in the tree is the copy's in the copy.
builds="022 a $root
077 second-build-folder $copy"
while read -r mask name tree; do
  log=$work/$name.log
  if ! (umask "$mask" &&
        cmake -S "$tree" -B "$work/$name" ${toolchain:+--toolchain "${toolchain/#"$root"/"$tree"}"} >"$log" 2>&1 &&
        cmake --build "$work/$name" -j4 --target $targets >>"$log" 2>&1); then
    tail -n 30 "$log"
    fail "the build under umask $mask in $work/$name failed"
  fi
done <<<"$builds"
[ "$failures" = 0 ] || exit 1

first=$work/a second=$work/second-build-folder
for package in $packages; do
  sha256sum "$first/$package" "$second/$package"
  cmp "$first/$package" "$second/$package" || fail "$package differs between the two builds"
done
if ! cmp -s "$first/$deb" "$second/$deb"; then
  # What differs, to find the step that let the folder, the time or the
  # umask in.
  diff <(dpkg-deb -c "$first/$deb") <(dpkg-deb -c "$second/$deb")
  cmp "$first/clksync" "$second/clksync" || fail "the program differs between the two builds"
fi
# The program's build-id, a hash of it with its debug information, which
# debuggers match its symbols by: there and the same in both.
ids=$(for folder in "$first" "$second"; do
        dpkg-deb --fsys-tarfile "$folder/$deb" | tar -xO ./usr/bin/clksync >"$work/program"
        readelf -n "$work/program" | sed -n 's/^ *Build ID: //p'
      done)
echo "build-ids: $(echo $ids)"
[ "$(wc -w <<<"$ids")" = 2 ] && [ "$(uniq <<<"$ids" | wc -l)" = 1 ] ||
  fail "usr/bin/clksync: build-ids \"$(echo $ids)\", want one the same in both"
for folder in "$first" "$second"; do
  lintian --fail-on error,warning --display-info --pedantic "$folder/$deb" ||
    fail "lintian: $folder/$deb"
done

# The release from its own source archive: the DOS package's SOURCES.ZIP
# (a cross build has none: the archive the DOS package would ship, made
# from the tree by the same script), unpacked with Info-ZIP's unzip, which
# keeps the files' modes, and built as it is, outside any git checkout.
sources=$work/SOURCES.ZIP
if [ -z "$toolchain" ]; then
  unzip -p "$first/CLKSYNC.ZIP" SOURCE/CLKSYNC/SOURCES.ZIP >"$sources"
else
  python3 "$root/package/dos/zip.py" "$sources" 2000-01-01 --tree "$root" release
fi
unpacked=$work/from-sources third=$work/from-sources-build
mkdir -p "$unpacked"
unzip -q "$sources" -d "$unpacked" || fail "cannot unpack $sources"
tree=$(echo "$unpacked"/*/) tree=${tree%/}
log=$work/from-sources.log
if (umask 022 &&
    cmake -S "$tree" -B "$third" ${toolchain:+--toolchain "${toolchain/#"$root"/"$tree"}"} >"$log" 2>&1 &&
    cmake --build "$third" -j4 --target $targets >>"$log" 2>&1); then
  for package in $packages; do
    cmp "$first/$package" "$third/$package" || fail "$package built from SOURCES.ZIP is not the release's"
  done
  # What differs, when the archive does: the files it holds.
  if [ -z "$toolchain" ]; then
    unzip -p "$third/CLKSYNC.ZIP" SOURCE/CLKSYNC/SOURCES.ZIP >"$work/again.zip"
    cmp -s "$work/again.zip" "$sources" ||
      diff <(unzip -Z1 "$sources") <(unzip -Z1 "$work/again.zip") | head -n 10
  fi
else
  tail -n 30 "$log"
  fail "the build from SOURCES.ZIP in $third failed"
fi

[ "$failures" = 0 ] && echo "ok   $packages: the same from both builds and from SOURCES.ZIP"
[ "$failures" = 0 ]
