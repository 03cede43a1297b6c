void isr(void)
{
#pragma interrupt isr
}
