/* 16- and 24-bit quotients and remainders by the constant 0 into near
   (access bank) results, the dividend from data memory, the frame, a
   parameter, a pointer and program memory: a constant divisor of 0 leaves
   the dividend. And a zero-extended byte of the frame halved into near
   results. (The other constants into near results are generated:
   families-const-trad.txt.) */
/* modes: traditional */

#pragma udata access const_zero_near
near int ns;
near unsigned int nu;
near short long nl;
near unsigned short long nul;
#pragma udata

int gs = -4661;
unsigned short long gul = 0xEDCBA9;
rom unsigned int ru = 0x89AB;
rom short long rl = 0x3C5AF0;
int out_s[3];
unsigned int out_u[3];
short long out_l[2];
unsigned short long out_ul[2];

/* The value into the near result N, then into OUT. */
#define THROUGH(N, EXPR, OUT) N = EXPR; OUT = N;

void run(short long pl, unsigned int pu)
{
    unsigned int lu = 0x8001;
    unsigned short long lul = 0x800001;
    unsigned char lc = 0xFF;
    int *qs = &gs;

    THROUGH(ns, gs / 0, out_s[0])
    THROUGH(nu, lu % 0, out_u[0])
    THROUGH(nu, ru / 0, out_u[1])
    THROUGH(ns, pu % 0, out_s[1])
    THROUGH(ns, *qs / 0, out_s[2])
    THROUGH(nu, (unsigned int)lc / 2, out_u[2])
    ns = (int)(unsigned char)lc / 2;
    out_s[1] += ns;
    THROUGH(nl, pl / 0, out_l[0])
    THROUGH(nl, rl % 0, out_l[1])
    THROUGH(nul, gul / 0, out_ul[0])
    THROUGH(nul, lul % 0, out_ul[1])
}

void main(void)
{
    run(-349525, 0xFFFF);
}

/* expect: out_s[0] == -4661 */         /* gs / 0 */
/* expect: out_u[0] == 0x8001 */        /* lu % 0 */
/* expect: out_u[1] == 0x89AB */        /* ru / 0 */
/* expect: out_s[1] == 126 */           /* pu % 0, + lc / 2 */
/* expect: out_s[2] == -4661 */         /* *qs / 0 */
/* expect: out_u[2] == 0x7F */          /* lc / 2 */
/* expect: out_l[0]:24 == -349525 */    /* pl / 0 */
/* expect: out_l[1]:24 == 0x3C5AF0 */   /* rl % 0 */
/* expect: out_ul[0]:24 == 0xEDCBA9 */  /* gul / 0 */
/* expect: out_ul[1]:24 == 0x800001 */  /* lul % 0 */
