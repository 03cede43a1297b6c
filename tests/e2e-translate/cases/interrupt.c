/*
 * Names isr as an interrupt routine ahead of its definition, which steps a byte counter.
 */
#pragma interrupt isr
unsigned char count;
void isr(void)
{
    count++;
}
