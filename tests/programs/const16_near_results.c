/* 16-bit quotients and remainders by constants into near (access bank)
   results, the operand from every storage: shifts, masks, -1, 0 and 1, sign
   and byte boundaries and library calls; and a zero-extended byte times or
   by 2 (rotates) and times a small constant (MULLW) into near and far
   results. Signed quotients round toward zero, remainders take the
   dividend's sign; a constant divisor of 0 leaves the dividend. */
/* modes: traditional */

#pragma udata access const16_near
near int ns;
near unsigned int nu;
#pragma udata

int fs;
unsigned int fu;
int gs = -4661;
unsigned int gu = 0xEDCB;
unsigned char gc = 0x80;
int qsv = -4097;
unsigned int quv = 0x1234;
rom int rs = 0x3C5A;
rom unsigned int ru = 0x89AB;
rom unsigned char rc = 0x7F;
unsigned int out[35];

void run(int ps, unsigned int pu)
{
    int ls = 0x2469;
    unsigned int lu = 0x8001;
    unsigned char lc = 0xFF;
    static int ss = -32767;
    static unsigned int su = 0x7FFF;
    int *qs = &qsv;
    unsigned int *qu = &quv;

    ns = gs / 4;
    out[0] = ns;
    ns = ls / -3;
    out[1] = ns;
    ns = ss / 1;
    out[2] = ns;
    ns = ps / -1;
    out[3] = ns;
    ns = *qs / 0x100;
    out[4] = ns;
    ns = rs / 0x7FFF;
    out[5] = ns;
    nu = gu / 16;
    out[6] = nu;
    nu = lu / 0x8000;
    out[7] = nu;
    nu = su / 10;
    out[8] = nu;
    nu = pu / 1;
    out[9] = nu;
    nu = *qu / 0xFFFF;
    out[10] = nu;
    nu = ru / 0x100;
    out[11] = nu;
    ns = gs / 0;
    out[12] = ns;
    nu = lu % 0;
    out[13] = nu;
    ns = gs % 8;
    out[14] = ns;
    ns = ls % -5;
    out[15] = ns;
    ns = ss % -1;
    out[16] = ns;
    ns = ps % 1;
    out[17] = ns;
    ns = *qs % -0x100;
    out[18] = ns;
    ns = rs % 7;
    out[19] = ns;
    nu = gu % 0x1000;
    out[20] = nu;
    nu = lu % 7;
    out[21] = nu;
    nu = su % 1;
    out[22] = nu;
    nu = pu % 0x8000;
    out[23] = nu;
    nu = *qu % 2;
    out[24] = nu;
    nu = ru % 0x101;
    out[25] = nu;
    nu = (unsigned int)gc * 2;
    out[26] = nu;
    nu = (unsigned int)lc * 2;
    out[27] = nu;
    nu = (unsigned int)rc * 200;
    out[28] = nu;
    nu = (unsigned int)gc / 2;
    out[29] = nu;
    ns = (int)(unsigned char)lc / 2;
    out[30] = ns;
    fu = (unsigned int)gc * 2;
    out[31] = fu;
    fu = (unsigned int)lc * 2;
    out[32] = fu;
    fu = (unsigned int)lc / 2;
    out[33] = fu;
    fs = (int)(unsigned char)gc / 2;
    out[34] = fs;
}

void main(void)
{
    run(-21845, 0xFFFF);
}

/* expect: out[0] == 0xFB73 */   /* gs / 4 */
/* expect: out[1] == 0xF3DD */   /* ls / -3 */
/* expect: out[2] == 0x8001 */   /* ss / 1 */
/* expect: out[3] == 0x5555 */   /* ps / -1 */
/* expect: out[4] == 0xFFF0 */   /* *qs / 0x100 */
/* expect: out[5] == 0x0000 */   /* rs / 0x7FFF */
/* expect: out[6] == 0x0EDC */   /* gu / 16 */
/* expect: out[7] == 0x0001 */   /* lu / 0x8000 */
/* expect: out[8] == 0x0CCC */   /* su / 10 */
/* expect: out[9] == 0xFFFF */   /* pu / 1 */
/* expect: out[10] == 0x0000 */   /* *qu / 0xFFFF */
/* expect: out[11] == 0x0089 */   /* ru / 0x100 */
/* expect: out[12] == 0xEDCB */   /* gs / 0 */
/* expect: out[13] == 0x8001 */   /* lu % 0 */
/* expect: out[14] == 0xFFFB */   /* gs % 8 */
/* expect: out[15] == 0x0001 */   /* ls % -5 */
/* expect: out[16] == 0x0000 */   /* ss % -1 */
/* expect: out[17] == 0x0000 */   /* ps % 1 */
/* expect: out[18] == 0xFFFF */   /* *qs % -0x100 */
/* expect: out[19] == 0x0001 */   /* rs % 7 */
/* expect: out[20] == 0x0DCB */   /* gu % 0x1000 */
/* expect: out[21] == 0x0002 */   /* lu % 7 */
/* expect: out[22] == 0x0000 */   /* su % 1 */
/* expect: out[23] == 0x7FFF */   /* pu % 0x8000 */
/* expect: out[24] == 0x0000 */   /* *qu % 2 */
/* expect: out[25] == 0x0022 */   /* ru % 0x101 */
/* expect: out[26] == 0x0100 */   /* (unsigned int)gc * 2 */
/* expect: out[27] == 0x01FE */   /* (unsigned int)lc * 2 */
/* expect: out[28] == 0x6338 */   /* (unsigned int)rc * 200 */
/* expect: out[29] == 0x0040 */   /* (unsigned int)gc / 2 */
/* expect: out[30] == 0x007F */   /* (int)(unsigned char)lc / 2 */
/* expect: out[31] == 0x0100 */   /* (unsigned int)gc * 2 */
/* expect: out[32] == 0x01FE */   /* (unsigned int)lc * 2 */
/* expect: out[33] == 0x007F */   /* (unsigned int)lc / 2 */
/* expect: out[34] == 0x0040 */   /* (int)(unsigned char)gc / 2 */
