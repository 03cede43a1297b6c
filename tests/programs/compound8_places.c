/* Byte compound assignments whose operand lives elsewhere than the
   target: a frame operand into a byte through FSR0 or in program memory,
   a RAM operand into a frame byte, and the value of the assignment taken
   in W (tested for zero), in PRODL and in TABLAT. */

unsigned char d1 = 0x35U;
rom unsigned char d2 = 0x35U;
unsigned char c3;
unsigned char o3 = 0x0FU;
unsigned char d4 = 0x35U;
rom unsigned char d5 = 0x35U;
unsigned char c6;
unsigned char o6 = 0x40U;
unsigned char d7 = 0xF3U;
rom unsigned char d8 = 0xF3U;
unsigned char c9;
unsigned char o9 = 0x3CU;
unsigned char d10 = 0x81U;
rom unsigned char d11 = 0x81U;
unsigned char c12;
unsigned char o12 = 0x18U;
unsigned char d13 = 0xAAU;
rom unsigned char d14 = 0xAAU;
unsigned char c15;
unsigned char o15 = 0x0FU;
unsigned char d16 = 0x13U;
rom unsigned char d17 = 0x13U;
unsigned char c18;
unsigned char o18 = 0x05U;
unsigned char d19 = 0xF0U;
unsigned char o19 = 0x10U;
unsigned char r19;
unsigned char d20 = 0x40U;
unsigned char o20 = 0x40U;
unsigned char r20;
unsigned char d21 = 0x41U;
unsigned char o21 = 0x40U;
unsigned char r21;
unsigned char d22 = 0x5AU;
unsigned char o22 = 0x5AU;
unsigned char r22;
unsigned char *p_uchar;
rom unsigned char *rp_uchar;

void main(void)
{
    unsigned char o1 = 0x0FU;
    unsigned char o2 = 0x0FU;
    unsigned char d3 = 0x35U;
    unsigned char o4 = 0x40U;
    unsigned char o5 = 0x40U;
    unsigned char d6 = 0x35U;
    unsigned char o7 = 0x3CU;
    unsigned char o8 = 0x3CU;
    unsigned char d9 = 0xF3U;
    unsigned char o10 = 0x18U;
    unsigned char o11 = 0x18U;
    unsigned char d12 = 0x81U;
    unsigned char o13 = 0x0FU;
    unsigned char o14 = 0x0FU;
    unsigned char d15 = 0xAAU;
    unsigned char o16 = 0x05U;
    unsigned char o17 = 0x05U;
    unsigned char d18 = 0x13U;

    p_uchar = &d1;
    *p_uchar += o1;  /* expect: d1:8 == 0x44 */
    rp_uchar = &d2;
    *rp_uchar += o2;  /* expect: d2:8 == 0x44 */
    d3 += o3;  /* expect: c3:8 == 0x44 */
    c3 = d3;
    p_uchar = &d4;
    *p_uchar -= o4;  /* expect: d4:8 == 0xF5 */
    rp_uchar = &d5;
    *rp_uchar -= o5;  /* expect: d5:8 == 0xF5 */
    d6 -= o6;  /* expect: c6:8 == 0xF5 */
    c6 = d6;
    p_uchar = &d7;
    *p_uchar &= o7;  /* expect: d7:8 == 0x30 */
    rp_uchar = &d8;
    *rp_uchar &= o8;  /* expect: d8:8 == 0x30 */
    d9 &= o9;  /* expect: c9:8 == 0x30 */
    c9 = d9;
    p_uchar = &d10;
    *p_uchar |= o10;  /* expect: d10:8 == 0x99 */
    rp_uchar = &d11;
    *rp_uchar |= o11;  /* expect: d11:8 == 0x99 */
    d12 |= o12;  /* expect: c12:8 == 0x99 */
    c12 = d12;
    p_uchar = &d13;
    *p_uchar ^= o13;  /* expect: d13:8 == 0xA5 */
    rp_uchar = &d14;
    *rp_uchar ^= o14;  /* expect: d14:8 == 0xA5 */
    d15 ^= o15;  /* expect: c15:8 == 0xA5 */
    c15 = d15;
    p_uchar = &d16;
    *p_uchar *= o16;  /* expect: d16:8 == 0x5F */
    rp_uchar = &d17;
    *rp_uchar *= o17;  /* expect: d17:8 == 0x5F */
    d18 *= o18;  /* expect: c18:8 == 0x5F */
    c18 = d18;
    if (d19 += o19) r19 = 1; else r19 = 2;  /* expect: d19:8 == 0x00 */ /* expect: r19 == 2 */
    if (d20 -= o20) r20 = 1; else r20 = 2;  /* expect: d20:8 == 0x00 */ /* expect: r20 == 2 */
    if (d21 -= o21) r21 = 1; else r21 = 2;  /* expect: d21:8 == 0x01 */ /* expect: r21 == 1 */
    if (d22 ^= o22) r22 = 1; else r22 = 2;  /* expect: d22:8 == 0x00 */ /* expect: r22 == 2 */
}
