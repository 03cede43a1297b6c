/* The low-priority vector: a jump to the program's routine low_isr. */
void low_isr(void);

#pragma code low_vector=0x18
void low_vector(void)
{
  _asm GOTO low_isr _endasm
}
#pragma code
