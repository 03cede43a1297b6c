/* 16-bit compound assignments to frame variables whose operand is a
   math-library result on the software stack (a quotient): it is popped as
   it is read, low byte first for add and subtract, high byte first for the
   logical operations. */

int a = 1000, b = 7;
int r1, r2, r3, r4, r5;

void main(void)
{
    int l1 = 5, l2 = 0x0F0F, l3 = 100, l4 = 0x1200, l5 = 0x00FF;

    l1 += a / b;   /* 1000 / 7 = 142 = 0x008E */
    l2 &= a / b;
    l3 -= a / b;
    l4 |= a / b;
    l5 ^= a / b;
    r1 = l1;       /* expect: r1 == 147 */
    r2 = l2;       /* expect: r2 == 0x000E */
    r3 = l3;       /* expect: r3 == -42 */
    r4 = l4;       /* expect: r4 == 0x128E */
    r5 = l5;       /* expect: r5 == 0x0071 */
}
