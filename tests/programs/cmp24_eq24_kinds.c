/* 24-bit == and != and the zero tests of 24-bit values, between the operand
   kinds that have rules of their own: a frame value (parameter), a banked
   global, a value through a pointer (FSR0) and a value in program memory
   (TBLPTR); against constants with zero bytes, 0xFF bytes and neither, on
   either side; a frame value against a byte in W widened with or without
   sign. Each function packs its outcomes into a result byte; the value sets
   make the operands equal or differ in one byte only. */

unsigned short long g;
unsigned short long t;
rom unsigned short long r[8] = {0x123456, 0x133456, 0x000000, 0xFFFFFF, 0x010100, 0x00FF80, 0x000001, 0x000005};
unsigned char r_eq_kinds[8];
unsigned char r_eq_kinds2[8];
unsigned char r_eq_const_000000[8];
unsigned char r_eq_const_FFFFFF[8];
unsigned char r_eq_const_000100[8];
unsigned char r_eq_const_123456[8];
unsigned char r_eq_w[8];

unsigned char eq_kinds(unsigned short long a, unsigned short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (a == g) x |= 1;
    if (g == a) x |= 2;
    if (a == *p) x |= 4;
    if (*p == a) x |= 8;
    if (a == r[i]) x |= 16;
    if (r[i] == a) x |= 32;
    if (g == *p) x |= 64;
    if (*p == g) x |= 128;
    return x;
}

unsigned char eq_kinds2(unsigned short long a, unsigned short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (g == r[i]) x |= 1;
    if (r[i] == g) x |= 2;
    if (a != g) x |= 4;
    if (*p != r[i]) x |= 8;
    return x;
}

unsigned char eq_const_000000(unsigned short long a, unsigned short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (g == 0x000000) x |= 1;
    if (0x000000 == g) x |= 2;
    if (*p == 0x000000) x |= 4;
    if (0x000000 == *p) x |= 8;
    if (r[i] == 0x000000) x |= 16;
    if (0x000000 == r[i]) x |= 32;
    if (a == 0x000000) x |= 64;
    if (0x000000 == a) x |= 128;
    return x;
}

unsigned char eq_const_FFFFFF(unsigned short long a, unsigned short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (g == 0xFFFFFF) x |= 1;
    if (0xFFFFFF == g) x |= 2;
    if (*p == 0xFFFFFF) x |= 4;
    if (0xFFFFFF == *p) x |= 8;
    if (r[i] == 0xFFFFFF) x |= 16;
    if (0xFFFFFF == r[i]) x |= 32;
    if (a == 0xFFFFFF) x |= 64;
    if (0xFFFFFF == a) x |= 128;
    return x;
}

unsigned char eq_const_000100(unsigned short long a, unsigned short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (g == 0x000100) x |= 1;
    if (0x000100 == g) x |= 2;
    if (*p == 0x000100) x |= 4;
    if (0x000100 == *p) x |= 8;
    if (r[i] == 0x000100) x |= 16;
    if (0x000100 == r[i]) x |= 32;
    if (a == 0x000100) x |= 64;
    if (0x000100 == a) x |= 128;
    return x;
}

unsigned char eq_const_123456(unsigned short long a, unsigned short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (g == 0x123456) x |= 1;
    if (0x123456 == g) x |= 2;
    if (*p == 0x123456) x |= 4;
    if (0x123456 == *p) x |= 8;
    if (r[i] == 0x123456) x |= 16;
    if (0x123456 == r[i]) x |= 32;
    if (a == 0x123456) x |= 64;
    if (0x123456 == a) x |= 128;
    return x;
}

unsigned char eq_w(unsigned short long a, unsigned short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (a == (unsigned char)(c + 1)) x |= 1;
    if ((unsigned char)(c + 1) == a) x |= 2;
    if (a == (signed char)(c + 1)) x |= 4;
    if ((signed char)(c + 1) == a) x |= 8;
    if (a) x |= 16;
    if (g) x |= 32;
    if (r[i]) x |= 64;
    if (*p) x |= 128;
    return x;
}

void main(void)
{
    g = 0x123456; t = 0x123456;
    r_eq_kinds[0] = eq_kinds(0x123456, &t, 0, 0x55);  /* expect: r_eq_kinds[0] == 255 */
    r_eq_kinds2[0] = eq_kinds2(0x123456, &t, 0, 0x55);  /* expect: r_eq_kinds2[0] == 3 */
    r_eq_const_000000[0] = eq_const_000000(0x123456, &t, 0, 0x55);  /* expect: r_eq_const_000000[0] == 0 */
    r_eq_const_FFFFFF[0] = eq_const_FFFFFF(0x123456, &t, 0, 0x55);  /* expect: r_eq_const_FFFFFF[0] == 0 */
    r_eq_const_000100[0] = eq_const_000100(0x123456, &t, 0, 0x55);  /* expect: r_eq_const_000100[0] == 0 */
    r_eq_const_123456[0] = eq_const_123456(0x123456, &t, 0, 0x55);  /* expect: r_eq_const_123456[0] == 255 */
    r_eq_w[0] = eq_w(0x123456, &t, 0, 0x55);  /* expect: r_eq_w[0] == 240 */
    g = 0x123456; t = 0x123556;
    r_eq_kinds[1] = eq_kinds(0x123457, &t, 1, 0xFE);  /* expect: r_eq_kinds[1] == 0 */
    r_eq_kinds2[1] = eq_kinds2(0x123457, &t, 1, 0xFE);  /* expect: r_eq_kinds2[1] == 12 */
    r_eq_const_000000[1] = eq_const_000000(0x123457, &t, 1, 0xFE);  /* expect: r_eq_const_000000[1] == 0 */
    r_eq_const_FFFFFF[1] = eq_const_FFFFFF(0x123457, &t, 1, 0xFE);  /* expect: r_eq_const_FFFFFF[1] == 0 */
    r_eq_const_000100[1] = eq_const_000100(0x123457, &t, 1, 0xFE);  /* expect: r_eq_const_000100[1] == 0 */
    r_eq_const_123456[1] = eq_const_123456(0x123457, &t, 1, 0xFE);  /* expect: r_eq_const_123456[1] == 3 */
    r_eq_w[1] = eq_w(0x123457, &t, 1, 0xFE);  /* expect: r_eq_w[1] == 240 */
    g = 0x000000; t = 0x000000;
    r_eq_kinds[2] = eq_kinds(0x000000, &t, 2, 0xFF);  /* expect: r_eq_kinds[2] == 255 */
    r_eq_kinds2[2] = eq_kinds2(0x000000, &t, 2, 0xFF);  /* expect: r_eq_kinds2[2] == 3 */
    r_eq_const_000000[2] = eq_const_000000(0x000000, &t, 2, 0xFF);  /* expect: r_eq_const_000000[2] == 255 */
    r_eq_const_FFFFFF[2] = eq_const_FFFFFF(0x000000, &t, 2, 0xFF);  /* expect: r_eq_const_FFFFFF[2] == 0 */
    r_eq_const_000100[2] = eq_const_000100(0x000000, &t, 2, 0xFF);  /* expect: r_eq_const_000100[2] == 0 */
    r_eq_const_123456[2] = eq_const_123456(0x000000, &t, 2, 0xFF);  /* expect: r_eq_const_123456[2] == 0 */
    r_eq_w[2] = eq_w(0x000000, &t, 2, 0xFF);  /* expect: r_eq_w[2] == 15 */
    g = 0xFFFFFF; t = 0xFFFFFE;
    r_eq_kinds[3] = eq_kinds(0xFFFFFF, &t, 3, 0xFE);  /* expect: r_eq_kinds[3] == 51 */
    r_eq_kinds2[3] = eq_kinds2(0xFFFFFF, &t, 3, 0xFE);  /* expect: r_eq_kinds2[3] == 11 */
    r_eq_const_000000[3] = eq_const_000000(0xFFFFFF, &t, 3, 0xFE);  /* expect: r_eq_const_000000[3] == 0 */
    r_eq_const_FFFFFF[3] = eq_const_FFFFFF(0xFFFFFF, &t, 3, 0xFE);  /* expect: r_eq_const_FFFFFF[3] == 243 */
    r_eq_const_000100[3] = eq_const_000100(0xFFFFFF, &t, 3, 0xFE);  /* expect: r_eq_const_000100[3] == 0 */
    r_eq_const_123456[3] = eq_const_123456(0xFFFFFF, &t, 3, 0xFE);  /* expect: r_eq_const_123456[3] == 0 */
    r_eq_w[3] = eq_w(0xFFFFFF, &t, 3, 0xFE);  /* expect: r_eq_w[3] == 252 */
    g = 0x000100; t = 0x000101;
    r_eq_kinds[4] = eq_kinds(0x000100, &t, 4, 0x7F);  /* expect: r_eq_kinds[4] == 3 */
    r_eq_kinds2[4] = eq_kinds2(0x000100, &t, 4, 0x7F);  /* expect: r_eq_kinds2[4] == 8 */
    r_eq_const_000000[4] = eq_const_000000(0x000100, &t, 4, 0x7F);  /* expect: r_eq_const_000000[4] == 0 */
    r_eq_const_FFFFFF[4] = eq_const_FFFFFF(0x000100, &t, 4, 0x7F);  /* expect: r_eq_const_FFFFFF[4] == 0 */
    r_eq_const_000100[4] = eq_const_000100(0x000100, &t, 4, 0x7F);  /* expect: r_eq_const_000100[4] == 195 */
    r_eq_const_123456[4] = eq_const_123456(0x000100, &t, 4, 0x7F);  /* expect: r_eq_const_123456[4] == 0 */
    r_eq_w[4] = eq_w(0x000100, &t, 4, 0x7F);  /* expect: r_eq_w[4] == 240 */
    g = 0xFFFF80; t = 0x000080;
    r_eq_kinds[5] = eq_kinds(0x000080, &t, 5, 0x7F);  /* expect: r_eq_kinds[5] == 12 */
    r_eq_kinds2[5] = eq_kinds2(0x000080, &t, 5, 0x7F);  /* expect: r_eq_kinds2[5] == 12 */
    r_eq_const_000000[5] = eq_const_000000(0x000080, &t, 5, 0x7F);  /* expect: r_eq_const_000000[5] == 0 */
    r_eq_const_FFFFFF[5] = eq_const_FFFFFF(0x000080, &t, 5, 0x7F);  /* expect: r_eq_const_FFFFFF[5] == 0 */
    r_eq_const_000100[5] = eq_const_000100(0x000080, &t, 5, 0x7F);  /* expect: r_eq_const_000100[5] == 0 */
    r_eq_const_123456[5] = eq_const_123456(0x000080, &t, 5, 0x7F);  /* expect: r_eq_const_123456[5] == 0 */
    r_eq_w[5] = eq_w(0x000080, &t, 5, 0x7F);  /* expect: r_eq_w[5] == 243 */
    g = 0x000080; t = 0x000000;
    r_eq_kinds[6] = eq_kinds(0xFFFF80, &t, 6, 0x7F);  /* expect: r_eq_kinds[6] == 0 */
    r_eq_kinds2[6] = eq_kinds2(0xFFFF80, &t, 6, 0x7F);  /* expect: r_eq_kinds2[6] == 12 */
    r_eq_const_000000[6] = eq_const_000000(0xFFFF80, &t, 6, 0x7F);  /* expect: r_eq_const_000000[6] == 12 */
    r_eq_const_FFFFFF[6] = eq_const_FFFFFF(0xFFFF80, &t, 6, 0x7F);  /* expect: r_eq_const_FFFFFF[6] == 0 */
    r_eq_const_000100[6] = eq_const_000100(0xFFFF80, &t, 6, 0x7F);  /* expect: r_eq_const_000100[6] == 0 */
    r_eq_const_123456[6] = eq_const_123456(0xFFFF80, &t, 6, 0x7F);  /* expect: r_eq_const_123456[6] == 0 */
    r_eq_w[6] = eq_w(0xFFFF80, &t, 6, 0x7F);  /* expect: r_eq_w[6] == 124 */
    g = 0x010005; t = 0x000105;
    r_eq_kinds[7] = eq_kinds(0x000005, &t, 7, 0x04);  /* expect: r_eq_kinds[7] == 48 */
    r_eq_kinds2[7] = eq_kinds2(0x000005, &t, 7, 0x04);  /* expect: r_eq_kinds2[7] == 12 */
    r_eq_const_000000[7] = eq_const_000000(0x000005, &t, 7, 0x04);  /* expect: r_eq_const_000000[7] == 0 */
    r_eq_const_FFFFFF[7] = eq_const_FFFFFF(0x000005, &t, 7, 0x04);  /* expect: r_eq_const_FFFFFF[7] == 0 */
    r_eq_const_000100[7] = eq_const_000100(0x000005, &t, 7, 0x04);  /* expect: r_eq_const_000100[7] == 0 */
    r_eq_const_123456[7] = eq_const_123456(0x000005, &t, 7, 0x04);  /* expect: r_eq_const_123456[7] == 0 */
    r_eq_w[7] = eq_w(0x000005, &t, 7, 0x04);  /* expect: r_eq_w[7] == 255 */
}
