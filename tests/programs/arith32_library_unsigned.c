/* Unsigned 32-bit products, quotients and remainders of two variables
   through the math library: global, frame and program-memory operands in
   every pairing the selector gives the library, a quotient as an operand,
   a zero divisor (quotient all ones, remainder the dividend) and operands
   with the top bit set. */

unsigned long u_big = 0xFFFFFFF0UL, u_7 = 7UL, u_zero = 0UL, u_top = 0x80000000UL;
rom unsigned long ru = 0x00012345UL;

unsigned long q1, m2, q3, m4, q5, m6, q7, m8, q9, m10, q11, m12, q13, m14, q15, m16, q17, m18, q19, m20, p21, p22, p23, p24, p25, p26, p27, p28;

void main(void)
{
    unsigned long lu_big = 0xFEDCBA98UL, lu_7 = 7UL, lu_zero = 0UL, lu_top = 0x80000000UL;

    q1 = u_big / u_7;  /* expect: q1 == 0x24924922 */
    m2 = u_big % u_7;  /* expect: m2 == 0x00000002 */
    q3 = u_big / lu_7;  /* expect: q3 == 0x24924922 */
    m4 = u_big % lu_7;  /* expect: m4 == 0x00000002 */
    q5 = lu_big / u_7;  /* expect: q5 == 0x2468ACF1 */
    m6 = lu_big % u_7;  /* expect: m6 == 0x00000001 */
    q7 = u_big / u_zero;  /* expect: q7 == 0xFFFFFFFF */
    m8 = u_big % u_zero;  /* expect: m8 == 0xFFFFFFF0 */
    q9 = lu_big / u_zero;  /* expect: q9 == 0xFFFFFFFF */
    m10 = lu_big % u_zero;  /* expect: m10 == 0xFEDCBA98 */
    q11 = u_big / lu_zero;  /* expect: q11 == 0xFFFFFFFF */
    m12 = u_big % lu_zero;  /* expect: m12 == 0xFFFFFFF0 */
    q13 = u_top / u_big;  /* expect: q13 == 0x00000000 */
    m14 = u_top % u_big;  /* expect: m14 == 0x80000000 */
    q15 = lu_top / u_big;  /* expect: q15 == 0x00000000 */
    m16 = lu_top % u_big;  /* expect: m16 == 0x80000000 */
    q17 = u_7 / u_top;  /* expect: q17 == 0x00000000 */
    m18 = u_7 % u_top;  /* expect: m18 == 0x00000007 */
    q19 = ru / u_7;  /* expect: q19 == 0x0000299C */
    m20 = lu_big % ru;  /* expect: m20 == 0x00005A98 */
    p21 = u_big * u_7;  /* expect: p21 == 0xFFFFFF90 */
    p22 = u_big * lu_7;  /* expect: p22 == 0xFFFFFF90 */
    p23 = lu_big * u_7;  /* expect: p23 == 0xF8091A28 */
    p24 = u_top * u_top;  /* expect: p24 == 0x00000000 */
    p25 = lu_big * lu_big;  /* expect: p25 == 0xDD413A40 */
    p26 = u_7 * ru;  /* expect: p26 == 0x0007F6E3 */
    p27 = lu_7 * (u_big / u_7);  /* expect: p27 == 0xFFFFFFEE */
    p28 = u_big * (lu_big / u_7);  /* expect: p28 == 0xB97530F0 */
}
