/* Peripheral registers in the remaining forms: switches on 16-, 24- and
   32-bit registers, calls through function pointers held in registers,
   float registers with constants and compound operators, the address of a
   register as a constant and behind pointers, the comma operator ending in
   a register, truth values stored into wide registers, and assignments to
   and from registers used as values (constants, data, pointers, program
   memory and frame pointers on the other side), and values behind pointers
   and in program memory shifted into registers by data and frame counts,
   conditional expressions into registers of each width, and sums and
   differences of a register, a local and a pointer or program-memory
   operand, and an address constant compared with a register. */
extern volatile near unsigned char PORTB, LATB;
extern volatile near unsigned int TMR1;
extern volatile near short long CAPT1;
extern volatile near unsigned short long CAPT3;
extern volatile near unsigned long PERIOD1;
extern volatile near float PERIOD2;
extern volatile near long PERIOD3;
extern volatile near float PERIOD4;
extern volatile near int CCPR1;
extern near unsigned char (*TMR3)(unsigned char);
extern near int (*CCPR2)(int);
extern near void (*CCPR3)(void);
extern near unsigned long (*PERIOD5)(unsigned long);
extern near unsigned short long (*TMR0)(unsigned short long);

unsigned char r[8], b[5], g = 4;
unsigned int w[5];
unsigned long l[5];
float f[4];
float fg = 2.5;
int s = -3;
unsigned char *q;
unsigned int *qi;

unsigned char gb, vb[5];
unsigned int gw, vw[5];
unsigned short long gx, vx[3], fx;
unsigned long gl, vl[3];
rom unsigned char rb = 0x5A;
rom unsigned int rw = 0x1357;
unsigned char *pb = &gb;
unsigned int *pw = &gw;
unsigned short long *px = &gx;
unsigned long *pl = &gl;

static unsigned char inc8(unsigned char a) { return a + 1; }
static int dbl(int a) { return a * 2; }
static void bump(void) { r[7] = 0x55; }
static unsigned long add32(unsigned long a) { return a + 0x10000; }
static unsigned short long add24(unsigned short long a) { return a + 0x100; }
static unsigned char sum2(unsigned char *a) { return a[0] + a[1]; }

static unsigned char sw16(void)
{
    switch (TMR1) { case 1: return 1; case 0x1234: return 2; case 0xFF00: return 3; default: return 4; }
}

static unsigned char sw24(void)
{
    switch (CAPT1) { case -1: return 5; case 0x123456: return 6; case 7: return 7; default: return 8; }
}

static unsigned char sw32(void)
{
    switch (PERIOD1) {
    case 0x80000000: return 9; case 3: return 10; case 0x12345678: return 11; default: return 12;
    }
}

rom unsigned short long rx = 0x123456;
rom unsigned long rl = 0x12345678;
unsigned short long sx = 0xABCDEF, *psx = &sx, hx[4];
unsigned long sl = 0x89ABCDEF, *psl = &sl, hl[4];

static void shifts(void)
{
    unsigned char c = 5;
    CAPT3 = *psx << g; hx[0] = CAPT3;
    CAPT3 = *psx >> c; hx[1] = CAPT3;
    CAPT3 = rx << g; hx[2] = CAPT3;
    CAPT3 = rx >> c; hx[3] = CAPT3;
    PERIOD1 = *psl << g; hl[0] = PERIOD1;
    PERIOD1 = *psl >> c; hl[1] = PERIOD1;
    PERIOD1 = rl << c; hl[2] = PERIOD1;
    PERIOD1 = rl >> g; hl[3] = PERIOD1;
}

unsigned int cw[5];
unsigned short long cx[5];
unsigned long cl[5];

static void choices(void)
{
    TMR1 = (g < 5) ? 0x1111 : gw; cw[0] = TMR1;
    TMR1 = (g > 5) ? 0x1111 : gw; cw[1] = TMR1;
    TMR1 = (g == 4) ? gw : 7; cw[2] = TMR1;
    TMR1 = (g != 4) ? gw : 7; cw[3] = TMR1;
    TMR1 = (s < 0) ? 0x2345 : 7; cw[4] = TMR1;
    CAPT3 = (g < 5) ? 0x123456 : 9; cx[0] = CAPT3;
    CAPT3 = (g > 5) ? 0x123456 : 9; cx[1] = CAPT3;
    CAPT3 = (g == 4) ? 0x123456 : 9; cx[2] = CAPT3;
    CAPT3 = (g != 4) ? 0x123456 : 9; cx[3] = CAPT3;
    CAPT3 = (s < 0) ? 0x234567 : 9; cx[4] = CAPT3;
    PERIOD1 = (g < 5) ? 0x12345678 : 9; cl[0] = PERIOD1;
    PERIOD1 = (g > 5) ? 0x12345678 : 9; cl[1] = PERIOD1;
    PERIOD1 = (g == 4) ? 0x12345678 : 9; cl[2] = PERIOD1;
    PERIOD1 = (g != 4) ? 0x12345678 : 9; cl[3] = PERIOD1;
    PERIOD1 = (s < 0) ? 0x23456789 : 9; cl[4] = PERIOD1;
}

unsigned int tw[12];
unsigned short long tx[2];
unsigned long tl[2];

static void trio(void)
{
    unsigned int a = 0x1000, t;
    unsigned char c = 4;
    TMR1 = 0x0123; gw = 0x0200;
    CCPR1 = a + *pw; tw[0] = CCPR1;
    CCPR1 = *pw + a; tw[1] = CCPR1;
    CCPR1 = a + rw; tw[2] = CCPR1;
    CCPR1 = rw + a; tw[3] = CCPR1;
    t = TMR1 + rw; tw[4] = t;
    t = rw + TMR1; tw[5] = t;
    t = *pw + TMR1; tw[6] = t;
    t = *pw - TMR1; tw[7] = t;
    t = TMR1 - rw; tw[8] = t;
    t = rw - TMR1; tw[9] = t;
    tw[10] = (unsigned int)&gw == TMR1; tw[11] = (unsigned int)pw == (unsigned int)&gw;
    CAPT3 = *psx << c; tx[0] = CAPT3;
    CAPT3 = rx << c; tx[1] = CAPT3;
    PERIOD1 = *psl << c; tl[0] = PERIOD1;
    PERIOD1 = rl >> c; tl[1] = PERIOD1;
}

static void frame_values(void)
{
    unsigned int t, *lp = &t;
    unsigned long u, *lq = &u;
    unsigned short long t3;
    vw[2] = (*lp = TMR1); vl[1] = (*lq = PERIOD1); fx = (t3 = CAPT3);
    TMR1 = *lp + 1; vw[3] = TMR1;
}

static void values(void)
{
    vb[0] = (PORTB = 0); vb[1] = (LATB = 0xFF); vw[0] = (TMR1 = 0x34); vl[0] = (PERIOD1 = 0x12345678);
    PORTB = 0x21; vb[2] = (*pb = PORTB); TMR1 = 0x4321; vw[1] = (*pw = TMR1);
    CAPT3 = 0x654321; vx[0] = (*px = CAPT3); vl[2] = (*pl = PERIOD1);
    vb[3] = (PORTB = rb); vw[4] = (TMR1 = rw);
    frame_values();
    PORTB = *pb; LATB = PORTB = 3; vb[4] = LATB;
    vx[1] = (CAPT3 = 0x10); vx[2] = (CAPT3 = gx);
}

void main(void)
{
    trio();
    choices();
    shifts();
    values();
    TMR1 = 0x1234; r[0] = sw16(); TMR1 = 5; r[1] = sw16();
    CAPT1 = -1; r[2] = sw24(); CAPT1 = 0x123456; r[3] = sw24();
    PERIOD1 = 0x12345678; r[4] = sw32(); PERIOD1 = 0x80000000; r[5] = sw32();

    TMR3 = inc8; CCPR2 = dbl; CCPR3 = bump; PERIOD5 = add32; TMR0 = add24;
    r[6] = TMR3(0x41); w[0] = CCPR2(-300); CCPR3(); l[0] = PERIOD5(5); l[1] = TMR0(0x20);

    PERIOD2 = 1.5; PERIOD4 = fg;
    PERIOD2 += fg; f[0] = PERIOD2;
    PERIOD2 -= 0.5; f[1] = PERIOD2;
    PERIOD2 *= PERIOD4; f[2] = PERIOD2;
    PERIOD2 /= 2.0; PERIOD2++; f[3] = PERIOD2;

    q = &PORTB; *q = 0x21; b[0] = PORTB;
    *(&PORTB + 9) = 0x31; b[1] = LATB;
    TMR1 = 0x1234; b[2] = ((unsigned char *)&TMR1)[1]; b[3] = sum2((unsigned char *)&TMR1);
    qi = &TMR1; *qi += 2; w[1] = TMR1;
    b[4] = (PORTB = 1, LATB = 2, PORTB + LATB);
    w[2] = (g++, TMR1);
    l[2] = (g--, PERIOD1 = 0x12345678);
    CCPR1 = (s < 0); PERIOD3 = (s > g); CAPT3 = (g == 4);
    w[3] = CCPR1; l[3] = PERIOD3; l[4] = CAPT3;
    TMR1 = (PORTB < LATB) + 1; w[4] = TMR1;
}
/* expect: r[0] == 2 */ /* expect: r[1] == 4 */ /* expect: r[2] == 5 */ /* expect: r[3] == 6 */
/* expect: r[4] == 11 */ /* expect: r[5] == 9 */ /* expect: r[6] == 0x42 */ /* expect: r[7] == 0x55 */
/* expect: w[0] == -600 */ /* expect: l[0] == 0x10005 */ /* expect: l[1] == 0x120 */
/* expect: f[0]:32 == 0x40800000 */ /* expect: f[1]:32 == 0x40600000 */
/* expect: f[2]:32 == 0x410C0000 */ /* expect: f[3]:32 == 0x40AC0000 */
/* expect: b[0] == 0x21 */ /* expect: b[1] == 0x31 */ /* expect: b[2] == 0x12 */ /* expect: b[3] == 0x46 */
/* expect: w[1] == 0x1236 */ /* expect: b[4] == 3 */ /* expect: w[2] == 0x1236 */
/* expect: l[2] == 0x12345678 */ /* expect: w[3] == 1 */ /* expect: l[3] == 0 */ /* expect: l[4] == 1 */
/* expect: w[4] == 2 */ /* expect: g == 4 */ /* expect: PORTB:8 == 1 */ /* expect: LATB:8 == 2 */
/* expect: vb[0] == 0 */ /* expect: vb[1] == 0xFF */ /* expect: vw[0] == 0x34 */
/* expect: vl[0] == 0x12345678 */ /* expect: vb[2] == 0x21 */ /* expect: vw[1] == 0x4321 */
/* expect: vx[0]:24 == 0x654321 */ /* expect: vl[2] == 0x12345678 */ /* expect: vb[3] == 0x5A */
/* expect: vw[4] == 0x1357 */ /* expect: vw[2] == 0x1357 */ /* expect: vl[1] == 0x12345678 */
/* expect: vw[3] == 0x1358 */ /* expect: vb[4] == 3 */ /* expect: vx[1]:24 == 0x10 */
/* expect: vx[2]:24 == 0x654321 */ /* expect: gb == 0x21 */ /* expect: gw == 0x4321 */
/* expect: hx[0]:24 == 0xBCDEF0 */ /* expect: hx[1]:24 == 0x055E6F */
/* expect: hx[2]:24 == 0x234560 */ /* expect: hx[3]:24 == 0x0091A2 */
/* expect: hl[0] == 0x9ABCDEF0 */ /* expect: hl[1] == 0x044D5E6F */
/* expect: hl[2] == 0x468ACF00 */ /* expect: hl[3] == 0x01234567 */
/* expect: fx:24 == 0x654321 */
/* expect: cw[0] == 0x1111 */ /* expect: cw[1] == 0x200 */ /* expect: cw[2] == 0x200 */ /* expect: cw[3] == 7 */
/* expect: cw[4] == 0x2345 */ /* expect: cx[0]:24 == 0x123456 */ /* expect: cx[1]:24 == 9 */
/* expect: cx[2]:24 == 0x123456 */ /* expect: cx[3]:24 == 9 */ /* expect: cx[4]:24 == 0x234567 */
/* expect: cl[0] == 0x12345678 */ /* expect: cl[1] == 9 */ /* expect: cl[2] == 0x12345678 */
/* expect: cl[3] == 9 */ /* expect: cl[4] == 0x23456789 */
/* expect: tw[0] == 0x1200 */ /* expect: tw[1] == 0x1200 */ /* expect: tw[2] == 0x2357 */
/* expect: tw[3] == 0x2357 */ /* expect: tw[4] == 0x147A */ /* expect: tw[5] == 0x147A */
/* expect: tw[6] == 0x0323 */ /* expect: tw[7] == 0x00DD */ /* expect: tw[8] == 0xEDCC */
/* expect: tw[9] == 0x1234 */ /* expect: tw[10] == 0 */ /* expect: tw[11] == 1 */
/* expect: tx[0]:24 == 0xBCDEF0 */ /* expect: tx[1]:24 == 0x234560 */
/* expect: tl[0] == 0x9ABCDEF0 */ /* expect: tl[1] == 0x01234567 */
