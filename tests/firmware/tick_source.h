/* A timer of a fixed number of ticks, TICKS (defined before): the
   low-priority routine makes the next tick while main lets it (tick_lock
   clear), and main makes it itself, the routine locked out, when it has
   handled every tick made, as firmware polls with the interrupt masked.
   The lock starts set: main clears it once its set-up is done, since the
   bench may interrupt from main's first instruction. */
volatile u16 ticks_made, hw_ticks_left = TICKS;
volatile u8 tick_lock = 1;

#define MAKE_TICK()                     \
    do {                                \
        if (hw_ticks_left) {            \
            hw_ticks_left--;            \
            ticks_made++;               \
        }                               \
    } while (0)

/* The next tick, unless one that main has not handled (done counts those
   it has) is waiting. */
static void poll_tick(u16 done)
{
    if (done == ticks_made) {
        tick_lock = 1;
        MAKE_TICK();
        tick_lock = 0;
    }
}

#include "vector_low.h"

#pragma interruptlow low_isr
void low_isr(void)
{
    if (!tick_lock) MAKE_TICK();
}
