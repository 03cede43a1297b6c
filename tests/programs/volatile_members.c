/* Every access to a member of a volatile structure or union is made as
   written: a member, a bit-field, an element of a member array, a member of
   a member and of a union, through the structure and through a pointer to
   it; read, write, compound assignments that leave the value as it is
   (<<= 0, += 0, -= 0, |= 0, ^= 0, &= all ones, *= 1, /= 1), other compound
   assignments, increments and statements that only read. The structure
   lies on the peripheral registers PERIOD1..PERIOD6 (24 bytes from 0xF90)
   and TMR0, whose bytes no start-up code touches, so the bench's counts of
   the reads and writes of each byte are the program's own. A bit-field's
   compound assignment reads its byte for the value and again to keep the
   other bits. Through the pointer only members at offset 0 and from 4 on
   are reached: a member at 1 to 3 steps the pointer register over the
   bytes before it. */
struct inner { unsigned char x; unsigned int y; };
struct regs {
    unsigned char u;                    /* PERIOD1+0 */
    unsigned char b;                    /* PERIOD1+1 */
    unsigned int w;                     /* PERIOD1+2 */
    unsigned char lo : 3;               /* PERIOD2+0 */
    unsigned char hi : 5;
    unsigned char a[3];                 /* PERIOD2+1 */
    unsigned long l;                    /* PERIOD3 */
    struct inner n;                     /* PERIOD4+0 */
    union { unsigned char c; unsigned char d; } un;  /* PERIOD4+3 */
    unsigned char p0;                   /* PERIOD5+0 */
    unsigned int p1;                    /* PERIOD5+1 */
    unsigned char q : 4;                /* PERIOD5+3 */
    unsigned char k[4];                 /* PERIOD6 */
};
struct pair { unsigned char first, second; };
extern volatile near struct regs PERIOD1;
extern volatile near struct pair TMR0;
volatile struct regs *pv = &PERIOD1;
volatile struct pair *pp = &TMR0;
unsigned char r0, r1, r2, r3;
unsigned int r4;

/* expect: reads(PERIOD1:8) == 2 */ /* expect: writes(PERIOD1:8) == 2 */ /* expect: PERIOD1:8 == 0x5A */
/* expect: reads(PERIOD1+1:8) == 1 */ /* expect: writes(PERIOD1+1:8) == 1 */ /* expect: PERIOD1+1:8 == 3 */
/* expect: reads(PERIOD1+2:16) == 1 */ /* expect: writes(PERIOD1+2:16) == 1 */
/* expect: reads(PERIOD2:8) == 4 */ /* expect: writes(PERIOD2:8) == 2 */ /* expect: PERIOD2:8 == 0x05 */
/* expect: reads(PERIOD2+1:8) == 0 */ /* expect: writes(PERIOD2+1:8) == 1 */ /* expect: PERIOD2+1:8 == 7 */
/* expect: reads(PERIOD2+2:8) == 1 */ /* expect: writes(PERIOD2+2:8) == 1 */
/* expect: reads(PERIOD2+3:8) == 1 */ /* expect: writes(PERIOD2+3:8) == 0 */
/* expect: reads(PERIOD3:32) == 1 */ /* expect: writes(PERIOD3:32) == 1 */
/* expect: reads(PERIOD4:8) == 1 */ /* expect: writes(PERIOD4:8) == 1 */ /* expect: PERIOD4:8 == 1 */
/* expect: reads(PERIOD4+1:16) == 1 */ /* expect: writes(PERIOD4+1:16) == 1 */
/* expect: reads(PERIOD4+3:8) == 2 */ /* expect: writes(PERIOD4+3:8) == 1 */
/* expect: reads(PERIOD5:8) == 1 */ /* expect: writes(PERIOD5:8) == 1 */ /* expect: PERIOD5:8 == 0xFF */
/* expect: reads(PERIOD5+1:16) == 1 */ /* expect: writes(PERIOD5+1:16) == 0 */
/* expect: reads(PERIOD5+3:8) == 2 */ /* expect: writes(PERIOD5+3:8) == 1 */
/* expect: reads(PERIOD6:8) == 1 */ /* expect: writes(PERIOD6:8) == 1 */
/* expect: reads(PERIOD6+1:8) == 1 */ /* expect: writes(PERIOD6+1:8) == 1 */ /* expect: PERIOD6+1:8 == 7 */
/* expect: reads(PERIOD6+2:8) == 1 */ /* expect: writes(PERIOD6+2:8) == 0 */
/* expect: reads(PERIOD6+3:8) == 0 */ /* expect: writes(PERIOD6+3:8) == 1 */ /* expect: PERIOD6+3:8 == 9 */
/* expect: reads(TMR0:8) == 2 */ /* expect: writes(TMR0:8) == 3 */ /* expect: TMR0:8 == 0x34 */
/* expect: reads(TMR0+1:8) == 0 */ /* expect: writes(TMR0+1:8) == 0 */
/* expect: r0 == 0x5A */ /* expect: r1 == 0 */ /* expect: r2 == 0 */ /* expect: r3 == 0 */ /* expect: r4 == 0x34 */

void main(void)
{
    PERIOD1.u = 0x5A;
    PERIOD1.u <<= 0;
    PERIOD1.b += 3;
    PERIOD1.w -= 0;
    PERIOD1.lo += 0;
    PERIOD1.lo += 5;
    PERIOD1.a[0] = 7;
    PERIOD1.a[1] |= 0;
    r0 = PERIOD1.u;
    r1 = PERIOD1.a[2];
    PERIOD1.l *= 1;
    ++PERIOD1.n.x;
    PERIOD1.n.y ^= 0;
    PERIOD1.un.c &= 0xFF;
    r2 = PERIOD1.un.d;
    PERIOD1.p0--;
    PERIOD1.p1;
    pv->q /= 1;
    pv->k[0] >>= 0;
    pv->k[1] += 7;
    r3 = pv->k[2];
    pv->k[3] = 9;
    TMR0.first = 0x34;
    pp->first = pp->first;
    r4 = (pp->first += 0);
}
