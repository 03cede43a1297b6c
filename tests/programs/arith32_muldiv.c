/* 32-bit products and quotients by the constants done in line: -1 * x (the
   negation: 0 stays 0, 0x80000000 stays 0x80000000, the carry of the low
   byte runs up through the complemented bytes), the unsigned product by
   256 worked in place in the result (byte 3 lost, byte 0 cleared) and the
   unsigned quotient by 256, also written over its own dividend. */

long n_one = 1, n_zero = 0, n_min = 0x80000000L, n_mixed = 0x00FF0100L;
unsigned char pad[300] = { 1 };
unsigned long u_value = 0x12345678UL, u_ones = 0xFFFFFFFFUL, u_self = 0x89ABCDEFUL;
long neg_one, neg_zero, neg_min, neg_mixed;
unsigned long times_value, times_ones, times_sum, over_value, over_ones;

void main(void)
{
    neg_one = -1L * n_one;              /* expect: neg_one == -1 */
    neg_zero = -1L * n_zero;            /* expect: neg_zero == 0 */
    neg_min = -1L * n_min;              /* expect: neg_min == 0x80000000 */
    neg_mixed = -1L * n_mixed;          /* expect: neg_mixed == 0xFF00FF00 */

    times_value = u_value * 256UL;      /* expect: times_value == 0x34567800 */
    times_ones = u_ones * 256UL;        /* expect: times_ones == 0xFFFFFF00 */
    times_sum = (u_value + u_ones) * 256UL;  /* expect: times_sum == 0x34567700 */

    over_value = u_value / 256UL;       /* expect: over_value == 0x00123456 */
    over_ones = u_ones / 256UL;         /* expect: over_ones == 0x00FFFFFF */
    u_self = u_self / 256UL;            /* expect: u_self == 0x0089ABCD */
    pad[0] = pad[299];
}
