/* The second unit of units_interrupt.c: vectors and routines. */
extern unsigned char ticks;
extern int slow;
int scale_for_isr(int v);
void count_entry(void);

void high_isr(void);
void low_isr(void);

#pragma code high_vector=0x08
/* Only 16 bytes separate this vector from the low one at 0x18, so it just jumps to the routine. */
void high_vector(void)
{
  _asm GOTO high_isr _endasm
}
#pragma code low_vector=0x18
void low_vector(void)
{
  _asm GOTO low_isr _endasm
}
#pragma code

#pragma interrupt high_isr
void high_isr(void)
{
    ticks = ticks + 1;
    count_entry();
}

#pragma interruptlow low_isr
/* A high-priority interrupt can enter while this runs. */
void low_isr(void) { slow = scale_for_isr(slow) + 1; }
