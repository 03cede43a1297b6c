/* Tests after the increment, so an n that starts at 10 still becomes 11. */
unsigned char n;
void f(void)
{
    do
        n++;
    while (n < 10);
}
