#!/usr/bin/env bash
# Checks what the Debian package holds, as dpkg-deb shows it: exactly the
# program, the units and the udev rule for boot, the compressed man page,
# the copyright file, the changelog and lintian's overrides, with their
# modes and owners; the units and the rule as the source has them; the control fields, with every library the
# program needs in Depends; the man page and the changelog of this version;
# the copyright file in Debian's machine-readable form.
# usage: deb_contents.sh PACKAGE.deb VERSION DATE [ARCH]
# A package of another architecture than this machine's is checked against
# the dpkg database in DPKG_ADMINDIR, which holds its libraries' packages.
set -uo pipefail
deb=$1 version=$2 date=$3 arch=${4:-$(dpkg --print-architecture)}
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

work=$(mktemp -d "${TMPDIR:-/tmp}/clksync-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

dpkg-deb -c "$deb"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }')
want='-rwxr-xr-x root/root ./usr/bin/clksync
-rw-r--r-- root/root ./usr/lib/systemd/system/clksync.service
-rw-r--r-- root/root ./usr/lib/systemd/system/clksync@.service
-rw-r--r-- root/root ./usr/lib/udev/rules.d/60-clksync.rules
-rw-r--r-- root/root ./usr/share/doc/clksync/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/clksync/copyright
-rw-r--r-- root/root ./usr/share/lintian/overrides/clksync
-rw-r--r-- root/root ./usr/share/man/man1/clksync.1.gz'
[ "$files" = "$want" ] || fail "files:
$files
want:
$want"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = clksync ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), want $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture), want $arch"
for name in Maintainer Description Section Priority; do
  [ -n "$(field $name)" ] || fail "no $name"
done

dpkg-deb -x "$deb" "$work/root"
# Each library the program links names the package that has it in Depends.
depends=$(field Depends)
for lib in $(readelf -d "$work/root/usr/bin/clksync" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  owner=$(dpkg -S "*/$lib" 2>/dev/null | head -n 1 | cut -d: -f1)
  [ -n "$owner" ] || { fail "no package on this machine has $lib"; continue; }
  [[ ",$depends" =~ [,\ ]$owner\ \( ]] || fail "Depends: $depends, without $owner for $lib"
done
if readelf -S "$work/root/usr/bin/clksync" | grep -q '\.debug_\|\.symtab'; then
  fail "usr/bin/clksync is not stripped"
fi

# The boot files, as platform/linux/boot has them.
boot=$(dirname "$0")/../../platform/linux/boot
for file in usr/lib/systemd/system/clksync.service usr/lib/systemd/system/clksync@.service \
            usr/lib/udev/rules.d/60-clksync.rules; do
  cmp -s "$work/root/$file" "$boot/$(basename "$file")" || fail "$file is not $boot/$(basename "$file")"
done

man=$work/root/usr/share/man/man1/clksync.1.gz
gzip -t "$man" || fail "the man page is no gzip file"
zcat "$man" | grep -Fxq ".TH CLKSYNC 1 \"$date\" \"clksync $version\" \"User Commands\"" ||
  fail "the man page's title line has not version $version of $date"

changelog=$work/root/usr/share/doc/clksync/changelog.gz
zcat "$changelog" >"$work/changelog"
got=$(dpkg-parsechangelog -l "$work/changelog" -S Version) ||
  fail "dpkg-parsechangelog cannot read the changelog"
[ "$got" = "$version" ] || fail "the changelog's newest version is $got, want $version"

copyright=$work/root/usr/share/doc/clksync/copyright
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "copyright: not in the machine-readable form"
for line in 'Upstream-Name: clksync' 'Files: *' 'License: Expat'; do
  grep -Fxq "$line" "$copyright" || fail "copyright: no \"$line\""
done
grep -Eq '^Copyright: [0-9]{4}(-[0-9]{4})? The clksync authors$' "$copyright" || fail "copyright: no Copyright line"
# The licence's paragraphs, each line indented, blank lines as " .".
awk '/^License: /{ terms = 1; next } terms && !/^ (\.|.*[^ ])$/ { bad = 1 } END { exit bad }' "$copyright" ||
  fail "copyright: the licence text is not indented as the format wants"

[ "$failures" = 0 ] && echo "ok   $(basename "$deb")"
[ "$failures" = 0 ]
