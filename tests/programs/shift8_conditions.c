/* Shifts and complements whose result is only tested: the Z flag left by the
   shift idiom (the rotate and mask into W, the nibble swap and mask) must
   follow the shifted value, not the operand. Each test has one operand whose
   shifted value is 0 although the operand is not, and one where it is not 0. */

unsigned char g80 = 0x80, g01 = 0x01, g0f = 0x0F, gf0 = 0xF0, src = 0x7F;
rom unsigned char r80 = 0x80, r01 = 0x01;
unsigned char t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12, t13, t14, t15, t16, t17;

void main(void)
{
    unsigned char l80 = 0x80, l7f = 0x7F, a = 0x70, b = 0x10;
    unsigned char one = 1;
    unsigned char *p = &src;

    if (g80 << 1) t1 = 2; else t1 = 1;          /* expect: t1 == 1 */
    if (g01 << 1) t2 = 2; else t2 = 1;          /* expect: t2 == 2 */
    if (g0f << 4) t3 = 2; else t3 = 1;          /* expect: t3 == 2 */
    if (gf0 << 4) t4 = 2; else t4 = 1;          /* expect: t4 == 1 */
    if (l80 << 1) t5 = 2; else t5 = 1;          /* expect: t5 == 1 */
    if ((a + b) << 1) t6 = 2; else t6 = 1;      /* expect: t6 == 1 */
    if (g01 >> 1) t7 = 2; else t7 = 1;          /* expect: t7 == 1 */
    if (g0f >> 4) t8 = 2; else t8 = 1;          /* expect: t8 == 1 */
    if (l7f >> 7) t9 = 2; else t9 = 1;          /* expect: t9 == 1 */
    if (l80 >> 7) t10 = 2; else t10 = 1;        /* expect: t10 == 2 */
    if (*p >> 4) t11 = 2; else t11 = 1;         /* expect: t11 == 2 */
    if (r01 >> 1) t12 = 2; else t12 = 1;        /* expect: t12 == 1 */
    if (r80 << 1) t13 = 2; else t13 = 1;        /* expect: t13 == 1 */
    if ((a + b) >> 5) t14 = 2; else t14 = 1;    /* expect: t14 == 2 */
    if ((a + b) << 4) t15 = 2; else t15 = 1;    /* expect: t15 == 1 */
    if ((l80 * one) << 1) t16 = 2; else t16 = 1; /* expect: t16 == 1 */
    if ((l7f * one) >> 4) t17 = 2; else t17 = 1; /* expect: t17 == 2 */
}
