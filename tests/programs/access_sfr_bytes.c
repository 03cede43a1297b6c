/* Byte peripheral registers as operands, destinations and targets: constants,
   bit set, clear, toggle and test, copies between registers and data memory,
   widening, one-operand operators, in-place shifts and steps, conditions,
   a call's argument and result, a switch and a pointer to a register. */
extern volatile near unsigned char PORTA, PORTB, LATA, LATB;
extern volatile near signed char PORTC, LATC;

unsigned char g = 0x5A, r[24];
int w[4];

static unsigned char twice(unsigned char x) { return x + x; }

void main(void)
{
    volatile near unsigned char *p = &LATB;

    PORTA = 0; LATA = 0xFF;
    r[0] = PORTA; r[1] = LATA;
    PORTB = 0x40;
    PORTB |= 0x01; PORTB &= ~0x40; PORTB ^= 0x10;
    r[2] = PORTB;                                   /* 0x11 */
    if (PORTB & 0x10) r[3] = 1; else r[3] = 2;
    if (!(PORTB & 0x80)) r[4] = 3; else r[4] = 4;
    if (PORTB & 0x11) r[5] = 5; else r[5] = 6;
    PORTA = g; LATA = PORTA; g = LATA + 1;
    r[6] = g;                                       /* 0x5B */
    PORTC = -3; LATC = 100;
    w[0] = PORTC; w[1] = PORTA; w[2] = PORTC + LATC; w[3] = PORTA * 2;
    LATB = ~PORTA; r[7] = LATB;                     /* 0xA5 */
    LATB = -PORTA; r[8] = LATB;                     /* 0xA6 */
    r[9] = !PORTA; r[10] = !LATB - 1;
    PORTB = 0x81; PORTB <<= 1; r[11] = PORTB;       /* 0x02 */
    PORTB >>= 1; r[12] = PORTB;                     /* 0x01 */
    LATC >>= 2; r[13] = LATC;                       /* 25 */
    PORTB++; ++PORTB; --PORTA; r[14] = PORTB; r[15] = PORTA--; r[16] = PORTA;
    if (PORTA == 0x58 && PORTB != 0) r[17] = 7;
    if (PORTC < 0 || LATC > 50) r[18] = 8;
    if (PORTA >= LATC) r[19] = 9; else r[19] = 10;
    PORTA = twice(PORTB); r[20] = twice(PORTA);     /* 6, 12 */
    switch (PORTA) {
    case 5: r[21] = 1; break;
    case 6: r[21] = 2; break;
    default: r[21] = 3; break;
    }
    *p = 0x33; r[22] = LATB; r[23] = *p + PORTA;
}
/* expect: r[0] == 0 */ /* expect: r[1] == 0xFF */ /* expect: r[2] == 0x11 */
/* expect: r[3] == 1 */ /* expect: r[4] == 3 */ /* expect: r[5] == 5 */
/* expect: r[6] == 0x5B */ /* expect: w[0] == -3 */ /* expect: w[1] == 0x5A */
/* expect: w[2] == 97 */ /* expect: w[3] == 0xB4 */ /* expect: r[7] == 0xA5 */
/* expect: r[8] == 0xA6 */ /* expect: r[9] == 0 */ /* expect: r[10] == 0xFF */
/* expect: r[11] == 2 */ /* expect: r[12] == 1 */ /* expect: r[13] == 25 */
/* expect: r[14] == 3 */ /* expect: r[15] == 0x59 */ /* expect: r[16] == 0x58 */
/* expect: r[17] == 7 */ /* expect: r[18] == 8 */ /* expect: r[19] == 9 */
/* expect: r[20] == 12 */ /* expect: r[21] == 2 */ /* expect: r[22] == 0x33 */
/* expect: r[23] == 0x39 */ /* expect: LATB:8 == 0x33 */ /* expect: PORTA:8 == 6 */
