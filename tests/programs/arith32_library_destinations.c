/* 32-bit products, quotients and remainders stored through a pointer and
   into frame variables: the library's result or the in-place result
   copied to a destination that is not a plain variable. */

long g_a = 1000003L, g_b = -7L, g_t;

long t1, t2, t3, t4, t5, t6, t7, t8;

void main(void)
{
    long l_r, l_s;
    long *p = &g_t;

    *p = g_a * 10L;
    t1 = g_t;  /* expect: t1 == 0x0098969E */
    *p = g_a / g_b;
    t2 = g_t;  /* expect: t2 == 0xFFFDD1F7 */
    *p = g_a % -10L;
    t3 = g_t;  /* expect: t3 == 0x00000003 */
    *p = g_a / 4L;
    t4 = g_t;  /* expect: t4 == 0x0003D090 */
    l_r = g_a % g_b;
    t5 = l_r;  /* expect: t5 == 0x00000004 */
    l_r = g_a * -3L;
    t6 = l_r;  /* expect: t6 == 0xFFD23937 */
    l_r = l_r / 5L;
    t7 = l_r;  /* expect: t7 == 0xFFF6D83F */
    l_s = g_a % 7L;
    t8 = l_s;  /* expect: t8 == 0x00000004 */
}
