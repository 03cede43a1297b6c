/* if (x & mask) for a 16-bit near variable (access bank, no bank select),
   the mask on either side and in one byte only: bits 7, 15, 0 and 8, a
   whole byte and 0. One bit per test as in cmp24_mask16_kinds.c. */
/* modes: traditional */

#pragma udata access near_vars
near unsigned int n;
#pragma udata
rom unsigned int values[6] = {0x0000, 0xFFFF, 0x8000, 0x0080, 0x0101, 0x7F7E};
unsigned char r_near[6];

unsigned char near_tests(void)
{
    unsigned char m = 0;
    if (n & 0x0080) m |= 1;
    if (n & 0x8000) m |= 2;
    if (0x0001 & n) m |= 4;
    if (0x0100 & n) m |= 8;
    if (n & 0x0000) m |= 16;
    if (0xFF00 & n) m |= 32;
    if (n & 0x00FF) m |= 64;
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
