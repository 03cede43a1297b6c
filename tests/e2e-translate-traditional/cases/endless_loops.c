/* The while loop never ends, so c only counts up, wrapping to 0. */
unsigned char c;
void f(void)
{
    while (1)
        c++;
    for (;;)
        if (!2)
            c--;
}
