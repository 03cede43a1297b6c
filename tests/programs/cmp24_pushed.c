/* Comparisons whose one operand is pushed on the software stack: the
   address of a program-memory object as a 24-bit signed value, signed < and
   > with the address on either side, and a frame byte widened to 16 bits,
   without or with sign, against a 16-bit address (no rule takes that pair
   with the address as a constant). The pushed value must be popped on every
   path (the bench checks the stack pointer after main). The address is not
   known while writing the test, so the operands are made from it: equal,
   one above and one below; the widened-byte outcomes are checked against
   the same relation computed from a copy of the address in a global. */

rom char rc[4] = {1, 2, 3, 4};
unsigned int ga;
unsigned char r_signed[3], r_near[2], r_widened[2];

unsigned char signed_address(short long s)
{
    unsigned char x = 0;
    if (s < (short long)&rc[1]) x |= 1;
    if ((short long)&rc[1] < s) x |= 2;
    if (s > (short long)&rc[1]) x |= 4;
    if ((short long)&rc[1] > s) x |= 8;
    return x;
}

unsigned char near_address(near rom char *q)
{
    unsigned char x = 0;
    if (q == &rc[1]) x |= 1;
    if (&rc[1] == q) x |= 2;
    if (q != &rc[1]) x |= 4;
    return x;
}

unsigned char widened_address(unsigned char c)
{
    unsigned char x = 0;
    if ((unsigned int)c == (unsigned int)&rc[1]) x |= 1;
    if ((int)(signed char)c == (int)&rc[1]) x |= 2;
    return x;
}

void main(void)
{
    short long a = (short long)&rc[1];
    unsigned char c, expect_u, expect_s;
    r_signed[0] = signed_address(a);          /* expect: r_signed[0] == 0 */
    r_signed[1] = signed_address(a + 1);      /* expect: r_signed[1] == 6 */
    r_signed[2] = signed_address(a - 1);      /* expect: r_signed[2] == 9 */
    r_near[0] = near_address(&rc[1]);         /* expect: r_near[0] == 3 */
    r_near[1] = near_address(&rc[2]);         /* expect: r_near[1] == 4 */

    ga = (unsigned int)&rc[1];
    c = (unsigned char)ga;
    expect_u = (ga == c) ? 1 : 0;
    expect_s = ((int)ga == (signed char)c) ? 2 : 0;
    r_widened[0] = widened_address(c) == (expect_u | expect_s);      /* expect: r_widened[0] == 1 */
    r_widened[1] = widened_address(c + 1) == 0 || ga > 0x00FE;       /* expect: r_widened[1] == 1 */
}
