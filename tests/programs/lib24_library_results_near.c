/* A 24-bit product, quotient or remainder from the math library combined
   with an access-bank variable or stored into one: access-bank operands of
   the library result's +, -, & and ^ and access-bank operands divided by
   zero and MIN by -1 (the cases: lib24_result_storages.h, element 0), a
   product ^ an access-bank variable, and results into the access bank from
   either kind of operand. */
/* modes: traditional */

#pragma udata access near_vars
near short long n_one, n_mixed, n_add, n_sub, n_sub2, n_and;
near unsigned short long n_or, n_xor;
near short long n_val, n_zero, n_min, n_m1;
near unsigned short long n_uval, n_uzero, n_umixed;
#pragma udata

#include "lib24_result_storages.h"

short long g_one, g_mixed;
unsigned short long r_xor;

void main(void)
{
    LIBRARY_OPERANDS()
    STORAGE_VALUES(n_)
    g_one = 1;
    g_mixed = 0x5A3C0F;
    /* access-bank operands, results in data memory */
    STORAGE_CASES(0, n_one, n_mixed, n_val, n_zero, n_min, n_m1, n_uval, n_uzero, n_umixed, ^)
    r_xor = ua * ub ^ n_mixed;     /* expect: r_xor:24 == 0xDA2C0F */
    /* results in the access bank, from either kind of operand */
    n_add = ra % rb + g_one;       /* expect: n_add:24 == -767 */
    n_sub = sa * sb - n_mixed;     /* expect: n_sub:24 == -5848080 */
    n_sub2 = qa / qb - g_one;      /* expect: n_sub2:24 == 0x00FFFF */
    n_and = ra % rb & g_mixed;     /* expect: n_and:24 == 0x5A3C00 */
    n_or = ua / ub | g_one;        /* expect: n_or:24 == 0x000801 */
    n_xor = ua % ub ^ n_mixed;     /* expect: n_xor:24 == 0x5A340F */
}
/* expect: add[0]:24 == 65536 */ /* expect: sub[0]:24 == 65535 */ /* expect: subm[0]:24 == -5914383 */ /* expect: logic[0]:24 == -5914353 */ /* expect: ulogic[0]:24 == 0xC3A70F */ /* expect: quot0[0]:24 == -1 */ /* expect: rem0[0]:24 == -1193046 */ /* expect: uquot0[0]:24 == 0xFFFFFF */ /* expect: urem0[0]:24 == 0xFEDCBA */ /* expect: quotmin[0]:24 == -8388608 */ /* expect: remmin[0]:24 == 0 */
