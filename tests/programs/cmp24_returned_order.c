/* 24-bit <, > and == whose left operand is a value left in the math
   library's registers (a returned short long), against a near and a far
   variable, signed and unsigned; the zero tests of a returned short long
   and long. The pairs cross the sign bit, the unsigned wrap, a borrow from
   each byte and equality. One bit per test: 1 < near, 2 < far, 4 > near,
   8 > far, 16 == near, 32 == far, 64 the value is not 0. */
/* modes: traditional */

#pragma udata access near_vars
near short long n_s;
near unsigned short long n_u;
#pragma udata
short long f_s, v_s;
unsigned short long f_u, v_u;
long v_l;
unsigned char r_s[12], r_u[12], r_l[5];

rom unsigned short long pairs[12][2] = {
    {0x000000, 0x000000}, {0xFFFFFF, 0x000000}, {0x000000, 0xFFFFFF},
    {0x7FFFFF, 0x800000}, {0x800000, 0x7FFFFF}, {0xFFFFFF, 0x000001},
    {0x000001, 0xFFFFFF}, {0x123456, 0x123457}, {0x123457, 0x123456},
    {0x010000, 0x00FFFF}, {0x7FFFFF, 0x7FFFFF}, {0xFFFFFE, 0xFFFFFF},
};
rom long longs[5] = {0, 0x01000000, 0x80000000, 0x00000001, 0x00010000};

short long get_s(void) { return v_s; }
unsigned short long get_u(void) { return v_u; }
long get_l(void) { return v_l; }

unsigned char signed_tests(void)
{
    unsigned char x = 0;
    if (get_s() < n_s) x |= 1;
    if (get_s() < f_s) x |= 2;
    if (get_s() > n_s) x |= 4;
    if (get_s() > f_s) x |= 8;
    if (get_s() == n_s) x |= 16;
    if (get_s() == f_s) x |= 32;
    if (get_s()) x |= 64;
    return x;
}

unsigned char unsigned_tests(void)
{
    unsigned char x = 0;
    if (get_u() < n_u) x |= 1;
    if (get_u() < f_u) x |= 2;
    if (get_u() > n_u) x |= 4;
    if (get_u() > f_u) x |= 8;
    if (get_u() == n_u) x |= 16;
    if (get_u() == f_u) x |= 32;
    if (get_u()) x |= 64;
    return x;
}

void main(void)
{
    unsigned char i;
    for (i = 0; i < 12; i++) {
        v_u = pairs[i][0];
        n_u = f_u = pairs[i][1];
        v_s = v_u;
        n_s = f_s = n_u;
        r_s[i] = signed_tests();
        r_u[i] = unsigned_tests();
    }
    for (i = 0; i < 5; i++) {
        v_l = longs[i];
        r_l[i] = get_l() ? 1 : 0;
    }
}
/* expect: r_s[0] == 48 */ /* expect: r_s[1] == 67 */ /* expect: r_s[2] == 12 */ /* expect: r_s[3] == 76 */
/* expect: r_s[4] == 67 */ /* expect: r_s[5] == 67 */ /* expect: r_s[6] == 76 */ /* expect: r_s[7] == 67 */
/* expect: r_s[8] == 76 */ /* expect: r_s[9] == 76 */ /* expect: r_s[10] == 112 */ /* expect: r_s[11] == 67 */
/* expect: r_u[0] == 48 */ /* expect: r_u[1] == 76 */ /* expect: r_u[2] == 3 */ /* expect: r_u[3] == 67 */
/* expect: r_u[4] == 76 */ /* expect: r_u[5] == 76 */ /* expect: r_u[6] == 67 */ /* expect: r_u[7] == 67 */
/* expect: r_u[8] == 76 */ /* expect: r_u[9] == 76 */ /* expect: r_u[10] == 112 */ /* expect: r_u[11] == 67 */
/* expect: r_l[0] == 0 */ /* expect: r_l[1] == 1 */ /* expect: r_l[2] == 1 */ /* expect: r_l[3] == 1 */ /* expect: r_l[4] == 1 */
