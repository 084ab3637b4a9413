// The virtual machine's helper that marks the kernel's clock synchronised,
// as a time daemon does once it has the time: from then on the kernel
// writes the system time into the RTC by itself (at once, then every 11
// minutes), in the zone it was told the RTC keeps.
// Built static: the machine has no C library.
#include <stdio.h>
#include <sys/timex.h>

int main()
{
    struct timex sync = {};
    sync.modes = ADJ_STATUS | ADJ_MAXERROR | ADJ_ESTERROR;
    sync.status = 0;  // STA_UNSYNC clear
    if (adjtimex(&sync) < 0) {
        perror("ntp_synced: adjtimex");
        return 125;
    }
    return 0;
}
