/* 32-bit products, quotients and remainders with a constant operand that
   goes to the math library: a constant that is the value of an assignment
   (stored into the B argument area), a signed remainder by a negative or
   positive constant used as an operand (negated or not when compiling), a
   constant dividend with the divisor in the B area, and MIN, -1 and
   powers of two with negative operands, where a signed quotient must not
   become a shift. */

long g_pos = 100000L, g_neg = -7L, g_min = 0x80000000L, g_one = 1L, g_c;
unsigned long u_big = 0xFFFFFFF0UL, u_7 = 7UL, u_zero = 0UL, u_c;

long op_mul, op_mulm, op_div, op_div4, gc_mul, gc_divzero, rm_neg, rm_pos, rm_negdiv, rm_min, rm_min3, k_min_div, k_min_mod, k_min_mul, k_min_div2, k_neg_div4, k_neg_mod4, k_neg_modm4, k_max_mul;
unsigned long op_umul, op_udiv, op_umod, op_umodbig, gc_udivzero, cu_mod, cu_modzero, cu_modbig;

void main(void)
{
    op_mul = (g_neg * 10L) + g_one;  /* expect: op_mul == 0xFFFFFFBB */
    op_mulm = (g_pos * -3L) - g_one;  /* expect: op_mulm == 0xFFFB6C1F */
    op_div = (g_pos / -10L) + g_one;  /* expect: op_div == 0xFFFFD8F1 */
    op_div4 = (g_neg / 4L) - g_one;  /* expect: op_div4 == 0xFFFFFFFE */
    op_umul = (u_big * 3UL) + u_7;  /* expect: op_umul == 0xFFFFFFD7 */
    op_udiv = (u_big / 10UL) + u_7;  /* expect: op_udiv == 0x1999999F */
    op_umod = (u_big % 10UL) + u_7;  /* expect: op_umod == 0x00000007 */
    op_umodbig = (u_big % 0xC0000000UL) - u_7;  /* expect: op_umodbig == 0x3FFFFFE9 */
    gc_mul = g_neg * (g_c = 10L);  /* expect: gc_mul == 0xFFFFFFBA */
    gc_divzero = g_pos / (g_c = 0L);  /* expect: gc_divzero == 0xFFFFFFFF */
    gc_udivzero = u_big / (u_c = 0UL);  /* expect: gc_udivzero == 0xFFFFFFFF */
    rm_neg = (g_neg % -10L) + g_one;  /* expect: rm_neg == 0xFFFFFFFA */
    rm_pos = (g_neg % 3L) + g_one;  /* expect: rm_pos == 0x00000000 */
    rm_negdiv = (g_pos % -7L) + g_one;  /* expect: rm_negdiv == 0x00000006 */
    rm_min = (g_min % -1L) + g_one;  /* expect: rm_min == 0x00000001 */
    rm_min3 = (g_min % -3L) - g_one;  /* expect: rm_min3 == 0xFFFFFFFD */
    cu_mod = 1000UL % u_7;  /* expect: cu_mod == 0x00000006 */
    cu_modzero = 5UL % u_zero;  /* expect: cu_modzero == 0x00000005 */
    cu_modbig = 0xFFFFFFFFUL % u_big;  /* expect: cu_modbig == 0x0000000F */
    k_min_div = g_min / -1L;  /* expect: k_min_div == 0x80000000 */
    k_min_mod = g_min % -1L;  /* expect: k_min_mod == 0x00000000 */
    k_min_mul = g_min * -1L;  /* expect: k_min_mul == 0x80000000 */
    k_min_div2 = g_min / 2L;  /* expect: k_min_div2 == 0xC0000000 */
    k_neg_div4 = g_neg / 4L;  /* expect: k_neg_div4 == 0xFFFFFFFF */
    k_neg_mod4 = g_neg % 4L;  /* expect: k_neg_mod4 == 0xFFFFFFFD */
    k_neg_modm4 = g_neg % -4L;  /* expect: k_neg_modm4 == 0xFFFFFFFD */
    k_max_mul = 0x7FFFFFFFL * g_neg;  /* expect: k_max_mul == 0x80000007 */
}
