/* Peripheral registers declared as structures: bit-fields of a port (set,
   clear, test, read, write and step them) and the bytes of a timer as
   members. */
extern volatile near struct {
    unsigned B0 : 1;
    unsigned B1 : 1;
    unsigned MID : 4;
    unsigned TOP : 2;
} PORTB;
extern volatile near struct {
    signed LOW3 : 3;
    unsigned REST : 5;
} LATB;
extern volatile near struct {
    unsigned char lo, hi;
} TMR3;
extern volatile near unsigned char PORTA;

unsigned char g = 9, r[16];

void main(void)
{
    PORTA = 0;
    PORTB.B0 = 1; PORTB.B1 = 0; PORTB.MID = 0xA; PORTB.TOP = 3;
    r[0] = PORTA;                                   /* untouched */
    r[1] = PORTB.MID; r[2] = PORTB.TOP;
    if (PORTB.B0) r[3] = 1; else r[3] = 2;
    if (!PORTB.B1) r[4] = 3; else r[4] = 4;
    PORTB.B1 = PORTB.B0; PORTB.MID = g; PORTB.MID += 3; PORTB.TOP--;
    r[5] = PORTB.MID; r[6] = PORTB.TOP; r[7] = PORTB.B1;
    PORTB.MID |= 0x1; PORTB.MID &= 0xD; PORTB.MID ^= 0x2;
    r[8] = PORTB.MID;
    r[9] = PORTB.MID + g; r[10] = PORTB.MID << 2;
    LATB.LOW3 = -2; LATB.REST = 21;
    r[11] = LATB.LOW3; r[12] = LATB.REST;
    TMR3.lo = 0x34; TMR3.hi = 0x12; TMR3.lo += g; TMR3.hi |= 0x80;
    r[13] = TMR3.lo; r[14] = TMR3.hi;
    if (TMR3.hi & 0x80) r[15] = 5;
}
/* expect: r[0] == 0 */ /* expect: r[1] == 0xA */ /* expect: r[2] == 3 */
/* expect: r[3] == 1 */ /* expect: r[4] == 3 */ /* expect: r[5] == 12 */
/* expect: r[6] == 2 */ /* expect: r[7] == 1 */ /* expect: r[8] == 0xF */
/* expect: r[9] == 24 */ /* expect: r[10] == 60 */ /* expect: r[11] == 0xFE */
/* expect: r[12] == 21 */ /* expect: r[13] == 0x3D */ /* expect: r[14] == 0x92 */
/* expect: r[15] == 5 */ /* expect: PORTB:8 == 0xBF */ /* expect: LATB:8 == 0xAE */
