/* 32-bit products, quotients and remainders of two variables through the
   math library, signed and unsigned: every pairing of a global, a frame and
   a program-memory operand that the selector gives the library, a quotient
   or a call result as an operand, MIN / -1 (MIN, remainder 0), a zero
   divisor (signed: quotient -1; unsigned: all ones; the remainder the
   dividend), negative divisors and dividends, whose remainders are
   corrected by the divisor's sign, and unsigned operands with the top bit
   set. */

long g_pos = 100000L, g_neg = -7L, g_min = 0x80000000L, g_m1 = -1L, g_zero = 0L, g_big = 0x7FFFFFFFL;
rom long r_neg = -300L;

long value(void) { return g_neg; }

long q1, m2, q3, m4, q5, m6, q7, m8, q9, m10, q11, m12, q13, m14, q15, m16, q17, m18, q19, m20, q21, m22, q23, q24, m25, m26, p27, p28, p29, p30, p31, p32, p33, p34, p35, p36;

unsigned long u_big = 0xFFFFFFF0UL, u_7 = 7UL, u_zero = 0UL, u_top = 0x80000000UL;
rom unsigned long ru = 0x00012345UL;

unsigned long uq1, um2, uq3, um4, uq5, um6, uq7, um8, uq9, um10, uq11, um12, uq13, um14, uq15, um16, uq17, um18, uq19, um20, up21, up22, up23, up24, up25, up26, up27, up28;

static void signed_cases(void)
{
    long l_pos = 123456789L, l_neg = -999L, l_zero = 0L, l_m1 = -1L, l_min = 0x80000000L;

    q1 = g_pos / g_neg;  /* expect: q1 == 0xFFFFC833 */
    m2 = g_pos % g_neg;  /* expect: m2 == 0x00000005 */
    q3 = g_pos / l_neg;  /* expect: q3 == 0xFFFFFF9C */
    m4 = g_pos % l_neg;  /* expect: m4 == 0x00000064 */
    q5 = l_pos / g_neg;  /* expect: q5 == 0xFEF2E2B4 */
    m6 = l_pos % g_neg;  /* expect: m6 == 0x00000001 */
    q7 = g_min / g_m1;  /* expect: q7 == 0x80000000 */
    m8 = g_min % g_m1;  /* expect: m8 == 0x00000000 */
    q9 = l_min / g_m1;  /* expect: q9 == 0x80000000 */
    m10 = l_min % g_m1;  /* expect: m10 == 0x00000000 */
    q11 = g_min / l_m1;  /* expect: q11 == 0x80000000 */
    m12 = g_min % l_m1;  /* expect: m12 == 0x00000000 */
    q13 = g_pos / g_zero;  /* expect: q13 == 0xFFFFFFFF */
    m14 = g_pos % g_zero;  /* expect: m14 == 0x000186A0 */
    q15 = l_pos / g_zero;  /* expect: q15 == 0xFFFFFFFF */
    m16 = l_pos % g_zero;  /* expect: m16 == 0x075BCD15 */
    q17 = g_pos / l_zero;  /* expect: q17 == 0xFFFFFFFF */
    m18 = g_pos % l_zero;  /* expect: m18 == 0x000186A0 */
    q19 = g_neg / g_pos;  /* expect: q19 == 0x00000000 */
    m20 = g_neg % g_pos;  /* expect: m20 == 0xFFFFFFF9 */
    q21 = l_neg / g_pos;  /* expect: q21 == 0x00000000 */
    m22 = l_neg % g_pos;  /* expect: m22 == 0xFFFFFC19 */
    q23 = (g_pos / g_neg) / g_neg;  /* expect: q23 == 0x000007F8 */
    q24 = r_neg / g_neg;  /* expect: q24 == 0x0000002A */
    m25 = r_neg % l_neg;  /* expect: m25 == 0xFFFFFED4 */
    m26 = l_pos % r_neg;  /* expect: m26 == 0x000000BD */
    p27 = g_pos * g_neg;  /* expect: p27 == 0xFFF551A0 */
    p28 = g_pos * l_neg;  /* expect: p28 == 0xFA0BA5A0 */
    p29 = l_pos * g_neg;  /* expect: p29 == 0xCC7D646D */
    p30 = g_big * g_big;  /* expect: p30 == 0x00000001 */
    p31 = g_min * g_m1;  /* expect: p31 == 0x80000000 */
    p32 = l_neg * g_min;  /* expect: p32 == 0x80000000 */
    p33 = g_neg * r_neg;  /* expect: p33 == 0x00000834 */
    p34 = g_pos * value();  /* expect: p34 == 0xFFF551A0 */
    p35 = l_neg * (g_pos / g_neg);  /* expect: p35 == 0x00D9C0FB */
    p36 = g_big * (g_pos / g_neg);  /* expect: p36 == 0x800037CD */
}

static void unsigned_cases(void)
{
    unsigned long lu_big = 0xFEDCBA98UL, lu_7 = 7UL, lu_zero = 0UL, lu_top = 0x80000000UL;

    uq1 = u_big / u_7;  /* expect: uq1 == 0x24924922 */
    um2 = u_big % u_7;  /* expect: um2 == 0x00000002 */
    uq3 = u_big / lu_7;  /* expect: uq3 == 0x24924922 */
    um4 = u_big % lu_7;  /* expect: um4 == 0x00000002 */
    uq5 = lu_big / u_7;  /* expect: uq5 == 0x2468ACF1 */
    um6 = lu_big % u_7;  /* expect: um6 == 0x00000001 */
    uq7 = u_big / u_zero;  /* expect: uq7 == 0xFFFFFFFF */
    um8 = u_big % u_zero;  /* expect: um8 == 0xFFFFFFF0 */
    uq9 = lu_big / u_zero;  /* expect: uq9 == 0xFFFFFFFF */
    um10 = lu_big % u_zero;  /* expect: um10 == 0xFEDCBA98 */
    uq11 = u_big / lu_zero;  /* expect: uq11 == 0xFFFFFFFF */
    um12 = u_big % lu_zero;  /* expect: um12 == 0xFFFFFFF0 */
    uq13 = u_top / u_big;  /* expect: uq13 == 0x00000000 */
    um14 = u_top % u_big;  /* expect: um14 == 0x80000000 */
    uq15 = lu_top / u_big;  /* expect: uq15 == 0x00000000 */
    um16 = lu_top % u_big;  /* expect: um16 == 0x80000000 */
    uq17 = u_7 / u_top;  /* expect: uq17 == 0x00000000 */
    um18 = u_7 % u_top;  /* expect: um18 == 0x00000007 */
    uq19 = ru / u_7;  /* expect: uq19 == 0x0000299C */
    um20 = lu_big % ru;  /* expect: um20 == 0x00005A98 */
    up21 = u_big * u_7;  /* expect: up21 == 0xFFFFFF90 */
    up22 = u_big * lu_7;  /* expect: up22 == 0xFFFFFF90 */
    up23 = lu_big * u_7;  /* expect: up23 == 0xF8091A28 */
    up24 = u_top * u_top;  /* expect: up24 == 0x00000000 */
    up25 = lu_big * lu_big;  /* expect: up25 == 0xDD413A40 */
    up26 = u_7 * ru;  /* expect: up26 == 0x0007F6E3 */
    up27 = lu_7 * (u_big / u_7);  /* expect: up27 == 0xFFFFFFEE */
    up28 = u_big * (lu_big / u_7);  /* expect: up28 == 0xB97530F0 */
}

void main(void)
{
    signed_cases();
    unsigned_cases();
}
