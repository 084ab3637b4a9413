# The cases run in the virtual machine, one a line:
#   testing NAME COMMAND STATUS STDOUT STDERR SCREEN
# COMMAND runs in the machine's shell (helpers in init.sh); the others are
# what must come out, as shell patterns (extglob) over a visible form of
# the bytes: an end of line shows as $ and an escape sequence ESC[..X as
# {..X}. The RTC starts at 2024-03-15 10:20:00 UTC and runs on, hence the
# patterns for the seconds; America/New_York is then on EDT, UTC-4.
# Each case starts with the system clock at the RTC and /dev/rtc0 for root
# alone. CLKSYNC_VERSION is the version of the build (on the host only).
# The rows at the end set the RTC to other instants.

testing help 'term clksync /?' 1 '' '' \
 '{H}{2J}{33m} Most IBM computers have two clocks. A hardware CMOS clock $ and a DOS software clock.  The purpose of this utility is $ to synchronize the DOS clock with the CMOS clock.         ${0m}'
testing help_long 'NO_COLOR=1 term clksync --help' 1 '' '' \
 ' Most IBM computers have two clocks. A hardware CMOS clock $ and a DOS software clock.  The purpose of this utility is $ to synchronize the DOS clock with the CMOS clock.         $'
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
testing no_right_to_read 'back 3600; su -p -s /bin/sh user -c "clksync /S"; s=$?; skew; exit $s' 2 \
 'skew=@(-3601|-3600|-3599)$' 'clksync: /dev/rtc0: Permission denied$' ''
testing no_right_to_set 'back 3600; chmod 644 /dev/rtc0; term su -p -s /bin/sh user -c clksync; s=$?; skew; exit $s' 3 \
 'skew=@(-3601|-3600|-3599)$' 'clksync: setting the clock needs root or CAP_SYS_TIME: Operation not permitted$' \
 '{H}{2J}{93m} CMOS Clock time:  03/15/24 10:20:[0-5][0-9]${91m} CMOS/DOS Clock differential was: @(59:59|1:00:0[01])${92m} DOS Clock set to: 03/15/24 09:@(19:59|20:[0-5][0-9])${0m}'
testing stdout_full 'clksync /S >/dev/full' 101 '' 'Runtime error 101 at 0000:+([0-9A-F]).$' ''
testing stdout_closed 'back 3600; clksync >&-; s=$?; skew; exit $s' 103 \
 'skew=@(-3601|-3600|-3599)$' 'Runtime error 103 at 0000:+([0-9A-F]).$' ''
testing stdout_reader_gone 'mkfifo /tmp/go; { read x </tmp/go; clksync /S; echo $? >/tmp/s; } | { exec 0<&-; echo go >/tmp/go; }; exit $(cat /tmp/s)' 101 \
 '' 'Runtime error 101 at 0000:+([0-9A-F]).$' ''
testing many_arguments 'set -- $(seq 1 10000); clksync "$@" /S' 0 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$' '' ''
testing long_argument 'clksync "/$(head -c 100000 /dev/zero | tr "\0" S)" x' 0 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$' '' ''
testing high_and_control_bytes "clksync \"\$(printf '/\\351\\001')\" \"\$(printf '\\377/\\033')\" -s" 0 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$' '' ''
testing version 'back 3600; mv /dev/rtc0 /dev/.rtc0; term clksync --version; s=$?; mv /dev/.rtc0 /dev/rtc0; skew; exit $s' 0 \
 "clksync ${CLKSYNC_VERSION-}\$skew=@(-3601|-3600|-3599)\$" '' ''
testing version_among_switches 'back 3600; clksync /S --version /?; s=$?; skew; exit $s' 0 \
 "clksync ${CLKSYNC_VERSION-}\$skew=@(-3601|-3600|-3599)\$" '' ''
testing version_exact_only 'clksync --VERSION --versions --version= -version /S' 0 'CMOS Clock: 03/15/24 10:20:[0-5][0-9]$' '' ''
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
figures() {
    local first=$(date -u -d "$1" +%s) seconds="0 1 2" s want=
    [ "${vm_arch-}" = arm64 ] && seconds="-1 $seconds"
    for s in $seconds; do want="$want|$(date -u -d "@$((first + s))" '+%F %T')"; done
    echo "clksync=@(${want#|}) hwclock=@(${want#|})"
}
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

# A CMOS date DOS refuses (before 1980): the time is set alone, keeping the
# system clock's date, and the run ends with 3.
testing refused_date_sets_time_alone 'date -u -s "1979-12-31 10:20:00" >/dev/null && hwclock -w -u && date -u -s "2024-03-15 08:00:00" >/dev/null && TZ=UTC clksync /S; s=$?; date -u "+%F %T"; exit $s' 3 \
 'CMOS Clock: 12/31/79 10:20:0[0-2]$2024-03-15 10:20:0[0-2]$' '' ''

# Runs started at swept instants just before midnight, the RTC two
# seconds before it: no run may end a day off or show a day's
# differential; some must have had midnight pass while they ran.
testing midnight 'midnight 600 10' 0 'runs=600 straddled=[1-9]*([0-9]) wrong=0$' '' ''
