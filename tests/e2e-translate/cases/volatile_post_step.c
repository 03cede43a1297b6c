volatile unsigned char v;
unsigned char r, plain;
void f(void)
{
    v++;
    r = v--;
    for (; r; v++)
        r = plain++;
}
