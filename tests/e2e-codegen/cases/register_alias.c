/* The object must name these high bytes as FSR0L+1 and PRODL+1. */
void main(void)
{
  _asm
  movf FSR0H, 0, 0
  movf PRODH, 0, 0
  _endasm
}
