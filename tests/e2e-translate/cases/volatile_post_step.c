/* Steps volatile bytes with the old value used and unused, beside a plain byte. */
volatile unsigned char v, w;
unsigned char r, plain;
void f(void)
{
    v++;
    r = v--;
    r = v++ + w++;
    for (; r; v++)
        r = plain++;
}
