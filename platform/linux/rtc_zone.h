// The zone the hardware clock keeps.
#ifndef CLKSYNC_RTC_ZONE_H
#define CLKSYNC_RTC_ZONE_H

// From /etc/adjtime, read once a run; no such file means UTC. A file
// that is there but cannot be opened or read ends the run (status 2,
// nothing set): guessing the zone could set the clock hours wrong.
bool RtcKeepsLocalTime(void);

#endif
