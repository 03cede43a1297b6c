/* 24-bit <, > and == of a library result (the low 24 bits of a product, a
   quotient, a remainder) and a far variable, the result on the right and on
   the left, signed and unsigned; a library quotient as a truth value;
   compound += and -= of such a result and a switch on one. The products
   reach the sign bit and wrap. One bit per test: on the right 1 c < a*b,
   2 c > a*b, 4 c == a*b, 8 c < a/b, 16 c > a/b, 32 c == a%b; on the left
   1 a*b < c, 2 a*b > c, 4 a*b == c, 8 a/b < c, 16 a/b > c, 32 a%b == c,
   64 a/b is not 0. */

#define RIGHT_TESTS(A, B, C)          \
    if (C < A * B) m |= 1;            \
    if (C > A * B) m |= 2;            \
    if (C == A * B) m |= 4;           \
    if (C < A / B) m |= 8;            \
    if (C > A / B) m |= 16;           \
    if (C == A % B) m |= 32;

#define LEFT_TESTS(A, B, C)           \
    if (A * B < C) m |= 1;            \
    if (A * B > C) m |= 2;            \
    if (A * B == C) m |= 4;           \
    if (A / B < C) m |= 8;            \
    if (A / B > C) m |= 16;           \
    if (A % B == C) m |= 32;          \
    if (A / B) m |= 64;

short long a_s, b_s, c_s, d_s;
unsigned short long a_u, b_u, c_u, d_u;
unsigned char r_s[4], r_u[4], l_s[4], l_u[4], r_sw[4];

/* A function of the tests of A, B and C. */
#define TEST_FUNCTION(NAME, TESTS, A, B, C)   \
    unsigned char NAME(void)                  \
    {                                         \
        unsigned char m = 0;                  \
        TESTS(A, B, C)                        \
        return m;                             \
    }

TEST_FUNCTION(signed_right, RIGHT_TESTS, a_s, b_s, c_s)
TEST_FUNCTION(unsigned_right, RIGHT_TESTS, a_u, b_u, c_u)
TEST_FUNCTION(signed_left, LEFT_TESTS, a_s, b_s, c_s)
TEST_FUNCTION(unsigned_left, LEFT_TESTS, a_u, b_u, c_u)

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
        r_s[i] = signed_right();
        r_u[i] = unsigned_right();
        l_s[i] = signed_left();
        l_u[i] = unsigned_left();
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
/* expect: l_s[0] == 73 */ /* expect: l_s[1] == 12 */ /* expect: l_s[2] == 105 */ /* expect: l_s[3] == 114 */
/* expect: l_u[0] == 74 */ /* expect: l_u[1] == 12 */ /* expect: l_u[2] == 114 */ /* expect: l_u[3] == 114 */
/* expect: r_sw[0] == 1 */ /* expect: r_sw[1] == 9 */ /* expect: r_sw[2] == 1 */ /* expect: r_sw[3] == 2 */
/* expect: d_u:24 == 0x00FF01 */ /* expect: d_s:24 == 0x012346 */
