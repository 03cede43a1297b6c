/* Peripheral registers with calls and the runtime library: results of calls
   of each width into registers, registers as arguments, products, quotients
   and remainders of registers, and the comma operator ending in a
   register. */
extern volatile near unsigned char PORTA;
extern volatile near unsigned int TMR1;
extern volatile near int CCPR1;
extern volatile near unsigned short long CAPT1;
extern volatile near unsigned long PERIOD1;
extern volatile near long PERIOD3;

unsigned char g = 7, b[4];
unsigned int k = 300, w[6];
unsigned short long x[4];
unsigned long l[5];

static unsigned char f8(unsigned char a) { return a + 1; }
static unsigned int f16(unsigned int a) { return a + 2; }
static unsigned short long f24(unsigned short long a) { return a + 3; }
static unsigned long f32(unsigned long a) { return a + 4; }

void main(void)
{
    PORTA = f8(g); TMR1 = f16(k); CAPT1 = f24(0x10000); PERIOD1 = f32(0x20000);
    b[0] = PORTA; w[0] = TMR1; x[0] = CAPT1; l[0] = PERIOD1;
    b[1] = f8(PORTA); w[1] = f16(TMR1); x[1] = f24(CAPT1); l[1] = f32(PERIOD1);
    w[2] = TMR1 * k; w[3] = TMR1 / g; w[4] = TMR1 % g; CCPR1 = -1000; w[5] = CCPR1 / 7;
    x[2] = CAPT1 * 3; x[3] = CAPT1 / PORTA;
    l[2] = PERIOD1 * PORTA; PERIOD3 = -100000; l[3] = PERIOD3 % 7; l[4] = PERIOD1 / TMR1;
    b[2] = (g++, PORTA); b[3] = (k = 5, PORTA * 2);
}
/* expect: b[0] == 8 */ /* expect: w[0] == 302 */ /* expect: x[0]:24 == 0x10003 */
/* expect: l[0] == 0x20004 */ /* expect: b[1] == 9 */ /* expect: w[1] == 304 */
/* expect: x[1]:24 == 0x10006 */ /* expect: l[1] == 0x20008 */
/* expect: w[2] == 0x61E8 */ /* expect: w[3] == 43 */ /* expect: w[4] == 1 */ /* expect: w[5] == -142 */
/* expect: x[2]:24 == 0x30009 */ /* expect: x[3]:24 == 8192 */
/* expect: l[2] == 0x100020 */ /* expect: l[3] == -5 */ /* expect: l[4] == 434 */
/* expect: b[2] == 8 */ /* expect: b[3] == 16 */ /* expect: g == 8 */ /* expect: k == 5 */
