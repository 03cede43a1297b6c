/* 16-bit right shifts into banked RAM (zero fill, signed values too): from
   RAM and computed in place by every constant count 0 to 20, a zero-extended
   byte, left shifts computed in place by 0 to 20, and counts in a variable
   (0, within, 16 and beyond up to 255). */

unsigned int g = 0xB5C3, h = 0x0F0F, d;
int gs = -2;
unsigned char b = 0xA7, n;
unsigned int v[21], a[21], s[21], w[21], e[21], y[10], ys[10];

void main(void)
{
    v[0] = g >> 0; /* expect: v[0] == 0xB5C3 */
    v[1] = g >> 1; /* expect: v[1] == 0x5AE1 */
    v[2] = g >> 2; /* expect: v[2] == 0x2D70 */
    v[3] = g >> 3; /* expect: v[3] == 0x16B8 */
    v[4] = g >> 4; /* expect: v[4] == 0x0B5C */
    v[5] = g >> 5; /* expect: v[5] == 0x05AE */
    v[6] = g >> 6; /* expect: v[6] == 0x02D7 */
    v[7] = g >> 7; /* expect: v[7] == 0x016B */
    v[8] = g >> 8; /* expect: v[8] == 0x00B5 */
    v[9] = g >> 9; /* expect: v[9] == 0x005A */
    v[10] = g >> 10; /* expect: v[10] == 0x002D */
    v[11] = g >> 11; /* expect: v[11] == 0x0016 */
    v[12] = g >> 12; /* expect: v[12] == 0x000B */
    v[13] = g >> 13; /* expect: v[13] == 0x0005 */
    v[14] = g >> 14; /* expect: v[14] == 0x0002 */
    v[15] = g >> 15; /* expect: v[15] == 0x0001 */
    v[16] = g >> 16; /* expect: v[16] == 0x0000 */
    v[17] = g >> 17; /* expect: v[17] == 0x0000 */
    v[18] = g >> 18; /* expect: v[18] == 0x0000 */
    v[19] = g >> 19; /* expect: v[19] == 0x0000 */
    v[20] = g >> 20; /* expect: v[20] == 0x0000 */
    a[0] = (g ^ h) >> 0; /* expect: a[0] == 0xBACC */
    a[1] = (g ^ h) >> 1; /* expect: a[1] == 0x5D66 */
    a[2] = (g ^ h) >> 2; /* expect: a[2] == 0x2EB3 */
    a[3] = (g ^ h) >> 3; /* expect: a[3] == 0x1759 */
    a[4] = (g ^ h) >> 4; /* expect: a[4] == 0x0BAC */
    a[5] = (g ^ h) >> 5; /* expect: a[5] == 0x05D6 */
    a[6] = (g ^ h) >> 6; /* expect: a[6] == 0x02EB */
    a[7] = (g ^ h) >> 7; /* expect: a[7] == 0x0175 */
    a[8] = (g ^ h) >> 8; /* expect: a[8] == 0x00BA */
    a[9] = (g ^ h) >> 9; /* expect: a[9] == 0x005D */
    a[10] = (g ^ h) >> 10; /* expect: a[10] == 0x002E */
    a[11] = (g ^ h) >> 11; /* expect: a[11] == 0x0017 */
    a[12] = (g ^ h) >> 12; /* expect: a[12] == 0x000B */
    a[13] = (g ^ h) >> 13; /* expect: a[13] == 0x0005 */
    a[14] = (g ^ h) >> 14; /* expect: a[14] == 0x0002 */
    a[15] = (g ^ h) >> 15; /* expect: a[15] == 0x0001 */
    a[16] = (g ^ h) >> 16; /* expect: a[16] == 0x0000 */
    a[17] = (g ^ h) >> 17; /* expect: a[17] == 0x0000 */
    a[18] = (g ^ h) >> 18; /* expect: a[18] == 0x0000 */
    a[19] = (g ^ h) >> 19; /* expect: a[19] == 0x0000 */
    a[20] = (g ^ h) >> 20; /* expect: a[20] == 0x0000 */
    d = 0xFFFE; d = d >> 0; s[0] = d; /* expect: s[0] == 0xFFFE */
    d = 0xFFFE; d = d >> 1; s[1] = d; /* expect: s[1] == 0x7FFF */
    d = 0xFFFE; d = d >> 2; s[2] = d; /* expect: s[2] == 0x3FFF */
    d = 0xFFFE; d = d >> 3; s[3] = d; /* expect: s[3] == 0x1FFF */
    d = 0xFFFE; d = d >> 4; s[4] = d; /* expect: s[4] == 0x0FFF */
    d = 0xFFFE; d = d >> 5; s[5] = d; /* expect: s[5] == 0x07FF */
    d = 0xFFFE; d = d >> 6; s[6] = d; /* expect: s[6] == 0x03FF */
    d = 0xFFFE; d = d >> 7; s[7] = d; /* expect: s[7] == 0x01FF */
    d = 0xFFFE; d = d >> 8; s[8] = d; /* expect: s[8] == 0x00FF */
    d = 0xFFFE; d = d >> 9; s[9] = d; /* expect: s[9] == 0x007F */
    d = 0xFFFE; d = d >> 10; s[10] = d; /* expect: s[10] == 0x003F */
    d = 0xFFFE; d = d >> 11; s[11] = d; /* expect: s[11] == 0x001F */
    d = 0xFFFE; d = d >> 12; s[12] = d; /* expect: s[12] == 0x000F */
    d = 0xFFFE; d = d >> 13; s[13] = d; /* expect: s[13] == 0x0007 */
    d = 0xFFFE; d = d >> 14; s[14] = d; /* expect: s[14] == 0x0003 */
    d = 0xFFFE; d = d >> 15; s[15] = d; /* expect: s[15] == 0x0001 */
    d = 0xFFFE; d = d >> 16; s[16] = d; /* expect: s[16] == 0x0000 */
    d = 0xFFFE; d = d >> 17; s[17] = d; /* expect: s[17] == 0x0000 */
    d = 0xFFFE; d = d >> 18; s[18] = d; /* expect: s[18] == 0x0000 */
    d = 0xFFFE; d = d >> 19; s[19] = d; /* expect: s[19] == 0x0000 */
    d = 0xFFFE; d = d >> 20; s[20] = d; /* expect: s[20] == 0x0000 */
    w[0] = (unsigned int)b >> 0; /* expect: w[0] == 0x00A7 */
    w[1] = (unsigned int)b >> 1; /* expect: w[1] == 0x0053 */
    w[2] = (unsigned int)b >> 2; /* expect: w[2] == 0x0029 */
    w[3] = (unsigned int)b >> 3; /* expect: w[3] == 0x0014 */
    w[4] = (unsigned int)b >> 4; /* expect: w[4] == 0x000A */
    w[5] = (unsigned int)b >> 5; /* expect: w[5] == 0x0005 */
    w[6] = (unsigned int)b >> 6; /* expect: w[6] == 0x0002 */
    w[7] = (unsigned int)b >> 7; /* expect: w[7] == 0x0001 */
    w[8] = (unsigned int)b >> 8; /* expect: w[8] == 0x0000 */
    w[9] = (unsigned int)b >> 9; /* expect: w[9] == 0x0000 */
    w[10] = (unsigned int)b >> 10; /* expect: w[10] == 0x0000 */
    w[11] = (unsigned int)b >> 11; /* expect: w[11] == 0x0000 */
    w[12] = (unsigned int)b >> 12; /* expect: w[12] == 0x0000 */
    w[13] = (unsigned int)b >> 13; /* expect: w[13] == 0x0000 */
    w[14] = (unsigned int)b >> 14; /* expect: w[14] == 0x0000 */
    w[15] = (unsigned int)b >> 15; /* expect: w[15] == 0x0000 */
    w[16] = (unsigned int)b >> 16; /* expect: w[16] == 0x0000 */
    w[17] = (unsigned int)b >> 17; /* expect: w[17] == 0x0000 */
    w[18] = (unsigned int)b >> 18; /* expect: w[18] == 0x0000 */
    w[19] = (unsigned int)b >> 19; /* expect: w[19] == 0x0000 */
    w[20] = (unsigned int)b >> 20; /* expect: w[20] == 0x0000 */
    e[0] = (g ^ h) << 0; /* expect: e[0] == 0xBACC */
    e[1] = (g ^ h) << 1; /* expect: e[1] == 0x7598 */
    e[2] = (g ^ h) << 2; /* expect: e[2] == 0xEB30 */
    e[3] = (g ^ h) << 3; /* expect: e[3] == 0xD660 */
    e[4] = (g ^ h) << 4; /* expect: e[4] == 0xACC0 */
    e[5] = (g ^ h) << 5; /* expect: e[5] == 0x5980 */
    e[6] = (g ^ h) << 6; /* expect: e[6] == 0xB300 */
    e[7] = (g ^ h) << 7; /* expect: e[7] == 0x6600 */
    e[8] = (g ^ h) << 8; /* expect: e[8] == 0xCC00 */
    e[9] = (g ^ h) << 9; /* expect: e[9] == 0x9800 */
    e[10] = (g ^ h) << 10; /* expect: e[10] == 0x3000 */
    e[11] = (g ^ h) << 11; /* expect: e[11] == 0x6000 */
    e[12] = (g ^ h) << 12; /* expect: e[12] == 0xC000 */
    e[13] = (g ^ h) << 13; /* expect: e[13] == 0x8000 */
    e[14] = (g ^ h) << 14; /* expect: e[14] == 0x0000 */
    e[15] = (g ^ h) << 15; /* expect: e[15] == 0x0000 */
    e[16] = (g ^ h) << 16; /* expect: e[16] == 0x0000 */
    e[17] = (g ^ h) << 17; /* expect: e[17] == 0x0000 */
    e[18] = (g ^ h) << 18; /* expect: e[18] == 0x0000 */
    e[19] = (g ^ h) << 19; /* expect: e[19] == 0x0000 */
    e[20] = (g ^ h) << 20; /* expect: e[20] == 0x0000 */
    n = 0; y[0] = g >> n; /* expect: y[0] == 0xB5C3 */
    n = 0; ys[0] = gs >> n; /* expect: ys[0] == 0xFFFE */
    n = 1; y[1] = g >> n; /* expect: y[1] == 0x5AE1 */
    n = 1; ys[1] = gs >> n; /* expect: ys[1] == 0x7FFF */
    n = 7; y[2] = g >> n; /* expect: y[2] == 0x016B */
    n = 7; ys[2] = gs >> n; /* expect: ys[2] == 0x01FF */
    n = 8; y[3] = g >> n; /* expect: y[3] == 0x00B5 */
    n = 8; ys[3] = gs >> n; /* expect: ys[3] == 0x00FF */
    n = 15; y[4] = g >> n; /* expect: y[4] == 0x0001 */
    n = 15; ys[4] = gs >> n; /* expect: ys[4] == 0x0001 */
    n = 16; y[5] = g >> n; /* expect: y[5] == 0x0000 */
    n = 16; ys[5] = gs >> n; /* expect: ys[5] == 0x0000 */
    n = 17; y[6] = g >> n; /* expect: y[6] == 0x0000 */
    n = 17; ys[6] = gs >> n; /* expect: ys[6] == 0x0000 */
    n = 128; y[7] = g >> n; /* expect: y[7] == 0x0000 */
    n = 128; ys[7] = gs >> n; /* expect: ys[7] == 0x0000 */
    n = 200; y[8] = g >> n; /* expect: y[8] == 0x0000 */
    n = 200; ys[8] = gs >> n; /* expect: ys[8] == 0x0000 */
    n = 255; y[9] = g >> n; /* expect: y[9] == 0x0000 */
    n = 255; ys[9] = gs >> n; /* expect: ys[9] == 0x0000 */
}
