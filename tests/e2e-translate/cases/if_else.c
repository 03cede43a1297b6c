/* Branches with and without an else; b is 1 or 2 after the first, so the second clears a. */
unsigned char a, b;
void f(void)
{
    if (a)
        b = 1;
    else
        b = 2;
    if (b)
        a = 0;
}
