/* 24-bit pointers into program memory against the addresses of program-
   memory objects: == and the unsigned < and > with the address on either
   side, a parameter and a global pointer. The address is pushed on the
   software stack as a value, so these take the rules of a frame value
   against a pushed value, which must pop it on every path. */
rom char rc[4] = {1, 2, 3, 4};
far rom char *gp;
unsigned char r[3];
unsigned char f(far rom char *p)
{
    unsigned char x = 0;
    if (p == &rc[1]) x |= 1;
    if (&rc[2] == p) x |= 2;
    if (gp == &rc[1]) x |= 4;
    if (p < &rc[2]) x |= 8;
    if (&rc[1] < p) x |= 16;
    if (p > &rc[0]) x |= 32;
    if (&rc[3] > p) x |= 64;
    return x;
}
void main(void)
{
    gp = &rc[1];
    r[0] = f(&rc[1]); /* expect: r[0] == 109 */
    r[1] = f(&rc[2]); /* expect: r[1] == 118 */
    r[2] = f(&rc[0]); /* expect: r[2] == 76 */
}
