/* 24-bit <, > and == whose left operand is a library result (the low 24
   bits of a product, a quotient, a remainder), against a far variable,
   signed and unsigned; the products reach the sign bit and wrap. One bit
   per test: 1 a*b < c, 2 a*b > c, 4 a*b == c, 8 a/b < c, 16 a/b > c,
   32 a%b == c, 64 a/b is not 0. */

short long a_s, b_s, c_s;
unsigned short long a_u, b_u, c_u;
unsigned char r_s[4], r_u[4];

unsigned char signed_tests(void)
{
    unsigned char m = 0;
    if (a_s * b_s < c_s) m |= 1;
    if (a_s * b_s > c_s) m |= 2;
    if (a_s * b_s == c_s) m |= 4;
    if (a_s / b_s < c_s) m |= 8;
    if (a_s / b_s > c_s) m |= 16;
    if (a_s % b_s == c_s) m |= 32;
    if (a_s / b_s) m |= 64;
    return m;
}

unsigned char unsigned_tests(void)
{
    unsigned char m = 0;
    if (a_u * b_u < c_u) m |= 1;
    if (a_u * b_u > c_u) m |= 2;
    if (a_u * b_u == c_u) m |= 4;
    if (a_u / b_u < c_u) m |= 8;
    if (a_u / b_u > c_u) m |= 16;
    if (a_u % b_u == c_u) m |= 32;
    if (a_u / b_u) m |= 64;
    return m;
}

rom unsigned short long cases[4][3] = {
    {0x400000, 2, 0x7FFFFF},    /* product 0x800000: signed below, unsigned above */
    {0x000003, 5, 0x00000F},    /* product equal, quotient 0 */
    {0xFFFFFF, 1, 0x000000},    /* -1 * 1 against 0; -1 / 1; remainder 0 */
    {0x123456, 0x10, 0x000006}, /* the product wraps; remainder 6 */
};

void main(void)
{
    unsigned char i;
    for (i = 0; i < 4; i++) {
        a_u = cases[i][0]; b_u = cases[i][1]; c_u = cases[i][2];
        a_s = a_u; b_s = b_u; c_s = c_u;
        r_s[i] = signed_tests();
        r_u[i] = unsigned_tests();
    }
}
/* expect: r_s[0] == 73 */ /* expect: r_s[1] == 12 */ /* expect: r_s[2] == 105 */ /* expect: r_s[3] == 114 */
/* expect: r_u[0] == 74 */ /* expect: r_u[1] == 12 */ /* expect: r_u[2] == 114 */ /* expect: r_u[3] == 114 */
