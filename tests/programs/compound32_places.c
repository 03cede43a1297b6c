/* 32-bit compound assignments of a frame operand through FSR0 and in
   program memory, as statements and with the value used. */

unsigned long d1 = 0x7A12F0FFUL;
rom unsigned long d2 = 0x7A12F0FFUL;
unsigned long d3 = 0x7A12F0FFUL;
unsigned long r3;
rom unsigned long d4 = 0x7A12F0FFUL;
unsigned long r4;
unsigned long d5 = 0x12000000UL;
rom unsigned long d6 = 0x12000000UL;
unsigned long d7 = 0x12000000UL;
unsigned long r7;
rom unsigned long d8 = 0x12000000UL;
unsigned long r8;
unsigned long d9 = 0xF0F3F0FFUL;
rom unsigned long d10 = 0xF0F3F0FFUL;
unsigned long d11 = 0xF0F3F0FFUL;
unsigned long r11;
rom unsigned long d12 = 0xF0F3F0FFUL;
unsigned long r12;
unsigned long d13 = 0x80010000UL;
rom unsigned long d14 = 0x80010000UL;
unsigned long d15 = 0x80010000UL;
unsigned long r15;
rom unsigned long d16 = 0x80010000UL;
unsigned long r16;
unsigned long d17 = 0xAAAAAAAAUL;
rom unsigned long d18 = 0xAAAAAAAAUL;
unsigned long d19 = 0xAAAAAAAAUL;
unsigned long r19;
rom unsigned long d20 = 0xAAAAAAAAUL;
unsigned long r20;
unsigned long *p_ulong;
rom unsigned long *rp_ulong;

void main(void)
{
    unsigned long o1 = 0x0E2501FFUL;
    unsigned long o2 = 0x0E2501FFUL;
    unsigned long o3 = 0x0E2501FFUL;
    unsigned long o4 = 0x0E2501FFUL;
    unsigned long o5 = 0x00000001UL;
    unsigned long o6 = 0x00000001UL;
    unsigned long o7 = 0x00000001UL;
    unsigned long o8 = 0x00000001UL;
    unsigned long o9 = 0x3C0FFF0FUL;
    unsigned long o10 = 0x3C0FFF0FUL;
    unsigned long o11 = 0x3C0FFF0FUL;
    unsigned long o12 = 0x3C0FFF0FUL;
    unsigned long o13 = 0x18000100UL;
    unsigned long o14 = 0x18000100UL;
    unsigned long o15 = 0x18000100UL;
    unsigned long o16 = 0x18000100UL;
    unsigned long o17 = 0x0FF0FF00UL;
    unsigned long o18 = 0x0FF0FF00UL;
    unsigned long o19 = 0x0FF0FF00UL;
    unsigned long o20 = 0x0FF0FF00UL;

    p_ulong = &d1;
    *p_ulong += o1;  /* expect: d1:32 == 0x8837F2FE */
    rp_ulong = &d2;
    *rp_ulong += o2;  /* expect: d2:32 == 0x8837F2FE */
    p_ulong = &d3;
    r3 = (*p_ulong += o3);  /* expect: d3:32 == 0x8837F2FE */ /* expect: r3:32 == 0x8837F2FE */
    rp_ulong = &d4;
    r4 = (*rp_ulong += o4);  /* expect: d4:32 == 0x8837F2FE */ /* expect: r4:32 == 0x8837F2FE */
    p_ulong = &d5;
    *p_ulong -= o5;  /* expect: d5:32 == 0x11FFFFFF */
    rp_ulong = &d6;
    *rp_ulong -= o6;  /* expect: d6:32 == 0x11FFFFFF */
    p_ulong = &d7;
    r7 = (*p_ulong -= o7);  /* expect: d7:32 == 0x11FFFFFF */ /* expect: r7:32 == 0x11FFFFFF */
    rp_ulong = &d8;
    r8 = (*rp_ulong -= o8);  /* expect: d8:32 == 0x11FFFFFF */ /* expect: r8:32 == 0x11FFFFFF */
    p_ulong = &d9;
    *p_ulong &= o9;  /* expect: d9:32 == 0x3003F00F */
    rp_ulong = &d10;
    *rp_ulong &= o10;  /* expect: d10:32 == 0x3003F00F */
    p_ulong = &d11;
    r11 = (*p_ulong &= o11);  /* expect: d11:32 == 0x3003F00F */ /* expect: r11:32 == 0x3003F00F */
    rp_ulong = &d12;
    r12 = (*rp_ulong &= o12);  /* expect: d12:32 == 0x3003F00F */ /* expect: r12:32 == 0x3003F00F */
    p_ulong = &d13;
    *p_ulong |= o13;  /* expect: d13:32 == 0x98010100 */
    rp_ulong = &d14;
    *rp_ulong |= o14;  /* expect: d14:32 == 0x98010100 */
    p_ulong = &d15;
    r15 = (*p_ulong |= o15);  /* expect: d15:32 == 0x98010100 */ /* expect: r15:32 == 0x98010100 */
    rp_ulong = &d16;
    r16 = (*rp_ulong |= o16);  /* expect: d16:32 == 0x98010100 */ /* expect: r16:32 == 0x98010100 */
    p_ulong = &d17;
    *p_ulong ^= o17;  /* expect: d17:32 == 0xA55A55AA */
    rp_ulong = &d18;
    *rp_ulong ^= o18;  /* expect: d18:32 == 0xA55A55AA */
    p_ulong = &d19;
    r19 = (*p_ulong ^= o19);  /* expect: d19:32 == 0xA55A55AA */ /* expect: r19:32 == 0xA55A55AA */
    rp_ulong = &d20;
    r20 = (*rp_ulong ^= o20);  /* expect: d20:32 == 0xA55A55AA */ /* expect: r20:32 == 0xA55A55AA */
}
