/* The third unit of units_interrupt.c: called by the high-priority routine. */
unsigned char high_entries;

void count_entry(void)
{
    static unsigned char entries;
    entries++;
    high_entries = entries;
}
