#pragma interrupt isr
void isr(void)
{
}

void main(void)
{
}
