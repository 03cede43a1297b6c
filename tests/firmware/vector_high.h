/* The high-priority vector: a jump to the program's routine high_isr. */
void high_isr(void);

#pragma code high_vector=0x08
void high_vector(void)
{
  _asm GOTO high_isr _endasm
}
#pragma code
