/* 24-bit compound assignments between places of different kinds: a
   frame operand into a banked variable, through FSR0 and in program
   memory (as statements and with the value used); operands read
   through FSR0 and TBLPTR into a banked variable. */

unsigned short long d1 = 0x12F0FFUL;
unsigned short long d2 = 0x12F0FFUL;
rom unsigned short long d3 = 0x12F0FFUL;
unsigned short long d4 = 0x12F0FFUL;
unsigned short long r4;
rom unsigned short long d5 = 0x12F0FFUL;
unsigned short long r5;
unsigned short long d6 = 0x12F0FFUL;
unsigned short long o6 = 0x0E2501UL;
unsigned short long d7 = 0x12F0FFUL;
rom unsigned short long o7 = 0x0E2501UL;
unsigned short long d8 = 0x120000UL;
unsigned short long d9 = 0x120000UL;
rom unsigned short long d10 = 0x120000UL;
unsigned short long d11 = 0x120000UL;
unsigned short long r11;
rom unsigned short long d12 = 0x120000UL;
unsigned short long r12;
unsigned short long d13 = 0x120000UL;
unsigned short long o13 = 0x000001UL;
unsigned short long d14 = 0x120000UL;
rom unsigned short long o14 = 0x000001UL;
unsigned short long d15 = 0xF0F3F0UL;
unsigned short long d16 = 0xF0F3F0UL;
rom unsigned short long d17 = 0xF0F3F0UL;
unsigned short long d18 = 0xF0F3F0UL;
unsigned short long r18;
rom unsigned short long d19 = 0xF0F3F0UL;
unsigned short long r19;
unsigned short long d20 = 0xF0F3F0UL;
unsigned short long o20 = 0x3C0FFFUL;
unsigned short long d21 = 0xF0F3F0UL;
rom unsigned short long o21 = 0x3C0FFFUL;
unsigned short long d22 = 0x800100UL;
unsigned short long d23 = 0x800100UL;
rom unsigned short long d24 = 0x800100UL;
unsigned short long d25 = 0x800100UL;
unsigned short long r25;
rom unsigned short long d26 = 0x800100UL;
unsigned short long r26;
unsigned short long d27 = 0x800100UL;
unsigned short long o27 = 0x180001UL;
unsigned short long d28 = 0x800100UL;
rom unsigned short long o28 = 0x180001UL;
unsigned short long d29 = 0xAAAAAAUL;
unsigned short long d30 = 0xAAAAAAUL;
rom unsigned short long d31 = 0xAAAAAAUL;
unsigned short long d32 = 0xAAAAAAUL;
unsigned short long r32;
rom unsigned short long d33 = 0xAAAAAAUL;
unsigned short long r33;
unsigned short long d34 = 0xAAAAAAUL;
unsigned short long o34 = 0x0FF0FFUL;
unsigned short long d35 = 0xAAAAAAUL;
rom unsigned short long o35 = 0x0FF0FFUL;
unsigned short long *p_uslong;
unsigned short long *q_uslong;
rom unsigned short long *rp_uslong;
rom unsigned short long *rq_uslong;

void main(void)
{
    unsigned short long o1 = 0x0E2501UL;
    unsigned short long o2 = 0x0E2501UL;
    unsigned short long o3 = 0x0E2501UL;
    unsigned short long o4 = 0x0E2501UL;
    unsigned short long o5 = 0x0E2501UL;
    unsigned short long o8 = 0x000001UL;
    unsigned short long o9 = 0x000001UL;
    unsigned short long o10 = 0x000001UL;
    unsigned short long o11 = 0x000001UL;
    unsigned short long o12 = 0x000001UL;
    unsigned short long o15 = 0x3C0FFFUL;
    unsigned short long o16 = 0x3C0FFFUL;
    unsigned short long o17 = 0x3C0FFFUL;
    unsigned short long o18 = 0x3C0FFFUL;
    unsigned short long o19 = 0x3C0FFFUL;
    unsigned short long o22 = 0x180001UL;
    unsigned short long o23 = 0x180001UL;
    unsigned short long o24 = 0x180001UL;
    unsigned short long o25 = 0x180001UL;
    unsigned short long o26 = 0x180001UL;
    unsigned short long o29 = 0x0FF0FFUL;
    unsigned short long o30 = 0x0FF0FFUL;
    unsigned short long o31 = 0x0FF0FFUL;
    unsigned short long o32 = 0x0FF0FFUL;
    unsigned short long o33 = 0x0FF0FFUL;

    d1 += o1;  /* expect: d1:24 == 0x211600 */
    p_uslong = &d2;
    *p_uslong += o2;  /* expect: d2:24 == 0x211600 */
    rp_uslong = &d3;
    *rp_uslong += o3;  /* expect: d3:24 == 0x211600 */
    p_uslong = &d4;
    r4 = (*p_uslong += o4);  /* expect: d4:24 == 0x211600 */ /* expect: r4:24 == 0x211600 */
    rp_uslong = &d5;
    r5 = (*rp_uslong += o5);  /* expect: d5:24 == 0x211600 */ /* expect: r5:24 == 0x211600 */
    q_uslong = &o6;
    d6 += *q_uslong;  /* expect: d6:24 == 0x211600 */
    rq_uslong = &o7;
    d7 += *rq_uslong;  /* expect: d7:24 == 0x211600 */
    d8 -= o8;  /* expect: d8:24 == 0x11FFFF */
    p_uslong = &d9;
    *p_uslong -= o9;  /* expect: d9:24 == 0x11FFFF */
    rp_uslong = &d10;
    *rp_uslong -= o10;  /* expect: d10:24 == 0x11FFFF */
    p_uslong = &d11;
    r11 = (*p_uslong -= o11);  /* expect: d11:24 == 0x11FFFF */ /* expect: r11:24 == 0x11FFFF */
    rp_uslong = &d12;
    r12 = (*rp_uslong -= o12);  /* expect: d12:24 == 0x11FFFF */ /* expect: r12:24 == 0x11FFFF */
    q_uslong = &o13;
    d13 -= *q_uslong;  /* expect: d13:24 == 0x11FFFF */
    rq_uslong = &o14;
    d14 -= *rq_uslong;  /* expect: d14:24 == 0x11FFFF */
    d15 &= o15;  /* expect: d15:24 == 0x3003F0 */
    p_uslong = &d16;
    *p_uslong &= o16;  /* expect: d16:24 == 0x3003F0 */
    rp_uslong = &d17;
    *rp_uslong &= o17;  /* expect: d17:24 == 0x3003F0 */
    p_uslong = &d18;
    r18 = (*p_uslong &= o18);  /* expect: d18:24 == 0x3003F0 */ /* expect: r18:24 == 0x3003F0 */
    rp_uslong = &d19;
    r19 = (*rp_uslong &= o19);  /* expect: d19:24 == 0x3003F0 */ /* expect: r19:24 == 0x3003F0 */
    q_uslong = &o20;
    d20 &= *q_uslong;  /* expect: d20:24 == 0x3003F0 */
    rq_uslong = &o21;
    d21 &= *rq_uslong;  /* expect: d21:24 == 0x3003F0 */
    d22 |= o22;  /* expect: d22:24 == 0x980101 */
    p_uslong = &d23;
    *p_uslong |= o23;  /* expect: d23:24 == 0x980101 */
    rp_uslong = &d24;
    *rp_uslong |= o24;  /* expect: d24:24 == 0x980101 */
    p_uslong = &d25;
    r25 = (*p_uslong |= o25);  /* expect: d25:24 == 0x980101 */ /* expect: r25:24 == 0x980101 */
    rp_uslong = &d26;
    r26 = (*rp_uslong |= o26);  /* expect: d26:24 == 0x980101 */ /* expect: r26:24 == 0x980101 */
    q_uslong = &o27;
    d27 |= *q_uslong;  /* expect: d27:24 == 0x980101 */
    rq_uslong = &o28;
    d28 |= *rq_uslong;  /* expect: d28:24 == 0x980101 */
    d29 ^= o29;  /* expect: d29:24 == 0xA55A55 */
    p_uslong = &d30;
    *p_uslong ^= o30;  /* expect: d30:24 == 0xA55A55 */
    rp_uslong = &d31;
    *rp_uslong ^= o31;  /* expect: d31:24 == 0xA55A55 */
    p_uslong = &d32;
    r32 = (*p_uslong ^= o32);  /* expect: d32:24 == 0xA55A55 */ /* expect: r32:24 == 0xA55A55 */
    rp_uslong = &d33;
    r33 = (*rp_uslong ^= o33);  /* expect: d33:24 == 0xA55A55 */ /* expect: r33:24 == 0xA55A55 */
    q_uslong = &o34;
    d34 ^= *q_uslong;  /* expect: d34:24 == 0xA55A55 */
    rq_uslong = &o35;
    d35 ^= *rq_uslong;  /* expect: d35:24 == 0xA55A55 */
}
