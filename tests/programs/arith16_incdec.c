/* 16-bit increments and decrements on every access way (banked RAM,
   frame, through FSR0, in program memory), as statements and as values
   going to banked RAM, to the frame and straight into the pointer register
   they are read through (the variables are checked at the end); steps of 1, 2, 0x100 and 0x101 (pointers), with
   carries and borrows across the byte. */

struct big { char x[257]; };
struct page { char x[256]; };

unsigned char buf[8] = { 10, 11, 12, 13, 14, 15, 16, 17 };
rom unsigned char rbuf[4] = { 20, 21, 22, 23 };
int w1 = 0x00FF, w2 = 0x0100, w3 = 0xFFFF, w4 = 0x0000;
int *pw1 = &w1, *pw2 = &w2, *pw3 = &w3, *pw4 = &w4;
rom int rw1 = 0x00FF, rw2 = 0x0100, rw3 = 0x7FFF, rw4 = 0x8000;
unsigned char *bp = &buf[2];
unsigned char **pbp = &bp;
unsigned char *rom rbp = &buf[5];
rom unsigned char *rom rrp = &rbuf[1];
int *rom rip = (int *)0x0300;
struct big *rom rbig = (struct big *)0x1234;
int r[32];
unsigned char c[8];
unsigned char b1 = 0xFF, b2 = 0x00, b3 = 0x7F, b4 = 0x80;
unsigned char *pb1 = &b1, *pb2 = &b2, *pb3 = &b3, *pb4 = &b4;
unsigned char d[4];

void main(void)
{
    int l1 = 0x12FF, l2 = 0x1300, l3;
    unsigned char *lp = &buf[4];
    struct big *lbig = (struct big *)0x1234;
    struct page *lpage = (struct page *)0x12FF;
    int *lip = (int *)0x00FF;

    (*pw1)++;                    /* expect: w1 == 0x0101 */
    --(*pw2);                    /* expect: w2 == 0x00FC */
    r[0] = (*pw3)++;             /* expect: r[0] == 0xFFFF */
    r[1] = ++(*pw4);             /* expect: r[1] == 0x0001 */
    r[2] = (*pw1)--;             /* expect: r[2] == 0x0100 */
    r[3] = --(*pw2);             /* expect: r[3] == 0x00FE */
    ++(*pw3);                    /* expect: w3 == 0x0002 */
    (*pw4)--;                    /* expect: w4 == 0xFFFF */
    l3 = (*pw1)++; r[4] = l3;    /* expect: r[4] == 0x00FF */
    l3 = ++(*pw1); r[5] = l3;    /* expect: r[5] == 0x0101 */
    l3 = (*pw2)--; r[6] = l3;    /* expect: r[6] == 0x00FE */
    l3 = --(*pw2); r[7] = l3;    /* expect: r[7] == 0x00FC */

    l3 = w3++; r[8] = l3;        /* expect: r[8] == 0x0001 */
    l3 = w4--; r[9] = l3;        /* expect: r[9] == 0x0000 */
    l3 = l1++; r[10] = l3;       /* expect: r[10] == 0x12FF */
    l3 = ++l1; r[11] = l3;       /* expect: r[11] == 0x1301 */
    l3 = l2--; r[12] = l3;       /* expect: r[12] == 0x1300 */
    l3 = --l2; r[13] = l3;       /* expect: r[13] == 0x12FE */
    r[14] = l1; r[15] = l2;      /* expect: r[14] == 0x1301 */ /* expect: r[15] == 0x12FE */

    c[0] = *lp++;                /* expect: c[0] == 14 */
    c[1] = *++lp;                /* expect: c[1] == 16 */
    c[2] = *lp--;                /* expect: c[2] == 16 */
    c[3] = *--lp;                /* expect: c[3] == 14 */
    c[4] = *(*pbp)++;            /* expect: c[4] == 12 */
    c[5] = *++(*pbp);            /* expect: c[5] == 14 */
    c[6] = *rbp++;               /* expect: c[6] == 15 */
    c[7] = *--rrp;               /* expect: c[7] == 20 */
    r[16] = bp - &buf[0];        /* expect: r[16] == 4 */

    l3 = ++rw1; r[17] = l3;      /* expect: r[17] == 0x0100 */
    l3 = --rw2; r[18] = l3;      /* expect: r[18] == 0x00FF */
    l3 = rw3++; r[19] = l3;      /* expect: r[19] == 0x7FFF */
    l3 = rw4--; r[20] = l3;      /* expect: r[20] == 0x8000 */
    r[21] = rw3; r[22] = rw4;    /* expect: r[21] == 0x8000 */ /* expect: r[22] == 0x7FFF */

    rip++; rbig++;
    r[23] = (int)rip;            /* expect: r[23] == 0x0302 */
    r[24] = (int)rbig;           /* expect: r[24] == 0x1335 */
    lbig--; lpage++; lip++;
    r[25] = (int)lbig;           /* expect: r[25] == 0x1133 */
    r[26] = (int)lpage;          /* expect: r[26] == 0x13FF */
    r[27] = (int)lip;            /* expect: r[27] == 0x0101 */
    r[28] = (int)(rbig--);       /* expect: r[28] == 0x1335 */
    r[29] = (int)rbig;           /* expect: r[29] == 0x1234 */
    r[30] = rrp - &rbuf[0];      /* expect: r[30] == 0 */
    (*pb1)++;                    /* expect: b1 == 0x01 */
    --(*pb2);                    /* expect: b2 == 0xFD */
    d[0] = (*pb3)++;             /* expect: d[0] == 0x7F */ /* expect: b3 == 0x80 */
    d[1] = (*pb4)--;             /* expect: d[1] == 0x80 */ /* expect: b4 == 0x80 */
    d[2] = ++(*pb1);             /* expect: d[2] == 0x01 */
    d[3] = --(*pb2);             /* expect: d[3] == 0xFE */
    ++(*pb4); (*pb2)--;
    lp = rbp; r[31] = lp - &buf[0]; /* expect: r[31] == 6 */
}
