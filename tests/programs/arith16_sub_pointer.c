/* 16-bit subtraction whose difference is an address read through at once:
   the result goes straight into FSR0 or TBLPTR, also while one operand is
   still read through that same pointer register. */

unsigned char buf[8] = { 10, 11, 12, 13, 14, 15, 16, 17 };
rom unsigned char rbuf[8] = { 20, 21, 22, 23, 24, 25, 26, 27 };
unsigned char *gp = &buf[7];
unsigned char *rom rgp = &buf[6];
int two = 2;
int *ptwo = &two;
rom int rtwo = 2;
rom int *prtwo = &rtwo;
unsigned char *ramptr = &buf[5];
unsigned char **pp = &ramptr;
rom unsigned char *rom romptr = &rbuf[5];
rom unsigned char *rom *rpp = &romptr;
unsigned char uthree = 3, uone = 1;
unsigned char r[17];

unsigned char *f(void) { return &buf[4]; }
int g(void) { return 3; }

void main(void)
{
    unsigned char *lp = &buf[6];
    rom unsigned char *rlp = &rbuf[6];
    int k = 2;
    unsigned char uc = uthree, ud = uone;

    r[0] = *(lp - k);                                   /* expect: r[0] == 14 */
    r[1] = *(lp - g());                                 /* expect: r[1] == 13 */
    r[2] = *(lp - *ptwo);                               /* expect: r[2] == 14 */
    r[3] = *(lp - two);                                 /* expect: r[3] == 14 */
    r[4] = *(lp - 5);                                   /* expect: r[4] == 11 */
    r[5] = *(lp - 1);                                   /* expect: r[5] == 15 */
    r[6] = *(lp - uc);                                  /* expect: r[6] == 13 */
    r[7] = *(lp - ((unsigned int)uc + (unsigned int)ud)); /* expect: r[7] == 12 */
    r[8] = *(gp - k);                                   /* expect: r[8] == 15 */
    r[9] = *(f() - k);                                  /* expect: r[9] == 12 */
    r[10] = *(*pp - k);                                 /* expect: r[10] == 13 */
    r[11] = *(&buf[7] - k);                             /* expect: r[11] == 15 */
    r[12] = *(rlp - k);                                 /* expect: r[12] == 24 */
    r[13] = *(rlp - *prtwo);                            /* expect: r[13] == 24 */
    r[14] = *(*rpp - k);                                /* expect: r[14] == 23 */
    r[15] = *(lp - *prtwo);                             /* expect: r[15] == 14 */
    r[16] = *(rgp - k);                                 /* expect: r[16] == 14 */
}
