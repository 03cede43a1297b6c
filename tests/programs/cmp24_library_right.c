/* 24-bit <, > and == whose right operand is a library result (the low 24
   bits of a product, a quotient, a remainder), against a far variable on
   the left, signed and unsigned; compound += and -= of such a result and a
   switch on one. The products reach the sign bit and wrap. One bit per
   test: 1 c < a*b, 2 c > a*b, 4 c == a*b, 8 c < a/b, 16 c > a/b,
   32 c == a%b. */

short long a_s, b_s, c_s, d_s;
unsigned short long a_u, b_u, c_u, d_u;
unsigned char r_s[4], r_u[4], r_sw[4];

unsigned char signed_tests(void)
{
    unsigned char m = 0;
    if (c_s < a_s * b_s) m |= 1;
    if (c_s > a_s * b_s) m |= 2;
    if (c_s == a_s * b_s) m |= 4;
    if (c_s < a_s / b_s) m |= 8;
    if (c_s > a_s / b_s) m |= 16;
    if (c_s == a_s % b_s) m |= 32;
    return m;
}

unsigned char unsigned_tests(void)
{
    unsigned char m = 0;
    if (c_u < a_u * b_u) m |= 1;
    if (c_u > a_u * b_u) m |= 2;
    if (c_u == a_u * b_u) m |= 4;
    if (c_u < a_u / b_u) m |= 8;
    if (c_u > a_u / b_u) m |= 16;
    if (c_u == a_u % b_u) m |= 32;
    return m;
}

unsigned char pick(void)
{
    switch (a_u % b_u) {
    case 0x000000: return 1;
    case 0x000006: return 2;
    case 0x7FFFFF: return 3;
    }
    return 9;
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
        r_sw[i] = pick();
    }
    a_u = 0x00FFFF; b_u = 0x000101;
    d_u = 0x000002;
    d_u += a_u * b_u;           /* 0x1000EFF: the product's low bytes 0x00FEFF */
    a_s = -0x123456; b_s = 0x10;
    d_s = 0x000001;
    d_s -= a_s / b_s;           /* 1 + 0x12345 */
}
/* expect: r_s[0] == 18 */ /* expect: r_s[1] == 20 */ /* expect: r_s[2] == 50 */ /* expect: r_s[3] == 41 */
/* expect: r_u[0] == 17 */ /* expect: r_u[1] == 20 */ /* expect: r_u[2] == 41 */ /* expect: r_u[3] == 41 */
/* expect: r_sw[0] == 1 */ /* expect: r_sw[1] == 9 */ /* expect: r_sw[2] == 1 */ /* expect: r_sw[3] == 2 */
/* expect: d_u:24 == 0x00FF01 */ /* expect: d_s:24 == 0x012346 */
