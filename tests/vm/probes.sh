# The cases run in the virtual machine, one a line:
#   testing NAME COMMAND STATUS STDOUT STDERR SCREEN
# COMMAND runs in the machine's shell (helpers in init.sh); the others are
# what must come out, as shell patterns (extglob) over a visible form of
# the bytes: an end of line shows as $ and an escape sequence ESC[..X as
# {..X}. The RTC starts at 2024-03-15 10:20:00 UTC and runs on, hence the
# patterns for the seconds; America/New_York is then on EDT, UTC-4.
# Each case starts with the system clock at the RTC and /dev/rtc0 for root
# alone. CLKSYNC_VERSION is the version of the build, and $help the help's
# lines (tests/help.txt) in the visible form (on the host only).
# The rows at the end set the RTC to other instants.

testing help 'term clksync /?' 1 '' '' "{H}{2J}{33m}${help:-}{0m}"
# --help: the usage on standard output, nothing on the screen, no clock
# read or set; a doubled switch character before one letter stays a switch.
usage='Usage: clksync \[/S\]$   or: clksync /\? | /H$   or: clksync --help | --version$*$  /S, -s  *$  /\?, /H, -\?, -h  *$  --help  *$  --version  *$Exit status:$  0  *$  1  *$  2  *$  3  *$  64   an unknown option*$  101  *$  103  *$See clksync(1).$'
testing help_long 'back 3600; term clksync --help; s=$?; skew; exit $s' 0 "${usage}skew=@(-3601|-3600|-3599)\$" '' ''
testing help_long_no_terminal 'back 3600; mv /dev/rtc0 /dev/.rtc0; clksync --help; s=$?; mv /dev/.rtc0 /dev/rtc0; skew; exit $s' 0 \
 "${usage}skew=@(-3601|-3600|-3599)\$" '' ''
testing help_long_among_switches 'clksync /S --help /?' 0 "$usage" '' ''
testing help_long_stdout_full 'clksync --help >/dev/full' 101 '' 'Runtime error 101 at 0000:+([0-9A-F]).$' ''
testing help_doubled_switch 'NO_COLOR=1 term clksync --h' 1 '' '' "${help:-}"

# Any other argument that begins with -- is refused before a clock is
# read: status 64, nothing on the screen or standard output, the system
# clock where it was. Unknown single-dash and slash switches are ignored.
testing refused_dry_run 'back 3600; term clksync --dry-run; s=$?; skew; exit $s' 64 'skew=@(-3601|-3600|-3599)$' \
 "clksync: unknown option '--dry-run'\$Try 'clksync --help' for more information.\$" ''
testing refused_systohc 'back 3600; clksync --systohc; s=$?; skew; exit $s' 64 'skew=@(-3601|-3600|-3599)$' \
 "clksync: unknown option '--systohc'\$Try 'clksync --help' for more information.\$" ''
testing refused_after_switches 'back 3600; clksync /S -s --SYSTOHC; s=$?; skew; exit $s' 64 'skew=@(-3601|-3600|-3599)$' \
 "clksync: unknown option '--SYSTOHC'\$Try 'clksync --help' for more information.\$" ''
testing refused_beside_help 'back 3600; clksync --help --bogus; s=$?; skew; exit $s' 64 'skew=@(-3601|-3600|-3599)$' \
 "clksync: unknown option '--bogus'\$Try 'clksync --help' for more information.\$" ''
testing refused_bare_double_dash 'back 3600; clksync -- /S; s=$?; skew; exit $s' 64 'skew=@(-3601|-3600|-3599)$' \
 "clksync: unknown option '--'\$Try 'clksync --help' for more information.\$" ''
testing refused_junk 'back 3600; clksync "--$(printf '"'\\351\\001'"')x" /S; s=$?; skew; exit $s' 64 'skew=@(-3601|-3600|-3599)$' \
 "clksync: unknown option '--$(printf '\351\001')x'\$Try 'clksync --help' for more information.\$" ''
testing ignored_switches 'back 3600; clksync -n /X /S; s=$?; skew; exit $s' 0 \
 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$skew=@(-1|0|1)$' '' ''
testing ignored_switches_report 'term clksync /X -n' 0 '' '' \
 '{H}{2J}{93m} CMOS Clock time:  03/15/24 10:20:[0-5][0-9]${91m} CMOS/DOS Clock differential was: ?(-)00:0[01]${92m} DOS Clock set to: 03/15/24 10:20:[0-5][0-9]${0m}'
testing doubled_switch_s 'clksync --s' 0 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$' '' ''

# A terminal that cannot take control sequences, or one not named, gets
# the plain report, as NO_COLOR asks for it; an empty NO_COLOR keeps them.
plain_report=' CMOS Clock time:  03/15/24 10:20:[0-5][0-9]$ CMOS/DOS Clock differential was: ?(-)00:0[01]$ DOS Clock set to: 03/15/24 10:20:[0-5][0-9]$'
testing term_dumb 'TERM=dumb term clksync' 0 '' '' "$plain_report"
testing term_empty 'TERM= term clksync' 0 '' '' "$plain_report"
testing term_unset 'unset TERM; term clksync' 0 '' '' "$plain_report"
testing no_color_empty 'NO_COLOR= term clksync' 0 '' '' \
 '{H}{2J}{93m} CMOS Clock time:  03/15/24 10:20:[0-5][0-9]${91m} CMOS/DOS Clock differential was: ?(-)00:0[01]${92m} DOS Clock set to: 03/15/24 10:20:[0-5][0-9]${0m}'

testing s_line 'clksync /S' 0 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$' '' ''
testing s_line_terminal 'term clksync -s' 0 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$' '' \
 '{H}{2J}{93m}{91m}{92m}{0m}'
testing report 'term clksync' 0 '' '' \
 '{H}{2J}{93m} CMOS Clock time:  03/15/24 10:20:[0-5][0-9]${91m} CMOS/DOS Clock differential was: ?(-)00:0[01]${92m} DOS Clock set to: 03/15/24 10:20:[0-5][0-9]${0m}'
testing hour_behind 'back 3600 && term clksync && skew' 0 'skew=@(-1|0|1)$' '' \
 '{H}{2J}{93m} CMOS Clock time:  03/15/24 10:20:[0-5][0-9]${91m} CMOS/DOS Clock differential was: @(59:59|1:00:0[01])${92m} DOS Clock set to: 03/15/24 10:20:[0-5][0-9]${0m}'
testing no_terminal 'back 3600; TZ=America/New_York clksync; s=$?; skew; exit $s' 0 'skew=@(-1|0|1)$' \
 ' CMOS Clock time:  03/15/24 06:20:[0-5][0-9]$ CMOS/DOS Clock differential was: @(59:59|1:00:0[01])$ DOS Clock set to: 03/15/24 06:20:[0-5][0-9]$' ''
testing rtc_local_zone 'rtc_local; TZ=America/New_York clksync /S; s=$?; skew; exit $s' 0 \
 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$skew=@(14399|14400|14401)$' '' ''
testing rtc_utc_zone 'back 7200; TZ=America/New_York clksync /S; s=$?; skew; exit $s' 0 \
 'CMOS Clock: 03/15/24 06:20:[0-5][0-9]$skew=@(-1|0|1)$' '' ''
testing no_rtc 'back 3600; mv /dev/rtc0 /dev/.rtc0; clksync /S; s=$?; mv /dev/.rtc0 /dev/rtc0; skew; exit $s' 2 \
 'skew=@(-3601|-3600|-3599)$' 'clksync: /dev/rtc0: No such file or directory$' ''
testing rtc_named_rtc 'mv /dev/rtc0 /dev/rtc; clksync /S; s=$?; mv /dev/rtc /dev/rtc0; exit $s' 0 \
 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$' '' ''
testing rtc_busy 'back 3600; exec 3</dev/rtc0; clksync /S; s=$?; exec 3<&-; skew; exit $s' 2 \
 'skew=@(-3601|-3600|-3599)$' 'clksync: /dev/rtc0: Device or resource busy$' ''
# One open of the RTC a run, held to its end: another opener cannot take
# it between the run's readings, and a busy device ends the run before a
# line is written.
testing rtc_held_to_the_end 'held' 0 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$other=busy clksync=0$' '' ''
testing rtc_opened_by_another 'busy 50' 0 'runs=50 busy=+([0-9]) after_line=0 other=0$' '' ''
testing no_right_to_read 'back 3600; su -p -s /bin/sh user -c "clksync /S"; s=$?; skew; exit $s' 2 \
 'skew=@(-3601|-3600|-3599)$' 'clksync: /dev/rtc0: Permission denied$' ''
testing no_right_to_set 'back 3600; chmod 644 /dev/rtc0; term su -p -s /bin/sh user -c clksync; s=$?; skew; exit $s' 3 \
 'skew=@(-3601|-3600|-3599)$' 'clksync: setting the clock needs root or CAP_SYS_TIME: Operation not permitted$' \
 '{H}{2J}{93m} CMOS Clock time:  03/15/24 10:20:[0-5][0-9]${91m} CMOS/DOS Clock differential was: @(59:59|1:00:0[01])${92m} DOS Clock set to: 03/15/24 09:@(19:59|20:[0-5][0-9])${0m}'
# A line that cannot be written ends the run before the clock is set.
testing stdout_full 'back 3600; clksync /S >/dev/full; s=$?; skew; exit $s' 101 \
 'skew=@(-3601|-3600|-3599)$' 'Runtime error 101 at 0000:+([0-9A-F]).$' ''
testing stdout_closed 'back 3600; clksync >&-; s=$?; skew; exit $s' 103 \
 'skew=@(-3601|-3600|-3599)$' 'Runtime error 103 at 0000:+([0-9A-F]).$' ''
testing stdout_reader_gone 'mkfifo /tmp/go; { read x </tmp/go; clksync /S; echo $? >/tmp/s; } | { exec 0<&-; echo go >/tmp/go; }; exit $(cat /tmp/s)' 101 \
 '' 'Runtime error 101 at 0000:+([0-9A-F]).$' ''
testing many_arguments 'set -- $(seq 1 10000); clksync "$@" /S' 0 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$' '' ''
testing long_argument 'clksync "/$(head -c 100000 /dev/zero | tr "\0" S)" x' 0 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$' '' ''
testing high_and_control_bytes "clksync \"\$(printf '/\\351\\001')\" \"\$(printf '\\377/\\033')\" -s" 0 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$' '' ''
version="clksync ${CLKSYNC_VERSION-}\$Copyright (c) 2[0-9][0-9][0-9] *\$License MIT: <https://opensource.org/licenses/MIT>.\$This is free software: you are free to change and redistribute it.\$There is NO WARRANTY, to the extent permitted by law.\$"
testing version 'back 3600; mv /dev/rtc0 /dev/.rtc0; term clksync --version; s=$?; mv /dev/.rtc0 /dev/rtc0; skew; exit $s' 0 \
 "${version}skew=@(-3601|-3600|-3599)\$" '' ''
testing version_among_switches 'back 3600; clksync /S --version /?; s=$?; skew; exit $s' 0 \
 "${version}skew=@(-3601|-3600|-3599)\$" '' ''
testing version_before_help 'clksync --version --help' 0 "$version" '' ''
testing version_exact_only 'clksync -version --v /S' 0 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$' '' ''
testing version_other_case 'back 3600; clksync --VERSION; s=$?; skew; exit $s' 64 'skew=@(-3601|-3600|-3599)$' \
 "clksync: unknown option '--VERSION'\$Try 'clksync --help' for more information.\$" ''
testing version_stdout_full 'clksync --version >/dev/full' 101 '' 'Runtime error 101 at 0000:+([0-9A-F]).$' ''
testing version_stdout_closed 'clksync --version >&-' 103 '' 'Runtime error 103 at 0000:+([0-9A-F]).$' ''

# util-linux hwclock --hctosys and clksync from the same RTC, each from a
# system clock AHEAD seconds off it: ZONE LINE3 RTC-FIELDS AHEAD. What
# each left is shown as the UTC time the system clock showed when the RTC
# showed its fields; the two agree to the second. The repeated hour, the
# skipped hour, a half-hour change, a POSIX rule, UTC and LOCAL.
# figures FIELDS: what versus prints for the two, each from FIELDS to two
# seconds on. A figure is whole seconds of the system clock less whole
# seconds of the RTC, read one after the other. The PC's RTC starts its
# second anew when it is written, so the rows read it early in its second.
# arm64's PL031 keeps its second's phase, so the reading falls anywhere in
# its second: there either figure may be a second early (hwclock's was in
# about one run of six, clksync's, whose clock is set to the middle of the
# RTC's second, in runs under load).
# figure FIELDS: the pattern of one of them.
figure() {
    local first=$(date -u -d "$1" +%s) seconds="0 1 2" s want=
    [ "${vm_arch-}" = arm64 ] && seconds="-1 $seconds"
    for s in $seconds; do want="$want|$(date -u -d "@$((first + s))" '+%F %T')"; done
    echo "@(${want#|})"
}
figures() { echo "clksync=$(figure "$1") hwclock=$(figure "$1")"; }
testing hwclock_berlin_utc_repeated 'versus Europe/Berlin "UTC\n" "2024-10-27 00:59:40" 1800' 0 \
 "$(figures '2024-10-27 00:59:40') agree\$" '' ''
testing hwclock_berlin_local_repeated 'versus Europe/Berlin "LOCAL\n" "2024-10-27 02:30:00" -15600' 0 \
 "$(figures '2024-10-27 01:30:00') agree\$" '' ''
testing hwclock_berlin_local_skipped 'versus Europe/Berlin "LOCAL\n" "2024-03-31 02:30:00" 7200' 0 \
 "$(figures '2024-03-31 01:30:00') agree\$" '' ''
testing hwclock_new_york_utc_repeated 'versus America/New_York "UTC\n" "2024-11-03 05:30:00" 3600' 0 \
 "$(figures '2024-11-03 05:30:00') agree\$" '' ''
testing hwclock_new_york_local_repeated 'versus America/New_York "LOCAL\n" "2024-11-03 01:30:00" 3600' 0 \
 "$(figures '2024-11-03 05:30:00') agree\$" '' ''
testing hwclock_posix_rule_local_repeated 'versus EST5EDT,M3.2.0,M11.1.0 "LOCAL\n" "2024-11-03 01:30:00" -3600' 0 \
 "$(figures '2024-11-03 05:30:00') agree\$" '' ''
testing hwclock_nuuk_utc_before_gap 'versus America/Nuuk "UTC\n" "2024-03-30 12:00:00" -124200' 0 \
 "$(figures '2024-03-30 12:00:00') agree\$" '' ''
testing hwclock_nuuk_local_skipped 'versus America/Nuuk "LOCAL\n" "2024-03-30 23:30:00" -86400' 0 \
 "$(figures '2024-03-31 01:30:00') agree\$" '' ''
testing hwclock_lord_howe_utc_repeated 'versus Australia/Lord_Howe "UTC\n" "2024-04-06 15:10:00" -6000' 0 \
 "$(figures '2024-04-06 15:10:00') agree\$" '' ''
testing hwclock_lord_howe_local_repeated 'versus Australia/Lord_Howe "LOCAL\n" "2024-04-07 01:45:00" 1800' 0 \
 "$(figures '2024-04-06 15:15:00') agree\$" '' ''
testing hwclock_lord_howe_local_skipped 'versus Australia/Lord_Howe "LOCAL\n" "2024-10-06 02:15:00" 0' 0 \
  "$(figures '2024-10-05 15:45:00') agree\$" '' ''
# Skips that do not switch daylight-saving time on (Dublin's winter time
# is its daylight-saving time; Moscow stayed on standard time): clksync
# keeps the offset before the skip, hwclock takes the one after, an hour
# earlier.
testing hwclock_dublin_local_skipped 'versus Europe/Dublin "LOCAL\n" "2024-03-31 01:30:00" 600' 0 \
 "clksync=$(figure '2024-03-31 01:30:00') hwclock=$(figure '2024-03-31 00:30:00') apart by @(3599|3600|3601) s\$" '' ''
testing hwclock_moscow_2011_local_skipped 'versus Europe/Moscow "LOCAL\n" "2011-03-27 02:30:00" 600' 0 \
 "clksync=$(figure '2011-03-26 23:30:00') hwclock=$(figure '2011-03-26 22:30:00') apart by @(3599|3600|3601) s\$" '' ''
# A LOCAL with no end of line is no LOCAL for hwclock, which says so.
testing hwclock_adjtime_local_unended 'versus Europe/Berlin "LOCAL" "2024-07-01 12:00:00" 600' 0 \
 "$(figures '2024-07-01 12:00:00') agree\$" '*hwclock: Warning: unrecognized third line in adjtime file$*' ''

# The system clock an hour behind the RTC across the repeated and the
# skipped hour: the differential is the hour between the instants, not
# the difference of the wall clocks (0 and 2 hours).
testing differential_repeated_hour 'date -u -s "2024-10-27 01:00:30" >/dev/null && hwclock -w -u && back 3600 && TZ=Europe/Berlin clksync; s=$?; skew; exit $s' 0 \
 'skew=@(-1|0|1)$' \
 ' CMOS Clock time:  10/27/24 02:00:3[0-2]$ CMOS/DOS Clock differential was: @(59:59|1:00:0[01])$ DOS Clock set to: 10/27/24 02:00:3[0-2]$' ''
testing differential_skipped_hour 'date -u -s "2024-03-31 01:00:30" >/dev/null && hwclock -w -u && back 3600 && TZ=Europe/Berlin clksync; s=$?; skew; exit $s' 0 \
 'skew=@(-1|0|1)$' \
 ' CMOS Clock time:  03/31/24 03:00:3[0-2]$ CMOS/DOS Clock differential was: @(59:59|1:00:0[01])$ DOS Clock set to: 03/31/24 03:00:3[0-2]$' ''

# A CMOS date DOS refuses (before 1980): nothing is set, not the time
# either, and the run ends with 3 after the line. (The kernel's RTC takes
# no date after 2099.)
testing refused_date_sets_nothing 'date -u -s "1979-12-31 10:20:00" >/dev/null && hwclock -w -u && date -u -s "2024-03-15 08:00:00" >/dev/null && TZ=UTC clksync /S; s=$?; date -u "+%F %T"; exit $s' 3 \
 'CMOS Clock: 12/31/79 10:20:0[0-2]$2024-03-15 08:00:0[0-2]$' '' ''
# An RTC that cannot be read leaves the terminal as it was: nothing is
# cleared before the message.
testing no_rtc_screen_kept 'back 3600; mv /dev/rtc0 /dev/.rtc0; term clksync; s=$?; mv /dev/.rtc0 /dev/rtc0; skew; exit $s' 2 \
 'skew=@(-3601|-3600|-3599)$' 'clksync: /dev/rtc0: No such file or directory$' ''

# Nor when the device is busy or may not be read, with /S or without.
testing screen_kept_rtc_busy 'exec 3</dev/rtc0; term clksync /S; s=$?; exec 3<&-; exit $s' 2 '' \
 'clksync: /dev/rtc0: Device or resource busy$' ''
testing screen_kept_no_right_to_read 'term su -p -s /bin/sh user -c clksync' 2 '' \
 'clksync: /dev/rtc0: Permission denied$' ''

# Runs started at swept instants just before midnight, the RTC two
# seconds before it: no run may end a day off or show a day's
# differential; some must have had midnight pass while they ran.
testing midnight 'midnight 600 10' 0 'runs=600 straddled=[1-9]*([0-9]) wrong=0$' '' ''
