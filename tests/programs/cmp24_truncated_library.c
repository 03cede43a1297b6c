/* The low three bytes of a 32-bit product, quotient or remainder, left in
   the math library's registers, as the right operand of 24-bit <, > and
   == against far variables and constants, and added to and subtracted
   from far variables. One bit per test: 1 c < product, 2 c > product,
   4 cs < signed product, 8 cs > signed product, 16 c == quotient,
   32 quotient == constant, 64 constant == remainder. */

unsigned long la, lb;
long sa, sb;
unsigned short long c, d_add, d_sub;
short long cs;
unsigned char m[3];

unsigned char tests(void)
{
    unsigned char x = 0;
    if (c < (unsigned short long)(la * lb)) x |= 1;
    if (c > (unsigned short long)(la * lb)) x |= 2;
    if (cs < (short long)(sa * sb)) x |= 4;
    if (cs > (short long)(sa * sb)) x |= 8;
    if (c == (unsigned short long)(la / lb)) x |= 16;
    if ((unsigned short long)(la / lb) == 0x000102) x |= 32;
    if (0x0000FF == (unsigned short long)(la % lb)) x |= 64;
    return x;
}

void main(void)
{
    /* product 0x01020300 (low bytes 0x020300), quotient 0x000102, remainder 3 */
    la = 0x00010203; lb = 0x100; sa = -3; sb = 0x10000;
    c = 0x0202FF; cs = -0x30001;
    m[0] = tests();
    c = 0x020300; cs = -0x30000;
    m[1] = tests();
    /* product low bytes 0x01FF00, quotient 0x010201, remainder 0xFF */
    la = 0x010201FF; c = 0x010201; cs = -0x2FFFF;
    m[2] = tests();
    la = 0x00FFFFFF; lb = 1;
    d_add = 0x000001;
    d_add += (unsigned short long)(la * lb);   /* carries through every byte */
    la = 0x12000001;
    d_sub = 0x010000;
    d_sub -= (unsigned short long)(la * lb);   /* borrows through every byte */
}
/* expect: m[0] == 0x25 */ /* expect: m[1] == 0x20 */ /* expect: m[2] == 0x59 */
/* expect: d_add:24 == 0 */ /* expect: d_sub:24 == 0x00FFFF */
