/* 24-bit library results as the right operand of + - & | ^, with the result
   in the access bank and the other operand near or far. */
/* modes: traditional */

#pragma udata access near_vars
near short long na, nr0, nr1, nr2, nr3;
#pragma udata
short long b = -3, c = 70000, d = 7;

void main(void)
{
    na = 1000;
    nr0 = na + c * b;      /* expect: nr0:24 == -209000 */
    nr1 = c - na * b;      /* expect: nr1:24 == 73000 */
    nr2 = na ^ c / d;      /* expect: nr2:24 == 9464 */
    nr3 = na - c % d;      /* expect: nr3:24 == 1000 */
}
