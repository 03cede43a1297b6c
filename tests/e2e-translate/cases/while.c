/* Tests before each decrement, so an n of 0 stays 0 and does not wrap to 255. */
unsigned char n;
void f(void)
{
    while (n)
        n--;
}
