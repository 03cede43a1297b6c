/* Increments a byte without end; n wraps from 255 to 0. */
unsigned char n;
void f(void)
{
    for (;;)
        n++;
}
