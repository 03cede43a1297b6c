/* 24-bit <, > and == whose right operand is a value left in the math
   library's registers (a returned short long), against a far variable on
   the left, signed and unsigned (the pairs: cmp24_returned_right.h), and
   against constants on either side. One bit per test of the constants:
   1 call < K, 2 K < call, 4 call > K, 8 K > call, 16 call == K,
   32 K == call. */

#include "cmp24_returned_right.h"

short long f_s;
unsigned short long f_u;
unsigned char r_s[12], r_u[12], r_ks[8], r_ku[8];

/* around the constants 0x123456 and -2 (signed), 0x800000 and 0x00FF00 (unsigned) */
rom unsigned short long values[4] = { 0x123455, 0x123456, 0xFFFFFE, 0x7FFFFF };

RETURNED_TESTS(signed_tests, f_s, get_s)
RETURNED_TESTS(unsigned_tests, f_u, get_u)

#define CONSTANT_TESTS(NAME, GET, K)            \
    unsigned char NAME(void)                    \
    {                                           \
        unsigned char x = 0;                    \
        if (GET() < K) x |= 1;                  \
        if (K < GET()) x |= 2;                  \
        if (GET() > K) x |= 4;                  \
        if (K > GET()) x |= 8;                  \
        if (GET() == K) x |= 16;                \
        if (K == GET()) x |= 32;                \
        return x;                               \
    }

CONSTANT_TESTS(signed_positive, get_s, 0x123456)
CONSTANT_TESTS(signed_negative, get_s, -2)
CONSTANT_TESTS(unsigned_high, get_u, 0x800000)
CONSTANT_TESTS(unsigned_middle, get_u, 0x00FF00)

void main(void)
{
    unsigned char i;
    for (i = 0; i < 12; i++) {
        f_u = pairs[i][0];
        v_u = pairs[i][1];
        f_s = f_u;
        v_s = v_u;
        r_s[i] = signed_tests();
        r_u[i] = unsigned_tests();
    }
    for (i = 0; i < 4; i++) {
        v_u = values[i];
        v_s = v_u;
        r_ks[2 * i] = signed_positive();
        r_ks[2 * i + 1] = signed_negative();
        r_ku[2 * i] = unsigned_high();
        r_ku[2 * i + 1] = unsigned_middle();
    }
}
/* expect: r_s[0] == 4 */ /* expect: r_s[1] == 1 */ /* expect: r_s[2] == 2 */ /* expect: r_s[3] == 2 */ /* expect: r_s[4] == 1 */ /* expect: r_s[5] == 1 */
/* expect: r_s[6] == 2 */ /* expect: r_s[7] == 1 */ /* expect: r_s[8] == 2 */ /* expect: r_s[9] == 2 */ /* expect: r_s[10] == 4 */ /* expect: r_s[11] == 1 */
/* expect: r_u[0] == 4 */ /* expect: r_u[1] == 2 */ /* expect: r_u[2] == 1 */ /* expect: r_u[3] == 1 */ /* expect: r_u[4] == 2 */ /* expect: r_u[5] == 2 */
/* expect: r_u[6] == 1 */ /* expect: r_u[7] == 1 */ /* expect: r_u[8] == 2 */ /* expect: r_u[9] == 2 */ /* expect: r_u[10] == 4 */ /* expect: r_u[11] == 1 */
/* expect: r_ks[0] == 9 */ /* expect: r_ks[1] == 6 */ /* expect: r_ks[2] == 48 */ /* expect: r_ks[3] == 6 */
/* expect: r_ks[4] == 9 */ /* expect: r_ks[5] == 48 */ /* expect: r_ks[6] == 6 */ /* expect: r_ks[7] == 6 */
/* expect: r_ku[0] == 9 */ /* expect: r_ku[1] == 6 */ /* expect: r_ku[2] == 9 */ /* expect: r_ku[3] == 6 */
/* expect: r_ku[4] == 6 */ /* expect: r_ku[5] == 6 */ /* expect: r_ku[6] == 9 */ /* expect: r_ku[7] == 6 */
