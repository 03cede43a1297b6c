/* Selects between two constants on a byte: nonzero a gives 1, zero gives 2. */
unsigned char a, b;
void f(void)
{
    b = a ? 1 : 2;
}
