/* A member reached through a pointer past the bytes before it touches none
   of them: over PCL, whose read loads PCLATH and whose write jumps, the
   member above it reads PCLATH as main left it. In-place operations
   through a pointer that step the pointer back or ahead (negation, a
   product by 0, shifts) keep their values. */
extern volatile near unsigned char PCLATH;

struct pc_regs { unsigned char pcl; unsigned char pclath; };
struct rec { unsigned char a; unsigned char b; unsigned int w; unsigned long l; };

struct rec r = {1, 2, 0x304, 0x5060708};
struct rec *rp = &r;
struct pc_regs *pp = (struct pc_regs *)0xFF9;
unsigned char seen_pclath, b;
unsigned int w;
unsigned long l;

unsigned long nl = 0x12345678;
unsigned short long ns = 0x123456;
unsigned long zl = 0x11223344;
unsigned short long sh = 0x123456;
unsigned long bl = 0x12345678;
unsigned short long bs = 0x123456;
unsigned int hw = 0x8421;
unsigned short long vs = 0x123456, vr = 0x823456;
unsigned char n = 3;

void main(void)
{
    unsigned long *lp = &nl;
    unsigned short long *sp = &ns;
    unsigned int *hp = &hw;
    unsigned char c = n;

    PCLATH = 0x55;
    seen_pclath = pp->pclath;
    PCLATH = 0;
    b = rp->b;
    w = rp->w;
    l = rp->l;

    *lp = -*lp;
    *sp = -*sp;
    lp = &zl; *lp *= 0;
    sp = &sh; *sp <<= n; *sp >>= 1;
    lp = &bl; *lp <<= 8;
    sp = &bs; *sp <<= 8;
    *hp >>= n;
    sp = &vs; *sp <<= c;
    sp = &vr; *sp >>= c;
}
/* expect: seen_pclath == 0x55 */
/* expect: b == 2 */
/* expect: w == 0x304 */
/* expect: l == 0x5060708 */
/* expect: nl == 0xEDCBA988 */
/* expect: ns:24 == 0xEDCBAA */
/* expect: zl == 0 */
/* expect: sh:24 == 0x48D158 */
/* expect: bl == 0x34567800 */
/* expect: bs:24 == 0x345600 */
/* expect: hw == 0x1084 */
/* expect: vs:24 == 0x91A2B0 */
/* expect: vr:24 == 0x10468A */
