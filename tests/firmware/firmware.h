/* The firmware programs' integer types, of the target's widths: int is 16
   bits and long 32 (host_oracle.py gives the host's exact-width types), and
   the function whose call ends a run. */
#ifndef FIRMWARE_H
#define FIRMWARE_H
typedef unsigned char u8;
typedef signed char s8;
typedef unsigned int u16;
typedef int s16;
typedef unsigned long u32;
typedef long s32;

/* The end of the work: main's loop calls it once everything is done and goes
   on, as a firmware never leaves its loop; the bench's run ends at its entry
   (each program's "ends-at: work_done"). */
void work_done(void)
{
}
#endif
