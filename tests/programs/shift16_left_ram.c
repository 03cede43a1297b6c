/* 16-bit left shifts into banked RAM: a banked int by every constant count
   0 to 17 as a value and in place (<<=), a zero-extended byte by 8, W
   zero-extended by 8 and 12, counts in variables (0, within, 16 and beyond:
   0 from 16 on), and 1 << n through the runtime routine. */

unsigned int g = 0xB5C3, d;
int gs = -2;
unsigned char b = 0xA7, n;
unsigned int v[18], a[18], w[6], one[6], z8, z12, ze8;
int vs[18];

void main(void)
{
    unsigned char c1 = 0x31, c2 = 0x04;
    v[0] = g << 0;             /* expect: v[0] == 0xB5C3 */
    v[1] = g << 1;             /* expect: v[1] == 0x6B86 */
    v[2] = g << 2;             /* expect: v[2] == 0xD70C */
    v[3] = g << 3;             /* expect: v[3] == 0xAE18 */
    v[4] = g << 4;             /* expect: v[4] == 0x5C30 */
    v[5] = g << 5;             /* expect: v[5] == 0xB860 */
    v[6] = g << 6;             /* expect: v[6] == 0x70C0 */
    v[7] = g << 7;             /* expect: v[7] == 0xE180 */
    v[8] = g << 8;             /* expect: v[8] == 0xC300 */
    v[9] = g << 9;             /* expect: v[9] == 0x8600 */
    v[10] = g << 10;           /* expect: v[10] == 0x0C00 */
    v[11] = g << 11;           /* expect: v[11] == 0x1800 */
    v[12] = g << 12;           /* expect: v[12] == 0x3000 */
    v[13] = g << 13;           /* expect: v[13] == 0x6000 */
    v[14] = g << 14;           /* expect: v[14] == 0xC000 */
    v[15] = g << 15;           /* expect: v[15] == 0x8000 */
    v[16] = g << 16;           /* expect: v[16] == 0x0000 */
    v[17] = g << 17;           /* expect: v[17] == 0x0000 */
    d = 0xB5C3; d <<= 0; a[0] = d;       /* expect: a[0] == 0xB5C3 */
    d = 0xB5C3; d <<= 1; a[1] = d;       /* expect: a[1] == 0x6B86 */
    d = 0xB5C3; d <<= 2; a[2] = d;       /* expect: a[2] == 0xD70C */
    d = 0xB5C3; d <<= 3; a[3] = d;       /* expect: a[3] == 0xAE18 */
    d = 0xB5C3; d <<= 4; a[4] = d;       /* expect: a[4] == 0x5C30 */
    d = 0xB5C3; d <<= 5; a[5] = d;       /* expect: a[5] == 0xB860 */
    d = 0xB5C3; d <<= 6; a[6] = d;       /* expect: a[6] == 0x70C0 */
    d = 0xB5C3; d <<= 7; a[7] = d;       /* expect: a[7] == 0xE180 */
    d = 0xB5C3; d <<= 8; a[8] = d;       /* expect: a[8] == 0xC300 */
    d = 0xB5C3; d <<= 9; a[9] = d;       /* expect: a[9] == 0x8600 */
    d = 0xB5C3; d <<= 10; a[10] = d;     /* expect: a[10] == 0x0C00 */
    d = 0xB5C3; d <<= 11; a[11] = d;     /* expect: a[11] == 0x1800 */
    d = 0xB5C3; d <<= 12; a[12] = d;     /* expect: a[12] == 0x3000 */
    d = 0xB5C3; d <<= 13; a[13] = d;     /* expect: a[13] == 0x6000 */
    d = 0xB5C3; d <<= 14; a[14] = d;     /* expect: a[14] == 0xC000 */
    d = 0xB5C3; d <<= 15; a[15] = d;     /* expect: a[15] == 0x8000 */
    d = 0xB5C3; d <<= 16; a[16] = d;     /* expect: a[16] == 0x0000 */
    d = 0xB5C3; d <<= 17; a[17] = d;     /* expect: a[17] == 0x0000 */
    vs[0] = gs << 0;           /* expect: vs[0] == -2 */
    vs[1] = gs << 1;           /* expect: vs[1] == -4 */
    vs[2] = gs << 2;           /* expect: vs[2] == -8 */
    vs[3] = gs << 3;           /* expect: vs[3] == -16 */
    vs[4] = gs << 4;           /* expect: vs[4] == -32 */
    vs[5] = gs << 5;           /* expect: vs[5] == -64 */
    vs[6] = gs << 6;           /* expect: vs[6] == -128 */
    vs[7] = gs << 7;           /* expect: vs[7] == -256 */
    vs[8] = gs << 8;           /* expect: vs[8] == -512 */
    vs[9] = gs << 9;           /* expect: vs[9] == -1024 */
    vs[10] = gs << 10;         /* expect: vs[10] == -2048 */
    vs[11] = gs << 11;         /* expect: vs[11] == -4096 */
    vs[12] = gs << 12;         /* expect: vs[12] == -8192 */
    vs[13] = gs << 13;         /* expect: vs[13] == -16384 */
    vs[14] = gs << 14;         /* expect: vs[14] == -32768 */
    vs[15] = gs << 15;         /* expect: vs[15] == 0 */
    vs[16] = gs << 16;         /* expect: vs[16] == 0 */
    vs[17] = gs << 17;         /* expect: vs[17] == 0 */
    n = 0; w[0] = g << n;            /* expect: w[0] == 0xB5C3 */
    n = 0; one[0] = (unsigned int)1 << n; /* expect: one[0] == 0x0001 */
    n = 3; w[1] = g << n;            /* expect: w[1] == 0xAE18 */
    n = 3; one[1] = (unsigned int)1 << n; /* expect: one[1] == 0x0008 */
    n = 15; w[2] = g << n;           /* expect: w[2] == 0x8000 */
    n = 15; one[2] = (unsigned int)1 << n; /* expect: one[2] == 0x8000 */
    n = 16; w[3] = g << n;           /* expect: w[3] == 0x0000 */
    n = 16; one[3] = (unsigned int)1 << n; /* expect: one[3] == 0x0000 */
    n = 17; w[4] = g << n;           /* expect: w[4] == 0x0000 */
    n = 17; one[4] = (unsigned int)1 << n; /* expect: one[4] == 0x0000 */
    n = 200; w[5] = g << n;          /* expect: w[5] == 0x0000 */
    n = 200; one[5] = (unsigned int)1 << n; /* expect: one[5] == 0x0000 */
    ze8 = (unsigned int)b << 8;        /* expect: ze8 == 0xA700 */
    z8 = (unsigned int)(unsigned char)(c1 + c2) << 8;   /* expect: z8 == 0x3500 */
    z12 = (unsigned int)(unsigned char)(c1 + c2) << 12; /* expect: z12 == 0x5000 */
}
