/* The firmware programs' integer types, of the target's widths: int is 16
   bits and long 32 (host_oracle.py gives the host's exact-width types). */
#ifndef FIRMWARE_H
#define FIRMWARE_H
typedef unsigned char u8;
typedef signed char s8;
typedef unsigned int u16;
typedef int s16;
typedef unsigned long u32;
typedef long s32;
#endif
