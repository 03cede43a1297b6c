/* 32-bit compound assignments into banked variables of a frame operand,
   of operands read through FSR0 and TBLPTR, and of zero-extended 16-bit
   and 8-bit banked operands. */

unsigned long d1 = 0x7A12F0FFUL;
unsigned long d2 = 0x7A12F0FFUL;
unsigned long o2 = 0x0E2501FFUL;
unsigned long d3 = 0x7A12F0FFUL;
rom unsigned long o3 = 0x0E2501FFUL;
unsigned long d4 = 0x7A12F0FFUL;
unsigned int o4 = 0x01FFU;
unsigned long d5 = 0x7A12F0FFUL;
unsigned char o5 = 0xFFU;
unsigned long d6 = 0x12000000UL;
unsigned long d7 = 0x12000000UL;
unsigned long o7 = 0x00000001UL;
unsigned long d8 = 0x12000000UL;
rom unsigned long o8 = 0x00000001UL;
unsigned long d9 = 0x12000000UL;
unsigned int o9 = 0x0001U;
unsigned long d10 = 0x12000000UL;
unsigned char o10 = 0x01U;
unsigned long d11 = 0xF0F3F0FFUL;
unsigned long d12 = 0xF0F3F0FFUL;
unsigned long o12 = 0x3C0FFF0FUL;
unsigned long d13 = 0xF0F3F0FFUL;
rom unsigned long o13 = 0x3C0FFF0FUL;
unsigned long d14 = 0xF0F3F0FFUL;
unsigned int o14 = 0xFF0FU;
unsigned long d15 = 0xF0F3F0FFUL;
unsigned char o15 = 0x0FU;
unsigned long d16 = 0x80010000UL;
unsigned long d17 = 0x80010000UL;
unsigned long o17 = 0x18000100UL;
unsigned long d18 = 0x80010000UL;
rom unsigned long o18 = 0x18000100UL;
unsigned long d19 = 0x80010000UL;
unsigned int o19 = 0x0100U;
unsigned long d20 = 0x80010000UL;
unsigned char o20 = 0x00U;
unsigned long d21 = 0xAAAAAAAAUL;
unsigned long d22 = 0xAAAAAAAAUL;
unsigned long o22 = 0x0FF0FF00UL;
unsigned long d23 = 0xAAAAAAAAUL;
rom unsigned long o23 = 0x0FF0FF00UL;
unsigned long d24 = 0xAAAAAAAAUL;
unsigned int o24 = 0xFF00U;
unsigned long d25 = 0xAAAAAAAAUL;
unsigned char o25 = 0x00U;
unsigned long *q_ulong;
rom unsigned long *rq_ulong;

void main(void)
{
    unsigned long o1 = 0x0E2501FFUL;
    unsigned long o6 = 0x00000001UL;
    unsigned long o11 = 0x3C0FFF0FUL;
    unsigned long o16 = 0x18000100UL;
    unsigned long o21 = 0x0FF0FF00UL;

    d1 += o1;  /* expect: d1:32 == 0x8837F2FE */
    q_ulong = &o2;
    d2 += *q_ulong;  /* expect: d2:32 == 0x8837F2FE */
    rq_ulong = &o3;
    d3 += *rq_ulong;  /* expect: d3:32 == 0x8837F2FE */
    d4 += o4;  /* expect: d4:32 == 0x7A12F2FE */
    d5 += o5;  /* expect: d5:32 == 0x7A12F1FE */
    d6 -= o6;  /* expect: d6:32 == 0x11FFFFFF */
    q_ulong = &o7;
    d7 -= *q_ulong;  /* expect: d7:32 == 0x11FFFFFF */
    rq_ulong = &o8;
    d8 -= *rq_ulong;  /* expect: d8:32 == 0x11FFFFFF */
    d9 -= o9;  /* expect: d9:32 == 0x11FFFFFF */
    d10 -= o10;  /* expect: d10:32 == 0x11FFFFFF */
    d11 &= o11;  /* expect: d11:32 == 0x3003F00F */
    q_ulong = &o12;
    d12 &= *q_ulong;  /* expect: d12:32 == 0x3003F00F */
    rq_ulong = &o13;
    d13 &= *rq_ulong;  /* expect: d13:32 == 0x3003F00F */
    d14 &= o14;  /* expect: d14:32 == 0x0000F00F */
    d15 &= o15;  /* expect: d15:32 == 0x0000000F */
    d16 |= o16;  /* expect: d16:32 == 0x98010100 */
    q_ulong = &o17;
    d17 |= *q_ulong;  /* expect: d17:32 == 0x98010100 */
    rq_ulong = &o18;
    d18 |= *rq_ulong;  /* expect: d18:32 == 0x98010100 */
    d19 |= o19;  /* expect: d19:32 == 0x80010100 */
    d20 |= o20;  /* expect: d20:32 == 0x80010000 */
    d21 ^= o21;  /* expect: d21:32 == 0xA55A55AA */
    q_ulong = &o22;
    d22 ^= *q_ulong;  /* expect: d22:32 == 0xA55A55AA */
    rq_ulong = &o23;
    d23 ^= *rq_ulong;  /* expect: d23:32 == 0xA55A55AA */
    d24 ^= o24;  /* expect: d24:32 == 0xAAAA55AA */
    d25 ^= o25;  /* expect: d25:32 == 0xAAAAAAAA */
}
