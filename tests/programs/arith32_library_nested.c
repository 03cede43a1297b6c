/* Signed 32-bit products, quotients and remainders whose operands are
   themselves products, quotients and remainders: one result is parked while
   the other is computed in the math library's areas, and a remainder's
   sign correction reads the right divisor. */

long g_a = 1000000L, g_b = -7L, g_c = -250000L, g_d = 3L;

long n1, n2, n3, n4, n5, n6, n7;

void main(void)
{
    long l_a = -123456L, l_b = 10L;

    n1 = (g_a / g_b) / (g_c / g_d);  /* expect: n1 == 0x00000001 */
    n2 = (g_a % g_b) * (g_c % g_d);  /* expect: n2 == 0xFFFFFFFF */
    n3 = (g_a * g_d) % (g_c * g_b);  /* expect: n3 == 0x001312D0 */
    n4 = (l_a / g_b) % (l_b - g_d);  /* expect: n4 == 0x00000003 */
    n5 = l_a % (g_c / l_b);  /* expect: n5 == 0xFFFFA460 */
    n6 = (g_a / l_b) * (l_a % g_d);  /* expect: n6 == 0x00000000 */
    n7 = g_c / (l_a * g_d);  /* expect: n7 == 0x00000000 */
}
