# The try-out: one line a run, as in probes.sh; run.sh --try shows what
# each run put on the terminal. The RTC holds 2024-03-15 10:20 UTC.
testing s_line 'clksync /S' 0 '' '' ''
testing help 'term clksync /?' 1 '' '' ''
testing as_user 'back 3600; chmod 644 /dev/rtc0; term su -p -s /bin/sh user -c clksync' 3 '' '' ''
testing as_root 'back 3600; TZ=America/New_York term clksync' 0 '' '' ''
testing usage 'clksync --help' 0 '' '' ''
testing refused 'clksync --dry-run' 64 '' '' ''
