/* With integer promotion a comparison's value is an int, made straight
   from the condition into a banked int: from a sign test and ordered
   comparisons of bytes, true and false, and widened on to 32 bits. */
/* options: -Oi */

char neg = -3, pos = 3;
unsigned char one = 1, two = 2, zero = 0;
int i_sign[2], i_lt[2], i_gt[2];
long l_lt[2];

void main(void)
{
    i_sign[0] = neg < 0;        /* expect: i_sign[0] == 1 */
    i_sign[1] = pos < 0;        /* expect: i_sign[1] == 0 */
    i_lt[0] = one < two;        /* expect: i_lt[0] == 1 */
    i_lt[1] = two < one;        /* expect: i_lt[1] == 0 */
    i_gt[0] = two > one;        /* expect: i_gt[0] == 1 */
    i_gt[1] = one > one;        /* expect: i_gt[1] == 0 */
    l_lt[0] = neg < pos;        /* expect: l_lt[0] == 1 */
    l_lt[1] = pos < neg;        /* expect: l_lt[1] == 0 */
}

