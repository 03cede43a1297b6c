/* 24- and 32-bit addition, logic and subtraction with a constant, worked
   in place in the result: a constant byte that changes nothing (add 0, and
   0xFF, or 0) costs nothing, single bits become BSF/BCF/BTG, 1 becomes
   INCF or DECF, and the carry (borrow) of a chained byte runs on through
   the zero bytes above it. Each constant is on the right and, for the
   commutative operators, also on the left. The rom operand combined with a
   constant reads program memory through TBLPTR. Expected values computed on
   the host. */

unsigned long a0 = 0x00FFFFFFUL;
unsigned long r0, l0;
unsigned long a1 = 0x00FFFF00UL;
unsigned long r1, l1;
unsigned long a2 = 0xFFFF0000UL;
unsigned long r2, l2;
unsigned long a3 = 0x12345678UL;
unsigned long r3, l3;
unsigned long a4 = 0x000000FFUL;
unsigned long r4, l4;
unsigned long a5 = 0x7FFFFFFFUL;
unsigned long r5, l5;
unsigned long a6 = 0x12345678UL;
unsigned long r6, l6;
unsigned long a7 = 0xFFFFFFFFUL;
unsigned long r7, l7;
unsigned long a8 = 0x01000000UL;
unsigned long r8, l8;
unsigned long a9 = 0x00010000UL;
unsigned long r9, l9;
unsigned long a10 = 0x00000000UL;
unsigned long r10, l10;
unsigned long a11 = 0x80000000UL;
unsigned long r11, l11;
unsigned long a12 = 0x12345678UL;
unsigned long r12, l12;
unsigned long a13 = 0x00000100UL;
unsigned long r13, l13;
unsigned long a14 = 0xFFFFFFFFUL;
unsigned long r14, l14;
unsigned long a15 = 0xFFFFFFFFUL;
unsigned long r15, l15;
unsigned long a16 = 0xA5A5A5A5UL;
unsigned long r16, l16;
unsigned long a17 = 0xFFFFFFFFUL;
unsigned long r17, l17;
unsigned long a18 = 0x12345678UL;
unsigned long r18, l18;
unsigned long a19 = 0x00000000UL;
unsigned long r19, l19;
unsigned long a20 = 0x12000034UL;
unsigned long r20, l20;
unsigned long a21 = 0x01020304UL;
unsigned long r21, l21;
unsigned long a22 = 0xFF00FF00UL;
unsigned long r22, l22;
unsigned long a23 = 0x12345678UL;
unsigned long r23, l23;
unsigned long a24 = 0x0000FFFFUL;
unsigned long r24, l24;
unsigned short long s0 = 0x00FFFF;
unsigned short long t0, u0;
unsigned short long s1 = 0x00FF00;
unsigned short long t1, u1;
unsigned short long s2 = 0x123456;
unsigned short long t2, u2;
unsigned short long s3 = 0xFFFFFF;
unsigned short long t3, u3;
unsigned short long s4 = 0x010000;
unsigned short long t4, u4;
unsigned short long s5 = 0x000000;
unsigned short long t5, u5;
unsigned short long s6 = 0x123456;
unsigned short long t6, u6;
unsigned short long s7 = 0xFFFFFF;
unsigned short long t7, u7;
unsigned short long s8 = 0xFFFFFF;
unsigned short long t8, u8;
unsigned short long s9 = 0xA5A5A5;
unsigned short long t9, u9;
unsigned short long s10 = 0x000000;
unsigned short long t10, u10;
unsigned short long s11 = 0x120034;
unsigned short long t11, u11;
unsigned short long s12 = 0xFF00FF;
unsigned short long t12, u12;
unsigned short long s13 = 0x123456;
unsigned short long t13, u13;
rom unsigned long rtab[2] = { 0x00FFFFFFUL, 0x12345678UL };
unsigned long rom_add, rom_and, rom_xor, rom_or;

void main(void)
{
    rom unsigned long *rp = &rtab[0];

    r0 = a0 + 0x00000001UL;  /* expect: r0 == 0x01000000 */
    l0 = 0x00000001UL + a0;  /* expect: l0 == 0x01000000 */
    r1 = a1 + 0x00000100UL;  /* expect: r1 == 0x01000000 */
    l1 = 0x00000100UL + a1;  /* expect: l1 == 0x01000000 */
    r2 = a2 + 0x00010000UL;  /* expect: r2 == 0x00000000 */
    l2 = 0x00010000UL + a2;  /* expect: l2 == 0x00000000 */
    r3 = a3 + 0x01000000UL;  /* expect: r3 == 0x13345678 */
    l3 = 0x01000000UL + a3;  /* expect: l3 == 0x13345678 */
    r4 = a4 + 0x000000FFUL;  /* expect: r4 == 0x000001FE */
    l4 = 0x000000FFUL + a4;  /* expect: l4 == 0x000001FE */
    r5 = a5 + 0x80000001UL;  /* expect: r5 == 0x00000000 */
    l5 = 0x80000001UL + a5;  /* expect: l5 == 0x00000000 */
    r6 = a6 + 0x00000000UL;  /* expect: r6 == 0x12345678 */
    l6 = 0x00000000UL + a6;  /* expect: l6 == 0x12345678 */
    r7 = a7 + 0xFFFFFFFFUL;  /* expect: r7 == 0xFFFFFFFE */
    l7 = 0xFFFFFFFFUL + a7;  /* expect: l7 == 0xFFFFFFFE */
    r8 = a8 - 0x00000001UL;  /* expect: r8 == 0x00FFFFFF */
    r9 = a9 - 0x00000100UL;  /* expect: r9 == 0x0000FF00 */
    r10 = a10 - 0x00010000UL;  /* expect: r10 == 0xFFFF0000 */
    r11 = a11 - 0x01000000UL;  /* expect: r11 == 0x7F000000 */
    r12 = a12 - 0x12345679UL;  /* expect: r12 == 0xFFFFFFFF */
    r13 = a13 - 0x000000FFUL;  /* expect: r13 == 0x00000001 */
    r14 = a14 & 0xFFFFFF00UL;  /* expect: r14 == 0xFFFFFF00 */
    l14 = 0xFFFFFF00UL & a14;  /* expect: l14 == 0xFFFFFF00 */
    r15 = a15 & 0x7FFFFFFFUL;  /* expect: r15 == 0x7FFFFFFF */
    l15 = 0x7FFFFFFFUL & a15;  /* expect: l15 == 0x7FFFFFFF */
    r16 = a16 & 0x0F0F0F0FUL;  /* expect: r16 == 0x05050505 */
    l16 = 0x0F0F0F0FUL & a16;  /* expect: l16 == 0x05050505 */
    r17 = a17 & 0xFFFF7FFFUL;  /* expect: r17 == 0xFFFF7FFF */
    l17 = 0xFFFF7FFFUL & a17;  /* expect: l17 == 0xFFFF7FFF */
    r18 = a18 & 0x00000000UL;  /* expect: r18 == 0x00000000 */
    l18 = 0x00000000UL & a18;  /* expect: l18 == 0x00000000 */
    r19 = a19 | 0x00008000UL;  /* expect: r19 == 0x00008000 */
    l19 = 0x00008000UL | a19;  /* expect: l19 == 0x00008000 */
    r20 = a20 | 0x00FFFF00UL;  /* expect: r20 == 0x12FFFF34 */
    l20 = 0x00FFFF00UL | a20;  /* expect: l20 == 0x12FFFF34 */
    r21 = a21 | 0x50607080UL;  /* expect: r21 == 0x51627384 */
    l21 = 0x50607080UL | a21;  /* expect: l21 == 0x51627384 */
    r22 = a22 ^ 0xFF00FF00UL;  /* expect: r22 == 0x00000000 */
    l22 = 0xFF00FF00UL ^ a22;  /* expect: l22 == 0x00000000 */
    r23 = a23 ^ 0x00800000UL;  /* expect: r23 == 0x12B45678 */
    l23 = 0x00800000UL ^ a23;  /* expect: l23 == 0x12B45678 */
    r24 = a24 ^ 0xFFFF0000UL;  /* expect: r24 == 0xFFFFFFFF */
    l24 = 0xFFFF0000UL ^ a24;  /* expect: l24 == 0xFFFFFFFF */
    t0 = s0 + 0x000001;  /* expect: t0:24 == 0x010000 */
    u0 = (unsigned short long)0x000001 + s0;  /* expect: u0:24 == 0x010000 */
    t1 = s1 + 0x000100;  /* expect: t1:24 == 0x010000 */
    u1 = (unsigned short long)0x000100 + s1;  /* expect: u1:24 == 0x010000 */
    t2 = s2 + 0x010000;  /* expect: t2:24 == 0x133456 */
    u2 = (unsigned short long)0x010000 + s2;  /* expect: u2:24 == 0x133456 */
    t3 = s3 + 0xFFFFFF;  /* expect: t3:24 == 0xFFFFFE */
    u3 = (unsigned short long)0xFFFFFF + s3;  /* expect: u3:24 == 0xFFFFFE */
    t4 = s4 - 0x000001;  /* expect: t4:24 == 0x00FFFF */
    t5 = s5 - 0x000100;  /* expect: t5:24 == 0xFFFF00 */
    t6 = s6 - 0x123457;  /* expect: t6:24 == 0xFFFFFF */
    t7 = s7 & 0xFFFF00;  /* expect: t7:24 == 0xFFFF00 */
    u7 = (unsigned short long)0xFFFF00 & s7;  /* expect: u7:24 == 0xFFFF00 */
    t8 = s8 & 0xFF7FFF;  /* expect: t8:24 == 0xFF7FFF */
    u8 = (unsigned short long)0xFF7FFF & s8;  /* expect: u8:24 == 0xFF7FFF */
    t9 = s9 & 0x0F0F0F;  /* expect: t9:24 == 0x050505 */
    u9 = (unsigned short long)0x0F0F0F & s9;  /* expect: u9:24 == 0x050505 */
    t10 = s10 | 0x800000;  /* expect: t10:24 == 0x800000 */
    u10 = (unsigned short long)0x800000 | s10;  /* expect: u10:24 == 0x800000 */
    t11 = s11 | 0x00FF00;  /* expect: t11:24 == 0x12FF34 */
    u11 = (unsigned short long)0x00FF00 | s11;  /* expect: u11:24 == 0x12FF34 */
    t12 = s12 ^ 0xFFFFFF;  /* expect: t12:24 == 0x00FF00 */
    u12 = (unsigned short long)0xFFFFFF ^ s12;  /* expect: u12:24 == 0x00FF00 */
    t13 = s13 ^ 0x000100;  /* expect: t13:24 == 0x123556 */
    u13 = (unsigned short long)0x000100 ^ s13;  /* expect: u13:24 == 0x123556 */
    rom_add = *rp + 1;  /* expect: rom_add == 0x01000000 */
    rom_and = rp[1] & 0x0F0F0F0FUL;  /* expect: rom_and == 0x02040608 */
    rom_xor = rp[1] ^ 0xFFFFFFFFUL;  /* expect: rom_xor == 0xEDCBA987 */
    rom_or = *rp | 0x80000000UL;  /* expect: rom_or == 0x80FFFFFF */
}
