// The zone the hardware clock keeps.
#ifndef CLKSYNC_RTC_ZONE_H
#define CLKSYNC_RTC_ZONE_H

// From /etc/adjtime; no such file means UTC. A file that is there but
// cannot be read ends the run (status 2): guessing the zone could set
// the clock hours wrong.
bool RtcKeepsLocalTime(void);

#endif
