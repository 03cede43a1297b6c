/* Expressions of several operators over mixed widths, with intermediate
   results kept in locals and the carries and borrows crossing every byte. */

unsigned char byte_a = 0xF0, byte_b = 0x20;
int word_a = 0x00FF, word_b = -1;
long long_a = 0x00FFFFFF;
unsigned long mask = 0xF0F0F0F0;

unsigned char byte_sum;
int word_sum, word_diff, mixed;
long long_sum, long_bits, chained;
short long slong_diff;

void main(void)
{
    long t;
    byte_sum = byte_a + byte_b;           /* expect: byte_sum == 0x10 */
    word_sum = word_a + 1;                /* expect: word_sum == 0x0100 */
    word_diff = 0 - word_a;               /* expect: word_diff == 0xFF01 */
    mixed = (word_a ^ byte_a) | word_b;   /* expect: mixed == -1 */
    long_sum = long_a + 1;                /* expect: long_sum == 0x01000000 */
    long_bits = (long_a & mask) ^ 0x0F;   /* expect: long_bits == 0x00F0F0FF */
    t = long_a - word_b;
    t = t - 0x01000000;
    chained = t + (word_a & byte_a);      /* expect: chained == 0x000000F0 */
    slong_diff = long_a - 0x7FFFFF;       /* expect: slong_diff:24 == 0x800000 */
}
