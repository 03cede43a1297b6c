/* Stores the results of && and ||, each 0 or 1, in a byte. */
unsigned char a, b, c;
void f(void)
{
    c = a && b;
    c = a || b;
}
