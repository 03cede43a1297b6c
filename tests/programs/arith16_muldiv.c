/* 16-bit products by -1, 2, 4 and other constants and quotients by 2 and
   256 done in line: values in banked RAM, in the frame, widened bytes in W
   or read through FSR0, results into banked RAM, the frame, the product
   register and straight into FSR0 as an address. */

unsigned char buf[8] = { 10, 11, 12, 13, 14, 15, 16, 17 };
int g1 = 0x1234, g2 = 0x0103, gneg, gm3;
unsigned int ug = 0xABCD;
unsigned char uc = 0xFF, ub = 0x80, u3 = 3;
unsigned char *pu = &ub;
int r[20];
unsigned char c[12];

void main(void)
{
    int l1 = 0x4321, l2 = 0x8000, l3;
    int a3 = (int)&buf[3], m3, i1 = 1, i0 = 0;
    unsigned char luc = 0x81, one = 1;
    unsigned int lu = 0x1280;

    gm3 = 0 - a3;                        /* the negation of a frame value */
    m3 = gm3;

    r[1] = l1 * -1;                      /* expect: r[1] == 0xBCDF */
    r[2] = l2 * -1;                      /* expect: r[2] == 0x8000 */
    gneg = (l1 + 1) * -1;                /* expect: gneg == 0xBCDE */
    r[3] = (l1 + 1) * 2;                 /* expect: r[3] == 0x8644 */
    r[4] = (l1 + 1) * 4;                 /* expect: r[4] == 0x0C88 */
    r[5] = (l1 + 1) * 3;                 /* expect: r[5] == 0xC966 */
    r[6] = (l1 + 1) * -2;                /* expect: r[6] == 0x79BC */
    r[7] = (unsigned int)uc * 2;         /* expect: r[7] == 0x01FE */
    r[8] = (int)ub * 2;                  /* expect: r[8] == 0x0100 */
    r[9] = (unsigned int)uc * 200;       /* expect: r[9] == 0xC738 */
    r[10] = (int)uc / 2;                 /* expect: r[10] == 0x007F */
    r[11] = (unsigned int)uc / 2;        /* expect: r[11] == 0x007F */
    l3 = (unsigned int)luc * 2; r[12] = l3;  /* expect: r[12] == 0x0102 */
    l3 = (int)*pu * 2; r[13] = l3;       /* expect: r[13] == 0x0100 */

    c[0] = *(unsigned char *)(m3 * -1);              /* expect: c[0] == 13 */
    c[1] = *(unsigned char *)((m3 + i0) * -1);       /* expect: c[1] == 13 */
    c[2] = *(unsigned char *)((i1 + 2) * 2 + (int)&buf[0]); /* expect: c[2] == 16 */
    c[3] = *(unsigned char *)((i1 + 1) * 4 + (int)&buf[0] - 3); /* expect: c[3] == 15 */
    c[4] = *(unsigned char *)((unsigned int)u3 * 2 + (int)&buf[0]); /* expect: c[4] == 16 */
    c[5] = (unsigned char)(ug / 256);                /* expect: c[5] == 0xAB */
    c[6] = (unsigned char)(lu / 256);                /* expect: c[6] == 0x12 */
    c[7] = *(unsigned char *)((unsigned int)one * 2 + (int)&buf[0]); /* expect: c[7] == 12 */
}
