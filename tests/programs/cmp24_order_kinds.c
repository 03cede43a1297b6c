/* 24-bit < and > (and the zero tests they reduce to), unsigned and signed,
   between the operand kinds that have rules of their own: a frame value
   (parameter), a banked global, a value through a pointer (FSR0) and a
   value in program memory (TBLPTR), each against the others and against
   integer constants on either side, 0, and a byte in W widened with or
   without sign. Each function packs eight outcomes into a result byte; the
   value sets make the operands equal, differ by one in each byte, and lie
   on either side of the sign boundary. */

unsigned short long gu;
short long gs;
unsigned short long tu;
short long ts;
rom unsigned short long ru[6] = {0x123456, 0x123356, 0x123457, 0x7FFFFF, 0x010000, 0x000000};
rom short long rs[6] = {1193046, -8388608, -1, -2, -8388607, 65536};
unsigned char r_u_kinds_lt[6];
unsigned char r_u_kinds_gt[6];
unsigned char r_u_const_lt[6];
unsigned char r_u_const_gt[6];
unsigned char r_u_w[6];
unsigned char r_s_kinds_lt[6];
unsigned char r_s_kinds_gt[6];
unsigned char r_s_const[6];
unsigned char r_s_const2[6];
unsigned char r_s_w[6];

unsigned char u_kinds_lt(unsigned short long a, unsigned short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (a < gu) x |= 1;
    if (gu < a) x |= 2;
    if (a < *p) x |= 4;
    if (*p < a) x |= 8;
    if (a < ru[i]) x |= 16;
    if (ru[i] < a) x |= 32;
    if (gu < *p) x |= 64;
    if (*p < gu) x |= 128;
    return x;
}

unsigned char u_kinds_gt(unsigned short long a, unsigned short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (a > gu) x |= 1;
    if (gu > a) x |= 2;
    if (a > *p) x |= 4;
    if (*p > a) x |= 8;
    if (a > ru[i]) x |= 16;
    if (ru[i] > a) x |= 32;
    if (ru[i] < gu) x |= 64;
    if (gu > ru[i]) x |= 128;
    return x;
}

unsigned char u_const_lt(unsigned short long a, unsigned short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (gu < 0x123456) x |= 1;
    if (0x123456 < gu) x |= 2;
    if (*p < 0x123456) x |= 4;
    if (0x123456 < *p) x |= 8;
    if (ru[i] < 0x123456) x |= 16;
    if (0x123456 < ru[i]) x |= 32;
    if (a < 0x123456) x |= 64;
    if (0x123456 < a) x |= 128;
    return x;
}

unsigned char u_const_gt(unsigned short long a, unsigned short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (gu > 0x123456) x |= 1;
    if (0x123456 > gu) x |= 2;
    if (*p > 0x123456) x |= 4;
    if (0x123456 > *p) x |= 8;
    if (ru[i] > 0x123456) x |= 16;
    if (0x123456 > ru[i]) x |= 32;
    if (a > 0x123456) x |= 64;
    if (0x123456 > a) x |= 128;
    return x;
}

unsigned char u_w(unsigned short long a, unsigned short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (a < (unsigned char)(c + 1)) x |= 1;
    if ((unsigned char)(c + 1) < a) x |= 2;
    if (a > (unsigned char)(c + 1)) x |= 4;
    if ((unsigned char)(c + 1) > a) x |= 8;
    if (a < 0) x |= 16;
    if (0 < a) x |= 32;
    if (a > 0) x |= 64;
    if (0 > a) x |= 128;
    return x;
}

unsigned char s_kinds_lt(short long a, short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (a < gs) x |= 1;
    if (gs < a) x |= 2;
    if (a < *p) x |= 4;
    if (*p < a) x |= 8;
    if (a < rs[i]) x |= 16;
    if (rs[i] < a) x |= 32;
    if (gs < *p) x |= 64;
    if (*p < gs) x |= 128;
    return x;
}

unsigned char s_kinds_gt(short long a, short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (a > gs) x |= 1;
    if (gs > a) x |= 2;
    if (a > *p) x |= 4;
    if (*p > a) x |= 8;
    if (a > rs[i]) x |= 16;
    if (rs[i] > a) x |= 32;
    if (rs[i] < gs) x |= 64;
    if (gs > rs[i]) x |= 128;
    return x;
}

unsigned char s_const(short long a, short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (gs < -2) x |= 1;
    if (-2 < gs) x |= 2;
    if (*p > -2) x |= 4;
    if (-2 > *p) x |= 8;
    if (a < 0x123456) x |= 16;
    if (0x123456 < a) x |= 32;
    if (a > -2) x |= 64;
    if (-2 > a) x |= 128;
    return x;
}

unsigned char s_const2(short long a, short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (gs > 0x123456) x |= 1;
    if (0x123456 > gs) x |= 2;
    if (*p < 0x123456) x |= 4;
    if (0x123456 < *p) x |= 8;
    if (a < -2) x |= 16;
    if (-2 < a) x |= 32;
    if (a > 0x123456) x |= 64;
    if (0x123456 > a) x |= 128;
    return x;
}

unsigned char s_w(short long a, short long *p, unsigned char i, unsigned char c)
{
    unsigned char x = 0;
    if (a < (signed char)(c + 1)) x |= 1;
    if ((signed char)(c + 1) < a) x |= 2;
    if (a > (signed char)(c + 1)) x |= 4;
    if ((signed char)(c + 1) > a) x |= 8;
    if (a < (unsigned char)(c + 1)) x |= 16;
    if ((unsigned char)(c + 1) < a) x |= 32;
    if (a < 0) x |= 64;
    if (0 > a) x |= 128;
    return x;
}

void main(void)
{
    gu = 0x123456; tu = 0x123456;
    r_u_kinds_lt[0] = u_kinds_lt(0x123456, &tu, 0, 0x55);  /* expect: r_u_kinds_lt[0] == 0 */
    r_u_kinds_gt[0] = u_kinds_gt(0x123456, &tu, 0, 0x55);  /* expect: r_u_kinds_gt[0] == 0 */
    r_u_const_lt[0] = u_const_lt(0x123456, &tu, 0, 0x55);  /* expect: r_u_const_lt[0] == 0 */
    r_u_const_gt[0] = u_const_gt(0x123456, &tu, 0, 0x55);  /* expect: r_u_const_gt[0] == 0 */
    r_u_w[0] = u_w(0x123456, &tu, 0, 0x55);  /* expect: r_u_w[0] == 102 */
    gu = 0x123456; tu = 0x123457;
    r_u_kinds_lt[1] = u_kinds_lt(0x123455, &tu, 1, 0xFF);  /* expect: r_u_kinds_lt[1] == 101 */
    r_u_kinds_gt[1] = u_kinds_gt(0x123455, &tu, 1, 0xFF);  /* expect: r_u_kinds_gt[1] == 218 */
    r_u_const_lt[1] = u_const_lt(0x123455, &tu, 1, 0xFF);  /* expect: r_u_const_lt[1] == 88 */
    r_u_const_gt[1] = u_const_gt(0x123455, &tu, 1, 0xFF);  /* expect: r_u_const_gt[1] == 164 */
    r_u_w[1] = u_w(0x123455, &tu, 1, 0xFF);  /* expect: r_u_w[1] == 102 */
    gu = 0x124456; tu = 0x123456;
    r_u_kinds_lt[2] = u_kinds_lt(0x133456, &tu, 2, 0x00);  /* expect: r_u_kinds_lt[2] == 170 */
    r_u_kinds_gt[2] = u_kinds_gt(0x133456, &tu, 2, 0x00);  /* expect: r_u_kinds_gt[2] == 213 */
    r_u_const_lt[2] = u_const_lt(0x133456, &tu, 2, 0x00);  /* expect: r_u_const_lt[2] == 162 */
    r_u_const_gt[2] = u_const_gt(0x133456, &tu, 2, 0x00);  /* expect: r_u_const_gt[2] == 81 */
    r_u_w[2] = u_w(0x133456, &tu, 2, 0x00);  /* expect: r_u_w[2] == 102 */
    gu = 0xFFFFFF; tu = 0x800000;
    r_u_kinds_lt[3] = u_kinds_lt(0x000000, &tu, 3, 0x7F);  /* expect: r_u_kinds_lt[3] == 149 */
    r_u_kinds_gt[3] = u_kinds_gt(0x000000, &tu, 3, 0x7F);  /* expect: r_u_kinds_gt[3] == 234 */
    r_u_const_lt[3] = u_const_lt(0x000000, &tu, 3, 0x7F);  /* expect: r_u_const_lt[3] == 106 */
    r_u_const_gt[3] = u_const_gt(0x000000, &tu, 3, 0x7F);  /* expect: r_u_const_gt[3] == 149 */
    r_u_w[3] = u_w(0x000000, &tu, 3, 0x7F);  /* expect: r_u_w[3] == 9 */
    gu = 0x000100; tu = 0x0000FF;
    r_u_kinds_lt[4] = u_kinds_lt(0x0000FF, &tu, 4, 0xFE);  /* expect: r_u_kinds_lt[4] == 145 */
    r_u_kinds_gt[4] = u_kinds_gt(0x0000FF, &tu, 4, 0xFE);  /* expect: r_u_kinds_gt[4] == 34 */
    r_u_const_lt[4] = u_const_lt(0x0000FF, &tu, 4, 0xFE);  /* expect: r_u_const_lt[4] == 85 */
    r_u_const_gt[4] = u_const_gt(0x0000FF, &tu, 4, 0xFE);  /* expect: r_u_const_gt[4] == 170 */
    r_u_w[4] = u_w(0x0000FF, &tu, 4, 0xFE);  /* expect: r_u_w[4] == 96 */
    gu = 0x00FF00; tu = 0x000001;
    r_u_kinds_lt[5] = u_kinds_lt(0x000080, &tu, 5, 0x7F);  /* expect: r_u_kinds_lt[5] == 169 */
    r_u_kinds_gt[5] = u_kinds_gt(0x000080, &tu, 5, 0x7F);  /* expect: r_u_kinds_gt[5] == 214 */
    r_u_const_lt[5] = u_const_lt(0x000080, &tu, 5, 0x7F);  /* expect: r_u_const_lt[5] == 85 */
    r_u_const_gt[5] = u_const_gt(0x000080, &tu, 5, 0x7F);  /* expect: r_u_const_gt[5] == 170 */
    r_u_w[5] = u_w(0x000080, &tu, 5, 0x7F);  /* expect: r_u_w[5] == 96 */
    gs = 1193046; ts = 1193046;
    r_s_kinds_lt[0] = s_kinds_lt(1193046, &ts, 0, 0x55);  /* expect: r_s_kinds_lt[0] == 0 */
    r_s_kinds_gt[0] = s_kinds_gt(1193046, &ts, 0, 0x55);  /* expect: r_s_kinds_gt[0] == 0 */
    r_s_const[0] = s_const(1193046, &ts, 0, 0x55);  /* expect: r_s_const[0] == 70 */
    r_s_const2[0] = s_const2(1193046, &ts, 0, 0x55);  /* expect: r_s_const2[0] == 32 */
    r_s_w[0] = s_w(1193046, &ts, 0, 0x55);  /* expect: r_s_w[0] == 38 */
    gs = 0; ts = 8388607;
    r_s_kinds_lt[1] = s_kinds_lt(-1, &ts, 1, 0xFE);  /* expect: r_s_kinds_lt[1] == 101 */
    r_s_kinds_gt[1] = s_kinds_gt(-1, &ts, 1, 0xFE);  /* expect: r_s_kinds_gt[1] == 218 */
    r_s_const[1] = s_const(-1, &ts, 1, 0xFE);  /* expect: r_s_const[1] == 86 */
    r_s_const2[1] = s_const2(-1, &ts, 1, 0xFE);  /* expect: r_s_const2[1] == 170 */
    r_s_w[1] = s_w(-1, &ts, 1, 0xFE);  /* expect: r_s_w[1] == 208 */
    gs = 8388607; ts = -2;
    r_s_kinds_lt[2] = s_kinds_lt(-8388608, &ts, 2, 0x7F);  /* expect: r_s_kinds_lt[2] == 149 */
    r_s_kinds_gt[2] = s_kinds_gt(-8388608, &ts, 2, 0x7F);  /* expect: r_s_kinds_gt[2] == 234 */
    r_s_const[2] = s_const(-8388608, &ts, 2, 0x7F);  /* expect: r_s_const[2] == 146 */
    r_s_const2[2] = s_const2(-8388608, &ts, 2, 0x7F);  /* expect: r_s_const2[2] == 149 */
    r_s_w[2] = s_w(-8388608, &ts, 2, 0x7F);  /* expect: r_s_w[2] == 217 */
    gs = -3; ts = -1;
    r_s_kinds_lt[3] = s_kinds_lt(-2, &ts, 3, 0xFD);  /* expect: r_s_kinds_lt[3] == 70 */
    r_s_kinds_gt[3] = s_kinds_gt(-2, &ts, 3, 0xFD);  /* expect: r_s_kinds_gt[3] == 9 */
    r_s_const[3] = s_const(-2, &ts, 3, 0xFD);  /* expect: r_s_const[3] == 21 */
    r_s_const2[3] = s_const2(-2, &ts, 3, 0xFD);  /* expect: r_s_const2[3] == 134 */
    r_s_w[3] = s_w(-2, &ts, 3, 0xFD);  /* expect: r_s_w[3] == 208 */
    gs = 127; ts = 128;
    r_s_kinds_lt[4] = s_kinds_lt(-128, &ts, 4, 0x7F);  /* expect: r_s_kinds_lt[4] == 101 */
    r_s_kinds_gt[4] = s_kinds_gt(-128, &ts, 4, 0x7F);  /* expect: r_s_kinds_gt[4] == 218 */
    r_s_const[4] = s_const(-128, &ts, 4, 0x7F);  /* expect: r_s_const[4] == 150 */
    r_s_const2[4] = s_const2(-128, &ts, 4, 0x7F);  /* expect: r_s_const2[4] == 150 */
    r_s_w[4] = s_w(-128, &ts, 4, 0x7F);  /* expect: r_s_w[4] == 208 */
    gs = -256; ts = 65535;
    r_s_kinds_lt[5] = s_kinds_lt(255, &ts, 5, 0xFF);  /* expect: r_s_kinds_lt[5] == 86 */
    r_s_kinds_gt[5] = s_kinds_gt(255, &ts, 5, 0xFF);  /* expect: r_s_kinds_gt[5] == 41 */
    r_s_const[5] = s_const(255, &ts, 5, 0xFF);  /* expect: r_s_const[5] == 85 */
    r_s_const2[5] = s_const2(255, &ts, 5, 0xFF);  /* expect: r_s_const2[5] == 166 */
    r_s_w[5] = s_w(255, &ts, 5, 0xFF);  /* expect: r_s_w[5] == 38 */
}
