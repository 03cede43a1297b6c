/* 32-bit tests against 0: the ordered comparisons of a frame value with the
   constant 0 on either side (unsigned: x < 0 never holds, 0 < x holds for
   every x but 0; signed: the sign bit), the sign test of a banked global,
   and the truth of a frame value, a banked global and a value in program
   memory. Every byte alone takes part: values with one byte set, the top
   bit alone, all bits and all but the top one.

   unsigned_tests[i], of a frame value x: bit 0 x < 0, bit 1 0 > x, bit 2
   0 < x, bit 3 x > 0, bit 4 if (x), bit 5 !x.
   signed_tests[i]: bit 0 x < 0 and bit 1 0 > x of a frame value, bit 2
   g < 0 of a global, bit 3 if (g), bit 4 if (r) of the value in program
   memory, bit 5 !r. */

#define VALUES 8

unsigned long values[VALUES] = {0x00000000, 0x00000001, 0x00000100, 0x00010000, 0x01000000, 0x80000000, 0xFFFFFFFF, 0x7FFFFFFF};
rom long rom_values[VALUES] = {0x00000000, 0x00000001, 0x00000100, 0x00010000, 0x01000000, 0x80000000, 0xFFFFFFFF, 0x7FFFFFFF};
long g;
unsigned char unsigned_tests[VALUES], signed_tests[VALUES];

unsigned char test_unsigned(unsigned long x)
{
    unsigned char m = 0;
    if (x < 0) m = m | 1;
    if (0 > x) m = m | 2;
    if (0 < x) m = m | 4;
    if (x > 0) m = m | 8;
    if (x) m = m | 16;
    if (!x) m = m | 32;
    return m;
}

unsigned char test_signed(long x, unsigned char i)
{
    unsigned char m = 0;
    if (x < 0) m = m | 1;
    if (0 > x) m = m | 2;
    if (g < 0) m = m | 4;
    if (g) m = m | 8;
    if (rom_values[i]) m = m | 16;
    if (!rom_values[i]) m = m | 32;
    return m;
}

void main(void)
{
    unsigned char i;
    for (i = 0; i < VALUES; i = i + 1) {
        g = values[i];
        unsigned_tests[i] = test_unsigned(values[i]);
        signed_tests[i] = test_signed(values[i], i);
    }
    /* expect: unsigned_tests[0] == 32 */ /* expect: signed_tests[0] == 32 */  /* 0 */
    /* expect: unsigned_tests[1] == 28 */ /* expect: signed_tests[1] == 24 */  /* byte 0 only */
    /* expect: unsigned_tests[2] == 28 */ /* expect: signed_tests[2] == 24 */  /* byte 1 only */
    /* expect: unsigned_tests[3] == 28 */ /* expect: signed_tests[3] == 24 */  /* byte 2 only */
    /* expect: unsigned_tests[4] == 28 */ /* expect: signed_tests[4] == 24 */  /* byte 3 only */
    /* expect: unsigned_tests[5] == 28 */ /* expect: signed_tests[5] == 31 */  /* the top bit only */
    /* expect: unsigned_tests[6] == 28 */ /* expect: signed_tests[6] == 31 */  /* all bits */
    /* expect: unsigned_tests[7] == 28 */ /* expect: signed_tests[7] == 24 */  /* all bits but the top one */
}
