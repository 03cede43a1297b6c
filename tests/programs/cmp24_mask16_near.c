/* if (x & mask) for a 16-bit near variable (access bank, no bank select),
   the mask on either side and in one byte only: bits 7, 15, 0 and 8, a
   whole byte and 0 (the tests: cmp24_mask16.h). */
/* modes: traditional */

#pragma udata access near_vars
near unsigned int n;
#pragma udata

#include "cmp24_mask16.h"

unsigned char r_near[6];

unsigned char near_tests(void)
{
    unsigned char m = 0;
    MASK_TESTS(n)
    return m;
}

void main(void)
{
    unsigned char i;
    for (i = 0; i < 6; i++) {
        n = values[i];
        r_near[i] = near_tests();
    }
}
/* expect: r_near[0] == 0 */ /* expect: r_near[1] == 111 */ /* expect: r_near[2] == 34 */
/* expect: r_near[3] == 65 */ /* expect: r_near[4] == 108 */ /* expect: r_near[5] == 104 */
