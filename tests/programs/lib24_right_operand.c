/* 24-bit library results (products, quotients, remainders) as the right
   operand of + - & | ^, the other operand a variable in the access bank or
   any bank; the cases of lib24_right_operand.h with far variables. */

#include "lib24_right_operand.h"

short long a = 1000;
unsigned short long ua = 0x123456, ub = 0x10, uc = 0xFFFFFF;
short long r[9]; unsigned short long ur[4];
void main(void) {
    r[0] = c + a * b;        /* expect: r[0]:24 == 67000 */
    r[1] = c - a * b;        /* expect: r[1]:24 == 73000 */
    r[2] = a * b + c / d;    /* expect: r[2]:24 == 7000 */
    r[3] = c % d - a * b;    /* expect: r[3]:24 == 3000 */
    r[4] = c - c / d;        /* expect: r[4]:24 == 60000 */
    ur[0] = uc & ua * ub;    /* expect: ur[0]:24 == 0x234560 */
    ur[1] = ub | ua / ub;    /* expect: ur[1]:24 == 0x012355 */
    ur[2] = uc ^ ua % ub;    /* expect: ur[2]:24 == 0xFFFFF9 */
    ur[3] = ub - ua % ub;    /* expect: ur[3]:24 == 0x00000A */
    RIGHT_OPERAND_CASES(a, r[5], r[6], r[7], r[8])
}
/* expect: r[5]:24 == -209000 */ /* expect: r[6]:24 == 73000 */ /* expect: r[7]:24 == 9464 */
/* expect: r[8]:24 == 1000 */
