/* A 24-bit product, quotient or remainder from the math library combined
   with an access-bank variable or stored into one: the operand kinds of the
   access bank on either side of the library result's +, -, &, | and ^; and
   access-bank operands divided by zero and MIN by -1. */
/* modes: traditional */

#pragma udata access near_vars
near short long n_one, n_mixed, n_add, n_sub, n_sub2, n_and;
near unsigned short long n_or, n_xor;
near short long n_val, n_zero, n_min, n_m1;
near unsigned short long n_uval, n_uzero;
#pragma udata
short long sa, sb, qa, qb, ra, rb, g_one, g_mixed;
short long r_add, r_sub, r_sub2;
unsigned short long ua, ub, r_xor, r_or;
short long q_zero, m_zero, q_min, m_min;
unsigned short long uq_zero, um_zero;

void main(void)
{
    sa = 0x000101;
    sb = 0x0000FF;
    qa = 0x020000;
    qb = 0x000002;
    ra = -0x020500;
    rb = -0x010100;
    ua = 0x801000;
    ub = 0x001001;
    n_one = 1;
    n_mixed = 0x5A3C0F;
    g_one = 1;
    g_mixed = 0x5A3C0F;
    /* access-bank operand, result in data memory */
    r_add = sa * sb + n_one;       /* expect: r_add:24 == 0x010000 */
    r_sub = qa / qb - n_one;       /* expect: r_sub:24 == 0x00FFFF */
    r_sub2 = ra % rb - n_mixed;    /* expect: r_sub2:24 == -5914383 */
    r_xor = ua * ub ^ n_mixed;     /* expect: r_xor:24 == 0xDA2C0F */
    /* result in the access bank, from either kind of operand */
    n_add = ra % rb + g_one;       /* expect: n_add:24 == -767 */
    n_sub = sa * sb - n_mixed;     /* expect: n_sub:24 == -5848080 */
    n_sub2 = qa / qb - g_one;      /* expect: n_sub2:24 == 0x00FFFF */
    n_and = ra % rb & g_mixed;     /* expect: n_and:24 == 0x5A3C00 */
    n_or = ua / ub | g_one;        /* expect: n_or:24 == 0x000801 */
    n_xor = ua % ub ^ n_mixed;     /* expect: n_xor:24 == 0x5A340F */
    n_val = -0x123456;
    n_zero = 0;
    n_min = -0x800000;
    n_m1 = -1;
    n_uval = 0xFEDCBA;
    n_uzero = 0;
    q_zero = n_val / n_zero;       /* expect: q_zero:24 == -1 */
    m_zero = n_val % n_zero;       /* expect: m_zero:24 == -0x123456 */
    q_min = n_min / n_m1;          /* expect: q_min:24 == -0x800000 */
    m_min = n_min % n_m1;          /* expect: m_min:24 == 0 */
    uq_zero = n_uval / n_uzero;    /* expect: uq_zero:24 == 0xFFFFFF */
    um_zero = n_uval % n_uzero;    /* expect: um_zero:24 == 0xFEDCBA */
}
