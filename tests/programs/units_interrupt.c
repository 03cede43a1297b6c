/* The interrupt vectors and routines in another unit than main; the
   low-priority routine calls a function of this unit, the high-priority one
   a function of a third unit that keeps its own static count. */
/* interrupt: high low */
/* units: units/interrupt_isr.c units/interrupt_count.c */

unsigned char ticks;
int slow;
long main_work;

int scale_for_isr(int v) { return v * 3; }

void main(void)
{
    main_work = 123456;
    slow = 10;
}
/* expect: ticks == 1 */
/* expect: slow == 31 */
/* expect: main_work == 123456 */
/* expect: high_entries == 1 */
