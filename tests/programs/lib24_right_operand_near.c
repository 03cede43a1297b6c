/* 24-bit library results as the right operand of + - ^, with the result
   in the access bank and the other operand near or far (the cases:
   lib24_right_operand.h). */
/* modes: traditional */

#pragma udata access near_vars
near short long na, nr0, nr1, nr2, nr3;
#pragma udata

#include "lib24_right_operand.h"

void main(void)
{
    na = 1000;
    RIGHT_OPERAND_CASES(na, nr0, nr1, nr2, nr3)
}
/* expect: nr0:24 == -209000 */ /* expect: nr1:24 == 73000 */ /* expect: nr2:24 == 9464 */
/* expect: nr3:24 == 1000 */
