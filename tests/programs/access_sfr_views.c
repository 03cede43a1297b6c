/* Peripheral registers seen as structures: nested and byte structures whose
   members are read, assigned whole (the assignment's value used for a
   member or copied on, into data memory and the frame) and filled from
   calls, and one-bit fields copied to and from
   fields in data memory, behind a pointer and in program memory, plain,
   negated and complemented, from W and as conditions. */
struct pair { unsigned char lo, hi; };
struct quad { struct pair a, b; };
struct tri { unsigned char x; unsigned int y; };
struct bits { unsigned b0 : 1; unsigned b1 : 1; unsigned mid : 4; unsigned top : 2; };
extern volatile near struct quad PERIOD4;
extern volatile near struct pair TMR1;
extern volatile near struct tri CAPT2;
extern volatile near struct { struct tri t; unsigned char z; } PERIOD5;
struct big { unsigned char a; unsigned short long x; unsigned long y; };
extern volatile near struct big CAPT4;
extern volatile near struct bits PORTA;
extern volatile near struct bits LATA;
extern volatile near unsigned char PORTC;

struct pair gp = { 3, 4 };
struct tri gt = { 5, 0x606 };
struct quad gq = { { 7, 8 }, { 9, 10 } };
struct big gbig = { 0x11, 0x223344, 0x55667788 }, cbig, fbig;
unsigned short long bx;
unsigned long by;
struct bits g = { 1, 0, 5, 2 }, h;
rom struct bits k = { 0, 1, 9, 1 };
struct bits *p = &h;
unsigned char r[10], b[16], u = 3;
unsigned int w[2];

static struct pair mk(void) { struct pair q; q.lo = 9; q.hi = 10; return q; }
static struct tri mkt(void) { struct tri t; t.x = 11; t.y = 0x1213; return t; }
static unsigned char one(void) { return 1; }

static void big_values(void)
{
    struct big l;
    bx = (CAPT4 = gbig).x; by = (CAPT4 = gbig).y;
    cbig = (l = CAPT4);
    CAPT4.a = 0x99; fbig = (gbig = CAPT4);
}

void main(void)
{
    PERIOD4.a.lo = 1; PERIOD4.a.hi = 2; PERIOD4.b = gp;
    r[0] = PERIOD4.b.hi; r[1] = (TMR1 = gp).lo; r[2] = (TMR1 = PERIOD4.a).hi;
    TMR1 = mk(); r[3] = TMR1.hi; r[4] = mk().lo;
    CAPT2 = mkt(); r[5] = CAPT2.x; w[0] = CAPT2.y;
    r[6] = (CAPT2 = gt).x; PERIOD5.t = gt; w[1] = PERIOD5.t.y;
    r[7] = (PERIOD4.b = TMR1).lo; r[8] = (PERIOD4 = gq).b.hi; r[9] = (PERIOD5.t = gt).x;

    big_values();
    PORTA.b0 = 0; PORTA.b1 = 0; PORTA.mid = 0; PORTA.top = 0; LATA = PORTA;
    PORTA.b0 = g.b0; b[0] = PORTA.b0;
    g.b1 = PORTA.b0; b[1] = g.b1;
    p->b0 = PORTA.b0; b[2] = h.b0;
    PORTA.b1 = p->b0; b[3] = PORTA.b1;
    PORTA.b0 = k.b0; b[4] = PORTA.b0;
    PORTA.b0 = !g.b1; b[5] = PORTA.b0;
    LATA.b1 = !PORTA.b0; b[6] = LATA.b1;
    p->b1 = !PORTA.b1; b[7] = h.b1;
    PORTA.b1 = !p->b1; b[8] = PORTA.b1;
    PORTA.b0 = !k.b1; b[9] = PORTA.b0;
    LATA.b0 = PORTA.b1; b[10] = LATA.b0;
    PORTA.b0 = ~LATA.b0; b[11] = PORTA.b0;
    if (b[12] = PORTA.b1) u++;
    PORTC = PORTA.mid + one(); b[13] = PORTC;
    PORTA.b0 = one(); b[14] = PORTA.b0;
    if ((LATA.b1 = PORTA.b0)) b[15] = 7;
}
/* expect: r[0] == 4 */ /* expect: r[1] == 3 */ /* expect: r[2] == 2 */ /* expect: r[3] == 10 */
/* expect: r[4] == 9 */ /* expect: r[5] == 11 */ /* expect: r[6] == 5 */ /* expect: r[7] == 9 */
/* expect: r[8] == 10 */ /* expect: r[9] == 5 */
/* expect: w[0] == 0x1213 */ /* expect: w[1] == 0x606 */
/* expect: PERIOD4:32 == 0x0A090807 */ /* expect: TMR1:16 == 0x0A09 */
/* expect: b[0] == 1 */ /* expect: b[1] == 1 */ /* expect: b[2] == 1 */ /* expect: b[3] == 1 */
/* expect: b[4] == 0 */ /* expect: b[5] == 0 */ /* expect: b[6] == 1 */ /* expect: b[7] == 0 */
/* expect: b[8] == 1 */ /* expect: b[9] == 0 */ /* expect: b[10] == 1 */ /* expect: b[11] == 0 */
/* expect: b[12] == 1 */ /* expect: b[13] == 1 */ /* expect: b[14] == 1 */ /* expect: b[15] == 7 */
/* expect: u == 4 */ /* expect: h:8 == 0x01 */ /* expect: g:8 == 0x97 */
/* expect: PORTA:8 == 0x03 */ /* expect: LATA:8 == 0x03 */
/* expect: bx:24 == 0x223344 */ /* expect: by == 0x55667788 */
/* expect: cbig:32 == 0x22334411 */ /* expect: cbig+4:32 == 0x55667788 */
/* expect: fbig:32 == 0x22334499 */ /* expect: gbig:8 == 0x99 */ /* expect: CAPT4:8 == 0x99 */
