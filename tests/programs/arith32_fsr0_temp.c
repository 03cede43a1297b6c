/* A 32-bit value read through FSR0 added to, or combined with, a value
   computed into a compiler temporary, the result left in the temporary for
   the next operation: all four bytes read through POSTINC0, the carry of
   the addition through every byte. */

long ga = 0x0001E240L, gb = -7L, gc = 0x0F0F0F0FL;
long arr[3] = {1L, 0x00FFFF01L, 3L};
long *p = &arr[1];

long sum, and_sub, or_sub, xor_sub, carry;

void main(void)
{
    long la = 0x12345678L, lb = 0x00000079L;

    sum = (*p + (la - lb)) + ga;  /* expect: sum == 0x13363740 */
    and_sub = ga - (*p & (ga - gb));  /* expect: and_sub == 0x0000003F */
    or_sub = (*p | (ga - gb)) - gc;  /* expect: or_sub == 0xF1F0F038 */
    xor_sub = (*p ^ (la + lb)) - gc;  /* expect: xor_sub == 0x03BC9AE1 */
    carry = (*p + (gb - gc)) - gb;  /* expect: carry == 0xF1F0EFF2 */
}
