/* Peripheral registers in nests of three storages: bit-fields behind a
   pointer compound-assigned by a register, compound assignments through
   pointers whose value goes to a register or to data, products through a
   pointer by a register as a value, a 32-bit register assignment as an
   operand of a library product, a byte register compared with a 16-bit one,
   program memory compared with 24- and 32-bit registers, the complement of
   a 16-bit register cut to a byte and of program memory into a register, the
   steps of a float register as values, comma expressions ending in a 24-bit
   register and in a register's address, and structures: six-byte structures
   laid over two registers copied from data, frame and another register,
   a one-byte structure's member, a member of a register structure's
   assignment, and members of results of calls through 16- and 24-bit
   function pointers held in registers, and calls through 24-bit function
   pointers held in registers returning a byte and a 24-bit value. */
extern volatile near unsigned char PORTA, PORTB;
extern volatile near signed char LATA;
extern volatile near struct { unsigned B0 : 1; unsigned B1 : 1; unsigned MID : 6; } LATC;
extern volatile near struct { unsigned char v; } PORTC;
extern volatile near unsigned int TMR1;
extern volatile near unsigned short long CAPT3;
extern volatile near unsigned long PERIOD3;
extern volatile near float PERIOD4;
struct s6 { unsigned char a, b, c, d, e, f; };
struct o8 { unsigned char k; struct s6 in; unsigned char z; };
extern volatile near struct s6 CAPT1, PERIOD5;   /* over CAPT1-2 and PERIOD5-6 */
extern volatile near struct o8 PERIOD1;          /* over PERIOD1-2 */
extern struct s6 (* near CCPR1)(void);
extern far struct s6 (* near CAPT6)(void);
extern far unsigned char (* near CAPT4)(unsigned char);
extern far unsigned short long (* near CAPT5)(void);

struct bf { unsigned u : 5; signed s : 3; };
struct bf gbf, *pbf = &gbf;
unsigned char fb[4], mb = 5, *pmb = &mb, pr, cb, nb[2], cg = 4, sb[8], fb2;
signed char msc = -3, *pmsc = &msc, prs;
unsigned short long gx = 0x010203, *px = &gx, vx[4], fx2;
unsigned long gl = 0x01020304, *pl = &gl, vl[4], ml = 3;
float vf[4];
rom unsigned short long rx = 0x123456;
rom unsigned long rl = 0x12345678;
struct s6 gs = { 1, 2, 3, 4, 5, 6 }, hs, ks, js;
struct o8 go = { 0x11, { 0x21, 0x22, 0x23, 0x24, 0x25, 0x26 }, 0x31 };

static struct s6 mk(void) { struct s6 t = { 7, 8, 9, 10, 11, 12 }; return t; }
static unsigned char inc8(unsigned char a) { return a + 1; }
static unsigned short long k24(void) { return 0x123456; }

static void fields(void)
{
    PORTB = 3;
    pbf->u = 5; pbf->u |= PORTB; fb[0] = pbf->u;
    pbf->u -= PORTB; fb[1] = pbf->u;
    pbf->u *= PORTB; fb[2] = pbf->u;
    pbf->s = -1; pbf->s *= PORTB; fb[3] = pbf->s;
    LATC.MID = 0x15; LATC.B0 = 0; LATC.B1 = 1; LATC.B0 |= 1; LATC.B1 ^= 1;
    pr = (*pmb *= PORTB);
    LATA = -2; prs = (*pmsc *= LATA);
}

static void wide(void)
{
    unsigned long u = 0x55, w;
    CAPT3 = 0x11; vx[0] = (*px |= CAPT3);
    CAPT3 = (*px |= 0x100); vx[1] = CAPT3;
    CAPT3 = 0x13; vx[2] = (*px -= CAPT3);
    PERIOD3 = (*pl ^= 0x1000); vl[0] = PERIOD3;
    PERIOD3 = 0x304; vl[1] = (*pl -= PERIOD3);
    vl[2] = (PERIOD3 = u) * ml;
    w = (PERIOD3 = 0x1234567); vl[3] = w;
}

static void compares(void)
{
    unsigned int t = 0x0F0F;
    TMR1 = 0x0105; PORTB = 7;
    if (PORTB < TMR1) cb |= 1;
    if (PORTB > TMR1) cb |= 2;
    CAPT3 = 0x113456;
    if (rx < CAPT3) cb |= 4;
    if (rx > CAPT3) cb |= 8;
    if (rx == CAPT3) cb |= 0x10;
    PERIOD3 = 0x12345678;
    if (rl < PERIOD3) cb |= 0x20;
    if (rl > PERIOD3) cb |= 0x40;
    if (rl == PERIOD3) cb |= 0x80;
    TMR1 = 0x1234; nb[0] = (unsigned char)(TMR1 & t); nb[1] = ~TMR1;
    PERIOD3 = ~rl;
}

static void steps(void)
{
    PERIOD4 = 2.5;
    vf[0] = ++PERIOD4; vf[1] = --PERIOD4; vf[2] = PERIOD4++; vf[3] = PERIOD4--; PERIOD4--;
    vx[3] = (cg++, CAPT3);
    *(cg++, &PORTA) = 9;
}

static void structs(void)
{
    struct s6 ls = { 0x41, 0x42, 0x43, 0x44, 0x45, 0x46 };
    CAPT1 = gs; PERIOD5 = CAPT1; hs = PERIOD5; PERIOD5 = ls; ks = PERIOD5;
    PORTC.v = 0x5A; sb[0] = PORTC.v; sb[1] = (&PORTC)->v + 1;
    js = (PERIOD1 = go).in;
    CCPR1 = mk; sb[2] = CCPR1().b;
    CAPT6 = mk; sb[3] = CAPT6().e;
    CAPT4 = inc8; fb2 = CAPT4(0x41); CAPT5 = k24; fx2 = CAPT5();
    sb[4] = hs.f; sb[5] = ks.a; sb[6] = js.c; sb[7] = CAPT1.d;
}

void main(void)
{
    fields();
    wide();
    compares();
    steps();
    structs();
}
/* expect: fb[0] == 7 */ /* expect: fb[1] == 4 */ /* expect: fb[2] == 12 */ /* expect: fb[3] == 0xFD */
/* expect: LATC:8 == 0x55 */ /* expect: pr == 15 */ /* expect: mb == 15 */ /* expect: prs == 6 */
/* expect: msc == 6 */
/* expect: vx[0]:24 == 0x010213 */ /* expect: vx[1]:24 == 0x010313 */ /* expect: vx[2]:24 == 0x010300 */
/* expect: gx:24 == 0x010300 */ /* expect: vl[0] == 0x01021304 */ /* expect: vl[1] == 0x01021000 */
/* expect: gl == 0x01021000 */ /* expect: vl[2] == 0xFF */ /* expect: vl[3] == 0x1234567 */
/* expect: cb == 0x89 */ /* expect: nb[0] == 0x04 */ /* expect: nb[1] == 0xCB */
/* expect: PERIOD3:32 == 0xEDCBA987 */
/* expect: vf[0]:32 == 0x40600000 */ /* expect: vf[1]:32 == 0x40200000 */
/* expect: vf[2]:32 == 0x40200000 */ /* expect: vf[3]:32 == 0x40600000 */
/* expect: PERIOD4:32 == 0x3FC00000 */ /* expect: vx[3]:24 == 0x113456 */ /* expect: cg == 6 */
/* expect: PORTA:8 == 9 */
/* expect: sb[0] == 0x5A */ /* expect: sb[1] == 0x5B */ /* expect: sb[2] == 8 */ /* expect: sb[3] == 11 */
/* expect: sb[4] == 6 */ /* expect: sb[5] == 0x41 */ /* expect: sb[6] == 0x23 */ /* expect: sb[7] == 4 */
/* expect: CAPT1:24 == 0x030201 */ /* expect: CAPT2:24 == 0x060504 */
/* expect: PERIOD5:32 == 0x44434241 */ /* expect: fb2 == 0x42 */ /* expect: fx2:24 == 0x123456 */
/* expect: PERIOD1:32 == 0x23222111 */ /* expect: PERIOD2:32 == 0x31262524 */
