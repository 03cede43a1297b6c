/* Signed 32-bit products, quotients and remainders of two variables through
   the math library: every pairing of a global, a frame and a program-memory
   operand that the selector gives the library, a quotient or a call result
   as an operand, MIN / -1 (MIN, remainder 0), a zero divisor (the library's
   quotient -1, remainder the dividend) and negative divisors and dividends,
   whose remainders are corrected by the divisor's sign. */

long g_pos = 100000L, g_neg = -7L, g_min = 0x80000000L, g_m1 = -1L, g_zero = 0L, g_big = 0x7FFFFFFFL;
rom long r_neg = -300L;

long value(void) { return g_neg; }

long q1, m2, q3, m4, q5, m6, q7, m8, q9, m10, q11, m12, q13, m14, q15, m16, q17, m18, q19, m20, q21, m22, q23, q24, m25, m26, p27, p28, p29, p30, p31, p32, p33, p34, p35, p36;

void main(void)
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
