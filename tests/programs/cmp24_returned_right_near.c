/* 24-bit <, > and == of a near variable with a value left in the math
   library's registers (a returned short long) on the right, signed and
   unsigned, and the compound +=, &=, |=, ^= and -= of a near variable by
   such a value (the pairs and the tests: cmp24_returned_right.h). */
/* modes: traditional */

#pragma udata access near_vars
near short long n_s, d_neg;
near unsigned short long n_u, d_add, d_and, d_or, d_xor, d_sub, d_used;
#pragma udata
unsigned short long r_used;
unsigned char r_s[12], r_u[12];

#include "cmp24_returned_right.h"

RETURNED_TESTS(signed_tests, n_s, get_s)
RETURNED_TESTS(unsigned_tests, n_u, get_u)

void main(void)
{
    unsigned char i;
    for (i = 0; i < 12; i++) {
        n_u = pairs[i][0];
        v_u = pairs[i][1];
        n_s = n_u;
        v_s = v_u;
        r_s[i] = signed_tests();
        r_u[i] = unsigned_tests();
    }
    v_u = 0x0000FF;
    d_add = 0xFFFF01;
    d_add += get_u();
    v_u = 0x0F0F0F;
    d_and = 0xF0FFF0;
    d_and &= get_u();
    d_or = 0x800001;
    d_or |= get_u();
    d_xor = 0xFFFF00;
    d_xor ^= get_u();
    v_u = 0x000001;
    d_sub = 0x010000;
    d_sub -= get_u();
    v_s = 3;
    d_neg = 2;
    d_neg -= get_s();
    v_u = 0x00FF01;
    d_used = 0x0100FF;
    r_used = (d_used += get_u()) + 1;
}
/* expect: r_s[0] == 4 */ /* expect: r_s[1] == 1 */ /* expect: r_s[2] == 2 */ /* expect: r_s[3] == 2 */ /* expect: r_s[4] == 1 */ /* expect: r_s[5] == 1 */
/* expect: r_s[6] == 2 */ /* expect: r_s[7] == 1 */ /* expect: r_s[8] == 2 */ /* expect: r_s[9] == 2 */ /* expect: r_s[10] == 4 */ /* expect: r_s[11] == 1 */
/* expect: r_u[0] == 4 */ /* expect: r_u[1] == 2 */ /* expect: r_u[2] == 1 */ /* expect: r_u[3] == 1 */ /* expect: r_u[4] == 2 */ /* expect: r_u[5] == 2 */
/* expect: r_u[6] == 1 */ /* expect: r_u[7] == 1 */ /* expect: r_u[8] == 2 */ /* expect: r_u[9] == 2 */ /* expect: r_u[10] == 4 */ /* expect: r_u[11] == 1 */
/* expect: d_add:24 == 0 */ /* expect: d_and:24 == 0x000F00 */ /* expect: d_or:24 == 0x8F0F0F */
/* expect: d_xor:24 == 0xF0F00F */ /* expect: d_sub:24 == 0x00FFFF */ /* expect: d_neg:24 == -1 */
/* expect: d_used:24 == 0x020000 */ /* expect: r_used:24 == 0x020001 */
