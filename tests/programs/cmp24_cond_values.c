/* ?: values of 16 and 24 bits, computed by both arms straight into the
   destination: a banked global, a local, a temporary inside a larger
   expression and a nested ?: ; the condition leaves its outcome in C set,
   C clear, Z set or Z clear (a 24-bit sign test, an ordered comparison, an
   equality, a zero test). */

unsigned int g16;
unsigned short long g24;
unsigned int r16[8];
unsigned short long r24[10];

unsigned int pick16(unsigned int a, unsigned int b, short long s, unsigned char sel)
{
    unsigned int v;
    g16 = (a == b) ? a : 0x5555;                 /* Z set */
    r16[sel] = g16;
    g16 = (a != b) ? 0x1111 : b;                 /* Z clear */
    r16[sel + 1] = g16;
    g16 = (s < 0) ? 0x2222 : 0x3333;             /* C set */
    r16[sel + 2] = g16;
    v = (a < b) ? a : b;                         /* C clear: the smaller */
    r16[sel + 3] = v;
    return ((a > b) ? a : b) + 1;                /* in a temporary */
}

unsigned short long pick24(unsigned short long a, unsigned short long b, short long s, unsigned char sel)
{
    unsigned short long v;
    g24 = (a == b) ? a : 0x555555;
    r24[sel] = g24;
    g24 = (a) ? 0x111111 : b;
    r24[sel + 1] = g24;
    v = (s < 0) ? 0x222222 : 0x333333;
    r24[sel + 2] = v;
    v = (a < b) ? a : b;
    r24[sel + 3] = v;
    g24 = (s < 0) ? ((a == 0) ? 0x444444 : a) : b;   /* nested */
    r24[sel + 4] = g24;
    return ((a > b) ? a : b) + 1;
}

unsigned int t16[2];
unsigned short long t24[2];

void main(void)
{
    t16[0] = pick16(0x1234, 0x1234, -1, 0);
    /* expect: r16[0] == 0x1234 */
    /* expect: r16[1] == 0x1234 */
    /* expect: r16[2] == 0x2222 */
    /* expect: r16[3] == 0x1234 */
    /* expect: t16[0] == 0x1235 */
    t16[1] = pick16(0x00FF, 0x0100, 0x7FFFFF, 4);
    /* expect: r16[4] == 0x5555 */
    /* expect: r16[5] == 0x1111 */
    /* expect: r16[6] == 0x3333 */
    /* expect: r16[7] == 0x00FF */
    /* expect: t16[1] == 0x0101 */

    t24[0] = pick24(0x010000, 0x00FFFF, -0x800000, 0);
    /* expect: r24+0:24 == 0x555555 */
    /* expect: r24+3:24 == 0x111111 */
    /* expect: r24+6:24 == 0x222222 */
    /* expect: r24+9:24 == 0x00FFFF */
    /* expect: r24+12:24 == 0x010000 */
    /* expect: t24+0:24 == 0x010001 */
    t24[1] = pick24(0, 0, -1, 5);
    /* expect: r24+15:24 == 0 */
    /* expect: r24+18:24 == 0 */
    /* expect: r24+21:24 == 0x222222 */
    /* expect: r24+24:24 == 0 */
    /* expect: r24+27:24 == 0x444444 */
    /* expect: t24+3:24 == 1 */
}
