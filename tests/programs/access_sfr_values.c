/* Peripheral registers in values: assignments used as values (chained and
   inside operators), conversions between register widths, signed and
   unsigned, constants on either side, products with a constant. */
extern volatile near unsigned char PORTA, LATA;
extern volatile near signed char PORTC;
extern volatile near unsigned int TMR1;
extern volatile near int CCPR1;
extern volatile near unsigned short long CAPT1;
extern volatile near short long CAPT3;
extern volatile near unsigned long PERIOD1;
extern volatile near long PERIOD3;

unsigned char g = 0x35, b[10];
signed char s = -6;
unsigned int w[6];
unsigned short long x[4];
unsigned long l[6];

void main(void)
{
    LATA = PORTA = g; b[0] = LATA;                  /* 0x35 */
    b[1] = (PORTA = g) + 3; b[2] = (LATA = 0x0F) & PORTA; b[3] = 0x40 - PORTA;
    b[4] = PORTA * 3; b[5] = (PORTA = 7) * 5; b[6] = 0xF0 | (LATA = g);
    PORTC = s; b[7] = PORTC * 4;
    TMR1 = PORTA; CCPR1 = PORTC; CAPT1 = PORTA; CAPT3 = PORTC; PERIOD1 = TMR1; PERIOD3 = CCPR1;
    w[0] = TMR1; w[1] = CCPR1; x[0] = CAPT1; x[1] = CAPT3; l[0] = PERIOD1; l[1] = PERIOD3;
    TMR1 = (unsigned char)(PORTA + 250); CCPR1 = (signed char)(PORTC - 1);
    CAPT1 = (unsigned char)(PORTA + 1); PERIOD3 = (signed char)(PORTC + 1);
    PERIOD1 = TMR1 + 1; CAPT3 = CCPR1;
    w[2] = TMR1; w[3] = CCPR1; x[2] = CAPT1; l[2] = PERIOD3; l[3] = PERIOD1; x[3] = CAPT3;
    PERIOD1 = 0x11223344; CAPT1 = 0x556677;
    PORTA = CAPT1; LATA = PERIOD1; TMR1 = CAPT1; CCPR1 = PERIOD1; CAPT3 = PERIOD1;
    b[8] = PORTA; b[9] = LATA; w[4] = TMR1; w[5] = CCPR1; l[4] = CAPT3;
    l[5] = (PERIOD3 = PERIOD1) + 1;
}
/* expect: b[0] == 0x35 */ /* expect: b[1] == 0x38 */ /* expect: b[2] == 0x05 */
/* expect: b[3] == 0x0B */ /* expect: b[4] == 0x9F */ /* expect: b[5] == 35 */
/* expect: b[6] == 0xF5 */ /* expect: b[7] == 0xE8 */
/* expect: w[0] == 7 */ /* expect: w[1] == 0xFFFA */ /* expect: x[0]:24 == 7 */
/* expect: x[1]:24 == 0xFFFFFA */ /* expect: l[0] == 7 */ /* expect: l[1] == 0xFFFFFFFA */
/* expect: w[2] == 1 */ /* expect: w[3] == 0xFFF9 */ /* expect: x[2]:24 == 8 */
/* expect: l[2] == 0xFFFFFFFB */ /* expect: l[3] == 2 */ /* expect: x[3]:24 == 0xFFFFF9 */
/* expect: b[8] == 0x77 */ /* expect: b[9] == 0x44 */ /* expect: w[4] == 0x6677 */
/* expect: w[5] == 0x3344 */ /* expect: l[4] == 0x223344 */ /* expect: l[5] == 0x11223345 */
