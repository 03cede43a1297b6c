/* 24-bit products, quotients and remainders by constants into near (access
   bank) results, the operand from every storage: shifts, masks, negations,
   0, 1, -1, sign and byte boundaries and library calls. Signed quotients
   round toward zero, remainders take the dividend's sign;
   a constant divisor of 0 leaves the dividend. */
/* modes: traditional */

#pragma udata access const24_near
near short long ns;
near unsigned short long nu;
#pragma udata

short long gs = -1193047;
unsigned short long gu = 0xEDCBA9;
short long qsv = -1048577;
unsigned short long quv = 0x123456;
rom short long rs = 0x3C5AF0;
rom unsigned short long ru = 0x89ABCD;
short long out[38];

void run(short long ps, unsigned short long pu)
{
    short long ls = 0x2468AC;
    unsigned short long lu = 0x800001;
    static short long ss = -8388607;
    static unsigned short long su = 0x7FFFFF;
    short long *qs = &qsv;
    unsigned short long *qu = &quv;

    ns = gs * 3;
    out[0] = ns;
    ns = ls * -8;
    out[1] = ns;
    ns = 8 * ss;
    out[2] = ns;
    ns = -1 * ps;
    out[3] = ns;
    ns = *qs * 0x7FFFFF;
    out[4] = ns;
    ns = -10 * rs;
    out[5] = ns;
    nu = gu * 0x100;
    out[6] = nu;
    nu = 5 * lu;
    out[7] = nu;
    nu = su * 0x800000;
    out[8] = nu;
    nu = 0 * pu;
    out[9] = nu;
    nu = *qu * 1;
    out[10] = nu;
    nu = ru * -2;
    out[11] = nu;
    ns = gs / 4;
    out[12] = ns;
    ns = ls / -3;
    out[13] = ns;
    ns = ss / 1;
    out[14] = ns;
    ns = ps / -1;
    out[15] = ns;
    ns = *qs / 0x100;
    out[16] = ns;
    ns = rs / 0x7FFFFF;
    out[17] = ns;
    nu = gu / 16;
    out[18] = nu;
    nu = lu / 0x800000;
    out[19] = nu;
    nu = su / 10;
    out[20] = nu;
    nu = pu / 1;
    out[21] = nu;
    nu = *qu / 0xFFFFFF;
    out[22] = nu;
    nu = ru / 0x10000;
    out[23] = nu;
    ns = gs / 0;
    out[24] = ns;
    nu = lu % 0;
    out[25] = nu;
    ns = gs % 8;
    out[26] = ns;
    ns = ls % -5;
    out[27] = ns;
    ns = ss % -1;
    out[28] = ns;
    ns = ps % 1;
    out[29] = ns;
    ns = *qs % -0x100;
    out[30] = ns;
    ns = rs % 7;
    out[31] = ns;
    nu = gu % 0x1000;
    out[32] = nu;
    nu = lu % 7;
    out[33] = nu;
    nu = su % 1;
    out[34] = nu;
    nu = pu % 0x800000;
    out[35] = nu;
    nu = *qu % 2;
    out[36] = nu;
    nu = ru % 0x10001;
    out[37] = nu;
}

void main(void)
{
    run(-349525, 0xFFFFFF);
}

/* expect: out[0]:24 == 0xC962FB */   /* gs * 3 */
/* expect: out[1]:24 == 0xDCBAA0 */   /* ls * -8 */
/* expect: out[2]:24 == 0x000008 */   /* 8 * ss */
/* expect: out[3]:24 == 0x055555 */   /* -1 * ps */
/* expect: out[4]:24 == 0x900001 */   /* *qs * 0x7FFFFF */
/* expect: out[5]:24 == 0xA472A0 */   /* -10 * rs */
/* expect: out[6]:24 == 0xCBA900 */   /* gu * 0x100 */
/* expect: out[7]:24 == 0x800005 */   /* 5 * lu */
/* expect: out[8]:24 == 0x800000 */   /* su * 0x800000 */
/* expect: out[9]:24 == 0x000000 */   /* 0 * pu */
/* expect: out[10]:24 == 0x123456 */   /* *qu * 1 */
/* expect: out[11]:24 == 0xECA866 */   /* ru * -2 */
/* expect: out[12]:24 == 0xFB72EB */   /* gs / 4 */
/* expect: out[13]:24 == 0xF3DD1C */   /* ls / -3 */
/* expect: out[14]:24 == 0x800001 */   /* ss / 1 */
/* expect: out[15]:24 == 0x055555 */   /* ps / -1 */
/* expect: out[16]:24 == 0xFFF000 */   /* *qs / 0x100 */
/* expect: out[17]:24 == 0x000000 */   /* rs / 0x7FFFFF */
/* expect: out[18]:24 == 0x0EDCBA */   /* gu / 16 */
/* expect: out[19]:24 == 0x000001 */   /* lu / 0x800000 */
/* expect: out[20]:24 == 0x0CCCCC */   /* su / 10 */
/* expect: out[21]:24 == 0xFFFFFF */   /* pu / 1 */
/* expect: out[22]:24 == 0x000000 */   /* *qu / 0xFFFFFF */
/* expect: out[23]:24 == 0x000089 */   /* ru / 0x10000 */
/* expect: out[24]:24 == 0xEDCBA9 */   /* gs / 0 */
/* expect: out[25]:24 == 0x800001 */   /* lu % 0 */
/* expect: out[26]:24 == 0xFFFFF9 */   /* gs % 8 */
/* expect: out[27]:24 == 0x000002 */   /* ls % -5 */
/* expect: out[28]:24 == 0x000000 */   /* ss % -1 */
/* expect: out[29]:24 == 0x000000 */   /* ps % 1 */
/* expect: out[30]:24 == 0xFFFFFF */   /* *qs % -0x100 */
/* expect: out[31]:24 == 0x000006 */   /* rs % 7 */
/* expect: out[32]:24 == 0x000BA9 */   /* gu % 0x1000 */
/* expect: out[33]:24 == 0x000005 */   /* lu % 7 */
/* expect: out[34]:24 == 0x000000 */   /* su % 1 */
/* expect: out[35]:24 == 0x7FFFFF */   /* pu % 0x800000 */
/* expect: out[36]:24 == 0x000000 */   /* *qu % 2 */
/* expect: out[37]:24 == 0x00AB44 */   /* ru % 0x10001 */
