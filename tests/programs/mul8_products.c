/* 8-bit products, low byte kept: W by a banked global, a local and a
   constant, either side; the constants that need no multiplier (0, 1, 2, 4,
   the powers of two up to 128 and, signed, their negations); x * -1 into a
   global. */

unsigned char u1 = 0xB7, u2 = 0x2D;
signed char s1 = -37, s2 = 91;

unsigned char uu, uk, ku, ul, lu;
unsigned char u_x0, u_x1, u_1x, u_x2, u_4x, u_x8, u_x16, u_x32, u_64x, u_x128;
signed char ss, sk, s_m1, s_m2, s_m4x, s_m8, s_m16, s_m32x, s_m64, s_m128, s_x16;

void main(void)
{
    unsigned char a = 0x6B;
    signed char b = -5;

    uu = u1 * u2;              /* expect: uu == 0x2B */
    uk = (unsigned char)(u1 + 1) * 3;   /* expect: uk == 0x28 */
    ku = 7 * (unsigned char)(u2 + 1);   /* expect: ku == 0x42 */
    ul = (unsigned char)(u1 ^ 1) * a;   /* expect: ul == 0x12 */
    lu = a * (unsigned char)(u2 ^ 1);   /* expect: lu == 0x64 */
    u_x0 = (unsigned char)(u1 + 1) * 0; /* expect: u_x0 == 0 */
    u_x1 = u1 * 1;             /* expect: u_x1 == 0xB7 */
    u_1x = 1 * u2;             /* expect: u_1x == 0x2D */
    u_x2 = (unsigned char)(u1 + 1) * 2;   /* expect: u_x2 == 0x70 */
    u_4x = 4 * (unsigned char)(u1 + 1);   /* expect: u_4x == 0xE0 */
    u_x8 = (unsigned char)(u2 + 1) * 8;   /* expect: u_x8 == 0x70 */
    u_x16 = (unsigned char)(u2 + 1) * 16; /* expect: u_x16 == 0xE0 */
    u_x32 = (unsigned char)(u2 + 1) * 32; /* expect: u_x32 == 0xC0 */
    u_64x = 64 * (unsigned char)(u2 + 1); /* expect: u_64x == 0x80 */
    u_x128 = (unsigned char)(u1 + 0) * (unsigned char)128; /* expect: u_x128 == 0x80 */

    ss = s1 * s2;              /* expect: ss == -39 */
    sk = (signed char)(s1 + 1) * b;       /* expect: sk == -76 */
    s_m1 = s1 * -1;            /* expect: s_m1 == 37 */
    s_m2 = (signed char)(s2 + 1) * -2;    /* expect: s_m2 == 72 */
    s_m4x = -4 * (signed char)(s1 + 1);   /* expect: s_m4x == -112 */
    s_m8 = (signed char)(s2 + 1) * -8;    /* expect: s_m8 == 32 */
    s_m16 = (signed char)(s1 + 2) * -16;  /* expect: s_m16 == 48 */
    s_m32x = -32 * (signed char)(s1 + 2); /* expect: s_m32x == 96 */
    s_m64 = (signed char)(s2 + 0) * -64;  /* expect: s_m64 == 64 */
    s_m128 = (signed char)(s1 + 0) * (signed char)-128; /* expect: s_m128 == -128 */
    s_x16 = (signed char)(s1 + 2) * 16;   /* expect: s_x16 == -48 */
}
