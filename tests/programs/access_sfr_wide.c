/* 16-, 24- and 32-bit peripheral registers as operands, destinations and
   targets: constants, bit operations and tests, copies and conversions
   between widths, one-operand operators, in-place shifts and steps,
   comparisons with zero and with each other. Right shifts are logical. */
extern volatile near unsigned int TMR1, TMR3;
extern volatile near int CCPR1;
extern volatile near unsigned short long CAPT1, CAPT2;
extern volatile near short long CAPT3;
extern volatile near unsigned long PERIOD1, PERIOD2;
extern volatile near long PERIOD3;
extern volatile near unsigned char PORTA;

unsigned int u16[8];
unsigned short long u24[8];
unsigned long u32[10];
unsigned char t[12];

void main(void)
{
    TMR1 = 0; TMR3 = 0xFFFF; CAPT1 = 0; CAPT2 = 0xFFFFFF; PERIOD1 = 0; PERIOD2 = 0xFFFFFFFF;
    u16[0] = TMR1 + TMR3; u24[0] = CAPT1 ^ CAPT2; u32[0] = PERIOD1 | PERIOD2;
    TMR1 = 0x1234; TMR1 |= 0x8000; TMR1 &= ~0x0004; TMR1 ^= 0x0100;
    u16[1] = TMR1;                                  /* 0x9330 */
    CAPT1 = 0x123456; CAPT1 |= 0x800000; CAPT1 &= ~0x000400UL;
    u24[1] = CAPT1;                                 /* 0x923056 */
    PERIOD1 = 0x12345678; PERIOD1 |= 0x80000000UL; PERIOD1 &= ~0x00010000UL;
    u32[1] = PERIOD1;                               /* 0x92345678 */
    if (TMR1 & 0x8000) t[0] = 1; else t[0] = 2;
    if (CAPT1 & 0x000400UL) t[1] = 3; else t[1] = 4;
    if (PERIOD1 & 0x80000000UL) t[2] = 5; else t[2] = 6;
    if (TMR1) t[3] = 7;
    if (!CAPT1) t[4] = 8; else t[4] = 9;
    if (PERIOD1 != 0 && TMR3 == 0xFFFF) t[5] = 10;
    if (TMR1 > TMR3) t[6] = 11; else t[6] = 12;
    if (CAPT3 = -5, CAPT3 < 0) t[7] = 13;
    PORTA = 0xF0; CCPR1 = -2;
    TMR3 = PORTA; CAPT2 = TMR1; PERIOD2 = CAPT1; PERIOD3 = CCPR1; CAPT3 = CCPR1;
    u16[2] = TMR3; u24[2] = CAPT2; u32[2] = PERIOD2; u32[3] = PERIOD3; u24[3] = CAPT3;
    PORTA = TMR1; t[8] = PORTA;                     /* 0x30 */
    TMR3 = PERIOD1; u16[3] = TMR3;                  /* 0x5678 */
    u16[4] = ~TMR1; u24[4] = -CAPT1; u32[4] = ~PERIOD1;
    t[9] = !TMR1; t[10] = !PERIOD2;
    TMR1 <<= 1; CAPT1 >>= 4; PERIOD1 <<= 8; PERIOD3 >>= 1;
    u16[5] = TMR1; u24[5] = CAPT1; u32[5] = PERIOD1; u32[6] = PERIOD3;
    TMR1++; --CAPT1; PERIOD1++; PERIOD3--;
    u16[6] = TMR1; u24[6] = CAPT1; u32[7] = PERIOD1; u32[8] = PERIOD3;
    TMR1 += 0x100; CAPT1 -= 0x10000; PERIOD1 += PERIOD2;
    u16[7] = TMR1; u24[7] = CAPT1; u32[9] = PERIOD1;
    t[11] = TMR1 >> 8;
}
/* expect: u16[0] == 0xFFFF */ /* expect: u24[0]:24 == 0xFFFFFF */ /* expect: u32[0] == 0xFFFFFFFF */
/* expect: u16[1] == 0x9330 */ /* expect: u24[1]:24 == 0x923056 */ /* expect: u32[1] == 0x92345678 */
/* expect: t[0] == 1 */ /* expect: t[1] == 4 */ /* expect: t[2] == 5 */ /* expect: t[3] == 7 */
/* expect: t[4] == 9 */ /* expect: t[5] == 10 */ /* expect: t[6] == 12 */ /* expect: t[7] == 13 */
/* expect: u16[2] == 0xF0 */ /* expect: u24[2]:24 == 0x9330 */ /* expect: u32[2] == 0x923056 */
/* expect: u32[3] == 0xFFFFFFFE */ /* expect: u24[3]:24 == 0xFFFFFE */
/* expect: t[8] == 0x30 */ /* expect: u16[3] == 0x5678 */
/* expect: u16[4] == 0x6CCF */ /* expect: u24[4]:24 == 0x6DCFAA */ /* expect: u32[4] == 0x6DCBA987 */
/* expect: t[9] == 0 */ /* expect: t[10] == 0 */
/* expect: u16[5] == 0x2660 */ /* expect: u24[5]:24 == 0x092305 */ /* expect: u32[5] == 0x34567800 */
/* expect: u32[6] == 0x7FFFFFFF */
/* expect: u16[6] == 0x2661 */ /* expect: u24[6]:24 == 0x092304 */ /* expect: u32[7] == 0x34567801 */
/* expect: u32[8] == 0x7FFFFFFE */
/* expect: u16[7] == 0x2761 */ /* expect: u24[7]:24 == 0x082304 */ /* expect: u32[9] == 0x34E8A857 */
/* expect: t[11] == 0x27 */
